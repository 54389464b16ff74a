// vecnorm of the sparse classes: column norms or row norms over the stored entries, sparse
// results holding the norms that are not zero.
#include <vector>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../linalg/lapack_norms.hpp"
#include "../message.hpp"
#include "vecnorm.hpp"

namespace zelv::internal {

namespace {

using namespace vecnorm_rules;

// The type modulus returns for an element of T; norms, running sums and the result's values are
// held in it.
template <class T> using real_t = decltype(modulus(T{}));

template <class R> constexpr za_type sparse_code() { return std::is_same_v<R, double> ? ZA_SPARSE_DOUBLE : ZA_SPARSE_SINGLE; }

// The running maximum passes over NaN moduli.
template <class R> void running_max(R& m, R a) {
    // A comparison with NaN is false, so m stays: from 3, a NaN leaves 3 and a 5 gives 5.
    if (a > m) m = a;
}

// Norm of n adjacent stored entries. n is the count of stored entries in the column, not its
// number of rows.
template <class T, vecnorm_kind kind> real_t<T> column_norm(long n, const T* x, double p) {
    using R = real_t<T>;
    // A column without stored entries has norm 0, which sparse_kernel then leaves out of the
    // result.
    if (n == 0) return R(0);
    if constexpr (kind == vecnorm_kind::one) {
        if constexpr (std::is_floating_point_v<T>) return lapack::asum(n, x, 1);
        else return lapack::modulus_sum(n, x);
    } else if constexpr (kind == vecnorm_kind::two) {
        return lapack::nrm2(n, x, 1);
    } else if constexpr (kind == vecnorm_kind::infinity) {
        R m = 0;
        for (long i = 0; i < n; ++i) running_max(m, modulus(x[i]));
        return m;
    } else {
        R sum = 0, largest = 0;
        for (long i = 0; i < n; ++i) {
            const R a = modulus(x[i]);
            sum = add_power(sum, a, p);
            running_max(largest, a);
        }
        // The callback sums the same entries again, scaled by m, for the case where the plain sum
        // cannot be used.
        return general_norm(sum, largest, p, [&](double m) { return scaled_power_sum(n, x, 1, m, p); });
    }
}

// Row norms, the entries visited column by column. The kinds two and general add plain powers
// and sum again, scaled by the row's largest modulus, the rows whose plain sum overflowed.
template <class T, vecnorm_kind kind> std::vector<real_t<T>> row_norms(const sparse_matrix<T>& s, double p) {
    using R = real_t<T>;
    const long rows = s.rows(), cols = s.cols();
    const long* jc = s.jc();
    const long* ir = s.ir();
    const T* pr = s.pr();
    std::vector<R> v(static_cast<std::size_t>(rows), R(0));
    // Calls f with the row and modulus of each stored entry. Column c owns positions jc[c] up to,
    // but not including, jc[c + 1], so an empty column is passed over.
    auto for_entries = [&](auto&& f) {
        for (long c = 0; c < cols; ++c)
            for (long k = jc[c]; k < jc[c + 1]; ++k) f(ir[k], modulus(pr[k]));
    };
    if constexpr (kind == vecnorm_kind::one) {
        for_entries([&](long r, R a) { v[r] += a; });
    } else if constexpr (kind == vecnorm_kind::infinity) {
        for_entries([&](long r, R a) { running_max(v[r], a); });
    } else {
        const double q = kind == vecnorm_kind::two ? 2.0 : p;
        std::vector<R> largest(static_cast<std::size_t>(rows), R(0));
        for_entries([&](long r, R a) {
            // The square is formed in R, so a single entry of 1e20 already makes the sum infinite
            // although the norm itself fits; the second pass below repairs such rows.
            if constexpr (kind == vecnorm_kind::two) v[r] += a * a;
            else v[r] = add_power(v[r], a, q);
            running_max(largest[r], a);
        });
        // Stays empty, and the second pass is skipped, unless some row overflowed. Once filled, -1
        // marks a row whose plain sum is good and 0 starts the sum of a row to be redone.
        std::vector<double> scaled;
        for (long r = 0; r < rows; ++r) {
            // A row with an infinite entry is kept out: dividing infinity by itself would give
            // NaN.
            const bool overflow = std::isfinite(largest[r]) && (std::isinf(v[r]) || std::isinf(std::pow(double(largest[r]), q)));
            if (overflow && scaled.empty()) scaled.assign(static_cast<std::size_t>(rows), -1.0);
            if (overflow) scaled[r] = 0;
        }
        if (!scaled.empty())
            for_entries([&](long r, R a) {
                // Division by the row's largest modulus keeps each term at 1 or below for positive
                // q. Doubles 3e200 and 4e200 with q = 2 add 0.5625 and 1; the root of 1.5625 is
                // 1.25, and 1.25 times 4e200 gives 5e200.
                if (scaled[r] >= 0) scaled[r] += std::pow(static_cast<double>(a) / static_cast<double>(largest[r]), q);
            });
        for (long r = 0; r < rows; ++r) {
            // The scaled sum must be tried first, since v[r] may still hold the overflowed
            // infinity. An infinite entry decides the row next, and only the remaining rows take
            // the root of their plain sum.
            if (!scaled.empty() && scaled[r] >= 0) v[r] = static_cast<R>(static_cast<double>(largest[r]) * std::pow(scaled[r], 1.0 / q));
            else if (std::isinf(largest[r])) v[r] = largest[r];
            else if constexpr (kind == vecnorm_kind::two) v[r] = std::sqrt(v[r]);
            else v[r] = static_cast<R>(std::pow(static_cast<double>(v[r]), 1.0 / q));
        }
    }
    return v;
}

// Computes the norms into a dense vector v, then packs them into a sparse 1-by-cols (dim 1) or
// rows-by-1 (dim 2) result.
template <class T, vecnorm_kind kind> void sparse_kernel(const sparse_matrix<T>& s, reduction_outputs& out, std::int64_t dim, double p) {
    using R = real_t<T>;
    const long rows = s.rows(), cols = s.cols();
    // An input without rows or columns gives a 0-by-0 result whatever dim is, as this comes before
    // the check of dim.
    if (rows == 0 || cols == 0) {
        out[0] = std::make_shared<za_obj>(sparse_code<R>(), new sparse_matrix<R>(0, 0, 0));
        return;
    }
    if (dim != 1 && dim != 2) math_msg::arg_error("稀疏矩阵只支持处理第 1 和第 2 维度。");
    std::vector<R> v;
    if (dim == 1) {
        v.resize(static_cast<std::size_t>(cols));
        const long* jc = s.jc();
        // The second argument is the columns plus the stored entries. Each column writes only its
        // own v[c], so the ranges do not depend on each other.
        for_vectors(cols, cols + jc[cols], [&](long first, long last) {
            for (long c = first; c < last; ++c) v[c] = column_norm<T, kind>(jc[c + 1] - jc[c], s.pr() + jc[c], p);
        });
    } else {
        v = row_norms<T, kind>(s, p);
    }
    // NaN norms are stored, zero norms are not.
    const long count = static_cast<long>(v.size());
    long nnz = 0;
    for (long i = 0; i < count; ++i) nnz += v[i] != 0;
    // The spare element keeps ir and values from being empty when all norms are zero, so data()
    // still points to storage.
    std::vector<long> ir(static_cast<std::size_t>(nnz + 1), 0), jc(static_cast<std::size_t>(dim == 1 ? cols + 1 : 2), 0);
    std::vector<R> values(static_cast<std::size_t>(nnz + 1), R(0));
    // Norms 5, 0, 2 give values 5, 2 in both cases. For dim 1, ir is 0, 0 and jc is 0, 1, 1, 2;
    // for dim 2, ir is 0, 2 and jc is 0, 2.
    for (long i = 0, k = 0; i < count; ++i) {
        if (v[i] != 0) {
            values[k] = v[i];
            ir[k] = dim == 1 ? 0 : i;
            ++k;
        }
        if (dim == 1) jc[i + 1] = k;
    }
    if (dim == 2) jc[1] = nnz;
    out[0] = std::make_shared<za_obj>(sparse_code<R>(), new sparse_matrix<R>(dim == 1 ? 1 : rows, dim == 1 ? cols : 1, nnz,
                                                                            ir.data(), jc.data(), values.data()));
}

}  // namespace

template <class T>
void vecnorm_sparse(const reduction_inputs& in, reduction_outputs& out, std::int64_t dim, double p, vecnorm_kind kind) {
    const auto& s = in[0]->payload<sparse_matrix<T>>();
    // -1 picks the first dimension whose size is not 1: a 1-by-5 matrix uses dimension 2, a 1-by-1
    // matrix dimension 1.
    if (dim == -1) dim = s.rows() != 1 ? 1 : s.cols() != 1 ? 2 : 1;
    // Leaving here means that sparse_kernel refuses only values below 1.
    if (dim > 2) return vecnorm_beyond(in, out);
    switch (kind) {
        case vecnorm_kind::one: return sparse_kernel<T, vecnorm_kind::one>(s, out, dim, p);
        case vecnorm_kind::two: return sparse_kernel<T, vecnorm_kind::two>(s, out, dim, p);
        case vecnorm_kind::infinity: return sparse_kernel<T, vecnorm_kind::infinity>(s, out, dim, p);
        case vecnorm_kind::general: return sparse_kernel<T, vecnorm_kind::general>(s, out, dim, p);
    }
}

// The template's body is visible only in this unit, so callers elsewhere can link just the element
// types instantiated here.
template void vecnorm_sparse<double>(const reduction_inputs&, reduction_outputs&, std::int64_t, double, vecnorm_kind);
template void vecnorm_sparse<float>(const reduction_inputs&, reduction_outputs&, std::int64_t, double, vecnorm_kind);
template void vecnorm_sparse<std::complex<double>>(const reduction_inputs&, reduction_outputs&, std::int64_t, double,
                                                   vecnorm_kind);
template void vecnorm_sparse<std::complex<float>>(const reduction_inputs&, reduction_outputs&, std::int64_t, double,
                                                  vecnorm_kind);

}  // namespace zelv::internal
