// The array displays and their layouts, shared by the files of the value display.
#pragma once

#include "display/display_writer.hpp"

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include <complex>
#include <string>
#include <type_traits>
#include <vector>

namespace zelv {
class container_base;
class cell_array;
class table;
template <int N> class tabular;
class datetime;
class duration;
class calendar_duration;
class categorical;
template <class T> class sparse_matrix;
}  // namespace zelv

namespace zelv::internal {

inline bool loose_spacing() { return global::fmt_fl.spacing == spacing_loose; }

// Element type traits of the floating displays.
template <class T> struct float_traits {
    using real = T;
    static constexpr bool complex = false;
};
template <class R> struct float_traits<std::complex<R>> {
    using real = R;
    static constexpr bool complex = true;
};

// Element format and column blocks of a floating array for one width.
struct FloatLayout {
    const char* format = nullptr;  // null: the mode cannot show this element type
    long cols_per_block = 0;
    long block_count = 0;
};

FloatLayout compute_double_layout(const matrix<double>& a, long width);
FloatLayout compute_single_layout(const matrix<float>& a, long width);
FloatLayout compute_complex_layout(const matrix<std::complex<double>>& a, long width);
FloatLayout compute_complex_single_layout(const matrix<std::complex<float>>& a, long width);
FloatLayout compute_logical_layout(const matrix<bool>& a, long width);

inline FloatLayout compute_float_layout(const matrix<double>& a, long w) { return compute_double_layout(a, w); }
inline FloatLayout compute_float_layout(const matrix<float>& a, long w) { return compute_single_layout(a, w); }
inline FloatLayout compute_float_layout(const matrix<std::complex<double>>& a, long w) {
    return compute_complex_layout(a, w);
}
inline FloatLayout compute_float_layout(const matrix<std::complex<float>>& a, long w) {
    return compute_complex_single_layout(a, w);
}

// The power of ten drawn out of an array in the short and long modes (1 when none).
template <class T>
typename float_traits<T>::real common_scale_factor(const matrix<T>& a, typename float_traits<T>::real lo,
                                                   typename float_traits<T>::real hi);

// Bounds of the scale factor per element type.
template <class T> constexpr int scale_bound = float_traits<T>::complex ? 2 : 3;

// Column layout of an integer array.
struct IntLayout {
    const char* elem_format = nullptr;
    long cols_per_block = 1;
    long block_count = 1;
    int col_width = 4;
};

template <class T> IntLayout compute_int_layout(const matrix<T>& a, long width);
template <class T> IntLayout make_int_format(const matrix<T>& a, long width);

template <class T> void print_int_matrix(DisplayWriter& w, const matrix<T>& a, long width);
template <class T> void print_float_matrix(DisplayWriter& w, const matrix<T>& a, long width);
void print_char_matrix(DisplayWriter& w, const matrix<char>& a, long width);
void print_logical_matrix(DisplayWriter& w, const matrix<bool>& a, long width);

enum CellAlign : int { pad_inside = 0, pad_after = 1, pad_before = 2 };
void print_text_matrix(DisplayWriter& w, const matrix<std::string>& texts, long width, const char* prefix,
                       const char* suffix, CellAlign align);

// "  列 %ld\n" or "  列 %1$ld -- %2$ld\n" for the block [first, last), then a blank line when loose.
void write_block_heading(DisplayWriter& w, long first, long last, bool single_column);

// The display of one value (a width of -1 means 80) and its parts.
void display_value(DisplayWriter& w, const za_obj& value, long width);
void display_numeric(DisplayWriter& w, const za_obj& value, long width);
void print_other_value(DisplayWriter& w, const za_obj& value);

// One-line texts: a numeric or logical row vector (empty when it has none), a quoted text.
std::string row_one_line(const za_obj& value, long limit, bool bracket_scalar);
std::string delimited_one_line(const za_obj& value, long limit);

// One text per cell element: its contents on one line, or its size and class.
matrix<std::string> cell_element_texts(const cell_array& cell, long limit, bool braces);

// The array or container interface of a value's payload; both null for other values.
struct value_shape {
    const matrix_base* array = nullptr;
    const container_base* container = nullptr;
    const std::vector<long>* dims() const;
};
value_shape shape_of(const za_obj& value);

// Array-like codes: numeric, char, logical, string, handle, sparse, date, time, categorical.
bool is_array_like(int type);
// Container codes: struct, class object, cell, table, timetable.
bool is_container_kind(int type);

// Element format of a floating type in a mode (the one-element exponent form when asked);
// null when the mode cannot show the type.
template <class T> const char* float_element_format(int mode, bool exponent_form);

// Sparse matrices: the element format of the current mode (null: no sparse form), the common
// power of ten of the stored values, the text of one stored value and the whole display.
template <class T> const char* choose_sparse_format(const sparse_matrix<T>& m);
template <class T> double sparse_scale_factor(const sparse_matrix<T>& m, double lo, double hi);
template <class T>
std::string sparse_value_text(const T& x, int mode, const char* format, typename float_traits<T>::real scale);
void display_sparse(DisplayWriter& w, const za_obj& value);

// Element texts of date, time and categorical arrays, with the array's dims.
matrix<std::string> datetime_element_texts(const datetime& a);
matrix<std::string> duration_element_texts(const duration& a);
matrix<std::string> calendar_duration_element_texts(const calendar_duration& a);
matrix<std::string> categorical_element_texts(const categorical& a);

// Tables and timetables: the rows x display-columns texts, and the layout.
void table_cell_texts(const table& t, matrix<std::string>& cells, long width);
void timetable_cell_texts(const tabular<0>& t, matrix<std::string>& cells, long width);
void display_table(DisplayWriter& w, const table& t, long width);
void display_timetable(DisplayWriter& w, const tabular<0>& t, long width);

// Product of the dimensions from the third on.
inline long page_count(const matrix_base& a) {
    long pages = 1;
    const auto& dims = a.dim_vec();
    for (size_t d = 2; d < dims.size(); ++d) pages *= dims[d];
    return pages;
}

// Calls f(element) for every element in storage (column-major) order.
template <class T, class F>
void for_each_element(const matrix<T>& a, F&& f) {
    if (a.is_empty()) return;
    if (a.is_contiguous()) {
        const T* p = a.data();
        for (long i = 0, n = a.size(); i < n; ++i) f(p[i]);
        return;
    }
    for (auto it = a.begin(), end = a.end(); it != end; ++it) f(*it);
}

#define ZV_DISPLAY_EXTERN(T)                                                       \
    extern template IntLayout compute_int_layout<T>(const matrix<T>&, long);      \
    extern template IntLayout make_int_format<T>(const matrix<T>&, long);         \
    extern template void print_int_matrix<T>(DisplayWriter&, const matrix<T>&, long);
ZV_DISPLAY_EXTERN(signed char)
ZV_DISPLAY_EXTERN(short)
ZV_DISPLAY_EXTERN(int)
ZV_DISPLAY_EXTERN(long)
ZV_DISPLAY_EXTERN(unsigned char)
ZV_DISPLAY_EXTERN(unsigned short)
ZV_DISPLAY_EXTERN(unsigned int)
ZV_DISPLAY_EXTERN(unsigned long)
#undef ZV_DISPLAY_EXTERN

#define ZV_DISPLAY_EXTERN(T)                                                                     \
    extern template float_traits<T>::real common_scale_factor<T>(                                \
        const matrix<T>&, float_traits<T>::real, float_traits<T>::real);                        \
    extern template void print_float_matrix<T>(DisplayWriter&, const matrix<T>&, long);
ZV_DISPLAY_EXTERN(double)
ZV_DISPLAY_EXTERN(float)
ZV_DISPLAY_EXTERN(std::complex<double>)
ZV_DISPLAY_EXTERN(std::complex<float>)
#undef ZV_DISPLAY_EXTERN

}  // namespace zelv::internal
