#pragma once
// printf-style formatting of translated messages into a string of any length.

#include <string>

namespace zelv::internal {

std::string format_message(const char* format, const std::string& arg);

}  // namespace zelv::internal
