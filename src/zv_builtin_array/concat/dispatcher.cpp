// The concatenation drivers and the builtins horzcat and vertcat: counts, result type, then
// the layout step and the fill step of that type.
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/concat.hpp"
#include "concat/object_concat.hpp"
#include "message.hpp"

namespace zelv::internal {

const char* const k_horzcat_help =
    "\n"
    "horzcat 水平串联数组。\n"
    "\n"
    "    C = horzcat(A1,A2,...) 将 A1、A2 等左右并置，等同于 [A1 A2 ...]。\n"
    "    各数组的行数以及第三维起的各维大小必须相同。\n"
    "\n"
    "示例：\n"
    "    A = [1 2; 3 4];\n"
    "    B = [5; 6];\n"
    "    C = horzcat(A,B)\n";

const char* const k_vertcat_help =
    "\n"
    "vertcat 垂直串联数组。\n"
    "\n"
    "    C = vertcat(A1,A2,...) 将 A1、A2 等上下并置，等同于 [A1; A2; ...]。\n"
    "    各数组的列数以及第三维起的各维大小必须相同。\n"
    "\n"
    "示例：\n"
    "    A = [1 2; 3 4];\n"
    "    B = [5 6];\n"
    "    C = vertcat(A,B)\n";

namespace {

// Exactly one output slot gets past these tests, which concat relies on when it reads outputs[0]
// right afterwards.
void check_counts(const value_list& inputs, const output_list& outputs) {
    if (static_cast<int>(inputs.size()) < 0) msg::core_arg_error("输入参数过少。");
    if (static_cast<int>(outputs.size()) <= 0) msg::core_arg_error("输出参数过少。");
    if (outputs.size() > 1) msg::core_arg_error("输出参数过多。");
}

// Both directions run through here. The type step has to come before the layout step, because it
// may remove entries from inputs and the walk must see the shortened list.
void concat(value_list& inputs, output_list& outputs, bool column_join, concat_axis axis) {
    check_counts(inputs, outputs);
    // The fill steps write through this pointer, so an empty slot gets an object first.
    if (!outputs[0]) outputs[0] = std::make_shared<za_obj>();
    // Without operands the result is an empty double; concat_result_type would return 0 for an
    // empty list and leave the message blank.
    if (inputs.empty()) {
        *outputs[0] = za_obj(ZA_DOUBLE, static_cast<const void*>(nullptr));
        return;
    }
    // A lone operand is handed back as it is, so even a type that concat_result_type would refuse
    // passes here.
    if (inputs.size() == 1) {
        *outputs[0] = *inputs[0];
        return;
    }
    // Objects are joined by joining the numbers of their elements. For 2 objects beside 3, the
    // nested call places the numbers 1 2 and 3 4 5, and the objects are then picked in the shape
    // of that matrix. The nested operands are number matrices, so this branch is not entered
    // again.
    if (has_object_operand(inputs)) {
        object_numbering numbering;
        value_list positions = number_object_elements(inputs, numbering);
        output_list placed{std::make_shared<za_obj>()};
        concat(positions, placed, column_join, axis);
        *outputs[0] = objects_at_positions(numbering, *placed[0]);
        return;
    }
    std::string message;
    const int type = concat_result_type(inputs, message);
    // A type of 0 means the operands were refused, and message holds the reason.
    if (type == 0) throw std::invalid_argument(message);

    concat_layout layout;
    concat_layout_pass(inputs, type, axis, column_join, layout);
    // These range tests rely on the numeric order of the type codes; a new code placed between two
    // bounds would land in that branch.
    if (type >= ZA_INT8 && type <= ZA_LOGICAL) {
        concat_fill_dense(type, layout, outputs);
    } else if (type >= ZA_SPARSE_DOUBLE && type <= ZA_SPARSE_LOGICAL) {
        // A null result means concat_sparse has no kernel for the type code.
        auto result = concat_sparse(type, layout.rows, layout.cols, layout.offsets, layout.placed);
        if (!result) throw std::runtime_error(msg::text("内部错误：并置操作失败"));
        *outputs[0] = std::move(*result);
    } else if (type == ZA_CELL) {
        concat_fill_cell(layout, outputs, false);
    } else if (type == ZA_STRUCT) {
        concat_fill_struct(layout, outputs);
    } else if (type == ZA_STRING) {
        concat_fill_string(layout, outputs, false);
    } else if (type >= ZA_DATETIME && type <= ZA_CALENDAR_DURATION) {
        concat_fill_time(type, layout, outputs);
    } else if (type == ZA_TABLE || type == ZA_TIMETABLE) {
        concat_fill_table(type, axis, layout, outputs);
    } else {
        throw std::runtime_error(msg::text("内部错误：并置操作失败"));
    }
}

}  // namespace

// With column_join set, an empty operand after the first placed block must match the result's
// column count, unless it is 0x0. The layout step ignores the flag in the horizontal direction.
void concat_vertical(value_list& inputs, output_list& outputs, bool column_join) {
    concat(inputs, outputs, column_join, concat_axis::vertical);
}

void concat_horizontal(value_list& inputs, output_list& outputs, bool column_join) {
    concat(inputs, outputs, column_join, concat_axis::horizontal);
}

// Works on the caller's own list, which comes back shorter when a struct result drops empty dense
// operands.
void vertcat_values(value_list& inputs, output_list& outputs) { concat_vertical(inputs, outputs, false); }
void horzcat_values(value_list& inputs, output_list& outputs) { concat_horizontal(inputs, outputs, false); }

// The builtins work on a copy of the list: the result type step may drop entries.
void horzcat(value_list& inputs, output_list& outputs) {
    value_list list(inputs);
    horzcat_values(list, outputs);
}

void vertcat(value_list& inputs, output_list& outputs) {
    value_list list(inputs);
    vertcat_values(list, outputs);
}

}  // namespace zelv::internal
