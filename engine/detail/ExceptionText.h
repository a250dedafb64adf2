#pragma once

#include <string>

namespace engine::detail {

/// "message (class)" for the exception being handled, or "unknown exception" for one that is not
/// a std::exception. Call it only inside a catch block.
std::string CurrentExceptionText();

}  // namespace engine::detail
