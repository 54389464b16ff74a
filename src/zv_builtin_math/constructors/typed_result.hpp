#pragma once
// Building new dense and sparse results of a type code chosen at run time.
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// Calls f.template operator()<T>() with the element type of a dense numeric or logical code;
// returns false for any other code.
template <class F>
bool with_dense_type(int type, F&& f) {
    return type != ZA_CHAR && zelv::with_dense_element_type(type, f);
}

// As with_dense_type, char included: the fourteen dense array classes.
template <class F>
bool with_array_type(int type, F&& f) {
    return zelv::with_dense_element_type(type, f);
}

template <class F>
bool with_sparse_type(int type, F&& f) {
    return zelv::with_sparse_element_type(type, f);
}

inline bool is_sparse_code(int type) { return type >= ZA_SPARSE_DOUBLE && type <= ZA_SPARSE_LOGICAL; }

// rows x cols sparse array (negative sizes count as 0): every position stored with fill,
// or no entry when fill is not given.
template <class T>
za_obj new_sparse(int type, long rows, long cols, const T* fill) {
    rows = rows < 0 ? 0 : rows;
    cols = cols < 0 ? 0 : cols;
    if (!fill) return za_obj(type, new sparse_matrix<T>(rows, cols, 0));
    long n = 0;
    // rows x cols stored entries must be countable; a product beyond the long range cannot be held.
    if (__builtin_mul_overflow(rows, cols, &n)) throw insufficient_memory(std::numeric_limits<std::uint64_t>::max());
    auto* s = new sparse_matrix<T>(rows, cols, n);
    za_obj v(type, s);
    T* pr = s->pr();
    long* ir = s->ir();
    long* jc = s->jc();
    long* jce = s->jce();
    for (long k = 0; k < n; ++k) pr[k] = *fill;
    for (long c = 0; c < cols; ++c) {
        jc[c] = rows * c;
        jce[c] = rows * (c + 1);
        for (long r = 0; r < rows; ++r) ir[rows * c + r] = r;
    }
    jc[cols] = n;
    return v;
}

}  // namespace zelv::internal
