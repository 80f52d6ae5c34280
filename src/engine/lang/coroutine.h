#pragma once
// The coroutine library under one name, engine::co, whether the toolchain ships it as the standard
// <coroutine> or only as the older <experimental/coroutine> (the web build's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#else
#error "this toolchain has neither <coroutine> nor <experimental/coroutine>"
#endif
