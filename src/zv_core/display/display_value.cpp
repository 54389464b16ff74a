// The display of one value: type header, spacing lines and the body by type code;
// the display entries and the predicates they ask.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/timerange.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <cmath>
#include <exception>
#include <ostream>

namespace zelv {
namespace global {
display_format fmt_fl;
}

namespace internal {
namespace {

// 4 MiB. The writer tests the size after appending, so a result can exceed this by the last piece
// plus the cut marker.
constexpr long str_limit = 4194304;

const char* no_display_notice() { return core_text("  (暂不支持该类数据的输出)\n"); }

// The range test relies on the order of the type codes from ZA_INT8 to ZA_LOGICAL; display_value
// uses the same range to choose display_numeric.
bool is_dense_array(za_type t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING; }

// Codes whose display reads the payload.
bool reads_payload(za_type t) {
    return is_dense_array(t) || t == ZA_STRUCT || t == ZA_FUNCTION_HANDLE || t == ZA_HANDLE || t == ZA_CLASS || t == ZA_EXTERN || t == ZA_TIMERANGE ||
           t == ZA_CELL || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) || t == ZA_TABLE || t == ZA_TIMETABLE ||
           t == ZA_DATETIME || t == ZA_DURATION || t == ZA_CALENDAR_DURATION || t == ZA_CATEGORICAL;
}

// Whole numbers below 1e9 in magnitude, tested in the element precision (1e9 is exact in single).
template <class T>
bool all_whole(const matrix<T>& a) {
    // Contiguous storage is read through a plain pointer, other layouts through the iterator; both
    // paths apply the same test and stop at the first failure. An empty array passes.
    if (a.is_contiguous()) {
        const T* p = a.data();
        for (long i = 0, n = a.size(); i < n; ++i) {
            T x = p[i];
            // NaN and infinities fail too, since x - trunc(x) is NaN for them and NaN differs from
            // zero. The magnitude bound keeps accepted values well inside a 32-bit int, which ends
            // at 2147483647.
            if (x - std::trunc(x) != T(0) || !(std::fabs(x) < T(1e9))) return false;
        }
        return true;
    }
    for (auto it = a.begin(), end = a.end(); it != end; ++it) {
        T x = *it;
        if (x - std::trunc(x) != T(0) || !(std::fabs(x) < T(1e9))) return false;
    }
    return true;
}

// The cast is defined only for values that fit an int, so all_whole must have accepted the array
// first. The output pointer advances once per visited element.
template <class T>
matrix<int> to_int32(const matrix<T>& a) {
    matrix<int> out(a.dim_vec());
    int* p = out.data();
    for_each_element(a, [&p](T x) { *p++ = static_cast<int>(x); });
    return out;
}

// Double and single arrays of whole numbers show as int32 in the modes short to longG.
template <class T>
void display_real(DisplayWriter& w, const matrix<T>& a, long width) {
    // A double array 1, 2, 3 takes the integer path, while a single 2.5 or NaN among the elements
    // sends the whole array to print_float_matrix.
    if (global::fmt_fl.mode >= fmt_short && global::fmt_fl.mode <= fmt_long_g && all_whole(a)) {
        print_int_matrix(w, to_int32(a), width);
        return;
    }
    print_float_matrix(w, a, width);
}

void display_string_array(DisplayWriter& w, const za_obj& value, long width) {
    const auto& a = value.payload<matrix<std::string>>();
    if (a.is_empty()) return;
    // The form depends on the whole array, not on the element: a string on its own is rendered as
    // text_scalar, the elements of a larger array as text_array.
    const int form = a.is_scalar() ? text_scalar : text_array;
    matrix<std::string> texts(a.dim_vec());
    std::string* out = texts.data();
    for_each_element(a, [&out, form](const std::string& s) { *out++ = string_element_text(s, form); });
    print_text_matrix(w, texts, width, "\"", "\"", pad_after);
}

// Cell texts are bounded to two fifths of the window; the layout draws the braces.
void display_cell(DisplayWriter& w, const cell_array& cell, long width) {
    if (cell.is_empty()) return;
    // For a width of 80 the limit passed on is 32. Multiplying before dividing keeps the integer
    // division from losing more than the final fraction.
    print_text_matrix(w, cell_element_texts(cell, (2 * width) / 5, false), width, "{", "}", pad_inside);
}

// Shared by the date, duration and categorical types: the function pointer turns the payload into
// a text matrix, which is laid out with no prefix or suffix.
template <class Payload>
void display_element_texts(DisplayWriter& w, const Payload& a, long width,
                           matrix<std::string> (*texts)(const Payload&), CellAlign align) {
    if (a.is_empty()) return;
    print_text_matrix(w, texts(a), width, "", "", align);
}

}  // namespace

void display_numeric(DisplayWriter& w, const za_obj& value, long width) {
    // Only a 0x0 double takes this way; other empty arrays go on to the kernel of their type.
    if (shows_empty_brackets(value)) {
        w.write("    []\n");
        if (loose_spacing()) w.newline();
        return;
    }
    switch (value.type()) {
    case ZA_INT8: print_int_matrix(w, value.payload<matrix<signed char>>(), width); break;
    case ZA_INT16: print_int_matrix(w, value.payload<matrix<short>>(), width); break;
    case ZA_INT32: print_int_matrix(w, value.payload<matrix<int>>(), width); break;
    case ZA_INT64: print_int_matrix(w, value.payload<matrix<long>>(), width); break;
    case ZA_UINT8: print_int_matrix(w, value.payload<matrix<unsigned char>>(), width); break;
    case ZA_UINT16: print_int_matrix(w, value.payload<matrix<unsigned short>>(), width); break;
    case ZA_UINT32: print_int_matrix(w, value.payload<matrix<unsigned int>>(), width); break;
    case ZA_UINT64: print_int_matrix(w, value.payload<matrix<unsigned long>>(), width); break;
    case ZA_DOUBLE: display_real(w, value.payload<matrix<double>>(), width); break;
    case ZA_SINGLE: display_real(w, value.payload<matrix<float>>(), width); break;
    case ZA_COMPLEX_DOUBLE: print_float_matrix(w, value.payload<matrix<std::complex<double>>>(), width); break;
    case ZA_COMPLEX_SINGLE: print_float_matrix(w, value.payload<matrix<std::complex<float>>>(), width); break;
    case ZA_CHAR: print_char_matrix(w, value.payload<matrix<char>>(), width); break;
    case ZA_LOGICAL: print_logical_matrix(w, value.payload<matrix<bool>>(), width); break;
    default: w.write(core_text("  (暂不支持该类型数据的输出)\n"));
    }
}

// Values that are not arrays: function handles, structs, extern objects, time ranges; other kinds get the notice.
void print_other_value(DisplayWriter& w, const za_obj& value) {
    const bool loose = loose_spacing();
    switch (value.type()) {
    case ZA_FUNCTION_HANDLE:
        // The handle text gets its indent and line end here, while the texts of the other kinds
        // are written as they come.
        w.write("    " + value.payload<function_handle>().to_string() + "\n");
        return;
    case ZA_STRUCT:
        w.write(value.payload<structure>().to_string(loose));
        return;
    case ZA_EXTERN:
        w.write(value.payload<extern_obj_base>().to_string());
        return;
    case ZA_HANDLE:
        w.write(value.payload<handle>().to_string(&value, loose));
        return;
    case ZA_CLASS:
        w.write(value.payload<object>().to_string(&value, loose));
        return;
    case ZA_TIMERANGE:
        w.write(value.payload<timerange>().to_string(loose));
        return;
    default:
        w.write(no_display_notice());
    }
}

// Leads from a value to its kernel: payload check, type header, leading blank line, then the body
// by type code. An exception from a kernel is not caught here; display_guarded handles it.
void display_value(DisplayWriter& w, const za_obj& value, long width) {
    const bool loose = loose_spacing();
    if (width == -1) width = 80;
    const za_type type = value.type();
    // A code whose payload is missing has nothing to show but the notice.
    if (!value.has_payload() && reads_payload(type)) {
        // This exit has to come before shows_type_header, which reads the payload of double and
        // string values without checking that there is one.
        if (loose) w.newline();
        w.write(no_display_notice());
        if (loose) w.newline();
        return;
    }
    if (shows_type_header(value)) {
        if (loose) w.newline();
        w.write("  ");
        w.write(value.brief_type_str());
        w.put('\n');
    }
    // In loose spacing a header thus has a blank line on both sides, and a value without a header
    // starts with a single blank line.
    if (loose) w.newline();
    if (type >= ZA_INT8 && type <= ZA_LOGICAL) {
        display_numeric(w, value, width);
        return;
    }
    switch (type) {
    case ZA_STRING: display_string_array(w, value, width); return;
    case ZA_CELL: display_cell(w, value.payload<cell_array>(), width); return;
    case ZA_SPARSE_DOUBLE:
    case ZA_SPARSE_SINGLE:
    case ZA_SPARSE_COMPLEX_DOUBLE:
    case ZA_SPARSE_COMPLEX_SINGLE:
    case ZA_SPARSE_LOGICAL: display_sparse(w, value); return;
    case ZA_TABLE: display_table(w, value.payload<table>(), width); return;
    case ZA_TIMETABLE: display_timetable(w, value.payload<tabular<0>>(), width); return;
    case ZA_DATETIME:
        display_element_texts(w, value.payload<datetime>(), width, &datetime_element_texts, pad_after);
        return;
    case ZA_DURATION:
        display_element_texts(w, value.payload<duration>(), width, &duration_element_texts, pad_before);
        return;
    case ZA_CALENDAR_DURATION:
        display_element_texts(w, value.payload<calendar_duration>(), width, &calendar_duration_element_texts,
                              pad_before);
        return;
    case ZA_CATEGORICAL:
        display_element_texts(w, value.payload<categorical>(), width, &categorical_element_texts, pad_after);
        return;
    default:
        print_other_value(w, value);
        if (loose) w.newline();
    }
}

// Non-empty doubles, char vectors, scalar strings and time ranges show without a header. Double
// and string values must have a payload when this is called.
bool shows_type_header(const za_obj& value) {
    const za_type type = value.type();
    if (type == ZA_DOUBLE) {
        const auto& a = value.payload<matrix<double>>();
        if (!a.is_empty()) return false;
        // An empty double stays bare only as 0x0, the shape shown as []; a 0x3 one, or an empty
        // one with more than two dimensions, gets the header.
        return a.ndims() > 2 || a.rows() != 0 || a.cols() != 0;
    }
    if (value.is_char_vector()) return false;
    if (type == ZA_STRING) return !value.payload<matrix<std::string>>().is_scalar();
    if (type == ZA_TIMERANGE) return false;
    return true;
}

bool shows_empty_brackets(const za_obj& value) {
    // The payload test guards the read below, so a double without a payload answers false.
    if (value.type() != ZA_DOUBLE || !value.has_payload()) return false;
    const auto& a = value.payload<matrix<double>>();
    return a.ndims() == 2 && a.rows() == 0 && a.cols() == 0;
}

// Replaces out only when value is a double or single array that all_whole accepts; otherwise out
// keeps what the caller put there. A value of these two types must have a payload.
void integer_view(const za_obj& value, za_obj& out) {
    if (value.type() == ZA_DOUBLE) {
        const auto& a = value.payload<matrix<double>>();
        if (all_whole(a)) out = za_obj(ZA_INT32, new matrix<int>(to_int32(a)));
    } else if (value.type() == ZA_SINGLE) {
        const auto& a = value.payload<matrix<float>>();
        if (all_whole(a)) out = za_obj(ZA_INT32, new matrix<int>(to_int32(a)));
    }
}

namespace {

// A value that fails half way is not shown at all: one line says so, and the
// statement that asked for the display goes on.
void display_guarded(DisplayWriter& w, const za_obj& value, long width) {
    try {
        display_value(w, value, width);
    } catch (const std::exception&) {
        // Discarding also clears the truncated flag, without which a text display already cut at
        // its limit would ignore the notice. Exceptions not derived from std::exception pass
        // through.
        w.discard();
        w.write(core_text("  (该值无法显示)\n"));
    }
}

}  // namespace

std::string obj2str(const za_obj& value, long width) {
    DisplayWriter w(DisplayWriter::sink::text, str_limit);
    display_guarded(w, value, width);
    // text() returns a reference to the writer's buffer, so the move hands the string over without
    // a copy; the writer is not used again.
    return std::move(w.text());
}

void obj2console(std::ostream& out, const za_obj& value, long width, long threshold) {
    DisplayWriter w(DisplayWriter::sink::stream, threshold, &out);
    display_guarded(w, value, width);
    // Text that has not passed the threshold is still in the buffer, and the writer does not send
    // it on destruction, so the last part depends on this call.
    w.flush();
}

template <int Stream>
void obj2console_safe(const za_obj& value, long width, long threshold) {
    static_assert(Stream == 1 || Stream == 2);
    DisplayWriter w(Stream == 1 ? DisplayWriter::sink::kernel_output : DisplayWriter::sink::kernel_error,
                    threshold);
    display_guarded(w, value, width);
    w.flush();
}

// The template body is defined here, so callers in other translation units link against these two
// instantiations.
template void obj2console_safe<1>(const za_obj&, long, long);
template void obj2console_safe<2>(const za_obj&, long, long);

}  // namespace internal
}  // namespace zelv
