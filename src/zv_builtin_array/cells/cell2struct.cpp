// cell2struct: a cell row or column becomes the fields of one scalar struct.
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "cells.hpp"

namespace zelv::internal {

// Turns a cell column or row into one scalar struct, pairing element i with field name i. All
// arguments are checked and all names converted before the struct is created, so a refused call
// leaves the output slot untouched. The values are passed on as the cell's own handles, without
// copying them here.
const char* const k_cell2struct_help =
    "\n"
    "cell2struct 将元胞数组转化为结构体。\n"
    "\n"
    "    S = cell2struct(C, FIELDS, DIM) 将元胞向量 C 的元素依次作为结构体 S 的字段值，字段名称由\n"
    "    元胞数组 FIELDS 给出。DIM 为 1 时 C 必须为 M x 1，DIM 为 2 时 C 必须为 1 x N，\n"
    "    FIELDS 的元素个数必须等于 size(C, DIM)。\n"
    "\n"
    "示例：\n"
    "    S = cell2struct({1, 2, 3}, {'x', 'y', 'z'}, 2)\n";

namespace {

constexpr const char* k_names_message = "参数 2 必须为元胞数组且元素为字符串或字符数组。";

}  // namespace

void builtin_cell2struct(cell_inputs& in, cell_outputs& out) {
    check_cell_counts(in, out, 3, 3);
    if (in[0]->type() != ZA_CELL) msg::arg_error("参数 1 必须为元胞数组。");
    long dim = 0;
    try {
        // A failed conversion of any kind is reported as one message about argument 3, and the
        // range test follows separately.
        dim = in[2]->as_int();
    } catch (const std::exception&) {
        msg::arg_error("参数 3 必须为整数。");
    }
    if (dim != 1 && dim != 2) msg::arg_error("参数 3 的值只能为 1 或 2。");
    if (in[1]->type() != ZA_CELL) msg::arg_error(k_names_message);
    const auto& x = in[0]->payload<cell_array>().data();
    const auto& fields = in[1]->payload<cell_array>().data();
    const long n = fields.size();
    // The length is compared before the orientation, so a 2x3 cell with 3 names passes here for
    // dim 2 and is refused only by the row test below.
    if (n != (dim == 1 ? x.rows() : x.cols())) msg::arg_error("转化的维度不匹配。size(C, 2) 必须和 numel(FIELDS) 相等。");
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        try {
            // Each name is converted on its own, so a single element that is not text refuses the
            // whole call.
            names.push_back(fields(i)->as_string());
        } catch (const std::exception&) {
            msg::arg_error(k_names_message);
        }
    }
    // Together with the length test, these two checks make x(i, 0) or x(0, i) valid for every i
    // below n.
    if (dim == 1 && x.cols() != 1) msg::arg_error("dim = 1 时，参数 1 必须为 M x 1。");
    if (dim == 2 && x.rows() != 1) msg::arg_error("dim = 2 时，参数 2 必须为 1 x N。");
    auto* s = new structure();
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    // A repeated name keeps its first place and its last value.
    for (long i = 0; i < n; ++i) s->set_field(names[static_cast<std::size_t>(i)], dim == 1 ? x(i, 0) : x(0, i), true);
    out[0] = std::move(result);
}

}  // namespace zelv::internal
