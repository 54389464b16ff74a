/*
 * Sets, clears and restores the shared state that the sparse routines work with, for double and
 * float. Construction applies only the default settings; a reset first drops the workspaces, then
 * reapplies those settings and clears the results and counters.
 */
#include <zelvara/zv_builtin_math/lap_common.hpp>

namespace zelv::LAP {

namespace {
// Ordering codes of the ten methods; entry 7 has no dense-row threshold.
constexpr std::int32_t method_orderings[10] = {1, 2, 3, 4, 0, 4, 4, 4, 5, 2};
}  // namespace

// Does not assign the status, counters or statistics that lap_common_reset sets.
template <class T> lap_common<T>::lap_common() { lap_common_defaults(*this); }

template <class T> void lap_common_defaults(lap_common<T>& c) {
    c.pivot_bound = 0;
    c.factor_growth = T(1.2);
    c.column_growth = T(1.2);
    c.column_growth_extra = 5;
    c.supernodal_switch = 40;
    c.supernodal_mode = 1;
    c.final_as_is = 1;
    c.final_supernodal = 1;
    c.final_ll = 0;
    c.final_packed = 1;
    c.final_monotonic = 1;
    c.final_resymbolic = 0;
    c.relax_counts[0] = 4;
    c.relax_counts[1] = 16;
    c.relax_counts[2] = 48;
    c.relax_fractions[0] = T(0.8);
    c.relax_fractions[1] = T(0.1);
    c.relax_fractions[2] = T(0.05);
    c.stop_at_not_positive_definite = 0;
    c.split_complex_solution = 0;
    c.method_count = 0;
    c.default_dissection = 0;
    c.postorder = 1;
    c.selected_method = 0;
    c.current_method = 0;
    // All ten entries are rebuilt although method_count is 0, so earlier edits to any method are
    // lost.
    for (int i = 0; i < 10; ++i) {
        c.methods[i] = lap_method<T>{};
        c.methods[i].ordering = method_orderings[i];
    }
    // Must follow the loop, whose fresh lap_method would overwrite it.
    c.methods[7].dense_threshold = -1;
}

// Settings, status, mark and memory_peak survive this call; only a reset restores them.
template <class T> void lap_common_release(lap_common<T>& c) {
    c.row_flags = {};
    c.row_heads = {};
    c.int_work = {};
    c.value_work = {};
    c.memory_in_use = 0;
    c.allocation_count = 0;
}

template <class T> void lap_common_reset(lap_common<T>& c) {
    lap_common_release(c);
    lap_common_defaults(c);
    c.qr_grain = 1;
    c.qr_small = 1000000;
    c.qr_shrink = 1;
    c.status = 0;
    // -1 cannot be mistaken for a real count of zero.
    c.lnz = -1;
    c.flops = -1;
    c.matrix_entries = -1;
    c.dims_fit_int = 1;
    c.pivot_bound_hits = 0;
    c.column_reallocations = 0;
    c.factor_reallocations = 0;
    c.qr_flops = 0;
    for (auto& s : c.qr_stats) s = 0;
    c.work_locked = 0;
    c.mark = -1;
    c.memory_peak = 0;
    c.index_memory = {};
    c.byte_memory = {};
    c.complex_memory = {};
    c.pointer_memory = {};
    c.complex_pointer_memory = {};
    c.fail_allocation = 0;
}

// The template bodies live in this source file, so another value type needs its own instantiations
// here to link.
template struct lap_common<double>;
template struct lap_common<float>;
template void lap_common_defaults(lap_common<double>&);
template void lap_common_defaults(lap_common<float>&);
template void lap_common_reset(lap_common<double>&);
template void lap_common_reset(lap_common<float>&);
template void lap_common_release(lap_common<double>&);
template void lap_common_release(lap_common<float>&);

}  // namespace zelv::LAP
