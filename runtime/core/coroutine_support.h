// The C++20 coroutine names under std::, from <coroutine> where the standard library has it, or from
// <experimental/coroutine> where it does not yet (the web build's libc++ 13).
#pragma once

#if __has_include(<coroutine>) && !(defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000)
#include <coroutine>
#else
#include <experimental/coroutine>
// Named in std:: too, so the routines' code is the same on every platform. The compiler still finds the
// traits under std::experimental and warns about it at every co_await: the web build turns that warning off.
namespace std {
using experimental::coroutine_handle;
using experimental::noop_coroutine;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif
