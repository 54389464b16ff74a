// The texts of a table's cells: one text per row and display column, holding the whole row
// of that variable, or a size-and-class summary for variables shown as one part.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <algorithm>
#include <functional>
#include <limits>

namespace zelv::internal {
namespace {

using column_texts = matrix<std::string>;

// Rows of the variable that have a cell; a variable with fewer rows leaves the rest empty.
long shown_rows(const column_texts& cells, const matrix_base& a) { return std::min(cells.rows(), a.rows()); }

// Writes every row of the column, also those past the end of a short variable, where the element
// formatters leave the cells empty.
void fill_column(column_texts& cells, long col, const std::string& text) {
    for (long r = 0, n = cells.rows(); r < n; ++r) cells(r, col) = text;
}

// The leading 1 stands for the single table row that a cell describes, so the first dimension is
// skipped: a 4x3x2 variable reads 1x3x2 and its type name.
void format_summary_column(long col, const za_obj& v, column_texts& cells) {
    std::string text = "1";
    const value_shape shape = shape_of(v);
    const std::vector<long>* dims = (is_array_like(v.type()) || is_container_kind(v.type())) ? shape.dims() : nullptr;
    if (dims) {
        for (size_t d = 1; d < dims->size(); ++d) text += "x" + std::to_string((*dims)[d]);
    } else {
        text += "x1";
    }
    text.push_back(' ');
    text.append(type_str(v.type()));
    fill_column(cells, col, text);
}

int decimal_digits(unsigned long n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// Negating the most negative int or long would overflow, so that value is caught first; a signed
// char of -128 counts as 127. Returning unsigned long gives all the integer types one common
// maximum.
template <class T>
unsigned long int_magnitude(T x) {
    if constexpr (std::is_signed_v<T>) {
        // The most negative value counts as the largest, which has as many digits.
        if (x == std::numeric_limits<T>::min()) return static_cast<unsigned long>(std::numeric_limits<T>::max());
        return static_cast<unsigned long>(x < 0 ? -x : x);
    } else {
        return static_cast<unsigned long>(x);
    }
}

template <class T>
void format_int_column(long col, const matrix<T>& a, column_texts& cells) {
    unsigned long largest = 0;
    // The maximum runs over the whole variable, so all its rows share one width and line up. An
    // empty variable leaves it at zero.
    for_each_element(a, [&largest](T x) { largest = std::max(largest, int_magnitude(x)); });
    // Four blanks stand before the widest number, and a minus sign takes one of them: with 250 as
    // the largest magnitude the width is 7, and -250 keeps three blanks.
    const int width = 4 + decimal_digits(largest);
    format_buffer fb;
    std::string line;
    for (long r = 0, n = shown_rows(cells, a); r < n; ++r) {
        line.clear();
        for (long j = 0; j < a.cols(); ++j) {
            const T x = a(r, j);
            if constexpr (std::is_signed_v<T>) line.append(fb.format("%*ld", width, static_cast<long>(x)));
            else line.append(fb.format("%*lu", width, static_cast<unsigned long>(x)));
        }
        cells(r, col) = line;
    }
}

// Notation, precision and field width of floating elements in tables.
struct float_rule {
    const char* field;  // with width and precision
    const char* bare;   // precision only
    int precision;
    int width;
};

// Modes without a case, such as the rational one, use the default rule. Its five significant
// digits in a field of 12 show 3.14159 as six blanks and 3.1416. The width is a minimum: a longer
// number is not cut but pushes the rest of the line to the right.
float_rule table_float_rule() {
    switch (global::fmt_fl.mode) {
    case fmt_long: return {"%*.*g", "%.*g", 15, 22};
    case fmt_short_e: return {"%*.*e", "%.*e", 5, 14};
    case fmt_long_e: return {"%*.*e", "%.*e", 15, 24};
    default: return {"%*.*g", "%.*g", 5, 12};
    }
}

template <class T>
void format_float_column(long col, const matrix<T>& a, column_texts& cells) {
    const float_rule rule = table_float_rule();
    format_buffer fb;
    std::string line;
    for (long r = 0, n = shown_rows(cells, a); r < n; ++r) {
        line.clear();
        for (long j = 0; j < a.cols(); ++j) line.append(fb.format(rule.field, rule.width, rule.precision, double(a(r, j))));
        cells(r, col) = line;
    }
}

// Only the real part is padded; the imaginary part uses the bare format so that it follows its
// sign directly. Under the default rule 1.5-2i becomes nine blanks and 1.5-2i.
template <class T>
void format_complex_column(long col, const matrix<T>& a, column_texts& cells) {
    const float_rule rule = table_float_rule();
    format_buffer fb;
    std::string line;
    for (long r = 0, n = shown_rows(cells, a); r < n; ++r) {
        line.clear();
        for (long j = 0; j < a.cols(); ++j) {
            const T z = a(r, j);
            line.append(fb.format(rule.field, rule.width, rule.precision, double(z.real())));
            // A negative imaginary part carries its own sign; NaN takes "+".
            if (!(z.imag() < 0)) line.push_back('+');
            line.append(fb.format(rule.bare, rule.precision, double(z.imag())));
            line.push_back('i');
        }
        cells(r, col) = line;
    }
}

void format_char_column(long col, const matrix<char>& a, column_texts& cells) {
    for (long r = 0, n = shown_rows(cells, a); r < n; ++r) {
        std::string& line = cells(r, col);
        line.clear();
        for (long j = 0; j < a.cols(); ++j) line.push_back(a(r, j));
    }
}

void format_logical_column(long col, const matrix<bool>& a, column_texts& cells) {
    for (long r = 0, n = shown_rows(cells, a); r < n; ++r) {
        std::string& line = cells(r, col);
        line.clear();
        // Both literals are nine characters long, which keeps the columns aligned; they have to
        // change together.
        for (long j = 0; j < a.cols(); ++j) line.append(a(r, j) ? "     true" : "    false");
    }
}

enum class text_align { left, right };

// Rows of element texts, each column padded to its widest text; left texts may add quotes.
void format_text_list(long col, const column_texts& texts, column_texts& cells, text_align align,
                      const char* quote) {
    const long rows = std::min(cells.rows(), texts.rows());
    const long cols = texts.cols();
    // Widths are stored column by column, so that each text is measured once: with 3 rows, row 1
    // of column 2 sits at 1 + 2 * 3 = 7. All rows of texts count towards the widest, even if fewer
    // are shown.
    std::vector<unsigned long> widths(static_cast<size_t>(texts.rows() * cols));
    std::vector<unsigned long> widest(static_cast<size_t>(cols), 0);
    for (long j = 0; j < cols; ++j)
        for (long r = 0; r < texts.rows(); ++r) {
            const unsigned long w = display_width(texts(r, j));
            widths[r + j * texts.rows()] = w;
            widest[j] = std::max(widest[j], w);
        }
    for (long r = 0; r < rows; ++r) {
        std::string& line = cells(r, col);
        line.clear();
        for (long j = 0; j < cols; ++j) {
            const size_t fill = widest[j] - widths[r + j * texts.rows()];
            line.append("    ");
            // The fill goes outside the quotes. In a left-aligned column whose widest text is 5,
            // the string ab becomes four blanks, "ab" and three blanks.
            if (align == text_align::right) line.append(fill, ' ');
            line.append(quote);
            line.append(texts(r, j));
            line.append(quote);
            if (align == text_align::left) line.append(fill, ' ');
        }
    }
}

// Strings are shortened before string_element_text sees them, so the limit of 18 applies to the
// raw text. It counts UTF-8 characters, not bytes: a string of 20 keeps its first 18 and gets
// dots, one of 18 stays whole.
column_texts string_texts(const matrix<std::string>& a) {
    column_texts texts(a.dim_vec());
    std::string* out = texts.data();
    for_each_element(a, [&out](const std::string& s) {
        std::string shown = size_utf8(s) > 18 ? substr_utf8(s, 0, 18) + "..." : s;
        *out++ = string_element_text(shown, text_escaped);
    });
    return texts;
}

template <class T>
void format_dense_column(long col, const matrix<T>& a, column_texts& cells) {
    if constexpr (std::is_same_v<T, bool>) format_logical_column(col, a, cells);
    else if constexpr (float_traits<T>::complex) format_complex_column(col, a, cells);
    else format_float_column(col, a, cells);
}

// fill_variable calls this once shows_elements has accepted the value, so the cases can rely on a
// two-dimensional payload. The type named in payload must match the type code of its case.
void format_variable_column(long col, const za_obj& v, column_texts& cells, long width) {
    switch (v.type()) {
    case ZA_INT8: format_int_column(col, v.payload<matrix<signed char>>(), cells); break;
    case ZA_INT16: format_int_column(col, v.payload<matrix<short>>(), cells); break;
    case ZA_INT32: format_int_column(col, v.payload<matrix<int>>(), cells); break;
    case ZA_INT64: format_int_column(col, v.payload<matrix<long>>(), cells); break;
    case ZA_UINT8: format_int_column(col, v.payload<matrix<unsigned char>>(), cells); break;
    case ZA_UINT16: format_int_column(col, v.payload<matrix<unsigned short>>(), cells); break;
    case ZA_UINT32: format_int_column(col, v.payload<matrix<unsigned int>>(), cells); break;
    case ZA_UINT64: format_int_column(col, v.payload<matrix<unsigned long>>(), cells); break;
    case ZA_DOUBLE: format_float_column(col, v.payload<matrix<double>>(), cells); break;
    case ZA_SINGLE: format_float_column(col, v.payload<matrix<float>>(), cells); break;
    case ZA_COMPLEX_DOUBLE: format_complex_column(col, v.payload<matrix<std::complex<double>>>(), cells); break;
    case ZA_COMPLEX_SINGLE: format_complex_column(col, v.payload<matrix<std::complex<float>>>(), cells); break;
    case ZA_CHAR: format_char_column(col, v.payload<matrix<char>>(), cells); break;
    case ZA_LOGICAL: format_logical_column(col, v.payload<matrix<bool>>(), cells); break;
    // Sparse variables are expanded first, so that entries not stored show up as zeros. The full
    // matrix is needed only until the formatting call returns.
    case ZA_SPARSE_DOUBLE: format_dense_column(col, v.payload<sparse_matrix<double>>().to_full(), cells); break;
    case ZA_SPARSE_SINGLE: format_dense_column(col, v.payload<sparse_matrix<float>>().to_full(), cells); break;
    case ZA_SPARSE_COMPLEX_DOUBLE:
        format_dense_column(col, v.payload<sparse_matrix<std::complex<double>>>().to_full(), cells);
        break;
    case ZA_SPARSE_COMPLEX_SINGLE:
        format_dense_column(col, v.payload<sparse_matrix<std::complex<float>>>().to_full(), cells);
        break;
    case ZA_SPARSE_LOGICAL: format_dense_column(col, v.payload<sparse_matrix<bool>>().to_full(), cells); break;
    case ZA_STRING:
        format_text_list(col, string_texts(v.payload<matrix<std::string>>()), cells, text_align::left, "\"");
        break;
    case ZA_CELL: {
        const auto& c = v.payload<cell_array>();
        const long n = c.cols();
        // Four fifths of the width is shared among the columns, with 10 as the least: width 80
        // gives 32 for two columns, and for ten columns 6, which is raised to 10. The test for
        // zero columns prevents a division by zero.
        const long limit = n == 0 ? 10 : std::max(10L, (4 * width) / (5 * n));
        format_text_list(col, cell_element_texts(c, limit, true), cells, text_align::right, "");
        break;
    }
    case ZA_DATETIME:
        format_text_list(col, datetime_element_texts(v.payload<datetime>()), cells, text_align::left, "");
        break;
    case ZA_DURATION:
        format_text_list(col, duration_element_texts(v.payload<duration>()), cells, text_align::right, "");
        break;
    case ZA_CALENDAR_DURATION:
        format_text_list(col, calendar_duration_element_texts(v.payload<calendar_duration>()), cells,
                         text_align::right, "");
        break;
    case ZA_CATEGORICAL:
        format_text_list(col, categorical_element_texts(v.payload<categorical>()), cells, text_align::left, "");
        break;
    default: format_summary_column(col, v, cells);
    }
}

// Two-dimensional variables of 1 to 5 columns show their elements; char and cell any number.
bool shows_elements(const za_obj& v) {
    const int t = v.type();
    // This comparison depends on the order of the type codes: a code placed after ZA_CATEGORICAL
    // gets the summary.
    if (t > ZA_CATEGORICAL) return false;
    const value_shape shape = shape_of(v);
    // Type group and pointer must agree. Once the next test is passed, one of the two pointers is
    // set, so dims() is not null when it is dereferenced below.
    const bool array = is_array_like(t) && shape.array;
    const bool container = is_container_kind(t) && shape.container;
    if (!array && !container) return false;
    const std::vector<long>& dims = *shape.dims();
    if (dims.size() != 2) return false;
    if ((array && t == ZA_CHAR) || (container && t == ZA_CELL)) return true;
    // A double variable with 6 columns fails this and is summarised as 1x6 with its type name; one
    // without columns fails as well.
    return dims[1] >= 1 && dims[1] <= 5;
}

// The null test has to come first, as the other two branches dereference v.
void fill_variable(long col, const std::shared_ptr<const za_obj>& v, column_texts& cells, long width) {
    if (!v) fill_column(cells, col, "<null>");
    else if (shows_elements(*v)) format_variable_column(col, *v, cells, width);
    else format_summary_column(col, *v, cells);
}

}  // namespace

// Sizes the text matrix, then passes one variable after another to fill_variable, which writes
// elements, a summary or a null mark. Row names, if there are some, take column 0 and shift the
// variables by one. The width matters for cell variables, whose text limit is derived from it.
void table_cell_texts(const table& t, matrix<std::string>& cells, long width) {
    const auto& row_names = t.row_names();
    const bool named = !row_names.empty();
    const long first = named ? 1 : 0;
    // The resize must precede the writes, since the formatters take their row count from cells.
    cells.resize({t.rows(), t.cols() + first});
    // The loop stops at the shorter of table rows and row names, so neither is indexed past its
    // end.
    if (named)
        for (long r = 0; r < t.rows() && r < static_cast<long>(row_names.size()); ++r) cells(r, 0) = row_names[r];
    for (long i = 0; i < t.cols(); ++i) fill_variable(i + first, t.column(i), cells, width);
}

// Column 0 is reserved for the text that display_string gives for the row, so the shift of one is
// fixed here, unlike in table_cell_texts.
void timetable_cell_texts(const tabular<0>& t, matrix<std::string>& cells, long width) {
    cells.resize({t.rows(), t.cols() + 1});
    for (long r = 0; r < t.rows(); ++r) cells(r, 0) = t.display_string(r);
    for (long i = 0; i < t.cols(); ++i) fill_variable(i + 1, t.column(i), cells, width);
}

}  // namespace zelv::internal
