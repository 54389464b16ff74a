#pragma once
// The call that feval makes, kept for more runs: the call node, its argument nodes and the
// hidden output variables in the calling frame are made once; a run binds the argument values,
// runs the call and takes the results out of the output variables again.

#include "eval/nodes/evaluator.hpp"
#include "parse/language_scanner.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zelv {

struct bound_function;

class feval_site {
public:
    // In the running frame; throws feval's message for a first argument it cannot call.
    feval_site(const std::shared_ptr<const za_obj>& function, std::size_t nargs, int nargout);
    feval_site(const feval_site&) = delete;
    feval_site& operator=(const feval_site&) = delete;
    ~feval_site();

    // See repeated_call_ops::run and run_doubles.
    bool run(const input_values& args, std::size_t first, output_values& results);
    bool run_doubles(const double* args, double& result);

private:
    bool run_here(const input_values& args, std::size_t first, output_values& results);
    // The call node, its argument nodes, the output variables and the scanner, made for the first
    // general run (a builtin handle's calls made straight need none of them).
    void make_call();
    // slot a value object of its own holding v (the one it held reused while nothing else does).
    static void own_value(value_ptr& slot, const std::shared_ptr<const za_obj>& v);
    // A builtin handle's call for one output or more, made straight to the builtin the handle's
    // call reaches in the end when nothing else could take it (no object argument, no module,
    // plug-in or overload of the name, normal evaluation, no stop request): 1 or 0 as run gives,
    // -1 when the general call must make it.
    int run_builtin(const input_values& args, std::size_t first, output_values& results);

    std::shared_ptr<const za_obj> function_;
    std::size_t nargs_;
    int nargout_;
    pcdata& frame_;
    // The statement running in the frame when the site was made: where the call stands.
    std::shared_ptr<ast> where_;
    std::optional<yy::scanner> s_;
    // A copy of the handle, null for a function named by text.
    value_ptr handle_;
    std::shared_ptr<ast> callee_;
    std::shared_ptr<multipleFuncCall> call_;
    std::vector<std::shared_ptr<ast>> arg_nodes_;
    std::vector<std::shared_ptr<symref>> outs_;
    // Held as well: a clear run by the callee in this frame cannot take them from the call.
    std::vector<std::shared_ptr<symbol>> out_symbols_;
    // The void value the output variables hold between runs.
    value_ptr no_result_;
    temp_guard temps_;
    // The handle's function as scalar programs run it in place, found at the first run on doubles
    // and again after a general run (which may have changed what the handle reaches); `in_place_`
    // 0 not looked for, 1 found, -1 none, -2 none for now (looked for again after a general run,
    // once: `looked_again_`).
    std::unique_ptr<bound_function> bound_;
    int in_place_ = 0;
    bool looked_again_ = false;
    // The builtin of run_builtin for the resolution generation `builtin_generation_`, null for
    // none; `builtin_looked_` once it was looked for.
    BuiltinFunction builtin_ = nullptr;
    std::uint64_t builtin_generation_ = 0;
    bool builtin_looked_ = false;
    std::vector<value_ptr> builtin_args_;
    input_values builtin_in_;
    output_values builtin_out_;
    value_ptr void_slot_;
};

}  // namespace zelv
