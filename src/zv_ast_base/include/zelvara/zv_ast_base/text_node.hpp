#pragma once
// Text literal node: node_text (double quotes) or node_char_mat (single quotes), or any kind the
// parser gives a text of its own.

#include <zelvara/zv_ast_base/ast.hpp>

#include <string>

namespace zelv {

class textNode : public ast {
public:
    std::string text;

    explicit textNode(nodeType kind = node_text);
    textNode(nodeType kind, const std::string& text);
    textNode(nodeType kind, const std::string& text, const scanp::location& l);
};

}  // namespace zelv
