// sum of the sparse classes: column sums, row sums, the all-element sum; results stay sparse.
#include <zelvara/zv_core/sparse.hpp>

#include "reduce_common.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

using namespace reduce;

// Decides whether a sum is stored. NaN compares unequal to 0, so a NaN sum counts as nonzero and
// is kept; a complex value is zero only if both parts are.
template <class R>
bool is_zero(const R& x) {
    if constexpr (is_complex_v<R>) return x.real() == 0 && x.imag() == 0;
    else return x == R(0);
}

// The last branch takes whatever is not one of the four floating types, which here means bool.
template <class R> constexpr za_type sparse_code() {
    if constexpr (std::is_same_v<R, double>) return ZA_SPARSE_DOUBLE;
    else if constexpr (std::is_same_v<R, float>) return ZA_SPARSE_SINGLE;
    else if constexpr (std::is_same_v<R, std::complex<double>>) return ZA_SPARSE_COMPLEX_DOUBLE;
    else if constexpr (std::is_same_v<R, std::complex<float>>) return ZA_SPARSE_COMPLEX_SINGLE;
    else return ZA_SPARSE_LOGICAL;
}

// Builds the result from column-major entries (row index and value per entry, counts per column).
template <class R>
std::shared_ptr<za_obj> make_sparse(long rows, long cols, const std::vector<long>& ir, const std::vector<long>& jc,
                                    const std::vector<R>& values) {
    // A vector<bool> has no plain array of bool to point at, so the values are copied into one.
    // The extra slot keeps the array non-empty when there are no values.
    std::unique_ptr<R[]> pr(new R[values.size() + 1]);
    std::copy(values.begin(), values.end(), pr.get());
    return std::make_shared<za_obj>(sparse_code<R>(), new sparse_matrix<R>(rows, cols, static_cast<long>(values.size()),
                                                                           ir.data(), jc.data(), pr.get()));
}

// A logical R is an OR. Otherwise a NaN is skipped under omit, or added so that it spreads through
// the sum.
template <class T, class R>
void accumulate(R& acc, const T& x, bool omit) {
    if constexpr (std::is_same_v<R, bool>) {
        acc = acc || x;
    } else {
        if (omit && is_nan(x)) return;
        acc += widen<R>(x);
    }
}

// Works on stored entries alone, since the absent ones are zeros and add nothing. The order of the
// cases matters: 'all' ignores dim, and a matrix without stored entries needs just its result
// size.
template <class T, class R>
void sum_sparse_kernel(const inputs_t& in, outputs_t& out, const reduction_options& opt) {
    const auto& s = in[0]->payload<sparse_matrix<T>>();
    const long rows = s.rows(), cols = s.cols();
    const bool omit = opt.omit_nan();
    // Column c owns the positions from jc()[c] up to, but not including, jce()[c]. The end is
    // taken from its own array, not from the start of the next column.
    auto for_entries = [&](auto&& f) {
        for (long c = 0; c < cols; ++c)
            for (long p = s.jc()[c]; p < s.jce()[c]; ++p) f(s.ir()[p], c, s.pr()[p]);
    };
    if (opt.all) {
        R acc = R(0);
        // The callback cannot break out of the loops in for_entries, so after a NaN this flag
        // makes the remaining calls return at once and protects the NaN in acc.
        bool stopped = false;
        for_entries([&](long, long, const T& x) {
            if (stopped) return;
            if constexpr (!std::is_same_v<R, bool>) {
                if (!omit && is_nan(x)) {
                    acc = quiet_nan<R>();
                    stopped = true;
                    return;
                }
            }
            accumulate(acc, x, omit);
        });
        // The column bounds {0, 1} give the single column of the 1-by-1 result one entry, in row
        // 0.
        out[0] = make_sparse<R>(1, 1, {0}, {0, 1}, {acc});
        return;
    }
    const long nnz = s.nnz();
    long dim = opt.dim;
    if (nnz == 0) {
        long r = rows, c = cols;
        if (dim < 0) {
            r = 1;
            // Without a dimension, 0-by-0 and one-row inputs give 1-by-1, and 3-by-4 gives 1-by-4.
            // A dimension above 2 leaves both sizes alone.
            c = (rows == 0 && cols == 0) || rows == 1 ? 1 : cols;
        } else if (dim == 1) {
            r = 1;
        } else if (dim == 2) {
            c = 1;
        }
        out[0] = std::make_shared<za_obj>(sparse_code<R>(), new sparse_matrix<R>(r, c, 0));
        return;
    }
    // Picks the first dimension whose length is not 1; a 1-by-1 matrix falls back to 1.
    if (dim < 0) dim = rows != 1 ? 1 : (cols != 1 ? 2 : 1);
    std::vector<long> ir, jc(1, 0);
    std::vector<R> values;
    if (dim == 1) {
        for (long c = 0; c < cols; ++c) {
            R acc = R(0);
            for (long p = s.jc()[c]; p < s.jce()[c]; ++p) accumulate(acc, s.pr()[p], omit);
            // Columns without entries, and columns whose entries cancel, store nothing. For
            // columns {2, 3}, {} and {4, -4} the values are {5} and jc becomes {0, 1, 1, 1}.
            if (s.jce()[c] > s.jc()[c] && !is_zero(acc)) {
                ir.push_back(0);
                values.push_back(acc);
            }
            // Runs for stored and skipped columns alike, because jc needs cols + 1 bounds.
            jc.push_back(static_cast<long>(values.size()));
        }
        out[0] = make_sparse<R>(1, cols, ir, jc, values);
    } else if (dim == 2) {
        // Not a std::vector: vector<bool> hands out proxies, not references.
        std::unique_ptr<R[]> acc(new R[static_cast<std::size_t>(rows) + 1]);
        // new R[] leaves the built-in number types uninitialised, so the row sums need this start
        // value.
        std::fill(acc.get(), acc.get() + rows, R(0));
        for_entries([&](long r, long, const T& x) { accumulate(acc[static_cast<std::size_t>(r)], x, omit); });
        // Entries arrive column by column, so their rows come in mixed order. Collecting into acc
        // and scanning it upwards yields row indices in ascending order.
        for (long r = 0; r < rows; ++r)
            if (!is_zero(acc[static_cast<std::size_t>(r)])) {
                ir.push_back(r);
                values.push_back(acc[static_cast<std::size_t>(r)]);
            }
        jc.push_back(static_cast<long>(values.size()));
        out[0] = make_sparse<R>(rows, 1, ir, jc, values);
    } else if (!omit && std::is_same_v<T, R>) {
        // With equal types and NaN kept, no element changes, so the input object is copied whole.
        out[0] = std::make_shared<za_obj>(*in[0]);
    } else {
        // Along a dimension beyond the second the matrix is its own sum; omitting NaN drops
        // stored NaN and zero entries.
        for (long c = 0; c < cols; ++c) {
            for (long p = s.jc()[c]; p < s.jce()[c]; ++p) {
                const T& x = s.pr()[p];
                if (omit && (is_nan(x) || is_zero(x))) continue;
                ir.push_back(s.ir()[p]);
                values.push_back(widen<R>(x));
            }
            jc.push_back(static_cast<long>(values.size()));
        }
        out[0] = make_sparse<R>(rows, cols, ir, jc, values);
    }
}

}  // namespace

// The outtype matters for some classes only. 'double' widens the two single classes, which
// otherwise keep their precision, and 'native' turns a logical sum into an OR instead of a count.
// The double classes give the same result under each outtype.
void sum_sparse(const reduction_inputs& in, reduction_outputs& out, const reduction_options& opt) {
    const bool native = opt.outtype == outtype_native, widen_single = opt.outtype == outtype_double;
    switch (in[0]->type()) {
        case ZA_SPARSE_DOUBLE: return sum_sparse_kernel<double, double>(in, out, opt);
        case ZA_SPARSE_SINGLE:
            return widen_single ? sum_sparse_kernel<float, double>(in, out, opt) : sum_sparse_kernel<float, float>(in, out, opt);
        case ZA_SPARSE_COMPLEX_DOUBLE: return sum_sparse_kernel<std::complex<double>, std::complex<double>>(in, out, opt);
        case ZA_SPARSE_COMPLEX_SINGLE:
            return widen_single ? sum_sparse_kernel<std::complex<float>, std::complex<double>>(in, out, opt)
                                : sum_sparse_kernel<std::complex<float>, std::complex<float>>(in, out, opt);
        default:
            return native ? sum_sparse_kernel<bool, bool>(in, out, opt) : sum_sparse_kernel<bool, double>(in, out, opt);
    }
}

}  // namespace zelv::internal
