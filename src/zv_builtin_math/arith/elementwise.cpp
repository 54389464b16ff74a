#include "arith/elementwise.hpp"

#include <algorithm>

#include <omp.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

namespace {
thread_local elementwise_execution execution_mode = elementwise_execution::automatic;
}

elementwise_execution current_elementwise_execution() { return execution_mode; }

elementwise_execution_scope::elementwise_execution_scope(elementwise_execution mode) : previous_(execution_mode) {
    execution_mode = mode;
}

elementwise_execution_scope::~elementwise_execution_scope() { execution_mode = previous_; }

bool elementwise_in_parallel(long n, long threshold) {
    switch (execution_mode) {
    case elementwise_execution::serial: return false;
    case elementwise_execution::parallel: return n > 0;
    case elementwise_execution::automatic: break;
    }
    return n > threshold;
}

int elementwise_team_size(long n, long threshold) {
    const long team = omp_get_max_threads();
    if (execution_mode == elementwise_execution::parallel) return static_cast<int>(team);
    const long share = std::max(1L, threshold / 2);
    return static_cast<int>(std::clamp(n / share, 1L, team));
}

engine::plane_plan plan_elementwise_plane(const std::vector<long>& a_dims, const std::vector<long>& a_strides,
                                          const std::vector<long>& b_dims, const std::vector<long>& b_strides,
                                          const std::vector<long>& out_dims) {
    using namespace engine;
    const long rows = out_dims[0], cols = out_dims[1];
    if (rows <= 0 || cols <= 0) return {plane_walk::none, rows, cols, 0, 0, 0, 0};
    const long a_rows = a_dims[0], a_cols = a_dims[1], b_rows = b_dims[0], b_cols = b_dims[1];
    const long a_rs = a_rows == 1 ? 0 : a_strides[0], a_cs = a_cols == 1 ? 0 : a_strides[1];
    const long b_rs = b_rows == 1 ? 0 : b_strides[0], b_cs = b_cols == 1 ? 0 : b_strides[1];
    plane_plan plan{plane_walk::block, rows, cols, a_rs, a_cs, b_rs, b_cs};
    const bool same_rows = a_rows == b_rows, same_cols = a_cols == b_cols;
    if (same_rows && same_cols) {
        const bool packed = (rows == 1 || (a_rs == 1 && b_rs == 1)) && (cols == 1 || (a_cs == rows && b_cs == rows));
        if (packed) plan.walk = plane_walk::flat;
        return plan;
    }
    // A single element against the plane needs no tiles.
    const bool single = (a_rows == 1 && a_cols == 1) || (b_rows == 1 && b_cols == 1);
    if (!same_rows && !same_cols && !single) plan.walk = plane_walk::tiles;
    return plan;
}

}  // namespace zelv::internal
