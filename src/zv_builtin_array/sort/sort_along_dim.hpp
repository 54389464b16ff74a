#pragma once
// The slice sort: every vector along one dim of a dense column-major array is
// gathered into a private buffer, sorted, and written back with its 1-based
// positions. The sort is stable in both directions, and B is the same with one
// output or two.
#include <algorithm>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <omp.h>

#include <zelvara/zv_core/matrix.hpp>

#include "sort_orders.hpp"

namespace zelv::internal::sorting {

template <class Order>
struct is_value_order : std::false_type {};
template <class T, bool H>
struct is_value_order<value_order<T, H>> : std::true_type {};
template <class Order>
struct is_real_imag_order : std::false_type {};
template <class C, bool H>
struct is_real_imag_order<complex_real_imag_order<C, H>> : std::true_type {};
template <class Order>
struct missing_high_of : std::true_type {};
template <class T, bool H>
struct missing_high_of<value_order<T, H>> : std::bool_constant<H> {};
template <class C, bool H>
struct missing_high_of<complex_real_imag_order<C, H>> : std::bool_constant<H> {};

// Slice geometry of a dense column-major array along dim: slice (i, o) holds
// the elements o * length * before + i + j * before, j = 0 ... length - 1.
struct slice_geometry {
    long before = 1, length = 1, after = 1;
    slice_geometry(const std::vector<long>& dims, long dim) {
        for (long k = 0; k < static_cast<long>(dims.size()); ++k) {
            if (k < dim)
                before *= dims[k];
            else if (k == dim)
                length = dims[k];
            else
                after *= dims[k];
        }
    }
};

template <class T, class Order>
class slice_sorter {
public:
    struct item {
        T value;
        long pos;
    };

    // Sorts the slice in[j * stride] into out[j * stride]; idx (may be null) receives the
    // 1-based positions.
    void sort_slice(const T* in, long stride, long n, T* out, double* idx, bool ascend) {
        if (idx) {
            items_.resize(static_cast<std::size_t>(n));
            for (long j = 0; j < n; ++j) items_[static_cast<std::size_t>(j)] = item{in[j * stride], j};
            if (ascend)
                std::stable_sort(items_.begin(), items_.end(),
                                 [](const item& a, const item& b) { return Order::before(a.value, b.value); });
            else
                std::stable_sort(items_.begin(), items_.end(),
                                 [](const item& a, const item& b) { return Order::before(b.value, a.value); });
            for (long j = 0; j < n; ++j) {
                out[j * stride] = std::move(items_[static_cast<std::size_t>(j)].value);
                idx[j * stride] = static_cast<double>(items_[static_cast<std::size_t>(j)].pos + 1);
            }
            return;
        }
        // A contiguous slice is sorted where it lands in the output; a strided one in a copy.
        if (stride == 1) {
            std::copy(in, in + n, out);
            sort_values(out, n, ascend);
            return;
        }
        if (n > capacity_) {
            values_ = std::make_unique<T[]>(static_cast<std::size_t>(n));
            capacity_ = n;
        }
        T* const v = values_.get();
        for (long j = 0; j < n; ++j) v[j] = in[j * stride];
        sort_values(v, n, ascend);
        for (long j = 0; j < n; ++j) out[j * stride] = std::move(v[j]);
    }

private:
    void sort_values(T* first, long n, bool ascend) {
        T* const last = first + n;
        if constexpr (is_value_order<Order>::value && std::is_floating_point_v<T>) {
            sort_floating(first, n, ascend);
        } else if constexpr (is_real_imag_order<Order>::value) {
            sort_real_imag(first, n, ascend);
        } else if constexpr (is_value_order<Order>::value) {
            // Tied elements are equal values here, so an unstable sort gives the stable result.
            if (ascend)
                std::sort(first, last, [](const T& a, const T& b) { return Order::before(a, b); });
            else
                std::sort(first, last, [](const T& a, const T& b) { return Order::before(b, a); });
        } else {
            if (ascend)
                std::stable_sort(first, last, [](const T& a, const T& b) { return Order::before(a, b); });
            else
                std::stable_sort(first, last, [](const T& a, const T& b) { return Order::before(b, a); });
        }
    }

    // By real, then imaginary part, tied elements differ only in the signs of zero parts, and
    // missing ones are all tied: without a negative zero part, the elements that are not
    // missing sort unstably and the missing ones keep input order at their end.
    void sort_real_imag(T* v, long n, bool ascend) {
        using R = typename T::value_type;
        const auto negative_zero = [](R x) { return x == R(0) && std::signbit(x); };
        nans_.clear();
        bool signed_zero = false;
        long m = 0;
        for (long k = 0; k < n; ++k) {
            const T z = v[k];
            if (Order::missing(z)) {
                nans_.push_back(z);
                continue;
            }
            signed_zero |= negative_zero(z.real()) || negative_zero(z.imag());
            v[m++] = z;
        }
        T* const first = v;
        T* const last = v + m;
        const auto before = [](const T& a, const T& b) {
            return a.real() < b.real() || (a.real() == b.real() && a.imag() < b.imag());
        };
        if (signed_zero) {
            if (ascend)
                std::stable_sort(first, last, before);
            else
                std::stable_sort(first, last, [&](const T& a, const T& b) { return before(b, a); });
        } else {
            if (ascend)
                std::sort(first, last, before);
            else
                std::sort(first, last, [&](const T& a, const T& b) { return before(b, a); });
        }
        if (nans_.empty()) return;
        constexpr bool high = missing_high_of<Order>::value;
        if (ascend != high) {
            std::move_backward(first, last, v + n);
            std::copy(nans_.begin(), nans_.end(), v);
        } else {
            std::copy(nans_.begin(), nans_.end(), last);
        }
    }

    // Among floating-point values only -0/+0 and the NaNs tie while differing: the numbers are
    // sorted unstably without NaN tests, then the zero run and the NaN run are restored in
    // input order, which is what the stable sort gives.
    void sort_floating(T* v, long n, bool ascend) {
        nans_.clear();
        zeros_.clear();
        bool negative_zero = false;
        long m = 0;
        for (long k = 0; k < n; ++k) {
            const T x = v[k];
            if (std::isnan(x)) {
                nans_.push_back(x);
                continue;
            }
            if (x == T(0)) {
                zeros_.push_back(x);
                negative_zero |= std::signbit(x);
            }
            v[m++] = x;
        }
        T* const first = v;
        T* const last = v + m;
        if (ascend)
            std::sort(first, last);
        else
            std::sort(first, last, [](T a, T b) { return b < a; });
        if (negative_zero) {
            T* run = ascend ? std::lower_bound(first, last, T(0))
                            : std::lower_bound(first, last, T(0), [](T a, T b) { return b < a; });
            std::copy(zeros_.begin(), zeros_.end(), run);
        }
        if (nans_.empty()) return;
        constexpr bool high = missing_high_of<Order>::value;
        if (ascend != high) {
            std::move_backward(first, last, v + n);
            std::copy(nans_.begin(), nans_.end(), v);
        } else {
            std::copy(nans_.begin(), nans_.end(), last);
        }
    }

    std::vector<item> items_;
    // The slice copy keeps its capacity from slice to slice (a plain array: T may be bool).
    std::unique_ptr<T[]> values_;
    long capacity_ = 0;
    std::vector<T> nans_, zeros_;
};

// Threads only above 100000 elements, so that small sorts pay no team start-up.
constexpr long k_parallel_threshold = 100000;

// Sorts in along dim into out (already of in's dims, in a block of its own); idx, when not null,
// gets the positions. Each thread sorts its slices with its own copy of sorter, which has
// sort_slice(in, stride, n, out, idx). The outer blocks are split statically over the team; an
// exception in a thread is rethrown after the region.
template <class T, class Sorter>
void sort_along_dim(const matrix<T>& in, long dim, matrix<T>& out, matrix<double>* idx, const Sorter& sorter) {
    const slice_geometry g(in.dim_vec(), dim);
    const long total = in.size();
    if (total == 0) return;
    const matrix<T> dense = in.is_contiguous() ? matrix<T>() : in.contiguous();
    const T* src = in.is_contiguous() ? in.data() : dense.data();
    T* dst = out.data();
    double* pos = idx ? idx->data() : nullptr;
    const int team = total > k_parallel_threshold ? omp_get_max_threads() : 1;
    std::exception_ptr failure;
    bool failed = false;
#pragma omp parallel num_threads(team)
    {
        Sorter own(sorter);
#pragma omp for schedule(static)
        for (long o = 0; o < g.after; ++o) {
            bool stop = false;
#pragma omp atomic read
            stop = failed;
            if (stop) continue;
            try {
                const long block = o * g.length * g.before;
                for (long i = 0; i < g.before; ++i)
                    own.sort_slice(src + block + i, g.before, g.length, dst + block + i,
                                   pos ? pos + block + i : nullptr);
            } catch (...) {
#pragma omp critical(zv_sort_failure)
                {
                    if (!failure) failure = std::current_exception();
                }
#pragma omp atomic write
                failed = true;
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zelv::internal::sorting
