// varfun and rowfun: one call loop over table variables or rows, results gathered at the end.
#include "table_apply.hpp"

#include <atomic>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal::tables {

namespace {

// The values are the positions of the words in the "OutputFormat" lists given to the parser in
// builtin_varfun and builtin_rowfun, so the order must stay the same in all three places.
enum output_format { as_table = 0, as_uniform = 1, as_cell = 2 };

// The static slot lasts between calls, so the looked-up function can be kept; it is atomic because
// several threads may get here at once.
BuiltinFunction block_builtin() {
    static std::atomic<BuiltinFunction> slot{nullptr};
    return cached_builtin("block", slot);
}

// The counts are tested before in[0], in[1] and out[0] are touched, so both builtins can use these
// without further checks.
void check_function_and_table(const inputs& in, const outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_FUNCTION_HANDLE) msg::arg_error("第 1 个参数必须是函数句柄。");
    if (in[1]->type() != ZA_TABLE) msg::arg_error("第 2 个参数必须是表。");
}

// Positions picked by 'InputVariables', or every variable.
std::vector<long> input_variables(const inputs& in, const NameValueParser& parser,
                                  const NameValueParser::result_map& r) {
    // Positions are zero-based and go straight to table::column. The list keeps the order in which
    // variables are passed to the function.
    const table& t = in[1]->payload<table>();
    if (parser.is_default_value("InputVariables")) {
        std::vector<long> all(static_cast<std::size_t>(t.cols()));
        for (long j = 0; j < t.cols(); ++j) all[static_cast<std::size_t>(j)] = j;
        return all;
    }
    // parse_vars expects the table and the selector together as one argument list.
    return parse_vars({in[1], std::get<std::shared_ptr<const za_obj>>(r.at("InputVariables"))});
}

// Calls f once per index with the arguments args(i) builds, nout results each (none: a
// statement call). A call that failed leaves an error value: it is returned (null when every call
// gave its values), and the caller makes it its output so the failure is reported. A function
// that gives no value where one is wanted is an error.
template <class Args>
std::shared_ptr<za_obj> failed_call(const value& f, long calls, std::size_t nout, Args&& args,
                                    std::vector<std::vector<value>>& results) {
    // There is one row per call, in call order. With nout at 0 the rows stay empty, so callers
    // must not index into them.
    results.assign(static_cast<std::size_t>(calls), {});
    // The handle stays in slot 0 for all calls; resize(1) drops the previous call's arguments
    // before args appends the new ones.
    inputs call{f};
    for (long i = 0; i < calls; ++i) {
        call.resize(1);
        args(i, call);
        outputs slots;
        // A void slot marks a statement call, so a function without outputs can be applied.
        if (nout == 0) slots.push_back(za_obj::make_void(1));
        else
            for (std::size_t k = 0; k < nout; ++k) slots.push_back(std::make_shared<za_obj>());
        feval(call, slots);
        // Error values are looked for before missing ones, so a failure inside the function is
        // reported as itself and not as a wrong output count. The remaining calls are skipped.
        for (const auto& s : slots)
            if (s && s->type() == ZA_ERROR) return s;
        if (nout == 0) continue;
        auto& row = results[static_cast<std::size_t>(i)];
        row.reserve(nout);
        for (auto& s : slots) {
            if (!s || s->type() == ZA_VOID) msg::core_arg_error("输出参数过多。");
            row.push_back(std::move(s));
        }
    }
    return nullptr;
}

// The arguments are taken by value because builtins receive their inputs by non-const reference;
// the caller's list stays as it was.
value call_builtin(BuiltinFunction f, inputs args) {
    outputs r{std::make_shared<za_obj>()};
    f(args, r);
    return std::move(r[0]);
}

std::shared_ptr<za_obj> cell_row(const std::vector<value>& values) {
    return std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(values));
}

// A table of the gathered values with names, and the row and dimension names of src where they fit.
std::shared_ptr<za_obj> result_table(const std::vector<value>& values, const table& src,
                                     const std::vector<std::string>* names) {
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), values.empty() ? new table() : new table(values));
    // The object was made just above and has no other holder, so the names can be set on it in
    // place.
    result->copy_on_write(false);
    table& t = result->payload<table>();
    // varfun passes its generated names; rowfun passes null and sets names later if the user gave
    // some.
    if (names) t.col_names(*names);
    t.row_names(src.row_names());
    t.dim_names(src.dim_names());
    return result;
}

// Row r of a dense numeric, char or logical column vector as a scalar, without an indexing call;
// null for every other variable.
value column_element(const za_obj& v, long r) {
    // Saves rowfun a call of the block builtin per row in the common case. Row r is zero-based:
    // for a 5x1 double, r = 2 gives the third value, while a 5x3 variable gives null and takes the
    // general path.
    const int code = v.type();
    if (!is_dense(code)) return nullptr;
    value out;
    with_dense_element(code, [&]<class T>() {
        const auto& m = v.payload<matrix<T>>();
        if (m.ndims() == 2 && m.cols() == 1) out = std::make_shared<za_obj>(m(r));
    });
    return out;
}

// The range test relies on the type codes from ZA_INT8 to ZA_LOGICAL being consecutive. The
// element count must be 1, so empty results fail too.
bool uniform_scalar(const value& v) {
    const int c = v->type();
    const bool kind = (c >= ZA_INT8 && c <= ZA_LOGICAL) || c == ZA_STRING || c == ZA_HANDLE || is_sparse(c) ||
                      is_time_code(c) || c == ZA_CATEGORICAL;
    if (!kind) return false;
    const std::vector<long> d = getDimVec(v);
    long n = 1;
    for (long e : d) n *= e;
    return n == 1;
}

}  // namespace

// Calls the function once per chosen variable with the whole column as its argument, wanting one
// result each. Those results are then packed as a cell, joined side by side, or made the variables
// of a new table.
void builtin_varfun(inputs& in, outputs& out) {
    check_function_and_table(in, out);
    NameValueParser parser;
    parser.add_generic_object_option("InputVariables", nullptr);
    parser.add_string_opt_option("OutputFormat", {"table", "uniform", "cell"});
    const auto r = parser.parse(in, 2);
    const int format = std::get<int>(r.at("OutputFormat"));
    const table& t = in[1]->payload<table>();
    // A table without variables never reaches the function. Each format gets its own empty result:
    // an empty table, a 1x0 double or a 1x0 cell.
    if (t.cols() == 0) {
        if (format == as_table) out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table());
        else if (format == as_uniform) out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(1, 0));
        else out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(1, 0));
        return;
    }
    const std::vector<long> picked = input_variables(in, parser, r);
    std::vector<std::vector<value>> calls;
    // An error value from the function becomes the output itself, and the results of earlier calls
    // are dropped.
    if (auto failure = failed_call(
            in[0], static_cast<long>(picked.size()), 1,
            [&](long i, inputs& call) { call.push_back(t.column(picked[static_cast<std::size_t>(i)])); }, calls)) {
        out[0] = std::move(failure);
        return;
    }
    std::vector<value> results;
    results.reserve(calls.size());
    for (auto& c : calls) results.push_back(std::move(c[0]));
    if (format == as_cell) {
        out[0] = cell_row(results);
        return;
    }
    if (format == as_uniform) {
        // All results are checked before joining, because horzcat could also join vectors and the
        // output would no longer have one element per variable.
        for (const auto& v : results)
            if (!uniform_scalar(v)) msg::arg_error("必须返回标量。");
        inputs args(results.begin(), results.end());
        horzcat_builtin()(args, out);
        return;
    }
    const auto& fh = in[0]->payload<function_handle>();
    // Anonymous functions have no name to use, so their variables start with "Fun". A handle named
    // mean applied to Height gives "mean_Height".
    const std::string prefix = fh.type() == FH_ANONYMOUS ? std::string("Fun") : fh.data();
    std::unordered_set<std::string> used;
    std::vector<std::string> names;
    for (long j : picked) {
        // Each name is registered as soon as it is made, so a variable picked twice still gets
        // distinct names.
        names.push_back(generate_newName(used, prefix + "_" + t.column_name(j)));
        used.insert(names.back());
    }
    out[0] = result_table(results, t, &names);
}

// Calls the function once per table row, then stacks each output over all rows, so that output k
// becomes column k of the result. The argument building is in row_args, which failed_call invokes
// before each call.
void builtin_rowfun(inputs& in, outputs& out) {
    check_function_and_table(in, out);
    NameValueParser parser;
    parser.add_generic_object_option("InputVariables", nullptr);
    parser.add_logical_option("SeparateInputs", true);
    parser.add_logical_option("ExtractCellContents", false);
    parser.add_generic_object_option("OutputVariableNames", nullptr);
    parser.add_integer_option("NumOutputs", 1);
    parser.add_string_opt_option("OutputFormat", {"table", "uniform", "cell"});
    const auto r = parser.parse(in, 2);
    const bool separate = std::get<bool>(r.at("SeparateInputs"));
    const bool extract = std::get<bool>(r.at("ExtractCellContents"));
    const int format = std::get<int>(r.at("OutputFormat"));
    // An explicit NumOutputs has to be told from the default of 1, because OutputVariableNames may
    // set the count only when the user gave none.
    const bool counted = !parser.is_default_value("NumOutputs");
    long nout = 1;
    if (counted) {
        nout = std::get<int>(r.at("NumOutputs"));
        // Rejected here because the count is later cast to an unsigned size. Zero is allowed and
        // leads to statement calls.
        if (nout < 0) msg::arg_error("NumOutputs 必须为非负整数。");
    }
    std::vector<std::string> out_names;
    const bool named = !parser.is_default_value("OutputVariableNames");
    if (named) {
        as_string_vector(out_names, std::get<std::shared_ptr<const za_obj>>(r.at("OutputVariableNames")), true);
        // Three names without NumOutputs ask the function for three outputs; when both are given
        // they must agree.
        if (!counted) nout = static_cast<long>(out_names.size());
        else if (nout != static_cast<long>(out_names.size()))
            msg::arg_error("指定的 OutputVariableNames 长度必须和指定的 NumOutputs 相同。");
    }
    const table& t = in[1]->payload<table>();
    // The columns are fetched once, before the row loop, and reused for all rows.
    std::vector<value> vars;
    for (long j : input_variables(in, parser, r)) vars.push_back(t.column(j));

    const auto colon = std::make_shared<const za_obj>(std::string(":"));
    auto row_args = [&](long row, inputs& call) {
        inputs values;
        values.reserve(vars.size());
        // The block builtin takes indices as the language does, counted from 1, while row counts
        // from 0.
        const auto index = std::make_shared<const za_obj>(static_cast<double>(row + 1));
        for (const auto& v : vars) {
            if (extract && v->type() == ZA_CELL) {
                const auto& c = v->payload<cell_array>();
                // Cells are stored column by column, so the entries of a row lie h apart: row 1 of
                // a 4x2 cell is at positions 1 and 5. Their contents are stacked vertically into
                // one value. The test of h avoids a division by zero.
                const long h = c.rows(), p = h ? c.size() / h : 0;
                inputs contents;
                for (long j = 0; j < p; ++j) contents.push_back(c.data()(j * h + row));
                values.push_back(call_builtin(vertcat_builtin(), std::move(contents)));
            } else if (value cell = column_element(*v, row)) {
                values.push_back(std::move(cell));
            } else {
                // The colon keeps all columns, so a row of a multi-column variable arrives as one
                // row vector.
                values.push_back(call_builtin(block_builtin(), {v, index, colon}));
            }
        }
        // Either each variable becomes its own argument, or the row is joined into a single one,
        // which needs types that can be concatenated.
        if (separate) {
            call.insert(call.end(), values.begin(), values.end());
            return;
        }
        try {
            call.push_back(call_builtin(horzcat_builtin(), std::move(values)));
        } catch (const std::exception&) {
            msg::arg_error("表变量类型不兼容，无法串联。");
        }
    };
    std::vector<std::vector<value>> calls;
    if (auto failure = failed_call(in[0], t.rows(), static_cast<std::size_t>(nout), row_args, calls)) {
        out[0] = std::move(failure);
        return;
    }

    std::vector<value> gathered;
    // With nout at 0 nothing is gathered, which the cell and table formats below turn into an
    // empty result.
    for (long k = 0; k < nout; ++k) {
        inputs column;
        column.reserve(calls.size());
        for (const auto& c : calls) column.push_back(c[static_cast<std::size_t>(k)]);
        gathered.push_back(call_builtin(vertcat_builtin(), std::move(column)));
    }
    if (format == as_uniform) {
        inputs args(gathered.begin(), gathered.end());
        horzcat_builtin()(args, out);
        return;
    }
    if (format == as_cell) {
        out[0] = gathered.empty() ? std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array())
                                  : cell_row(gathered);
        return;
    }
    auto result = result_table(gathered, t, nullptr);
    if (named) {
        // User names are checked before they are set. They label the table format only; in the
        // other formats they still determine the number of outputs.
        VariableNamesValid(out_names, false);
        result->payload<table>().col_names(out_names);
    }
    out[0] = std::move(result);
}

}  // namespace zelv::internal::tables
