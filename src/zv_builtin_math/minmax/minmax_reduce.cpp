// Reductions of max and min along one dimension or over all elements, dense and sparse. The
// comparator of the call is read once and becomes a template parameter of the loops.
#include <omp.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "minmax_builtins.hpp"
#include "minmax_sparse.hpp"
#include "slice_geometry.hpp"

namespace zelv {

namespace {

constexpr long serial_limit = 1000;

// Outer blocks first..last of a reduction along a dimension; the best of each slice lives in res.
template <class T, class C>
void reduce_blocks(const C cmp, const T* src, T* res, double* idx, const dim_geometry& g, bool linear, long first,
                   long last) {
    const long inner = g.inner, n = g.extent, stride = inner * n;
    if (inner == 1) {
        // Contiguous slices: the best stays in a register.
        for (long o = first; o < last; ++o) {
            const T* slice = src + o * stride;
            T best = slice[0];
            long pos = 0;
            for (long j = 1; j < n; ++j)
                if (cmp.better(slice[j], best)) {
                    best = slice[j];
                    pos = j;
                }
            res[o] = best;
            if (idx) idx[o] = static_cast<double>(linear ? o * stride + pos + 1 : pos + 1);
        }
        return;
    }
    for (long o = first; o < last; ++o) {
        const T* block = src + o * stride;
        T* r = res + o * inner;
        double* ix = idx ? idx + o * inner : nullptr;
        std::copy(block, block + inner, r);
        if (ix)
            for (long k = 0; k < inner; ++k) ix[k] = static_cast<double>(linear ? o * stride + k + 1 : 1);
        // Selects rather than branches: the inner loop over consecutive elements vectorises.
        for (long j = 1; j < n; ++j) {
            const T* col = block + j * inner;
            if (ix) {
                const double at = static_cast<double>(linear ? o * stride + j * inner + 1 : j + 1);
                const double step = linear ? 1.0 : 0.0;
#pragma omp simd
                for (long k = 0; k < inner; ++k) {
                    const T c = col[k];
                    const bool b = cmp.better(c, r[k]);
                    r[k] = b ? c : r[k];
                    ix[k] = b ? at + step * static_cast<double>(k) : ix[k];
                }
            } else {
#pragma omp simd
                for (long k = 0; k < inner; ++k) {
                    const T c = col[k];
                    r[k] = cmp.better(c, r[k]) ? c : r[k];
                }
            }
        }
    }
}

template <class T, class C>
void dense_reduce(const C cmp, const matrix<T>& in, long dim, bool linear, matrix<T>& out, matrix<double>* index) {
    const long numel = in.size();
    if (numel == 0) return;
    const T* src = in.data();
    if (dim < 0) {
        T best = src[0];
        long pos = 0;
        for (long p = 1; p < numel; ++p)
            if (cmp.better(src[p], best)) {
                best = src[p];
                pos = p;
            }
        out.data()[0] = best;
        if (index) index->data()[0] = static_cast<double>(pos + 1);
        return;
    }
    const dim_geometry g = geometry_of(in.dim_vec(), dim);
    T* res = out.data();
    double* idx = index ? index->data() : nullptr;
    if (numel <= serial_limit || g.outer == 1) {
        reduce_blocks(cmp, src, res, idx, g, linear, 0, g.outer);
        return;
    }
#pragma omp parallel
    {
        const split_range part = static_split(g.outer, omp_get_num_threads(), omp_get_thread_num());
        if (part.count > 0) reduce_blocks(cmp, src, res, idx, g, linear, part.first, part.first + part.count);
    }
}

// The calling thread's comparator, as the alternative of the call's own kind, handed to f.
template <CLASSNAME K, class F>
void with_active_comparator(F&& f) {
    std::visit(
        [&](auto c) {
            using A = decltype(c);
            f(MyComparator<K, A::method>{c.include_nan});
        },
        active_minmax_comparator);
}

// A comparator of real floating elements with its NaN flag fixed at compile time.
template <class C, bool IncludeNan>
struct fixed_nan_comparator {
    template <class E>
    bool better(E c, E r) const {
        return C::template decide<IncludeNan>(c, r);
    }
};

template <CLASSNAME K, class T>
void dim_cmp_impl(const matrix<T>& in, long dim, bool linear, matrix<T>& out, matrix<double>* index) {
    with_active_comparator<K>([&](auto cmp) {
        using C = decltype(cmp);
        if constexpr (std::is_floating_point_v<T>) {
            if (cmp.include_nan) dense_reduce(fixed_nan_comparator<C, true>{}, in, dim, linear, out, index);
            else dense_reduce(fixed_nan_comparator<C, false>{}, in, dim, linear, out, index);
        } else {
            dense_reduce(cmp, in, dim, linear, out, index);
        }
    });
}

template <CLASSNAME K, class T>
void dim_cmp_impl(const sparse_matrix<T>& in, long dim, bool linear, std::shared_ptr<za_obj>& out,
                  matrix<double>* index) {
    with_active_comparator<K>([&](auto cmp) { out = sparse_minmax(cmp, in, dim, linear, index); });
}

template <class T>
constexpr za_type dense_code() {
    return matrix_elem_traits<T>::code;
}

template <CLASSNAME K>
void reduce_kind(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out) {
    const int t = a->type();
    std::vector<long> dims;
    auto run_dense = [&]<class T>() {
        const matrix<T> in = a->payload<matrix<T>>().contiguous();
        std::vector<long> rdims = in.dim_vec();
        if (dim < 0) rdims.assign({1, 1});
        else rdims[static_cast<size_t>(dim)] = 1;
        auto* res = new matrix<T>(rdims);
        auto value = std::make_shared<za_obj>(dense_code<T>(), res);
        matrix<double>* idx = nullptr;
        std::shared_ptr<za_obj> index_value;
        if (out.size() > 1) {
            idx = new matrix<double>(rdims);
            index_value = std::make_shared<za_obj>(ZA_DOUBLE, idx);
        }
        dim_cmp_impl<K, T>(in, dim, linear, *res, idx);
        out[0] = std::move(value);
        if (idx) out[1] = std::move(index_value);
    };
    auto run_sparse = [&]<class T>() {
        const auto& in = a->payload<sparse_matrix<T>>();
        std::vector<long> rdims = {in.rows(), in.cols()};
        if (dim < 0) rdims.assign({1, 1});
        else rdims[static_cast<size_t>(dim)] = 1;
        matrix<double>* idx = nullptr;
        std::shared_ptr<za_obj> index_value;
        if (out.size() > 1) {
            idx = new matrix<double>(rdims);
            index_value = std::make_shared<za_obj>(ZA_DOUBLE, idx);
        }
        std::shared_ptr<za_obj> value;
        dim_cmp_impl<K, T>(in, dim, linear, value, idx);
        out[0] = std::move(value);
        if (idx) out[1] = std::move(index_value);
    };
    switch (t) {
        case ZA_INT8: return run_dense.template operator()<signed char>();
        case ZA_INT16: return run_dense.template operator()<short>();
        case ZA_INT32: return run_dense.template operator()<int>();
        case ZA_INT64: return run_dense.template operator()<long>();
        case ZA_UINT8: return run_dense.template operator()<unsigned char>();
        case ZA_UINT16: return run_dense.template operator()<unsigned short>();
        case ZA_UINT32: return run_dense.template operator()<unsigned int>();
        case ZA_UINT64: return run_dense.template operator()<unsigned long>();
        case ZA_DOUBLE: return run_dense.template operator()<double>();
        case ZA_SINGLE: return run_dense.template operator()<float>();
        case ZA_COMPLEX_DOUBLE: return run_dense.template operator()<std::complex<double>>();
        case ZA_COMPLEX_SINGLE: return run_dense.template operator()<std::complex<float>>();
        case ZA_LOGICAL: return run_dense.template operator()<bool>();
        case ZA_SPARSE_DOUBLE: return run_sparse.template operator()<double>();
        case ZA_SPARSE_SINGLE: return run_sparse.template operator()<float>();
        case ZA_SPARSE_COMPLEX_DOUBLE: return run_sparse.template operator()<std::complex<double>>();
        case ZA_SPARSE_COMPLEX_SINGLE: return run_sparse.template operator()<std::complex<float>>();
        case ZA_SPARSE_LOGICAL: return run_sparse.template operator()<bool>();
        default: internal::msg::arg_error("不支持数据类型 '%s'。", type_str(t));
    }
}

}  // namespace

void minmax_reduce(CLASSNAME kind, const std::shared_ptr<const za_obj>& a, std::int64_t dim, bool linear,
                   minmax_outputs& out) {
    if (kind == maximum_kind) reduce_kind<maximum_kind>(a, static_cast<long>(dim), linear, out);
    else reduce_kind<minimum_kind>(a, static_cast<long>(dim), linear, out);
}

}  // namespace zelv
