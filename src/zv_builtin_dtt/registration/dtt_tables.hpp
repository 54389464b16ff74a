#pragma once
// Constant word and pattern lists that several date, time and table builtins read.
#include <array>
#include <string_view>

namespace zelv::internal {

// ICU output pattern of each numeric datestr format code 0..31.
extern const std::array<std::string_view, 32> datestr_formats;

// Method words of synchronize and retime, lower case, identified by position.
extern const std::array<std::string_view, 20> synchronize_methods;

}  // namespace zelv::internal
