// str2double: text read as one real or complex number, NaN when it is none; str2num: text
// evaluated as the inside of a matrix literal.
#include <cctype>
#include <charconv>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>
#include <system_error>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "text.hpp"

namespace zelv::internal {

const char* const k_str2double_help =
    "\n"
    "str2double 将字符串转换为双精度值。\n"
    "\n"
    "    X = str2double(S) 将字符数组 S 的文本读作一个实数或复数。\n"
    "    X = str2double(str) 将字符串数组的每个元素读作一个数。\n"
    "    X = str2double(C) 将元胞数组的每个元素读作一个实数。\n"
    "    无法读作数值的文本给出 NaN。\n"
    "\n"
    "示例：\n"
    "    str2double('3.5e2')\n"
    "    str2double({'1', 'x'})\n";

const char* const k_str2num_help =
    "\n"
    "str2num 将字符数组或字符串转换为数值数组。\n"
    "\n"
    "    X = str2num(txt) 将文本作为矩阵的内容求值。\n"
    "    [X,tf] = str2num(txt) tf 表示求值是否成功；失败时 X 为空矩阵。\n"
    "\n"
    "示例：\n"
    "    str2num('1 2; 3 4')\n";

namespace {

constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

locale_t c_numeric_locale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

// One number at p as the C library's strtod reads it in the "C" locale (leading white space,
// sign, decimal or hexadecimal digits, inf, infinity, nan); end == p when there is none.
double read_real(const char* p, const char* limit, const char*& end) {
    const char* q = p;
    while (q < limit && is_c_space(*q)) ++q;
    bool negative = false;
    if (q < limit && (*q == '+' || *q == '-')) {
        negative = *q == '-';
        ++q;
    }
    double v = 0;
    std::from_chars_result r{q, std::errc::invalid_argument};
    if (limit - q > 1 && q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) {
        r = std::from_chars(q + 2, limit, v, std::chars_format::hex);
        // "0x" without hexadecimal digits reads as the number 0 followed by "x".
        if (r.ec == std::errc::invalid_argument) r = {q + 1, std::errc()}, v = 0;
    } else if (q < limit && *q != '+' && *q != '-') {
        r = std::from_chars(q, limit, v, std::chars_format::general);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow to Inf and underflow to zero or a subnormal, as strtod gives them (from a
        // copy: the text need not end in a zero byte).
        const std::string copy(p, limit);
        char* e = nullptr;
        const double w = strtod_l(copy.c_str(), &e, c_numeric_locale());
        end = p + (e - copy.c_str());
        return w;
    }
    if (r.ec != std::errc()) {
        end = p;
        return 0;
    }
    end = r.ptr;
    return negative ? -v : v;
}

// One or two values: a real number, or the real and imaginary parts.
struct parsed_number {
    double re = 0, im = 0;
    bool complex = false;
};

parsed_number parse_number_text(const char* text, std::size_t length) {
    parsed_number r;
    // An empty text reads as 0 (its element pointer may be null).
    if (length == 0) return r;
    const char* limit = text + length;
    const char* e1 = nullptr;
    const double a = read_real(text, limit, e1);
    if (e1 == limit) {
        r.re = a;
        return r;
    }
    const char c = *e1;
    const char* e2 = nullptr;
    if (c == 'i') {
        // The number before "i" is the imaginary part, the one after it the real part.
        const double b = read_real(e1 + 1, limit, e2);
        if (e2 == limit) return {b, a, true};
    } else if (c == '+' || c == '-') {
        const double b = read_real(e1, limit, e2);
        if (e2 + 1 == limit && *e2 == 'i') return {a, b, true};
    }
    r.re = k_nan;
    return r;
}

// The text up to its first zero byte, as the C library reads it.
parsed_number parse_number_text(const char* text, long size, bool up_to_zero) {
    const void* zero = up_to_zero && size > 0 ? std::memchr(text, 0, static_cast<std::size_t>(size)) : nullptr;
    return parse_number_text(text, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text)
                                        : static_cast<std::size_t>(size));
}

parsed_number parse_number_text(const std::string& text) {
    return parse_number_text(text.c_str(), static_cast<long>(text.size()), true);
}

parsed_number parse_number_text(const matrix<char>& m) {
    return parse_number_text(m.data(), m.size(), true);
}

std::shared_ptr<za_obj> char_text_to_double(const za_obj& value) {
    const parsed_number p = parse_number_text(value.payload<matrix<char>>().contiguous());
    if (p.complex) return std::make_shared<za_obj>(std::complex<double>(p.re, p.im));
    return std::make_shared<za_obj>(p.re);
}

std::shared_ptr<za_obj> nan_scalar() { return std::make_shared<za_obj>(k_nan); }

double first_real(const za_obj& v) {
    if (v.type() == ZA_COMPLEX_DOUBLE) {
        const auto& m = v.payload<matrix<std::complex<double>>>();
        if (m.size() != 1) return k_nan;
        return m.contiguous()[0].real();
    }
    const auto& m = v.payload<matrix<double>>();
    if (m.size() != 1) return k_nan;
    return m.contiguous()[0];
}

double cell_element_to_double(const za_obj& e);

// The real part of the number a char array's text holds, read where the array keeps it.
double char_text_real(const za_obj& value) {
    const matrix<char>& m = value.payload<matrix<char>>();
    if (!m.is_contiguous()) return parse_number_text(m.contiguous()).re;
    return parse_number_text(m.data(), m.size(), true).re;
}

std::shared_ptr<za_obj> cell_text_to_double(const za_obj& value) {
    const matrix<std::shared_ptr<za_obj>> cells = value.payload<cell_array>().data().contiguous();
    auto* m = new matrix<double>(cells.dim_vec());
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
    for (long k = 0, n = cells.size(); k < n; ++k) {
        try {
            (*m)[k] = cell_element_to_double(*cells[k]);
        } catch (const std::exception&) {
            (*m)[k] = k_nan;
        }
    }
    return result;
}

// A cell element gives one real number; anything that is not one text of one number is NaN.
double cell_element_to_double(const za_obj& e) {
    switch (e.type()) {
        case ZA_CHAR: return char_text_real(e);
        case ZA_STRING: {
            const auto& texts = e.payload<matrix<std::string>>();
            if (texts.size() != 1) return k_nan;
            return parse_number_text(texts.contiguous()[0]).re;
        }
        case ZA_CELL: return first_real(*cell_text_to_double(e));
        default: return k_nan;
    }
}

// Mirrors of the evaluator's records for "evalc_internal" (text and workspace; the value and
// the three captured texts).
struct evalc_request {
    const char* text;
    const std::int32_t* scope;
};
struct evalc_result {
    za_obj* value;
    std::string* output;
    std::string* warnings;
    std::string* errors;
};

}  // namespace

std::shared_ptr<za_obj> string_array_to_double(const za_obj& value) {
    const matrix<std::string> texts = value.payload<matrix<std::string>>().contiguous();
    const long n = texts.size();
    auto* re = new matrix<double>(texts.dim_vec());
    auto real_result = std::make_shared<za_obj>(ZA_DOUBLE, re);
    long first_complex = -1;
    parsed_number p;
    for (long i = 0; i < n; ++i) {
        p = parse_number_text(texts[i]);
        if (p.complex) {
            first_complex = i;
            break;
        }
        (*re)[i] = p.re;
    }
    if (first_complex < 0) return real_result;
    auto* c = new matrix<std::complex<double>>(texts.dim_vec());
    auto complex_result = std::make_shared<za_obj>(ZA_COMPLEX_DOUBLE, c);
    for (long i = 0; i < first_complex; ++i) (*c)[i] = (*re)[i];
    (*c)[first_complex] = {p.re, p.im};
    for (long i = first_complex + 1; i < n; ++i) {
        p = parse_number_text(texts[i]);
        (*c)[i] = {p.re, p.im};
    }
    return complex_result;
}

void builtin_str2double(text_inputs& in, text_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const za_obj& x = *in[0];
    switch (x.type()) {
        case ZA_CHAR: out[0] = char_text_to_double(x); return;
        case ZA_STRING: out[0] = string_array_to_double(x); return;
        case ZA_CELL: out[0] = cell_text_to_double(x); return;
        default:
            if (!is_dense_code(x.type())) msg::arg_error("该类型变量无法转化为 double。");
            // Numbers and logicals are not text.
            out[0] = nan_scalar();
    }
}

void builtin_str2num(text_inputs& in, text_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    const za_obj& x = *in[0];
    std::string text = "[";
    if (x.type() == ZA_CHAR && x.payload<matrix<char>>().ndims() == 2) {
        const matrix<char> m = x.payload<matrix<char>>().contiguous();
        const long rows = m.rows(), cols = m.cols();
        for (long q = 0; q < rows; ++q) {
            for (long k = 0; k < cols; ++k) text += m[q + k * rows];
            text += ';';
        }
    } else if (x.type() == ZA_STRING && x.payload<matrix<std::string>>().size() == 1) {
        text += x.payload<matrix<std::string>>().contiguous()[0];
    } else {
        msg::arg_error("输入必须为字符数组或字符串标量。");
    }
    text += "];";
    evalc_request request{text.c_str(), nullptr};
    evalc_result result{};
    if (!F2KQueryInplace("evalc_internal", &request, &result)) msg::arg_error("调用 evalc_internal 失败。");
    const bool ok = result.value && result.value->type() != ZA_ERROR;
    out[0] = ok ? std::make_shared<za_obj>(*result.value) : std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
    if (out.size() == 2) out[1] = std::make_shared<za_obj>(ok);
    F2KQuery("evalc_internal_destroy", &result);
}

}  // namespace zelv::internal
