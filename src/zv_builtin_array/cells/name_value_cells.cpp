// namedargs2cell (a scalar struct as the name-value row {name1, value1, ...}) and newline.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "cells.hpp"

namespace zelv::internal {

// Builds the name-value row of a scalar struct, and the newline character. The struct conversion
// tests its argument, sizes the row from the number of fields, and then fills it pair by pair in
// field order.
const char* const k_namedargs2cell_help =
    "\n"
    "namedargs2cell 将结构体转换为名称-值对组成的元胞数组。\n"
    "\n"
    "    C = namedargs2cell(S) 将 1×1 结构体 S 转换为 1×2n 元胞数组 {name1, value1, name2, value2, ...}，\n"
    "    n 为 S 的字段个数，字段按 S 中的顺序排列。\n"
    "\n"
    "示例：\n"
    "    s.a = 1; s.b = 'x';\n"
    "    C = namedargs2cell(s)\n";

const char* const k_newline_help =
    "\n"
    "newline 换行符。\n"
    "\n"
    "    c = newline 返回换行符 char(10)。\n"
    "\n"
    "示例：\n"
    "    t = ['a' newline 'b']\n";

void builtin_namedargs2cell(cell_inputs& in, cell_outputs& out) {
    check_cell_counts(in, out, 1, 1);
    // The type test has to come first, because the payload may be read as a structure only once
    // the type is known.
    if (in[0]->type() != ZA_STRUCT || !in[0]->payload<structure>().is_scalar())
        msg::arg_error("输入必须为结构体标量。");
    const structure& s = in[0]->payload<structure>();
    const auto& names = s.fieldnames();
    auto* c = new cell_array();
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c);
    auto& e = c->data();
    // Two slots per field; a struct without fields gives a 1x0 cell.
    e = cell_array::elements_type(1, 2 * static_cast<long>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Field i fills slots 2i and 2i+1, so the second field (i = 1) takes slots 2 and 3.
        e[static_cast<long>(2 * i)] = std::make_shared<za_obj>(names[i].c_str(), ZA_CHAR);
        // The cell gets a value object of its own rather than the struct's pointer.
        e[static_cast<long>(2 * i + 1)] = std::make_shared<za_obj>(*s.get_field(names[i]));
    }
    out[0] = std::move(result);
}

void builtin_newline(cell_inputs& in, cell_outputs& out) {
    check_cell_counts(in, out, 0, 0);
    out[0] = std::make_shared<za_obj>('\n');
}

}  // namespace zelv::internal
