// A Ctrl-C raised while allcycles or allpaths enumerates leaves the builtin by the interrupt
// request, which stays raised for the evaluator's own stop check; without it they finish.
#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace {

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

std::atomic<bool> sigint_raised{false};

bool fake_sigint(void*, void*& out) {
    thread_local bool answer;
    answer = sigint_raised.load();
    out = &answer;
    return true;
}

std::shared_ptr<const za_obj> row(const std::vector<double>& v) {
    auto m = std::make_unique<zelv::matrix<double>>(1, static_cast<long>(v.size()));
    std::copy(v.begin(), v.end(), m->data());
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m.release());
}

// The complete graph on n nodes: far more cycles and paths than any test can wait for.
std::shared_ptr<const za_obj> complete_graph(int n) {
    std::vector<double> s, t;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            s.push_back(i);
            t.push_back(j);
        }
    zelv::BuiltinFunction graph = nullptr;
    EXPECT_TRUE(zelv::lookup_shared_function("graph", graph));
    inputs in{row(s), row(t)};
    outputs out{nullptr};
    graph(in, out);
    return out[0];
}

std::string outcome(const char* name, inputs in) {
    zelv::BuiltinFunction f = nullptr;
    EXPECT_TRUE(zelv::lookup_shared_function(name, f));
    outputs out{nullptr};
    try {
        f(in, out);
    } catch (const zelv::control_request& request) {
        return request.name();
    }
    return "finished";
}

TEST(Enumeration, LeavesOnInterrupt) {
    zelv::register_export_function("get_sigint", &fake_sigint);
    const auto big = complete_graph(14), small = complete_graph(6);
    const auto one = std::make_shared<const za_obj>(1.0), last = std::make_shared<const za_obj>(14.0);
    sigint_raised = true;
    EXPECT_EQ(outcome("allcycles", {big}), "interrupt");
    EXPECT_EQ(outcome("allpaths", {big, one, last}), "interrupt");
    sigint_raised = false;
    EXPECT_EQ(outcome("allcycles", {small}), "finished");
    EXPECT_EQ(outcome("allpaths", {small, one, std::make_shared<const za_obj>(6.0)}), "finished");
}

}  // namespace
