#pragma once
// Node families of loops, conditionals and function definitions, built by the parsers and
// walked by the evaluator.

#include <zelvara/zv_ast_base/ast.hpp>

namespace zelv {

// node_for: [loop variable, range expression, body].
class flow : public ast {
public:
    using ast::ast;
    ~flow() override;
};

// node_flow_if: [condition, then part, else part]; node_flow_while: [condition, body, null].
class if_flow : public ast {
public:
    using ast::ast;
    ~if_flow() override;
};

// node_flow_switch: [subject, case list].
class switch_flow : public ast {
public:
    using ast::ast;
    ~switch_flow() override;
};

// node_mfile_func: [outputs, name, parameters, body, argument blocks].
class mFileFunc : public ast {
public:
    // A method declared in a methods block without a body.
    bool declaration_only = false;
    // Line of the "end" that closes the function; 0 when the end of the text closes it.
    int end_line = 0;

    using ast::ast;
    ~mFileFunc() override;
};

}  // namespace zelv
