#pragma once
// Text evaluated at run time (eval / evalin with a literal argument); its child is the statement
// parsed from the text.

#include <zelvara/zv_ast_base/ast.hpp>

#include <string>

namespace zelv {

class eval_node : public ast {
public:
    // 0 plain evaluation, 1 current workspace, 2 base workspace, 3 caller's workspace.
    int mode = 0;
    std::string text;
    // Message stored while parsing; when not empty, evaluating the node fails with it.
    std::string catch_text;
    // The value of the evaluation is used (by an assignment or an enclosing expression).
    bool flag = false;

    eval_node();
    eval_node(int mode, const std::string& text);

    // "EVL[base]: x+1"
    std::string to_string() const;
};

}  // namespace zelv
