#pragma once
// Text literal node: node_text (double quotes) or node_char_mat (single quotes), or any kind the
// parser gives a text of its own.

#include <zelvara/zv_ast_base/ast.hpp>

#include <memory>
#include <string>

namespace zelv {

class za_obj;

class textNode : public ast {
public:
    std::string text;
    // A single-quoted text's value, made once for the builtin calls that read it as an argument;
    // it is never written: its holder here makes every in-place writer copy it first.
    std::shared_ptr<const za_obj> shared_value;

    explicit textNode(nodeType kind = node_text);
    textNode(nodeType kind, const std::string& text);
    textNode(nodeType kind, const std::string& text, const scanp::location& l);
};

}  // namespace zelv
