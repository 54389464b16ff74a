// splitvars and mergevars: multicolumn variables cut into columns, or variables joined into one.
#include "table_apply.hpp"

#include <atomic>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>

namespace zelv::internal::tables {

namespace {

// Types whose columns can be cut: dense arrays, strings, structs, cells and sparse matrices.
bool splittable(int code) {
    return is_dense(code) || code == ZA_STRING || code == ZA_STRUCT || code == ZA_CELL || is_sparse(code);
}

// The p columns of a variable seen as r x p, trailing dimensions folded into columns.
std::vector<value> variable_columns(const value& v, const std::vector<long>& dims) {
    // The type is checked before any reshaping, so an unsupported one is reported by its type
    // name.
    if (!splittable(v->type()))
        msg::arg_error("splitvar 暂不支持拆分含有列类型 '%s' 的表格。", type_str(v->type()));
    if (dims.size() <= 2) return split_columns(*v);
    static std::atomic<BuiltinFunction> slot{nullptr};
    const BuiltinFunction reshape = cached_builtin("reshape", slot);
    // A 4 x 2 x 3 variable becomes 4 x 6. Storage runs column by column, so both columns of the
    // first page come first, then those of the second, and the parts are numbered in that order.
    long p = 1;
    for (std::size_t k = 1; k < dims.size(); ++k) p *= dims[k];
    inputs args{v, std::make_shared<const za_obj>(static_cast<double>(dims[0])),
                std::make_shared<const za_obj>(static_cast<double>(p))};
    outputs flat{std::make_shared<za_obj>()};
    reshape(args, flat);
    return split_columns(*flat[0]);
}

// Wraps new columns in a table that keeps the row and dimension names of the source. The row count
// must therefore be unchanged and names must hold one entry per column. Without columns the row
// count is passed explicitly, because it could not be derived.
std::shared_ptr<za_obj> rebuilt(const table& src, const std::vector<value>& values,
                                const std::vector<std::string>& names) {
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE),
                                           values.empty() ? new table(src.rows(), 0, false) : new table(values));
    result->copy_on_write(false);
    table& t = result->payload<table>();
    t.col_names(names);
    t.row_names(src.row_names());
    t.dim_names(src.dim_names());
    return result;
}

// Lists the indices 0 to cols - 1, standing in for a choice when splitvars gets only a table.
std::vector<long> all_variables(const table& t) {
    std::vector<long> all(static_cast<std::size_t>(t.cols()));
    for (long j = 0; j < t.cols(); ++j) all[static_cast<std::size_t>(j)] = j;
    return all;
}

}  // namespace

// Walks the variables in table order, replacing each chosen one that has several columns by its
// columns and passing the rest through. All names that survive are collected before the first
// split, so a generated name also avoids variables further to the right.
void builtin_splitvars(inputs& in, outputs& out) {
    check_counts(in, out, 1, 4);
    // Three inputs would be a table, a choice and an option name without its value.
    if (in.size() == 3) msg::arg_error("参数数目不正确。");
    require_table(in[0]);
    const table& t = in[0]->payload<table>();
    const std::vector<long> picked = in.size() == 1 ? all_variables(t) : parse_vars({in[0], in[1]});
    const std::unordered_set<long> chosen(picked.begin(), picked.end());
    // The set drops repeats, so a smaller size shows that some variable was chosen twice.
    if (chosen.size() < picked.size()) msg::arg_error("要拆分的变量不能多次指定。");
    NameValueParser parser;
    parser.add_string_vec_option("NewVariableNames");
    const auto r = parser.parse(in, 2);
    const bool given = !parser.is_default_value("NewVariableNames");
    std::vector<std::string> fresh = std::get<std::vector<std::string>>(r.at("NewVariableNames"));

    const long n = t.cols();
    // Entries of variables that were not chosen stay empty. Calling back() on them would be
    // undefined, so the test for chosen must come first wherever these sizes are read.
    std::vector<std::vector<long>> dims(static_cast<std::size_t>(n));
    std::unordered_set<std::string> used;
    for (long j = 0; j < n; ++j) {
        if (!chosen.count(j)) {
            used.insert(t.column_name(j));
            continue;
        }
        dims[static_cast<std::size_t>(j)] = getDimVec(t.column(j));
        // A chosen variable with one column keeps its name unless new names were supplied. The
        // name of a variable that is split leaves the table, so it stays out of used and may be
        // given to one of the parts.
        if (dims[static_cast<std::size_t>(j)].back() == 1 && !given) used.insert(t.column_name(j));
    }
    for (const auto& name : fresh) {
        if (used.count(name)) msg::arg_error("重复的表变量名称: '%s'。", name.c_str());
        // Adding each name as it is checked also catches a name repeated within the supplied list.
        used.insert(name);
    }
    std::size_t next = 0;
    // Hands out the supplied names in order, one per resulting column. Too few are caught here,
    // too many by the comparison of next with the list size after the loop.
    auto take_new_name = [&]() -> std::string {
        if (next >= fresh.size()) msg::arg_error("添加到表中的每个变量都必须指定一个新变量名称。");
        return fresh[next++];
    };
    std::vector<value> values;
    std::vector<std::string> names;
    for (long j = 0; j < n; ++j) {
        const std::string& own = t.column_name(j);
        const auto& d = dims[static_cast<std::size_t>(j)];
        if (!chosen.count(j) || d.back() == 1) {
            values.push_back(t.column(j));
            // A chosen variable that needs no cutting still uses up one supplied name. Choosing a
            // 3 x 1 and a 3 x 2 variable thus takes three names.
            names.push_back(chosen.count(j) && given ? take_new_name() : own);
            continue;
        }
        const std::vector<value> parts = variable_columns(t.column(j), d);
        for (std::size_t k = 0; k < parts.size(); ++k) {
            values.push_back(parts[k]);
            if (given) {
                names.push_back(take_new_name());
            } else {
                // Parts are numbered from 1, so a two-column A gives A_1 and A_2 unless those are
                // taken. Recording each name at once keeps later parts from getting it again.
                names.push_back(generate_newName(used, own + "_" + std::to_string(k + 1)));
                used.insert(names.back());
            }
        }
    }
    if (given && next != fresh.size()) msg::arg_error("添加到表中的每个变量都必须指定一个新变量名称。");
    VariableNamesValid(names, false);
    out[0] = rebuilt(t, values, names);
}

// The merged variable takes the place of the leftmost chosen one, while its contents follow the
// order of the choice. Choosing D and B from A, B, C, D gives A, [D B], C.
void builtin_mergevars(inputs& in, outputs& out) {
    if (in.size() <= 1) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in.size() % 2 != 0) msg::arg_error("参数数目不正确。");
    require_table(in[0]);
    NameValueParser parser;
    parser.add_string_option("NewVariableName", "");
    parser.add_logical_option("MergeAsTable", false);
    const auto r = parser.parse(in, 2);
    const bool as_table = std::get<bool>(r.at("MergeAsTable"));
    const bool named = !parser.is_default_value("NewVariableName");
    const std::string new_name = std::get<std::string>(r.at("NewVariableName"));
    const table& t = in[0]->payload<table>();
    const std::vector<long> picked = parse_vars({in[0], in[1]});
    // The set answers whether a variable is merged; the order of the parts comes from picked.
    const std::unordered_set<long> chosen(picked.begin(), picked.end());
    std::unordered_set<std::string> used;
    // Only variables outside the merge keep their names, so the new name may equal that of a
    // merged one.
    for (long j = 0; j < t.cols(); ++j)
        if (!chosen.count(j)) used.insert(t.column_name(j));
    if (named) {
        // A dimension name would make the whole name list fall back to the defaults.
        const auto& dim = t.dim_names();
        if (used.count(new_name)) msg::arg_error("重复的表变量名称: '%s'。", new_name.c_str());
        for (const auto& d : dim)
            if (d == new_name) msg::arg_error("重复的维度或变量名称: '%s'", new_name.c_str());
        used.insert(new_name);
    }
    std::vector<value> values;
    std::vector<std::string> names;
    bool merged = false;
    for (long j = 0; j < t.cols(); ++j) {
        if (!chosen.count(j)) {
            values.push_back(t.column(j));
            names.push_back(t.column_name(j));
            continue;
        }
        // The first chosen variable already brought in all the parts, so the other chosen ones are
        // dropped from their old places.
        if (merged) continue;
        merged = true;
        std::vector<value> parts;
        for (long k : picked) parts.push_back(t.column(k));
        if (as_table) {
            // As a table the parts stay separate variables of a nested table, so their types need
            // not fit together. Otherwise horzcat joins them into one array, and its errors reach
            // the caller because there is no fallback to cells here.
            values.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(parts)));
        } else {
            inputs args(parts.begin(), parts.end());
            outputs joined{std::make_shared<za_obj>()};
            horzcat_builtin()(args, joined);
            values.push_back(std::move(joined[0]));
        }
        if (named) {
            names.push_back(new_name);
        } else {
            // The default name uses the 1-based position of the leftmost merged variable in the
            // input table: merging B and D of A, B, C, D starts from Var2.
            names.push_back(generate_newName(used, "Var" + std::to_string(j + 1)));
            used.insert(names.back());
        }
    }
    VariableNamesValid(names, false);
    out[0] = rebuilt(t, values, names);
}

}  // namespace zelv::internal::tables
