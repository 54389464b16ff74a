/*
 * Settles how many threads an element loop gets and what shape its result takes. The execution
 * mode is per thread: a scope object sets it and later restores the former one, so scopes nest.
 * The shape plan depends on its arguments alone.
 */
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

thread_local sf_execution execution_mode = sf_execution::automatic;

}  // namespace

sf_execution current_sf_execution() { return execution_mode; }

sf_execution_scope::sf_execution_scope(sf_execution mode) : previous_(execution_mode) { execution_mode = mode; }

sf_execution_scope::~sf_execution_scope() { execution_mode = previous_; }

int sf_team_size(long n, long threshold) {
    if (n < 2 || execution_mode == sf_execution::serial || omp_in_parallel()) return 1;
    const long team = omp_get_max_threads();
    // Forced mode gives two threads even where OpenMP offers one, but never more than n.
    if (execution_mode == sf_execution::parallel) return static_cast<int>(std::clamp(n, 2L, std::max(team, 2L)));
    if (n <= threshold) return 1;
    // Each thread takes at least half a threshold of elements.
    return static_cast<int>(std::clamp(n / std::max(1L, threshold / 2), 1L, team));
}

shape_plan plan_shape(const operand_shape* operands, int n, int shape_operand, pairing pairs) {
    shape_plan plan;
    bool any_empty = false, all_scalar = true, agree = true;
    int shaping = -1;
    for (int j = 0; j < n; ++j) {
        const operand_shape& op = operands[j];
        if (op.selector) continue;
        plan.scalar[static_cast<std::size_t>(j)] = op.count == 1;
        if (op.count == 0) any_empty = true;
        if (op.count < 2) continue;
        all_scalar = false;
        if (shaping < 0) {
            shaping = j;
            continue;
        }
        const operand_shape& first = operands[shaping];
        // By count, 2x3 pairs with 3x2; by dims it does not.
        agree = agree && (pairs == pairing::by_dims ? *op.dims == *first.dims : op.count == first.count);
    }
    if (!any_empty && all_scalar) {
        plan.dims = {1, 1};
        plan.count = 1;
        return plan;
    }
    if (!any_empty && agree) {
        // A scalar shape operand is passed over, leaving the first array to shape the result.
        if (shape_operand >= 0 && shape_operand < n && !operands[shape_operand].selector &&
            operands[shape_operand].count >= 2)
            shaping = shape_operand;
        plan.dims = *operands[shaping].dims;
        plan.count = operands[shaping].count;
        return plan;
    }
    // Tested before the mismatch error, so an empty operand hides disagreeing arrays.
    if (any_empty) {
        plan.dims = {0, 0};
        return plan;
    }
    dims_error();
}

}  // namespace zelv::sf
