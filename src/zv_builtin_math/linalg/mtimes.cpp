#include "linalg/mtimes.hpp"

#include <optional>
#include <stdexcept>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/block_memory.hpp>

#include "linalg/operand.hpp"
#include "linalg/sparse_product.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Working type of a dense product, 0 when the pair is refused. An integer type only combines
// with itself, double, char and logical; char and logical count as double otherwise.
int product_type(int a, int b) {
    auto inside = [](int c) { return c >= ZA_INT8 && c <= ZA_LOGICAL; };
    if (!inside(a) || !inside(b)) return 0;
    auto doubleish = [](int c) { return c == ZA_DOUBLE || c == ZA_CHAR || c == ZA_LOGICAL; };
    if (is_integer_code(a) || is_integer_code(b)) {
        if (is_integer_code(a) && is_integer_code(b)) return a == b ? a : 0;
        const int k = is_integer_code(a) ? a : b;
        const int other = is_integer_code(a) ? b : a;
        return doubleish(other) ? k : 0;
    }
    if (doubleish(a)) a = ZA_DOUBLE;
    if (doubleish(b)) b = ZA_DOUBLE;
    if ((a == ZA_SINGLE && b == ZA_COMPLEX_DOUBLE) || (a == ZA_COMPLEX_DOUBLE && b == ZA_SINGLE))
        return ZA_COMPLEX_SINGLE;
    return a > b ? a : b;
}

long ndims_of(const value& v) { return static_cast<long>(getDimVec(v).size()); }

// An output slot that already holds an unshared array of the product's type and size takes the
// product in place: BLAS overwrites every element, and a fresh block would cost page faults on
// first touch and an unmap of the old one. Unshared storage cannot be an operand.
template <class T> bool reusable_result(const za_obj& slot, int code, long rows, long cols) {
    if (slot.type() != code || !slot.has_payload() || slot.payload_use_count() != 1) return false;
    const matrix<T>& r = slot.payload<matrix<T>>();
    return r.ndims() == 2 && r.rows() == rows && r.cols() == cols && r.is_standard_format();
}

template <class T> void product_into(const matrix<T>& a_in, const matrix<T>& b_in, matrix<T>& r) {
    const matrix<T> a = a_in.contiguous();
    const matrix<T> b = b_in.contiguous();
    // A row operand is read in place: row times column is one dot product, row times matrix
    // the transposed matrix-vector product, so no operand is copied into a transposed block.
    if (a.rows() == 1 && b.cols() == 1)
        r.data()[0] = lapack::dot<T>(lapack::to_int(a.cols()), a.data(), b.data());
    else if (a.rows() == 1)
        lapack::gemv_t<T>(lapack::to_int(b.rows()), lapack::to_int(b.cols()), b.data(), leading_dim(b), a.data(),
                          r.data());
    else if (b.cols() == 1) gemv_product(a, b, r);
    else gemm_product(a, b, r);
}

}  // namespace

template <class T> void gemv_product(const matrix<T>& a, const matrix<T>& x, matrix<T>& y) {
    lapack::gemv<T>(lapack::to_int(a.rows()), lapack::to_int(a.cols()), a.data(), leading_dim(a), x.data(), y.data());
}

template <class T> void gemm_product(const matrix<T>& a, const matrix<T>& b, matrix<T>& r) {
    lapack::gemm<T>(lapack::to_int(a.rows()), lapack::to_int(b.cols()), lapack::to_int(a.cols()), a.data(),
                    leading_dim(a), b.data(), leading_dim(b), r.data(), leading_dim(r));
}

template <class T> matrix<T> dense_product(const matrix<T>& a_in, const matrix<T>& b_in) {
    // An empty inner dimension gives zeros. The matrix-matrix product writes every element of its
    // result without reading it (it is asked for no addend), so that block is not cleared first:
    // a large one would be cleared on one thread before the team writes it.
    if (a_in.size() == 0 || b_in.size() == 0) return matrix<T>(a_in.rows(), b_in.cols());
    std::optional<matrix<T>> r;
    if (a_in.rows() > 1 && b_in.cols() > 1) {
        const blocks_for_overwrite unwritten;
        r.emplace(a_in.rows(), b_in.cols());
    } else {
        r.emplace(a_in.rows(), b_in.cols());
    }
    product_into(a_in, b_in, *r);
    return std::move(*r);
}

void mtimes_dense(value_inputs& in, value_outputs& out) {
    const value& a = in[0];
    const value& b = in[1];
    const int t = product_type(a->type(), b->type());
    if (t == 0) math_msg::arg_error("mtimes 不支持 %1$s 与 %2$s 相乘。", type_str(a->type()), type_str(b->type()));
    if (is_one_element(a) || is_one_element(b)) {
        elementwise_times_numeric(in, out);
        return;
    }
    if (ndims_of(a) > 2 || ndims_of(b) > 2) math_msg::arg_error("参数必须为二维参数，或者至少一个参数必须为标量。");
    if (is_integer_code(a->type()) || is_integer_code(b->type()))
        math_msg::arg_error("mtimes 不完全支持整数类型，请保证至少一个输入参数为标量。");
    const std::vector<long> da = getDimVec(a), db = getDimVec(b);
    if (da[1] != db[0])
        math_msg::arg_error("第一个矩阵的列必须等于第二个矩阵的行。如果要执行逐个分量的乘法，请使用 .* 运算。");
    const value ca = matrix_numeric_cast(a, t);
    const value cb = matrix_numeric_cast(b, t);
    with_floating_type(t, [&]<class T>() {
        const matrix<T>& ma = ca->payload<matrix<T>>();
        const matrix<T>& mb = cb->payload<matrix<T>>();
        if (ma.size() > 0 && mb.size() > 0 && reusable_result<T>(*out[0], t, ma.rows(), mb.cols())) {
            product_into(ma, mb, out[0]->payload<matrix<T>>());
            return;
        }
        za_obj result(t, new matrix<T>(dense_product(ma, mb)));
        *out[0] = std::move(result);
    });
}

void mtimes_impl(value_inputs& in, value_outputs& out) {
    if (in.size() != 2) math_msg::arg_error("输入参数的数目必须为 2。");
    const bool sparse = is_sparse_code(in[0]->type()) || is_sparse_code(in[1]->type());
    if (!sparse) {
        mtimes_dense(in, out);
        return;
    }
    if (is_one_element(in[0]) || is_one_element(in[1])) {
        elementwise_times(in, out);
        return;
    }
    sparse_mtimes(*in[0], *in[1], *out[0]);
}

#define ZV_PRODUCT_INSTANCE(T)                                                         \
    template void gemv_product<T>(const matrix<T>&, const matrix<T>&, matrix<T>&);   \
    template void gemm_product<T>(const matrix<T>&, const matrix<T>&, matrix<T>&);   \
    template matrix<T> dense_product<T>(const matrix<T>&, const matrix<T>&);
ZV_PRODUCT_INSTANCE(double)
ZV_PRODUCT_INSTANCE(float)
ZV_PRODUCT_INSTANCE(std::complex<double>)
ZV_PRODUCT_INSTANCE(std::complex<float>)
#undef ZV_PRODUCT_INSTANCE

}  // namespace zelv::internal
