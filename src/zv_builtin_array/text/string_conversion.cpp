// string: numbers, logicals, char rows, cells and date and time values as string arrays;
// strings: string arrays of empty texts.
#include <charconv>
#include <cmath>
#include <complex>
#include <string>
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "text.hpp"
#include "text_dates.hpp"

namespace zelv::internal {

const char* const k_string_help =
    "\n"
    "string 创建或将数据转化为字符串数组。\n"
    "\n"
    "    STR = string 返回不含字符的字符串标量。\n"
    "    STR = string(CHR) 将字符数组的每一行转化为一个字符串。\n"
    "    STR = string(X) 将数值矩阵的每个元素转化为字符串。\n"
    "    STR = string(TF) 将逻辑数组转化为 \"true\" 与 \"false\"。\n"
    "    STR = string(C) 将元胞数组的每个元素转化为字符串。\n"
    "    STR = string(A, dateFmt, dateLocale) 按格式转化 datetime、duration 或 calendarDuration\n"
    "    数组；dateFmt 为 [] 时使用数组自身的格式。\n"
    "\n"
    "示例：\n"
    "    string(pi)\n"
    "    string({'a', 5, true})\n";

const char* const k_strings_help =
    "\n"
    "strings 创建字符串数组，并将每个元素初始化为空字符串。\n"
    "\n"
    "    str = strings 返回不含字符的字符串标量。\n"
    "    str = strings(N) 返回 N×N 的字符串数组。\n"
    "    str = strings(M,N,P,...) 或 strings([M N P ...]) 返回 M×N×P×... 的字符串数组。\n"
    "\n"
    "示例：\n"
    "    strings(2, 3)\n";

namespace {

// Six significant digits, shortest of fixed and exponent form; "." whatever the locale.
void append_double(std::string& s, double v) {
    // Six digits with sign, point and exponent take far fewer than 64 bytes, so the conversion
    // cannot run out of room. pi gives 3.14159, 100000 stays as it is and 1234567 gives
    // 1.23457e+06.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    s.append(buf, r.ptr);
}

template <class T> std::string number_text(const T& v) {
    // Passing strings through unchanged lets string arrays share the callers written for numbers.
    if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type too, so this branch must stand before the integral one, which
        // would not compile for it.
        return v ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        std::string s;
        // Widening a float to double is exact, and six digits hide the extra decimals: 0.1f still
        // gives 0.1.
        append_double(s, static_cast<double>(v));
        return s;
    } else if constexpr (std::is_integral_v<T>) {
        // A 64-bit integer needs at most 20 characters, sign included, so 32 bytes are enough.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    } else {
        const double re = static_cast<double>(v.real()), im = static_cast<double>(v.imag());
        std::string s;
        append_double(s, re);
        // The sign between the parts is written by hand, because to_chars writes no plus sign. A
        // negative imaginary part is negated after its minus, so 3-4i gives "3-4i" and not
        // "3+-4i".
        if (im < 0 || std::isnan(im)) {
            s += '-';
            append_double(s, -im);
        } else {
            s += '+';
            append_double(s, im);
        }
        s += 'i';
        return s;
    }
}

template <class T> void string_from_array(const za_obj& value, text_outputs& out) {
    // The loop walks a plain pointer, which needs elements without gaps. Holding the contiguous
    // matrix in a local keeps that pointer valid until the loop ends.
    const matrix<T> a = value.payload<matrix<T>>().contiguous();
    auto* m = new matrix<std::string>(a.dim_vec());
    out[0] = std::make_shared<za_obj>(ZA_STRING, m);
    std::string* r = m->data();
    const T* p = a.data();
    for (long k = 0, n = a.size(); k < n; ++k) r[k] = number_text(p[k]);
}

// The message is empty because string_from_cell catches the exception and reports the element's
// number instead.
[[noreturn]] void no_single_text() { throw std::invalid_argument(""); }

// The text of a one-element value; cells of one element are looked into, however deeply nested.
std::string element_text(const za_obj& outer) {
    // Owns the element that at points to. Without it the raw pointer could dangle once the
    // temporary from contiguous() is gone.
    std::shared_ptr<za_obj> inner;
    const za_obj* at = &outer;
    // Each turn goes one cell deeper: {{5}} passes two cells and gives "5", while {{1, 2}} is
    // refused at the inner cell, whose size is 2.
    while (at->type() == ZA_CELL) {
        const auto& c = at->payload<cell_array>();
        if (c.size() != 1) no_single_text();
        inner = c.data().contiguous()[0];
        at = inner.get();
    }
    const za_obj& v = *at;
    const int t = v.type();
    if (t == ZA_CHAR) return v.as_string();
    if (t == ZA_STRING) {
        const auto& s = v.payload<matrix<std::string>>();
        if (s.size() != 1) no_single_text();
        return number_text(s.contiguous()[0]);
    }
    std::string text;
    // with_dense_type calls the lambda with the element type that belongs to t and returns false
    // when there is none; such a value has no text here.
    if (!with_dense_type(t, [&](auto tag) {
            using T = typename decltype(tag)::type;
            const auto& m = v.payload<matrix<T>>();
            if (m.size() != 1) no_single_text();
            text = number_text(m.contiguous()[0]);
        }))
        no_single_text();
    return text;
}

void string_from_cell(const za_obj& value, text_outputs& out) {
    const matrix<std::shared_ptr<za_obj>> cells = value.payload<cell_array>().data().contiguous();
    auto* m = new matrix<std::string>(cells.dim_vec());
    out[0] = std::make_shared<za_obj>(ZA_STRING, m);
    for (long k = 0, n = cells.size(); k < n; ++k) {
        // Whatever the reason for the failure, the user is told the one-based element: for {'a',
        // [1 2]} the second element has size 2, so the error names element 2.
        try {
            (*m)[k] = element_text(*cells[k]);
        } catch (const std::exception&) {
            msg::arg_error("从元胞数组转化为字符串数组失败。元素 %d 无法转化为字符串标量。", static_cast<int>(k + 1));
        }
    }
}

bool is_date_code(int t) { return t == ZA_DATETIME || t == ZA_DURATION || t == ZA_CALENDAR_DURATION; }

}  // namespace

void builtin_string(text_inputs& in, text_outputs& out) {
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in.empty()) {
        out[0] = std::make_shared<za_obj>("");
        return;
    }
    const za_obj& x = *in[0];
    const int t = x.type();
    // This stands before the date branch, so past it a value that is not a date has come alone and
    // the code below can ignore further arguments.
    if (in.size() >= 2 && !is_date_code(t))
        msg::arg_error("仅输入 datetime、duration 和 calendarDuration 数组可指定转换格式。");
    if (is_date_code(t)) {
        // The whole argument list is passed on, as the format and locale may follow the value.
        out[0] = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(date_texts(in, true)));
        return;
    }
    // These three types have conversions of their own and must leave before the dense conversion,
    // which goes element by element and would split char rows.
    switch (t) {
        case ZA_CHAR: out[0] = char_as_string_mat(in[0]); return;
        // The output is a new za_obj built from the input, not a second pointer to the input
        // object.
        case ZA_STRING: out[0] = std::make_shared<za_obj>(x); return;
        case ZA_CELL: return string_from_cell(x, out);
        default: break;
    }
    if (!with_dense_type(t, [&](auto tag) { string_from_array<typename decltype(tag)::type>(x, out); }))
        msg::arg_error("该类型的变量无法转化为 string 数组。");
}

void builtin_strings(text_inputs& in, text_outputs& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::vector<long> dims = get_input_dims(in, 0);
    // Negative sizes count as zero, so strings(-2, 3) gives a 0x3 array.
    for (long& d : dims) d = d < 0 ? 0 : d;
    out[0] = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(dims));
}

}  // namespace zelv::internal
