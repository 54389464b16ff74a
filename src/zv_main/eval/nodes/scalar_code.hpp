#pragma once
// Statements over real double scalars run without making values. An assignment, a condition, or
// a whole loop made only of such statements is translated once per node into a small program
// (kept in the node's attachment) whose names are read and written in place: bound to a frame,
// each name becomes the address of its variable's one element.
//
// Binding checks what the general evaluation would find: every name bound to a live variable of
// the frame holding a real double scalar, every assigned one an unshared scalar of the type the
// statement stores (so the store is the in-place store the operators make). Nothing in such a
// program can fail, call out or change a binding, so a loop bound once stays bound to its end;
// the stop checks run once per statement or pass.

#include "eval/nodes/evaluator.hpp"

#include <array>

namespace zelv {

struct scalar_code;

class scalar_run {
public:
    // Names a code may use (more make the node fall back on the general evaluation).
    static constexpr std::size_t max_names = 64;
    // True when every name of the code resolves as described above; the run is then usable.
    bool bind(const scalar_code& code, pcdata& frame);
    // The statement (an assignment code) done.
    void assign();
    // The truth of a condition code.
    bool test() const;
    // One pass of a for-loop body code: false after break. The loop variable is `loop_variable`.
    bool run_body(yy::scanner& s);
    double& loop_variable() { return *static_cast<double*>(slots_[0]); }
    // A while-loop code to its end (the stop checks once per pass).
    void run_while(yy::scanner& s);

private:
    const scalar_code* code_ = nullptr;
    std::array<void*, max_names> slots_{};
};

// The codes of a node, translated at first use; null when the node is not of that form.
// x = <expression> not shown, with a plain name target.
const scalar_code* assignment_code(ast& statement);
// A condition whose value is a logical scalar (comparisons, &&, ||, ~ of them).
const scalar_code* condition_code(ast& condition);
// for x = a:b, body, end: the body with the loop variable as the first name.
const scalar_code* for_body_code(ast& for_node);
// while cond, body, end.
const scalar_code* while_code(ast& while_node);

// The assignment run through its code, with the stop checks. False when it needs the general
// evaluation (nothing has been changed then).
bool run_scalar_assignment(yy::scanner& s, pcdata& frame, ast& statement);

}  // namespace zelv
