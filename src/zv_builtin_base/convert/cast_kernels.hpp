/*
 * matrix_numeric_cast<N> hands its value to dispatch, which turns the run-time source code into a
 * template argument S and picks one of four routines by whether N and S are sparse. The three that
 * know their result's size up front allocate it, fetch raw pointers into it, move it into wrap and
 * then fill it; dense_to_sparse first collects its entries in vectors. Dense-to-dense and
 * sparse-to-sparse loops run through for_blocks, whose body must write only inside its own index
 * range, since blocks may run on several threads at once. A missing value or a source code outside
 * the table gives nullptr.
 */
#pragma once
// Conversion routines of matrix_numeric_cast<N>: dense to dense, sparse to dense, sparse to
// sparse and dense to sparse, over the element rules of cast_element.hpp.
#include <omp.h>

#include <complex>
#include <cstring>
#include <memory>
#include <vector>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "convert/cast_element.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal::cast {

// Element type of each accepted type code.
template <int N> struct code;
// The primary template has no definition, so using a code without a row here is a compile error. A
// new code needs a row here, a ZV_SOURCE entry in dispatch and a ZV_TARGET entry in
// numeric_cast.cpp.
#define ZV_CODE(N, T, SPARSE)                     \
    template <> struct code<N> {                  \
        using elem = T;                           \
        static constexpr bool sparse = SPARSE;    \
    };
ZV_CODE(1, signed char, false)
ZV_CODE(2, short, false)
ZV_CODE(3, int, false)
ZV_CODE(4, long, false)
ZV_CODE(5, unsigned char, false)
ZV_CODE(6, unsigned short, false)
ZV_CODE(7, unsigned int, false)
ZV_CODE(8, unsigned long, false)
ZV_CODE(9, double, false)
ZV_CODE(10, float, false)
ZV_CODE(11, std::complex<double>, false)
ZV_CODE(12, std::complex<float>, false)
ZV_CODE(13, char, false)
ZV_CODE(14, bool, false)
ZV_CODE(26, double, true)
ZV_CODE(27, float, true)
ZV_CODE(28, std::complex<double>, true)
ZV_CODE(29, std::complex<float>, true)
ZV_CODE(30, bool, true)
#undef ZV_CODE

// Wraps a new payload into a new value; the payload is released by the value even when
// setting up its ownership fails.
template <class P>
std::shared_ptr<za_obj> wrap(int type, std::unique_ptr<P> payload) {
    // Allocated before release() is called: if this throws, the unique_ptr still owns the payload
    // and frees it.
    auto value = std::make_shared<za_obj>();
    *value = za_obj(type, payload.release());
    return value;
}

// Rules that round (floating to integer or char) cost several times a plain conversion, so a
// parallel region pays for them at far fewer elements.
using zelv::real_of;
// Looks at the real part's type, so complex<double> to int counts as rounding, while double to
// float and int to short do not.
template <class To, class From>
inline constexpr bool rounding_rule = std::is_floating_point_v<typename real_of<From>::type> && is_integer_like<To>;

bool use_parallel(long n, bool rounding);

// Runs body(begin, end) over [0, n): one contiguous block per thread of the default team
// (the first n mod T threads take one index more), or on the calling thread.
template <bool Rounding, class Body>
void for_blocks(long n, Body&& body) {
    // An empty array never reaches the body, even when parallel execution is forced.
    if (n <= 0) return;
    if (!use_parallel(n, Rounding)) {
        body(0L, n);
        return;
    }
#pragma omp parallel
    {
        // The team size has to be asked for inside the region; outside it omp_get_num_threads()
        // returns 1.
        const long t = omp_get_thread_num(), nt = omp_get_num_threads();
        const long q = n / nt, r = n % nt;
        // With n = 10 and 4 threads, q = 2 and r = 2, so the blocks are [0,3), [3,6), [6,8) and
        // [8,10). The first r blocks hold q + 1 indices, which is why later ones start at r + t *
        // q.
        const long begin = t < r ? t * (q + 1) : r + t * q;
        const long len = q + (t < r ? 1 : 0);
        // With fewer elements than threads q is 0, and the threads from r on have nothing to do.
        if (len > 0) body(begin, begin + len);
    }
}

// True when the elements lie packed in column-major order, so that element i is simply data()[i].
// A 3x4 array with strides 1 and 3 passes; with strides 4 and 1 it fails at the first dimension.
template <class T>
bool is_column_major(const matrix<T>& a) {
    const auto& d = a.dim_vec();
    long expect = 1;
    for (size_t k = 0; k < d.size(); ++k) {
        // A dimension of length 1 is only ever indexed with 0, so its stride has no effect and is
        // not compared.
        if (d[k] > 1 && a.stride(static_cast<long>(k)) != expect) return false;
        expect *= d[k];
    }
    return true;
}

// out[i] = rule(element i of a in column-major order), reading a view through its strides.
template <class To, class From>
void convert_dense_elements(const matrix<From>& a, To* out) {
    const long n = a.size();
    const From* src = a.data();
    if (is_column_major(a)) {
        for_blocks<rounding_rule<To, From>>(n, [&](long b, long e) {
            for (long i = b; i < e; ++i) out[i] = cast_element<To>(src[i]);
        });
        return;
    }
    const std::vector<long>& dims = a.dim_vec();
    const std::vector<long>& strides = a.stride_vec();
    const size_t nd = dims.size();
    for_blocks<rounding_rule<To, From>>(n, [&](long b, long e) {
        // The running position belongs to the block, so threads share no counters. The start index
        // b is split into subscripts, first dimension fastest: for dims 2x3 and b = 3, sub becomes
        // {1, 1} and off is strides[0] + strides[1].
        std::vector<long> sub(nd, 0);
        long rest = b, off = 0;
        for (size_t k = 0; k < nd; ++k) {
            sub[k] = rest % dims[k];
            rest /= dims[k];
            off += sub[k] * strides[k];
        }
        for (long i = b; i < e; ++i) {
            out[i] = cast_element<To>(src[off]);
            // Steps to the next element like an odometer. When a subscript reaches its length, the
            // whole run along that dimension is taken back from off, the subscript returns to 0
            // and the next dimension advances. For dims 2x3, {1, 0} becomes {0, 1}.
            for (size_t k = 0; k < nd; ++k) {
                off += strides[k];
                if (++sub[k] < dims[k]) break;
                off -= strides[k] * dims[k];
                sub[k] = 0;
            }
        }
    });
}

// S must be the value's real type code, because payload is read as matrix<From> on that basis;
// dispatch ensures this by taking S from v.type().
template <int N, int S>
std::shared_ptr<za_obj> dense_to_dense(const za_obj& value) {
    using To = typename code<N>::elem;
    using From = typename code<S>::elem;
    const auto& a = value.payload<matrix<From>>();
    // A 1x1 array becomes the scalar value its type's constructor makes, of the same element.
    if (a.size() == 1 && a.dim_vec().size() == 2) {
        // Kept only if the constructor gave it exactly the code N. Otherwise the general path
        // below builds a 1x1 matrix of type N.
        auto one = std::make_shared<za_obj>(cast_element<To>(a.data()[0]));
        if (one->type() == N) return one;
    }
    auto d = std::make_unique<matrix<To>>(a.dim_vec());
    // Fetched now because d is empty after the move into wrap; the storage then belongs to result,
    // which outlives the loop.
    To* out = d->data();
    auto result = wrap(N, std::move(d));
    convert_dense_elements(a, out);
    return result;
}

template <int N, int S>
std::shared_ptr<za_obj> sparse_to_dense(const za_obj& value) {
    using To = typename code<N>::elem;
    using From = typename code<S>::elem;
    const auto& a = value.payload<sparse_matrix<From>>();
    const long rows = a.rows(), cols = a.cols();
    // The loop below writes stored entries only, so the remaining positions keep the 0 passed
    // here.
    auto d = std::make_unique<matrix<To>>(rows, cols, 0);
    To* out = d->data();
    const long rs = d->row_stride(), cs = d->col_stride();
    auto result = wrap(N, std::move(d));
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    const From* pr = a.pr();
    // Each column up to its end: free slots after it are not entries.
    for (long c = 0; c < cols; ++c)
        for (long k = jc[c]; k < jce[c]; ++k) out[ir[k] * rs + c * cs] = cast_element<To>(pr[k]);
    return result;
}

// Keeps the source's slot layout, free slots included, and converts only the values. No entry is
// dropped, so one whose converted value is zero stays stored.
template <int N, int S>
std::shared_ptr<za_obj> sparse_to_sparse(const za_obj& value) {
    using To = typename code<N>::elem;
    using From = typename code<S>::elem;
    const auto& a = value.payload<sparse_matrix<From>>();
    const long rows = a.rows(), cols = a.cols();
    // jc[cols] is the end of the last column's slots, and therefore the length of the ir and pr
    // arrays to copy, not the number of entries.
    const long slots = cols > 0 ? a.jc()[cols] : 0;
    auto b = std::make_unique<sparse_matrix<To>>(rows, cols, slots);
    if (cols > 0) {
        // jc has cols + 1 elements, a start for each column plus the final end, whereas jce has
        // one end per column.
        std::memcpy(b->jc(), a.jc(), sizeof(long) * static_cast<size_t>(cols + 1));
        std::memcpy(b->jce(), a.jce(), sizeof(long) * static_cast<size_t>(cols));
    }
    if (slots > 0) std::memcpy(b->ir(), a.ir(), sizeof(long) * static_cast<size_t>(slots));
    To* out = b->pr();
    const From* in = a.pr();
    auto result = wrap(N, std::move(b));
    for_blocks<rounding_rule<To, From>>(slots, [&](long lo, long hi) {
        for (long i = lo; i < hi; ++i) out[i] = cast_element<To>(in[i]);
    });
    return result;
}

// Scans column by column with rows ascending, so the row indices within a column come out sorted.
// Columns {5, 0} and {0, 7} give ir = {0, 1}, pr = {5, 7} and jc = {0, 1, 2}.
template <int N, int S>
std::shared_ptr<za_obj> dense_to_sparse(const za_obj& value) {
    using To = typename code<N>::elem;
    using From = typename code<S>::elem;
    const auto& m = value.payload<matrix<From>>();
    if (m.ndims() > 2) msg::arg_error("输入必须为二维矩阵。");
    const long rows = m.rows(), cols = m.cols();
    std::vector<long> jc(static_cast<size_t>(cols) + 1, 0);
    std::vector<long> ir;
    std::vector<To> pr;
    const long rs = m.row_stride(), cs = m.col_stride();
    const From* src = m.data();
    for (long j = 0; j < cols; ++j) {
        // The number of entries gathered so far is where column j starts; an empty column gets the
        // same start as the one after it.
        jc[static_cast<size_t>(j)] = static_cast<long>(ir.size());
        for (long i = 0; i < rows; ++i) {
            const From x = src[i * rs + j * cs];
            // The test is made on the source element, before conversion, so the pattern follows
            // the source's nonzeros and not the converted values.
            if (is_stored_nonzero(x)) {
                ir.push_back(i);
                pr.push_back(cast_element<To>(x));
            }
        }
    }
    jc[static_cast<size_t>(cols)] = static_cast<long>(ir.size());
    // std::vector<bool> has no element array; hand the constructor plain bytes.
    if constexpr (std::is_same_v<To, bool>) {
        auto bytes = std::make_unique<bool[]>(pr.size() + 1);
        for (size_t k = 0; k < pr.size(); ++k) bytes[k] = pr[k];
        return wrap(N, std::make_unique<sparse_matrix<To>>(rows, cols, static_cast<long>(ir.size()), ir.data(),
                                                           jc.data(), bytes.get()));
    } else {
        return wrap(N, std::make_unique<sparse_matrix<To>>(rows, cols, static_cast<long>(ir.size()), ir.data(),
                                                           jc.data(), pr.data()));
    }
}

// The instance for target N: one routine per source code.
template <int N>
std::shared_ptr<za_obj> dispatch(const std::shared_ptr<const za_obj>& value) {
    if (!value || !value->has_payload()) return nullptr;  // no value to convert
    const za_obj& v = *value;
    const int s = v.type();
    // Must come before the switch: the case with S equal to N compiles to a bare break and would
    // end in nullptr.
    if (s == N) return std::make_shared<za_obj>(v);
    // S is a template parameter of the lambda, so if constexpr instantiates only the one routine
    // that fits the pair N, S.
    auto route = [&]<int S>() -> std::shared_ptr<za_obj> {
        if constexpr (code<N>::sparse) {
            if constexpr (code<S>::sparse)
                return sparse_to_sparse<N, S>(v);
            else
                return dense_to_sparse<N, S>(v);
        } else {
            if constexpr (code<S>::sparse)
                return sparse_to_dense<N, S>(v);
            else
                return dense_to_dense<N, S>(v);
        }
    };
    switch (s) {
#define ZV_SOURCE(S) \
    case S:          \
        if constexpr (S != N) return route.template operator()<S>(); \
        break;
        ZV_SOURCE(1) ZV_SOURCE(2) ZV_SOURCE(3) ZV_SOURCE(4) ZV_SOURCE(5) ZV_SOURCE(6) ZV_SOURCE(7)
        ZV_SOURCE(8) ZV_SOURCE(9) ZV_SOURCE(10) ZV_SOURCE(11) ZV_SOURCE(12) ZV_SOURCE(13) ZV_SOURCE(14)
        ZV_SOURCE(26) ZV_SOURCE(27) ZV_SOURCE(28) ZV_SOURCE(29) ZV_SOURCE(30)
#undef ZV_SOURCE
        default:
            break;
    }
    // Reached for a source type code that has no case above.
    return nullptr;
}

}  // namespace zelv::internal::cast

namespace zelv::internal {

template <int N>
std::shared_ptr<za_obj> matrix_numeric_cast(const std::shared_ptr<const za_obj>& value) {
    return cast::dispatch<N>(value);
}

}  // namespace zelv::internal

// Meant for global scope: the name is fully qualified, and an explicit instantiation may not
// appear inside an unrelated namespace.
#define ZV_INSTANTIATE_NUMERIC_CAST(N) \
    template std::shared_ptr<zelv::za_obj> zelv::internal::matrix_numeric_cast<N>(const std::shared_ptr<const zelv::za_obj>&);
