// trace: the sum of the diagonal of a square dense or sparse matrix.
#include <cmath>
#include <complex>
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "arith/element_types.hpp"
#include "constructors/typed_result.hpp"
#include "linalg/decomp_support.hpp"
#include "linalg/measures.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Integers, char and logical are summed in double; the floating types in their own type.
template <class T> auto widen(T x) {
    // The char branch goes through signed char to fix the sign on platforms where plain char is
    // unsigned: byte 200 counts as -56 everywhere.
    if constexpr (std::is_floating_point_v<T> || is_complex_elem<T>) return x;
    else if constexpr (std::is_same_v<T, char>) return static_cast<double>(static_cast<signed char>(x));
    else return static_cast<double>(x);
}
// The accumulator type that widen implies: double for an integer type, the type itself for a
// floating or complex one.
template <class T> using sum_t = decltype(widen(T{}));

// A complex sum whose imaginary part is exactly zero is real.
template <class S> za_obj trace_value(S s) {
    // The diagonal 1+2i, 3-2i gives the real value 4. A NaN imaginary part compares unequal to
    // zero, so such a sum stays complex.
    if constexpr (is_complex_elem<S>) {
        if (s.imag() == 0) return za_obj(s.real());
    }
    return za_obj(s);
}

// Needs a square matrix, which builtin_trace checks before the dispatch, since rows() also bounds
// the column index. A 0x0 matrix gives 0.
template <class T> za_obj dense_trace(const za_obj& a) {
    const matrix<T>& m = a.payload<matrix<T>>();
    sum_t<T> s{};
    for (long i = 0; i < m.rows(); ++i) s += widen(m(i, i));
    return trace_value(s);
}

// Column j occupies positions jc[j] up to but not including jce[j]. Each stored entry is tested
// and the scan does not stop at a hit, so the rows within a column need not be sorted. A diagonal
// element that is not stored adds nothing.
template <class T> za_obj sparse_trace(const za_obj& a) {
    const sparse_matrix<T>& m = a.payload<sparse_matrix<T>>();
    const long* jc = m.jc();
    const long* jce = m.jce();
    const long* ir = m.ir();
    sum_t<T> s{};
    for (long j = 0; j < m.cols(); ++j)
        for (long k = jc[j]; k < jce[j]; ++k)
            if (ir[k] == j) s += widen(m.pr()[k]);
    return trace_value(s);
}

}  // namespace

void builtin_trace(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 1, 1);
    const std::vector<long> dims = getDimVec(in[0]);
    if (dims.size() != 2 || dims[0] != dims[1]) msg::arg_error("输入参数必须为方阵。");
    const za_obj& a = *in[0];
    za_obj r;
    // Each dispatcher reports whether it knows the type code; the sparse one is tried after the
    // dense one declines, and if both decline the type is refused.
    const bool done =
        with_array_type(a.type(), [&]<class T>() { r = dense_trace<T>(a); }) ||
        with_sparse_type(a.type(), [&]<class T>() { r = sparse_trace<T>(a); });
    if (!done) msg::arg_error("输入参数类型只支持：numeric、char、logical。");
    *out[0] = std::move(r);
}

const char* const trace_help =
    "\ntrace 计算矩阵的迹。\n"
    "\n"
    "    b = trace(A) 计算矩阵 A 的对角线元素之和。\n"
    "    输入矩阵 A 需要为方阵，支持稀疏矩阵。\n"
    "    支持的数据类型: numeric、char、logical。\n"
    "示例:\n"
    "    A = [1 2;3 4];\n"
    "    b = trace(A);\n\n";

}  // namespace zelv::internal
