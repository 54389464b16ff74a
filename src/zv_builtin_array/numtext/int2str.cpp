// int2str: every element rounded and shown as a whole number, array rows as text rows.
#include <algorithm>
#include <cmath>

#include <zelvara/zv_core/sparse.hpp>

#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_int2str_help =
    "\n"
    "int2str 将整数转换为字符。\n"
    "\n"
    "    chr = int2str(N) 将 N 的每个元素视为整数，转换为字符矩阵；浮点值先舍入到最接近的整数。\n"
    "\n"
    "示例：\n"
    "    int2str([2.5 -2.5; 10 0.4])\n";

namespace numtext {

namespace {

// The element as the double whose integer part is shown: floating values rounded half away
// from zero (single in single precision), complex by their real part, char bytes signed.
template <class T>
double int2str_value(const T& x) {
    // Recursing on the real part keeps its type, so a single complex value is still rounded in
    // single precision.
    if constexpr (is_complex<T>::value) return int2str_value(x.real());
    else if constexpr (std::is_same_v<T, float>) return static_cast<double>(std::round(x));
    else if constexpr (std::is_same_v<T, double>) return std::round(x);
    else if constexpr (std::is_same_v<T, char>) return static_cast<double>(static_cast<signed char>(x));
    else return static_cast<double>(x);
}

// The integer part printf shows: the value is whole (or not finite), so no digits follow a point.
void append_whole(std::string& out, double v) { append_floating(out, v, std::chars_format::fixed, 0, nullptr); }

// Builds the texts row by row although the matrix is stored by columns, because
// grid_to_char_matrix finds a cell at r * cols + c. It reads data() directly and so needs
// contiguous storage.
template <class T>
text_grid dense_texts(const matrix<T>& m) {
    text_grid g;
    g.rows = m.rows();
    // Further dimensions are folded into columns: 2x3x4 is shown as 2 rows of 12. The test for
    // zero rows prevents a division by zero.
    g.cols = g.rows == 0 ? 0 : m.size() / g.rows;
    g.ends.reserve(static_cast<std::size_t>(m.size()));
    const T* d = m.data();
    for (long r = 0; r < g.rows; ++r)
        for (long c = 0; c < g.cols; ++c) {
            append_whole(g.bytes, int2str_value(d[r + c * g.rows]));
            g.close_cell();
        }
    return g;
}

// Expands the sparse matrix into a full column-major buffer first, since its entries are stored by
// column while the grid has to be written by row.
template <class T>
text_grid sparse_texts(const sparse_matrix<T>& s) {
    const long rows = s.rows(), cols = s.cols();
    // Positions without a stored entry keep 0.0 and are shown as 0. The size goes through
    // checked_char_count before anything is allocated.
    std::vector<double> values(static_cast<std::size_t>(checked_char_count(rows, cols)), 0.0);
    for (long c = 0; c < cols; ++c)
        for (long k = s.jc()[c]; k < s.jce()[c]; ++k)
            values[static_cast<std::size_t>(s.ir()[k] + c * rows)] = int2str_value(s.pr()[k]);
    text_grid g;
    g.rows = rows;
    g.cols = cols;
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c) {
            append_whole(g.bytes, values[static_cast<std::size_t>(r + c * rows)]);
            g.close_cell();
        }
    return g;
}

// The first column takes its own width a; every later one the field max(a, b) + 2, b the
// widest later text; texts end at their field's right edge.
std::shared_ptr<za_obj> grid_to_char_matrix(const text_grid& g) {
    // With no rows or no columns the result is 0x0, whatever the other dimension is.
    if (g.rows == 0 || g.cols == 0) return std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(0, 0));
    std::size_t a = 0, b = 0;
    for (long r = 0; r < g.rows; ++r)
        for (long c = 0; c < g.cols; ++c) (c == 0 ? a : b) = std::max(c == 0 ? a : b, g.size(r * g.cols + c));
    // The two extra characters separate the columns. For [2.5 -2.5; 10 0.4] the texts are 3, -3,
    // 10 and 0, so a = 2, b = 2, the field is 4 and each row has 4 + 2 = 6 characters.
    const long field = static_cast<long>(std::max(a, b)) + 2;
    long w = 0;
    // Computes field * (cols - 1) + a. A wrapped width would allocate too small a matrix for the
    // writes below, so an overflow is reported as an oversized array.
    if (__builtin_mul_overflow(field, g.cols - 1, &w) || __builtin_add_overflow(w, static_cast<long>(a), &w))
        msg::arg_error("请求的数组超过允许的最大变量大小。");
    auto result = char_matrix(g.rows, w, ' ');
    char* o = result->payload<matrix<char>>().data();
    for (long r = 0; r < g.rows; ++r)
        for (long c = 0; c < g.cols; ++c) {
            const long k = r * g.cols + c;
            // One past the last character of this column's text. In the example above it is 2 for
            // the first column and 6 for the second, so -3 occupies columns 4 and 5, counted from
            // 0.
            const long right = static_cast<long>(a) + c * field;
            long at = right - static_cast<long>(g.size(k));
            // The output is column-major, so neighbouring characters of a row lie g.rows apart.
            for (std::size_t p = g.begin(k); p < g.end(k); ++p, ++at) o[r + at * g.rows] = g.bytes[p];
        }
    return result;
}

// Ensures the contiguous storage dense_texts relies on. The temporary copy may end with the
// statement, because the grid holds the texts and not references to the elements.
template <class T>
std::shared_ptr<za_obj> dense_result(const za_obj& v) {
    const matrix<T>& m = v.payload<matrix<T>>();
    if (m.is_contiguous()) return grid_to_char_matrix(dense_texts(m));
    return grid_to_char_matrix(dense_texts(m.contiguous()));
}

template <class T>
std::shared_ptr<za_obj> sparse_result(const za_obj& v) {
    return grid_to_char_matrix(sparse_texts(v.payload<sparse_matrix<T>>()));
}

}  // namespace

}  // namespace numtext

void builtin_int2str(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 1, 1);
    const za_obj& x = *in[0];
    // The payload is read as the element type named in each case, so a type code has to be paired
    // with the type stored under it.
    switch (x.type()) {
        case ZA_INT8: out[0] = dense_result<signed char>(x); return;
        case ZA_INT16: out[0] = dense_result<short>(x); return;
        case ZA_INT32: out[0] = dense_result<int>(x); return;
        case ZA_INT64: out[0] = dense_result<long>(x); return;
        case ZA_UINT8: out[0] = dense_result<unsigned char>(x); return;
        case ZA_UINT16: out[0] = dense_result<unsigned short>(x); return;
        case ZA_UINT32: out[0] = dense_result<unsigned int>(x); return;
        case ZA_UINT64: out[0] = dense_result<unsigned long>(x); return;
        case ZA_DOUBLE: out[0] = dense_result<double>(x); return;
        case ZA_SINGLE: out[0] = dense_result<float>(x); return;
        case ZA_COMPLEX_DOUBLE: out[0] = dense_result<std::complex<double>>(x); return;
        case ZA_COMPLEX_SINGLE: out[0] = dense_result<std::complex<float>>(x); return;
        case ZA_CHAR: out[0] = dense_result<char>(x); return;
        case ZA_LOGICAL: out[0] = dense_result<bool>(x); return;
        case ZA_SPARSE_DOUBLE: out[0] = sparse_result<double>(x); return;
        case ZA_SPARSE_SINGLE: out[0] = sparse_result<float>(x); return;
        case ZA_SPARSE_COMPLEX_DOUBLE: out[0] = sparse_result<std::complex<double>>(x); return;
        case ZA_SPARSE_COMPLEX_SINGLE: out[0] = sparse_result<std::complex<float>>(x); return;
        case ZA_SPARSE_LOGICAL: out[0] = sparse_result<bool>(x); return;
        default: msg::arg_error("输入的类型不正确。");
    }
}

}  // namespace zelv::internal
