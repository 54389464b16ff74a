#pragma once
// Common parameters of the sparse linear-algebra package, one record per value domain (double,
// float). Each operation owns its record: a default-constructed record holds the defaults, so no
// operation sees parameters that another one changed.
#include <cstdint>
#include <vector>

namespace zelv::LAP {

template <class T> struct lap_method {
    T lnz = -1;
    T flops = -1;
    T dense_threshold = 10;
    T dense_threshold2 = -1;
    std::int32_t aggressive = 1;
    std::int32_t ordering = 0;
};

// Status word and counters of one counted allocator.
struct lap_memory_domain {
    std::int32_t status = 0;
    std::uint64_t peak = 0;
    std::uint64_t in_use = 0;
    std::uint64_t count = 0;
};

template <class T> struct lap_common {
    // Factorization parameters.
    T pivot_bound = 0;
    T factor_growth = T(1.2);
    T column_growth = T(1.2);
    std::uint64_t column_growth_extra = 5;
    T supernodal_switch = 40;
    std::int32_t supernodal_mode = 1;
    std::int32_t final_as_is = 1;
    std::int32_t final_supernodal = 1;
    std::int32_t final_ll = 0;
    std::int32_t final_packed = 1;
    std::int32_t final_monotonic = 1;
    std::int32_t final_resymbolic = 0;
    std::uint64_t relax_counts[3] = {4, 16, 48};
    T relax_fractions[3] = {T(0.8), T(0.1), T(0.05)};
    std::int32_t stop_at_not_positive_definite = 0;
    std::int32_t split_complex_solution = 0;

    // Ordering parameters.
    std::int32_t method_count = 0;
    std::int32_t default_dissection = 0;
    std::int32_t postorder = 1;
    std::int32_t selected_method = 0;
    std::int32_t current_method = 0;
    lap_method<T> methods[10] = {};

    // Sparse QR parameters.
    T qr_grain = 1;
    T qr_small = 1000000;
    std::int32_t qr_shrink = 1;

    // State, statistics and workspace.
    std::int32_t status = 0;
    T lnz = -1;
    T flops = -1;
    // Entries of the last analysed symmetric pattern (n plus those below the diagonal).
    T matrix_entries = -1;
    std::int32_t dims_fit_int = 1;
    T pivot_bound_hits = 0;
    T column_reallocations = 0;
    T factor_reallocations = 0;
    T qr_flops = 0;
    std::int64_t qr_stats[10] = {};
    std::int32_t work_locked = 0;
    std::int64_t mark = -1;
    std::vector<std::int64_t> row_flags;
    std::vector<std::int64_t> row_heads;
    std::vector<std::int64_t> int_work;
    std::vector<T> value_work;
    std::uint64_t memory_peak = 0;
    std::uint64_t memory_in_use = 0;
    std::uint64_t allocation_count = 0;
    // Status words (read by nothing) and counters of the other entry types' allocators.
    lap_memory_domain index_memory;
    lap_memory_domain byte_memory;
    lap_memory_domain complex_memory;
    lap_memory_domain pointer_memory;
    lap_memory_domain complex_pointer_memory;
    // When k > 0, the k-th counted allocation from now raises std::bad_alloc (the way the
    // package's callers see exhausted memory); 0 never.
    std::uint64_t fail_allocation = 0;

    lap_common();
    std::uint64_t work_rows() const { return row_flags.size(); }
};

// Restores the factorization and ordering parameters (the methods table included).
template <class T> void lap_common_defaults(lap_common<T>& common);
// Restores every field and releases the workspaces.
template <class T> void lap_common_reset(lap_common<T>& common);
// Frees the workspaces and clears their sizes; harmless when repeated.
template <class T> void lap_common_release(lap_common<T>& common);

extern template struct lap_common<double>;
extern template struct lap_common<float>;

}  // namespace zelv::LAP
