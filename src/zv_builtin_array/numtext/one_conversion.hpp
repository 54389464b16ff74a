#pragma once
// The single-conversion formatter of the number-text builtins: only the one accepted
// conversion reaches the system formatter, with its own argument; the text around it is
// copied. Widths and precisions above max_field are "格式无效。", and so is a formatter
// failure.
#include <charconv>
#include <cmath>
#include <complex>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <zelvara/zv_builtin_base/printf_conversion.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal::numtext {

inline constexpr long max_field = 1000000;

// Whether a digit run of the conversion names more than max_field; the check raises "格式无效。".
bool fields_too_large(std::string_view spec);
inline void check_field_sizes(std::string_view spec) {
    if (fields_too_large(spec)) msg::arg_error("格式无效。");
}

template <class A>
void append_system(std::string& out, const char* spec, A arg) {
    if (append_conversion(out, spec, arg) < 0) msg::arg_error("格式无效。");
}

template <class I>
void append_integer(std::string& out, I x, int base = 10, bool upper = false) {
    char buf[72];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, base);
    if (upper)
        for (char* p = buf; p < r.ptr; ++p)
            if (*p >= 'a') *p = static_cast<char>(*p - 'a' + 'A');
    out.append(buf, r.ptr);
}

// A double as %g, %e or %f with precision p would print it (the C library's own rules;
// std::to_chars follows them), through the system formatter when the text is long.
void append_floating(std::string& out, double x, std::chars_format how, int p, const char* spec);

// The letter of "%d", "%ld", "%x" ... without flags, width or precision; 0 for any other.
inline char plain_integer_letter(const std::string& s) {
    if (s.size() < 2 || s[0] != '%') return 0;
    std::size_t i = 1;
    while (i + 1 < s.size() && s[i] == 'l') ++i;
    return i + 1 == s.size() && std::strchr("diuoxX", s.back()) ? s.back() : 0;
}

// The conversion applied to one argument. Plain conversions print through std::to_chars
// or a copy, which write what the system formatter writes for them, only faster.
template <class A>
void append_one(std::string& out, const std::string& spec, A arg) {
    if constexpr (std::is_integral_v<A>) {
        const char letter = plain_integer_letter(spec);
        const bool is_signed_letter = letter == 'd' || letter == 'i';
        if (letter && is_signed_letter == std::is_signed_v<A>) {
            const int base = letter == 'o' ? 8 : letter == 'x' || letter == 'X' ? 16 : 10;
            return append_integer(out, arg, base, letter == 'X');
        }
        if (spec == "%c") return out.push_back(static_cast<char>(arg));
    } else if constexpr (std::is_same_v<A, double>) {
        if (spec.size() == 2 && spec[0] == '%') {
            if (spec[1] == 'g') return append_floating(out, arg, std::chars_format::general, 6, "%g");
            if (spec[1] == 'e') return append_floating(out, arg, std::chars_format::scientific, 6, "%e");
            if (spec[1] == 'f') return append_floating(out, arg, std::chars_format::fixed, 6, "%f");
        }
    } else if constexpr (std::is_same_v<A, const char*>) {
        if (spec == "%s") return void(out += arg);
    }
    append_system(out, spec.c_str(), arg);
}

// p significant digits in the general notation; a negative p counts as 6.
inline void append_general(std::string& out, double x, int p) {
    append_floating(out, x, std::chars_format::general, p < 0 ? 6 : p, nullptr);
}

// Each "%%" pair written as one "%", left to right; every other byte copied.
std::string collapse_percent_pairs(std::string_view text);

// The argument counts every builtin here tests first.
void check_counts(std::size_t nin, std::size_t nout, std::size_t in_lo, std::size_t in_hi, std::size_t out_hi = 1);

// The machine's physical memory in bytes.
long memory_bytes();

// Raises "请求的数组超过允许的最大变量大小。" when rows x cols bytes overflow or exceed the
// machine's memory; returns the product.
long checked_char_count(long rows, long cols);

// A char value of rows x cols bytes, every byte fill.
std::shared_ptr<za_obj> char_matrix(long rows, long cols, char fill);

// Texts of the cells of a rows x cols grid, held in one buffer: cell k (row-major: r * cols + c)
// spans [begin(k), end(k)).
struct text_grid {
    long rows = 0, cols = 0;
    std::string bytes;
    std::vector<std::size_t> ends;

    std::size_t begin(long k) const { return k == 0 ? 0 : ends[static_cast<std::size_t>(k) - 1]; }
    std::size_t end(long k) const { return ends[static_cast<std::size_t>(k)]; }
    std::size_t size(long k) const { return end(k) - begin(k); }
    // Texts beyond the machine's memory end the call before they are allocated further.
    void close_cell() {
        if (static_cast<long>(bytes.size()) > memory_bytes()) msg::arg_error("请求的数组超过允许的最大变量大小。");
        ends.push_back(bytes.size());
    }
};

// The dense element types a value holds: f is called with its matrix payload (a contiguous
// copy when the payload is strided). Only codes of integers to char, logical and string come.
template <class F>
auto with_dense(const za_obj& v, F&& f) {
    auto go = [&](const auto& m) {
        if (m.is_contiguous()) return f(m);
        const auto copy = m.contiguous();
        return f(copy);
    };
    return visit_dense<is_dense>(
        v.type(), [&]<class T>() { return go(v.payload<matrix<T>>()); },
        [&] { return go(v.payload<matrix<std::string>>()); });
}

template <class T>
struct is_complex : std::false_type {};
template <class T>
struct is_complex<std::complex<T>> : std::true_type {};

// Truncation toward zero into a signed 32-bit integer; NaN and values outside give INT32_MIN.
inline std::int32_t trunc_to_int32(double x) {
    const double t = std::trunc(x);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) return INT32_MIN;
    return static_cast<std::int32_t>(t);
}

// Truncation toward zero into a signed 64-bit integer; ok false for NaN and values outside.
inline std::int64_t trunc_to_int64(double x, bool& ok) {
    const double t = std::trunc(x);
    ok = t >= -9223372036854775808.0 && t < 9223372036854775808.0;
    return ok ? static_cast<std::int64_t>(t) : 0;
}

}  // namespace zelv::internal::numtext
