// setdiff: reads its option words, checks them against the shapes, answers an
// empty A itself, and otherwise reduces A with unique and keeps what B does not
// hold. Text operands (string arrays, cells of text, char beside them) go through
// string arrays; C returns to a cell unless an operand was a string array.
#include "setdiff.hpp"

#include <map>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "../unique/unique.hpp"
#include "setdiff_kernel.hpp"

namespace zelv::internal {

// Computes the set difference in stages that share one option map and two dimension vectors. The
// entry point parses the words after A and B, picks the numeric or the text path by element type,
// and on both runs the same three steps in order: check_shapes fills the dimensions,
// empty_shortcut reads them and may finish the answer, and difference runs only when the shortcut
// returned false. On the text path the operands are replaced by their converted forms first, and C
// may be turned back into a cell last.
const char* const k_setdiff_help =
    "\n"
    "setdiff 两个数组的差集。\n"
    "\n"
    "    C = setdiff(A,B) 返回 A 中不在 B 中出现的值，不含重复项，按升序排列。\n"
    "    C = setdiff(A,B,'rows') 把 A 和 B 的每一行视为一项，返回 A 中不在 B 中出现的行。\n"
    "    [C,ia] = setdiff(...) 还返回索引向量 ia，使 C = A(ia)；使用 'rows' 时 C = A(ia,:)。\n"
    "    [C,ia] = setdiff(...,'sorted') C 按升序排列（默认）；'stable' 按 A 中出现的顺序排列。\n"
    "    [C,ia] = setdiff(...,'legacy') C 和 ia 为行向量，ia 取最后一次出现的位置。\n"
    "\n"
    "    值按精确数值比较：不同类型的值只有表示同一个数时才相等；NaN 与任何值都不相等。\n"
    "    A 为行向量时 C 为行向量，否则为列向量；C 的类型与 A 相同，A 为稀疏矩阵时 C 也是。\n"
    "    A 或 B 为字符串数组或字符向量元胞数组时按文本比较。\n"
    "\n"
    "示例：\n"
    "    [C,ia] = setdiff([5 1 3 3 7],[3 7])\n"
    "    C = setdiff([1 2;3 4;1 2],[3 4],'rows')\n";

namespace {

using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;
using option_map = std::map<std::string, int>;

// Zero-based place of "legacy" in the list of order words given to the parser in builtin_setdiff;
// reordering that list without changing this number would make the tests below pick another word.
constexpr int k_legacy = 2;

// "row" and "rows" mean the same. The map is taken non-const because operator[] inserts 0 for a
// word it does not hold, which then reads as not given.
bool rows_flag(option_map& options) { return options["row"] != 0 || options["rows"] != 0; }

bool numeric_class(int code) { return is_dense(code) || is_sparse(code); }
// Char is left out: a char operand is compared as text only when the other one is a string array
// or a cell.
bool text_class(int code) { return code == ZA_STRING || code == ZA_CELL; }

// Any zero extent makes the result 0, so 0x3 gives 0 and not 3. It thereby agrees with
// element_count for empty arrays, which the vector test in check_shapes relies on.
long largest_extent(const std::vector<long>& dims) {
    long largest = 0;
    for (long d : dims) {
        if (d == 0) return 0;
        largest = d > largest ? d : largest;
    }
    return largest;
}

long element_count(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

// Records both operands' dimensions and refuses 'legacy' with non-vectors (unless rows are
// compared) and rows with different column counts.
void check_shapes(const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b, option_map& options,
                  std::vector<long>& da, std::vector<long>& db) {
    try {
        da = getDimVec(a);
        db = getDimVec(b);
    } catch (const std::invalid_argument&) {
        msg::arg_error("获取输入参数维度失败。");
    }
    const bool rows = rows_flag(options);
    if (options["setOrder_or_legacy"] == k_legacy && !rows) {
        // The two numbers agree when at most one extent differs from 1, or when one is 0: 1x5
        // gives 5 and 5, 0x3 gives 0 and 0, but 2x3 gives 6 and 3 and is refused. Scalars and
        // empty arrays therefore pass as vectors.
        const auto vector_like = [](const std::vector<long>& d) { return element_count(d) == largest_extent(d); };
        if (!vector_like(da) || !vector_like(db))
            msg::arg_error("如果指定 'legacy'，A 和 B 必须为向量，或者必须同时指定 'rows'。");
        return;
    }
    // 'legacy' together with 'rows' gets here too, since the branch above is taken only without
    // rows.
    if (rows && da[1] != db[1]) msg::arg_error("如果指定 'rows'，则输入 A 和 B 必须是具有相同列数的矩阵。");
}

// Answers an A with nothing to search without calling unique: C an empty value of A's type,
// ia an empty double. False (outputs untouched) when A has candidates.
bool empty_shortcut(const za_obj& a, outputs& out, option_map& options, const std::vector<long>& da,
                    const std::vector<long>& db) {
    const long r = da[0], c = da[1];
    // Starting shapes are 0x1 for both outputs; the branches change only what differs. Without
    // 'legacy', a 1x0 A gives a 1x0 C, and a 0x3 A with 'rows' gives a 0x3 C, with ia 0x1 in both
    // cases.
    long c_rows = 0, c_cols = 1, ia_rows = 0, ia_cols = 1;
    const bool rows = rows_flag(options);
    if (options["setOrder_or_legacy"] != k_legacy) {
        if (r != 0 && c != 0) return false;
        if (rows)
            c_cols = c;
        else if (r == 1)
            c_rows = 1, c_cols = 0;
    } else if (rows) {
        // With 'legacy' and rows, a 0x3 A gives a 0x3 C and a 0x0 ia. A 4x0 A gives a 1x0 C and a
        // 1x1 ia, filled further down with 4, the last row.
        if (r == 0) {
            c_cols = c;
            ia_cols = 0;
        } else if (c == 0) {
            c_rows = 1, c_cols = 0;
            ia_rows = 1;
        } else {
            return false;
        }
    } else {
        // Under 'legacy' without rows, a sparse A goes on to unique even when it is empty.
        if (!is_dense(a.type()) && a.type() != ZA_STRING) return false;
        if (!a.payload<matrix_base>().is_empty()) return false;
        const bool b_scalar = largest_extent(db) == 1;
        // Here B's shape matters as well. A 0x0 A with a 0x0 or scalar B gives 0x0 outputs; with a
        // 1x3 B it gives 1x0, and with a 3x1 B the 0x1 start values stay.
        if (r == 0 && c == 0 && ((db[0] == 0 && db[1] == 0) || b_scalar)) {
            c_cols = ia_cols = 0;
        } else if (!((r > 1 && db[1] <= 1) || (db[0] > 1 && c <= 1))) {
            c_rows = ia_rows = 1;
            c_cols = ia_cols = 0;
        }
    }
    auto result = std::make_shared<za_obj>();
    result->reset(a.type(), true);
    result->payload<matrix_base>().resize(c_rows, c_cols);
    if (out.size() >= 2) {
        auto* ia = new matrix<double>(ia_rows, ia_cols);
        if (ia_rows == 1 && ia_cols == 1) ia->data()[0] = static_cast<double>(r);
        out[1] = std::make_shared<za_obj>(ZA_DOUBLE, ia);
    }
    out[0] = std::move(result);
    return true;
}

// unique of A (B left out) with setdiff's own option words, then the kernel.
void difference(const inputs& in, const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b,
                outputs& out, option_map& options) {
    // The option words are copied from position 2 of the caller's inputs, so unique reduces by the
    // same rows and order rules, while A is the possibly converted operand. Both outputs are
    // requested even if the caller wants C alone, because setdiff_write takes the index too.
    inputs unique_in{a};
    unique_in.insert(unique_in.end(), in.begin() + 2, in.end());
    outputs unique_out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    builtin_unique(unique_in, unique_out);
    const bool rows = rows_flag(options);
    const std::shared_ptr<const za_obj> cu = unique_out[0];
    // For A = [5 1 3 3 7] and B = [3 7], unique leaves [1 3 5 7] with indices 2, 3, 1, 5; dropping
    // 3 and 7 leaves C = [1 5] and ia = 2, 1.
    setdiff_write(cu, *unique_out[1], setdiff_found(*cu, *b, rows), rows,
                  options["setOrder_or_legacy"] == k_legacy, out);
}

// A string array comes back as the same shared object, not a copy; cells and char go through their
// converters, and other types are refused.
std::shared_ptr<const za_obj> text_as_string_mat(const std::shared_ptr<const za_obj>& value) {
    switch (value->type()) {
        case ZA_STRING: return value;
        case ZA_CELL: return cell_as_string_mat(value);
        case ZA_CHAR: return char_as_string_mat(value);
        default: msg::arg_error("无法转换为字符串矩阵。");
    }
}

}  // namespace

void builtin_setdiff(inputs& in, outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");

    StringArgParser parser;
    parser.add_option("row");
    parser.add_option("rows");
    parser.add_option("setOrder_or_legacy", {"sorted", "stable", "legacy"});
    option_map options = parser.parse(in, 2);
    // Giving both spellings counts as giving the flag twice.
    if (options["row"] == 1 && options["rows"] == 1) msg::arg_error("不能多次指定 'rows' 标志。");

    const int ta = in[0]->type(), tb = in[1]->type();
    std::vector<long> da, db;
    if (numeric_class(ta) && numeric_class(tb)) {
        check_shapes(in[0], in[1], options, da, db);
        if (!empty_shortcut(*in[0], out, options, da, db)) difference(in, in[0], in[1], out, options);
        return;
    }
    // One text operand is enough to pass; whether its partner can be read as text is settled by
    // the conversion below.
    if (!text_class(ta) && !text_class(tb))
        msg::arg_error("运算 'setdiff' 不支持输入类型为 %1$s 和 %2$s 的变量。", type_str(ta), type_str(tb));

    std::shared_ptr<const za_obj> a, b;
    try {
        a = text_as_string_mat(in[0]);
        b = text_as_string_mat(in[1]);
    } catch (const std::invalid_argument&) {
        msg::arg_error(
            "A 和 B 其中一个入参的类型为 string 或 cell 时，另一个参数的类型必须为字符串、字符矩阵或字符向量元胞数组中的一种。");
    }
    // The shapes that count are those after conversion, because text is compared by string
    // elements and not by the characters of the original operand.
    check_shapes(a, b, options, da, db);
    if (!empty_shortcut(*a, out, options, da, db)) difference(in, a, b, out, options);
    // This follows the shortcut as well as the full path, so an empty cell A still yields a cell.
    // Cell with cell or with char returns a cell; a string array on either side keeps C a string
    // array.
    if (ta != ZA_STRING && tb != ZA_STRING) out[0] = string_mat_as_cell(out[0]);
}

}  // namespace zelv::internal
