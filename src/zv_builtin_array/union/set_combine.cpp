// union and setxor: argument counts, option words, the class the two operands are
// combined in, then the kernel of that class. Cells of text take their own route:
// they are combined as string arrays and the result turns back into a cell.
#include "set_combine.hpp"

#include <cctype>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"

namespace zelv::internal {

const char* const k_union_help =
    "\n"
    "union 两个数组的并集。\n"
    "\n"
    "    C = union(A,B) 返回 A 和 B 中出现的所有值，不含重复项，按升序排列。\n"
    "    C = union(A,B,'rows') 把 A 和 B 的每一行视为一项，返回不重复的行。\n"
    "    [C,ia,ib] = union(...) 还返回索引向量 ia 和 ib，C 由 A(ia) 和 B(ib) 组成；\n"
    "        同时出现在 A 和 B 中的值由 ia 给出。\n"
    "    [C,ia,ib] = union(...,'sorted') C 按升序排列（默认）；'stable' 按先 A 后 B 的出现顺序排列。\n"
    "    [C,ia,ib] = union(...,'legacy') 取最后一次出现的位置，同时出现的值由 ib 给出；\n"
    "        A 和 B 均为行向量时 ia 和 ib 为行向量。\n"
    "\n"
    "    NaN 互不相等，每个 NaN 各占一项。A 和 B 均为行向量时 C 为行向量，否则为列向量。\n"
    "    A 或 B 为字符串数组时结果为字符串数组，为字符向量元胞数组时结果为元胞数组；\n"
    "    A 或 B 为稀疏矩阵时结果为稀疏矩阵。\n"
    "\n"
    "示例：\n"
    "    [C,ia,ib] = union([4 3 2 1],[0 7 6 5])\n"
    "    C = union([1 2;3 4],[1 2;5 6],'rows')\n";

const char* const k_setxor_help =
    "\n"
    "setxor 两个数组的对称差集。\n"
    "\n"
    "    C = setxor(A,B) 返回只出现在 A 和 B 其中之一的值，不含重复项，按升序排列。\n"
    "    C = setxor(A,B,'rows') 把 A 和 B 的每一行视为一项，返回只出现在其中之一的行。\n"
    "    [C,ia,ib] = setxor(...) 还返回索引向量 ia 和 ib，C 由 A(ia) 和 B(ib) 组成。\n"
    "    [C,ia,ib] = setxor(...,'sorted') C 按升序排列（默认）；'stable' 先列出只在 A 中的值，\n"
    "        再列出只在 B 中的值，各按首次出现的顺序。\n"
    "\n"
    "    NaN 互不相等，每个 NaN 都在结果中。A 和 B 均为行向量时 C 为行向量，否则为列向量；\n"
    "    A 或 B 为稀疏矩阵时 C 为稀疏列向量。\n"
    "\n"
    "示例：\n"
    "    [C,ia,ib] = setxor([1 2 3 4 5 6 7 8 9],[1 1 0 4 5 6])\n"
    "    C = setxor([1 2;3 4],[3 4;5 6],'rows')\n";

namespace {

bool either(int a, int b, int code) { return a == code || b == code; }
bool single_precision(int t) {
    return t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_COMPLEX_SINGLE;
}
bool complex_class(int t) {
    return t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_COMPLEX_DOUBLE ||
           t == ZA_SPARSE_COMPLEX_SINGLE;
}
// Works as a range test, so the dense floating type codes must stay next to each other; the sparse
// test below relies on the same.
bool dense_floating(int t) { return t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE; }
bool sparse_numeric(int t) { return t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE; }

// Two operands and up to two option words are accepted, with at most three outputs: the combined
// values and two index vectors.
void count_checks(const set_inputs& in, const set_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 3) msg::core_arg_error("输出参数过多。");
}

// Turns the code 0 for an unsupported pair into an error that names both types; a code returned
// from here can be used to pick a kernel.
int checked_result_type(const set_inputs& in) {
    const int w = set_operation_result_type(*in[0], *in[1]);
    if (w == 0)
        msg::arg_error("不支持输入类型为 %1$s 和 %2$s 的变量", type_str(in[0]->type()),
                       type_str(in[1]->type()));
    return w;
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The cells' rows are their elements: refuse cells that are not of char vectors, warn, and go on
// without rows.
void cells_without_rows(const set_inputs& in, const char* warning) {
    // The error is raised only when neither operand is a cell of char vectors; one such operand is
    // enough to go on with the warning.
    if (!in[0]->is_cell_of_char_vector() && !in[1]->is_cell_of_char_vector())
        msg::arg_error("请输入字符向量元胞数组。");
    write_to_cout_flush(msg::text(warning));
}

// Runs the string kernel and converts only out[0] back to a cell; the index outputs stay as the
// kernel left them.
void text_kernel_as_cell(set_inputs& in, set_outputs& out, set_options& options, bool xor_kernel) {
    if (xor_kernel)
        setxor_dense_kernel(ZA_STRING, in, out, options);
    else
        union_dense_kernel(ZA_STRING, in, out, options);
    out[0] = string_mat_as_cell(out[0]);
}

}  // namespace

// The order of the tests sets the precedence: equal types first, then string over cell, and cell
// over the numeric classes. A string or cell is paired here with any partner, and the check that
// the partner is text is made by text_pair_as_string_mats.
int set_operation_result_type(const za_obj& a_value, const za_obj& b_value) {
    const int a = a_value.type(), b = b_value.type();
    if (a == b) return (is_dense(a) || a == ZA_STRING || a == ZA_CELL || is_sparse(a)) ? a : 0;
    if (either(a, b, ZA_STRING)) return ZA_STRING;
    if (either(a, b, ZA_CELL)) return ZA_CELL;
    if (dense_floating(a) && dense_floating(b)) {
        // Single precision and complexity both carry over, so single with complex double gives
        // complex single. This pair needs its own case because neither operand has that type; for
        // the others the larger code is the answer.
        if ((a == ZA_SINGLE && b == ZA_COMPLEX_DOUBLE) || (b == ZA_SINGLE && a == ZA_COMPLEX_DOUBLE))
            return ZA_COMPLEX_SINGLE;
        return a > b ? a : b;
    }
    if (either(a, b, ZA_DOUBLE)) {
        // Double gives way to an integer class or char, while logical is raised to double. Other
        // partners, such as sparse ones, fall through to the tests below.
        const int other = a == ZA_DOUBLE ? b : a;
        if (is_integer(other) || other == ZA_CHAR) return other;
        if (other == ZA_LOGICAL) return ZA_DOUBLE;
    }
    if (either(a, b, ZA_SPARSE_LOGICAL)) {
        const int other = a == ZA_SPARSE_LOGICAL ? b : a;
        if (other == ZA_LOGICAL) return ZA_SPARSE_LOGICAL;
        if (other == ZA_DOUBLE || other == ZA_SPARSE_DOUBLE) return ZA_SPARSE_DOUBLE;
        return 0;
    }
    if ((sparse_numeric(a) && (is_dense(b) || sparse_numeric(b))) ||
        (sparse_numeric(b) && (is_dense(a) || sparse_numeric(a)))) {
        const int s = single_precision(a) || single_precision(b) ? 1 : 0;
        const int c = complex_class(a) || complex_class(b) ? 1 : 0;
        // Single precision adds 1 and complex adds 2, so the sparse codes must follow the order
        // double, single, complex double, complex single. Sparse double with dense complex single
        // gives 1 + 2 = 3, the sparse complex single code.
        return ZA_SPARSE_DOUBLE + s + 2 * c;
    }
    return 0;
}

// Only the caller's pointer is redirected to the converted array; the original value is not
// changed.
void text_operand_as_string_mat(std::shared_ptr<const za_obj>& operand) {
    if (operand->type() == ZA_CHAR)
        operand = char_as_string_mat(operand);
    else if (operand->type() == ZA_CELL)
        operand = cell_as_string_mat(operand);
}

void text_pair_as_string_mats(std::shared_ptr<const za_obj>& a, std::shared_ptr<const za_obj>& b) {
    text_operand_as_string_mat(a);
    text_operand_as_string_mat(b);
    // The conversion leaves operands that are not text untouched, so a numeric partner still has
    // its own type here and is refused.
    if (a->type() != ZA_STRING || b->type() != ZA_STRING)
        msg::arg_error(
            "A 和 B 其中一个入参的类型为 string 或 cell 时，另一个参数的类型必须为字符串、字符矩阵或字符向量元胞数组中的一种。");
}

void builtin_union(set_inputs& in, set_outputs& out) {
    count_checks(in, out);
    StringArgParser parser;
    parser.add_option("rows");
    parser.add_option("row");
    parser.add_option("order_or_legacy", {"sorted", "stable", "legacy"});
    set_options options = parser.parse(in, 2);
    const bool rows = options["rows"] == 1 || options["row"] == 1;
    // 'rows' and 'row' are registered as separate options, so giving both has to be caught here as
    // a repeated flag.
    if (options["rows"] == 1 && options["row"] == 1) msg::arg_error("不能重复指定 'rows' 标志。");
    // The parsed value is the zero-based place in the word list, so 2 means 'legacy'. Without rows
    // each operand may exceed 1 in only one of its first two extents: 1x5 passes, 2x3 is refused.
    if (options["order_or_legacy"] == 2 && !rows) {
        for (int k = 0; k < 2; ++k) {
            std::vector<long> dims;
            try {
                dims = getDimVec(in[k]);
            } catch (const std::invalid_argument&) {
                continue;  // no extents: the type check refuses it
            }
            if (dims[0] > 1 && dims[1] > 1) msg::arg_error("指定 'legacy' 时，A 和 B 必须为向量，或者必须指定 'rows'");
        }
    }
    const int w = checked_result_type(in);
    if (is_sparse(w)) return union_sparse_kernel(w, in, out, options);
    if (w != ZA_CELL) return union_dense_kernel(w, in, out, options);
    if (!rows) return text_kernel_as_cell(in, out, options, false);

    cells_without_rows(in, "警告，元胞数组不支持 'rows' 选项。\n");
    // Rebuilds the argument list without the rows word, wherever it stood. Both
    // (A,B,'rows','stable') and (A,B,'stable','rows') become (A,B,'stable'): if the third entry is
    // the rows word the fourth is kept, otherwise the third is.
    set_inputs args{in[0], in[1]};
    if (in.size() > 2) {
        const std::string third = lower(in[2]->as_string());
        if (third != "rows" && third != "row")
            args.push_back(in[2]);
        else if (in.size() > 3)
            args.push_back(in[3]);
    }
    // Both spellings are cleared, since the kernel receives these options and must now treat the
    // elements one by one.
    options["row"] = 0;
    options["rows"] = 0;
    text_kernel_as_cell(args, out, options, false);
}

void builtin_setxor(set_inputs& in, set_outputs& out) {
    count_checks(in, out);
    StringArgParser parser;
    parser.add_option("rows");
    parser.add_option("order_or_legacy", {"sorted", "stable"});
    set_options options = parser.parse(in, 2);
    const int w = checked_result_type(in);
    // The kernels may replace the first two entries of the list they are given, so they work on a
    // copy and the caller's list keeps its operands.
    set_inputs args = in;
    if (is_sparse(w)) return setxor_sparse_kernel(w, args, out, options);
    if (w != ZA_CELL) return setxor_dense_kernel(w, args, out, options);
    if (options["rows"] == 1) {
        cells_without_rows(in, "警告，元胞数组不支持 'rows' 选项。 \n");
        options["rows"] = 0;
        // The parser took every word here, so a word that starts 'rows' stands for it.
        for (std::size_t k = args.size(); k-- > 2;) {
            const std::string word = lower(args[k]->as_string());
            // Accepts "r", "ro", "row" and "rows" in any case. The empty word is excluded first
            // because it would compare equal as a prefix of length 0.
            if (!word.empty() && std::string("rows").compare(0, word.size(), word) == 0)
                args.erase(args.begin() + static_cast<long>(k));
        }
    }
    text_kernel_as_cell(args, out, options, true);
}

}  // namespace zelv::internal
