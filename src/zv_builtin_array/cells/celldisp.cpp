// celldisp: every element of a cell, labelled by its row and column, nested cells opened in place.
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "per_element.hpp"

namespace zelv::internal {

// Prints the elements of a cell to the command window, each under a label that tells where it
// sits. The entry point checks the arguments and settles the starting label, then a recursive
// visit walks the cell and extends the label at each level. Nothing is written to the output slot.
const char* const k_celldisp_help =
    "\n"
    "celldisp 递归地将元胞数组显示在命令行窗口。\n"
    "\n"
    "    celldisp(C) 逐个显示元胞数组 C 的元素，每个元素前标出其行列位置，如 {2,1} =。\n"
    "    元素本身是元胞数组时递归显示，标签逐层加长，如 {1,2}{1,1} =。\n"
    "\n"
    "    celldisp(C, NAME) 以 NAME 作为标签的开头，如 NAME{1,1} =。\n"
    "\n"
    "    多于二维的元胞数组只显示第一页。\n"
    "\n"
    " 示例：\n"
    "      celldisp({1, 'ab'; {2}, []}, 'C')\n";

namespace {

// The caller must have checked that value is a cell. Elements are visited column by column, and an
// empty cell prints nothing because neither loop body runs.
void celldisp_visit(const za_obj& value, const std::string& name) {
    const auto& cells = value.payload<cell_array>().data();
    for (long c = 0; c < cells.cols(); ++c)
        for (long r = 0; r < cells.rows(); ++r) {
            const std::shared_ptr<za_obj>& e = cells(r, c);
            // Subscripts are shown from 1. Starting from C, the element in row 1, column 2 is
            // C{1,2}, and the first element of a cell inside it is C{1,2}{1,1}.
            const std::string label = name + msg::format("{%ld,%ld}", r + 1, c + 1);
            // An empty handle has no value to show and is passed over without a label.
            if (!e) continue;
            if (e->type() == ZA_CELL)
                celldisp_visit(*e, label);
            else
                write_to_cout(label + " =\n" + obj2str(*e, -1));
        }
}

}  // namespace

void builtin_celldisp(call_inputs& in, call_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_CELL) msg::arg_error("celldisp() 只能用来显示元胞数组。");
    // Stays empty without a second argument, so labels then begin directly with the brace.
    std::string name;
    if (in.size() == 2) {
        try {
            name = in[1]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error("参数 2 必须为字符串或字符数组。");
        }
    }
    celldisp_visit(*in[0], name);
}

}  // namespace zelv::internal
