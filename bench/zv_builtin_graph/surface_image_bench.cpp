// The per-point lists of a 1000-by-1000 surface beside a plain loop producing the same lists, the
// colour and opacity textures of a 4000-by-4000 indexed image (run beside surface_image_peer.py),
// and joining 1e6 contour segments in 10 levels beside a plain hash-map join of the same segments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/contour_join.hpp"
#include "objects/image_object.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"

namespace {

using namespace zelv::graph;

// The colour limits are set by hand to -1 and 1, the same limits that SurfacePlainLoop passes to
// lookupColors, so both surface benches map a value to the same place in "parula".
Axes& axes() {
    static Axes* held = nullptr;
    if (!held) {
        held = new Axes(0, "Axes", true);
        held->GraphicsBase::setProperty("NextPlot", textValue("add"));
        held->GraphicsBase::setProperty("Colormap", textValue("parula"));
        held->GraphicsBase::setProperty("CLim", rowValue({-1, 1}));
        held->GraphicsBase::setProperty("CLimMode", textValue("manual"));
    }
    return *held;
}

// Uniform values in [-1, 1), which stay within the colour limits of axes(). The seed fixes the
// data, so a rerun measures the same matrix; the surface takes seed 1 and the image seed 2.
value_ptr matrixOf(long r, long c, unsigned seed) {
    auto* m = new zelv::matrix<double>(r, c);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = d(random);
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}

// The row 1, 2, ..., n, the coordinates that SurfacePlainLoop writes out as j + 1 and i + 1.
value_ptr rangeOf(long n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = static_cast<double>(k + 1);
    return rowValue(v);
}

constexpr long side = 1000;

// Built on the first call and shared by both surface benches, so they read the same heights and
// the setup stays outside their timed loops.
SurfaceObject& surface() {
    static SurfaceObject* s = nullptr;
    if (!s) {
        s = new SurfaceObject(axes().handle, "Surface", "Surf");
        NameValueMap m;
        // One value serves as both ZData and CData, so colour follows height. SurfacePlainLoop
        // relies on this when it looks its colours up from z.
        const value_ptr z = matrixOf(side, side, 1);
        m.set("XData", rangeOf(side));
        m.set("YData", rangeOf(side));
        m.set("ZData", z);
        m.set("CData", z);
        s->applyProperties(m);
    }
    return *s;
}

void SurfacePointLists(benchmark::State& state) {
    SurfaceObject& s = surface();
    for (auto _ : state) {
        GridRows x, y, z;
        // The three row lists are declared inside the loop, so their allocation is part of the
        // measured time, as it is in the plain loop.
        mergeVertexRows(s.getPropertyValue("XData"), s.getPropertyValue("YData"), s.getPropertyValue("ZData"), x, y, z);
        PointColors faces = surfaceFaceColors(s), edges = surfaceEdgeColors(s);
        std::vector<double> fa = surfaceFaceAlphas(s), ea = surfaceEdgeAlphas(s);
        benchmark::DoNotOptimize(faces.data());
        benchmark::DoNotOptimize(edges.data());
        benchmark::DoNotOptimize(fa.data());
        benchmark::DoNotOptimize(ea.data());
    }
}
BENCHMARK(SurfacePointLists)->Unit(benchmark::kMillisecond);

// The same lists straight from the arrays: rows of x, y, z, the colours through the map in one
// lookup, one edge colour, constant opacities.
void SurfacePlainLoop(benchmark::State& state) {
    SurfaceObject& s = surface();
    const auto& z = s.getPropertyValue("ZData")->payload<zelv::matrix<double>>();
    const NamedColormap* map = findNamedColormap("parula");
    for (auto _ : state) {
        GridRows xr, yr, zr;
        std::vector<double> values(static_cast<std::size_t>(side * side));
        for (long i = 0; i < side; ++i) {
            std::vector<double> a(side), b(side), c(side);
            for (long j = 0; j < side; ++j) {
                a[static_cast<std::size_t>(j)] = static_cast<double>(j + 1);
                b[static_cast<std::size_t>(j)] = static_cast<double>(i + 1);
                c[static_cast<std::size_t>(j)] = z(i, j);
                // Stored row by row, so entry k belongs to the same point as row k / side, column
                // k % side of the lists: i = 1, j = 2 goes to 1002.
                values[static_cast<std::size_t>(i * side + j)] = z(i, j);
            }
            // Moves the finished rows, so the outer lists take over their buffers instead of
            // copying 1000 doubles three times a row.
            xr.push_back(std::move(a));
            yr.push_back(std::move(b));
            zr.push_back(std::move(c));
        }
        // Holds the colours by channel: all reds, then all greens, then all blues. With 1e6
        // points, point 5 has its parts at 5, 1000005 and 2000005, and the loop below gathers them
        // into one triple.
        std::vector<double> rgb(values.size() * 3);
        lookupColors(map->rule, map->anchors, values, -1, 1, rgb.data(), values.size());
        PointColors faces(values.size());
        for (std::size_t k = 0; k < values.size(); ++k)
            faces[k] = {rgb[k], rgb[k + values.size()], rgb[k + 2 * values.size()]};
        // Black edges and opacities of 1 need no lookup, but the lists are still filled to one
        // entry a point to match the size of the object's lists.
        PointColors edges(values.size(), {0, 0, 0});
        std::vector<double> fa(values.size(), 1.0), ea(values.size(), 1.0);
        benchmark::DoNotOptimize(faces.data());
        benchmark::DoNotOptimize(edges.data());
        benchmark::DoNotOptimize(fa.data());
        benchmark::DoNotOptimize(ea.data());
    }
}
BENCHMARK(SurfacePlainLoop)->Unit(benchmark::kMillisecond);

void ImageTextures(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count. The
    // static image keeps those calls from making 16 million random values, 128 MB of doubles,
    // again.
    static ImageObject* image = nullptr;
    if (!image) {
        image = new ImageObject(axes().handle, "Image", "Image");
        image->setProperty("CDataMapping", textValue("scaled"));
        image->setProperty("CData", matrixOf(4000, 4000, 2));
    }
    for (auto _ : state) {
        zelv::matrix<double> colour = image->colorTexture();
        zelv::matrix<double> alpha = image->alphaTexture();
        benchmark::DoNotOptimize(colour.data());
        benchmark::DoNotOptimize(alpha.data());
    }
}
BENCHMARK(ImageTextures)->Unit(benchmark::kMillisecond);

// 10 levels of 1000 closed loops of 100 segments each, the segments of a level shuffled.
const ContourLineMap& segments() {
    // Filled on the first call and then reused, so both joins get the same 1e6 segments in the
    // same shuffled order.
    static ContourLineMap levels;
    if (levels.empty()) {
        std::mt19937_64 random(3);
        for (int level = 0; level < 10; ++level) {
            std::vector<ContourPoints>& segs = levels[level];
            for (int loop = 0; loop < 1000; ++loop)
                for (int k = 0; k < 100; ++k) {
                    const auto at = [&](int j) {
                        // The modulo brings at(100) back to exactly the point at(0), so the last
                        // segment closes its loop. Computed from the full angle 2 * pi, the sine
                        // would differ from 0 by rounding, and a join by equal coordinates would
                        // miss it.
                        const double t = 2 * M_PI * (j % 100) / 100.0;
                        // Circles of radius 1 with centres 3 apart leave a gap of 1 between
                        // neighbours, so no two loops of a level share a point.
                        return Point3{loop * 3.0 + std::cos(t), level + std::sin(t), 0};
                    };
                    segs.push_back({at(k), at(k + 1)});
                }
            // Without the shuffle a segment's follower would stand right after it, and a join
            // could run through memory in order.
            std::shuffle(segs.begin(), segs.end(), random);
        }
    }
    return levels;
}

void ContourJoinSegments(benchmark::State& state) {
    const ContourLineMap& in = segments();
    for (auto _ : state) {
        ContourLineMap out = joinContourSegments(in);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(ContourJoinSegments)->Unit(benchmark::kMillisecond);

// Hashes a point for lookup by exact coordinates. Equal arrays must hash alike, which also holds
// for 0.0 and -0.0, since std::hash gives equal doubles equal hashes. The multiplier and shifts
// treat the coordinates differently, so swapping x and y generally changes the result.
struct KeyHash {
    std::size_t operator()(const std::array<double, 3>& p) const noexcept {
        std::size_t h = std::hash<double>()(p[0]);
        h ^= std::hash<double>()(p[1]) * 0x9E3779B97F4A7C15ull + (h << 6);
        return h ^ (std::hash<double>()(p[2]) + (h >> 2));
    }
};

// Follows every segment's end to an unused segment starting there.
void ContourPlainHashJoin(benchmark::State& state) {
    const ContourLineMap& in = segments();
    for (auto _ : state) {
        ContourLineMap out;
        for (const auto& [level, segs] : in) {
            // Maps a start point to a list of segment indices, because several segments may start
            // at one point.
            std::unordered_map<std::array<double, 3>, std::vector<int>, KeyHash> starts;
            starts.reserve(segs.size());
            for (std::size_t k = 0; k < segs.size(); ++k)
                starts[{segs[k][0].x, segs[k][0].y, segs[k][0].z}].push_back(static_cast<int>(k));
            std::vector<char> used(segs.size(), 0);
            auto& chains = out[level];
            for (std::size_t i = 0; i < segs.size(); ++i) {
                if (used[i]) continue;
                ContourPoints chain;
                // Walks from segment i to its followers until k stays -1. On a closed loop this
                // happens on returning to the first segment, already marked used, so a walk from
                // anywhere on the loop collects all of it.
                for (int k = static_cast<int>(i); k >= 0;) {
                    used[static_cast<std::size_t>(k)] = 1;
                    // Appends both ends of the segment, so a joint appears twice in the chain: a
                    // loop of 100 segments gives 200 points.
                    chain.insert(chain.end(), segs[static_cast<std::size_t>(k)].begin(), segs[static_cast<std::size_t>(k)].end());
                    const Point3& e = segs[static_cast<std::size_t>(k)][1];
                    // Ends the walk unless the search below finds an unused follower.
                    k = -1;
                    const auto it = starts.find({e.x, e.y, e.z});
                    if (it != starts.end())
                        for (int j : it->second)
                            if (!used[static_cast<std::size_t>(j)]) {
                                k = j;
                                break;
                            }
                }
                chains.push_back(std::move(chain));
            }
        }
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(ContourPlainHashJoin)->Unit(benchmark::kMillisecond);

}  // namespace
