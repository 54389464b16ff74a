// The plot implementation for graphs: it declines calls whose first argument is no graph, so
// that the next implementation is tried, and hands every other call, whole, to
// graphtheory.plot.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

using inputs = std::vector<std::shared_ptr<const zelv::za_obj>>;
using outputs = std::vector<std::shared_ptr<zelv::za_obj>>;

// Arguments of the latest call that reached record_feval. Each call overwrites both variables, so
// a check must follow the call it is about.
inputs seen;
std::size_t seen_outputs = 0;

void record_feval(inputs& in, outputs& out) {
    seen = in;
    seen_outputs = out.size();
    // Filling every slot lets the test see that results travel back through plot; with no outputs
    // asked for, the loop does nothing.
    for (auto& slot : out) slot = std::make_shared<zelv::za_obj>(7.0);
}

// kernel_query hands out the address of this pointer, not the function's own address, so it has to
// be an object with static lifetime.
zelv::BuiltinFunction feval_entry = &record_feval;

void* kernel_query(const std::string& key, void*) { return key == "feval_ptr" ? &feval_entry : nullptr; }
void* front_end_query(const std::string&, void*) { return nullptr; }

std::shared_ptr<const zelv::za_obj> make_graph(const char* kind) {
    inputs in{std::make_shared<zelv::za_obj>(1.0), std::make_shared<zelv::za_obj>(2.0)};
    outputs out(1);
    zelv::lookup_builtin_function(kind)(in, out);
    return out[0];
}

// Returns the message of the refusal, or "accepted" when plot throws no overload_check_failure.
// The arguments are copied because a builtin takes its inputs by non-const reference.
std::string declined(const inputs& args) {
    zelv::BuiltinFunction plot = zelv::lookup_overload_function("plot", "graphtheory");
    inputs in = args;
    outputs out(1);
    try {
        plot(in, out);
    } catch (const zelv::overload_check_failure& e) {
        return e.what();
    }
    return "accepted";
}

TEST(GraphPlot, DeclinesCallsWithoutAGraphFirst) {
    ASSERT_NE(zelv::lookup_overload_function("plot", "graphtheory"), nullptr);
    EXPECT_NE(zelv::lookup_help("graphtheory::plot"), nullptr);
    const auto g = make_graph("graph");
    EXPECT_EQ(declined({}), "输入参数过少。");
    // A graph in second place does not count: only the first argument decides.
    EXPECT_EQ(declined({std::make_shared<zelv::za_obj>(1.0), g}), "第一个参数必须是有向图或无向图。");
    EXPECT_EQ(declined({std::make_shared<zelv::za_obj>("G")}), "第一个参数必须是有向图或无向图。");
}

TEST(GraphPlot, ForwardsTheWholeCall) {
    zelv::global::set_core_query_function(&kernel_query, &front_end_query);
    zelv::BuiltinFunction plot = zelv::lookup_overload_function("plot", "graphtheory");
    for (const char* kind : {"graph", "digraph"}) {
        const auto g = make_graph(kind);
        const auto spec = std::make_shared<zelv::za_obj>("-or", zelv::ZA_CHAR);
        inputs in{g, spec};
        outputs out(1);
        plot(in, out);
        // Two arguments arrive as three: the function name is put in front, and the graph and spec
        // follow as the same objects, compared by pointer.
        ASSERT_EQ(seen.size(), 3u) << kind;
        EXPECT_EQ(seen[0]->as_string(), "graphtheory.plot");
        EXPECT_EQ(seen[1], g);
        EXPECT_EQ(seen[2], spec);
        EXPECT_EQ(seen_outputs, 1u);
        ASSERT_NE(out[0], nullptr);
        EXPECT_EQ(out[0]->as_double(), 7.0);
    }
    // A call without outputs must stay one: seen_outputs falls from 1 to 0, and seen holds just
    // the name and the graph.
    outputs none;
    inputs in{make_graph("graph")};
    plot(in, none);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen_outputs, 0u);
}

}  // namespace
