// unique of sparse arrays. Elements: the stored entries and one zero standing
// for every zero of A (first and last zero from the zero search) are grouped as
// dense elements are; every structural zero joins the zero's group. Rows: the
// rows (stored entries of the transpose's columns) are sorted stably by a
// lexicographic comparison that reads only stored entries, then grouped.
#include <complex>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "../sort/row_sorter.hpp"
#include "sparse_rows.hpp"
#include "sparse_zero.hpp"
#include "unique_groups.hpp"

namespace zelv::internal {

namespace {

// Groups a compact list of values and positions instead of all m*n elements, then corrects the
// zero's group for the zeros left out of the list. Only a requested ic makes the cost grow with
// the full element count.
template <class T>
void unique_sparse_values(int type, const sparse_matrix<T>& s, unique_outputs& out, bool legacy, bool sorted,
                          bool first) {
    const long m = s.rows(), n = s.cols(), total = m * n;
    const long *jc = s.jc(), *jce = s.jce(), *ir = s.ir();
    // A negative z1 means that there is no implicit zero, in which case nothing is inserted and
    // the zero's group is left alone.
    const long z1 = sparse_first_implicit_zero(s), z2 = sparse_last_implicit_zero(s);

    // Stored entries in position order, with a zero at z1 unless a stored zero stands there.
    // A plain array: T may be bool.
    std::unique_ptr<T[]> values(new T[static_cast<std::size_t>(s.nnz() + 1)]);
    std::vector<long> pos;
    pos.reserve(static_cast<std::size_t>(s.nnz() + 1));
    bool zero_placed = z1 < 0;
    for (long j = 0; j < n; ++j)
        for (long k = jc[j]; k < jce[j]; ++k) {
            // Positions are zero-based and run down the columns. In a 3x2 matrix with stored
            // entries at (0,0) and (2,1) they are 0 and 2+1*3=5; z1 is 1 and z2 is 4, so a zero
            // goes in before the second entry and pos becomes {0,1,5}.
            const long at = ir[k] + j * m;
            if (!zero_placed && at >= z1) {
                // When a stored entry already stands at z1 it serves as the zero, and inserting
                // another would list that position twice.
                if (at > z1) {
                    values[pos.size()] = T(0);
                    pos.push_back(z1);
                }
                zero_placed = true;
            }
            values[pos.size()] = s.pr()[k];
            pos.push_back(at);
        }
    // Reached when no stored entry lies at or beyond z1, which includes a matrix without stored
    // entries: its list is then this single zero.
    if (!zero_placed) {
        values[pos.size()] = T(0);
        pos.push_back(z1);
    }

    const bool one_row = m == 1;
    // ic (one entry per element, stored or not) only when asked for, so that a large sparse
    // matrix costs its stored entries alone.
    std::shared_ptr<za_obj> ic;
    double* icd = nullptr;
    if (out.size() >= 3) {
        ic = unique_index_value(legacy && one_row ? 1 : total, legacy && one_row ? total : 1);
        icd = ic->payload<matrix<double>>().data();
        // -1 marks the positions that have no list entry; group numbers start at 0, so the two
        // cannot be confused.
        std::fill(icd, icd + total, -1.0);
    }
    long zero_group = -1;
    unique_groups<T> groups =
        group_values(values.get(), pos.data(), static_cast<long>(pos.size()), [icd, z1, &zero_group](long p, long g) {
            // p is a position in the whole matrix, taken from pos, not an index into the list.
            // Seeing z1 go by is how the zero's group becomes known.
            if (icd) icd[p] = static_cast<double>(g);
            if (p == z1) zero_group = g;
        });
    if (z1 >= 0) {
        // The list holds only the first implicit zero, so grouping alone would report too early a
        // last occurrence: 1 instead of 4 in the 3x2 case above.
        groups.last[static_cast<std::size_t>(zero_group)] = z2;
        // Must finish before unique_number_groups runs, or the -1 marks would be taken for group
        // numbers.
        if (icd)
            for (long p = 0; p < total; ++p)
                if (icd[p] < 0) icd[p] = static_cast<double>(zero_group);
    }
    const long k = groups.size();
    const std::vector<long> slots =
        icd ? unique_number_groups(icd, total, k, sorted) : unique_slots_by_first(groups.first, sorted);
    std::vector<triplet<T>> entries;
    entries.reserve(static_cast<std::size_t>(k));
    for (long j = 0; j < k; ++j) {
        const T& v = groups.value[static_cast<std::size_t>(slots[static_cast<std::size_t>(j)])];
        // The triplet order is value, column, row: a one-row input gives a 1 x k result, so j is
        // the column there and the row otherwise.
        entries.push_back(one_row ? triplet<T>{v, j, 0} : triplet<T>{v, 0, j});
    }
    auto c = std::make_shared<za_obj>(type, new sparse_matrix<T>(entries, one_row ? 1 : k, one_row ? k : 1));
    auto ia = unique_index_value(legacy && one_row ? 1 : k, legacy && one_row ? k : 1);
    unique_fill_ia(ia->payload<matrix<double>>().data(), slots, groups.first, groups.last, first);
    unique_set_outputs(out, std::move(c), std::move(ia), std::move(ic));
}

template <class T>
void unique_sparse_rows(int type, const sparse_matrix<T>& s, unique_outputs& out, bool sorted, bool first) {
    const long m = s.rows();
    const sparse_row_view<T> view(s);
    std::vector<long> order(static_cast<std::size_t>(m));
    for (long r = 0; r < m; ++r) order[static_cast<std::size_t>(r)] = r;
    // Starting from ascending indices, the stable sort keeps equal rows in their original order,
    // so the ends of a run are its first and last occurrence.
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return view.less(a, b); });

    auto ic = unique_index_value(m, 1);
    double* icd = ic->payload<matrix<double>>().data();
    const unique_row_groups groups = group_rows(order, [&](long a, long b) { return view.same(a, b); }, icd);
    const std::vector<long>& first_row = groups.first;
    const std::vector<long>& last_row = groups.last;
    const long k = static_cast<long>(first_row.size());
    const std::vector<long> slots = unique_number_groups(icd, m, k, sorted);
    const std::vector<long>& kept = first ? first_row : last_row;
    // The transpose holds row r of s as its column r, so ir gives original column numbers. Copying
    // a kept row therefore touches only its stored entries.
    const sparse_matrix<T>& t = view.rows();
    std::vector<triplet<T>> entries;
    for (long j = 0; j < k; ++j) {
        const long r = kept[static_cast<std::size_t>(slots[static_cast<std::size_t>(j)])];
        for (long p = t.jc()[r]; p < t.jce()[r]; ++p) entries.push_back(triplet<T>{t.pr()[p], t.ir()[p], j});
    }
    auto c = std::make_shared<za_obj>(type, new sparse_matrix<T>(entries, k, s.cols()));
    auto ia = unique_index_value(k, 1);
    unique_fill_ia(ia->payload<matrix<double>>().data(), slots, first_row, last_row, first);
    unique_set_outputs(out, std::move(c), std::move(ia), std::move(ic));
}

template <class T>
void unique_sparse_matrix(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first, bool sorted,
                          bool rows, bool legacy) {
    const sparse_matrix<T>& s = a->payload<sparse_matrix<T>>();
    // The dimensions are tested, not the number of stored entries: a matrix of zeros alone may
    // store nothing and still has one distinct value.
    if (s.rows() == 0 || s.cols() == 0) return unique_empty_outputs(a->type(), out);
    if (rows)
        unique_sparse_rows<T>(a->type(), s, out, sorted, first);
    else
        unique_sparse_values<T>(a->type(), s, out, legacy, sorted, first);
}

}  // namespace

// Picks the element type from the run-time type tag, since the payload must be read with exactly
// the type it holds; other tags end in an error.
void unique_sparse(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first_occurrence, bool sorted,
                   bool by_rows, bool legacy) {
    const bool f = first_occurrence, s = sorted, r = by_rows, l = legacy;
    switch (a->type()) {
        case ZA_SPARSE_DOUBLE: return unique_sparse_matrix<double>(a, out, f, s, r, l);
        case ZA_SPARSE_SINGLE: return unique_sparse_matrix<float>(a, out, f, s, r, l);
        case ZA_SPARSE_COMPLEX_DOUBLE: return unique_sparse_matrix<std::complex<double>>(a, out, f, s, r, l);
        case ZA_SPARSE_COMPLEX_SINGLE: return unique_sparse_matrix<std::complex<float>>(a, out, f, s, r, l);
        case ZA_SPARSE_LOGICAL: return unique_sparse_matrix<bool>(a, out, f, s, r, l);
        default: msg::arg_error("不支持这种类型的输入。");
    }
}

}  // namespace zelv::internal
