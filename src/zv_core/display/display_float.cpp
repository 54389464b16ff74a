// Dense double, single and complex arrays in every numeric mode.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"
#include "display/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zelv::internal {
namespace {

// printf writes NaN as "nan"; the matrix displays show "NaN" (infinities stay "inf").
void write_number(DisplayWriter& w, std::string_view text) {
    // Text without NaN is written directly, which avoids building a string for it.
    if (text.find("nan") == std::string_view::npos) {
        w.write(text);
        return;
    }
    std::string fixed(text);
    capitalize_nan(fixed);
    w.write(fixed);
}

// The fixed-point formats " %W.Pf" and " %W.Pf %c%W.Pfi", recognised once per display so
// that finite elements skip printf: to_chars gives the same correctly rounded digits.
struct fixed_format {
    bool valid = false;
    int lead = 0;  // blanks before the first field
    int width[2] = {0, 0};
    int precision[2] = {0, 0};
};

// Reads one "%W.Pf" field and moves p past it only on success. "%10.4f" gives width 10 and
// precision 4; a missing width reads as 0.
bool parse_field(const char*& p, int& width, int& precision) {
    if (*p != '%') return false;
    char* end;
    width = static_cast<int>(std::strtol(p + 1, &end, 10));
    if (*end != '.') return false;
    precision = static_cast<int>(std::strtol(end + 1, &end, 10));
    if (*end != 'f') return false;
    p = end + 1;
    return true;
}

// For a real format "  %10.4f" the result is lead 2, width 10, precision 4. Any other shape, such
// as an exponent format or trailing text, returns with valid still false, and the elements then go
// through printf. The other members mean something only when valid is set.
fixed_format parse_fixed(const char* format, bool complex) {
    fixed_format f;
    const char* p = format;
    while (*p == ' ') {
        ++p;
        ++f.lead;
    }
    if (!parse_field(p, f.width[0], f.precision[0])) return f;
    if (complex) {
        if (std::strncmp(p, " %c", 3) != 0) return f;
        p += 3;
        if (!parse_field(p, f.width[1], f.precision[1]) || std::strcmp(p, "i") != 0) return f;
    } else if (*p != '\0') {
        return f;
    }
    f.valid = true;
    return f;
}

// printf "%*.*f" of a finite number.
char* put_fixed(char* out, double v, int width, int precision) {
    char digits[400];
    // to_chars writes no terminator, so the length comes from r.ptr. Below fixed_limit the integer
    // part has at most 300 digits, which leaves room in the 400 characters for the sign, the point
    // and the decimals.
    auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, precision);
    const int n = static_cast<int>(r.ptr - digits);
    // Pads on the left up to the width: "3.1416" in width 8 gets two blanks. Longer text is
    // written whole, as printf does.
    for (int i = n; i < width; ++i) *out++ = ' ';
    std::memcpy(out, digits, static_cast<size_t>(n));
    return out + n;
}

constexpr double fixed_limit = 1e300;  // keeps every fixed text inside the stack buffer

template <class R>
char sign_char(R x) {
    // Zero, negative zero and NaN fail both comparisons and show as a blank.
    return x > R(0) ? '+' : x < R(0) ? '-' : ' ';
}

template <class T>
void write_element(DisplayWriter& w, format_buffer& fb, const char* format, const fixed_format& fixed, int mode,
                   const T& x, typename float_traits<T>::real scale) {
    using R = typename float_traits<T>::real;
    if constexpr (float_traits<T>::complex) {
        switch (mode) {
        case fmt_rational:
            // The tolerance comes from the magnitude of the whole complex number, so both parts
            // are approximated to the same accuracy. The rational and engineering modes ignore
            // scale.
            w.write(complex_rational_text<R>(x, rational_tolerance<R>(std::abs(x))));
            return;
        case fmt_short_eng:
            w.write(complex_eng_short_text<R>(x));
            return;
        case fmt_long_eng:
            w.write(complex_eng_long_text<R>(x));
            return;
        default: {
            // The sign of the imaginary part: NaN and -0 take '+'.
            int sign = x.imag() < R(0) ? '-' : '+';
            R re = x.real() / scale;
            // The sign is printed as its own character, so only the magnitude goes into the field:
            // an imaginary part of -4 becomes '-' followed by 4.
            R im = std::fabs(x.imag()) / scale;
            // NaN and infinity fail these comparisons and so reach the printf path, where
            // write_number corrects the spelling of NaN. im is already non-negative and needs no
            // fabs.
            if (fixed.valid && std::fabs(double(re)) < fixed_limit && double(im) < fixed_limit) {
                // Room for two numbers of up to 400 characters each, plus the leading blanks, the
                // separating blank, the sign and the final i.
                char buf[1000];
                char* p = buf;
                for (int i = 0; i < fixed.lead; ++i) *p++ = ' ';
                p = put_fixed(p, double(re), fixed.width[0], fixed.precision[0]);
                *p++ = ' ';
                *p++ = static_cast<char>(sign);
                p = put_fixed(p, double(im), fixed.width[1], fixed.precision[1]);
                *p++ = 'i';
                w.write(std::string_view(buf, static_cast<size_t>(p - buf)));
                return;
            }
            // The argument order must match a format of real part, sign character, imaginary part;
            // sign is an int because that is what %c reads.
            write_number(w, fb.format(format, double(re), sign, double(im)));
        }
        }
    } else {
        switch (mode) {
        case fmt_rational:
            w.write(rational_text<R>(x, rational_tolerance<R>(std::fabs(x))));
            return;
        case fmt_short_eng:
            w.write(eng_short_text<R>(x));
            return;
        case fmt_long_eng:
            w.write(eng_long_text<R>(x));
            return;
        default: {
            R v = x / scale;
            // As in the complex case, NaN, infinities and very large values fail the test and are
            // left to printf.
            if (fixed.valid && std::fabs(double(v)) < fixed_limit) {
                char buf[500];
                char* p = buf;
                for (int i = 0; i < fixed.lead; ++i) *p++ = ' ';
                p = put_fixed(p, double(v), fixed.width[0], fixed.precision[0]);
                w.write(std::string_view(buf, static_cast<size_t>(p - buf)));
                return;
            }
            write_number(w, fb.format(format, double(v)));
        }
        }
    }
}

}  // namespace

// first is zero-based and last is one past the end, so first + 1 and last are the one-based
// inclusive bounds: 4 and 8 print as 5 -- 8.
void write_block_heading(DisplayWriter& w, long first, long last, bool single_column) {
    if (single_column) w.write(format_text(core_text("  列 %ld\n"), first + 1));
    else w.write(format_text(core_text("  列 %1$ld -- %2$ld\n"), first + 1, last));
    if (loose_spacing()) w.newline();
}

template <class T>
void print_float_matrix(DisplayWriter& w, const matrix<T>& a, long width) {
    using R = typename float_traits<T>::real;
    const FloatLayout layout = compute_float_layout(a, width);
    const int mode = global::fmt_fl.mode;
    const bool loose = loose_spacing();
    // A layout without a format means this mode cannot show the element type. The test precedes
    // the empty check, so an empty matrix gets the message too.
    if (!layout.format) {
        if (loose) w.newline();
        w.write(core_text("    (该类型变量暂不支持的以该格式输出)\n"));
        return;
    }
    if (a.is_empty()) return;

    const long rows = a.rows();
    const long cols = a.cols();
    const long pages = page_count(a);
    // Elements are addressed as base[r * s0 + c * s1], so the loops depend on the strides and not
    // on contiguous storage.
    const long s0 = a.stride(0);
    const long s1 = a.stride(1);

    R scale = 1;
    // Only the short and long modes pull out a common factor, and a single element keeps scale 1.
    if ((mode == fmt_short || mode == fmt_long) && a.size() > 1)
        scale = common_scale_factor(a, R(-scale_bound<T>), R(scale_bound<T>));
    // Doubles as the flag for printing the factor: it stays empty at scale 1, while 1000 gives "
    // 1.0e+03 *".
    const std::string scale_line = scale != R(1) ? format_text("  %.1e *", double(scale)) : std::string();

    format_buffer fb;
    // Parsed once for the whole matrix, after the null check above, since parse_fixed reads the
    // format at once.
    const fixed_format fixed = parse_fixed(layout.format, float_traits<T>::complex);
    auto page = a.begin();
    for (long p = 0; p < pages; ++p) {
        if (w.stopped()) return;
        const T* base = &*page;
        write_page_heading(w, page.index(), pages, loose);
        if (mode == fmt_plus) {
            // This mode writes one character per element and does not split wide matrices into
            // column blocks.
            for (long r = 0; r < rows && !w.stopped(); ++r) {
                for (long c = 0; c < cols; ++c) {
                    const T& x = base[r * s0 + c * s1];
                    // For complex elements the real part alone decides the character.
                    if constexpr (float_traits<T>::complex) w.put(sign_char(x.real()));
                    else w.put(sign_char(x));
                }
                w.newline();
            }
            if (loose) w.newline();
        } else {
            if (!scale_line.empty()) {
                w.write(scale_line);
                w.newline();
                if (loose) w.newline();
            }
            for (long b = 0; b < layout.block_count; ++b) {
                const long first = b * layout.cols_per_block;
                // The last block may be narrower: with 10 columns and 4 per block, the third block
                // covers columns 8 and 9, so last is 10.
                const long last = std::min(first + layout.cols_per_block, cols);
                // A matrix that fits in one block gets no heading. The singular wording also
                // serves a final block left with one column, such as the ninth at 4 per block.
                if (layout.block_count != 1)
                    write_block_heading(w, first, last, layout.cols_per_block == 1 || last == first + 1);
                for (long r = 0; r < rows; ++r) {
                    // Leaves the whole display, not just this block, so the remaining rows and
                    // pages are not formatted once the writer has stopped.
                    if (w.stopped()) return;
                    const T* row = base + r * s0;
                    for (long c = first; c < last; ++c) write_element(w, fb, layout.format, fixed, mode, row[c * s1], scale);
                    w.newline();
                }
                if (loose) w.newline();
            }
        }
        // Steps to the next page only after the current one is printed, because base and the
        // heading are both taken from the iterator at the top of the loop.
        if (pages != 1) page.advance_along_dim(2);
    }
}

// The template body is defined in this source file, so other sources can link only to the
// instantiations listed here. A new element type needs its own line.
template void print_float_matrix<double>(DisplayWriter&, const matrix<double>&, long);
template void print_float_matrix<float>(DisplayWriter&, const matrix<float>&, long);
template void print_float_matrix<std::complex<double>>(DisplayWriter&, const matrix<std::complex<double>>&, long);
template void print_float_matrix<std::complex<float>>(DisplayWriter&, const matrix<std::complex<float>>&, long);

}  // namespace zelv::internal
