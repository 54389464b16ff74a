// The value display: the texts the command window shows for values.
#pragma once

#include <iosfwd>
#include <string>

namespace zelv {

class za_obj;

// Numeric display modes, as the `format` builtin names them.
enum display_mode : int {
    fmt_short = 0,
    fmt_long = 1,
    fmt_short_e = 2,
    fmt_long_e = 3,
    fmt_short_g = 4,
    fmt_long_g = 5,
    fmt_short_eng = 6,
    fmt_long_eng = 7,
    fmt_hex = 8,
    fmt_plus = 9,
    fmt_bank = 10,
    fmt_rational = 11,
};

inline constexpr int spacing_loose = 256;
inline constexpr int spacing_compact = 512;

namespace global {

// The display-format state: written by the `format` builtin, read by every display.
// Spacing counts as loose only when it equals spacing_loose.
struct display_format {
    int mode = fmt_short;
    int spacing = spacing_loose;
};

extern display_format fmt_fl;

}  // namespace global

namespace internal {

// The full display of a value, as the command window shows it; a width of -1 means 80.
// The text is cut after 4194304 bytes with the marker "\n\n  ...\n".
std::string obj2str(const za_obj& value, long width);

// The same display written to `out`, handed on whenever more than `threshold` bytes gathered.
void obj2console(std::ostream& out, const za_obj& value, long width, long threshold);

// The same display sent to the kernel's output (Stream 1) or error (Stream 2) stream.
template <int Stream>
void obj2console_safe(const za_obj& value, long width, long threshold);

extern template void obj2console_safe<1>(const za_obj&, long, long);
extern template void obj2console_safe<2>(const za_obj&, long, long);

// The short form of a value shown inside another value's display (no line end).
std::string obj2str_one_line(const za_obj& value);

// Terminal columns of a UTF-8 text; throws std::range_error for invalid UTF-8.
unsigned long display_width(const std::string& text);

// Display predicates: a size-and-type line before the body; the bare "[]" of a 0x0 double.
bool shows_type_header(const za_obj& value);
bool shows_empty_brackets(const za_obj& value);

// Stores into `out` an int32 copy of a double or single array whose elements are all
// whole numbers below 1e9 in magnitude; leaves `out` untouched otherwise.
void integer_view(const za_obj& value, za_obj& out);

}  // namespace internal
}  // namespace zelv
