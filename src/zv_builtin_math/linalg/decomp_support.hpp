#pragma once
// Pieces the dense decompositions share: counts, option texts, fresh results of an element
// type, NaN fills and private working copies.
#include <cstddef>
#include <limits>
#include <memory>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/lapack_layer.hpp"
#include "linalg/operand.hpp"
#include "linalg/private_copy.hpp"

namespace zelv::internal::linalg {

using lapack::is_complex_v;
using lapack::real_t;

// Argument counts in the usual order: inputs too few, too many, outputs too few, too many.
void check_decomp_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, std::size_t max_in,
                         std::size_t max_out);

// A string scalar, or a char array that is empty or one row of two dimensions.
bool is_option_text(const za_obj& v);

// A 2-D dense value of code 9-12.
bool is_square_2d(const za_obj& v);

// The codes the matrix builtins take before their type test: numeric, char, logical, string.
inline bool is_matrix_code(int c) { return (c >= ZA_INT8 && c <= ZA_LOGICAL) || c == ZA_STRING; }

template <class T> constexpr int code_of() { return matrix_elem_traits<T>::code; }
template <class T> constexpr int real_code_of() { return matrix_elem_traits<real_t<T>>::code; }

// out := a new rows x cols zero array of T; returns it.
template <class T> matrix<T>& fresh(za_obj& out, long rows, long cols) {
    out = za_obj(code_of<T>(), new matrix<T>(rows, cols));
    return out.payload<matrix<T>>();
}

template <class T> T nan_of() {
    const real_t<T> nan = std::numeric_limits<real_t<T>>::quiet_NaN();
    if constexpr (is_complex_v<T>) return T(nan, nan);
    else return nan;
}

template <class T> void fill(matrix<T>& m, T x) {
    for (long i = 0; i < m.size(); ++i) m[i] = x;
}

// A contiguous copy of the value's array that LAPACK may overwrite; the value never changes.
template <class T> matrix<T> working_copy(const za_obj& v) {
    matrix<T> m = v.payload<matrix<T>>().dup(true);
    make_private(m);
    return m;
}

// The identity-like rows x cols array: ones where row equals column.
template <class T> void set_unit_diagonal(matrix<T>& m) {
    const long k = std::min(m.rows(), m.cols());
    for (long i = 0; i < k; ++i) m(i, i) = T(1);
}

}  // namespace zelv::internal::linalg
