#pragma once
// Source text regenerated from a syntax tree.

#include <memory>
#include <string>

namespace zelv {

class ast;

// Scoped, so that the short enumerator names stay out of the namespace.
enum class ast2str_mode : int {
    display = 0,  // " : " between range parts, a blank after assignments and literals
    compact = 1,  // ":" between range parts, no trailing blanks
};

std::string ast2str(const std::shared_ptr<ast>& node, ast2str_mode mode = ast2str_mode::display);

}  // namespace zelv
