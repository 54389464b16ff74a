// qz and ordqz: the generalized Schur form of a pair and the reordering of its eigenvalues.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/decompositions.hpp"
#include "linalg/nonfinite.hpp"
#include "linalg/transpose.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Computes the generalized Schur form of a square pair with LAPACK's gges, and moves chosen
// eigenvalues of an existing form to the upper left with tgsen. LAPACK's left factor is the
// conjugate transpose of the Q handed to the user, for whom Q*A*Z = AA, so it is transposed on the
// way out of qz and both on the way into and out of ordqz. The entry points check the inputs and
// choose one element type for them; the typed code then lets LAPACK overwrite converted copies.
[[noreturn]] void internal_error() { msg::arg_error("内部错误，请反馈给开发人员。"); }

// Compares the first count inputs with the row count of the first one, so 3 x 3 next to 4 x 4
// fails. 0 x 0 arrays pass, which is why the typed code has to handle order 0.
bool same_square_order(const value_inputs& in, std::size_t count) {
    const long n = getDimVec(in[0])[0];
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<long> d = getDimVec(in[i]);
        if (d.size() != 2 || d[0] != d[1] || d[0] != n) return false;
    }
    return true;
}

// Brings inputs of different classes, such as a real A beside a complex B, to the single type T
// that one LAPACK call needs.
template <class T> matrix<T> converted_copy(const value& v) { return working_copy<T>(*matrix_numeric_cast(v, code_of<T>())); }

template <class T> za_obj wrap(matrix<T> m) { return za_obj(code_of<T>(), new matrix<T>(std::move(m))); }

// The conjugate transpose of a square array (plain transpose for real T).
template <class T> matrix<T> adjoint(matrix<T> m) {
    za_obj t;
    transpose_value(wrap(std::move(m)), t, true);
    return std::move(t.payload<matrix<T>>());
}

// The output count k decides the work: the left Schur vectors from three outputs on, the right
// ones from four, eigenvectors from five. a and b become AA and BB in place.
template <class T> void qz_impl(const value_inputs& in, value_outputs& out) {
    matrix<T> a = converted_copy<T>(in[0]), b = converted_copy<T>(in[1]);
    const long n = a.rows();
    const std::size_t k = out.size();
    // Factors that are not asked for get a 1 x 1 array, because LAPACK requires a leading
    // dimension of at least 1 even for an array it does not use.
    matrix<T> vsl = k >= 3 ? matrix<T>(n, n) : matrix<T>(1, 1), vsr = k >= 4 ? matrix<T>(n, n) : matrix<T>(1, 1);
    matrix<T> vl, vr;
    if (n > 0) {
        const int order = lapack::to_int(n), lda = leading_dim(a), ldb = leading_dim(b);
        const char jobvsl = k >= 3 ? 'V' : 'N', jobvsr = k >= 4 ? 'V' : 'N';
        // gges has to be given room for the eigenvalues, although qz does not return them.
        std::vector<T> beta(static_cast<std::size_t>(n), T(0)), alpha(static_cast<std::size_t>(n), T(0));
        int info;
        // Complex eigenvalues fit in one alpha array; for real T the imaginary parts go into a
        // separate one.
        if constexpr (is_complex_v<T>) {
            info = lapack::gges<T>(jobvsl, jobvsr, order, a.data(), lda, b.data(), ldb, alpha.data(), beta.data(),
                                   vsl.data(), leading_dim(vsl), vsr.data(), leading_dim(vsr));
        } else {
            std::vector<T> alphai(static_cast<std::size_t>(n), T(0));
            info = lapack::gges(jobvsl, jobvsr, order, a.data(), lda, b.data(), ldb, alpha.data(), alphai.data(),
                                beta.data(), vsl.data(), leading_dim(vsl), vsr.data(), leading_dim(vsr));
        }
        if (info > 0) msg::arg_error("qz 分解失败, 输入矩阵不能包括 inf 和 nan。");
        // A negative info means an invalid argument in the call itself, not a failed iteration,
        // hence the different message.
        if (info < 0) internal_error();
        if (k >= 5) {
            vl = vsl;
            vr = vsr;
            // The assignments above may leave vl and vr sharing storage with vsl and vsr. tgevc
            // overwrites its arrays, and without private copies it would change the Schur vectors
            // that are returned below.
            make_private(vl);
            make_private(vr);
            // The fifth output is the right eigenvectors, so five outputs need only side 'R'; the
            // left ones are added for the sixth.
            info = lapack::tgevc<T>(k == 5 ? 'R' : 'B', order, a.data(), lda, b.data(), ldb, vl.data(), leading_dim(vl),
                                    vr.data(), leading_dim(vr));
            if (info > 0) msg::arg_error("qz 分解失败, 输入矩阵不能包括 inf 和 nan。");
            if (info < 0) internal_error();
        }
    } else {
        // Replaces the 1 x 1 placeholders, so that each factor of an empty pair is 0 x 0.
        vsl = vsr = vl = vr = matrix<T>(0, 0);
    }
    if (k >= 6) *out[5] = wrap(std::move(vl));
    if (k >= 5) *out[4] = wrap(std::move(vr));
    if (k >= 4) *out[3] = wrap(std::move(vsr));
    // gges yields A = VSL*AA*VSR^H, so Q = VSL^H is what satisfies Q*A*Z = AA.
    if (k >= 3) *out[2] = wrap(adjoint(std::move(vsl)));
    if (k >= 2) *out[1] = wrap(std::move(b));
    *out[0] = wrap(std::move(a));
}

// Wider than the types qz accepts: it keeps values of other kinds away from the size check, so
// that an integer pair of unequal sizes gets the size message before the type message.
bool is_array_value(int c) {
    return (c >= ZA_INT8 && c <= ZA_LOGICAL) || c == ZA_STRING || c == ZA_HANDLE || is_sparse_code(c) ||
           c == ZA_DATETIME || c == ZA_DURATION || c == ZA_CALENDAR_DURATION || c == ZA_CATEGORICAL;
}

}  // namespace

void builtin_qz(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 2, 3, 6);
    const int ta = in[0]->type(), tb = in[1]->type();
    if (!is_array_value(ta) || !is_array_value(tb)) msg::arg_error("输入矩阵必须是浮点稠密矩阵。");
    if (!same_square_order(in, 2)) msg::arg_error("输入矩阵必须是方阵且维度必须一致。");
    if (!is_floating_code(ta) || !is_floating_code(tb)) msg::arg_error("输入矩阵必须是浮点稠密矩阵。");
    // Without a mode this stays false, and a real pair is converted to complex and gets triangular
    // factors.
    bool real = false;
    if (in.size() == 3) {
        StringArgParser parser;
        parser.add_option("mode", {"complex", "real"});
        // The parsed value is the position in the option list, so 1 is "real".
        real = parser.parse(in, 2).at("mode") == 1;
    }
    const bool complex_input = ta >= ZA_COMPLEX_DOUBLE || tb >= ZA_COMPLEX_DOUBLE;
    if (real && complex_input) {
        write_io_flush(ZELV_IO_WARNING, msg::tr("将对复矩阵忽略 'real' 选项。\n"));
        real = false;
    }
    // LAPACK would only fail on these after the work; the pair is refused at once.
    if (has_nonfinite(*in[0]) || has_nonfinite(*in[1])) msg::arg_error("qz 分解失败, 输入矩阵不能包括 inf 和 nan。");
    // Double precision needs both inputs to be double; a double A with a complex single B is
    // computed in complex single.
    const bool dbl = (ta == ZA_DOUBLE || ta == ZA_COMPLEX_DOUBLE) && (tb == ZA_DOUBLE || tb == ZA_COMPLEX_DOUBLE);
    const int t = real ? (dbl ? ZA_DOUBLE : ZA_SINGLE) : (dbl ? ZA_COMPLEX_DOUBLE : ZA_COMPLEX_SINGLE);
    with_floating_type(t, [&]<class T>() { qz_impl<T>(in, out); });
}

namespace {

// The order matters: the first four values index the keyword table in selection_mode, and mode <=
// udo is the test for a region.
enum ordqz_select_mode { lhp, rhp, udi, udo, logical_select, clusters };

// The eigenvalues of the quasi-triangular pair: alpha (real parts for real T), alphai, beta.
template <class T> struct pair_spectrum {
    // Eigenvalue i is alpha[i] / beta[i], with alphai[i] adding the imaginary part for real T. The
    // parts are kept separate because beta may be 0, which stands for an infinite eigenvalue.
    std::vector<T> alpha, beta;
    // Stays zero for complex T, whose alpha already holds both parts.
    std::vector<real_t<T>> alphai;
};

// Written as a negated equality so that NaN counts as nonzero.
template <class T> bool nonzero(const T& x) {
    if constexpr (is_complex_v<T>) return !(x.real() == 0) || !(x.imag() == 0);
    else return !(x == 0);
}

template <class T> pair_spectrum<T> spectrum_of(matrix<T>& aa, matrix<T>& bb) {
    const long n = aa.rows();
    pair_spectrum<T> s;
    s.alpha.assign(static_cast<std::size_t>(n), T(0));
    s.beta.assign(static_cast<std::size_t>(n), T(0));
    s.alphai.assign(static_cast<std::size_t>(n), 0);
    if constexpr (is_complex_v<T>) {
        // A complex Schur form is strictly triangular. A real form with 2 x 2 blocks also ends
        // here if another input, such as Q, made the common type complex.
        for (long i = 0; i + 1 < n; ++i)
            if (nonzero(aa(i + 1, i))) msg::arg_error("AA 不支持输入复准上三角矩阵。");
        for (long i = 0; i < n; ++i) {
            s.alpha[static_cast<std::size_t>(i)] = aa(i, i);
            s.beta[static_cast<std::size_t>(i)] = bb(i, i);
        }
    } else {
        const int ld = leading_dim(aa);
        for (long i = 0; i < n;) {
            const std::size_t u = static_cast<std::size_t>(i);
            // A nonzero entry below the diagonal marks a 2 x 2 block with two eigenvalues, both
            // written by one call at u and u + 1. For n = 3 with such an entry in column 0, i runs
            // 0, 2, 3.
            if (i + 1 < n && nonzero(aa(i + 1, i))) {
                if (lapack::hgeqz2(&aa(i, i), &bb(i, i), ld, &s.alpha[u], &s.alphai[u], &s.beta[u]) != 0) internal_error();
                i += 2;
            } else {
                s.alpha[u] = aa(i, i);
                s.beta[u] = bb(i, i);
                i += 1;
            }
        }
    }
    return s;
}

// The comparisons are strict, so an eigenvalue on the unit circle is neither inside nor outside.
// mode has to be one of the four regions; the default branch serves udo.
template <class T> bool in_region(const pair_spectrum<T>& s, std::size_t i, int mode) {
    const T a = s.alpha[i], b = s.beta[i];
    if constexpr (is_complex_v<T>) {
        const T ab = a * b;
        switch (mode) {
        case lhp: return ab.real() < 0;
        case rhp: return ab.real() > 0;
        case udi: return nonzero(b) && std::abs(a / b) < 1;
        default: return nonzero(b) && std::abs(a / b) > 1;
        }
    } else {
        // Real T compares products instead of dividing, so beta = 0 needs no special case. alpha =
        // -2, beta = 4 gives -8 and lies in the left half; alpha = 1, im = 1, beta = 2 gives 2 < 4
        // and lies inside the circle.
        const T im = s.alphai[i];
        switch (mode) {
        case lhp: return a * b < 0;
        case rhp: return a * b > 0;
        case udi: return a * a + im * im < b * b;
        default: return a * a + im * im > b * b;
        }
    }
}

// The four arrays are n x n with leading dimension n, as reorder assumes. qt holds the conjugate
// transpose of the user's Q. Arrays and spectrum have to change together, which reorder does in
// one call.
template <class T> struct schur_pair {
    matrix<T> aa, bb, qt, z;
    pair_spectrum<T> s;
};

// Brings the positions marked in select to the front. s must already hold n entries per array,
// since tgsen writes the reordered eigenvalues there.
template <class T> void reorder(schur_pair<T>& p, const std::vector<int>& select) {
    const long n = p.aa.rows();
    // n also serves as the leading dimension, which LAPACK does not accept as 0.
    if (n == 0) return;
    const int order = lapack::to_int(n);
    int info;
    if constexpr (is_complex_v<T>)
        info = lapack::tgsen<T>(select.data(), order, p.aa.data(), order, p.bb.data(), order, p.s.alpha.data(),
                                p.s.beta.data(), p.qt.data(), order, p.z.data(), order);
    else
        info = lapack::tgsen(select.data(), order, p.aa.data(), order, p.bb.data(), order, p.s.alpha.data(),
                             p.s.alphai.data(), p.s.beta.data(), p.qt.data(), order, p.z.data(), order);
    if (info != 0) internal_error();
}

// Selects every position whose cluster number exceeds v; a 2 x 2 block moves whole, and the
// numbers follow their eigenvalues to the new positions.
template <class T> void move_above(schur_pair<T>& p, std::vector<int>& number, int v) {
    const long n = p.aa.rows();
    std::vector<int> select(static_cast<std::size_t>(n), 0);
    for (long i = 0; i < n; ++i) select[static_cast<std::size_t>(i)] = number[static_cast<std::size_t>(i)] > v;
    // Complex T has no blocks to keep together, because spectrum_of has already refused them.
    if constexpr (!is_complex_v<T>)
        for (long i = 0; i + 1 < n; ++i)
            if (nonzero(p.aa(i + 1, i)) && (select[i] || select[i + 1])) select[i] = select[i + 1] = 1;
    reorder(p, select);
    // Repeats on the numbers what tgsen did to the eigenvalues: selected ones first, then the
    // rest, each group in its old order. Numbers {1, 3, 2} with v = 1 become {3, 2, 1}.
    std::vector<int> moved;
    for (int pass = 1; pass >= 0; --pass)
        for (long i = 0; i < n; ++i)
            if (select[static_cast<std::size_t>(i)] == pass) moved.push_back(number[static_cast<std::size_t>(i)]);
    number = std::move(moved);
}

// Turns the fifth input into a mask or a list of cluster numbers, reads the eigenvalues off the
// pair, and reorders once for a mask or once per cluster step.
template <class T> void ordqz_impl(const value_inputs& in, value_outputs& out, int mode) {
    schur_pair<T> p{converted_copy<T>(in[0]), converted_copy<T>(in[1]), adjoint(converted_copy<T>(in[2])),
                    converted_copy<T>(in[3]), {}};
    // tgsen writes into qt, so the array that came back from the transpose must not be shared.
    make_private(p.qt);
    const long n = p.aa.rows();
    std::vector<int> select(static_cast<std::size_t>(n), 0), number;
    const za_obj& sel = *in[4];
    if (mode == logical_select) {
        const auto& m = sel.payload<matrix<bool>>();
        // One entry per eigenvalue is required; the linear index below then serves rows and
        // columns alike.
        if (m.size() != n) msg::arg_error("select 向量长度必须和矩阵特征值个数一致。");
        for (long i = 0; i < n; ++i) select[static_cast<std::size_t>(i)] = m(i) ? 1 : 0;
    } else if (mode == clusters) {
        za_obj ints;
        try {
            ints = sel.as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error("select 参数必须是数值向量。");
        }
        const auto& m = ints.payload<matrix<int>>();
        if (m.size() != n) msg::arg_error("select 向量长度必须和矩阵特征值个数一致。");
        for (long i = 0; i < n; ++i) number.push_back(m(i));
    }
    // Needed in each mode, not just for regions: it sizes the arrays that tgsen fills and rejects
    // a complex AA that is not triangular.
    p.s = spectrum_of(p.aa, p.bb);
    if (mode <= udo)
        for (long i = 0; i < n; ++i) select[static_cast<std::size_t>(i)] = in_region(p.s, static_cast<std::size_t>(i), mode);
    if (mode != clusters) {
        reorder(p, select);
    } else {
        // For {1, 3, 2, 3} the distinct numbers are 1, 2, 3. The step for 1 gives {3, 2, 3, 1} and
        // the step for 2 gives {3, 3, 2, 1}; the largest number needs no step, and a single
        // cluster is left as it is.
        std::vector<int> distinct = number;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        // Ascending numbers, each run placed behind the larger ones: the largest ends upper left.
        for (std::size_t r = 0; r + 1 < distinct.size(); ++r) move_above(p, number, distinct[r]);
    }
    const std::size_t k = out.size();
    if (k >= 4) *out[3] = wrap(std::move(p.z));
    // Back from LAPACK's left factor to the user's Q.
    if (k >= 3) *out[2] = wrap(adjoint(std::move(p.qt)));
    if (k >= 2) *out[1] = wrap(std::move(p.bb));
    *out[0] = wrap(std::move(p.aa));
}

// Text selects a region, a logical array is a mask, and other real numeric arrays hold cluster
// numbers, so a double [1 0 1] is read as clusters 1 and 0.
int selection_mode(const za_obj& sel) {
    const int t = sel.type();
    const bool keyword = (t == ZA_STRING && sel.payload<matrix<std::string>>().size() == 1) ||
                         (t == ZA_CHAR && is_option_text(sel));
    if (keyword) {
        std::string s = sel.as_string();
        // The cast to unsigned char is required, since std::tolower is undefined for negative char
        // values.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char* words[] = {"lhp", "rhp", "udi", "udo"};
        for (int m = lhp; m <= udo; ++m)
            if (s == words[m]) return m;
        msg::arg_error("未知的 keyword，可能的值：\"lhp, rhp, udi, udo\"。");
    }
    if ((t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_LOGICAL) {
        const std::vector<long> d = getDimVec(std::make_shared<const za_obj>(sel));
        // Only the shape is checked here; scalars and empty arrays pass, and ordqz_impl compares
        // the length with n.
        if (d.size() > 2 || (d[0] > 1 && d[1] > 1)) msg::arg_error("select 参数必须是个向量。");
        return t == ZA_LOGICAL ? logical_select : clusters;
    }
    msg::arg_error("opt 参数必须是字符串或数值数组。");
}

}  // namespace

// The four arrays share one type: a complex input makes it complex and a single input makes it
// single, so double AA and BB with a complex Q and a single Z run in complex single.
void builtin_ordqz(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 5, 5, 4);
    if (!same_square_order(in, 4)) msg::arg_error("输入矩阵必须是方阵且维度必须一致。");
    bool complex = false, single = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const int t = in[i]->type();
        if (!is_floating_code(t)) msg::arg_error("输入矩阵必须是浮点稠密矩阵。");
        complex = complex || t >= ZA_COMPLEX_DOUBLE;
        single = single || t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE;
    }
    // Resolved before the dispatch, so a bad selection fails before any array is converted.
    const int mode = selection_mode(*in[4]);
    const int t = complex ? (single ? ZA_COMPLEX_SINGLE : ZA_COMPLEX_DOUBLE) : (single ? ZA_SINGLE : ZA_DOUBLE);
    with_floating_type(t, [&]<class T>() { ordqz_impl<T>(in, out, mode); });
}

const char* const qz_help =
    "\nqz 广义特征值的广义舒尔 (QZ) 分解。\n\n"
    "    [AA,BB,Q,Z] = qz(A,B) 对方阵 A 和 B 执行 QZ 分解，使得 Q*A*Z = AA 且 Q*B*Z = BB。\n"
    "    如果 A 和 B 是实数，则 AA 和 BB 是上拟三角矩阵。如果 A 和 B 是复数，则 AA 和 BB 是三角矩阵。\n"
    "    Q 和 Z 是酉矩阵。\n\n"
    "    [AA,BB,Q,Z,V,W] = qz(A,B) 还返回矩阵 V 和 W，其列分别是 A 和 B 的左右广义特征向量。\n\n"
    "    [___] = qz(A,B,mode) 返回实数分解；如果 mode 是 \"complex\"，则返回可能的复数分解。\n"
    "    可以将此语法与上述语法中的任何输出参量结合使用。\n";

const char* const ordqz_help =
    "\nordqz 在 QZ 分解中将特征值重新排序。\n\n"
    "    [AAS,BBS,QS,ZS] = ordqz(AA,BB,Q,Z,select) 对 qz 分解 Q*A*Z = AA、Q*B*Z = BB 重新排序，"
    "使逻辑向量 select 选出的特征值 e(select) 位于 AAS 和 BBS 的左上角，其中 e = ordeig(AA,BB)。\n\n"
    "    [AAS,BBS,QS,ZS] = ordqz(AA,BB,Q,Z,keyword) 将 keyword 指定区域内的全部特征值移到左上角："
    "'lhp'（左半平面）、'rhp'（右半平面）、'udi'（单位圆内）、'udo'（单位圆外）。\n\n"
    "    [AAS,BBS,QS,ZS] = ordqz(AA,BB,Q,Z,clusters) 一次重排多个特征值簇，各簇沿对角线按编号降序排列，"
    "编号最大的簇位于左上角。\n";

}  // namespace zelv::internal
