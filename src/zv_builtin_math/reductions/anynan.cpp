// anynan: whether an array holds a NaN; large arrays are scanned by a team sharing one flag.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <complex>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../minmax/slice_geometry.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

// Up to this many elements one thread scans and stops at the first NaN.
constexpr long anynan_serial_limit = 1024;
constexpr long anynan_run = 256;

// Unordered with itself; a complex element in one comparison of its two parts.
template <class T> bool is_nan_elem(const T& x) {
    if constexpr (std::is_same_v<T, za_calendar_duration_elem>) return x.seconds != x.seconds;
    else if constexpr (std::is_floating_point_v<T>) return x != x;
    else return __builtin_isunordered(x.real(), x.imag());
}

template <class T> bool holds_nan(const T* a, long n) {
    if (n <= anynan_serial_limit) {
        for (long i = 0; i < n; ++i)
            if (is_nan_elem(a[i])) return true;
        return false;
    }
    std::atomic<bool> found{false};
#pragma omp parallel
    {
        const split_range part = static_split(n, omp_get_num_threads(), omp_get_thread_num());
        const long first = part.first, last = part.first + part.count;
        // The flag is read between short runs that the compiler turns into vector tests; once any
        // thread has found a NaN, the rest of every block goes unread.
        for (long i = first; i < last && !found.load(std::memory_order_relaxed); i += anynan_run) {
            const long end = std::min(last, i + anynan_run);
            bool nan = false;
            for (long j = i; j < end; ++j) nan |= is_nan_elem(a[j]);
            if (nan) found.store(true, std::memory_order_relaxed);
        }
    }
    return found.load();
}

template <class T> bool dense_nan(const za_obj& v) {
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    return holds_nan(m.data(), m.size());
}

template <class T> bool sparse_nan(const za_obj& v) {
    const auto& s = v.payload<sparse_matrix<T>>();
    const long cols = s.cols();
    const long *jc = s.jc(), *jce = s.jce();
    bool packed = true;
    for (long c = 0; c < cols && packed; ++c) packed = jce[c] == jc[c + 1];
    if (packed) return holds_nan(s.pr() + jc[0], jc[cols] - jc[0]);
    // Free slots between columns hold no entries.
    for (long c = 0; c < cols; ++c)
        if (holds_nan(s.pr() + jc[c], jce[c] - jc[c])) return true;
    return false;
}

}  // namespace

void builtin_anynan(reduction_inputs& in, reduction_outputs& out) {
    check_reduction_counts(in, out, 1);
    const za_obj& a = *in[0];
    bool nan = false;
    switch (a.type()) {
        case ZA_INT8: case ZA_INT16: case ZA_INT32: case ZA_INT64:
        case ZA_UINT8: case ZA_UINT16: case ZA_UINT32: case ZA_UINT64:
        case ZA_CHAR: case ZA_LOGICAL: case ZA_SPARSE_LOGICAL: break;
        case ZA_DOUBLE: nan = dense_nan<double>(a); break;
        case ZA_SINGLE: nan = dense_nan<float>(a); break;
        case ZA_COMPLEX_DOUBLE: nan = dense_nan<std::complex<double>>(a); break;
        case ZA_COMPLEX_SINGLE: nan = dense_nan<std::complex<float>>(a); break;
        case ZA_SPARSE_DOUBLE: nan = sparse_nan<double>(a); break;
        case ZA_SPARSE_SINGLE: nan = sparse_nan<float>(a); break;
        case ZA_SPARSE_COMPLEX_DOUBLE: nan = sparse_nan<std::complex<double>>(a); break;
        case ZA_SPARSE_COMPLEX_SINGLE: nan = sparse_nan<std::complex<float>>(a); break;
        case ZA_DURATION: {
            const matrix<double> m = a.payload<duration>().data().contiguous();
            nan = holds_nan(m.data(), m.size());
            break;
        }
        case ZA_CALENDAR_DURATION: {
            const auto m = a.payload<calendar_duration>().data().contiguous();
            nan = holds_nan(m.data(), m.size());
            break;
        }
        default: math_msg::arg_error("不支持这种类型的输入。");
    }
    *out[0] = za_obj(nan);
}

}  // namespace zelv::internal
