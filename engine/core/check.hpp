// Programmer mistakes: THRONG_CHECK(condition, what) stops a debug build at the mistake; a release
// build logs it as an error and goes on, with the check's false telling the caller to return safely:
//
//   if (!THRONG_CHECK(it != builders_.end(), "scene " + std::to_string(index) + " is not registered"))
//       return;
//
// `what` is only built when the check fails.
#pragma once

#include <string_view>

namespace eng::detail {

/// Reports a failed check; aborts unless NDEBUG.
void CheckFailed(const char* condition, std::string_view what, const char* file, int line);

}  // namespace eng::detail

#define THRONG_CHECK(condition, what) \
    (static_cast<bool>(condition) ||  \
     (::eng::detail::CheckFailed(#condition, what, __FILE__, __LINE__), false))
