#pragma once
// The coroutine library types under one name. LLVM 14's C++ library (the browser build's)
// keeps them in <experimental/coroutine>; the language feature itself is the same.

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace eng::coro
#endif
