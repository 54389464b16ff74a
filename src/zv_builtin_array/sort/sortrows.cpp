// sortrows: reads the column numbers, the direction and the options into one
// signed key list, turns a cell argument into a sortable array and back, and
// hands the value to the row kernel of its type.
#include <cctype>
#include <complex>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../cells/cells.hpp"
#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "sortrows.hpp"

namespace zelv::internal {

const char* const k_sortrows_help =
    "\n"
    "sortrows 将矩阵按照行进行排列。\n"
    "\n"
    "    B = sortrows(A) 按第一列升序排列 A 的行；第一列相同的行按第二列排列，依此类推。\n"
    "    B = sortrows(A,column) 按向量 column 中的列依次排序；负的列号表示该列按降序排列。\n"
    "    B = sortrows(...,direction) direction 为 'ascend'（默认）或 'descend'，\n"
    "        可以对所有列指定一个方向，也可以用元胞数组为每一列各指定一个方向。\n"
    "    B = sortrows(...,'MissingPlacement',M) M 为 'auto'（默认）、'first' 或 'last'，\n"
    "        决定 NaN 等缺失值排在开头还是末尾；'auto' 时升序排在末尾，降序排在开头。\n"
    "    B = sortrows(...,'ComparisonMethod',C) C 为 'auto'（默认）、'real' 或 'abs'：\n"
    "        'auto' 对实数按值、对复数按模再按辐角比较；'real' 对复数按实部再按虚部比较；\n"
    "        'abs' 按绝对值比较，绝对值相同时非负值在前。\n"
    "    [B,I] = sortrows(...) 还返回列向量 I，使 B = A(I,:)。\n"
    "\n"
    "    A 可以是数值、字符、逻辑或字符串矩阵，日期时间或持续时间数组，\n"
    "    字符向量元胞数组或同一类型标量的元胞数组（元胞数组不接受上述两个选项）。\n"
    "    排序是稳定的：所有键都相同的行保持其输入顺序。\n"
    "\n"
    "示例：\n"
    "    [B,I] = sortrows([3 1;1 2;3 0],[1 -2])\n";

namespace {

[[noreturn]] void column_error() { msg::arg_error("列排序向量必须包含绝对值介于 1 和第一个参数中的列数之间的整数。"); }

// Adds one signed column unless its magnitude is already listed. The first mention wins, sign
// included, so [2 -2 1] becomes [2 1]; a repeat could not separate rows that the first mention
// left tied.
void append_key(long c, long columns, std::vector<long>& keys) {
    const long m = std::labs(c);
    // Zero is refused here, which keeps key 0 free to mean the row labels of a table.
    if (m < 1 || m > columns) column_error();
    for (long k : keys)
        if (std::labs(k) == m) return;
    keys.push_back(c);
}

// Reads the column numbers straight from the stored values of a sparse row vector, without making
// it dense.
template <class T>
void sparse_columns(const za_obj& arg, long columns, std::vector<long>& keys) {
    const sparse_matrix<T>& s = arg.payload<sparse_matrix<T>>();
    // An empty sparse list passes only when the first argument has no columns either.
    if (s.rows() * s.cols() == 0) {
        if (columns != 0) column_error();
        return;
    }
    // With one row and as many stored entries as columns, no column is an implicit zero. The loop
    // relies on this to take v[i] as the entry of column i.
    if (s.rows() != 1 || s.nnz() != s.cols()) column_error();
    const T* v = s.pr();
    for (long i = 0; i < s.cols(); ++i) {
        const T x = v[i];
        // The negated test also refuses NaN, which fails every comparison. The range tests come
        // before the cast to long so that only a value within the column count is converted; 2.5
        // then fails because it casts to 2.
        if (!(x >= 1) || x > static_cast<T>(columns) || x != static_cast<T>(static_cast<long>(x))) column_error();
        append_key(static_cast<long>(x), columns, keys);
    }
}

// The step through unsigned char is needed because std::tolower is undefined for negative values,
// which a plain char can hold for bytes above 127.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// compare clamps the length to the end of word, so a text longer than word cannot match: "asc" is
// a prefix of "ascend", "ascending" is not.
bool is_prefix_of(const std::string& s, const char* word) { return std::string(word).compare(0, s.size(), s) == 0; }

// +1 for a leading part of 'ascend' (the empty text included), -1 for one of
// 'descend', 0 otherwise.
int direction_sign(const std::string& text) {
    const std::string s = lower(text);
    if (is_prefix_of(s, "ascend")) return 1;
    if (is_prefix_of(s, "descend")) return -1;
    return 0;
}

// The row-label key 0 takes no sign: its direction goes to label_sign.
bool sortrows_direction(const row_inputs& in, bool has_keys, std::vector<long>& keys, int& label_sign) {
    // The direction follows the column list if there is one, otherwise the data itself. The result
    // tells the caller whether this argument was used up, and so where the name-value options
    // begin.
    const std::size_t p = has_keys ? 2 : 1;
    if (in.size() <= p) return false;
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, in[p], true);
    } catch (const std::exception&) {
        msg::arg_error("direction 参数必须为字符向量，字符串数组，或字符向量元胞数组。");
    }
    if (texts.empty()) msg::arg_error("direction 参数不能为空数组。");
    if (texts.size() == 1) {
        const int sign = direction_sign(texts[0]);
        // A single unknown text may be the name of an option such as 'MissingPlacement', so it is
        // left for the option parser instead of being an error.
        if (sign == 0) return false;
        // One direction overrides the signs of the column list: keys [1 -2] with 'descend' become
        // [-1 -2]. Key 0 stays 0 here, hence the separate label_sign.
        for (long& k : keys) k = sign * std::labs(k);
        label_sign = sign;
        return true;
    }
    // The count is compared after repeated columns were dropped, so the list [1 1 2] takes two
    // directions, not three. Without a column list the keys are the defaults, one per column.
    if (texts.size() != keys.size())
        msg::arg_error(
            "cols 参数应和 direction 参数元素个数不匹配，必须指定一个排序方向，或为每一个指定列指定排序方向。");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int sign = direction_sign(texts[i]);
        // A list of several texts cannot be an option name, so an unknown word is an error here,
        // unlike in the single-text case.
        if (sign == 0) msg::arg_error("direction 参数必须为 'ascend' 或者 'descend'。");
        keys[i] = sign * std::labs(keys[i]);
        if (keys[i] == 0) label_sign = sign;
    }
    return true;
}

long element_count(const std::shared_ptr<const za_obj>& v) {
    long n = 1;
    for (long d : getDimVec(v)) n *= d;
    return n;
}

[[noreturn]] void cell_content_error() {
    msg::arg_error("输入元胞数组的所有内容都必须为标量值且为相同数据类型。");
}

}  // namespace

// Table variables that are cells pass through here too, so the result must keep row k of the cell
// as row k of the array; the permutation found on the array is then valid for the cell.
std::shared_ptr<const za_obj> sortrows_cell_to_array(const std::shared_ptr<const za_obj>& cell) {
    if (cell->is_cell_of_char_vector()) return cell_as_string_mat(cell);
    const cell_array& c = cell->payload<cell_array>();
    // The first element sets the type that all the others must have.
    const za_obj& first = *c.data().data()[0];
    const int t = first.type();
    if (t == ZA_STRING) msg::arg_error("元胞元素必须为字符数组。");
    if (t < ZA_INT8 || t > ZA_LOGICAL) msg::arg_error("不支持输入 %s 类型的元胞数组。", type_str(t));
    const std::vector<std::shared_ptr<const za_obj>> elems = c.as_std_vector_c();
    // Checked before joining, because cell2mat also accepts blocks larger than a scalar, and then
    // array rows would no longer match cell rows.
    for (const auto& e : elems)
        if (e->type() != t || element_count(e) != 1) cell_content_error();
    row_inputs in{cell};
    row_outputs out{std::make_shared<za_obj>()};
    try {
        builtin_cell2mat(in, out);
    } catch (const std::exception&) {
        cell_content_error();
    }
    if (getDimVec(out[0]) != getDimVec(cell)) cell_content_error();
    return out[0];
}

namespace {

// Both containers are walked in the same linear order and have the same dimensions, so element i
// of the sorted array lands in cell i.
template <class T>
std::shared_ptr<za_obj> scalars_as_cell(const za_obj& sorted) {
    const matrix<T>& m = sorted.payload<matrix<T>>();
    auto* c = new cell_array(m.dim_vec());
    auto value = std::make_shared<za_obj>(ZA_CELL, c);
    for (long i = 0; i < m.size(); ++i) *c->data().data()[i] = za_obj(m.data()[i]);
    return value;
}

// Undoes sortrows_cell_to_array after the sort: a string array becomes a cell of char vectors
// again, an array of scalars a cell of scalars. The result would stay null for a type that is
// neither string nor dense, which that conversion does not produce.
std::shared_ptr<za_obj> sorted_as_cell(const std::shared_ptr<za_obj>& sorted) {
    if (sorted->type() == ZA_STRING) return string_mat_as_cell(sorted);
    std::shared_ptr<za_obj> cell;
    with_dense_type(sorted->type(), [&](auto tag) { cell = scalars_as_cell<typename decltype(tag)::type>(*sorted); });
    return cell;
}

bool sortable_type(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_CELL || t == ZA_DATETIME ||
           t == ZA_DURATION || t == ZA_TABLE || t == ZA_TIMETABLE;
}

}  // namespace

// Returns true when in[1] was a column list, even an empty one, and false when it has another
// type, so that a text there can still be read as a direction. Tables use this parser too, for
// numeric variable numbers.
bool sortrows_column_list(const row_inputs& in, std::vector<long>& keys) {
    if (in.size() < 2) return false;
    const za_obj& arg = *in[1];
    const int t = arg.type();
    const bool dense = t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE;
    if (!dense && t != ZA_SPARSE_DOUBLE && t != ZA_SPARSE_SINGLE) return false;
    const std::vector<long> dims = getDimVec(in[0]);
    const long columns = dims.size() > 1 ? dims[1] : 1;
    if (t == ZA_SPARSE_DOUBLE) {
        sparse_columns<double>(arg, columns, keys);
        return true;
    }
    if (t == ZA_SPARSE_SINGLE) {
        sparse_columns<float>(arg, columns, keys);
        return true;
    }
    za_obj ints;
    try {
        ints = arg.as_int_mat();
    } catch (const std::exception&) {
        column_error();
    }
    const matrix<int>& m = ints.payload<matrix<int>>();
    // An empty dense list still counts as given: the caller does not fill in the default keys, and
    // a direction is looked for after it.
    if (m.size() == 0) return true;
    if (m.ndims() != 2 || (m.rows() != 1 && m.cols() != 1)) column_error();
    for (long i = 0; i < m.size(); ++i) append_key(m.data()[i], columns, keys);
    return true;
}

// The order of the steps matters: a cell is converted first so that columns are counted on the
// array, then keys, direction and options are read, each step depending on how many arguments the
// earlier ones used.
void builtin_sortrows(row_inputs& in, row_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (!sortable_type(in[0]->type()))
        msg::arg_error("参数 1 必须为矩阵、持续时间数组、日期时间数组、元胞数组、表或时间表。");
    const bool was_cell = in[0]->type() == ZA_CELL;
    // Works on a copy of the argument list, so replacing the cell by its array leaves the caller's
    // list as it was.
    row_inputs args = in;
    if (was_cell) args[0] = sortrows_cell_to_array(in[0]);

    const int type = args[0]->type();
    const bool tabular = type == ZA_TABLE || type == ZA_TIMETABLE;
    std::vector<long> keys;
    const bool has_keys = tabular ? sortrows_table_keys(args, keys) : sortrows_column_list(args, keys);
    // Without a column list a timetable sorts by its row times (key 0) and everything else by all
    // columns from left to right, [1 2 3] for three columns.
    if (!has_keys) {
        const std::vector<long> dims = getDimVec(args[0]);
        const long columns = dims.size() > 1 ? dims[1] : 1;
        if (type == ZA_TIMETABLE)
            keys.push_back(0);
        else
            for (long c = 1; c <= columns; ++c) keys.push_back(c);
    }
    int label_sign = 1;
    const bool has_direction = sortrows_direction(args, has_keys, keys, label_sign);

    NameValueParser parser;
    parser.add_string_opt_option("ComparisonMethod", {"auto", "real", "abs"});
    parser.add_string_opt_option("MissingPlacement", {"auto", "first", "last"});
    // The start index skips the data, the column list and the direction where present: for
    // sortrows(A,2,'descend','MissingPlacement','first') it is 3.
    auto options = parser.parse(args, 1 + (has_keys ? 1 : 0) + (has_direction ? 1 : 0));
    const int method = std::get<int>(options["ComparisonMethod"]);
    const int placement = std::get<int>(options["MissingPlacement"]);
    if (was_cell && (!parser.is_default_value("ComparisonMethod") || !parser.is_default_value("MissingPlacement")))
        msg::arg_error("输入为元胞数组时，不支持 'ComparisonMethod' 或 'MissingPlacement' 形参。");

    // The kernels write into fresh objects and out is filled only at the end, so an error during
    // the sort leaves out untouched. The size follows out, which is how the kernels know whether
    // the index is wanted.
    row_outputs result(out.size());
    for (auto& r : result) r = std::make_shared<za_obj>();
    if (tabular) {
        // Whether a table's key variables include cells is found out only during the sort, so the
        // refusal of options for cells is passed down as a flag.
        const bool options_default =
            parser.is_default_value("ComparisonMethod") && parser.is_default_value("MissingPlacement");
        sortrows_tabular(args[0], keys, label_sign < 0, method, placement, options_default, result);
    } else {
        sortrows_typed(args[0], keys, method, placement, result);
    }
    if (was_cell) result[0] = sorted_as_cell(result[0]);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::move(result[i]);
}

}  // namespace zelv::internal
