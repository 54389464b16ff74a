// The cell constructor and the builders of brace expressions: {a, b} rows through mkcell_1n,
// {r1; r2} through cell_vcat.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "cells.hpp"

namespace zelv::internal {

// Creates cells from sizes, from a list of values, and by stacking existing cells. Each builder
// completes its cell in a local result and stores it in the output slot last, so a refused call
// leaves that slot as it was. The row builder copies its values, while stacking either copies or
// shares the elements as its caller asks.
const char* const k_cell_help =
    "\n"
    "cell 创建元胞数组。\n"
    "\n"
    "    C = cell(n) 返回由空矩阵组成的 n×n 元胞数组。\n"
    "\n"
    "    C = cell(sz1,...,szN) 返回由空矩阵组成的 sz1×...×szN 元胞数组。\n"
    "\n"
    "    C = cell(sz) 返回由空矩阵组成的元胞数组，其大小由向量 sz 给出。\n"
    "\n"
    "    负的大小按 0 处理。\n"
    "\n"
    "示例：\n"
    "    C = cell(2, 3)\n";

// A negative hi or max_out means no upper limit. The sign is tested before the cast because a
// negative value would become a huge unsigned one.
void check_cell_counts(const cell_inputs& in, const cell_outputs& out, std::size_t lo, long hi, long max_out) {
    if (in.size() < lo) msg::core_arg_error("输入参数过少。");
    if (hi >= 0 && in.size() > static_cast<std::size_t>(hi)) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (max_out >= 0 && out.size() > static_cast<std::size_t>(max_out)) msg::core_arg_error("输出参数过多。");
}

namespace {

constexpr const char* k_size_message = "必须使用整数或整数向量指定大小。";

// A single size argument is a real number array; several may also be logical or sparse
// scalars. Char, complex and every other kind are refused before their values are read.
void check_size_types(const cell_inputs& in) {
    for (const auto& a : in) {
        const int t = a->type();
        // The number of arguments picks the rule: a logical is refused as the only size but
        // accepted among several.
        const bool ok = in.size() == 1 ? is_real_numeric(t)
                                       : is_real_numeric(t) || t == ZA_LOGICAL || t == ZA_SPARSE_DOUBLE ||
                                             t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_LOGICAL;
        if (!ok) msg::arg_error(k_size_message);
    }
}

std::shared_ptr<za_obj> make_cell(cell_array* c) { return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c); }

}  // namespace

void builtin_cell(cell_inputs& in, cell_outputs& out) {
    // The counts are tested here rather than by check_cell_counts because an empty output list is
    // allowed and is given a slot further down.
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    check_size_types(in);
    std::vector<long> dims = get_input_dims(in, 0);
    long count = 1;
    for (long& d : dims) {
        // The clamp changes dims itself, since the constructor reads it: sizes -2 and 3 give a 0x3
        // cell. count serves only the overflow test below.
        if (d < 0) d = 0;
        // As for every array: more elements than 64 bits count is the allocation's failure.
        if (__builtin_mul_overflow(count, d, &count)) throw oversized_request();
    }
    auto result = make_cell(new cell_array(dims));
    if (out.empty()) out.emplace_back();
    out[0] = std::move(result);
}

void builtin_mkcell_1n(cell_inputs& in, cell_outputs& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in.empty()) {
        out[0] = make_cell(new cell_array());
        return;
    }
    auto* c = new cell_array();
    auto result = make_cell(c);
    auto& e = c->data();
    e = cell_array::elements_type(1, static_cast<long>(in.size()));
    // Every value is copied into an object of its own, so the cell does not share value objects
    // with the arguments.
    for (std::size_t i = 0; i < in.size(); ++i) e[static_cast<long>(i)] = std::make_shared<za_obj>(*in[i]);
    out[0] = std::move(result);
}

// With copy set, each element becomes a new object; otherwise the result and the inputs hold the
// same element objects.
void cell_vcat(cell_inputs& in, cell_outputs& out, bool copy) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    long rows = 0;
    long cols = 0;
    // The first pass checks every input and adds up the rows, so nothing is allocated until the
    // final size is known. The first input fixes the column count for the rest.
    for (std::size_t k = 0; k < in.size(); ++k) {
        if (in[k]->type() != ZA_CELL) msg::arg_error("输入的类型必须为 cell。");
        const cell_array& c = in[k]->payload<cell_array>();
        if (k == 0) cols = c.cols();
        if (c.cols() != cols) msg::arg_error("cell 数组维数不同，无法垂直并置。");
        rows += c.rows();
    }
    auto* c = new cell_array();
    auto result = make_cell(c);
    auto& e = c->data();
    e = cell_array::elements_type(rows, cols);
    // Number of result rows already filled by earlier inputs.
    long offset = 0;
    for (const auto& v : in) {
        const auto& src = v->payload<cell_array>().data();
        const long r = src.rows();
        // Only the first page of an input is read.
        for (long j = 0; j < cols; ++j)
            for (long k = 0; k < r; ++k) {
                const std::shared_ptr<za_obj>& element = src(k, j);
                // Storage runs down the columns, so one column step is the total row count. With a
                // 1x2 cell above a 2x2 one, rows is 3 and the second input has offset 1; its
                // element (1, 1), counted from 0, lands at 1 + 1 + 3 = 5, the last of six places.
                e[offset + k + j * rows] = copy ? std::make_shared<za_obj>(*element) : element;
            }
        offset += r;
    }
    out[0] = std::move(result);
}

void builtin_cell_vcat_copy(cell_inputs& in, cell_outputs& out) { cell_vcat(in, out, true); }

void builtin_cell_vcat_non_copy(cell_inputs& in, cell_outputs& out) { cell_vcat(in, out, false); }

}  // namespace zelv::internal
