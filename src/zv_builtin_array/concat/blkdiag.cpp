// The builtin blkdiag: every operand one block, each starting below and to the right of the
// one before; the fill steps are those of concatenation.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/concat.hpp"
#include "message.hpp"

namespace zelv::internal {

// Builds a block diagonal result in two stages. blkdiag_layout first walks the operands, records
// where each block starts, sums up the result's size and converts the placed operands to the
// common type. blkdiag then picks the fill step by that type and hands it the finished layout.
// Calls with no operand or a single one are answered before either stage.
const char* const k_blkdiag_help =
    "\n"
    "blkdiag 分块对角矩阵。\n"
    "\n"
    "    B = blkdiag(A1,...,AN) 返回沿 B 的对角线对齐输入矩阵 A1,...,AN 所创建的分块对角矩阵。\n"
    "\n"
    "示例：\n"
    "    A1 = ones(2,2);\n"
    "    A2 = 2*ones(3,2);\n"
    "    A3 = 3*ones(2,3);\n"
    "    B = blkdiag(A1,A2,A3)\n";

namespace {

// Each offset is the running row and column total before the operand's own size is added. Operands
// of 2x2, 3x2 and 2x3 start at (0,0), (2,2) and (5,4), and the result is 7x7.
void blkdiag_layout(const value_list& inputs, int type, concat_layout& L) {
    // In these result types a row of text counts as one element, so a 1x3 char operand takes up
    // 1x1.
    const bool text_rows = type == ZA_STRING || type == ZA_DATETIME || type == ZA_DURATION;
    std::string zone, format;
    bool placed_any = false;
    // Several non-empty cell operands are accepted only if each holds one element; a lone one may
    // have any size. The loop checks the blocks placed so far before adding another, and the call
    // after the loop covers the last one.
    const auto check_scalar_cells = [&] {
        for (const auto& p : L.placed)
            if (p->payload<cell_array>().size() > 1) msg::arg_error("输入元胞必须为标量");
    };
    for (const auto& x : inputs) {
        if (type == ZA_DATETIME && x->type() == ZA_DATETIME) concat_merge_datetime_zone(*x, zone, format);
        std::vector<long> d = getDimVec(x);
        if (d.size() != 2) msg::arg_error("输入数组必须为二维。");
        if (type == ZA_CELL && x->type() != ZA_CELL) msg::arg_error("blkdiag 中元胞数组只能与元胞数组拼接。");
        if (text_rows && x->type() == ZA_CHAR) d[1] = 1;
        // Empty operands are never placed. A leading one that is not 0x0 still moves the start:
        // 0x3 followed by 1x1 puts the block at (0,3) of a 1x4 result.
        if (is_empty(*x)) {
            if ((d[0] == 0 && d[1] == 0) || placed_any) continue;
        } else {
            if (type == ZA_CELL && placed_any) check_scalar_cells();
            L.offsets.emplace_back(L.rows, L.cols);
            L.placed.push_back(x);
            placed_any = true;
        }
        if (__builtin_add_overflow(L.rows, d[0], &L.rows) || __builtin_add_overflow(L.cols, d[1], &L.cols))
            msg::arg_error("要串联的数组维度不一致。");
    }
    if (type == ZA_CELL && L.placed.size() > 1) check_scalar_cells();
    L.dims = {L.rows, L.cols};
    if (type == ZA_CHAR) convert_float_inputs_to_char(L.placed);
    if (type == ZA_STRING) operands_to_string(L.placed);
    // With every operand empty nothing was placed, so the first input stands in to give the time
    // conversion an operand; it has no entry in offsets.
    if (type == ZA_DATETIME && L.placed.empty() && !inputs.empty()) L.placed.push_back(inputs[0]);
    if (type >= ZA_DATETIME && type <= ZA_CALENDAR_DURATION) concat_convert_time_operands(type, L.placed, zone, format);
}

}  // namespace

void blkdiag(value_list& inputs, output_list& outputs) {
    if (outputs.empty()) msg::core_arg_error("输出参数过少。");
    if (outputs.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!outputs[0]) outputs[0] = std::make_shared<za_obj>();
    if (inputs.empty()) {
        *outputs[0] = za_obj(ZA_DOUBLE, static_cast<const void*>(nullptr));
        return;
    }
    // A single operand is returned as it is, before the type checks, so a struct is accepted alone
    // although it is refused among several.
    if (inputs.size() == 1) {
        *outputs[0] = *inputs[0];
        return;
    }
    value_list list(inputs);
    std::string message;
    const int type = concat_result_type(list, message);
    if (type == 0) throw std::invalid_argument(message);
    if (type == ZA_STRUCT || type == ZA_TABLE || type == ZA_TIMETABLE)
        msg::arg_error("blkdiag 不支持输入 %s。", type_str(type));

    concat_layout layout;
    blkdiag_layout(list, type, layout);
    // The range tests here and below rely on the order of the type constants.
    if (type >= ZA_INT8 && type <= ZA_LOGICAL) {
        concat_fill_dense(type, layout, outputs);
    } else if (type >= ZA_SPARSE_DOUBLE && type <= ZA_SPARSE_LOGICAL) {
        auto result = concat_sparse(type, layout.rows, layout.cols, layout.offsets, layout.placed);
        if (!result) throw std::runtime_error(msg::text("内部错误：并置操作失败"));
        *outputs[0] = std::move(*result);
    } else if (type == ZA_CELL) {
        concat_fill_cell(layout, outputs, true);
    } else if (type == ZA_STRING) {
        concat_fill_string(layout, outputs, true);
    } else {
        concat_fill_time(type, layout, outputs);
    }
}

}  // namespace zelv::internal
