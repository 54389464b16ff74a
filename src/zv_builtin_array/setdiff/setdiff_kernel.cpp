// The difference kernel's two halves: the membership test, chosen by the candidates'
// element type (each type's instances live in the setdiff_found_*.cpp files), and the
// writing of C and ia from what it leaves.
#include "setdiff_kernel.hpp"

#include <algorithm>
#include <complex>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "../sparse/sparse_types.hpp"
#include "exact_match.hpp"

namespace zelv::internal {

namespace set_match {
// Declared only: the instances come from the ZV_SETDIFF_FOUND lines, so a candidate type without
// one compiles here but fails to link.
template <class TA>
void found_for(const za_obj& cu, const za_obj& b, bool rows, unsigned char* found);
}

namespace {

long element_count(const matrix_base& m) {
    long n = 1;
    for (long d : m.dim_vec()) n *= d;
    return n;
}

// Calls f(type_tag<T>{}) with the element type of a dense, sparse or string array.
template <class F>
void with_candidate_type(const za_obj& cu, const za_obj& b, F&& f) {
    if (cu.type() == ZA_STRING) return f(type_tag<std::string>{});
    if (!with_dense_type(cu.type(), f) && !with_sparse_type(cu.type(), f))
        msg::run_error("运算 'setdiff' 不支持输入类型为 %1$s 和 %2$s 的变量。", type_str(cu.type()),
                       type_str(b.type()));
}

// Returns m's own storage when contiguous, else fills copy and points into it, so m and copy must
// both outlive the pointer.
template <class T>
const T* contiguous_data(const matrix<T>& m, matrix<T>& copy) {
    if (m.is_contiguous()) return m.data();
    copy = m.contiguous();
    return copy.data();
}

// C from the kept candidates: elements in order, or whole rows.
template <class T>
matrix<T>* dense_kept(const matrix<T>& cu, const std::vector<unsigned char>& found, long kept, bool rows,
                        bool as_row) {
    matrix<T> copy;
    const T* data = contiguous_data(cu, copy);
    if (!rows) {
        auto* c = new matrix<T>(as_row ? 1 : kept, as_row ? kept : 1);
        T* out = c->data();
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!found[i]) *out++ = data[i];
        return c;
    }
    // found has one flag per row here. Walking column by column keeps the output column-major: 3
    // rows, 2 columns and found {0,1,0} copy data 0, 2, 3 and 5.
    const long k = cu.rows(), cols = cu.cols();
    auto* c = new matrix<T>(kept, cols);
    T* out = c->data();
    for (long j = 0; j < cols; ++j)
        for (long r = 0; r < k; ++r)
            if (!found[static_cast<std::size_t>(r)]) *out++ = data[r + j * k];
    return c;
}

// Renumbers the kept candidates, then moves each stored entry of cu to its candidate's new place;
// unstored elements need no work, since they stay unstored in C.
template <class T>
sparse_matrix<T>* sparse_kept(const sparse_matrix<T>& cu, const std::vector<unsigned char>& found, long kept, bool rows,
                         bool as_row) {
    const long m = cu.rows();
    // New place of every kept candidate: its element (linear index) or its row.
    std::vector<long> place(found.size(), -1);
    long next = 0;
    // found {0,1,0} gives place {0,-1,1}; -1 marks a candidate that B holds.
    for (std::size_t i = 0; i < found.size(); ++i)
        if (!found[i]) place[i] = next++;
    std::vector<triplet<T>> entries;
    for (long j = 0; j < cu.cols(); ++j)
        for (long k = cu.jc()[j]; k < cu.jce()[j]; ++k) {
            const long r = cu.ir()[k];
            // By elements the place is found by linear index: row 1, column 2 of a 3-row matrix is
            // 1 + 2*3 = 7.
            const long at = place[static_cast<std::size_t>(rows ? r : r + j * m)];
            // A stored zero is dropped too; its candidate still counts in kept and becomes an
            // unstored zero.
            if (at < 0 || !is_nonzero(cu.pr()[k])) continue;
            // triplet takes value, column, row, in that order.
            if (rows)
                entries.push_back(triplet<T>{cu.pr()[k], j, at});
            else
                entries.push_back(as_row ? triplet<T>{cu.pr()[k], at, 0} : triplet<T>{cu.pr()[k], 0, at});
        }
    if (rows) return new sparse_matrix<T>(entries, kept, cu.cols());
    return new sparse_matrix<T>(entries, as_row ? 1 : kept, as_row ? kept : 1);
}

template <class T>
void write_kept(const std::shared_ptr<const za_obj>& cu, const za_obj& iau, const std::vector<unsigned char>& found,
                bool rows, bool legacy, std::vector<std::shared_ptr<za_obj>>& out) {
    // The writers size their outputs by kept and advance without a bounds check, so it must equal
    // the number of zero flags.
    const long kept = static_cast<long>(std::count(found.begin(), found.end(), 0));
    const matrix_base& shape = cu->payload<matrix_base>();
    const bool as_row = !rows && (legacy || shape.rows() == 1);
    std::shared_ptr<za_obj> result;
    if constexpr (set_match::has_sparse_form<T>) {
        if (is_sparse(cu->type()))
            result = std::make_shared<za_obj>(
                cu->type(), sparse_kept(cu->payload<sparse_matrix<T>>(), found, kept, rows, as_row));
    }
    // Still null when T has no sparse form or cu is dense; T alone cannot tell, as double serves
    // both.
    if (!result)
        result = std::make_shared<za_obj>(cu->type(), dense_kept(cu->payload<matrix<T>>(), found, kept, rows, as_row));
    if (out.size() >= 2) {
        // Unlike C, ia ignores cu's shape: a one-row cu without legacy gives a row C and a column
        // ia.
        const bool ia_row = legacy && !rows;
        auto* ia = new matrix<double>(ia_row ? 1 : kept, ia_row ? kept : 1);
        matrix<double> copy;
        // iau is read by candidate index, so it needs at least found.size() doubles in cu's order.
        const double* from = contiguous_data(iau.payload<matrix<double>>(), copy);
        double* to = ia->data();
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!found[i]) *to++ = from[i];
        out[1] = std::make_shared<za_obj>(ZA_DOUBLE, ia);
    }
    out[0] = std::move(result);
}

}  // namespace

std::vector<unsigned char> setdiff_found(const za_obj& cu, const za_obj& b, bool rows) {
    const matrix_base& shape = cu.payload<matrix_base>();
    // Flags start at 0 because the kernels skip some candidates without a key, such as a row with
    // NaN, or return early when B is empty, and those must count as not held.
    std::vector<unsigned char> found(static_cast<std::size_t>(rows ? shape.rows() : element_count(shape)), 0);
    with_candidate_type(cu, b, [&](auto tag) {
        set_match::found_for<typename decltype(tag)::type>(cu, b, rows, found.data());
    });
    return found;
}

// found must come from setdiff_found with the same cu and rows, since its length drives the loops
// and indexing; out needs at least one slot.
void setdiff_write(const std::shared_ptr<const za_obj>& cu, const za_obj& iau, const std::vector<unsigned char>& found,
                   bool rows, bool legacy, std::vector<std::shared_ptr<za_obj>>& out) {
    with_candidate_type(*cu, iau, [&](auto tag) {
        write_kept<typename decltype(tag)::type>(cu, iau, found, rows, legacy, out);
    });
}

}  // namespace zelv::internal
