#pragma once
// The call that feval makes, kept for more runs: the call node, its argument nodes and the
// hidden output variables in the calling frame are made once; a run binds the argument values,
// runs the call and takes the results out of the output variables again.

#include "eval/nodes/evaluator.hpp"
#include "parse/language_scanner.hpp"

#include <memory>
#include <vector>

namespace zelv {

class feval_site {
public:
    // In the running frame; throws feval's message for a first argument it cannot call.
    feval_site(const std::shared_ptr<const za_obj>& function, std::size_t nargs, int nargout);
    feval_site(const feval_site&) = delete;
    feval_site& operator=(const feval_site&) = delete;
    ~feval_site();

    // See repeated_call_ops::run.
    bool run(const input_values& args, std::size_t first, output_values& results);

private:
    bool run_here(const input_values& args, std::size_t first, output_values& results);

    std::shared_ptr<const za_obj> function_;
    std::size_t nargs_;
    int nargout_;
    pcdata& frame_;
    yy::scanner s_;
    // A copy of the handle, null for a function named by text.
    value_ptr handle_;
    std::shared_ptr<multipleFuncCall> call_;
    std::vector<std::shared_ptr<ast>> arg_nodes_;
    std::vector<std::shared_ptr<symref>> outs_;
    // Held as well: a clear run by the callee in this frame cannot take them from the call.
    std::vector<std::shared_ptr<symbol>> out_symbols_;
    // The void value the output variables hold between runs.
    value_ptr no_result_;
    temp_guard temps_;
};

}  // namespace zelv
