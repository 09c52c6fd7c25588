// Every function the runtime exports by name, with what each parameter is and a thunk that calls
// the function through GetProcAddress with the arguments as 64-bit words (the table itself is
// generated from the public headers by tools/gen_api_calls.py).
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace api_calls {

enum class Kind : uint8_t {
  Signed,    // a signed integer: coordinate, size, count, offset, index, flag...
  Unsigned,  // the same, unsigned
  Handle,    // a handle of the named type
  Cells,     // a structure of 32-bit integers (RECT, POINT, SIZE, ...), by pointer or by value
  Zeros,     // any other pointer: a zeroed buffer (empty strings, empty structures)
  Callback,  // a function the callee may call: always null
  Null,      // a pointer the table leaves null (a buffer whose size other arguments imply)
};

struct Param {
  const char* type;
  const char* name;
  Kind kind;
  bool bufferLength;  // says how much of a buffer argument the call may touch
};

constexpr size_t kMaxParams = 14;
constexpr uint64_t kNotExported = 0xDEADBEEFDEADBEEFull;

struct Function {
  const char* module;
  const char* name;
  size_t paramCount;
  Param params[kMaxParams];
  uint64_t (*call)(const uint64_t* args);
};

extern const Function kFunctions[];
extern const size_t kFunctionCount;

// As void (*)(void), the type a function pointer is cast through to any other.
using AnyFunction = void (*)(void);
inline AnyFunction Resolve(const char* module, const char* name) {
  HMODULE m = GetModuleHandleA(module);
  if (!m) m = LoadLibraryA(module);
  return m ? reinterpret_cast<AnyFunction>(GetProcAddress(m, name)) : nullptr;
}

// A structure by value comes from the buffer its word points at.
template <class T>
T Arg(uint64_t v) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(static_cast<uintptr_t>(v));
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return static_cast<T>(v);
  } else {
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(static_cast<uintptr_t>(v)), sizeof value);
    return value;
  }
}

template <class F>
uint64_t Result(F&& call) {
  using R = decltype(call());
  if constexpr (std::is_void_v<R>) {
    call();
    return 0;
  } else if constexpr (std::is_pointer_v<R>) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(call()));
  } else {
    return static_cast<uint64_t>(call());
  }
}

}  // namespace api_calls
