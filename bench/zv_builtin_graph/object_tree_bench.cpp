// The object tree of a figure holding 1e4 lines, through the registered builtins:
// findobj('Type', 'line'), findall(fig), delete of every line in one call, and cla. Run beside
// object_tree_peer.py by object_tree_side_by_side.sh.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"

namespace {

using namespace zelv::graph;

constexpr int lineCount = 10000;

// Looks the builtin up by name on each call, so the timings include the lookup. fn starts null,
// and a null left after the lookup throws with the name instead of being called. wantResult picks
// the kind of output slot: an ordinary value, or a void one for calls made as statements.
std::shared_ptr<zelv::za_obj> call(const char* name, inputs_t in, bool wantResult) {
    zelv::BuiltinFunction fn = nullptr;
    zelv::lookup_shared_function(name, fn);
    if (!fn) throw std::logic_error(name);
    outputs_t out{wantResult ? std::make_shared<zelv::za_obj>() : zelv::za_obj::make_void(1)};
    fn(in, out);
    return out[0];
}

// A cell counts its elements; a value of another type counts as 1, whatever it holds.
long count(const std::shared_ptr<zelv::za_obj>& v) {
    return v->type() == zelv::ZA_CELL ? v->payload<zelv::cell_array>().size() : 1;
}

value_ptr text(const char* t) { return std::make_shared<zelv::za_obj>(t, zelv::ZA_CHAR); }

// One figure with one axes, used by all four benchmarks. figure must stay declared before axes,
// because members are initialised in that order and axes needs the figure's handle.
struct Scene {
    Figure* figure = new Figure(0);
    Axes* axes = new Axes(figure->handle, "Axes", true);
    std::vector<value_ptr> lines;

    // Adds lineCount new lines without removing old ones: clearing the vector drops only the
    // handle values. The caller must have emptied the axes first, or a second fill would leave
    // 20000 lines there.
    void fill() {
        // Held, as plots made one after another with hold on.
        axes->GraphicsBase::setProperty("NextPlot", text("add"));
        lines.clear();
        for (int k = 0; k < lineCount; ++k) lines.push_back(handleValueOf(*new LineObject(axes->handle, "Line", "Plot")));
    }
    // Packs the handles into one cell, so that delete gets all the lines as a single argument.
    value_ptr lineCell() const {
        return std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(lines));
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void FindobjTypeLine(benchmark::State& state) {
    Scene& s = scene();
    s.fill();
    for (auto _ : state) benchmark::DoNotOptimize(call("findobj", {text("Type"), text("line")}, true).get());
    // The count comes from a further call after the loop, outside the timing, and shows in the
    // report how many objects the search returned.
    state.counters["found"] = static_cast<double>(count(call("findobj", {text("Type"), text("line")}, true)));
    // Empties the shared axes again, so the next fill, in this benchmark or another, starts from
    // none.
    call("cla", {handleValueOf(*s.axes)}, false);
}

void FindallOfTheFigure(benchmark::State& state) {
    Scene& s = scene();
    s.fill();
    const value_ptr fig = handleValueOf(*s.figure);
    for (auto _ : state) benchmark::DoNotOptimize(call("findall", {fig}, true).get());
    state.counters["found"] = static_cast<double>(count(call("findall", {fig}, true)));
    call("cla", {handleValueOf(*s.axes)}, false);
}

void DeleteEveryLineInOneCall(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        // Each round uses up its lines, so they must be made again; the pause keeps that and the
        // packing of the cell off the clock.
        state.PauseTiming();
        s.fill();
        const value_ptr all = s.lineCell();
        state.ResumeTiming();
        call("delete", {all}, false);
    }
    // Checked once after the last round: if lines remain, the call did not do its work and the
    // timing is reported as an error.
    if (!s.axes->children.empty()) state.SkipWithError("lines left");
}

void ClaOfTheAxes(benchmark::State& state) {
    Scene& s = scene();
    // Made once before the loop, since cla is expected to empty the axes and leave the axes object
    // itself in place for the next fill.
    const value_ptr ax = handleValueOf(*s.axes);
    for (auto _ : state) {
        state.PauseTiming();
        s.fill();
        state.ResumeTiming();
        call("cla", {ax}, false);
    }
    if (!s.axes->children.empty()) state.SkipWithError("lines left");
}

}  // namespace

BENCHMARK(FindobjTypeLine)->Unit(benchmark::kMillisecond);
BENCHMARK(FindallOfTheFigure)->Unit(benchmark::kMillisecond);
// Filling the axes again is not timed, but it is slower than what is: a few rounds suffice.
BENCHMARK(DeleteEveryLineInOneCall)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ClaOfTheAxes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
