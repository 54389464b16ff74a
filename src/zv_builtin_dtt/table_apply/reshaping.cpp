// stack and rows2vars: variables stacked into one long variable, or rows turned into variables.
#include "table_apply.hpp"

#include <atomic>
#include <limits>
#include <unordered_set>

#include "tables/table_builtins.hpp"

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/repeated_texts.hpp>

namespace zelv::internal::tables {

namespace {

// The slot is static, so the lookup by name is kept for later calls from any thread.
BuiltinFunction block_ref() {
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached_builtin("block", slot);
}

// Runs a builtin for exactly one output. The builtins here read the number of requested outputs
// from the size of the output list, so the list holds a single placeholder, which the builtin
// replaces. The inputs are taken by value because a builtin receives them as a modifiable list; a
// caller that needs its list again passes a copy.
value call1(BuiltinFunction f, inputs args) {
    outputs r{std::make_shared<za_obj>()};
    f(args, r);
    return std::move(r[0]);
}

// Builds an n x 1 column, where an empty vector gives zero rows.
value double_column(const std::vector<double>& v) {
    return std::make_shared<za_obj>(v.data(), static_cast<long>(v.size()), 1L);
}

// Rows of x picked by 1-based positions, every further dimension whole.
value pick_rows(const value& x, const std::vector<int>& rows) {
    inputs args{x, std::make_shared<const za_obj>(rows.data(), static_cast<long>(rows.size()), 1L)};
    const auto colon = std::make_shared<const za_obj>(std::string(":"));
    const std::vector<long> d = getDimVec(x);
    // At least one colon is added, so a matrix is indexed as x(rows, :) and a 4 x 3 x 2 array as
    // x(rows, :, :).
    for (std::size_t k = 1; k < std::max<std::size_t>(d.size(), 2); ++k) args.push_back(colon);
    return call1(block_ref(), std::move(args));
}

// Elements from which a fill of new rows is split among threads.
constexpr long parallel_elements = 1L << 15;

// Row r of the result is row r / m of members[r mod m], for m members of one real dense
// element type and one shape (a member may repeat: m copies of one variable repeat its rows).
// Null when they do not all qualify; the caller then goes through vertcat and block.
template <class T>
value interleave_dense(const std::vector<const za_obj*>& members) {
    const auto& first = members[0]->payload<matrix<T>>();
    for (const za_obj* x : members) {
        const auto& a = x->payload<matrix<T>>();
        // The slower path below reads elements by two subscripts, so a member that is not
        // contiguous is accepted only when it is two-dimensional. Shapes must agree in every
        // dimension, because one width and one h serve all members.
        if (a.dim_vec() != first.dim_vec() || !(a.is_contiguous() || a.ndims() == 2)) return nullptr;
    }
    const long h = first.rows(), m = static_cast<long>(members.size());
    // The number of elements per row, with all further dimensions folded together: a 2 x 3 x 4
    // array has 24 / 2 = 12. Without rows the width is set to 0, which avoids the division and
    // skips the fill.
    const long width = h == 0 ? 0 : first.size() / h;
    std::vector<long> dims = first.dim_vec();
    // Only the row count grows; the further dimensions stay as they are.
    dims[0] = h * m;
    const blocks_for_overwrite overwrite;  // every element is written below
    auto dst = std::make_unique<matrix<T>>(dims);
    T* out = dst->data();
    std::vector<const T*> column(static_cast<std::size_t>(m));
    // Storage runs column by column, so the result is filled one folded column at a time and out
    // moves h * m elements forward for each.
    for (long c = 0; c < width; ++c) {
        bool unit = true;
        for (long q = 0; q < m; ++q) {
            const auto& a = members[static_cast<std::size_t>(q)]->payload<matrix<T>>();
            unit = unit && a.is_contiguous();
            // The null entry of a member that is not contiguous is never read: it also clears
            // unit, which sends the whole column down the element-wise path.
            column[static_cast<std::size_t>(q)] = a.is_contiguous() ? a.data() + c * h : nullptr;
        }
        if (unit) {
            const T* const* from = column.data();
#pragma omp parallel for schedule(static) if (h * m > parallel_elements)
            // For h = 3 and m = 2 with members a and b, this writes a1 b1 a2 b2 a3 b3. Each i
            // fills its own m slots, so threads never write to the same element. For the same
            // reason out is moved on after the loop and not inside it.
            for (long i = 0; i < h; ++i)
                for (long q = 0; q < m; ++q) out[i * m + q] = from[q][i];
            out += h * m;
        } else {
            for (long i = 0; i < h; ++i)
                for (long q = 0; q < m; ++q) *out++ = members[static_cast<std::size_t>(q)]->payload<matrix<T>>()(i, c);
        }
    }
    return std::make_shared<za_obj>(static_cast<int>(members[0]->type()), dst.release());
}

// Picks the element type for interleave_dense. The result stays null when the types differ, or
// when no real element type is dispatched, complex ones being left out by the test on real_t.
// Callers must treat null as a request to take the general path, not as an error. The list must
// not be empty.
value interleave_members(const std::vector<const za_obj*>& members) {
    const za_type t = members[0]->type();
    for (const za_obj* x : members)
        if (x->type() != t) return nullptr;
    value r;
    with_dense_element_type(t, [&]<class T>() {
        if constexpr (std::is_same_v<real_t<T>, T>) r = interleave_dense<T>(members);
    });
    return r;
}

// Joins the variable names with underscores, so A, B and C give A_B_C. The group must hold at
// least one variable, since the first is read unconditionally.
std::string join_names(const table& t, const std::vector<long>& group) {
    std::string s = t.column_name(group[0]);
    for (std::size_t k = 1; k < group.size(); ++k) s += "_" + t.column_name(group[k]);
    return s;
}

// Reads the choice of stacked variables as groups, each of which becomes one new variable, and
// returns the common group size through m. m stays -1 when a cell of groups is empty and is 0 when
// the groups choose nothing; the caller treats both as nothing to stack.
std::vector<std::vector<long>> stack_groups(const value& u, const value& vars, long& m) {
    std::vector<std::vector<long>> groups;
    m = -1;
    auto check_members = [&](const std::vector<long>& g) {
        const table& t = u->payload<table>();
        for (long j : g)
            if (t.column(j)->type() == ZA_TABLE) msg::arg_error("被堆叠的变量数据类型不能是表。");
    };
    // A cell of character vectors is a list of names and so forms a single group; any other cell
    // holds one choice per group.
    if (vars->type() != ZA_CELL || vars->is_cell_of_char_vector()) {
        groups.push_back(parse_vars({u, vars}));
        check_members(groups.back());
        m = static_cast<long>(groups.back().size());
        return groups;
    }
    const auto& c = vars->payload<cell_array>().data();
    for (long k = 0; k < c.size(); ++k) {
        std::vector<long> g = parse_vars({u, c(k)});
        // The first group fixes the size and later ones must match it, because every stacked
        // variable must come out with the same h * m rows.
        if (m == -1) m = static_cast<long>(g.size());
        else if (static_cast<long>(g.size()) != m) msg::arg_error("每组被堆叠的变量数目必须相同。");
        check_members(g);
        groups.push_back(std::move(g));
    }
    return groups;
}

}  // namespace

// The first successful lookup is stored in slot and later calls return it without searching. Two
// threads may both find the slot empty and both look the name up, each storing its own result. A
// lookup that yields null leaves the slot empty, so the next call tries again. Each slot must
// serve one name only, as the name is ignored once the slot is filled.
BuiltinFunction cached_builtin(const char* name, std::atomic<BuiltinFunction>& slot) {
    BuiltinFunction f = slot.load(std::memory_order_acquire);
    if (f) return f;
    f = lookup_builtin_function(name);
    slot.store(f, std::memory_order_release);
    return f;
}

// Each input row becomes m output rows, one per member of a group. Stacking A = [1; 2] and B = [3;
// 4] gives data 1, 3, 2, 4 beside the indicator A, B, A, B. The output columns are the constant
// variables, the indicator, then one data variable per group; names are collected in that same
// order.
void builtin_stack(inputs& in, outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_TABLE) msg::arg_error("只支持输入表数组。");
    if (in.size() % 2 != 0) msg::arg_error("参数的数目不正确，参数名称后必须跟相应的值。");
    NameValueParser parser;
    parser.add_generic_object_option("ConstantVariables", nullptr);
    parser.add_generic_object_option("NewDataVariableName", nullptr);
    parser.add_string_option("IndexVariableName", "");
    const auto r = parser.parse(in, 2);
    const bool data_named = !parser.is_default_value("NewDataVariableName");
    const bool index_named = !parser.is_default_value("IndexVariableName");
    std::vector<std::string> data_names;
    if (data_named) {
        try {
            as_string_vector(data_names, std::get<std::shared_ptr<const za_obj>>(r.at("NewDataVariableName")), true);
        } catch (const std::exception&) {
            msg::arg_error("输入的 'NewDataVariableName' 必须为字符向量、字符串数组或字符向量元胞数组。");
        }
    }
    const std::string index_name = std::get<std::string>(r.at("IndexVariableName"));
    const table& u = in[0]->payload<table>();
    const long h = u.rows();
    long m = -1;
    const auto groups = stack_groups(in[0], in[1], m);
    // Fills the optional second output with the input row behind each output row: h = 2 with
    // per_row = 3 gives 1, 1, 1, 2, 2, 2. It does nothing when only one output was requested.
    auto set_iu = [&](long per_row) {
        if (out.size() < 2) return;
        std::vector<double> iu;
        iu.reserve(static_cast<std::size_t>(h * per_row));
        for (long i = 1; i <= h; ++i) iu.insert(iu.end(), static_cast<std::size_t>(per_row), static_cast<double>(i));
        out[1] = std::const_pointer_cast<za_obj>(double_column(iu));
    };
    // With nothing to stack, the input table itself is handed back and each row maps to itself.
    // This must come before any use of groups[0], since the list of groups may be empty here.
    if (m < 1) {
        if (data_named && !data_names.empty()) msg::arg_error("没有需要堆叠的变量时，指定的新变量名称应该为空。");
        if (index_named && !index_name.empty()) msg::arg_error("没有堆叠的变量时，指定的新指示变量名称应该为空。");
        out[0] = std::const_pointer_cast<za_obj>(in[0]);
        set_iu(1);
        return;
    }
    // Row positions passed to block are stored as int, so the stacked row count has to fit in one.
    if (h * m > std::numeric_limits<int>::max()) msg::arg_error("数组大小超出了可索引的范围。");
    std::unordered_set<long> stacked;
    for (const auto& g : groups) stacked.insert(g.begin(), g.end());
    std::vector<long> constants;
    // By default every variable that is not stacked is kept, in table order; an explicit list sets
    // its own order and may leave variables out.
    if (parser.is_default_value("ConstantVariables")) {
        for (long j = 0; j < u.cols(); ++j)
            if (!stacked.count(j)) constants.push_back(j);
    } else {
        // A variable named twice is kept once: the name list would not fit otherwise.
        std::unordered_set<long> seen;
        for (long j : parse_vars({in[0], std::get<std::shared_ptr<const za_obj>>(r.at("ConstantVariables"))})) {
            if (stacked.count(j)) msg::arg_error("要堆叠的变量集不能包含任何被指定为常量的变量。");
            if (seen.insert(j).second) constants.push_back(j);
        }
    }
    const long rows = h * m;
    // Row positions for block, made only when a variable needs them.
    std::vector<int> repeat, interleave;
    // Repeats each row of a constant variable m times. Interleaving m pointers to the same
    // variable does this directly for dense real data; other types are picked by positions, which
    // for h = 2 and m = 3 are 1, 1, 1, 2, 2, 2. The position list is built once and shared by the
    // variables that need it.
    auto repeated = [&](const value& x) {
        if (value r = interleave_members(std::vector<const za_obj*>(static_cast<std::size_t>(m), x.get()))) return r;
        if (repeat.empty()) {
            repeat.reserve(static_cast<std::size_t>(rows));
            for (long i = 1; i <= h; ++i) repeat.insert(repeat.end(), static_cast<std::size_t>(m), static_cast<int>(i));
        }
        return pick_rows(x, repeat);
    };
    std::vector<value> columns;
    std::vector<std::string> names;
    std::unordered_set<std::string> used;
    for (long j : constants) {
        columns.push_back(repeated(u.column(j)));
        names.push_back(u.column_name(j));
        // used gathers the names already given out, so that names made later can avoid them.
        used.insert(names.back());
    }
    const std::vector<long>& first = groups[0];
    // One group can name its members in the indicator. With several groups a row belongs to a
    // different variable in each, so the indicator holds the 1-based table position of the first
    // group's member instead: members at indices 2 and 4 give 3, 5, 3, 5.
    if (groups.size() == 1) {
        // The member names written straight into the new string column, in rows of m.
        std::vector<std::string> member_names;
        for (long j : first) member_names.push_back(u.column_name(j));
        columns.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_STRING),
                                                   new matrix<std::string>(repeated_texts(rows, 1, member_names))));
    } else {
        std::vector<double> positions(static_cast<std::size_t>(rows));
        for (long k = 0; k < rows; ++k)
            positions[static_cast<std::size_t>(k)] = static_cast<double>(first[static_cast<std::size_t>(k % m)] + 1);
        columns.push_back(double_column(positions));
    }
    // Both the caller's indicator name and the default one go through generate_newName against the
    // constants' names. The result must enter used before the data variables are named.
    names.push_back(generate_newName(
        used, index_named ? index_name : (groups.size() == 1 ? join_names(u, first) + "_Indicator" : std::string("Indicator"))));
    used.insert(names.back());
    // Row r is member r mod m, input row r / m: written straight in when the members are alike,
    // else the members joined end to end and read back interleaved.
    for (const auto& g : groups) {
        std::vector<const za_obj*> alike;
        for (long j : g) alike.push_back(u.column(j).get());
        if (value r = interleave_members(alike)) {
            columns.push_back(std::move(r));
            continue;
        }
        if (interleave.empty()) {
            interleave.reserve(static_cast<std::size_t>(rows));
            for (long i = 1; i <= h; ++i)
                for (long q = 0; q < m; ++q) interleave.push_back(static_cast<int>(q * h + i));
        }
        inputs members;
        for (long j : g) members.push_back(u.column(j));
        value joined = members.size() == 1 ? members[0] : call1(vertcat_builtin(), std::move(members));
        columns.push_back(pick_rows(joined, interleave));
    }
    if (data_named && data_names.size() != groups.size()) msg::arg_error("指定的新变量名称数目应与堆叠变量数目一致。");
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (data_named) {
            // A data name supplied by the caller is refused when it clashes with a constant, the
            // indicator or an earlier data name, whereas a default name is adapted to avoid the
            // clash.
            if (used.count(data_names[g])) msg::arg_error("指定的新变量名称不能和现有变量名称冲突。");
            names.push_back(data_names[g]);
        } else {
            names.push_back(generate_newName(used, join_names(u, groups[g])));
        }
        used.insert(names.back());
    }
    set_iu(m);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(columns));
    result->copy_on_write(false);
    table& s = result->payload<table>();
    s.col_names(names);
    if (!u.row_names().empty()) {
        std::vector<std::string> labels;
        std::unordered_set<std::string> taken;
        // Output row k comes from input row k / m, so each row name is requested m times. taken
        // makes generate_newName see the earlier uses, since the repeats cannot all keep the same
        // name.
        for (long k = 0; k < rows; ++k) {
            const std::string base = u.row_names()[static_cast<std::size_t>(k / m)];
            labels.push_back(generate_newName(taken, base));
            taken.insert(labels.back());
        }
        s.row_names(labels);
    }
    s.dim_names(u.dim_names());
    out[0] = std::move(result);
}

// Turns each data variable into a row and each input row into a variable. The variables are joined
// into one n x k array, transposed to k x n and cut into n single columns, with a column of the
// original variable names in front. The result has n + 1 variables, so names must hold n + 1
// entries too.
void builtin_rows2vars(inputs& in, outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_TABLE) msg::arg_error("输入参数必须为表。");
    NameValueParser parser;
    parser.add_generic_object_option("VariableNamesSource", nullptr);
    parser.add_generic_object_option("DataVariables", nullptr);
    const auto r = parser.parse(in, 1);
    const table& a = in[0]->payload<table>();
    const long n = a.rows();
    std::vector<std::string> dims{"Row", "Variables"};
    const auto& ad = a.dim_names();
    if (ad.size() == 2) {
        // The dimension names trade places along with the data: {"Patient", "Measures"} becomes
        // {"Measures", "Patient"}. The second test looks at the value just set, so the old
        // variable dimension name is carried over only after the row dimension name was.
        if (ad[0] != "Row") dims[1] = ad[0];
        if (dims[1] != "Variables") dims[0] = ad[1];
    }
    std::vector<std::string> names{"OriginalVariableNames"};
    long source = -1;
    if (parser.is_default_value("VariableNamesSource")) {
        // Without a source variable the new variables take the row names, or Var1, Var2 and so on
        // when the table has none.
        if (!a.row_names().empty())
            for (const auto& rn : a.row_names()) names.push_back(rn);
        else
            for (long i = 1; i <= n; ++i) names.push_back("Var" + std::to_string(i));
    } else {
        const auto picked = parse_vars({in[0], std::get<std::shared_ptr<const za_obj>>(r.at("VariableNamesSource"))});
        if (picked.size() != 1)
            msg::arg_error("将输入表中的一个变量指定为输出表中的新变量名称。请使用正整数、变量名称或包含单个 true 值的逻辑向量。");
        source = picked[0];
        try {
            std::vector<std::string> texts;
            as_string_vector(texts, a.column(source), true);
            names.insert(names.end(), texts.begin(), texts.end());
        } catch (const std::exception&) {
            msg::arg_error("被指定为输出表中新变量名称的变量必须可以转化为字符串数组。");
        }
        // The new variables are now labelled by the source's values, so its name replaces whatever
        // was chosen for that dimension above.
        dims[1] = a.column_name(source);
    }
    // Variable names are checked first because the dimension names are then checked against them.
    VariableNamesValid(names, false);
    DimensionNamesValid(dims, names);
    std::vector<long> data;
    if (parser.is_default_value("DataVariables")) {
        // source is -1 when no variable supplies the names, which matches no index, so then every
        // variable is data.
        for (long j = 0; j < a.cols(); ++j)
            if (j != source) data.push_back(j);
    } else {
        data = parse_vars({in[0], std::get<std::shared_ptr<const za_obj>>(r.at("DataVariables"))});
        for (long j : data)
            if (j == source) msg::arg_error("'VariableNamesSource' 指定的变量不应包含在 DataVariables 中。");
    }
    inputs values;
    for (long j : data) {
        const value v = a.column(j);
        if (v->type() == ZA_TABLE)
            msg::arg_error("输入表不能包含其本身是表的变量。请考虑先使用 splitvars 创建单独的变量，然后再调用 rows2vars。");
        const std::vector<long> d = getDimVec(v);
        // Each variable must be a single column, because it becomes exactly one row: 4 x 1 passes,
        // 4 x 2 and 4 x 1 x 3 do not.
        for (std::size_t k = 1; k < d.size(); ++k)
            if (d[k] != 1)
                msg::arg_error("输入表不能包含属于多列或 N 维数组的变量。请考虑先使用 splitvars 创建单独的变量，然后再调用 rows2vars。");
        values.push_back(v);
    }
    const long k_vars = static_cast<long>(values.size());
    value joined;
    try {
        // The list is passed as a copy, since the fallback below still needs it when the variables
        // cannot be joined. In that case the table is turned into a cell array, where each entry
        // keeps its own type, and the later steps work on cells instead.
        joined = call1(horzcat_builtin(), values);
    } catch (const std::exception&) {
        // A table without data variables is built with an explicit row count, as there is no
        // column to take it from.
        inputs one{std::make_shared<const za_obj>(static_cast<int>(ZA_TABLE),
                                                  values.empty() ? new table(n, 0, false) : new table(values))};
        outputs cells{std::make_shared<za_obj>()};
        builtin_table2cell(one, cells);
        joined = std::move(cells[0]);
    }
    static std::atomic<BuiltinFunction> transpose_slot{nullptr};
    const value flipped = call1(cached_builtin("transpose", transpose_slot), {joined});
    const std::vector<double> ones(static_cast<std::size_t>(n), 1.0);
    // Keeps all k_vars rows in one block and cuts the columns into widths of 1. Three input rows
    // and two variables give a 2 x 3 array and so three 2 x 1 pieces.
    const value pieces = call1(mat2cell_builtin(), {flipped, std::make_shared<const za_obj>(static_cast<unsigned long>(k_vars)),
                                                    double_column(ones)});
    auto name_column = std::make_unique<cell_array>(k_vars, 1);
    for (long i = 0; i < k_vars; ++i)
        name_column->data()[i] = std::make_shared<za_obj>(a.column_name(data[static_cast<std::size_t>(i)]).c_str(), ZA_CHAR);
    std::vector<value> columns{std::make_shared<za_obj>(static_cast<int>(ZA_CELL), name_column.release())};
    const auto& p = pieces->payload<cell_array>().data();
    // Piece j holds input row j and goes with names[j + 1], since the first name belongs to the
    // column of original names.
    for (long j = 0; j < p.size(); ++j) columns.push_back(p(j));
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(columns));
    result->copy_on_write(false);
    table& b = result->payload<table>();
    b.col_names(names);
    b.dim_names(dims);
    out[0] = std::move(result);
}

}  // namespace zelv::internal::tables
