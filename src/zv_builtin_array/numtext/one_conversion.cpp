#include "one_conversion.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdint>

namespace zelv::internal::numtext {

bool fields_too_large(std::string_view spec) {
    std::size_t i = 0;
    while (i < spec.size()) {
        if (spec[i] < '0' || spec[i] > '9') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < spec.size() && spec[j] >= '0' && spec[j] <= '9') ++j;
        if (field_digits_exceed(spec.substr(i, j - i), max_field)) return true;
        i = j;
    }
    return false;
}

namespace {

constexpr double k_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// x * 10^k in one rounding (10^k is exact up to 10^22); false when |k| is beyond that.
bool scaled_by_ten(double x, int k, double& y) {
    if (k > 22 || k < -22) return false;
    y = k >= 0 ? x * k_powers_of_ten[k] : x / k_powers_of_ten[-k];
    return true;
}

// The shortest general form of a finite nonzero x with p (1 to 9) significant digits, as the C
// library prints "%.pg": the digits come from x scaled by a power of ten in one rounding, whose
// error (below 10^p * 2^-53) cannot move the rounding of the last digit unless the scaled value
// lies within 1e-6 of a half; that case, and exponents past 10^22 either way, return false.
bool append_general_fast(std::string& out, double x, int p) {
    const double a = std::fabs(x);
    // The decimal exponent from the binary one: exact or one below.
    int e = static_cast<int>(std::floor(std::ilogb(a) * 0.30102999566398120));
    const double low = k_powers_of_ten[p - 1], high = k_powers_of_ten[p];
    double y = 0;
    if (!scaled_by_ten(a, p - 1 - e, y)) return false;
    // The estimate may be one off.
    if (y < low) {
        if (!scaled_by_ten(a, p - e, y)) return false;
        --e;
    } else if (y >= high) {
        if (!scaled_by_ten(a, p - 2 - e, y)) return false;
        ++e;
    }
    const double whole = std::floor(y);
    if (std::fabs(y - whole - 0.5) < 1e-6) return false;
    auto n = static_cast<std::uint64_t>(whole) + (y - whole > 0.5 ? 1 : 0);
    if (static_cast<double>(n) >= high) {
        n /= 10;
        ++e;
    }
    char digits[10];
    for (int k = p - 1; k >= 0; --k) {
        digits[k] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    int used = p;  // significant digits left once trailing zeros go
    while (used > 1 && digits[used - 1] == '0') --used;
    char buf[32];
    char* q = buf;
    if (std::signbit(x)) *q++ = '-';
    if (e < -4 || e >= p) {
        *q++ = digits[0];
        if (used > 1) {
            *q++ = '.';
            for (int k = 1; k < used; ++k) *q++ = digits[k];
        }
        *q++ = 'e';
        *q++ = e < 0 ? '-' : '+';
        const int m = e < 0 ? -e : e;
        if (m >= 100) *q++ = static_cast<char>('0' + m / 100);
        *q++ = static_cast<char>('0' + m / 10 % 10);
        *q++ = static_cast<char>('0' + m % 10);
    } else if (e >= 0) {
        for (int k = 0; k <= e; ++k) *q++ = digits[k];
        if (used > e + 1) {
            *q++ = '.';
            for (int k = e + 1; k < used; ++k) *q++ = digits[k];
        }
    } else {
        *q++ = '0';
        *q++ = '.';
        for (int k = -1; k > e; --k) *q++ = '0';
        for (int k = 0; k < used; ++k) *q++ = digits[k];
    }
    out.append(buf, q);
    return true;
}

}  // namespace

void append_floating(std::string& out, double x, std::chars_format how, int p, const char* spec) {
    if (how == std::chars_format::general && p >= 1 && p <= 9 && std::isfinite(x) && x != 0 &&
        std::fabs(x) >= 1e-300 && append_general_fast(out, x, p))
        return;
    char buf[128];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, how, p);
    if (r.ec == std::errc()) {
        out.append(buf, r.ptr);
        return;
    }
    if (spec) return append_system(out, spec, x);
    const char* const specs[] = {"%.*g", "%.*e", "%.*f"};
    const int k = how == std::chars_format::scientific ? 1 : how == std::chars_format::fixed ? 2 : 0;
    if (append_conversion(out, specs[k], p, x) < 0) msg::arg_error("格式无效。");
}

std::string collapse_percent_pairs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

void check_counts(std::size_t nin, std::size_t nout, std::size_t in_lo, std::size_t in_hi, std::size_t out_hi) {
    if (nin < in_lo) msg::core_arg_error("输入参数过少。");
    if (nin > in_hi) msg::core_arg_error("输入参数过多。");
    if (nout < 1) msg::core_arg_error("输出参数过少。");
    if (nout > out_hi) msg::core_arg_error("输出参数过多。");
}

long memory_bytes() {
    static const long memory = sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE);
    return memory;
}

long checked_char_count(long rows, long cols) {
    long n = 0;
    if (rows < 0 || cols < 0 || __builtin_mul_overflow(rows, cols, &n) || n > memory_bytes())
        msg::arg_error("请求的数组超过允许的最大变量大小。");
    return n;
}

std::shared_ptr<za_obj> char_matrix(long rows, long cols, char fill) {
    const long n = checked_char_count(rows, cols);
    auto* m = new matrix<char>(std::vector<long>{rows, cols});
    std::fill_n(m->data(), n, fill);
    return std::make_shared<za_obj>(ZA_CHAR, m);
}

}  // namespace zelv::internal::numtext
