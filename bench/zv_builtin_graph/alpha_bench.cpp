// alpha(ax, 0.5) on axes holding 1e2, 1e3 and 1e4 small surfaces: the time per call should grow
// with the number of objects and no faster.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/handle_value.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace {

using namespace zelv::graph;

// Root-parented axes (no figure, no window) holding n 2-by-2 surfaces.
Axes& axesWith(long n) {
    static Axes* axes = nullptr;
    static long held = 0;
    if (!axes) {
        axes = new Axes(0, "Axes", true);
        axes->GraphicsBase::setProperty("NextPlot", textValue("add"));
    }
    for (; held < n; ++held) {
        auto* s = new SurfaceObject(axes->handle, "Surface", "Surf");
        const value_ptr z = std::make_shared<const zelv::za_obj>(std::vector<double>{1, 2, 3, 4}.data(), 2L, 2L);
        NameValueMap m;
        m.set("XData", rowValue({1, 2}));
        m.set("YData", rowValue({1, 2}));
        m.set("ZData", z);
        m.set("CData", z);
        s->applyProperties(m);
    }
    return *axes;
}

void AlphaOnSurfaces(benchmark::State& state) {
    Axes& axes = axesWith(state.range(0));
    const value_ptr target = handleValueOf(axes);
    double value = 0.5;
    for (auto _ : state) {
        inputs_t in{target, std::make_shared<const zelv::za_obj>(value)};
        outputs_t out{zelv::za_obj::make_void(1)};
        alpha(in, out);
        value = value == 0.5 ? 0.25 : 0.5;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AlphaOnSurfaces)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
