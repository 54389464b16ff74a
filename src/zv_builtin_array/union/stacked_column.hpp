#pragma once
// The stacked column of the sparse set kernels: the elements of one array after
// another as one sparse column, every zero element a structural zero at its own
// position. Sparse parts add their stored entries only; dense parts their
// nonzero (and NaN) elements.
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"

namespace zelv::internal {

// The dense class beside sparse class code.
constexpr int dense_partner(int sparse_code) {
    return sparse_code == ZA_SPARSE_LOGICAL ? ZA_LOGICAL : sparse_code - ZA_SPARSE_DOUBLE + ZA_DOUBLE;
}

// Calls f(type_tag<T>{}) with the element type of sparse code 26-30.
template <class F>
void with_sparse_element(int code, F&& f) {
    if (!zelv::with_sparse_element_type(code, [&]<class T>() { f(type_tag<T>{}); })) f(type_tag<bool>{});
}

// A sparse operand becomes sparse_code, any other one its dense partner.
inline void cast_sparse_set_operand(std::shared_ptr<const za_obj>& operand, int sparse_code) {
    const int target = is_sparse(operand->type()) ? sparse_code : dense_partner(sparse_code);
    if (operand->type() != target) operand = matrix_numeric_cast(operand, target);
}

// The elements of a and then of b (dense arrays of element type T), column-major, as one
// new column of class code.
template <class T>
std::shared_ptr<za_obj> dense_end_to_end(int code, const za_obj& a, const za_obj& b) {
    const matrix<T>& ma = a.payload<matrix<T>>();
    const matrix<T>& mb = b.payload<matrix<T>>();
    const long na = ma.size(), nb = mb.size();
    auto* x = new matrix<T>(na + nb, 1);
    T* d = x->data();
    for (long k = 0; k < na; ++k) d[k] = ma(k);
    for (long k = 0; k < nb; ++k) d[na + k] = mb(k);
    return std::make_shared<za_obj>(code, x);
}

template <class T>
struct stacked_column {
    std::vector<triplet<T>> entries;
    long position = 0;

    void append(const za_obj& part) {
        if (is_sparse(part.type()))
            append_sparse(part.payload<sparse_matrix<T>>());
        else
            append_dense(part.payload<matrix<T>>());
    }

    void append_sparse(const sparse_matrix<T>& s) {
        const long r = s.rows(), c = s.cols();
        const long *jc = s.jc(), *jce = s.jce(), *ir = s.ir();
        for (long j = 0; j < c; ++j)
            for (long k = jc[j]; k < jce[j]; ++k) entries.push_back({s.pr()[k], 0, position + j * r + ir[k]});
        position += r * c;
    }

    // NaN compares unequal to zero, so it is kept like any nonzero element.
    void append_dense(const matrix<T>& m) {
        const long n = m.size();
        for (long k = 0; k < n; ++k) {
            const T v = m(k);
            if (!(v == T{})) entries.push_back({v, 0, position + k});
        }
        position += n;
    }

    std::shared_ptr<za_obj> value(int sparse_code) const {
        return std::make_shared<za_obj>(sparse_code, new sparse_matrix<T>(entries, position, 1));
    }
};

}  // namespace zelv::internal
