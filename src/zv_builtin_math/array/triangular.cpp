// tril and triu: the part of a matrix on and below (above) diagonal k, dense and sparse, every
// numeric, char and logical class kept. One kernel per storage serves both with a band bound.
#include <algorithm>
#include <cstring>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "array_builtins.hpp"
#include "array/triangular.hpp"
#include "array_kernels.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// Rows [first, last) of column j are kept: lower part rows j - k and on, upper part rows up to j - k.
struct band {
    bool lower;
    long k;
    // The result may pass the last row: tril with k = -3 on 3 rows gives 4 for column 1, which
    // means an empty band.
    long first(long j) const { return lower ? std::max(0L, j - k) : 0; }
    long last(long j, long rows) const { return lower ? rows : std::clamp(j - k + 1, 0L, rows); }
};

// Clamps k to [-rows, cols] so that j - k cannot overflow.
long clamp_offset(long k, long rows, long cols) { return std::clamp(k, -rows, cols); }

// Each result column is written as zeros, a copied run and zeros, whose lengths add up to rows;
// this full cover is what permits the unfilled allocation. For tril of a 3-by-3 matrix with k = 0,
// column 1 takes 1 zero, 2 copied elements and no tail.
template <class T> std::shared_ptr<za_obj> dense_part(const za_obj& x, const band& b) {
    const matrix<T> src = array::unit_rows(x.payload<matrix<T>>());
    const long rows = src.rows(), cols = src.cols(), cs = src.col_stride();
    matrix<T>* d;
    {
        blocks_for_overwrite overwrite;  // every element is written below
        d = new matrix<T>(rows, cols, 0);
    }
    auto result = array::wrap(x.type(), d);
    if (rows == 0 || cols == 0) return result;
    T* out = d->data();
    const T* in = src.data();
    for (long j = 0; j < cols; ++j) {
        // Without the cut to rows, first = 4 on 3 rows would make the tail length -1, which the
        // cast to size_t turns into a huge count.
        const long first = std::min(b.first(j), rows), last = std::max(first, b.last(j, rows));
        T* col = out + j * rows;
        std::memset(static_cast<void*>(col), 0, sizeof(T) * static_cast<std::size_t>(first));
        std::memcpy(static_cast<void*>(col + first), in + j * cs + first, sizeof(T) * static_cast<std::size_t>(last - first));
        std::memset(static_cast<void*>(col + last), 0, sizeof(T) * static_cast<std::size_t>(rows - last));
    }
    return result;
}

template <class T> std::shared_ptr<za_obj> sparse_part(const za_obj& x, const band& b) {
    const auto& s = x.payload<sparse_matrix<T>>();
    const long rows = s.rows(), cols = s.cols();
    // The source's entry count is room enough, since entries are only copied or dropped.
    auto* d = new sparse_matrix<T>(rows, cols, s.nnz());
    auto result = array::wrap(x.type(), d);
    long* jc = d->jc();
    long* jce = d->jce();
    long* ir = d->ir();
    T* pr = d->pr();
    long count = 0;
    for (long j = 0; j < cols; ++j) {
        const long first = b.first(j), last = b.last(j, rows);
        // Entries are filtered in stored order, so row order within a column is kept. The source
        // column ends at its own jce, while the result is packed without gaps.
        for (long p = s.jc()[j]; p < s.jce()[j]; ++p) {
            const long r = s.ir()[p];
            if (r < first || r >= last) continue;
            ir[count] = r;
            pr[count] = s.pr()[p];
            ++count;
        }
        // Kept counts of 2, 0 and 1 make jc[1] to jc[3] equal 2, 2 and 3.
        jc[j + 1] = count;
    }
    for (long j = 0; j < cols; ++j) jce[j] = jc[j + 1];
    return result;
}

void triangular_part(value_inputs& in, value_outputs& out, bool lower) {
    check_array_counts(in, out, 1, 2);
    const za_obj& x = *in[0];
    const int t = x.type();
    if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || is_sparse_code(t))) msg::arg_error("参数 1 必须为矩阵");
    const std::vector<long> dims = getDimVec(in[0]);
    if (dims.size() > 2) msg::arg_error("参数 1 必须为二维矩阵");
    const long k = in.size() == 2 ? array::offset_argument(*in[1], "参数 2 必须为整数") : 0;
    // On a 3-by-4 matrix k = 100 becomes 4, with which tril still keeps everything and triu
    // nothing.
    const band b{lower, clamp_offset(k, dims[0], dims[1])};
    std::shared_ptr<za_obj> result;
    // The sparse dispatch is tried only when the dense one does not take the code; out[0] is set
    // only after one of them has produced a result.
    const bool served = with_array_type(t, [&]<class T>() { result = dense_part<T>(x, b); }) ||
                        with_sparse_type(t, [&]<class T>() { result = sparse_part<T>(x, b); });
    if (!served) msg::arg_error("这种类型的输入还没有实现");
    out[0] = std::move(result);
}

}  // namespace

template <class T> void triu_impl_of(const za_obj& a, long k, za_obj& out) {
    const auto& m = a.payload<matrix<T>>();
    // The new array is complete before out is assigned, so out may be the same object as a. T is
    // not checked against a's type here.
    out = std::move(*dense_part<T>(a, band{false, clamp_offset(k, m.rows(), m.cols())}));
}

void builtin_tril(value_inputs& in, value_outputs& out) { triangular_part(in, out, true); }
void builtin_triu(value_inputs& in, value_outputs& out) { triangular_part(in, out, false); }

}  // namespace zelv::internal

namespace zelv {

template <class T> void triu_impl(const za_obj& a, long k, za_obj& out) { internal::triu_impl_of<T>(a, k, out); }

// The header only declares the template, so other units can link to just these four element types.
template void triu_impl<double>(const za_obj&, long, za_obj&);
template void triu_impl<float>(const za_obj&, long, za_obj&);
template void triu_impl<std::complex<double>>(const za_obj&, long, za_obj&);
template void triu_impl<std::complex<float>>(const za_obj&, long, za_obj&);

}  // namespace zelv
