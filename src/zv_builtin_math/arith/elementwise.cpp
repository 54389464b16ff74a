/*
 * Drives a typed column kernel over two strided operands that broadcast into one contiguous
 * column-major result, and decides how many threads share the work. elementwise_run treats
 * contiguous operands of equal dimensions as one long run; otherwise it plans a single
 * two-dimensional plane, and walk_dims repeats that plan over the higher dimensions. The kernel
 * receives a range of positions and pointers to the start of a column, so the walkers deal only in
 * steps and ranges. The serial or parallel choice is a thread-local mode that a scope object sets
 * and restores.
 */
#include "arith/elementwise.hpp"

#include <algorithm>

#include <omp.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>

namespace zelv::internal {

namespace {
// Per thread: a mode set on the calling thread is not seen by the OpenMP workers, so the choice
// has to be read before a team starts.
thread_local elementwise_execution execution_mode = elementwise_execution::automatic;
}

elementwise_execution current_elementwise_execution() { return execution_mode; }

// previous_ is filled before the body overwrites the mode, so nested scopes unwind to the outer
// mode. They must end in reverse order on the thread that opened them.
elementwise_execution_scope::elementwise_execution_scope(elementwise_execution mode) : previous_(execution_mode) {
    execution_mode = mode;
}

elementwise_execution_scope::~elementwise_execution_scope() { execution_mode = previous_; }

bool elementwise_in_parallel(long n, long threshold) {
    switch (execution_mode) {
    case elementwise_execution::serial: return false;
    // A forced parallel run ignores the threshold but still leaves empty work serial.
    case elementwise_execution::parallel: return n > 0;
    case elementwise_execution::automatic: break;
    }
    return n > threshold;
}

int elementwise_team_size(long n, long threshold) {
    const long team = omp_get_max_threads();
    if (execution_mode == elementwise_execution::parallel) return static_cast<int>(team);
    // One thread per half threshold of elements: with threshold 1000 and n = 2500 the share is 500
    // and the team 5, if that many threads are available. The lower bound of 1 avoids a division
    // by zero for thresholds 0 and 1.
    const long share = std::max(1L, threshold / 2);
    return static_cast<int>(std::clamp(n / share, 1L, team));
}

engine::plane_plan plan_elementwise_plane(const std::vector<long>& a_dims, const std::vector<long>& a_strides,
                                          const std::vector<long>& b_dims, const std::vector<long>& b_strides,
                                          const std::vector<long>& out_dims) {
    using namespace engine;
    const long rows = out_dims[0], cols = out_dims[1];
    // Returning early for an empty plane also keeps walk_block from dividing by zero rows.
    if (rows <= 0 || cols <= 0) return {plane_walk::none, rows, cols, 0, 0, 0, 0};
    const long a_rows = a_dims[0], a_cols = a_dims[1], b_rows = b_dims[0], b_cols = b_dims[1];
    // A step of 0 along an extent of 1 makes the walkers reread the same element, which is how
    // broadcasting works without copying the operand.
    const long a_rs = a_rows == 1 ? 0 : a_strides[0], a_cs = a_cols == 1 ? 0 : a_strides[1];
    const long b_rs = b_rows == 1 ? 0 : b_strides[0], b_cs = b_cols == 1 ? 0 : b_strides[1];
    plane_plan plan{plane_walk::block, rows, cols, a_rs, a_cs, b_rs, b_cs};
    const bool same_rows = a_rows == b_rows, same_cols = a_cols == b_cols;
    if (same_rows && same_cols) {
        // Packed means that the columns follow each other without gaps: in a 3x4 plane both
        // operands need row step 1 and column step 3, and the 12 elements then form one run. A
        // step along an extent of 1 is never taken, so it is not tested.
        const bool packed = (rows == 1 || (a_rs == 1 && b_rs == 1)) && (cols == 1 || (a_cs == rows && b_cs == rows));
        if (packed) plan.walk = plane_walk::flat;
        return plan;
    }
    // A single element against the plane needs no tiles.
    const bool single = (a_rows == 1 && a_cols == 1) || (b_rows == 1 && b_cols == 1);
    if (!same_rows && !same_cols && !single) plan.walk = plane_walk::tiles;
    return plan;
}

namespace {

using engine::plane_plan;
using engine::plane_walk;
using engine::typed_column;

// Positions first..last-1 (column-major) of a rows x cols block; steps in elements, ld out's.
void walk_block(const typed_column& k, long rows, long first, long last, const char* a, long a_rs, long a_cs,
                const char* b, long b_rs, long b_cs, char* o, long ld) {
    // The kernel and the column steps in bytes held in locals: the calls cannot change them.
    const engine::column_kernel column = k.column;
    const void* rule = k.rule;
    const long a_step = a_cs * k.a_bytes, b_step = b_cs * k.b_bytes, o_step = ld * k.out_bytes;
    // A range may start inside a column. With rows = 5, first = 7 and last = 12 the walk starts at
    // column 1, row 2, and calls the kernel for rows 2..4 and then for rows 0..1 of column 2.
    long j = first / rows, i = first % rows, left = last - first;
    a += j * a_step;
    b += j * b_step;
    o += j * o_step;
    while (left > 0) {
        const long stop = std::min(rows, i + left);
        column(rule, i, stop, a, a_rs, b, b_rs, o);
        left -= stop - i;
        i = 0;
        a += a_step;
        b += b_step;
        o += o_step;
    }
}

void walk_flat(const typed_column& k, long n, const char* a, const char* b, char* o) {
    engine::run_items(n, k.threshold, [&](long first, long last) { k.column(k.rule, first, last, a, 1, b, 1, o); });
}

// A column against a row: 32x32 tiles keep both operands' lines in cache.
void walk_tiles(const typed_column& k, const plane_plan& p, const char* a, const char* b, char* o) {
    constexpr long T = 32;
    const long rows = p.rows, cols = p.cols;
    // Rounded up so that a partial tile at the edge counts: 100 rows give 4 tiles, the last one 4
    // rows high.
    const long rt = (rows + T - 1) / T, ct = (cols + T - 1) / T;
    auto tile_range = [&](long first, long last) {
        for (long t = first; t < last; ++t) {
            const long i = t % rt, j = t / rt;
            const long tr = std::min(T, rows - i * T), tc = std::min(T, cols - j * T);
            // Tile t = 5 with rt = 4 is i = 1, j = 1 and starts at row 32, column 32. The last
            // argument stays the full row count, because the tile's columns lie that far apart in
            // out. Tiles write disjoint elements, so their order does not matter.
            walk_block(k, tr, 0, tr * tc, a + T * (i * p.a_rs + j * p.a_cs) * k.a_bytes, p.a_rs, p.a_cs,
                       b + T * (i * p.b_rs + j * p.b_cs) * k.b_bytes, p.b_rs, p.b_cs, o + T * (i + j * rows) * k.out_bytes,
                       rows);
        }
    };
    // The threshold counts elements, so it is compared with the plane's size and not with the
    // number of tiles.
    if (elementwise_in_parallel(rows * cols, k.threshold))
        engine::parallel_items(rt * ct, tile_range, elementwise_team_size(rows * cols, k.threshold));
    else tile_range(0, rt * ct);
}

void walk_plane(const typed_column& k, const plane_plan& p, const char* a, const char* b, char* o) {
    const long rows = p.rows, cols = p.cols;
    switch (p.walk) {
    case plane_walk::none: return;
    case plane_walk::flat: walk_flat(k, rows * cols, a, b, o); return;
    case plane_walk::tiles: walk_tiles(k, p, a, b, o); return;
    case plane_walk::block: break;
    }
    engine::run_items(rows * cols, k.threshold, [&](long first, long last) {
        walk_block(k, rows, first, last, a, p.a_rs, p.a_cs, b, p.b_rs, p.b_cs, o, rows);
    });
}

struct operand_shape {
    const std::vector<long>& dims;
    const std::vector<long>& strides;
    // Dimensions past an operand's rank count as extent 1 with stride 0, so a matrix can be paired
    // with a three-dimensional array.
    long dim(long d) const { return d < static_cast<long>(dims.size()) ? dims[d] : 1; }
    long stride(long d) const { return d < static_cast<long>(strides.size()) ? strides[d] : 0; }
};

// The dimensions above the second, outermost first; out is contiguous.
void walk_dims(const typed_column& k, const plane_plan& plan, const operand_shape& as, const operand_shape& bs,
               const std::vector<long>& out_dims, long level, const char* a, const char* b, char* o) {
    if (level <= 2) {
        walk_plane(k, plan, a, b, o);
        return;
    }
    const long d = level - 1;
    const long sa = (as.dim(d) == 1 ? 0 : as.stride(d)) * k.a_bytes;
    const long sb = (bs.dim(d) == 1 ? 0 : bs.stride(d)) * k.b_bytes;
    // Byte size of one output slice below dimension d: for a 3x4x5 result of 8-byte elements and d
    // = 2 it is 3 * 4 * 8 = 96.
    long so = k.out_bytes;
    for (long i = 0; i < d; ++i) so *= out_dims[i];
    const long extent = d < static_cast<long>(out_dims.size()) ? out_dims[d] : 1;
    for (long i = 0; i < extent; ++i) walk_dims(k, plan, as, bs, out_dims, level - 1, a + i * sa, b + i * sb, o + i * so);
}

}  // namespace

void elementwise_run(const typed_column& k, const engine::operand_ref& a, const engine::operand_ref& b,
                     const std::vector<long>& out_dims, long n, void* out) {
    const char* pa = static_cast<const char*>(a.data);
    const char* pb = static_cast<const char*>(b.data);
    char* po = static_cast<char*>(out);
    // Equal dimensions alone are not enough: the flat walk uses step 1 for both operands, so both
    // must be contiguous.
    if (*a.dims == *b.dims && a.contiguous(a.array) && b.contiguous(b.array)) {
        walk_flat(k, n, pa, pb, po);
        return;
    }
    auto strides = [](const engine::operand_ref& x) {
        std::vector<long> s(x.dims->size());
        for (std::size_t d = 0; d < s.size(); ++d) s[d] = x.stride(x.array, static_cast<long>(d));
        return s;
    };
    const std::vector<long> a_strides = strides(a), b_strides = strides(b);
    // The plan depends only on the first two dimensions, so one plan serves all the planes. It
    // reads two entries of each dimension vector, which must therefore be there.
    const plane_plan plan = plan_elementwise_plane(*a.dims, a_strides, *b.dims, b_strides, out_dims);
    const long levels = static_cast<long>(std::max(a.dims->size(), b.dims->size()));
    walk_dims(k, plan, {*a.dims, a_strides}, {*b.dims, b_strides}, out_dims, levels, pa, pb, po);
}

}  // namespace zelv::internal
