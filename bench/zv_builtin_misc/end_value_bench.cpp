// `y = x(end)` in a loop: the evaluator's call of feval_overload with magic_end, once per pass.
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <benchmark/benchmark.h>

namespace {

using inputs = std::vector<std::shared_ptr<const zelv::za_obj>>;
using outputs = std::vector<std::shared_ptr<zelv::za_obj>>;

// The library exports nothing to link against; it is opened as the aggregator opens it.
const bool loaded = (zelv::load_shared_library("libzv_builtin_misc.so"), true);

inputs end_inputs(bool with_name)
{
    auto x = std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), new zelv::matrix<double>(100, 100));
    inputs in{x, std::make_shared<zelv::za_obj>(0), std::make_shared<zelv::za_obj>(1)};
    if (with_name)
        in.insert(in.begin(), std::make_shared<zelv::za_obj>("magic_end", zelv::ZA_CHAR));
    return in;
}

void run(benchmark::State& state, const char* builtin, bool with_name)
{
    const zelv::BuiltinFunction fn = zelv::lookup_builtin_function(builtin);
    inputs in = end_inputs(with_name);
    for (auto _ : state) {
        outputs out{std::make_shared<zelv::za_obj>()};
        fn(in, out);
        benchmark::DoNotOptimize(out[0]->type());
    }
}

void EndThroughOverloadCall(benchmark::State& state) { run(state, "feval_overload", true); }
void EndDirect(benchmark::State& state) { run(state, "magic_end", false); }

BENCHMARK(EndThroughOverloadCall)->Iterations(100000);
BENCHMARK(EndDirect)->Iterations(100000);

}  // namespace
