// flip, fliplr and flipud: elements reversed along one dim, runs below that dim moved whole.
#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Reverses the elements of an array, sparse matrix, table or timetable along one dimension.
// builtin_flip takes or picks the dimension, while builtin_fliplr and builtin_flipud fix it at 2
// and 1 through flip_side; after their own checks they meet in flip_value. That function chooses a
// route by type code: tables go to flip_tabular, which calls back into flip_value for its
// variables, sparse values get their entry positions remapped, and dense ones are copied by
// flip_elements. Dimensions are counted from 1.
const char* const k_flip_help =
    "\n"
    "flip 翻转元素顺序。\n"
    "\n"
    "    B = flip(A) 沿 A 的第一个长度不为 1 的维度翻转元素顺序。\n"
    "    B = flip(A,dim) 沿维度 dim 翻转元素顺序。\n"
    "\n"
    "示例：\n"
    "    flip([1 2 3])\n"
    "    flip([1 2; 3 4], 2)\n";

const char* const k_fliplr_help =
    "\n"
    "fliplr 将数组从左向右翻转。\n"
    "\n"
    "    Y = fliplr(X) 将 X 的列左右翻转（沿第二维）；多维数组的每一页都同样翻转。\n";

const char* const k_flipud_help =
    "\n"
    "flipud 将数组从上向下翻转。\n"
    "\n"
    "    Y = flipud(X) 将 X 的行上下翻转（沿第一维）；多维数组的每一页都同样翻转。\n";

namespace {

[[noreturn]] void unsupported(int t) { msg::arg_error("该函数不支持 %s 类型的输入。", type_str(t)); }

// Needs 1 <= d <= dims.size(). run counts the elements below dim d and groups those above it, so
// slice j of group p starts at run * (c * p + j). With dims {2,3} and d = 2, run is 2, c is 3 and
// groups is 1, and slice 0 of dst comes from src + 4.
template <class T>
void flip_elements(const T* src, const std::vector<long>& dims, std::size_t d, T* dst) {
    long run = 1, groups = 1;
    for (std::size_t k = 0; k + 1 < d; ++k) run *= dims[k];
    const long c = dims[d - 1];
    for (std::size_t k = d; k < dims.size(); ++k) groups *= dims[k];
    if (c == 0) return;
    // Along the first dim a run is one element, so elements are copied singly. For dims {3,2}, s0
    // = 3 and k = 0 read src[5].
    if (d == 1) {
        const long total = c * groups;
        for (long s0 = 0; s0 < total; s0 += c)
            for (long k = 0; k < c; ++k) shape::copy_elem(dst[s0 + k], src[s0 + c - 1 - k]);
        return;
    }
    for (long p = 0; p < groups; ++p)
        for (long j = 0; j < c; ++j) shape::copy_run(dst + run * (c * p + j), src + run * (c * p + c - 1 - j), run);
}

std::shared_ptr<za_obj> flip_value(const std::shared_ptr<const za_obj>& a, std::size_t d);

// Tables and timetables: flipping rows flips every variable and the row labels; flipping
// columns reverses the variables and their names.
template <class Tabular>
std::shared_ptr<za_obj> flip_tabular(const std::shared_ptr<const za_obj>& a, std::size_t d) {
    const Tabular& src = a->payload<Tabular>();
    const long rows = src.rows(), vars = src.cols();
    auto* dst = new Tabular(rows, vars, false);
    auto result = std::make_shared<za_obj>(a->type(), dst);
    dst->resize_rows(rows);
    for (long i = 0; i < vars; ++i) {
        // Rows are reversed inside each variable by recursion; for columns whole variables change
        // places, so with three of them number 0 lands in slot 2.
        if (d == 1)
            dst->set_column(i, typename Tabular::value_ptr(flip_value(src.column(i), 1)));
        else
            dst->set_column(vars - 1 - i, src.column(i));
    }
    std::vector<std::string> names = src.col_names();
    auto labels = src.row_names();
    if (d == 1)
        std::reverse(labels.begin(), labels.end());
    else
        std::reverse(names.begin(), names.end());
    dst->col_names(names);
    if constexpr (std::is_same_v<Tabular, table>) {
        dst->row_names(labels);
    } else {
        // The labels go back through the setter of the kind they came from, which keeps duration
        // row times from being stored as datetimes.
        if (src.is_row_names_duration())
            dst->set_row_names_by_duration(labels);
        else
            dst->set_row_names_by_datetime(labels);
    }
    return result;
}

// Tables and sparse values treat a d other than 1 as columns; only the dense route uses d as a
// general dimension.
std::shared_ptr<za_obj> flip_value(const std::shared_ptr<const za_obj>& a, std::size_t d) {
    const int t = a->type();
    if (t == ZA_TABLE) return flip_tabular<table>(a, d);
    if (t == ZA_TIMETABLE) return flip_tabular<timetable>(a, d);
    if (t == ZA_FUNCTION_HANDLE) return std::make_shared<za_obj>(*a);
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) {
        long m = 0, n = 0;
        shape::with_sparse(*a, [&](const auto& s) {
            m = s.rows();
            n = s.cols();
        });
        // The size stays m by n and entries move to mirrored positions: with m = 3 and d = 1, an
        // entry in row 0 goes to row 2 of the same column.
        return shape::remap_sparse(*a, m, n, [&](long i, long j, auto&& emit) {
            if (d == 1)
                emit(m - 1 - i, j);
            else
                emit(i, n - 1 - j);
        });
    }
    // Handle and categorical arrays pass the entries' type test but have no reordering.
    if (t == ZA_HANDLE || t == ZA_CATEGORICAL) unsupported(t);
    const std::vector<long> dims = getDimVec(a);
    auto result = shape::rearrange(*a, dims, [&](const auto* src, auto* dst, const std::vector<long>& sd) {
        flip_elements(src, sd, d, dst);
    });
    if (!result) unsupported(t);
    return result;
}

bool entry_type(int t) {
    return (t >= ZA_INT8 && t <= ZA_STRING) || t == ZA_HANDLE || (t >= ZA_CELL && t <= ZA_SPARSE_LOGICAL) ||
           (t >= ZA_TABLE && t <= ZA_TIMETABLE) || t == ZA_CATEGORICAL;
}

bool is_scalar_array(const za_obj& a) {
    bool scalar = false;
    // Sparse values answer from their own row and column counts; the rest use the product of
    // dimensions, which is 0 for an empty array and so not scalar.
    if (shape::with_sparse(a, [&](const auto& s) { scalar = s.rows() == 1 && s.cols() == 1; })) return scalar;
    const auto d = getDimVec(std::make_shared<const za_obj>(a));
    long p = 1;
    for (long v : d) p *= v;
    return p == 1;
}

void flip_side(shape_inputs& in, shape_outputs& out, std::size_t d) {
    check_shape_counts(in, out, 1, 1);
    const int t = in[0]->type();
    const bool scalar_test = (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE ||
                             (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) ||
                             (t >= ZA_DATETIME && t <= ZA_CALENDAR_DURATION) || t == ZA_CATEGORICAL;
    if (scalar_test) {
        // This early copy lets a 1-by-1 handle or categorical value through, although flip_value
        // refuses those types at any size.
        if (is_scalar_array(*in[0])) {
            out[0] = std::make_shared<za_obj>(*in[0]);
            return;
        }
    } else if (!(t == ZA_FUNCTION_HANDLE || t == ZA_STRUCT || t == ZA_CELL || t == ZA_TABLE || t == ZA_TIMETABLE)) {
        unsupported(t);
    }
    out[0] = flip_value(in[0], d);
}

}  // namespace

void builtin_flip(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 2);
    const int t = in[0]->type();
    if (!entry_type(t)) unsupported(t);
    const std::vector<long> dims = getDimVec(in[0]);
    long d = 0;
    if (in.size() == 2) {
        try {
            d = in[1]->as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
        }
        if (d < 1) msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
        // A dimension past the last one has length 1, so flipping it changes nothing. Returning
        // here also keeps dims[d - 1] in flip_elements within range.
        if (static_cast<std::size_t>(d) > dims.size()) {
            out[0] = std::make_shared<za_obj>(*in[0]);
            return;
        }
    } else {
        // A length of 0 also counts as different from 1, so a 0-by-3 array is flipped along dim 1.
        // d stays 0 only if all lengths are 1.
        for (std::size_t k = 0; k < dims.size() && d == 0; ++k)
            if (dims[k] != 1) d = static_cast<long>(k) + 1;
        if (d == 0) {
            out[0] = std::make_shared<za_obj>(*in[0]);
            return;
        }
    }
    out[0] = flip_value(in[0], static_cast<std::size_t>(d));
}

void builtin_fliplr(shape_inputs& in, shape_outputs& out) { flip_side(in, out, 2); }
void builtin_flipud(shape_inputs& in, shape_outputs& out) { flip_side(in, out, 1); }

}  // namespace zelv::internal
