// diag: builds a matrix from a vector placed on diagonal k, or extracts diagonal k of a matrix,
// for dense and sparse arrays of every numeric, char and logical class.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "array_builtins.hpp"
#include "array_kernels.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace array {

long offset_argument(const za_obj& value, const char* msg) {
    try {
        return value.as_int();
    } catch (const std::exception&) {
        // The parameter does not hide the namespace, because a name before :: is looked up only
        // among namespaces, types and templates.
        msg::arg_error(msg);
    }
}

}  // namespace array

namespace {

// Side of the built matrix, n + |k|, refused when its element count leaves the 64-bit range.
long build_side(long n, long k) {
    long side = 0, count = 0;
    // The smallest long is refused first because negating it would overflow. For n = 3 and k = -2
    // the side is 5 and the count 25.
    if (k == std::numeric_limits<long>::min() || __builtin_add_overflow(n, k < 0 ? -k : k, &side) ||
        __builtin_mul_overflow(side, side, &count))
        throw oversized_request();
    return side;
}

// Extracted length L of diagonal k of an r x c matrix.
long diagonal_length(long r, long c, long k) {
    // Past this test r + k and c - k are at least 1 where they are used. A 3x4 matrix accepts k
    // from -2 to 3; k = 1 has length 3 and k = -1 has length 2.
    if (r == 0 || c == 0 || k < 1 - r || k > c - 1) return 0;
    return k <= 0 ? std::min({r, c, r + k}) : std::min({r, c, c - k});
}

template <class T> std::shared_ptr<za_obj> build_dense(const za_obj& v, long k) {
    const matrix<T> src = v.payload<matrix<T>>().contiguous();
    const long n = src.size(), m = build_side(n, k);
    // Just n elements are written below, so the others depend on the new matrix starting zeroed.
    auto* d = new matrix<T>(m, m, 0);
    auto result = array::wrap(v.type(), d);
    advise_scattered_writes(d->data(), sizeof(T) * static_cast<std::size_t>(m) * static_cast<std::size_t>(m));
    // A step of m + 1 moves one row down and one column right. With n = 3 and k = 2, m is 5 and
    // the writes land at 10, 16 and 22; k = -2 starts at 2 instead.
    T* out = d->data() + std::max(0L, -k) + std::max(0L, k) * m;
    const T* in = src.data();
    for (long i = 0; i < n; ++i) out[i * (m + 1)] = in[i];
    return result;
}

template <class T> std::shared_ptr<za_obj> extract_dense(const za_obj& a, long k) {
    const matrix<T>& src = a.payload<matrix<T>>();
    const long len = diagonal_length(src.rows(), src.cols(), k);
    auto* d = new matrix<T>(len, 1, 0);
    auto result = array::wrap(a.type(), d);
    // Leave before the start pointer is formed, since an out-of-range k would place it outside the
    // source.
    if (len == 0) return result;
    // Reading through the strides avoids a contiguous copy. In a contiguous 3x4 matrix with k = 1
    // the start is 3 and the step 4, reading 3, 7 and 11.
    const long rs = src.row_stride(), cs = src.col_stride();
    const T* in = src.data() + std::max(0L, -k) * rs + std::max(0L, k) * cs;
    T* out = d->data();
    for (long i = 0; i < len; ++i) out[i] = in[i * (rs + cs)];
    return result;
}

template <class T> std::shared_ptr<za_obj> build_sparse(const za_obj& v, long k) {
    const auto& s = v.payload<sparse_matrix<T>>();
    const long n = s.rows() * s.cols(), m = build_side(n, k);
    const long stored = s.nnz();
    auto* d = new sparse_matrix<T>(m, m, stored);
    auto result = array::wrap(v.type(), d);
    long* jc = d->jc();
    long* jce = d->jce();
    long* ir = d->ir();
    T* pr = d->pr();
    const long row0 = std::max(0L, -k), col0 = std::max(0L, k);
    const bool row_vector = s.rows() == 1;
    long t = 0;
    for (long j = 0; j < s.cols(); ++j)
        for (long p = s.jc()[j]; p < s.jce()[j]; ++p, ++t) {
            // A row vector keeps its position in the column number, a column vector in the row
            // index. Either way positions ascend, so entries arrive in the result's column order.
            const long pos = row_vector ? j : s.ir()[p];
            ir[t] = pos + row0;
            pr[t] = s.pr()[p];
            // Each result column receives at most one entry, so a mark of 1 is its count, stored
            // one slot later for the running sum.
            jc[pos + col0 + 1] = 1;
        }
    // With n = 3, k = 1 and entries at positions 0 and 2, the marks 0,0,1,0,1 become the column
    // starts 0,0,1,1,2.
    for (long j = 0; j < m; ++j) jc[j + 1] += jc[j];
    for (long j = 0; j < m; ++j) jce[j] = jc[j + 1];
    return result;
}

template <class T> std::shared_ptr<za_obj> extract_sparse(const za_obj& a, long k) {
    const auto& s = a.payload<sparse_matrix<T>>();
    const long len = diagonal_length(s.rows(), s.cols(), k);
    std::vector<long> rows;
    std::vector<T> values;
    rows.reserve(static_cast<std::size_t>(len));
    values.reserve(static_cast<std::size_t>(len));
    for (long i = 0; i < len; ++i) {
        // q is the column and p the row: k = 2 and i = 1 give column 3, row 1.
        const long q = i + std::max(0L, k), p = q - k;
        const long* first = s.ir() + s.jc()[q];
        const long* last = s.ir() + s.jce()[q];
        // The binary search needs ascending row indices within each column.
        const long* at = std::lower_bound(first, last, p);
        if (at == last || *at != p) continue;
        const T& x = s.pr()[at - s.ir()];
        // Explicitly stored zeros are dropped, while NaN is kept.
        if (!array::nonzero(x)) continue;
        rows.push_back(i);
        values.push_back(x);
    }
    // The result is allocated only now, because its entry count was unknown until the search
    // ended.
    const long count = static_cast<long>(rows.size());
    auto* d = new sparse_matrix<T>(len, 1, count);
    auto result = array::wrap(a.type(), d);
    std::copy(rows.begin(), rows.end(), d->ir());
    std::copy(values.begin(), values.end(), d->pr());
    d->jc()[1] = count;
    d->jce()[0] = count;
    return result;
}

}  // namespace

void builtin_diag(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, 2);
    const std::vector<long> dims = getDimVec(in[0]);
    if (dims.size() > 2) msg::arg_error("输入矩阵必须是 2 维的。");
    if (dims[0] == 0 && dims[1] == 0) {
        out[0] = std::make_shared<za_obj>(*in[0]);
        return;
    }
    // A scalar or a 1x0 input also builds: diag(3,4) is 5x5, and a 1x0 input with k = 2 gives a
    // 2x2 matrix without nonzeros.
    const bool build = dims[0] == 1 || dims[1] == 1;
    const long k = in.size() == 2 ? array::offset_argument(*in[1], "输入的对角线序号 k 必须是整数标量。") : 0;
    const za_obj& a = *in[0];
    std::shared_ptr<za_obj> result;
    // The sparse dispatch runs only if the dense one did not recognise the type code.
    const bool served =
        with_array_type(a.type(), [&]<class T>() { result = build ? build_dense<T>(a, k) : extract_dense<T>(a, k); }) ||
        with_sparse_type(a.type(), [&]<class T>() { result = build ? build_sparse<T>(a, k) : extract_sparse<T>(a, k); });
    if (!served) msg::arg_error("不支持这种类型的输入。");
    out[0] = std::move(result);
}

}  // namespace zelv::internal
