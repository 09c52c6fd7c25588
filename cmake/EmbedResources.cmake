# Writes a C++ source holding the bytes of a compiled .res file, registered with
# platform/win32 during static initialisation as the main module's resources.
get_filename_component(INPUT_NAME "${INPUT}" NAME)
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
math(EXPR size "${hex_length} / 2")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT_NAME}; do not edit.
#include <cstddef>
#include <win32rt_resources.h>

namespace {
alignas(4) const unsigned char kResources[${size}] = {
${bytes}
};
const bool kRegistered = (Win32rtRegisterResources(kResources, sizeof kResources), true);
}
")
