// The page layout of two operands, the transpose option words, and the page-wise transposes.
#include <algorithm>
#include <complex>
#include <string>
#include <utility>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/pages.hpp"
#include "linalg/transpose.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace pages {

namespace {

[[noreturn]] void incompatible() {
    msg::arg_error("数组的大小不兼容。对于前两个维度以外的每个维度，两个数组的维度大小必须相同，或其中之一必须为 1。");
}

// The vector comes in by value, so the caller's list stays as it was. It must hold at least two
// entries.
std::vector<long> swapped_dims(std::vector<long> dims) {
    std::swap(dims[0], dims[1]);
    return dims;
}

// Page p starts at p * rows * cols in both buffers: swapping rows and columns leaves the page size
// alone, so a 2x3x4 source and its 3x2x4 result both step by 6 elements. Source and destination
// must each be one contiguous column-major block and must not overlap.
template <class T, class Src, class Dst>
void transpose_pages(long rows, long cols, long pages, const Src* src, Dst* dst, bool conjugate) {
    const long size = rows * cols;
    for (long p = 0; p < pages; ++p) {
        if (conjugate) ctranspose_tiled<T>(rows, cols, src + p * size, dst + p * size);
        else transpose_tiled<T>(rows, cols, src + p * size, dst + p * size);
    }
}

template <class T> za_obj dense_pages(const za_obj& v, bool conjugate) {
    const matrix<T> src = v.payload<matrix<T>>().contiguous();
    const std::vector<long>& dims = src.dim_vec();
    // The holder wraps the new matrix before any element is written, and the raw pointer is kept
    // only to reach its data.
    auto* result = new matrix<T>(swapped_dims(dims));
    za_obj holder(v.type(), result);
    transpose_pages<T>(dims[0], dims[1], product_from(dims, 2), src.data(), result->data(), conjugate);
    return holder;
}

// Cell and struct elements move as whole values, never conjugated.
za_obj cell_pages(const za_obj& v) {
    const auto& c = v.payload<cell_array>();
    const auto src = c.data().contiguous();
    const std::vector<long>& dims = src.dim_vec();
    auto* result = new cell_array(swapped_dims(dims));
    za_obj holder(ZA_CELL, result);
    transpose_pages<std::shared_ptr<za_obj>>(dims[0], dims[1], product_from(dims, 2), src.data(),
                                             result->data().data(), false);
    return holder;
}

za_obj struct_pages(const za_obj& v) {
    const auto& s = v.payload<structure>();
    // The fields share one set of dimensions, so each field table goes through the same page
    // transpose, and the values of one struct element end up at the same new position in every
    // field.
    const std::vector<long> dims = s.dim_vec();
    auto* result = new structure(swapped_dims(dims));
    za_obj holder(ZA_STRUCT, result);
    for (const std::string& name : s.fieldnames()) {
        const auto src = s.get_field_table(name)->contiguous();
        transpose_pages<std::shared_ptr<za_obj>>(dims[0], dims[1], product_from(dims, 2), src.data(),
                                                 result->create_field_table(name)->data(), false);
    }
    return holder;
}

void page_transpose_entry(value_inputs& in, value_outputs& out, bool conjugate) {
    linalg::check_decomp_counts(in, out, 1, 1, 1);
    *out[0] = page_transposed(*in[0], conjugate);
}

}  // namespace

// True when text is a prefix of word: "trans" matches "transpose", while "transposed" fails on its
// length. The comparison is case-sensitive, and an empty text matches any word.
bool leading_part(const std::string& text, const char* word) {
    const std::string w(word);
    return text.size() <= w.size() && w.compare(0, text.size(), text) == 0;
}

// With nothing left to multiply the product is 1, so a two-dimensional array counts as one page. A
// zero dimension gives no pages.
long product_from(const std::vector<long>& dims, std::size_t from) {
    long n = 1;
    for (std::size_t k = from; k < dims.size(); ++k) n *= dims[k];
    return n;
}

// The common type for two floating operands; any other type is an error.
int working_type(int a, int b) {
    if (!linalg::is_floating_code(a) || !linalg::is_floating_code(b))
        msg::arg_error("数据类型无效。输入数组必须为双精度或单精度。");
    if (a == b) return a;
    // Neither operand's own code is the answer for this pair: the result is complex because of one
    // operand and single because of the other. The remaining mixed pairs take the larger code, so
    // they depend on the numeric order of the type codes.
    if ((a == ZA_COMPLEX_DOUBLE && b == ZA_SINGLE) || (a == ZA_SINGLE && b == ZA_COMPLEX_DOUBLE)) return ZA_COMPLEX_SINGLE;
    return std::max(a, b);
}

// The loop runs over the addresses of both operands, so a converted array replaces the caller's
// pointer. An operand already of the wanted type is left as it is.
void cast_to(int code, value& a, value& b) {
    for (value* v : {&a, &b}) {
        if ((*v)->type() == code) continue;
        std::shared_ptr<za_obj> c = matrix_numeric_cast(*v, code);
        if (!c) msg::arg_error("转化为 %s 失败", type_str(static_cast<za_type>(code)));
        *v = std::move(c);
    }
}

// Pairs the dimensions from the third on and works out, for each operand, how far a step in each
// output dimension moves its page index. Tails [3 1] and [1 4] give an output tail of [3 4],
// strides [1 0] for x and [0 1] for y, and 12 output pages.
page_walk::page_walk(std::vector<long> x, std::vector<long> y, bool scalar_x, bool scalar_y) {
    const std::size_t n = std::max(x.size(), y.size());
    // Missing trailing dimensions become 1, so a plain matrix pairs with every page of a larger
    // operand.
    x.resize(n, 1);
    y.resize(n, 1);
    for (std::size_t k = 2; k < n; ++k) {
        long size;
        if (scalar_x != scalar_y) {
            // The scalar-paged operand follows the other one: each of its dimensions is 1 or the
            // other's, so every output page has a page of each operand. Two scalar-paged
            // operands expand as any two.
            const long own = scalar_x ? x[k] : y[k], other = scalar_x ? y[k] : x[k];
            // Stricter than the branch below: a size of 3 against the other operand's 1 is refused
            // here but expands to 3 there.
            if (own != 1 && own != other) incompatible();
            size = other;
        } else {
            if (x[k] != 1 && y[k] != 1 && x[k] != y[k]) incompatible();
            // Zero is tested apart because the larger of 0 and 1 would be 1, and an empty
            // dimension paired with 1 must stay empty.
            size = (x[k] == 0 || y[k] == 0) ? 0 : std::max(x[k], y[k]);
        }
        tail_.push_back(size);
    }
    long stride_x = 1, stride_y = 1;
    for (std::size_t k = 2; k < n; ++k) {
        // A stride of 0 repeats the same page along an expanded dimension. The running stride
        // still takes in the operand's own size, which is 1 in that case and changes nothing.
        sx_.push_back(x[k] == 1 ? 0 : stride_x);
        sy_.push_back(y[k] == 1 ? 0 : stride_y);
        stride_x *= x[k];
        stride_y *= y[k];
    }
    count_ = product_from(tail_, 0);
}

// Returns 1, 2 or 0, the numbers apply_option works with. The three words begin with different
// letters, so one letter is enough to choose; an empty text matches the first test and gives 1.
int transpose_option(const std::string& text) {
    if (leading_part(text, "transpose")) return 1;
    if (leading_part(text, "ctranspose")) return 2;
    if (leading_part(text, "none")) return 0;
    msg::arg_error("选项必须为 'transpose'、'ctranspose' 或 'none'。");
}

za_obj page_transposed(const za_obj& v, bool conjugate) {
    switch (v.type()) {
// Each use expands to one case label that ties a type code to the C++ element type its payload is
// read as. The two must agree, since the payload is accessed through matrix<T>.
#define ZV_PAGE_CASE(code, T) \
    case code: return dense_pages<T>(v, conjugate);
        ZV_PAGE_CASE(ZA_INT8, signed char)
        ZV_PAGE_CASE(ZA_INT16, short)
        ZV_PAGE_CASE(ZA_INT32, int)
        ZV_PAGE_CASE(ZA_INT64, long)
        ZV_PAGE_CASE(ZA_UINT8, unsigned char)
        ZV_PAGE_CASE(ZA_UINT16, unsigned short)
        ZV_PAGE_CASE(ZA_UINT32, unsigned int)
        ZV_PAGE_CASE(ZA_UINT64, unsigned long)
        ZV_PAGE_CASE(ZA_DOUBLE, double)
        ZV_PAGE_CASE(ZA_SINGLE, float)
        ZV_PAGE_CASE(ZA_COMPLEX_DOUBLE, std::complex<double>)
        ZV_PAGE_CASE(ZA_COMPLEX_SINGLE, std::complex<float>)
        ZV_PAGE_CASE(ZA_CHAR, char)
        ZV_PAGE_CASE(ZA_LOGICAL, bool)
        ZV_PAGE_CASE(ZA_STRING, std::string)
#undef ZV_PAGE_CASE
    case ZA_CELL: return cell_pages(v);
    case ZA_STRUCT: return struct_pages(v);
    // Types with no case above are refused by name rather than passed through unchanged.
    default: msg::arg_error("不支持 %s 类型的输入。", type_str(static_cast<za_type>(v.type())));
    }
}

}  // namespace pages

void builtin_pagetranspose(value_inputs& in, value_outputs& out) { pages::page_transpose_entry(in, out, false); }
void builtin_pagectranspose(value_inputs& in, value_outputs& out) { pages::page_transpose_entry(in, out, true); }

const char* const pagetranspose_help =
    "\npagetranspose 按页转置。\n\n"
    "    Y = pagetranspose(X) 对 N 维数组 X 的每一页应用非共轭转置：每一页 Y(:,:,i) 是页 X(:,:,i) 的非共轭转置，\n"
    "    即 X(:,:,i).'。\n\n示例：\n    X = rand(2,3,2);\n    Y = pagetranspose(X)\n";
const char* const pagectranspose_help =
    "\npagectranspose 按页复共轭转置。\n\n"
    "    Y = pagectranspose(X) 对 N 维数组 X 的每一页应用复共轭转置：每一页 Y(:,:,i) 是页 X(:,:,i) 的复共轭转置，\n"
    "    即 X(:,:,i)'。\n\n示例：\n    X = rand(2,3,2);\n    Y = pagectranspose(X+i)\n";

}  // namespace zelv::internal
