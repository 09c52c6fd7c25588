// Every function the runtime exports by name, called with INT_MIN, INT_MAX, -1, 0, 32767 and
// 65535 in each integer argument and in each coordinate of the rectangles and points it is
// given, the other arguments live objects and fresh buffers. Under the sanitizer preset any
// overflow or bad access ends the run; here each call must simply come back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ApiCallHarness.h"

namespace {

using namespace api_calls;

void CallWith(const Function& f, int base, size_t param, int cell, int value) {
  Fixture fixture;
  std::vector<uint64_t> a = fixture.arguments(f, base);
  if (cell < 0) a[param] = static_cast<uint64_t>(static_cast<int64_t>(value));
  else Fixture::setCell(a[param], static_cast<size_t>(cell), value);
  fixture.beforeCall(f);
  ASSERT_NE(f.call(a.data()), kNotExported) << f.module << " does not export " << f.name;
}

TEST(IntExtremes, EveryExportedFunctionComesBackFromTheExtremesInEachIntegerArgument) {
  ASSERT_GT(kFunctionCount, 200u);
  size_t calls = 0;
  for (size_t k = 0; k < kFunctionCount; ++k) {
    const Function& f = kFunctions[k];
    SCOPED_TRACE(f.name);
    for (int base : {0, 10}) {
      for (size_t i = 0; i < f.paramCount; ++i) {
        const Param& p = f.params[i];
        SCOPED_TRACE(p.name);
        for (int e : kExtremes) {
          SCOPED_TRACE(e);
          if (p.kind == Kind::Signed || p.kind == Kind::Unsigned) {
            if (p.bufferLength && !FitsBuffer(p, e)) continue;
            CallWith(f, base, i, -1, e);
            ++calls;
          } else if (p.kind == Kind::Cells) {
            for (int c = 0; c < 4; ++c) {
              CallWith(f, base, i, c, e);
              ++calls;
            }
          }
          if (HasFatalFailure()) return;
        }
      }
    }
  }
  std::printf("%zu functions, %zu calls\n", kFunctionCount, calls);
}

}  // namespace
