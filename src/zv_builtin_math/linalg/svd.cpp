// svd and the singular value core.
#include "linalg/svd.hpp"

#include <algorithm>
#include <vector>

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

// Up to this size in both dimensions QR iteration; beyond it divide and conquer.
constexpr long qr_iteration_limit = 100;

// A slot without an object gets a new one; a filled slot keeps its object and has the value
// replaced, so other holders of that object see the result too.
void set_output(value_outputs& outputs, std::size_t i, za_obj v) {
    if (!outputs[i]) outputs[i] = std::make_shared<za_obj>();
    *outputs[i] = std::move(v);
}

// Sizes the factors from mode and output count, fills them by one of three routes (empty,
// non-finite, LAPACK), then packs S and turns V' into V. The matrices u, s and vt are allocated at
// final size first, because LAPACK writes straight into them.
template <class T> void singular_values_typed(int mode, const za_obj& a, value_outputs& outputs, bool vector_form) {
    using R = real_t<T>;
    const matrix<T>& src = a.payload<matrix<T>>();
    const long m = src.rows(), n = src.cols(), k = std::min(m, n);
    const std::size_t nout = outputs.size();
    // Mode 2 with m <= n falls back to the full form. With mode 2 a 5x3 input gives U 5x3, while a
    // 3x5 input gives U 3x3 and V 5x5.
    const bool economy = mode == 1 || (mode == 2 && m > n);
    matrix<R> s(k, 1);
    // An output that was not asked for stays 0x0, which makes the fills below harmless for it.
    matrix<T> u = nout >= 2 ? matrix<T>(m, economy ? k : m) : matrix<T>(0, 0);
    matrix<T> vt = nout == 3 ? matrix<T>(economy ? k : n, n) : matrix<T>(0, 0);
    // LAPACK is bypassed for an empty input. A full 0x3 case gives U 0x0, V' the 3x3 identity and
    // an empty S.
    if (k == 0) {
        set_unit_diagonal(u);
        set_unit_diagonal(vt);
    } else if (has_nonfinite(src)) {
        // The shapes stay those of a normal result; the iteration never sees NaN or Inf.
        fill(s, nan_of<R>());
        fill(u, nan_of<T>());
        fill(vt, nan_of<T>());
    } else {
        // LAPACK destroys its input, so it works on a copy and the caller's matrix stays intact.
        matrix<T> c = working_copy<T>(a);
        // 'N' computes no vectors, 'S' the first k, 'A' the complete square factor. The letter has
        // to agree with the sizes given to u and vt above.
        const char job = nout == 1 ? 'N' : (economy ? 'S' : 'A');
        const int im = lapack::to_int(m), in = lapack::to_int(n), ld = leading_dim(c);
        // Gives LAPACK a valid address for a factor it does not reference; the leading dimension
        // passed with it is 1.
        T placeholder(0);
        T* up = nout >= 2 ? u.data() : &placeholder;
        const int ldu = nout >= 2 ? leading_dim(u) : 1;
        int info;
        const char* warning;
        // Both dimensions count: 100x100 still goes to gesvd, 101x5 goes to gesdd.
        if (m <= qr_iteration_limit && n <= qr_iteration_limit) {
            warning = "内部错误：LAPACKE_?gesvd 返回非零值，计算结果可能不准确。\n";
            std::vector<R> superb(static_cast<std::size_t>(std::max(1L, k)), R(0));
            // gesvd has separate jobs for U and V', so with two outputs V' is not computed at all.
            const char jobvt = nout == 3 ? job : 'N';
            info = lapack::gesvd<T>(job, jobvt, im, in, c.data(), ld, s.data(), up, ldu,
                                    nout == 3 ? vt.data() : &placeholder, nout == 3 ? leading_dim(vt) : 1,
                                    superb.data());
        } else {
            warning = "内部错误：LAPACKE_?gesdd 返回非零值，计算结果可能不准确。\n";
            // Divide and conquer forms V' whenever it forms U; without V an own buffer takes it.
            matrix<T> scratch = nout == 2 ? matrix<T>(economy ? k : n, n) : matrix<T>(1, 1);
            // With one output the job is 'N' and the 1x1 scratch is just a valid address; with two
            // it has the full size of V', since gesdd writes there.
            matrix<T>& target = nout == 3 ? vt : scratch;
            info = lapack::gesdd<T>(job, im, in, c.data(), ld, s.data(), up, ldu, target.data(), leading_dim(target));
        }
        // A nonzero info prints a warning and does not stop the call: the factors are returned as
        // LAPACK left them.
        if (info != 0) write_to_cout_flush(msg::tr(warning));
    }
    za_obj values;
    if (vector_form) {
        values = za_obj(real_code_of<T>(), new matrix<R>(std::move(s)));
    } else {
        // S is shaped so that U*S*V' conforms: for a 5x3 input it is 5x3 in the full form and 3x3
        // in the economy form.
        matrix<R>& d = fresh<R>(values, economy ? k : m, economy ? k : n);
        for (long i = 0; i < k; ++i) d(i, i) = s[i];
    }
    if (nout == 1) return set_output(outputs, 0, std::move(values));
    set_output(outputs, 0, za_obj(code_of<T>(), new matrix<T>(std::move(u))));
    set_output(outputs, 1, std::move(values));
    if (nout == 3) {
        const za_obj vt_value(code_of<T>(), new matrix<T>(std::move(vt)));
        za_obj v;
        // LAPACK delivers V', the caller expects V. The conjugate flag matters for complex types;
        // for real ones this is a plain transpose.
        transpose_value(vt_value, v, true);
        set_output(outputs, 2, std::move(v));
    }
}

}  // namespace

// The type test comes before the dispatch, so the typed core is entered with one of the four
// floating types.
void singular_values(int mode, const za_obj& a, value_outputs& outputs, bool vector_form) {
    if (!is_floating_code(a.type())) msg::arg_error("数据类型无效。第一个参数必须为双精度或单精度矩阵。");
    with_floating_type(a.type(), [&]<class T>() { singular_values_typed<T>(mode, a, outputs, vector_form); });
}

void builtin_svd(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 3, 3);
    const za_obj& a = *in[0];
    if (!is_floating_code(a.type())) msg::arg_error("第一个输入必须为单精度值或双精度值。");
    if (getDimVec(in[0]).size() != 2) msg::arg_error("输入必须为二维。请使用 pagesvd 来计算 N 维数组中每页的 svd。");
    // A lone output gives S as a column; with two or three outputs it is a diagonal matrix, unless
    // an option below says otherwise.
    const bool default_vector = out.size() == 1;
    if (in.size() == 1) return singular_values(0, a, out, default_vector);
    StringArgParser parser(no_repeat);
    parser.add_option("Econ");
    parser.add_option("vector");
    parser.add_option("matrix");
    int mode = 0;
    long start = 1;
    bool zero = false;
    if (!is_option_text(*in[1])) {
        // Starts at a nonzero value so that an argument that cannot be converted ends in the same
        // error as a wrong number.
        long x = 1;
        try {
            x = in[1]->as_int();
        } catch (const std::exception&) {
        }
        // Only 0 stands for a number here; every other second argument is an unknown option.
        if (x != 0) throw std::invalid_argument(parser.err_message);
        mode = 2;
        zero = true;
        if (in.size() == 2) return singular_values(mode, a, out, default_vector);
        // The numeric 0 is already consumed; parsing starts at the argument after it.
        start = 2;
    }
    const auto options = parser.parse(in, start);
    const bool econ = options.at("Econ") != 0, vector = options.at("vector") != 0, matrix_form = options.at("matrix") != 0;
    if (vector && matrix_form) msg::arg_error("选项组合无效。不能同时指定 'vector' 和 'matrix'。");
    // Both ask for an economy form but differ for m < n, so the pair is refused instead of one
    // silently winning.
    if (zero && econ) msg::arg_error("选项组合无效。使用 svd(X, 'econ') 或 svd(X, 0) 进行精简分解。");
    if (econ) mode = 1;
    // An explicit 'matrix' or 'vector' overrides the default taken from the output count.
    const bool vector_form = matrix_form ? false : (vector ? true : default_vector);
    singular_values(mode, a, out, vector_form);
}

const char* const svd_help =
    "\nsvd 返回一个矩阵的奇异值分解。\n\n"
    "    S = svd(A) 以降序顺序返回矩阵 A 的奇异值。\n\n"
    "    [U,S,V] = svd(A) 执行矩阵 A 的奇异值分解，因此 A = U*S*V'。\n\n"
    "    [___] = svd(A,\"econ\") 使用上述任一输出参量组合生成 A 的精简分解。如果 A 是 m×n 矩阵，则：\n"
    "    - m > n - 只计算 U 的前 n 列，S 是一个 n×n 矩阵。\n"
    "    - m = n - svd(A,\"econ\") 等效于 svd(A)。\n"
    "    - m < n - 只计算 V 的前 m 列，S 是一个 m×m 矩阵。\n"
    "    精简分解从奇异值的对角矩阵 S 中删除额外的零值行或列，以及 U 或 V 中与表达式 A = U*S*V' 中的那些零值相乘的列。\n"
    "    删除这些零值和列可以缩短执行时间，并减少存储要求，而且不会影响分解的准确性。\n\n"
    "    [___] = svd(A,0) 为 m×n 矩阵 A 生成另一种精简分解：\n"
    "    - m > n - svd(A,0) 等效于 svd(A,\"econ\")。\n"
    "    - m <= n - svd(A,0) 等效于 svd(A)。\n"
    "    不建议使用此语法。改用 \"econ\" 选项。\n\n"
    "    [___] = svd(___,outputForm) 还可以指定奇异值的输出格式。\n"
    "    您可以将此选项与上述任一输入或输出参量组合一起使用。\n"
    "    指定 \"vector\" 以列向量形式返回奇异值，或指定 \"matrix\" 以对角矩阵形式返回奇异值。\n";

}  // namespace zelv::internal
