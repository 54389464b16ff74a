// cell2table and struct2table: cell columns and struct fields become variables; a column
// whose elements stack vertically becomes one array, otherwise it stays a cell column.
#include "table_builtins.hpp"

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>

namespace zelv::internal::tables {

namespace {

// Builds an N-by-1 cell with one entry per element, so the column always has as many rows as the
// table needs. Each entry gets a za_obj of its own, constructed from the element, and the
// unique_ptr owns the cell until it is handed over.
value cell_column(const std::vector<value>& elements) {
    auto c = std::make_unique<cell_array>(static_cast<long>(elements.size()), 1);
    for (std::size_t i = 0; i < elements.size(); ++i) c->data()[static_cast<long>(i)] = std::make_shared<za_obj>(*elements[i]);
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release());
}

// The vertical concatenation of args, or null when it fails (a missing vertcat included).
value stacked(inputs args) {
    // Every exception is swallowed because a failed concatenation is an ordinary answer here:
    // callers read null as "these elements do not stack" and fall back to a cell column. args is
    // taken by value since vertcat receives a non-const list.
    try {
        outputs result{std::make_shared<za_obj>()};
        vertcat_builtin()(args, result);
        return result[0];
    } catch (...) {
        return nullptr;
    }
}

// Chooses the form of one variable. The numbers 1, 2, 3 become a 3-by-1 array and the rows [1 2],
// [3 4] a 2-by-2 array; 'ab', 'cde' stay a cell. No elements at all give a 0-by-0 double.
value merge_column(const std::vector<value>& elements) {
    if (elements.empty()) return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0));
    bool all_text = true, all_one_row = true;
    for (const auto& e : elements) {
        if (all_text) all_text = e->is_char_vector();
        if (all_one_row && getDimVec(e)[0] != 1) all_one_row = false;
        // A mixed column with an element that is not one row high can only end as a cell, so the
        // remaining elements need no look. While either flag still holds, the scan goes on.
        if (!all_one_row && !all_text) return cell_column(elements);
    }
    // Text stays in a cell even when its lengths match and it could stack. The one-row rule keeps
    // element i on row i: a 2-by-1 element above a scalar would stack to three rows for a table of
    // two.
    if (all_text || !all_one_row) return cell_column(elements);
    // A single element would prove nothing if concatenated alone, so it is stacked on itself just
    // to learn whether its type can stack. The two-row result is dropped and the element itself is
    // returned.
    if (elements.size() == 1) return stacked({elements[0], elements[0]}) ? elements[0] : cell_column(elements);
    const value merged = stacked(elements);
    return merged ? merged : cell_column(elements);
}

// One variable value per column of a two-dimensional cell array.
std::vector<value> cell_to_table_columns(const cell_array& c) {
    const auto& e = c.data();
    const long rows = e.rows(), cols = e.cols();
    std::vector<value> columns;
    columns.reserve(static_cast<std::size_t>(cols));
    // One buffer serves all columns, since the inner loop overwrites every slot before
    // merge_column reads it. With zero rows it stays empty, and each column takes merge_column's
    // empty case.
    std::vector<value> elements(static_cast<std::size_t>(rows));
    for (long j = 0; j < cols; ++j) {
        for (long i = 0; i < rows; ++i) elements[static_cast<std::size_t>(i)] = e(i, j);
        columns.push_back(merge_column(elements));
    }
    return columns;
}

}  // namespace

void builtin_cell2table(inputs& in, outputs& out) {
    check_counts(in, out, 1, in.size());
    if (in.size() % 2 == 0) msg::arg_error("参数数目不正确。");
    if (in[0]->type() != ZA_CELL) msg::arg_error("输入参数必须为元胞数组。");
    const auto& c = in[0]->payload<cell_array>();
    if (c.ndims() != 2) msg::arg_error("输入元胞数组必须为二维。");
    const long rows = c.rows(), cols = c.cols();
    // The table gets its full size before the names are parsed and the columns are filled, so
    // parse_table_name works on a table with the final number of rows and variables. A 4-by-0 cell
    // gives four rows and no variables.
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(rows, cols, false));
    if (cols == 0) return;
    auto& t = out[0]->payload<table>();
    parse_table_name(in, &t, 1, false);
    const std::vector<value> columns = cell_to_table_columns(c);
    // Each merged column has one row per cell row, as merge_column ensures for a nonempty column,
    // so it fits the height given to the table above.
    for (long j = 0; j < cols; ++j) t.set_column(j, columns[static_cast<std::size_t>(j)]);
}

// The rows come from one of three sources: a scalar struct with AsArray makes one row, a scalar
// struct without it supplies whole columns, and a struct vector makes one row per element. Field
// order becomes variable order in each case.
void builtin_struct2table(inputs& in, outputs& out) {
    check_counts(in, out, 1, in.size());
    if (in.size() % 2 == 0) msg::arg_error("参数数目不正确。");
    if (in[0]->type() != ZA_STRUCT) msg::arg_error("输入参数必须为结构体数组。");
    if (!is_vector(in[0]) && !is_scalar(in[0]))
        msg::arg_error("输入结构体必须为标量结构体，或者为包含一列或一行的结构体数组。");
    const auto& s = in[0]->payload<structure>();
    const std::vector<std::string> fields = s.fieldnames();
    NameValueParser parser;
    parser.add_logical_option("AsArray", false);
    parser.add_string_vec_option("RowNames");
    parser.add_string_vec_option("DimensionNames");
    auto r = parser.parse(in, 1);
    const bool as_array = std::get<bool>(r["AsArray"]);
    const bool row_names_given = !parser.is_default_value("RowNames");
    const bool dim_names_given = !parser.is_default_value("DimensionNames");
    const auto& row_names = std::get<std::vector<std::string>>(r["RowNames"]);
    const auto& dim_names = std::get<std::vector<std::string>>(r["DimensionNames"]);
    VariableNamesValid(fields, false);
    if (row_names_given) RowNamesValid(row_names);
    if (dim_names_given) {
        if (dim_names.size() != 2) msg::arg_error("名称的数量必须等于 2。");
        DimensionNamesValid(dim_names, fields);
    }

    // The product makes orientation irrelevant: 1-by-4 and 4-by-1 struct arrays both give four
    // rows.
    const long count = s.rows() * s.cols();
    std::vector<value> columns;
    columns.reserve(fields.size());
    // AsArray matters only for a scalar struct. A 1-by-3 field already fits the single row and is
    // used as it is, while a 3-by-1 field is wrapped in a 1-by-1 cell to keep the height at one.
    if (s.is_scalar() && as_array) {
        for (const auto& f : fields) {
            const value v = s.get_field(f);
            columns.push_back(getDimVec(v)[0] == 1 ? v : cell_column({v}));
        }
    } else if (s.is_scalar()) {
        long rows = 0;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const value v = s.get_field(fields[i]);
            const long r_i = getTextDimVec(v)[0];
            // The first field sets the height the others must match: fields of 3 and 3 rows pass,
            // 3 and 4 raise the error.
            if (i == 0) rows = r_i;
            if (r_i != rows)
                msg::arg_error(
                    "输入结构体是一个标量，但其字段具有不同的行数。如果你打算创建只有一行的表，请将 AsArray 设置为 true。");
            columns.push_back(v);
        }
    } else if (count > 0) {
        // Laying the struct vector out as a count-by-fields cell lets it share cell2table's
        // merging rules. Three elements with a = 1, 2, 3 and b = 'x', 'yy', 'z' give a 3-by-1
        // numeric variable and a 3-by-1 cell variable.
        auto c = std::make_unique<cell_array>(count, static_cast<long>(fields.size()));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto* values = s.get_field_table(fields[i]);
            for (long j = 0; j < count; ++j) c->data()(j, static_cast<long>(i)) = std::make_shared<za_obj>(*(*values)(j));
        }
        columns = cell_to_table_columns(*c);
    }
    // A table keeps its height without variables: a fieldless struct vector gives count rows.
    const long fieldless_rows = s.is_scalar() ? 1 : count;
    // The fieldless case has to come before the count test, because columns is empty in both and
    // only fieldless_rows carries the height. An empty struct array that has fields keeps them as
    // variables with zero rows.
    if (fields.empty())
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(fieldless_rows, 0, false));
    else if (count == 0)
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(0, static_cast<long>(fields.size()), true));
    else
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(columns));
    auto& t = out[0]->payload<table>();
    t.col_names(fields);
    if (row_names_given) {
        // This check waits until here because the height is known only once the table exists; the
        // other name checks ran before any column was built.
        if (static_cast<long>(row_names.size()) != t.rows()) msg::arg_error("名称的数量必须等于表行的数量。");
        t.row_names(row_names);
    }
    if (dim_names_given) t.dim_names(dim_names);
    settle_table_names(t, &fields, dim_names_given ? &dim_names : nullptr);
}

}  // namespace zelv::internal::tables
