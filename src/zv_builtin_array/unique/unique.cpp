// unique: reads its option words, then hands the array to the dense or sparse
// entry of its type; cells of text go through strings.
#include <complex>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../element_types.hpp"
#include "../message.hpp"
#include "unique.hpp"
#include "unique_groups.hpp"

namespace zelv::internal {

// The text states the option rules that builtin_unique enforces, so the two change together. Its
// first example gives C = 1 2 3, ia = 2 4 1 and ic = 3 1 3 2; with 'stable' C would be 3 1 2.
const char* const k_unique_help =
    "\n"
    "unique 数组中的唯一值。\n"
    "\n"
    "    C = unique(A) 返回 A 中的不重复值，按升序排列。NaN 互不相等，每个 NaN 各占一项，排在最后。\n"
    "    C = unique(A,'rows') 把 A 的每一行视为一项，返回不重复的行。\n"
    "    [C,ia,ic] = unique(...) 还返回索引向量 ia 和 ic，使 C = A(ia)，A(:) = C(ic)；\n"
    "        使用 'rows' 时 C = A(ia,:)，A = C(ic,:)。\n"
    "    [C,ia,ic] = unique(...,'first') ia 取每个值第一次出现的位置（默认）；'last' 取最后一次。\n"
    "    [C,ia,ic] = unique(...,'sorted') C 按升序排列（默认）；'stable' 按 A 中首次出现的顺序排列。\n"
    "    [C,ia,ic] = unique(...,'legacy') ia 取最后一次出现的位置，A 为行向量时 ia 和 ic 为行向量；\n"
    "        'legacy' 必须为最后一个参数，且不能与 'sorted' 或 'stable' 同时使用。\n"
    "\n"
    "    复数按模排序，模相同时按辐角排序。A 可以是数值、字符、逻辑、字符串数组、\n"
    "    字符向量元胞数组或稀疏矩阵；稀疏矩阵的结果 C 仍为稀疏矩阵。\n"
    "\n"
    "示例：\n"
    "    [C,ia,ic] = unique([3 1 3 2])\n"
    "    C = unique([3 4;1 2;3 4],'rows','stable')\n";

void unique_empty_outputs(int type, unique_outputs& out) {
    // Only the slots the caller asked for are filled; the first keeps the input's type, the index
    // slots are double.
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto v = std::make_shared<za_obj>();
        v->reset(i == 0 ? type : ZA_DOUBLE, true);
        v->payload<matrix_base>().resize(0, 0);
        out[i] = std::move(v);
    }
}

void unique_dense(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first_occurrence, bool sorted,
                  bool by_rows, bool legacy) {
    // The run-time type picks T here; unique_matrix<T> is instantiated in other source files, so a
    // new element type needs its instance there as well.
    with_dense_element(a->type(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        unique_matrix<T>(a, out, first_occurrence, sorted, by_rows, legacy);
    });
}

void builtin_unique(unique_inputs& in, unique_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    // At most the array and three option words.
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");

    StringArgParser parser(no_repeat);
    parser.add_option("rows");
    parser.add_option("occurrence", {"first", "last"});
    parser.add_option("order", {"sorted", "stable"});
    parser.add_option("legacy");
    // Parsing starts after the array. For 'occurrence' and 'order' a 0 means the default, which is
    // the first word of the list.
    std::map<std::string, int> options = parser.parse(in, 1);
    const bool by_rows = options["rows"] == 1;
    bool first_occurrence = options["occurrence"] == 0;
    const bool sorted = options["order"] == 0;
    const bool legacy = options["legacy"] != 0;
    if (legacy) {
        // 'legacy' decides the occurrence by itself, even beside 'first': for [3 1 3 2] ia becomes
        // 2 4 3 instead of 2 4 1.
        first_occurrence = false;
        // The position counts the array as 0: in unique(A,'rows','legacy') it is 2, with three
        // inputs.
        if (parser.index("legacy") != static_cast<int>(in.size()) - 1)
            msg::arg_error("'legacy' 选项必须为最后一个参数。");
        if (!parser.is_default_value("order")) msg::arg_error("指定 'sorted' 或 'stable' 时，不能指定 'legacy'。");
    }
    if (!parser.is_default_value("order") && !parser.is_default_value("occurrence"))
        msg::arg_error("不能将 'stable'|'sorted' 与 'first'|'last' 同时指定。");

    const std::shared_ptr<const za_obj>& a = in[0];
    const int t = a->type();
    if (t == ZA_CELL) {
        std::shared_ptr<const za_obj> strings;
        // The try covers the conversion alone, so an invalid_argument thrown later by the grouping
        // keeps its own message.
        try {
            strings = cell_as_string_mat(a);
        } catch (const std::invalid_argument&) {
            msg::arg_error("输入的cell数据必须为字符行向量元胞数组。");
        }
        unique_dense(strings, out, first_occurrence, sorted, by_rows, legacy);
        // Only C goes back to a cell; ia and ic hold positions, not text.
        out[0] = string_mat_as_cell(out[0]);
        return;
    }
    // Sparse types must leave before the last call, which dispatches over dense element types
    // only.
    if (is_sparse(t)) return unique_sparse(a, out, first_occurrence, sorted, by_rows, legacy);
    unique_dense(a, out, first_occurrence, sorted, by_rows, legacy);
}

}  // namespace zelv::internal
