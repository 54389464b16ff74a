/*
 * Turns user arguments into table column positions and checks and assigns table names. Column
 * selectors arrive as names, numbers, masks or function handles and leave as zero-based indices.
 * The validity checks funnel into one routine, which treats the names it is given as a single
 * namespace. Name options are parsed, checked and set in turn, and a settling step then retries
 * lists that the table did not take because of the names they were replacing.
 */
#include <zelvara/zv_builtin_base/table_args.hpp>

#include <algorithm>
#include <unordered_map>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

// Calls f with a zero-based running index and the value, in the matrix's iteration order; an empty
// matrix makes no calls.
template <class F>
void for_each_bool(const matrix<bool>& m, F f) {
    long i = 0;
    if (m.size() > 0)
        for (auto it = m.begin(), end = m.end(); it != end; ++it, ++i) f(i, *it);
}

// Expects the table in args[0] and the selector in args[1]. Names and numbers keep the selector's
// order and repeats, so the numbers 3, 1, 3 give 2, 0, 2; masks and function handles give
// ascending positions.
template <class Table>
std::vector<long> select_vars(const std::vector<std::shared_ptr<const za_obj>>& args) {
    const auto& t = args[0]->payload<Table>();
    const long n = t.cols();
    const auto& s = args[1];
    std::vector<long> out;
    out.reserve(static_cast<size_t>(n));
    const int type = s->type();
    if (type == ZA_STRING || s->is_char_vector() || s->is_cell_of_char_vector()) {
        std::vector<std::string> names;
        try {
            as_string_vector(names, s, true);
        } catch (const std::exception&) {
            msg::arg_error("表变量名称下标必须为字符向量、字符串数组或字符向量元胞数组。");
        }
        std::unordered_map<std::string, long> position;
        const auto& vars = t.col_names();
        // Filled from the last column to the first, so that if a name occurs twice the lowest
        // position is the one that stays.
        for (long j = static_cast<long>(vars.size()) - 1; j >= 0; --j) position[vars[static_cast<size_t>(j)]] = j;
        for (const auto& name : names) {
            const auto it = position.find(name);
            if (it == position.end()) msg::arg_error("无法识别表变量名称: '%s'", name.c_str());
            out.push_back(it->second);
        }
    } else if (type == ZA_LOGICAL) {
        const auto& m = s->payload<matrix<bool>>();
        // A mask shorter than the table is accepted and leaves the remaining columns unselected; a
        // longer one is refused even if its extra entries are false.
        if (m.size() > n) msg::arg_error("变量索引超出了表维度。");
        for_each_bool(m, [&](long i, bool b) {
            if (b) out.push_back(i);
        });
    } else if (type >= ZA_INT8 && type <= ZA_SINGLE) {
        // Declared outside the try block because m below refers into it and needs it alive for the
        // whole loop.
        za_obj ints;
        try {
            ints = s->as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error("数组索引必须为正整数。");
        }
        const auto& m = ints.payload<matrix<int>>();
        if (m.size() > 0)
            for (auto it = m.begin(), end = m.end(); it != end; ++it) {
                // Positions are checked one-based and stored zero-based: with n = 3, the inputs 1
                // to 3 become 0 to 2.
                if (*it < 1) msg::arg_error("数组索引必须为正整数。");
                if (*it > n) msg::arg_error("变量索引超出了表维度。");
                out.push_back(*it - 1);
            }
    } else if (type == ZA_FUNCTION_HANDLE) {
        for (long j = 0; j < n; ++j) {
            // The handle goes first and the column second, as the inputs of one feval call per
            // column.
            std::vector<std::shared_ptr<const za_obj>> in{s, t.column(j)};
            std::vector<std::shared_ptr<za_obj>> result(1);
            feval(in, result);
            const auto& r = result[0];
            // The order matters: a missing result or another type must be ruled out before the
            // payload is read as a logical matrix, and the size before its first element is taken.
            if (!r || r->type() != ZA_LOGICAL || r->payload<matrix<bool>>().size() != 1)
                msg::arg_error("var 是函数句柄时，应当返回逻辑标量。");
            if (*r->payload<matrix<bool>>().begin()) out.push_back(j);
        }
    } else {
        msg::arg_error("表变量名称下标必须为字符向量、字符串数组、字符向量元胞数组、正整数或逻辑数组。");
    }
    return out;
}

// Takes pointers so that names from separate lists can be checked together without copying the
// strings. Comparison is exact, so names that differ in case count as different. "Time" is refused
// just for timetables.
void check_names(const std::vector<const std::string*>& names, bool timetable) {
    std::unordered_set<std::string> seen;
    for (const std::string* name : names) {
        if (name->empty()) msg::arg_error("名称必须为非空文本。");
        if (*name == "RowNames" || *name == "VariableNames")
            msg::arg_error("表名称不能为 \"RowNames\" 或 \"VariableNames\"。");
        if (!seen.insert(*name).second) msg::arg_error("重复的维度或变量名称: '%s'", name->c_str());
        if (timetable && *name == "Time") msg::arg_error("变量名称不可为 \"Time\"。");
    }
}

// The pointers refer into names, so that vector must outlive the result and must not be resized
// meanwhile.
std::vector<const std::string*> pointers(const std::vector<std::string>& names) {
    std::vector<const std::string*> out;
    for (const auto& n : names) out.push_back(&n);
    return out;
}

}  // namespace

// Tries base itself first, then numbered suffixes: with "A" and "A_1" in use, the result is "A_2".
std::string generate_newName(const std::unordered_set<std::string>& used, const std::string& base) {
    std::string candidate = base;
    for (long k = 1; used.count(candidate); ++k) candidate = base + "_" + std::to_string(k);
    return candidate;
}

// The number belongs to the base and a suffix is added on a clash: prefix "Var" with n = 3 gives
// "Var3", or "Var3_1" if "Var3" is taken.
std::string default_table_name(const char* prefix, long n, const std::function<bool(const std::string&)>& taken) {
    const std::string base = prefix + std::to_string(n);
    std::string candidate = base;
    for (long k = 1; taken(candidate); ++k) candidate = base + "_" + std::to_string(k);
    return candidate;
}

std::string default_variable_name(const table& t, long n) {
    return default_table_name("Var", n, [&](const std::string& name) { return t.has_column(name); });
}

// Returns a zero-based position. A name gives its first matching column. A number is just shifted
// down by one, so 0 gives -1, and it is not compared with the column count here; callers have to
// handle the range.
long parse_location(const std::shared_ptr<const za_obj>& location, const table& t) {
    const za_obj& v = *location;
    const int type = v.type();
    if (is_text_scalar(v)) {
        const std::string name = v.as_string();
        const auto& vars = t.col_names();
        for (size_t j = 0; j < vars.size(); ++j)
            if (vars[j] == name) return static_cast<long>(j);
        msg::arg_error("无法识别表变量名称 '%s'。", name.c_str());
    }
    if (type >= ZA_INT8 && type <= ZA_SINGLE) {
        try {
            return v.as_int() - 1;
        } catch (const std::invalid_argument&) {
            msg::arg_error("插入位置需要是非负整数标量。");
        }
    }
    if (type == ZA_LOGICAL) {
        long found = -1, count = 0;
        for_each_bool(v.payload<matrix<bool>>(), [&](long i, bool b) {
            // The first true sets the position while the count goes on, so a second true is
            // noticed: false, true, false gives position 1 with count 1, and two trues give count
            // 2 and are refused.
            if (b && count++ == 0) found = i;
        });
        if (count != 1) msg::arg_error("插入位置指定为逻辑向量时，必须包含单个 true 值。");
        return found;
    }
    msg::arg_error("插入位置需要指定为正整数标量、变量名称或包含单个 true 值的逻辑向量。");
}

std::vector<long> parse_vars(const std::vector<std::shared_ptr<const za_obj>>& args) {
    return select_vars<table>(args);
}
std::vector<long> parse_timetable_vars(const std::vector<std::shared_ptr<const za_obj>>& args) {
    return select_vars<tabular<0>>(args);
}

void RowNamesValid(const std::vector<std::string>& names) { check_names(pointers(names), false); }

// Dimension and variable names share one namespace, so both lists are joined before the check and
// a name occurring in both is reported as a duplicate.
void DimensionNamesValid(const std::vector<std::string>& dimension_names,
                         const std::vector<std::string>& variable_names) {
    auto all = pointers(dimension_names);
    for (const auto& v : variable_names) all.push_back(&v);
    check_names(all, false);
}

void VariableNamesValid(const std::vector<std::string>& names, bool timetable) {
    check_names(pointers(names), timetable);
}

// Success is judged by reading the names back, not by the setter call. Setting variables and then
// dimensions again helps when a list clashed just with old names: if variable "B" was held back by
// an old dimension "B", it can go in once the dimensions have changed. A null list means that no
// change was asked for.
template <int N>
void settle_table_names(tabular<N>& t, const std::vector<std::string>* variable_names,
                        const std::vector<std::string>* dimension_names) {
    const auto kept_back = [&] {
        return (variable_names && t.col_names() != *variable_names) ||
               (dimension_names && t.dim_names() != *dimension_names);
    };
    if (!kept_back()) return;
    if (variable_names) t.col_names(*variable_names);
    if (dimension_names) t.dim_names(*dimension_names);
    if (!kept_back()) return;
    // A list that was not asked for is represented by the names the table holds now, so the check
    // covers the combination the caller would end up with.
    const std::vector<std::string>& dims = dimension_names ? *dimension_names : t.dim_names();
    const std::vector<std::string>& vars = variable_names ? *variable_names : t.col_names();
    DimensionNamesValid(dims, vars);
    // Each list fits the other but not the one it replaces: a variable and a dimension trade names.
    const auto refuse_shared = [](const std::vector<std::string>& old_names, const std::vector<std::string>& names) {
        for (const std::string& name : old_names)
            if (std::find(names.begin(), names.end(), name) != names.end())
                msg::arg_error("重复的维度或变量名称: '%s'", name.c_str());
    };
    // For variables {A} and dimensions {Row, B} that should become {B} and {Row, A}, the first
    // call finds "B" among the old dimensions and reports it.
    refuse_shared(t.dim_names(), vars);
    refuse_shared(t.col_names(), dims);
}

// The template body lives in this source file, so other source files can link to it just for the
// instantiations listed here.
template void settle_table_names(tabular<0>&, const std::vector<std::string>*, const std::vector<std::string>*);
template void settle_table_names(tabular<1>&, const std::vector<std::string>*, const std::vector<std::string>*);

// Reads name-value pairs from position start on. A list's length is compared with the table before
// its names are checked and set.
void parse_table_name(const std::vector<std::shared_ptr<const za_obj>>& args, table* t, unsigned long start,
                      bool char_vector_names_only) {
    NameValueParser parser(char_vector_names_only ? char_vector_names : 0);
    parser.add_string_vec_option("VariableNames");
    parser.add_string_vec_option("RowNames");
    parser.add_string_vec_option("DimensionNames");
    auto r = parser.parse(args, static_cast<long>(start));
    if (!parser.is_default_value("VariableNames")) {
        const auto& names = std::get<std::vector<std::string>>(r["VariableNames"]);
        if (static_cast<long>(names.size()) != t->cols()) msg::arg_error("名称的数量必须等于表变量的数量。");
        VariableNamesValid(names, false);
        t->col_names(names);
    }
    if (!parser.is_default_value("RowNames")) {
        const auto& names = std::get<std::vector<std::string>>(r["RowNames"]);
        if (static_cast<long>(names.size()) != t->rows()) msg::arg_error("名称的数量必须等于表行的数量。");
        RowNamesValid(names);
        t->row_names(names);
    }
    if (!parser.is_default_value("DimensionNames")) {
        const auto& names = std::get<std::vector<std::string>>(r["DimensionNames"]);
        if (names.size() != 2) msg::arg_error("名称的数量必须等于 2。");
        // Compared with the variable names the table holds at this point, after any new ones were
        // offered to it above.
        DimensionNamesValid(names, t->col_names());
        t->dim_names(names);
    }
    // Yields null for an option that was not given, which settle_table_names reads as no request.
    // The pointers refer into r, which outlives the call.
    const auto asked = [&](const char* key) {
        return parser.is_default_value(key) ? nullptr : &std::get<std::vector<std::string>>(r[key]);
    };
    settle_table_names(*t, asked("VariableNames"), asked("DimensionNames"));
}

}  // namespace zelv::internal
