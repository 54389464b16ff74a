#pragma once
// A call with several outputs: children [outputs, callee, arguments], each may be null.

#include <zelvara/zv_ast_base/ast.hpp>

#include <memory>
#include <string>

namespace zelv {

class pcdata;

class multipleFuncCall : public ast {
public:
    // Name shown for the callee by ast2str when not empty.
    std::string callee;
    // The call was written in command syntax (words without parentheses).
    bool command_syntax = false;
    int mfc_type = 0;
    // When set, the evaluator uses this body in place of the current one.
    pcdata* target_body = nullptr;

    explicit multipleFuncCall(nodeType kind = node_multiple_func);
    multipleFuncCall(nodeType kind, std::shared_ptr<ast> outputs, std::shared_ptr<ast> callee_node,
                     std::shared_ptr<ast> arguments);
};

}  // namespace zelv
