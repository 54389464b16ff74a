/*
 * Looks for NaN or infinite elements and stops at the first one found. The overload on a runtime
 * value picks the element type from its code and calls the typed one, which hands scan one gapless
 * run, copying first when the storage has gaps. Small runs are read on the calling thread, longer
 * ones by an OpenMP team sharing one flag.
 */
#include "linalg/nonfinite.hpp"

#include <atomic>
#include <cmath>

#include <omp.h>

#include "linalg/operand.hpp"

namespace zelv::internal {

namespace {

template <class R> bool bad(R x, bool nan_only) { return nan_only ? std::isnan(x) : !std::isfinite(x); }
template <class R> bool bad(std::complex<R> x, bool nan_only) {
    return bad(x.real(), nan_only) || bad(x.imag(), nan_only);
}

// Below this many elements a thread team costs more than the scan.
constexpr long parallel_threshold = 1024;

template <class T> bool scan(const T* p, long n, bool nan_only) {
    if (n <= parallel_threshold) {
        for (long i = 0; i < n; ++i)
            if (bad(p[i], nan_only)) return true;
        return false;
    }
    std::atomic<bool> found{false};
#pragma omp parallel
    {
        const long t = omp_get_num_threads(), id = omp_get_thread_num();
        const long base = n / t, extra = n % t;
        // The first extra threads take one element more, so the ranges meet exactly: n = 1026 on 4
        // threads starts at 0, 257, 514 and 770.
        const long first = id * base + (id < extra ? id : extra);
        const long last = first + base + (id < extra ? 1 : 0);
        // Relaxed order is enough, as the flag only turns from false to true and guards no other
        // data.
        for (long i = first; i < last && !found.load(std::memory_order_relaxed); ++i)
            if (bad(p[i], nan_only)) found.store(true, std::memory_order_relaxed);
    }
    return found.load();
}

}  // namespace

template <class T> bool has_nonfinite(const matrix<T>& m, bool nan_only) {
    if (m.size() <= 0) return false;
    if (m.is_contiguous()) return scan(m.data(), m.size(), nan_only);
    const matrix<T> c = m.contiguous();
    return scan(c.data(), c.size(), nan_only);
}

bool has_nonfinite(const za_obj& v, bool nan_only) {
    if (!linalg::is_floating_code(v.type())) return false;
    return linalg::with_floating_type(v.type(), [&]<class T>() { return has_nonfinite(v.payload<matrix<T>>(), nan_only); });
}

template bool has_nonfinite<double>(const matrix<double>&, bool);
template bool has_nonfinite<float>(const matrix<float>&, bool);
template bool has_nonfinite<std::complex<double>>(const matrix<std::complex<double>>&, bool);
template bool has_nonfinite<std::complex<float>>(const matrix<std::complex<float>>&, bool);

}  // namespace zelv::internal
