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

}  // namespace zelv::internal
