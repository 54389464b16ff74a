// Band predicates (one scan with a lower and an upper bandwidth) and symmetry predicates (each
// element against its mirror, exactly in the element type), dense and sparse.
#include "predicates/band_symmetry.hpp"

#include <algorithm>
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// Creates the result object when the slot is empty; otherwise overwrites the existing object in
// place.
void store(value_outputs& out, bool v) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = za_obj(v);
}

// Must run before any in[i] or out[0] is touched, since neither the builtins nor store check sizes
// themselves.
void check_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, std::size_t max_in) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

// NaN compares unequal to zero and so counts as nonzero, while negative zero counts as zero. A
// complex value is nonzero if either part is.
template <class T> bool nonzero(const T& x) {
    if constexpr (is_complex_elem<T>)
        return x.real() != 0 || x.imag() != 0;
    else
        return x != T(0);
}

// ---- band ----------------------------------------------------------------------------------

// The last row inside the band of column c, without overflow for huge bandwidths.
inline long last_band_row(long c, long lower, long rows) { return lower >= rows - 1 - c ? rows - 1 : c + lower; }
// The first row inside the band, held at 0 near the left edge: with upper 2, column 5 starts at
// row 3 and column 1 at row 0.
inline long first_band_row(long c, long upper) { return c > upper ? c - upper : 0; }

// Reads only what lies outside the band, above it and then below it in each column, and stops at
// the first nonzero.
template <class T> bool dense_banded(const matrix<T>& m, long lower, long upper) {
    // The column pointers below assume columns lie end to end, so other layouts are brought into
    // that form first.
    if (!m.is_contiguous()) return dense_banded(m.contiguous(), lower, upper);
    const long rows = m.rows(), cols = m.cols();
    const T* d = m.data();
    for (long c = 0; c < cols; ++c) {
        const T* col = d + c * rows;
        // In a wide matrix the band can start below the last row. With 2 rows, upper 1 and column
        // 5 it starts at row 4; the clamp to 2 makes the loop test the whole column without
        // reading past it.
        const long top = std::min(rows, first_band_row(c, upper));
        for (long r = 0; r < top; ++r)
            if (nonzero(col[r])) return false;
        // With 4 rows and lower 1, column 0 has its last band row at 1, so rows 2 and 3 must be
        // zero.
        for (long r = std::max(top, last_band_row(c, lower, rows) + 1); r < rows; ++r)
            if (nonzero(col[r])) return false;
    }
    return true;
}

// Only stored entries are visited; a stored zero is a zero.
template <class T> bool sparse_banded(const sparse_matrix<T>& s, long lower, long upper) {
    const long rows = s.rows(), cols = s.cols();
    // Each column's entries end at its own je[c], not at the next column's start, so unused slots
    // between columns are never read.
    const long *jc = s.jc(), *je = s.jce(), *ir = s.ir();
    const T* pr = s.pr();
    for (long c = 0; c < cols; ++c) {
        const long top = first_band_row(c, upper), bottom = last_band_row(c, lower, rows);
        for (long k = jc[c]; k < je[c]; ++k)
            if ((ir[k] < top || ir[k] > bottom) && nonzero(pr[k])) return false;
    }
    return true;
}

template <int Code> bool dense_banded_of(const za_obj& a, long lower, long upper) {
    return dense_banded(a.payload<matrix<elem_t<Code>>>(), lower, upper);
}

// lower or upper -1: no limit on that side.
bool is_banded(const za_obj& a, long lower, long upper) {
    const int t = a.type();
    // The numeric ranges rely on consecutive codes. Logical matrices are accepted here, unlike in
    // the symmetry tests.
    const bool dense = (t >= 1 && t <= 12) || t == ZA_LOGICAL;
    const bool sparse = t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL;
    if (!dense && !sparse) msg::arg_error("输入参数 1 必须为数值矩阵或逻辑矩阵。");
    const auto& base = a.payload<matrix_base>();
    // An array with more dimensions is answered false, not refused. This precedes the empty test,
    // so an empty 3-D array is false while an empty matrix is true.
    if (base.ndims() != 2) return false;
    if (base.is_empty()) return true;
    // A limit of rows below, or cols above, reaches past every element, so the scans need no
    // separate case for an unlimited side.
    if (lower < 0) lower = base.rows();
    if (upper < 0) upper = base.cols();
    switch (t) {
    case 1: return dense_banded_of<1>(a, lower, upper);
    case 2: return dense_banded_of<2>(a, lower, upper);
    case 3: return dense_banded_of<3>(a, lower, upper);
    case 4: return dense_banded_of<4>(a, lower, upper);
    case 5: return dense_banded_of<5>(a, lower, upper);
    case 6: return dense_banded_of<6>(a, lower, upper);
    case 7: return dense_banded_of<7>(a, lower, upper);
    case 8: return dense_banded_of<8>(a, lower, upper);
    case 9: return dense_banded_of<9>(a, lower, upper);
    case 10: return dense_banded_of<10>(a, lower, upper);
    case 11: return dense_banded_of<11>(a, lower, upper);
    case 12: return dense_banded_of<12>(a, lower, upper);
    case ZA_LOGICAL: return dense_banded_of<14>(a, lower, upper);
    case ZA_SPARSE_DOUBLE: return sparse_banded(a.payload<sparse_matrix<double>>(), lower, upper);
    case ZA_SPARSE_SINGLE: return sparse_banded(a.payload<sparse_matrix<float>>(), lower, upper);
    case ZA_SPARSE_COMPLEX_DOUBLE: return sparse_banded(a.payload<sparse_matrix<std::complex<double>>>(), lower, upper);
    case ZA_SPARSE_COMPLEX_SINGLE: return sparse_banded(a.payload<sparse_matrix<std::complex<float>>>(), lower, upper);
    // Reached only by a sparse code without a case of its own, because the check above refused all
    // other types.
    default: return sparse_banded(a.payload<sparse_matrix<bool>>(), lower, upper);
    }
}

// Negative values must be refused here, since is_banded reads them as no limit. A conversion
// failing with invalid_argument becomes -1 and so ends in the same message; other exceptions pass
// through.
long bandwidth(const za_obj& v) {
    long w = -1;
    try {
        w = v.as_int();
    } catch (const std::invalid_argument&) {
        w = -1;
    }
    if (w < 0) msg::arg_error("第 2 个和第 3 个输入参数必须为非负整数标量。");
    return w;
}

// ---- symmetry ------------------------------------------------------------------------------

enum class mirror_test { symmetric, skew_symmetric, hermitian, skew_hermitian };

// x = A(r, c) against y = A(c, r); skew tests form the sum, integers exactly.
template <mirror_test Test, class T> bool mirror_pair(const T& x, const T& y) {
    constexpr bool skew = Test == mirror_test::skew_symmetric || Test == mirror_test::skew_hermitian;
    constexpr bool conj = Test == mirror_test::hermitian || Test == mirror_test::skew_hermitian;
    if constexpr (is_complex_elem<T>) {
        using P = typename T::value_type;
        // Conjugating y only flips its imaginary part. For the Hermitian test x = -2i and y = 2i
        // give yi = -2, a match; on the diagonal x equals y, so the imaginary part must be 0. Real
        // types ignore conj, so there the Hermitian tests equal the symmetric ones.
        const P yi = conj ? P(-y.imag()) : y.imag();
        if constexpr (skew)
            return P(x.real() + y.real()) == P(0) && P(x.imag() + yi) == P(0);
        else
            return x.real() == y.real() && x.imag() == yi;
    } else if constexpr (skew) {
        // The 128-bit sum cannot wrap. In 8 unsigned bits 200 + 56 would become 0 and look skew;
        // here it is 256 and fails.
        if constexpr (std::is_integral_v<T>)
            return static_cast<__int128>(x) + static_cast<__int128>(y) == 0;
        else
            return T(x + y) == T(0);
    } else {
        // NaN differs from itself, so a NaN anywhere, even on the diagonal, makes the matrix not
        // symmetric.
        return x == y;
    }
}

// The lower triangle column by column, read in place through the strides.
template <mirror_test Test, class T> bool dense_mirror_scan(const matrix<T>& m) {
    // Requires a square matrix, which symmetry_entry ensures: n bounds both indices. The strides
    // let any layout be read without a contiguous form.
    const long n = m.rows();
    const long s0 = m.stride(0), s1 = m.stride(1);
    const T* d = m.data();
    // Starting at r = c includes the diagonal, which the skew tests need: there an element is
    // added to itself, or to its conjugate. The upper triangle needs no pass, as each pair is
    // tested once.
    for (long c = 0; c < n; ++c)
        for (long r = c; r < n; ++r)
            if (!mirror_pair<Test>(d[r * s0 + c * s1], d[c * s0 + r * s1])) return false;
    return true;
}

// Column c of A merged with column c of its transpose: positions stored on one side only meet a
// zero, so stored zeros and free slots do not change the answer.
template <mirror_test Test, class T> bool sparse_mirror_match(const sparse_matrix<T>& a) {
    // Column c of t holds row c of a, so the mirror elements can be walked in step instead of
    // searched for.
    const sparse_matrix<T> t = a.transpose();
    const long n = a.cols();
    const long *ajc = a.jc(), *aje = a.jce(), *air = a.ir();
    const long *tjc = t.jc(), *tje = t.jce(), *tir = t.ir();
    const T* apr = a.pr();
    const T* tpr = t.pr();
    for (long c = 0; c < n; ++c) {
        long ka = ajc[c], kt = tjc[c];
        const long ea = aje[c], et = tje[c];
        while (ka < ea || kt < et) {
            // A side that has run out reports row n, greater than any real row, so the other side
            // is drained against zeros. The merge needs ascending rows within a column: rows 0, 2
            // against row 1 are handled as 0, 1, 2, each facing a zero.
            const long ra = ka < ea ? air[ka] : n;
            const long rt = kt < et ? tir[kt] : n;
            bool ok;
            if (ra == rt)
                ok = mirror_pair<Test>(apr[ka++], tpr[kt++]);
            else if (ra < rt)
                ok = mirror_pair<Test>(apr[ka++], T{});
            else
                ok = mirror_pair<Test>(T{}, tpr[kt++]);
            if (!ok) return false;
        }
    }
    return true;
}

template <mirror_test Test, int Code> bool dense_mirror_of(const za_obj& a) {
    return dense_mirror_scan<Test>(a.payload<matrix<elem_t<Code>>>());
}

// Has no case for logical matrices; symmetry_entry must refuse them first, or the default would
// read them as sparse complex single.
template <mirror_test Test> bool mirror_test_of(const za_obj& a) {
    switch (a.type()) {
    case 1: return dense_mirror_of<Test, 1>(a);
    case 2: return dense_mirror_of<Test, 2>(a);
    case 3: return dense_mirror_of<Test, 3>(a);
    case 4: return dense_mirror_of<Test, 4>(a);
    case 5: return dense_mirror_of<Test, 5>(a);
    case 6: return dense_mirror_of<Test, 6>(a);
    case 7: return dense_mirror_of<Test, 7>(a);
    case 8: return dense_mirror_of<Test, 8>(a);
    case 9: return dense_mirror_of<Test, 9>(a);
    case 10: return dense_mirror_of<Test, 10>(a);
    case 11: return dense_mirror_of<Test, 11>(a);
    case 12: return dense_mirror_of<Test, 12>(a);
    case ZA_SPARSE_DOUBLE: return sparse_mirror_match<Test>(a.payload<sparse_matrix<double>>());
    case ZA_SPARSE_SINGLE: return sparse_mirror_match<Test>(a.payload<sparse_matrix<float>>());
    case ZA_SPARSE_COMPLEX_DOUBLE: return sparse_mirror_match<Test>(a.payload<sparse_matrix<std::complex<double>>>());
    default: return sparse_mirror_match<Test>(a.payload<sparse_matrix<std::complex<float>>>());
    }
}

// Argument handling shared by issymmetric and ishermitian; the result is written by the test.
template <mirror_test Plain, mirror_test Skew> void symmetry_entry(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 1, 2);
    const za_obj& a = *in[0];
    const int t = a.type();
    if (!((t >= 1 && t <= 12) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE)))
        msg::arg_error("输入参数 1 必须为数值矩阵。");
    bool skew = false;
    if (in.size() == 2) {
        const za_obj& opt = *in[1];
        bool ok = false;
        // Only a string scalar, or a char array that is empty or a single row, is converted to
        // text. Anything else leaves ok false and gets the option message.
        if (opt.type() == ZA_STRING) {
            ok = opt.payload<matrix<std::string>>().is_scalar();
        } else if (opt.type() == ZA_CHAR) {
            const auto& c = opt.payload<matrix<char>>();
            ok = c.is_empty() || (c.ndims() == 2 && c.rows() == 1);
        }
        const std::string text = ok ? opt.as_string() : std::string();
        // The word must match in full and in lower case; prefixes are not accepted as they are for
        // isapprox levels.
        if (ok && text == "skew")
            skew = true;
        else if (!(ok && text == "nonskew"))
            msg::arg_error("参数 2 必须为 'skew' 或者 'nonskew'。");
    }
    const auto& base = a.payload<matrix_base>();
    // A non-square input is answered false, but only after the option was checked, so a bad option
    // still raises an error. A 0-by-0 matrix goes on to the scan, finds no pair to fail and yields
    // true.
    if (base.ndims() != 2 || base.rows() != base.cols()) return store(out, false);
    store(out, skew ? mirror_test_of<Skew>(a) : mirror_test_of<Plain>(a));
}

}  // namespace

// Both bandwidths are checked before the matrix, so a bad bandwidth is reported first.
void builtin_isbanded(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 3, 3);
    const long lower = bandwidth(*in[1]);
    const long upper = bandwidth(*in[2]);
    store(out, is_banded(*in[0], lower, upper));
}

// With both limits 0 the band of column c is row c alone.
void builtin_isdiag(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 1, 1);
    store(out, is_banded(*in[0], 0, 0));
}

// Lifting the lower limit leaves only the part above the diagonal to be tested.
void builtin_istril(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 1, 1);
    store(out, is_banded(*in[0], -1, 0));
}

// The reverse of istril: only the part below the diagonal is tested.
void builtin_istriu(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 1, 1);
    store(out, is_banded(*in[0], 0, -1));
}

void builtin_issymmetric(value_inputs& in, value_outputs& out) {
    symmetry_entry<mirror_test::symmetric, mirror_test::skew_symmetric>(in, out);
}

// For real matrices this gives the same answers as issymmetric.
void builtin_ishermitian(value_inputs& in, value_outputs& out) {
    symmetry_entry<mirror_test::hermitian, mirror_test::skew_hermitian>(in, out);
}

// In the example only the two corners lie outside the band, row 2 of column 0 and row 0 of column
// 2; both are 0, so the answer is true.
const char* const isbanded_help =
    "\nisbanded 判断矩阵是否在指定带宽之内。\n\n    tf = isbanded(A, lower, upper)\n\n    A 的所有非零元素都位于主对角线下方 lower "
    "条、上方 upper 条对角线之内时返回逻辑 1。\n\n示例：\n    isbanded([1 2 0; 3 4 5; 0 6 7], 1, 1)\n";
const char* const isdiag_help =
    "\nisdiag 判断矩阵是否为对角矩阵。\n\n    tf = isdiag(A)\n\n    A 的所有非零元素都位于主对角线上时返回逻辑 1。\n\n示例：\n"
    "    isdiag(eye(3))\n";
const char* const istril_help =
    "\nistril 判断矩阵是否为下三角矩阵。\n\n    tf = istril(A)\n\n    主对角线上方的元素全为零时返回逻辑 1。\n\n示例：\n"
    "    istril([1 0; 2 3])\n";
const char* const istriu_help =
    "\nistriu 判断矩阵是否为上三角矩阵。\n\n    tf = istriu(A)\n\n    主对角线下方的元素全为零时返回逻辑 1。\n\n示例：\n"
    "    istriu([1 2; 0 3])\n";
const char* const issymmetric_help =
    "\nissymmetric 判断矩阵是否对称。\n\n    tf = issymmetric(A)\n    tf = issymmetric(A, 'skew')\n\n    A 为方阵且等于其转置时返回"
    "逻辑 1；使用 'skew' 时判断 A 与其转置之和是否为零。比较是精确的。\n\n示例：\n    issymmetric([1 2; 2 1])\n";
// The example is Hermitian but not symmetric: -2i equals the conjugate of 2i, not 2i itself.
const char* const ishermitian_help =
    "\nishermitian 判断矩阵是否为 Hermitian 矩阵。\n\n    tf = ishermitian(A)\n    tf = ishermitian(A, 'skew')\n\n    A 为方阵且等于其"
    "共轭转置时返回逻辑 1；使用 'skew' 时判断 A 与其共轭转置之和是否为零。\n\n示例：\n    ishermitian([1 2i; -2i 1])\n";

}  // namespace zelv::internal
