// mat2str: a two-dimensional array as the text of an expression that rebuilds it.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/sparse.hpp>

#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_mat2str_help =
    "\n"
    "mat2str 将矩阵转换为字符。\n"
    "\n"
    "    S = mat2str(A) 将二维数组 A 转换为可重建 A 的表达式文本，浮点数使用 15 位有效数字。\n"
    "    S = mat2str(A, precision) 浮点数使用 precision 位有效数字。\n"
    "    S = mat2str(A, 'class') 在文本外包含 A 的类名（double、char 与字符串除外）。\n"
    "    S = mat2str(A, precision, 'class') 同时指定两者。\n"
    "\n"
    "示例：\n"
    "    mat2str(magic(3))\n"
    "    mat2str(single(pi), 4, 'class')\n";

namespace numtext {

namespace {

struct mat2str_options {
    // Significant digits of the general notation.
    int precision = 15;
    bool with_class = false;
};

// Single values arrive here already widened to double, so at 15 digits single(0.1) shows as
// 0.100000001490116.
void append_number(std::string& out, double x, int p) { append_general(out, x, p); }

// Writes the real part, then the imaginary part with an explicit sign. R is the element's own
// type, so the limit used to detect infinity fits single and double alike.
template <class R>
void append_complex(std::string& out, R re, R im, int p) {
    append_number(out, re, p);
    // A digit string followed by i cannot express NaN or infinity, so these are written as a
    // product with 1i.
    if (std::isnan(im)) out += "+1i*nan";
    else if (std::fabs(im) > std::numeric_limits<R>::max()) out += im > 0 ? "+1i*inf" : "-1i*inf";
    else {
        // A negative number brings its own minus sign, so only the plus is added: 1 and 2 give
        // 1+2i, 1 and -2 give 1-2i.
        if (im >= 0) out.push_back('+');
        append_number(out, im, p);
        out.push_back('i');
    }
}

template <class T>
void append_element(std::string& out, const T& x, int p) {
    // bool has to be tested ahead of the integer branches. It also counts as an unsigned type and
    // would otherwise be written as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) out += x ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>) {
        out.push_back('"');
        out += x;
        out.push_back('"');
    } else if constexpr (is_complex<T>::value) append_complex(out, x.real(), x.imag(), p);
    else if constexpr (std::is_floating_point_v<T>) append_number(out, static_cast<double>(x), p);
    else if constexpr (std::is_signed_v<T>) out += std::to_string(static_cast<long long>(x));
    else out += std::to_string(static_cast<unsigned long long>(x));
}

// The name of the wrapping call, or nullptr when none is written. Callers must test for null
// before building a string from it.
template <class T>
const char* class_name() {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>) return "single";
    else if constexpr (std::is_same_v<T, bool>) return "logical";
    else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::complex<double>> ||
                       std::is_same_v<T, std::string>)
        return nullptr;
    else return type_str(matrix_elem_traits<T>::code);
}

std::string dims_call(const char* name, long r, long c) {
    return std::string(name) + "(" + std::to_string(r) + "," + std::to_string(c) + ")";
}

template <class T>
std::string mat2str_dense(const matrix<T>& m, const mat2str_options& o) {
    const long r = m.rows(), c = m.cols();
    std::string text;
    // An empty array keeps its dimensions in the text: 0x0 gives [], 0x3 gives zeros(0,3), and a
    // string array gives strings(0,3).
    if (m.is_empty()) {
        if constexpr (std::is_same_v<T, std::string>) text = dims_call("strings", r, c);
        else text = r == 0 && c == 0 ? "[]" : dims_call("zeros", r, c);
    } else {
        for (long i = 0; i < r; ++i) {
            if (i > 0) text.push_back(';');
            for (long j = 0; j < c; ++j) {
                if (j > 0) text.push_back(' ');
                append_element(text, m(i, j), o.precision);
            }
        }
        // Brackets are left out for a single element, so 5 stays 5, while [1 2; 3 4] becomes [1
        // 2;3 4].
        if (!m.is_scalar()) text = "[" + text + "]";
    }
    const char* name = class_name<T>();
    // The class call goes around the finished text, brackets included, as in single([1 2]).
    if (o.with_class && name) text = std::string(name) + "(" + text + ")";
    return text;
}

// Each row becomes one quoted text and brackets appear only for two or more rows: two rows ab and
// cd give ['ab';'cd']. The class option is not taken here.
std::string mat2str_char(const matrix<char>& m) {
    const long r = m.rows(), c = m.cols();
    if (m.is_empty()) return r == 0 && c == 0 ? "''" : dims_call("zeros", r, c);
    std::string text;
    for (long i = 0; i < r; ++i) {
        if (i > 0) text.push_back(';');
        text.push_back('\'');
        for (long j = 0; j < c; ++j) text.push_back(m(i, j));
        text.push_back('\'');
    }
    return r > 1 ? "[" + text + "]" : text;
}

template <class T>
std::string mat2str_sparse(const sparse_matrix<T>& s, const mat2str_options& o) {
    const long r = s.rows(), c = s.cols();
    std::string text;
    if (r == 0 && c == 0) {
        text = "sparse([], [], [], 0, 0)";
    } else if (r == 0 || c == 0) {
        // When just one dimension is zero, empty index and value lists of the same shape are
        // written. 0x3 gives sparse(zeros(0,3), zeros(0,3), zeros(0,3), 0, 3).
        const std::string z = dims_call("zeros", r, c);
        text = "sparse(" + z + ", " + z + ", " + z + ", " + std::to_string(r) + ", " + std::to_string(c) + ")";
    } else {
        std::string rows, cols, values;
        bool first = true;
        // Entries are listed column by column. The three lists grow in step, so position k in each
        // describes the same entry.
        for (long j = 0; j < c; ++j)
            for (long k = s.jc()[j]; k < s.jce()[j]; ++k) {
                if (!first) {
                    rows.push_back(';');
                    cols.push_back(';');
                    values.push_back(';');
                }
                first = false;
                // Stored indices start at 0 while those of the expression start at 1.
                rows += std::to_string(s.ir()[k] + 1);
                cols += std::to_string(j + 1);
                append_element(values, s.pr()[k], o.precision);
            }
        const std::string tail = ", " + std::to_string(r) + ", " + std::to_string(c) + ")";
        // A single entry needs no brackets: 5 in row 2, column 1 of a 2x2 matrix gives sparse(2,
        // 1, 5, 2, 2). With no entries the lists come out as [], and the dimensions still carry
        // the size.
        if (s.nnz() == 1) text = "sparse(" + rows + ", " + cols + ", " + values + tail;
        else text = "sparse([" + rows + "], [" + cols + "], [" + values + "]" + tail;
    }
    // Only single precision is wrapped. A logical matrix already writes its values as true or
    // false.
    if (o.with_class && (std::is_same_v<T, float> || std::is_same_v<T, std::complex<float>>))
        text = "single(" + text + ")";
    return text;
}

bool accepted_type(int t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || is_sparse(t); }

// A value that cannot be read as text counts as a different word, so the caller can raise its own
// message about the argument.
bool is_class_word(const za_obj& v) {
    try {
        return v.as_string() == "class";
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Works out precision and class from the optional arguments. With two inputs the second is tried
// as an integer first and compared with 'class' only if that fails; with three the order is fixed
// as precision, then 'class'.
mat2str_options read_options(const numtext_inputs& in) {
    mat2str_options o;
    long precision = 15;
    bool given = false;
    if (in.size() == 2) {
        try {
            precision = in[1]->as_int();
            given = true;
        } catch (const std::invalid_argument&) {
            if (!is_class_word(*in[1])) msg::arg_error("参数 2 应该指定显示的精度或为 'class'");
            o.with_class = true;
        }
    } else if (in.size() == 3) {
        try {
            precision = in[1]->as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("参数 2 需要为正整数标量。");
        }
        if (!is_class_word(*in[2])) msg::arg_error("参数 3 需要为 'class'。");
        given = true;
        o.with_class = true;
    }
    if (given && precision < 1) msg::arg_error("精度必须为正整数标量。");
    // Checked while the value is still a long, so the narrowing to int below cannot change it.
    if (precision > max_field) msg::arg_error("格式无效。");
    o.precision = static_cast<int>(precision);
    return o;
}

}  // namespace

}  // namespace numtext

void builtin_mat2str(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 1, 3);
    const za_obj& a = *in[0];
    // Must come before the payload is taken as matrix_base, which is valid only for matrix types.
    if (!accepted_type(a.type())) msg::arg_error("参数 1 必须为数值类型、字符、或字符串矩阵。");
    const matrix_base& base = a.payload<matrix_base>();
    if (base.ndims() != 2) msg::arg_error("参数 1 必须为 2 维数据。");
    // Read after the array checks, so a bad first argument is reported ahead of a bad option.
    const mat2str_options o = read_options(in);
    std::string text;
    switch (a.type()) {
        // Char needs its own case: in mat2str_dense its elements would take the integer branch and
        // be written as numbers.
        case ZA_CHAR: text = mat2str_char(a.payload<matrix<char>>()); break;
        case ZA_SPARSE_DOUBLE: text = mat2str_sparse(a.payload<sparse_matrix<double>>(), o); break;
        case ZA_SPARSE_SINGLE: text = mat2str_sparse(a.payload<sparse_matrix<float>>(), o); break;
        case ZA_SPARSE_COMPLEX_DOUBLE: text = mat2str_sparse(a.payload<sparse_matrix<std::complex<double>>>(), o); break;
        case ZA_SPARSE_COMPLEX_SINGLE: text = mat2str_sparse(a.payload<sparse_matrix<std::complex<float>>>(), o); break;
        case ZA_SPARSE_LOGICAL: text = mat2str_sparse(a.payload<sparse_matrix<bool>>(), o); break;
        // The remaining accepted types are dense. with_dense picks the element type and passes on
        // the text returned by the lambda.
        default: text = with_dense(a, [&](const auto& m) { return mat2str_dense(m, o); });
    }
    out[0] = std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

}  // namespace zelv::internal
