// Compiled with the include path of one library of platform/win32 and one header named on the
// command line: whether that library can reach the header.
#include PROBED_HEADER
