/*
 * Finds the distinct elements or rows of a dense array and passes the kept values, their positions
 * and the group number of each input item to unique_set_outputs. unique_matrix answers empty input
 * at once and then takes the element or the row path. Grouping numbers the groups in the order it
 * meets them; slots then maps each output place j to the group shown there. C and ia are both read
 * through slots, which keeps them aligned, and ic has to go through the grouping before
 * unique_number_groups gets it.
 */
#pragma once
// The dense typed entry of unique and its two paths: elements through one stable
// order of (value, position) and one walk of its runs; rows through the row
// sorter's permutation and the same walk. Included by the files that instantiate
// it for a few element types each.
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../sort/row_sorter.hpp"
#include "../sort/sort.hpp"
#include "unique_groups.hpp"

namespace zelv::internal {

template <class T>
void unique_values(const std::shared_ptr<const za_obj>& a, const matrix<T>& in, unique_outputs& out, bool legacy,
                   bool sorted, bool first) {
    // dense owns the packed elements when in is not contiguous, so it has to live as long as data;
    // otherwise it stays an empty matrix and data points into in itself.
    const matrix<T> dense = in.is_contiguous() ? matrix<T>() : in.contiguous();
    const T* data = in.is_contiguous() ? in.data() : dense.data();
    const long n = in.size();
    const bool one_row = in.rows() == 1;
    // ic only when asked for: the other set operations call with two outputs.
    std::shared_ptr<za_obj> ic;
    double* icd = nullptr;
    if (out.size() >= 3) {
        ic = unique_index_value(legacy && one_row ? 1 : n, legacy && one_row ? n : 1);
        icd = ic->payload<matrix<double>>().data();
    }
    // No position list is passed, since an element's index is its position here; the sparse path
    // passes one. The callback does nothing when ic was not requested.
    const unique_groups<T> groups = group_values(data, nullptr, n, [icd](long p, long g) {
        if (icd) icd[p] = static_cast<double>(g);
    });
    const long k = groups.size();
    const std::vector<long> slots =
        icd ? unique_number_groups(icd, n, k, sorted) : unique_slots_by_first(groups.first, sorted);
    // C is a row for a one-row input whatever legacy says, while ia and ic become rows only with
    // legacy as well. A 1x5 input with 3 distinct values gives a 1x3 C and a 3x1 ia, or a 1x3 ia
    // under legacy.
    std::shared_ptr<za_obj> c = std::make_shared<za_obj>(a->type(), new matrix<T>(one_row ? 1 : k, one_row ? k : 1));
    T* cd = c->payload<matrix<T>>().data();
    for (long j = 0; j < k; ++j) cd[j] = groups.value[static_cast<std::size_t>(slots[static_cast<std::size_t>(j)])];
    auto ia = unique_index_value(legacy && one_row ? 1 : k, legacy && one_row ? k : 1);
    unique_fill_ia(ia->payload<matrix<double>>().data(), slots, groups.first, groups.last, first);
    unique_set_outputs(out, std::move(c), std::move(ia), std::move(ic));
}

template <class T>
void unique_rows(const std::shared_ptr<const za_obj>& a, const matrix<T>& in, unique_outputs& out, bool sorted,
                 bool first) {
    using Order = typename sorting::auto_row_order<T>::type;
    const matrix<T> dense = in.is_contiguous() ? matrix<T>() : in.contiguous();
    const matrix<T>& m = in.is_contiguous() ? in : dense;
    const long rows = m.rows(), cols = m.cols();
    const T* data = m.data();
    const std::vector<long> keys = sorting::all_columns_ascending(cols);
    std::vector<long> order;
    sorting::row_sorter<T, Order>(m, keys, sort_missing_auto).order(order);

    // A missing element in row r ends the comparison with false, so a row that holds one does not
    // join even an identical row.
    const auto same_row = [&](long r, long s) {
        for (long j = 0; j < cols; ++j) {
            const T& x = data[r + j * rows];
            if (Order::missing(x) || !Order::equal(x, data[s + j * rows])) return false;
        }
        return true;
    };
    // Built even when the caller wants fewer outputs, because unique_number_groups below needs the
    // group numbers.
    auto ic = unique_index_value(rows, 1);
    double* icd = ic->payload<matrix<double>>().data();
    const unique_row_groups groups = group_rows(order, same_row, icd);
    const std::vector<long>& first_row = groups.first;
    const std::vector<long>& last_row = groups.last;
    const long k = static_cast<long>(first_row.size());
    const std::vector<long> slots = unique_number_groups(icd, rows, k, sorted);
    const std::vector<long>& kept = first ? first_row : last_row;
    std::shared_ptr<za_obj> c = std::make_shared<za_obj>(a->type(), new matrix<T>(k, cols));
    T* cd = c->payload<matrix<T>>().data();
    for (long j = 0; j < cols; ++j)
        for (long s = 0; s < k; ++s)
            cd[s + j * k] = data[kept[static_cast<std::size_t>(slots[static_cast<std::size_t>(s)])] + j * rows];
    auto ia = unique_index_value(k, 1);
    unique_fill_ia(ia->payload<matrix<double>>().data(), slots, first_row, last_row, first);
    unique_set_outputs(out, std::move(c), std::move(ia), std::move(ic));
}

template <class T>
void unique_matrix(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first, bool sorted, bool rows,
                   bool legacy) {
    const matrix<T>& in = a->payload<matrix<T>>();
    // Must come before both paths, which take at least one element for granted.
    if (in.size() == 0) return unique_empty_outputs(a->type(), out);
    if (rows) {
        // Only the row path is limited to two dimensions; the element path runs over size() and
        // accepts more.
        if (in.ndims() > 2) msg::arg_error("指定 'rows' 选项时，输入必须为二维矩阵。");
        unique_rows<T>(a, in, out, sorted, first);
    } else {
        unique_values<T>(a, in, out, legacy, sorted, first);
    }
}

// The template body lives in this header, so a type links only if some source file instantiates
// it. Use the macro inside zelv::internal, and once per type in the whole program.
#define ZV_UNIQUE_MATRIX(T)                                                                                     \
    template void unique_matrix<T>(const std::shared_ptr<const za_obj>&, unique_outputs&, bool, bool, bool, bool);

}  // namespace zelv::internal
