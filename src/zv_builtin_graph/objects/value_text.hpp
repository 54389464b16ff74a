#pragma once
// Reading texts and numbers out of property values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

// The text of a character row vector, an empty character array or a string scalar.
std::optional<std::string> textOf(const za_obj& value);
// The elements of a real numeric or logical value as doubles, column-major; empty otherwise.
std::vector<double> numbersOf(const za_obj& value);
std::shared_ptr<const za_obj> textValue(const std::string& text);
std::shared_ptr<const za_obj> rowValue(const std::vector<double>& numbers);

}  // namespace zelv::graph
