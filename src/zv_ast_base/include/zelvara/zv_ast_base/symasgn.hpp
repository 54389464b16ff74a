#pragma once
// Assignment statement node: children [target, value].

#include <zelvara/zv_ast_base/ast.hpp>

#include <memory>

namespace zelv {

class pcdata;

class symasgn : public ast {
public:
    // When set, the evaluator assigns in this body instead of the current one.
    pcdata* target_body = nullptr;

    symasgn();
    symasgn(std::shared_ptr<ast> target, std::shared_ptr<ast> value);
    symasgn(nodeType kind, std::shared_ptr<ast> target, std::shared_ptr<ast> value);
};

}  // namespace zelv
