// Dense integer arrays: decimal columns, hex digits or plus signs.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

namespace zelv::internal {
namespace {

// Two digits per byte, so short gives 4 and long gives 16. compute_int_layout uses this as the
// column width, and through it as the zero-padded field of the hex format.
template <class T> constexpr int hex_digits = 2 * static_cast<int>(sizeof(T));

// The star takes the column width as an int argument. Eight-byte types need the l modifier;
// narrower ones reach the format promoted to int.
template <class T>
const char* decimal_format() {
    if constexpr (sizeof(T) == 8) return std::is_signed_v<T> ? "%*ld" : "%*lu";
    else return std::is_signed_v<T> ? "%*d" : "%*u";
}

// The two leading blanks separate the columns and lie outside the padded field, which is why
// compute_int_layout divides the width by hex_digits + 2.
template <class T>
const char* hex_format() {
    return sizeof(T) == 8 ? "  %0*lx" : "  %0*x";
}

// Counts divisions by ten from one, so 0 still takes one digit, 999 takes three and 1000 takes
// four.
int decimal_digits(unsigned long m) {
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

// The largest magnitude; the type's minimum counts as its maximum and ends the scan.
template <class T>
unsigned long largest_magnitude(const matrix<T>& a) {
    unsigned long m = 0;
    // false once the minimum is met
    auto take = [&m](T x) {
        // The minimum has to be caught before the negation below, which would overflow for int and
        // long. The maximum has as many digits (127 for 128), and no larger magnitude can follow,
        // so stopping here loses nothing.
        if constexpr (std::is_signed_v<T>) {
            if (x == std::numeric_limits<T>::min()) {
                m = static_cast<unsigned long>(std::numeric_limits<T>::max());
                return false;
            }
            m = std::max(m, static_cast<unsigned long>(x < 0 ? -x : x));
        } else {
            m = std::max(m, static_cast<unsigned long>(x));
        }
        return true;
    };
    if (a.is_empty()) return 0;
    if (a.is_contiguous()) {
        const T* p = a.data();
        for (long i = 0, n = a.size(); i < n; ++i)
            if (!take(p[i])) break;
        return m;
    }
    for (auto it = a.begin(), end = a.end(); it != end; ++it)
        if (!take(*it)) break;
    return m;
}

template <class T>
void write_int(DisplayWriter& w, format_buffer& fb, const char* format, bool hex, int col_width, T x) {
    if (hex) {
        using U = std::make_unsigned_t<T>;
        // The cast to the unsigned type of the same size prevents sign extension: a signed char of
        // -1 prints as ff, not ffffffff.
        if constexpr (sizeof(T) == 8) w.write(fb.format(format, col_width, static_cast<unsigned long>(static_cast<U>(x))));
        else w.write(fb.format(format, col_width, static_cast<unsigned int>(static_cast<U>(x))));
    } else {
        // "%*d" and its siblings: the decimal digits right-aligned in the column.
        char digits[24];
        // 24 bytes hold the longest 64-bit value, 20 characters with its sign. to_chars writes no
        // terminator, so the length comes from r.ptr, and it converts signed char as a number.
        auto r = std::to_chars(digits, digits + sizeof digits, x);
        const int n = static_cast<int>(r.ptr - digits);
        char buf[64];
        // A number wider than the column gets no padding and is written whole. The cap of 40 keeps
        // padding plus at most 24 digits inside the 64-byte buf.
        int pad = std::min(std::max(col_width - n, 0), 40);
        std::memset(buf, ' ', static_cast<size_t>(pad));
        std::memcpy(buf + pad, digits, static_cast<size_t>(n));
        w.write(std::string_view(buf, static_cast<size_t>(pad + n)));
    }
}

}  // namespace

template <class T>
IntLayout compute_int_layout(const matrix<T>& a, long width) {
    IntLayout out;
    if (global::fmt_fl.mode == fmt_hex) {
        out.col_width = hex_digits<T>;
        // At least one column is kept however narrow the width is, which also keeps the division
        // for block_count away from zero. A width of 80 holds 80 / (8 + 2) = 8 columns of int.
        out.cols_per_block = std::max(1L, width / (hex_digits<T> + 2));
    } else {
        // The three extra places leave room for a minus sign and two separating blanks. A largest
        // magnitude of 100 gives columns of 6, and 13 of them in a width of 80.
        out.col_width = decimal_digits(largest_magnitude(a)) + 3;
        out.cols_per_block = std::max(1L, width / out.col_width);
    }
    // Division rounded up: 30 columns at 13 per block give 29 / 13 + 1 = 3 blocks.
    out.block_count = (a.cols() - 1) / out.cols_per_block + 1;
    return out;
}

template <class T>
IntLayout make_int_format(const matrix<T>& a, long width) {
    IntLayout out = compute_int_layout(a, width);
    out.elem_format = global::fmt_fl.mode == fmt_hex ? hex_format<T>() : decimal_format<T>();
    return out;
}

template <class T>
void print_int_matrix(DisplayWriter& w, const matrix<T>& a, long width) {
    const IntLayout layout = make_int_format(a, width);
    const int mode = global::fmt_fl.mode;
    const bool loose = loose_spacing();
    const bool hex = mode == fmt_hex;
    if (a.is_empty()) return;

    const long rows = a.rows();
    const long cols = a.cols();
    const long pages = page_count(a);
    // Elements are addressed through the strides, so a non-contiguous view prints without being
    // copied first.
    const long s0 = a.stride(0);
    const long s1 = a.stride(1);
    format_buffer fb;
    auto page = a.begin();
    for (long p = 0; p < pages; ++p) {
        if (w.stopped()) return;
        const T* base = &*page;
        write_page_heading(w, page.index(), pages, loose);
        // The plus mode writes one character per element and ignores the column blocks, so a row
        // stays on one line.
        if (mode == fmt_plus) {
            for (long r = 0; r < rows && !w.stopped(); ++r) {
                for (long c = 0; c < cols; ++c) {
                    T x = base[r * s0 + c * s1];
                    w.put(x > 0 ? '+' : x < 0 ? '-' : ' ');
                }
                w.newline();
            }
            if (loose) w.newline();
        } else {
            for (long b = 0; b < layout.block_count; ++b) {
                const long first = b * layout.cols_per_block;
                const long last = std::min(first + layout.cols_per_block, cols);
                if (layout.block_count != 1) write_block_heading(w, first, last, last == first + 1);
                for (long r = 0; r < rows; ++r) {
                    // Asked before each row, so a stopped writer ends the display between lines
                    // and not inside one.
                    if (w.stopped()) return;
                    const T* row = base + r * s0;
                    for (long c = first; c < last; ++c)
                        write_int(w, fb, layout.elem_format, hex, layout.col_width, row[c * s1]);
                    w.newline();
                }
                if (loose) w.newline();
            }
        }
        if (pages != 1) page.advance_along_dim(2);
    }
}

// The templates are defined in this file and declared extern in the header. Another integer type
// needs an entry in both lists, or its callers will not link.
#define ZV_INT_DISPLAY(T)                                                  \
    template IntLayout compute_int_layout<T>(const matrix<T>&, long);     \
    template IntLayout make_int_format<T>(const matrix<T>&, long);        \
    template void print_int_matrix<T>(DisplayWriter&, const matrix<T>&, long);
ZV_INT_DISPLAY(signed char)
ZV_INT_DISPLAY(short)
ZV_INT_DISPLAY(int)
ZV_INT_DISPLAY(long)
ZV_INT_DISPLAY(unsigned char)
ZV_INT_DISPLAY(unsigned short)
ZV_INT_DISPLAY(unsigned int)
ZV_INT_DISPLAY(unsigned long)
#undef ZV_INT_DISPLAY

}  // namespace zelv::internal
