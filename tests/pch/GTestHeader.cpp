// Nothing of its own: the target that compiles GoogleTest's header once for every suite
// (tests/CMakeLists.txt, varnel_test_pch).
#include <gtest/gtest.h>
