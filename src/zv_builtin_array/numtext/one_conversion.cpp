#include "one_conversion.hpp"

#include <unistd.h>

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

void append_floating(std::string& out, double x, std::chars_format how, int p, const char* spec) {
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
