#pragma once
// The web build's libc++ only ships the coroutine TS header; everything that
// uses coroutines includes this one instead of <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace tt::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tt::co
#else
#include <experimental/coroutine>
namespace tt::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tt::co
#endif
