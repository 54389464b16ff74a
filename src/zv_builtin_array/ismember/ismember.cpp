// ismember: option words, the meeting class of two operands and the text forms that
// char arrays, string arrays and cells of char arrays are compared in.
#include <complex>
#include <cstring>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../intersect/set_keys.hpp"
#include "../message.hpp"
#include "ismember.hpp"

namespace zelv::internal {

// By the rules in this text, the first example gives LocB = [1 3 1], and 'legacy' would give [2 3
// 2], because 2 stands at positions 1 and 2 of B. The second gives LocB = [2;1].
const char* const k_ismember_help =
    "\n"
    "ismember 判断数组元素是否为集合成员。\n"
    "\n"
    "    LIA = ismember(A,B) 返回与 A 同样大小的逻辑数组，A 的元素在 B 中出现的位置为 true。\n"
    "    [LIA,LocB] = ismember(A,B) 还返回 LocB，即 A 的元素在 B 中的最小索引，不是成员时为 0。\n"
    "    [LIA,LocB] = ismember(A,B,'rows') 把 A 和 B 的每一行视为一项，LIA 和 LocB 为列向量。\n"
    "    [LIA,LocB] = ismember(...,'legacy') LocB 取 B 中的最大索引。'legacy' 必须放在最后。\n"
    "\n"
    "    NaN 不是任何集合的成员。不同数值类型按数值比较。A 和 B 可以是数值、字符、逻辑、\n"
    "    字符串数组或字符向量元胞数组；字符矩阵与文本比较时每一行视为一个文本。\n"
    "\n"
    "示例：\n"
    "    [LIA,LocB] = ismember([2 5 2],[2 2 5])\n"
    "    [LIA,LocB] = ismember([1 2;3 4],[3 4;1 2],'rows')\n";

namespace {

// Accepts the singular form as well; the comparison is exact, so case matters.
bool is_rows_word(const std::string& w) { return w == "row" || w == "rows"; }

// Only ever sets the flags to true, so the caller has to pass them in as false. With two inputs
// there is nothing to parse.
void parse_ismember_options(const member_inputs& in, bool& rows, bool& legacy) {
    const auto word = [&](std::size_t k) {
        // An option that cannot be read as a string gets the same message as an unknown word,
        // rather than the conversion's own exception.
        try {
            return in[k]->as_string();
        } catch (const std::invalid_argument&) {
            msg::arg_error("有效标志是 'rows'、'legacy'");
        }
    };
    if (in.size() == 3) {
        const std::string w = word(2);
        if (is_rows_word(w))
            rows = true;
        else if (w == "legacy")
            legacy = true;
        else
            msg::arg_error("有效标志是 'rows'、'legacy'");
    } else if (in.size() == 4) {
        const std::string w1 = word(2), w2 = word(3);
        // The generic test below would reject this order too; testing it first gives the user the
        // more specific message.
        if (w1 == "legacy" && is_rows_word(w2)) msg::arg_error("'legacy' 参数必须放置在最后。");
        if (!is_rows_word(w1) || w2 != "legacy") msg::arg_error("有效标志是 'rows'、'legacy'");
        rows = legacy = true;
    }
}

std::shared_ptr<za_obj> string_array(long rows, long cols) {
    return std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(rows, cols));
}

// One string per row of a char array (first page): r x 1.
std::shared_ptr<const za_obj> char_rows_as_strings(const za_obj& v) {
    const matrix<char>& c = v.payload<matrix<char>>();
    const long r = c.rows(), n = c.cols();
    auto out = string_array(r, 1);
    std::string* s = out->payload<matrix<std::string>>().data();
    for (long i = 0; i < r; ++i) {
        // Each string gets the full width n, so padding blanks stay: the rows 'ab' and 'c ' become
        // "ab" and "c ". Callers that want them gone pass the result to strip_trailing_blanks.
        s[i].resize(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) s[i][static_cast<std::size_t>(j)] = c(i, j);
    }
    return out;
}

std::shared_ptr<const za_obj> strip_trailing_blanks(const za_obj& v) {
    const matrix<std::string>& m = v.payload<matrix<std::string>>();
    auto out = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(m.dim_vec()));
    std::string* s = out->payload<matrix<std::string>>().data();
    long k = 0;
    for (auto it = m.begin(); it != m.end(); ++it, ++k) {
        const std::string& t = *it;
        // For "ab  " the last non-blank is at 1, so two characters remain. In an all-blank string
        // the search returns npos, and npos + 1 wraps to 0, which leaves an empty string. Only
        // spaces are removed, not tabs.
        s[k] = t.substr(0, t.find_last_not_of(' ') + 1);
    }
    return out;
}

// Rejects null elements as well as other classes. The reference points into the element, so it is
// valid only as long as the cell holds that element.
const matrix<char>& char_element(const std::shared_ptr<za_obj>& e) {
    if (!e || e->type() != ZA_CHAR) msg::arg_error("输入的cell数据必须为字符向量元胞数组。");
    return e->payload<matrix<char>>();
}

// A cell of char arrays as strings of the cell's shape: the characters of each element in
// storage order, whatever its shape (shape_key: its two extents first, the text read up to
// its first NUL, so that elements of different shapes differ).
std::shared_ptr<const za_obj> cell_text_as_strings(const za_obj& v, bool shape_key) {
    const cell_array& cell = v.payload<cell_array>();
    auto out = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(cell.dim_vec()));
    std::string* s = out->payload<matrix<std::string>>().data();
    long k = 0;
    for (auto it = cell.data().begin(); it != cell.data().end(); ++it, ++k) {
        const matrix<char>& c = char_element(*it);
        std::string text;
        if (shape_key) {
            // The raw bytes of both extents go in front, with an explicit length because they
            // contain NULs. A 1 x 2 and a 2 x 1 array holding the same characters thus give
            // different strings, as do 1 x 0 and 0 x 0. Such keys can only be compared with others
            // built with shape_key.
            const long extents[2] = {c.rows(), c.cols()};
            text.append(reinterpret_cast<const char*>(extents), sizeof extents);
        }
        for (auto ch = c.begin(); ch != c.end(); ++ch) {
            if (shape_key && *ch == '\0') break;
            text += *ch;
        }
        s[k] = std::move(text);
    }
    return out;
}

// Turns the runtime class into the key type K. The class must be a dense one, and both operands
// must hold elements usable as K.
void run_typed(int element_class, const za_obj& a, const za_obj& b, member_outputs& out, bool rows, bool legacy) {
    with_dense_element(element_class, [&](auto tag) {
        using K = typename decltype(tag)::type;
        ismember_typed<K>(a, b, out, rows, legacy);
    });
}

// Two different numeric, char or logical classes meet by exact value: 64-bit integers as
// such (uint64 with int64), otherwise as double, or complex double when either is complex.
void mixed_numeric(member_inputs& in, member_outputs& out, bool rows, bool legacy) {
    const int a = in[0]->type(), b = in[1]->type();
    if (rows && in[0]->payload<matrix_base>().cols() != in[1]->payload<matrix_base>().cols())
        msg::arg_error("如果指定 'rows'，则输入的矩阵 A 和 B 必须具有相同的列数。");
    const auto wide = [](int t) { return t == ZA_INT64 || t == ZA_UINT64; };
    if (wide(a) || wide(b)) {
        // The operands go on unconverted, because a cast to double would merge distinct integers:
        // 9007199254740993 would become 9007199254740992. Unsigned keys are chosen as soon as one
        // side is uint64, even if the other is int64.
        const int key = (a == ZA_UINT64 || b == ZA_UINT64) ? ZA_UINT64 : ZA_INT64;
        return run_typed(key, *in[0], *in[1], out, rows, legacy);
    }
    const bool complex = a == ZA_COMPLEX_DOUBLE || a == ZA_COMPLEX_SINGLE || b == ZA_COMPLEX_DOUBLE ||
                         b == ZA_COMPLEX_SINGLE;
    const int meet = complex ? ZA_COMPLEX_DOUBLE : ZA_DOUBLE;
    // Values are widened, not rounded to the narrower class, so single 0.1 does not equal double
    // 0.1. The two locals own the converted operands until run_typed returns.
    const std::shared_ptr<const za_obj> ca = matrix_numeric_cast(in[0], meet), cb = matrix_numeric_cast(in[1], meet);
    run_typed(meet, *ca, *cb, out, rows, legacy);
}

// A cell of char arrays against a char or string array.
void cell_against_text(member_inputs& in, member_outputs& out, bool rows, bool legacy) {
    std::shared_ptr<const za_obj> side[2];
    for (std::size_t k = 0; k < 2; ++k) {
        const za_obj& v = *in[k];
        if (v.type() == ZA_CELL) {
            // No extents are added here, since the other side is plain text and a prefixed key
            // could never equal it.
            side[k] = cell_text_as_strings(v, false);
        } else if (v.type() == ZA_STRING) {
            side[k] = in[k];
        } else {
            side[k] = char_rows_as_strings(v);
            // Rows of a char matrix are padded to a common width, so their trailing blanks are
            // dropped; a char vector keeps its own, and 'ab ' does not match a cell element 'ab'.
            if (!v.is_char_vector()) side[k] = strip_trailing_blanks(*side[k]);
        }
    }
    // Only a message: the comparison goes ahead element by element, with rows passed as false.
    if (rows) write_to_cout_flush(msg::tr("元胞数组输入不支持 'rows' 输入。\n"));
    ismember_typed<std::string>(*side[0], *side[1], out, false, legacy);
}

void cell_against_cell(member_inputs& in, member_outputs& out, bool rows, bool legacy) {
    if (rows) write_to_cout_flush(msg::tr("警告：元胞数组输入不支持 'rows' 输入。\n"));
    // Both cells must be keyed with shape_key set, or equal elements would give different strings.
    const std::shared_ptr<const za_obj> sa = cell_text_as_strings(*in[0], true);
    // With nothing to look for, B is not read.
    const std::shared_ptr<const za_obj> sb =
        sa->payload<matrix<std::string>>().size() == 0 ? string_array(0, 0) : cell_text_as_strings(*in[1], true);
    ismember_typed<std::string>(*sa, *sb, out, false, legacy);
}

}  // namespace

// Validates the argument counts and options, then chooses the form in which the operands are
// compared. The tests run from specific to general: equal classes first, then mixed numeric, char
// with string, and cell with text. Whatever is left ends in an error.
void builtin_ismember(member_inputs& in, member_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    bool rows = false, legacy = false;
    parse_ismember_options(in, rows, legacy);

    const int a = in[0]->type(), b = in[1]->type();
    // Relies on the class ids from ZA_INT8 to ZA_LOGICAL being contiguous. char lies in that
    // range, so char against double is compared by character code: 'a' matches 97.
    const auto numeric = [](int t) { return t >= ZA_INT8 && t <= ZA_LOGICAL; };
    if (a == b && numeric(a)) {
        if (a == ZA_CHAR && rows) {
            // Each row becomes one string without its padding, so char matrices of different
            // widths can be compared: the row 'ab' matches 'ab  '. Without 'rows', char arrays are
            // compared character by character below.
            const std::shared_ptr<const za_obj> sa = strip_trailing_blanks(*char_rows_as_strings(*in[0]));
            const std::shared_ptr<const za_obj> sb = strip_trailing_blanks(*char_rows_as_strings(*in[1]));
            return ismember_typed<std::string>(*sa, *sb, out, true, legacy);
        }
        return run_typed(a, *in[0], *in[1], out, rows, legacy);
    }
    if (a == b && a == ZA_STRING) return ismember_typed<std::string>(*in[0], *in[1], out, rows, legacy);
    if (a == b && a == ZA_CELL) return cell_against_cell(in, out, rows, legacy);
    if (numeric(a) && numeric(b)) return mixed_numeric(in, out, rows, legacy);
    if ((a == ZA_CHAR && b == ZA_STRING) || (a == ZA_STRING && b == ZA_CHAR)) {
        // Unlike the cell case, blanks are kept here: a char row 'ab ' becomes "ab " and differs
        // from the string "ab".
        const std::shared_ptr<const za_obj> sa = a == ZA_CHAR ? char_rows_as_strings(*in[0]) : in[0];
        const std::shared_ptr<const za_obj> sb = b == ZA_CHAR ? char_rows_as_strings(*in[1]) : in[1];
        return ismember_typed<std::string>(*sa, *sb, out, rows, legacy);
    }
    const auto text = [](int t) { return t == ZA_CHAR || t == ZA_STRING; };
    if ((a == ZA_CELL && text(b)) || (b == ZA_CELL && text(a))) return cell_against_text(in, out, rows, legacy);
    // Reached when a cell meets something that is neither a cell nor text, which deserves a
    // clearer message than the general one.
    if (a == ZA_CELL || b == ZA_CELL)
        msg::arg_error("其中一个输入为cell时，另一个输入必须为字符向量元胞数组或字符串。");
    msg::arg_error("不支持这种类型的输入。");
}

}  // namespace zelv::internal
