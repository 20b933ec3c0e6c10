#pragma once
// The coroutine library's two names the routines use. The browser's toolchain (Emscripten
// 3.1.6, libc++ 13) still keeps them under <experimental/coroutine>; its compiler accepts
// either, so the routines are written once against these.

#if __has_include(<coroutine>)
#include <coroutine>
namespace throng::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace throng::coro
#else
#include <experimental/coroutine>
namespace throng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace throng::coro
#endif
