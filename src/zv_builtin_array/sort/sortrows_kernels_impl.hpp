/*
 * Sorts the rows of one element type by computing a permutation first and moving data afterwards.
 * with_row_order turns the comparison method into an order type, and row_sorter runs it over the
 * signed keys. For a plain matrix sortrows_matrix goes from check to permutation to gathered rows
 * and index. For tables sortrows_refine instead reorders one range of a permutation shared by all
 * variables and queues the ranges that are still tied. Row numbers are 0-based throughout;
 * put_row_index adds the 1 for the user.
 */
#pragma once
// Definitions of the typed row-sorting steps; included only by the files that
// instantiate them (ZV_SORTROWS_INSTANTIATE for a few element types each).
#include <zelvara/zv_core/za_obj.hpp>

#include "sortrows_kernels.hpp"

namespace zelv::internal {

template <class T>
std::vector<long> sortrows_order(const matrix<T>& m, const std::vector<long>& keys, int comparison_method,
                                 int missing_placement) {
    std::vector<long> order;
    sorting::with_row_order<T>(comparison_method, [&](auto o) {
        sorting::row_sorter<T, decltype(o)>(m, keys, missing_placement).order(order);
    });
    return order;
}

// Row i of dst is row order[i] of src, so order {2,0,1} puts source row 2 first. dst must already
// have the dimensions of src and its own storage: it is written column by column through a raw
// pointer, and overlapping data would be overwritten before it is read.
template <class T>
void sortrows_gather(const matrix<T>& src, const std::vector<long>& order, matrix<T>& dst) {
    const long rows = src.rows(), cols = src.cols();
    T* d = dst.data();
    for (long c = 0; c < cols; ++c)
        for (long i = 0; i < rows; ++i) d[c * rows + i] = src(order[static_cast<std::size_t>(i)], c);
}

template <class T>
void sortrows_matrix(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int comparison_method,
                     int missing_placement, std::vector<std::shared_ptr<za_obj>>& out) {
    const matrix<T>& m = a->payload<matrix<T>>();
    check_row_kernel(m, comparison_method);
    const std::vector<long> order = sortrows_order(m, keys, comparison_method, missing_placement);
    auto* sorted = new matrix<T>(m.rows(), m.cols());
    auto value = std::make_shared<za_obj>(a->type(), sorted);
    sortrows_gather(m, order, *sorted);
    out[0] = std::move(value);
    put_row_index(order, out);
}

template <class T>
void sortrows_refine(const matrix<T>& m, int direction, int comparison_method, int missing_placement,
                     std::vector<long>& perm, sorting::key_run run, std::deque<sorting::key_run>& queue,
                     long variables) {
    const long cols = m.cols(), rows = m.rows();
    std::vector<long> keys(static_cast<std::size_t>(cols));
    // All columns of the variable become keys in the one direction: with direction -1 and three
    // columns the keys are -1, -2, -3.
    for (long c = 0; c < cols; ++c) keys[static_cast<std::size_t>(c)] = direction * (c + 1);
    sorting::with_row_order<T>(comparison_method, [&](auto order) {
        using Order = decltype(order);
        const sorting::row_sorter<T, Order> sorter(m, keys, missing_placement);
        sorter.refine(perm.data(), run.first, run.last);
        // After the last key variable no one would use the tied runs, so the scan for them is
        // skipped.
        if (run.key_pos + 1 >= variables) return;
        // The comparison below indexes raw column-major storage, which a non-contiguous matrix
        // does not offer. dense owns the copy and must outlive d.
        const matrix<T> dense = m.is_contiguous() ? matrix<T>() : m.contiguous();
        const T* d = m.is_contiguous() ? m.data() : dense.data();
        const auto same = [&](long a, long b) {
            for (long c = 0; c < cols; ++c)
                if (!Order::equal(d[a + c * rows], d[b + c * rows])) return false;
            return true;
        };
        // The range is now sorted, so tied rows are neighbours and comparing adjacent ones finds
        // every run. p goes up to run.last to close the final run, and p < run.last is tested
        // first so that perm is not read past the range. With range [0,5) and positions 1 to 3
        // tied, only {1, 4, key_pos + 1} is queued; single rows are already in place.
        long start = run.first;
        for (long p = run.first + 1; p <= run.last; ++p) {
            if (p < run.last && same(perm[static_cast<std::size_t>(p - 1)], perm[static_cast<std::size_t>(p)]))
                continue;
            if (p - start > 1) queue.push_back({start, p, run.key_pos + 1});
            start = p;
        }
    });
}

// The signatures here must match the extern declarations in sortrows_kernels.hpp. Those stop other
// files from instantiating the templates themselves, so each listed type needs this macro in
// exactly one source file or linking fails.
#define ZV_SORTROWS_INSTANTIATE(T)                                                                              \
    template std::vector<long> sortrows_order<T>(const matrix<T>&, const std::vector<long>&, int, int);        \
    template void sortrows_gather<T>(const matrix<T>&, const std::vector<long>&, matrix<T>&);                 \
    template void sortrows_matrix<T>(const std::shared_ptr<const za_obj>&, const std::vector<long>&, int, int,   \
                                     std::vector<std::shared_ptr<za_obj>>&);                                  \
    template void sortrows_refine<T>(const matrix<T>&, int, int, int, std::vector<long>&, sorting::key_run,      \
                                     std::deque<sorting::key_run>&, long);

}  // namespace zelv::internal
