#include "printf_engine.hpp"

#include <climits>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <regex>
#include <stdexcept>

#include <zelvara/zv_builtin_base/printf_conversion.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::fs {

namespace {

bool is_numeric_code(za_type t) { return t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE; }

// Widths and precisions up to 64 MiB: the formatter needs about a second for that, and takes
// gigabytes and fails near the int limit.
constexpr long max_field_size = 64L * 1024 * 1024;

template <class F>
auto with_matrix(const za_obj& v, F&& f) {
    switch (v.type()) {
        case ZA_INT8: return f(v.payload<matrix<signed char>>());
        case ZA_INT16: return f(v.payload<matrix<short>>());
        case ZA_INT32: return f(v.payload<matrix<int>>());
        case ZA_INT64: return f(v.payload<matrix<long>>());
        case ZA_UINT8: return f(v.payload<matrix<unsigned char>>());
        case ZA_UINT16: return f(v.payload<matrix<unsigned short>>());
        case ZA_UINT32: return f(v.payload<matrix<unsigned int>>());
        case ZA_UINT64: return f(v.payload<matrix<unsigned long>>());
        case ZA_DOUBLE: return f(v.payload<matrix<double>>());
        case ZA_SINGLE: return f(v.payload<matrix<float>>());
        case ZA_COMPLEX_DOUBLE: return f(v.payload<matrix<std::complex<double>>>());
        default: return f(v.payload<matrix<std::complex<float>>>());
    }
}

// A number as the conversions see it: exact integers stay integers.
struct Number {
    enum Kind { Signed, Unsigned, Real } kind = Real;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;

    double as_double() const { return kind == Signed ? double(i) : kind == Unsigned ? double(u) : d; }
};

template <class T>
Number number_of(T x) {
    Number n;
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
        n.d = x.real();
    } else if constexpr (std::is_floating_point_v<T>) {
        n.d = x;
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        n.kind = Number::Unsigned;
        n.u = x;
    } else {
        n.kind = Number::Signed;
        n.i = x;
    }
    return n;
}

// A numeric element, or the first byte of a char row read as a signed 8-bit number.
Number read_number(const FormatArg& a) {
    if (a.value->type() == ZA_CHAR) {
        Number n;
        n.kind = Number::Signed;
        n.i = static_cast<signed char>(a.value->payload<matrix<char>>().data()[0]);
        return n;
    }
    return with_matrix(*a.value, [&](const auto& m) {
        using T = typename std::decay_t<decltype(m)>::value_type;
        return number_of(static_cast<const T*>(a.elems)[a.index]);
    });
}

bool is_whole_empty(const FormatArg& a) {
    if (a.elems) return false;
    const za_type t = a.value->type();
    if (t == ZA_CHAR) return a.value->payload<matrix<char>>().is_empty();
    if (is_numeric_code(t)) return true;  // numeric values are whole only when empty
    return false;
}

// Reads a star value: an integer-valued real scalar within the int range.
bool read_star(const FormatArg& a, int& out) {
    if (a.value->type() == ZA_STRING || a.value->type() == ZA_CHAR || !a.elems) return false;
    const za_type t = a.value->type();
    if (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) return false;
    const double d = read_number(a).as_double();
    if (!(d == std::trunc(d)) || d < -max_field_size || d > max_field_size) return false;
    out = static_cast<int>(d);
    return true;
}

using zelv::internal::append_conversion;

template <class V>
int emit(std::string& out, const char* spec, const int* stars, int nstars, V v) {
    if (nstars == 0) return append_conversion(out, spec, v);
    if (nstars == 1) return append_conversion(out, spec, stars[0], v);
    return append_conversion(out, spec, stars[0], stars[1], v);
}

// The conversion turned into a %s one with the same flags and width (precision dropped).
std::string as_text_spec(const std::string& spec) {
    std::string s = spec.substr(0, spec.find('.'));
    if (s.back() != 's') s.back() = 's';
    else s.push_back('s');
    return s;
}

int print_nonfinite(std::string& out, const FormatItem& item, const int* stars, int nstars, double d) {
    const char* text = std::isnan(d) ? "NaN" : d > 0 ? "Inf" : "-Inf";
    // A precision star is dropped with the precision; only a width star stays.
    const bool width_star = nstars > 0 && item.text.find('*') < item.text.find('.');
    const std::string spec = as_text_spec(item.text);
    if (width_star) return append_conversion(out, spec.c_str(), stars[0], text);
    return append_conversion(out, spec.c_str(), text);
}

int printSigned(std::string& out, const FormatItem& item, const FormatArg& v, const int* stars, int nstars) {
    if (v.value->type() == ZA_STRING) throw std::invalid_argument(tr("无法从 string 转换为 int64。"));
    const Number n = read_number(v);
    if (n.kind == Number::Signed) return emit(out, item.wide.c_str(), stars, nstars, n.i);
    if (n.kind == Number::Unsigned) {
        if (n.u <= static_cast<unsigned long long>(LLONG_MAX))
            return emit(out, item.wide.c_str(), stars, nstars, static_cast<long long>(n.u));
        std::string spec = item.wide;
        spec.back() = 'u';
        return emit(out, spec.c_str(), stars, nstars, n.u);
    }
    if (!std::isfinite(n.d)) return print_nonfinite(out, item, stars, nstars, n.d);
    const double t = std::trunc(n.d);
    // Beyond the 64-bit range the truncated value is printed as a whole number in fixed notation.
    if (t < -9.2233720368547758e18 || t >= 9.2233720368547758e18) {
        std::string spec = item.text;
        const auto dot = spec.find('.');
        if (dot == std::string::npos) {
            spec.back() = 'f';
            spec.insert(spec.size() - 1, ".0");
            return emit(out, spec.c_str(), stars, nstars, t);
        }
        spec = spec.substr(0, dot) + ".0f";
        const bool width_star = nstars > 0 && item.text.find('*') < dot;
        if (width_star) return append_conversion(out, spec.c_str(), stars[0], t);
        return append_conversion(out, spec.c_str(), t);
    }
    return emit(out, item.wide.c_str(), stars, nstars, static_cast<long long>(t));
}

int printUnsigned(std::string& out, const FormatItem& item, const FormatArg& v, const int* stars, int nstars) {
    if (v.value->type() == ZA_STRING) throw std::invalid_argument(tr("无法从 string 转换为 uint64。"));
    const Number n = read_number(v);
    unsigned long long u = 0;
    auto from_signed = [](long long s) {
        // Negative values down to the int32 range wrap modulo 2^32, as 32-bit conversions show them.
        if (s < 0 && s >= INT_MIN) return static_cast<unsigned long long>(static_cast<unsigned int>(s));
        return static_cast<unsigned long long>(s);
    };
    if (n.kind == Number::Signed) {
        u = from_signed(n.i);
    } else if (n.kind == Number::Unsigned) {
        u = n.u;
    } else {
        if (!std::isfinite(n.d)) return print_nonfinite(out, item, stars, nstars, n.d);
        const double t = std::trunc(n.d);
        if (t >= 0 && t < 1.8446744073709552e19) u = static_cast<unsigned long long>(t);
        else if (t < 0 && t >= -9.2233720368547758e18) u = from_signed(static_cast<long long>(t));
        else return print_nonfinite(out, item, stars, nstars, t > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return emit(out, item.wide.c_str(), stars, nstars, u);
}

int printFloating(std::string& out, const FormatItem& item, const FormatArg& v, const int* stars, int nstars) {
    if (v.value->type() == ZA_STRING) {
        out += "NaN";
        return 0;
    }
    double d = read_number(v).as_double();
    // A NaN prints without the sign bit it happens to carry.
    if (std::isnan(d)) d = std::fabs(d);
    return emit(out, item.text.c_str(), stars, nstars, d);
}

int printCharacter(std::string& out, const FormatItem& item, const FormatArg& v, const int* stars, int nstars) {
    int byte = 0;
    if (v.value->type() == ZA_STRING) {
        const std::string& s = v.value->payload<matrix<std::string>>().data()[0];
        if (s.size() != 1) throw std::invalid_argument(tr("无法将 'string' 元素转换为恰好是一个 'char' 类型的元素。"));
        byte = static_cast<unsigned char>(s[0]);
    } else {
        const Number n = read_number(v);
        long long x = n.kind == Number::Signed ? n.i : n.kind == Number::Unsigned ? static_cast<long long>(n.u) : 0;
        if (n.kind == Number::Real) {
            const double t = std::trunc(n.d);
            x = std::isfinite(t) && std::fabs(t) < 9.2e18 ? static_cast<long long>(t) : 0;
        }
        byte = static_cast<unsigned char>(x & 0xFF);
    }
    return emit(out, item.text.c_str(), stars, nstars, byte);
}

// Runs of NUL bytes become one space each; other segments go through the conversion.
int write_text(std::string& out, const FormatItem& item, const std::string& text, const int* stars, int nstars) {
    std::size_t p = 0;
    while (p < text.size()) {
        if (text[p] == '\0') {
            out.push_back(' ');
            ++p;
            continue;
        }
        std::size_t e = text.find('\0', p);
        if (e == std::string::npos) e = text.size();
        const std::string segment = text.substr(p, e - p);
        const int r = emit(out, item.text.c_str(), stars, nstars, segment.c_str());
        if (r < 0) return r;
        p = e;
    }
    return 0;
}

int printText(std::string& out, const FormatItem& item, const FormatArg& v, const int* stars, int nstars) {
    const za_type t = v.value->type();
    if (t == ZA_STRING) return write_text(out, item, v.value->payload<matrix<std::string>>().data()[0], stars, nstars);
    if (t == ZA_CHAR) return write_text(out, item, v.value->as_string(), stars, nstars);
    const double d = read_number(v).as_double();
    if (d >= 0 && d <= 128 && d == std::trunc(d)) return write_text(out, item, std::string(1, char(int(d))), stars, nstars);
    return append_conversion(out, "%e", d);
}

int apply_item(std::string& out, const FormatItem& item, const FormatArg* vals) {
    int stars[2] = {0, 0};
    const int nstars = item.valueCount - 1;
    for (int k = 0; k < nstars; ++k)
        if (!read_star(vals[k], stars[k])) return -1;
    const FormatArg& v = vals[nstars];
    if (is_whole_empty(v)) return 0;
    switch (item.cls) {
        case SignedInt: return printSigned(out, item, v, stars, nstars);
        case UnsignedInt: return printUnsigned(out, item, v, stars, nstars);
        case Floating: return printFloating(out, item, v, stars, nstars);
        case Character: return printCharacter(out, item, v, stars, nstars);
        default: return printText(out, item, v, stars, nstars);
    }
}

const std::regex& conversion_grammar() {
    static const std::regex grammar(R"((%([-+ 0#])*(\*|\d+)?(\.(\*|\d+))?([diuoxXfFeEgGcs]))|(%\d+\$[diuoxXfFeEgGcs]))");
    return grammar;
}

// Digits of a width or precision beyond max_field_size.
bool digits_too_large(const std::string& digits) {
    return digits != "*" && zelv::internal::field_digits_exceed(digits, max_field_size);
}

}  // namespace

ConversionClass conversionClassOf(char c) {
    // 'E' (69) to 'x' (120)
    static const unsigned char table[] = {
        9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 13, 3, 9, 9, 9, 0, 3, 0, 0, 0, 0, 0, 7, 0, 0, 0, 17, 0, 7, 0, 0, 7,
    };
    const int k = static_cast<unsigned char>(c) - 69;
    if (k < 0 || k >= static_cast<int>(sizeof table)) return Literal;
    return static_cast<ConversionClass>(table[k]);
}

std::string unescapeFormat(const std::string& format) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\0') {
            out.push_back(' ');
            continue;
        }
        if (c != '\\' || i + 1 == format.size()) {
            out.push_back(c);
            continue;
        }
        char r;
        switch (format[i + 1]) {
            case '0': r = ' '; break;
            case '\\': r = '\\'; break;
            case 'a': r = '\a'; break;
            case 'b': r = '\b'; break;
            case 'f': r = '\f'; break;
            case 'n': r = '\n'; break;
            case 'r': r = '\r'; break;
            case 't': r = '\t'; break;
            case 'v': r = '\v'; break;
            default: out.push_back('\\'); continue;
        }
        out.push_back(r);
        ++i;
    }
    return out;
}

void parseFormat(const char* format, long valueTotal, FormatParse& parse) {
    const char* end = format + std::strlen(format);
    std::string literal;
    long claimed = 0;
    auto flush_literal = [&] {
        if (!literal.empty()) {
            parse.items.push_back(FormatItem{literal, Literal, 0, 0, {}});
            literal.clear();
        }
    };
    const char* p = format;
    while (p < end) {
        if (*p != '%') {
            literal.push_back(*p++);
            continue;
        }
        if (p + 1 < end && p[1] == '%') {
            literal.push_back('%');
            p += 2;
            continue;
        }
        flush_literal();
        std::cmatch m;
        if (!std::regex_search(p, end, m, conversion_grammar(), std::regex_constants::match_continuous)) {
            parse.error = tr("格式无效。");
            return;
        }
        const std::string spec = m.str(0);
        FormatItem item;
        item.cls = conversionClassOf(spec.back());
        if (item.cls == Literal) {
            parse.error = tr("格式无效。");
            return;
        }
        if (m[1].matched) {
            if (digits_too_large(m.str(3)) || digits_too_large(m.str(5))) {
                parse.error = tr("格式无效。");
                return;
            }
            item.valueCount = 1 + (m.str(3) == "*") + (m.str(5) == "*");
            if (claimed + item.valueCount > valueTotal) {
                parse.error = tr("格式的参数数目不足。");
                return;
            }
            if (parse.positionalSeen) return;
            parse.sequentialSeen = true;
            item.text = spec;
        } else {
            if (parse.sequentialSeen && !parse.positionalSeen) {
                parse.positionalSeen = true;
                return;
            }
            parse.positionalSeen = true;
            const std::string digits = spec.substr(1, spec.find('$') - 1);
            // Position 0 names no value; one beyond the int range names none either.
            const std::size_t lead = digits.find_first_not_of('0');
            if (lead == std::string::npos || digits.size() - lead > 9) {
                parse.error = tr("格式无效。");
                return;
            }
            const long n = std::stol(digits);
            if (n > valueTotal) return;
            item.text = std::string("%") + spec.back();
            item.valueCount = 1;
            item.position = static_cast<int>(n);
        }
        if (item.cls == SignedInt || item.cls == UnsignedInt) {
            item.wide = item.text;
            item.wide.insert(item.wide.size() - 1, "ll");
        }
        parse.items.push_back(std::move(item));
        claimed += parse.items.back().valueCount;
        p += m.length(0);
    }
    flush_literal();
}

void applyFormat(std::string& out, const std::vector<FormatArg>& values, const FormatParse& parse, std::size_t start) {
    const auto& items = parse.items;
    const std::size_t n = values.size(), m = items.size();
    const bool reuse = parse.sequentialSeen && !parse.positionalSeen;
    if (m == 0) return;
    if (start >= n) {
        if (m == 1 && items[0].cls == Literal) out += items[0].text;
        return;
    }
    std::size_t d = 0, i = start;
    for (;;) {
        if (d == m) {
            if (!reuse) return;
            d = 0;
        }
        const FormatItem& item = items[d];
        if (item.cls == Literal) {
            out += item.text;
        } else {
            // A later pass that lacks the values of a starred conversion ends here.
            if (i + static_cast<std::size_t>(item.valueCount) > n) return;
            if (apply_item(out, item, &values[i]) < 0) return;
            i += static_cast<std::size_t>(item.valueCount);
            if (i >= n) {
                if (d + 2 == m && items[d + 1].cls == Literal) out += items[d + 1].text;
                return;
            }
        }
        ++d;
    }
}

void runFormat(std::string& out, const std::vector<FormatArg>& values, const FormatParse& parse) {
    for (const FormatItem& item : parse.items) {
        if (item.cls == Literal) continue;
        if (item.position == 0) break;
        std::vector<FormatArg> chosen;
        for (const FormatItem& it : parse.items)
            if (it.position != 0) chosen.push_back(values[static_cast<std::size_t>(it.position) - 1]);
        applyFormat(out, chosen, parse, 0);
        return;
    }
    applyFormat(out, values, parse, 0);
}

FormatValues flattenValues(const inputs_t& inputs, std::size_t first) {
    FormatValues fv;
    std::size_t total = 0;
    for (std::size_t k = first; k < inputs.size(); ++k) {
        const za_obj& v = *inputs[k];
        total += is_numeric_code(v.type()) ? std::max<long>(1, with_matrix(v, [](const auto& m) { return m.size(); })) : 1;
    }
    fv.args.reserve(total);
    for (std::size_t k = first; k < inputs.size(); ++k) {
        const za_obj& v = *inputs[k];
        if (!is_numeric_code(v.type())) {
            fv.args.push_back(FormatArg{&v, nullptr, 0});
            continue;
        }
        with_matrix(v, [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if (m.size() == 0) {
                fv.args.push_back(FormatArg{&v, nullptr, 0});
                return 0;
            }
            const typename M::value_type* data = m.data();
            if (!m.is_contiguous()) {
                auto copy = std::make_shared<M>(m.contiguous());
                data = copy->data();
                fv.keep.push_back(copy);
            }
            for (long i = 0; i < m.size(); ++i) fv.args.push_back(FormatArg{&v, data, i});
            return 0;
        });
    }
    return fv;
}

std::string formatValues(const std::string& format, const inputs_t& inputs, std::size_t first, std::string& error) {
    const FormatValues values = flattenValues(inputs, first);
    const std::string text = unescapeFormat(format);
    FormatParse parse;
    parseFormat(text.c_str(), static_cast<long>(values.args.size()), parse);
    error = parse.error;
    std::string out;
    runFormat(out, values.args, parse);
    return out;
}

}  // namespace zelv::fs

#include "format_text.hpp"

namespace zelv::fs {

void checkFormatArgs(const inputs_t& inputs, std::size_t first, const char* non_scalar) {
    for (std::size_t k = first; k < inputs.size(); ++k) {
        const za_obj& v = *inputs[k];
        if (is_numeric_code(v.type())) {
            if (non_scalar && with_matrix(v, [](const auto& m) { return m.size(); }) > 1)
                throw std::invalid_argument(tr(non_scalar));
            continue;
        }
        if (is_text_arg(v)) continue;
        throw std::invalid_argument(formatText(tr("不支持输入 '%s' 类型。"), type_str(v.type())));
    }
}

}  // namespace zelv::fs
