// A worker's "variable_brief" listing of 100 scalar variables at the idle prompt (the workspace
// lock free), the way the workspace panel asks it.
#include <benchmark/benchmark.h>

#include <string>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace {

void variable_brief_100(benchmark::State& state) {
    // The keys are the kernel's: linked in through its mailbox, the prompt's state.
    zelv::CommandMailbox::instance().set_state_quit(false);
    for (int i = 0; i < 100; ++i) {
        const std::string name = "v" + std::to_string(i);
        zelv::register_variable_record record{name.c_str(), new zelv::za_obj(static_cast<double>(i))};
        F2KQueryInplace("register_variable", &record, nullptr);
    }
    const auto* first = static_cast<const std::string*>(F2KQuery("variable_brief", nullptr));
    std::size_t names = 0;
    for (std::size_t at = 0; first && (at = first->find("\nNAME:", at)) != std::string::npos; ++at) ++names;
    if (names != 100) state.SkipWithError("the listing does not hold the 100 variables");
    for (auto _ : state) {
        void* listing = F2KQuery("variable_brief", nullptr);
        benchmark::DoNotOptimize(listing);
    }
}
BENCHMARK(variable_brief_100)->Unit(benchmark::kMicrosecond);

}  // namespace
