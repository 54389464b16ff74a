// The one-line texts of values shown inside other values' displays.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"
#include "display/number_text.hpp"

#include "za_obj_types.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <cmath>
#include <type_traits>

namespace zelv::internal {
namespace {

// Turns a single value into one short line of text, for use inside another display. row_one_line
// picks the element type from the type code, and format_row_one_line then gets one format for the
// whole row and joins the texts of element_one_line. delimited_one_line covers text and scalar
// times. cell_element_texts and obj2str_one_line try these first and take an empty row text as the
// sign to fall back on a summary. The display mode is read from global::fmt_fl when a row is
// formatted.
const std::string blanks_and_tabs = " \t";

std::string trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(blanks_and_tabs);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks_and_tabs);
    return std::string(text.substr(first, last - first + 1));
}

// The text of one element of a row, without surrounding blanks.
// Dense real elements that are whole numbers below 1e9 skip the format; stored sparse values do not.
template <class T>
std::string element_one_line(format_buffer& fb, const char* format, int mode, const T& x, bool whole_shortcut) {
    // bool counts as integral in C++, so it is kept out here and reaches its own branch below.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (mode == fmt_hex) {
            // Narrow signed elements widen to int32 first, so negatives show eight digits.
            if constexpr (sizeof(T) == 8)
                return trimmed(fb.format(format, 2 * int(sizeof(T)), static_cast<unsigned long>(x)));
            else if constexpr (std::is_signed_v<T>)
                return trimmed(fb.format(format, 2 * int(sizeof(T)), static_cast<unsigned int>(static_cast<int>(x))));
            else
                return trimmed(fb.format(format, 2 * int(sizeof(T)), static_cast<unsigned int>(x)));
        }
        if constexpr (sizeof(T) == 8) return trimmed(fb.format(format, 1, x));
        else if constexpr (std::is_signed_v<T>) return trimmed(fb.format(format, 1, static_cast<int>(x)));
        else return trimmed(fb.format(format, 1, static_cast<unsigned int>(x)));
    } else if constexpr (std::is_same_v<T, bool>) {
        return x ? "1" : "0";
    } else if constexpr (float_traits<T>::complex) {
        using R = typename float_traits<T>::real;
        // The sign is printed apart from the magnitude: 3-4i passes 3, '-' and 4. A NaN imaginary
        // part fails the test and takes '+'.
        const char sign = x.imag() < R(0) ? '-' : '+';
        switch (mode) {
        case fmt_plus: return std::string(1, sign);
        case fmt_rational: return "*";
        case fmt_short_eng: return trimmed(complex_eng_short_text<R>(x));
        case fmt_long_eng: return trimmed(complex_eng_long_text<R>(x));
        default: return trimmed(fb.format(format, double(x.real()), int(sign), double(std::fabs(x.imag()))));
        }
    } else {
        // This test precedes the mode switch, so a dense 3 reads 3 in the plus and rational modes
        // too. Infinity and NaN fail it, because subtracting the truncated value gives NaN, and go
        // on to the switch.
        if (whole_shortcut && x - std::trunc(x) == T(0) && std::fabs(x) < T(1e9))
            return trimmed(fb.format("%.0f", double(x)));
        switch (mode) {
        // NaN fails both comparisons and gives an empty text, as does a stored sparse zero; a
        // dense zero has already returned above.
        case fmt_plus: return x > T(0) ? "+" : x < T(0) ? "-" : "";
        case fmt_rational: return "*";
        case fmt_short_eng: return trimmed(eng_short_text<T>(x));
        case fmt_long_eng: return trimmed(eng_long_text<T>(x));
        default: return trimmed(fb.format(format, double(x)));
        }
    }
}

// A null result makes format_row_one_line return an empty text. The logical format only has to be
// non-null, because element_one_line writes 1 or 0 without using it.
template <class T>
const char* one_line_format(const matrix<T>& a) {
    if constexpr (std::is_same_v<T, bool>) {
        return "%4d";
    } else if constexpr (std::is_integral_v<T>) {
        return make_int_format(a, 80).elem_format;
    } else {
        return compute_float_layout(a, 80).format;
    }
}

// Elements separated by blanks, cut with "..." once the text passes the limit.
template <class T>
std::string format_row_one_line(const matrix<T>& a, long limit, bool bracket_scalar) {
    const char* format = one_line_format(a);
    if (!format) return {};
    const int mode = global::fmt_fl.mode;
    format_buffer fb;
    std::string text;
    const long n = a.size();
    const long s1 = a.stride(1);
    for (long i = 0; i < n; ++i) {
        text.append(element_one_line(fb, format, mode, a.data()[i * s1], true));
        // The limit is checked between elements, so no element is split and a complete row gets no
        // dots. With limit 10, the doubles 1000 2000 3000 4000 pass it after the third, at 15
        // characters, and give [1000 2000 3000 ...]. Zero or a negative limit turns the cut off.
        if (i + 1 < n) {
            text.push_back(' ');
            if (limit > 0 && static_cast<long>(text.size()) > limit) {
                text.append("...");
                break;
            }
        }
    }
    if (!a.is_scalar() || bracket_scalar) return "[" + text + "]";
    return text;
}

// A column without a stored entry reads 0; a stored entry is formatted like any element.
template <class T>
std::string format_row_one_line(const sparse_matrix<T>& a, long limit, bool bracket_scalar) {
    const char* format = choose_sparse_format(a);
    if (!format) return {};
    const int mode = global::fmt_fl.mode;
    format_buffer fb;
    std::string text;
    const long n = a.cols();
    // jc and jce hold where the entries of each column start and end in pr. With one row a column
    // has at most one entry, so pr[jc[i]] is all there is to show.
    const long* jc = a.jc();
    const long* jce = a.jce();
    const T* pr = a.pr();
    for (long i = 0; i < n; ++i) {
        if (jc[i] == jce[i]) {
            text.push_back('0');
        } else if constexpr (std::is_same_v<T, bool>) {
            text.append(trimmed(fb.format(format, int(pr[jc[i]]))));
        } else {
            // false keeps the whole-number shortcut off, so a stored 3 follows the display mode.
            text.append(element_one_line(fb, format, mode, pr[jc[i]], false));
        }
        if (i + 1 < n) {
            text.push_back(' ');
            if (limit > 0 && static_cast<long>(text.size()) > limit) {
                text.append("...");
                break;
            }
        }
    }
    if (!a.is_scalar() || bracket_scalar) return "[" + text + "]";
    return text;
}

// A scalar counts as a row; an empty array does not, so the row formatters get at least one
// element.
bool is_row(const matrix_base& a) { return a.ndims() <= 2 && a.rows() == 1 && a.cols() > 0; }

// T must be the element type that belongs to the value's type code, since the payload is read as
// matrix<T>; row_one_line keeps the two in step.
template <class T>
std::string row_of(const za_obj& v, long limit, bool bracket_scalar) {
    const auto& a = v.payload<matrix<T>>();
    return is_row(a) ? format_row_one_line(a, limit, bracket_scalar) : std::string();
}

template <class T>
std::string sparse_row_of(const za_obj& v, long limit, bool bracket_scalar) {
    const auto& a = v.payload<sparse_matrix<T>>();
    return is_row(a) ? format_row_one_line(a, limit, bracket_scalar) : std::string();
}

}  // namespace

// An empty result means that there is no row text: no payload, a type without a case, a shape that
// is not a row, or no format. The callers below test for this and choose another text.
std::string row_one_line(const za_obj& value, long limit, bool bracket_scalar) {
    if (!value.has_payload()) return {};
    switch (value.type()) {
    case ZA_INT8: return row_of<signed char>(value, limit, bracket_scalar);
    case ZA_INT16: return row_of<short>(value, limit, bracket_scalar);
    case ZA_INT32: return row_of<int>(value, limit, bracket_scalar);
    case ZA_INT64: return row_of<long>(value, limit, bracket_scalar);
    case ZA_UINT8: return row_of<unsigned char>(value, limit, bracket_scalar);
    case ZA_UINT16: return row_of<unsigned short>(value, limit, bracket_scalar);
    case ZA_UINT32: return row_of<unsigned int>(value, limit, bracket_scalar);
    case ZA_UINT64: return row_of<unsigned long>(value, limit, bracket_scalar);
    case ZA_DOUBLE: return row_of<double>(value, limit, bracket_scalar);
    case ZA_SINGLE: return row_of<float>(value, limit, bracket_scalar);
    case ZA_COMPLEX_DOUBLE: return row_of<std::complex<double>>(value, limit, bracket_scalar);
    case ZA_COMPLEX_SINGLE: return row_of<std::complex<float>>(value, limit, bracket_scalar);
    case ZA_LOGICAL: return row_of<bool>(value, limit, bracket_scalar);
    case ZA_SPARSE_DOUBLE: return sparse_row_of<double>(value, limit, bracket_scalar);
    case ZA_SPARSE_SINGLE: return sparse_row_of<float>(value, limit, bracket_scalar);
    case ZA_SPARSE_COMPLEX_DOUBLE: return sparse_row_of<std::complex<double>>(value, limit, bracket_scalar);
    case ZA_SPARSE_COMPLEX_SINGLE: return sparse_row_of<std::complex<float>>(value, limit, bracket_scalar);
    case ZA_SPARSE_LOGICAL: return sparse_row_of<bool>(value, limit, bracket_scalar);
    default: return {};
    }
}

// Fills raw according to the type, then adds the delimiters. A value that fits no branch leaves
// raw empty, so a datetime array of several elements comes out as [].
std::string delimited_one_line(const za_obj& value, long limit) {
    const za_type type = value.type();
    const bool is_char = type == ZA_CHAR;
    const bool is_string = type == ZA_STRING;
    std::string raw;
    if (value.has_payload()) {
        if ((is_string && value.payload<matrix<std::string>>().is_scalar()) || value.is_char_vector()) {
            raw = value.as_string();
        } else if (type == ZA_DATETIME && value.payload<datetime>().is_scalar()) {
            raw = value.payload<datetime>().display_string(0);
        } else if (type == ZA_DURATION && value.payload<duration>().is_scalar()) {
            raw = value.payload<duration>().display_string(0, false);
        } else if (type == ZA_CALENDAR_DURATION && value.payload<calendar_duration>().is_scalar()) {
            const auto& c = value.payload<calendar_duration>();
            const za_calendar_duration_elem& e = c.data().data()[0];
            if (calendar_duration::is_nan(e)) raw = "NaN";
            else if (calendar_duration::is_inf(e)) raw = e.seconds > 0 ? "Inf" : "-Inf";
            else raw = calendar_duration::elem_to_string(e, c.get_format());
        }
    }
    const char open = is_char ? '\'' : is_string ? '"' : '[';
    const char close = is_char ? '\'' : is_string ? '"' : ']';
    std::string out(1, open);
    // The limit counts bytes of raw, without delimiters and dots. With limit 4, abcédef would be
    // cut inside é; the cut moves from byte 4 to 5 and gives abcé and the dots.
    if (limit > 0 && static_cast<long>(raw.size()) > limit) {
        // Never split a UTF-8 character: move the cut past non-ASCII bytes.
        size_t cut = static_cast<size_t>(limit);
        while (cut < raw.size() && (static_cast<unsigned char>(raw[cut]) & 0x80)) ++cut;
        for (size_t i = 0; i < cut; ++i) append_element_byte(out, raw[i], text_scalar);
        out.append("...");
    } else {
        for (char c : raw) append_element_byte(out, c, text_scalar);
    }
    out.push_back(close);
    return out;
}

// The pointer refers to the vector inside the array or container, so it must not outlive the
// value's payload. Null means that no shape is known.
const std::vector<long>* value_shape::dims() const {
    if (array) return &array->dim_vec();
    if (container) return &container->dim_vec();
    return nullptr;
}

value_shape shape_of(const za_obj& value) {
    value_shape s;
    if (!value.has_payload()) return s;
    // The operations are looked up by type code and take a plain void pointer, hence the
    // const_cast. The array view is tried first, so at most one of the two pointers is set here.
    const auto& ops = payload_ops_of(value.type());
    void* p = const_cast<void*>(value.payload_ptr().get());
    if (ops.as_array) s.array = ops.as_array(p);
    else if (ops.as_container) s.container = ops.as_container(p);
    return s;
}

// The two ranges rest on the order of the type codes: a code added between their ends joins the
// group without a change here.
bool is_array_like(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
           (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || t == ZA_DATETIME || t == ZA_DURATION ||
           t == ZA_CALENDAR_DURATION || t == ZA_CATEGORICAL;
}

bool is_container_kind(int t) {
    return t == ZA_STRUCT || t == ZA_CLASS || t == ZA_CELL || t == ZA_TABLE || t == ZA_TIMETABLE;
}

matrix<std::string> cell_element_texts(const cell_array& cell, long limit, bool braces) {
    matrix<std::string> texts(cell.dim_vec());
    std::string* out = texts.data();
    for_each_element(cell.data(), [&](const std::shared_ptr<za_obj>& slot) {
        // The pointer moves on before the early return for an empty slot; otherwise the texts
        // after it would land one place too early. This relies on slots being visited in storage
        // order.
        std::string& text = *out++;
        if (braces) text.push_back('{');
        if (!slot) {
            if (braces) text.push_back('}');
            return;
        }
        const za_obj& v = *slot;
        const za_type t = v.type();
        const value_shape shape = shape_of(v);
        const matrix_base* a = shape.array;
        bool done = false;
        if (a && is_array_like(t)) {
            // String arrays of several elements and char arrays of several rows are not quoted.
            // They get no row text either, and end in the size and type summary.
            const bool quoted = (t == ZA_STRING && a->is_scalar()) ||
                                (t == ZA_CHAR && !a->is_empty() && a->ndims() == 2 && a->rows() == 1);
            const bool dated = (t == ZA_DATETIME || t == ZA_DURATION || t == ZA_CALENDAR_DURATION) && a->is_scalar();
            if (quoted || dated) {
                text.append(delimited_one_line(v, limit));
                done = true;
            } else if (is_row(*a)) {
                // true puts brackets round scalars as well: a double 5 in a cell reads {[5]} when
                // braces are on.
                std::string row = row_one_line(v, limit, true);
                if (!row.empty()) {
                    text.append(row);
                    done = true;
                }
            }
        }
        if (!done && t == ZA_FUNCTION_HANDLE && v.has_payload()) {
            text.append(v.payload<function_handle>().to_string());
            done = true;
        }
        if (!done) {
            text.append(cell_array::size_str_cell(slot));
            text.push_back(' ');
            text.append(cell_array::type_str_cell(slot));
        }
        if (braces) text.push_back('}');
    });
    return texts;
}

std::string obj2str_one_line(const za_obj& value) {
    const za_type type = value.type();
    if (value.has_payload()) {
        if (type == ZA_STRING && value.payload<matrix<std::string>>().is_scalar()) return delimited_one_line(value, -1);
        if (type == ZA_CHAR && value.is_char_vector()) return delimited_one_line(value, -1);
        // Text was handled above without a limit. Rows are cut past 100 characters and scalars
        // stand bare, so 5 reads 5, while a row of 1 and 2 reads [1 2].
        std::string row = row_one_line(value, 100, false);
        if (!row.empty()) return row;
        // is_row refuses empty arrays, so an empty double arrives here without a text.
        if (type == ZA_DOUBLE && value.payload<matrix<double>>().is_empty()) return "[]";
        if (type == ZA_FUNCTION_HANDLE) return value.payload<function_handle>().to_string();
    }
    return format_text("[%s]", value.brief_type_str().c_str());
}

}  // namespace zelv::internal
