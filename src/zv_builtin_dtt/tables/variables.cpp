// Kind predicates, head and tail, and moving, removing, renaming and adding variables.
#include "table_builtins.hpp"

#include <algorithm>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>

namespace zelv::internal::tables {

namespace {

// Answers questions about the kind of a value, cuts the first or last rows of a table, and moves,
// removes, renames or adds variables. Moving, removing and adding collect the columns and names in
// their new order and let with_variables build a fresh table, while renaming edits a copy of the
// input. Selected variables are handled as zero-based indices, and insertion_position turns a
// location into a position from 0 to the number of variables.
void kind_test(inputs& in, outputs& out, bool (*test)(int)) {
    check_counts(in, out, 1, 1);
    out[0] = std::make_shared<za_obj>(test(in[0]->type()));
}

// Checks the counts itself because a call without outputs is valid here: the result is then
// printed instead of returned.
template <bool last>
void head_or_tail(inputs& in, outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    require_table(in[0]);
    long k = 8;
    if (in.size() == 2) {
        try {
            k = in[1]->as_int();
        } catch (...) {
            // Any failed conversion becomes 0 and so gets the same message as a zero or negative
            // count.
            k = 0;
        }
        if (k <= 0) msg::arg_error("要提取的行数应为正整数。");
    }
    const table& t = in[0]->payload<table>();
    // Asking for more rows than there are gives them all: the default of 8 on a table of 3 rows
    // yields 3.
    const long n = std::min(k, t.rows());
    const char* who = last ? "tail 函数暂不支持含有数据类型 '%s' 的输入。" : "head 函数暂不支持含有数据类型 '%s' 的输入。";
    std::shared_ptr<za_obj> result = cut_table_rows(t, n, last, who);
    // Gives the test and the assignment below a slot to work on when the caller passed none.
    if (out.empty()) out.emplace_back();
    if (no_output_requested(out)) {
        write_io_flush(ZELV_IO_COUT, obj2str(*result, -1));
        return;
    }
    out[0] = std::move(result);
}

// A new table of the given variables of t, names given, row and dimension names kept; a table
// without variables keeps the height of t.
std::shared_ptr<za_obj> with_variables(const table& t, const std::vector<value>& values,
                                       const std::vector<std::string>& names) {
    auto result = values.empty() ? std::make_unique<table>(t.rows(), 0, false) : std::make_unique<table>(values);
    result->col_names(names);
    result->row_names(t.row_names());
    result->dim_names(t.dim_names());
    return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), result.release());
}

// The insertion position of an 'After' or 'Before' location among n variables.
long insertion_position(const value& location, const table& t, bool after) {
    const long n = t.cols();
    const long l = parse_location(location, t);
    // The position counts the variables standing before the insertion: with n = 3, after index 0
    // gives 1 and before index 0 gives 0. A location equal to n stays at n, since n + 1 would fail
    // the range check below.
    const long p = after ? (l == n ? n : l + 1) : l;
    if (p < 0) msg::arg_error("数组索引必须为正整数或逻辑值。");
    if (p > n) msg::arg_error("变量索引超出了表维度。");
    return p;
}

}  // namespace

void builtin_istable(inputs& in, outputs& out) {
    kind_test(in, out, [](int c) { return c == ZA_TABLE; });
}

void builtin_istimetable(inputs& in, outputs& out) {
    kind_test(in, out, [](int c) { return c == ZA_TIMETABLE; });
}

void builtin_istabular(inputs& in, outputs& out) {
    kind_test(in, out, [](int c) { return c == ZA_TABLE || c == ZA_TIMETABLE; });
}

void builtin_head(inputs& in, outputs& out) { head_or_tail<false>(in, out); }
void builtin_tail(inputs& in, outputs& out) { head_or_tail<true>(in, out); }

void builtin_movevars(inputs& in, outputs& out) {
    check_counts(in, out, 2, 4);
    // Three inputs would be an option name without its value, which the range of 2 to 4 lets
    // through.
    if (in.size() == 3) msg::arg_error("参数数目不正确。");
    require_table(in[0]);
    const table& t = in[0]->payload<table>();
    const long n = t.cols();
    long p = n;
    if (in.size() == 4) {
        NameValueParser parser;
        parser.add_generic_object_option("After", nullptr);
        parser.add_generic_object_option("Before", nullptr);
        auto r = parser.parse(in, 2);
        // Four inputs hold just one name-value pair, so if it is not 'After' it is taken as
        // 'Before'.
        const bool after = !parser.is_default_value("After");
        p = insertion_position(std::get<value>(r[after ? "After" : "Before"]), t, after);
    }
    const std::vector<long> selected = parse_vars(in);
    std::vector<bool> moved(static_cast<std::size_t>(n), false);
    for (long i : selected) moved[static_cast<std::size_t>(i)] = true;
    std::vector<long> order;
    order.reserve(selected.size() + static_cast<std::size_t>(n));
    // p refers to the original order, so the unmoved variables are split there. For A B C D with B
    // moved after C, p is 3 and the order becomes A C, then B, then D.
    for (long i = 0; i < p; ++i)
        if (!moved[static_cast<std::size_t>(i)]) order.push_back(i);
    order.insert(order.end(), selected.begin(), selected.end());
    for (long i = p; i < n; ++i)
        if (!moved[static_cast<std::size_t>(i)]) order.push_back(i);
    std::vector<value> values;
    std::vector<std::string> names;
    std::unordered_set<std::string> used;
    for (long i : order) {
        values.push_back(t.column(i));
        // A variable selected twice appears twice in order, so each name is made distinct from
        // those already used.
        names.push_back(generate_newName(used, t.column_name(i)));
        used.insert(names.back());
    }
    out[0] = with_variables(t, values, names);
}

void builtin_removevars(inputs& in, outputs& out) {
    check_counts(in, out, 2, 2);
    require_table(in[0]);
    const table& t = in[0]->payload<table>();
    // Flags make a repeated selection harmless and keep the remaining variables in their order.
    std::vector<bool> removed(static_cast<std::size_t>(t.cols()), false);
    for (long i : parse_vars(in)) removed[static_cast<std::size_t>(i)] = true;
    std::vector<value> values;
    std::vector<std::string> names;
    for (long i = 0; i < t.cols(); ++i) {
        if (removed[static_cast<std::size_t>(i)]) continue;
        values.push_back(t.column(i));
        names.push_back(t.column_name(i));
    }
    out[0] = with_variables(t, values, names);
}

void builtin_renamevars(inputs& in, outputs& out) {
    check_counts(in, out, 3, 3);
    require_table(in[0]);
    // The names change only in a copy, so without an output the result would be lost.
    if (no_output_requested(out))
        msg::arg_error(
            "使用 renamevars 而不为工作区变量赋值不会修改表的变量名称。请使用 t = renamevars(t,vars,newnames)。");
    std::vector<std::string> new_names;
    try {
        as_string_vector(new_names, in[2], true);
    } catch (...) {
        msg::arg_error("新变量名称必须为文本。");
    }
    const std::vector<long> selected = parse_vars(in);
    if (selected.size() != new_names.size()) msg::arg_error("新变量名称的数目必须与指定的变量的数目相匹配。");
    auto result = std::make_shared<za_obj>(*in[0]);
    result->copy_on_write();
    table& t = result->payload<table>();
    for (std::size_t k = 0; k < selected.size(); ++k) {
        const std::string& name = new_names[k];
        if (name.empty()) msg::arg_error("重命名后的变量名称不能为空。");
        // Must precede the duplicate test, where a variable keeping its name would clash with
        // itself.
        if (name == t.column_name(selected[k])) continue;
        // Each name is checked against the table as left by the earlier renames, so order matters:
        // A to C followed by B to A passes, because A is free by then.
        if (t.has_column(name)) msg::arg_error("重复的表变量名称: '%s'。", name.c_str());
        t.rename_column(selected[k], name);
    }
    out[0] = std::move(result);
}

void builtin_addvars(inputs& in, outputs& out) {
    // The upper limit is the actual count, so only a missing input or a wrong number of outputs
    // can fail here.
    check_counts(in, out, 1, in.size());
    require_table(in[0]);
    if (in.size() == 1) {
        out[0] = std::make_shared<za_obj>(*in[0]);
        return;
    }
    const table& t = in[0]->payload<table>();
    static const std::vector<std::string> words{"after", "before", "newvariablenames"};
    std::size_t k = 1;
    // Arguments are new variables up to the first char vector, which must be an option name. k
    // stops there, or at in.size() when no options follow, so a char vector cannot itself be added
    // as a variable.
    for (; k < in.size(); ++k) {
        const value& v = in[k];
        if (v->is_char_vector()) {
            const std::string text = v->as_string();
            if (text.empty()) msg::arg_error("输入具有多义性： '%s'", text.c_str());
            unsigned long index = 0;
            if (!strings_input_match_prefix(text, words, index, false))
                msg::arg_error("参数名称 '%s' 无效。", text.c_str());
            break;
        }
        // The height is compared only when the table has both rows and variables.
        if (t.rows() > 0 && t.cols() > 0 && getDimVec(v)[0] != t.rows())
            msg::arg_error("添加变量的行数应与表格行数一致。");
    }
    if ((in.size() - k) % 2 != 0) msg::arg_error("参数数目不正确。");
    NameValueParser parser(char_vector_names);
    parser.add_generic_object_option("After", nullptr);
    parser.add_generic_object_option("Before", nullptr);
    parser.add_string_vec_option("NewVariableNames");
    auto r = parser.parse(in, static_cast<long>(k));
    const bool after = !parser.is_default_value("After"), before = !parser.is_default_value("Before");
    if (after && before) msg::arg_error("不能同时指定 'After' 和 'Before'。");
    const std::vector<value> added(in.begin() + 1, in.begin() + static_cast<long>(k));
    std::vector<std::string> given_names;
    if (!parser.is_default_value("NewVariableNames")) {
        given_names = std::get<std::vector<std::string>>(r["NewVariableNames"]);
        if (given_names.size() != added.size()) msg::arg_error("新变量名称的数量必须等于新添加变量的数量。");
    }
    const long n = t.cols();
    const long p = after || before ? insertion_position(std::get<value>(r[after ? "After" : "Before"]), t, after) : n;

    std::vector<value> values;
    std::vector<std::string> names;
    values.reserve(static_cast<std::size_t>(n) + added.size());
    auto insert_new = [&] {
        for (std::size_t j = 0; j < added.size(); ++j) {
            values.push_back(added[j]);
            // The default name is asked for by one-based final position: two variables inserted at
            // p = 1 use 2 and 3.
            names.push_back(given_names.empty() ? default_variable_name(t, p + static_cast<long>(j) + 1) : given_names[j]);
        }
    };
    for (long i = 0; i < n; ++i) {
        if (i == p) insert_new();
        values.push_back(t.column(i));
        names.push_back(t.column_name(i));
    }
    // The loop ends before i reaches n, so appending is done here. As p lies between 0 and n, the
    // new variables go in exactly once.
    if (p == n) insert_new();
    auto result = with_variables(t, values, {});
    // Old and new names are checked together as one list, and the table receives them only
    // afterwards.
    VariableNamesValid(names, false);
    result->payload<table>().col_names(names);
    out[0] = std::move(result);
}

}  // namespace zelv::internal::tables
