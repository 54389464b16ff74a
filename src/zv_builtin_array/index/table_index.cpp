/*
 * Reads, writes and deletes parts of tables and timetables addressed by a row subscript and a
 * variable subscript. table_block splits the request: a reference ends in take, a deletion in
 * delete_from, an assignment runs through assign_table, assign_to and assign_into. All three first
 * call resolve, which turns names, row times and time ranges into one-based positions and then
 * into a zero-based table_plan. Rows are cut out of variables by row_cut and written into them by
 * row_writer, and both reuse resolved plans across variables. A nullptr result tells table_block
 * that there is nothing to store back into the target.
 */
#include "table_index.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/timerange.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../message.hpp"
#include "assign_convert.hpp"
#include "block.hpp"
#include "dense_types.hpp"
#include "reference.hpp"

namespace zelv::internal {

namespace {

using value_ptr = std::shared_ptr<const za_obj>;
using timetable_impl = tabular<0>;
// Row names of a table, row times of a timetable.
template <class P> using labels_of = std::remove_cvref_t<decltype(std::declval<const P&>().row_names())>;

// Rows and variables of one indexing operation, zero-based; height and width are the table's
// size after it.
struct table_plan {
    // Both start as the table's present size; resolve_assignment and assign_into raise them when
    // an assignment adds rows or variables.
    long height = 0;
    long width = 0;
    bool rows_all = false;
    bool vars_all = false;
    // The selected rows; for an assignment by whole positive double row numbers they stay in
    // row_numbers and the list is made only where it is needed (row_list).
    mutable std::vector<long> rows;
    // One-based doubles exactly as the subscript holds them, while row_max is zero-based: rows
    // [2;5] give these two numbers and a row_max of 4. Null when the rows went through
    // subscript_positions or were the colon.
    value_ptr row_numbers;
    long row_max = -1;
    std::vector<long> vars;
    // Times of the rows an assignment by unmatched row times adds, in row order.
    std::vector<double> new_times;

    // Counts from row_numbers where they are set, so asking for the count does not force the list
    // to be built.
    long row_count() const {
        return row_numbers ? row_numbers->payload<matrix<double>>().size() : static_cast<long>(rows.size());
    }
    // Fills rows on the first call and returns the stored list afterwards, which is why rows is
    // mutable. The numbers were checked to be whole and at least 1, so taking 1 away gives a valid
    // zero-based row.
    const std::vector<long>& row_list() const {
        if (row_numbers && rows.empty()) {
            const matrix<double>& m = row_numbers->payload<matrix<double>>();
            rows.resize(static_cast<std::size_t>(m.size()));
            for (long k = 0; k < m.size(); ++k) rows[static_cast<std::size_t>(k)] = static_cast<long>(m.data()[k]) - 1;
        }
        return rows;
    }
};

[[noreturn]] void two_subscripts_error() { msg::arg_error("请始终指定一个行下标和一个变量下标，如 t(rows,vars)。"); }
// from is the type code of the value being written, to that of the variable receiving it.
[[noreturn]] void conversion_error(int from, int to) {
    msg::arg_error("不支持表变量从'%1$s'类型转换为'%2$s'类型。", type_str(from), type_str(to));
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Runs a registered built-in with one output. The output slot is filled with a void object
// beforehand, and the const_cast is there because built-ins take their input list as non-const.
std::shared_ptr<za_obj> call_builtin(const char* name, const za_inputs& in) {
    BuiltinFunction fn = nullptr;
    if (!lookup_shared_function(name, fn) || !fn)
        throw std::runtime_error(msg::format("内置函数 [%s] 未找到。", ("\"" + std::string(name) + "\"").c_str()));
    std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void()};
    fn(const_cast<za_inputs&>(in), out);
    return out[0];
}

// Made on the first call and shared by every later one, so callers must not write to it.
value_ptr colon_value() {
    static const value_ptr c = std::make_shared<const za_obj>(":");
    return c;
}

// One-based positions as a double column, the form the dense planner reads fastest.
value_ptr index_value(const std::vector<long>& zero_based) {
    // Adds the 1 back: zero-based {0, 4} becomes the column [1; 5]. The released matrix then
    // belongs to the new object.
    const long n = static_cast<long>(zero_based.size());
    auto m = std::make_unique<matrix<double>>(n, 1);
    for (long k = 0; k < n; ++k) m->data()[k] = static_cast<double>(zero_based[static_cast<std::size_t>(k)] + 1);
    return std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// Extent of a variable after its rows: the items of one row.
long row_width(const std::vector<long>& dims) {
    // Dims {10, 3, 2} give 6 and {10, 1} give 1. The first dim is left out because rows are
    // matched separately.
    long w = 1;
    for (std::size_t k = 1; k < dims.size(); ++k) w *= dims[k];
    return w;
}

// A void value counts as 0x0 here; types that subscripts cannot address raise their error inside
// read_value_dims.
std::vector<long> dims_of_value(const za_obj& v) {
    std::vector<long> d;
    if (!read_value_dims(v, d)) d = {0, 0};
    return d;
}

// A function handle is answered as one row directly, without asking for its dims.
long value_height(const za_obj& v) { return v.type() == ZA_FUNCTION_HANDLE ? 1 : dims_of_value(v)[0]; }

bool is_tabular(int code) { return code == ZA_TABLE || code == ZA_TIMETABLE; }

// Types whose rows are cut and written by the array kernels. Nested tables and function handles
// are not among them, so row_cut and row_writer must deal with those two before they ask this.
bool row_cut_kind(int code) {
    return is_dense_code(code) || is_sparse_code(code) || code == ZA_STRING || code == ZA_CELL ||
           code == ZA_STRUCT || code == ZA_DATETIME || code == ZA_DURATION || code == ZA_CALENDAR_DURATION ||
           code == ZA_CATEGORICAL;
}

// Declared ahead because the two sides call each other: a table held as a variable is cut by take,
// which makes a row_cut of its own for the inner variables.
value_ptr table_rows(const za_obj& t, const std::vector<long>& rows);

// One row list cut from many variables: a reference plan of listed rows and all columns
// resolved once, and the same rows one-based for the variables that go through block.
class row_cut {
public:
    // Only the parts of the plan that depend on the rows are set here; value_dims also depends on
    // the variable and is filled in for each call.
    explicit row_cut(const std::vector<long>& rows) : rows_(rows) {
        plan_.is_reference = true;
        plan_.mode = mode_list_colon;
        plan_.positions = rows;
    }
    // The listed rows of one variable, in list order.
    value_ptr operator()(const value_ptr& var);

private:
    // Built only when some variable needs the general path, then kept for the next one.
    const value_ptr& index() {
        if (!index_) index_ = index_value(rows_);
        return index_;
    }
    // A reference, not a copy: the caller's list must outlive this object.
    const std::vector<long>& rows_;
    array_subscript_state plan_;
    value_ptr index_;
};

// Tries the cheapest route that fits the type: nested tables recurse, a handle is returned as it
// is, two-dimensional dense kinds use the shared plan, and whatever remains goes through block
// with explicit subscripts.
value_ptr row_cut::operator()(const value_ptr& var) {
    const int code = var->type();
    if (is_tabular(code)) return table_rows(*var, rows_);
    if (code == ZA_FUNCTION_HANDLE) {
        // A handle is a single item that cannot be repeated or emptied, so the list must have
        // exactly one entry.
        if (rows_.size() != 1) msg::arg_error("函数句柄作为表变量时，输出行数必须为 1。");
        return var;
    }
    if (!row_cut_kind(code)) msg::arg_error("暂不支持对类型为 %s 的表变量取子块。", type_str(code));
    const std::vector<long> dims = dims_of_value(*var);
    auto out = std::make_shared<za_obj>();
    // The shared plan describes A(I,:) on two dims, so sparse variables and those with more dims
    // are left to block.
    if (dims.size() == 2 && !is_sparse_code(code)) {
        // The rows were checked against the table's height, which every variable has.
        plan_.value_dims = {static_cast<long>(rows_.size()), dims[1]};
        if (block_reference(*var, *out, plan_)) return out;
    }
    za_inputs in{var, index()};
    // One colon for each dim after the rows, and at least one: a variable of dims {5, 2, 2} is
    // indexed as (rows, :, :).
    for (std::size_t k = 1; k < std::max<std::size_t>(2, dims.size()); ++k) in.push_back(colon_value());
    std::vector<std::shared_ptr<za_obj>> res{out};
    block(in, res);
    return res[0];
}

value_ptr cut_variable(const value_ptr& var, const std::vector<long>& rows) { return row_cut(rows)(var); }

// Gives r the row labels, names and time metadata of src.
template <class P>
void copy_labels(const P& src, P& r, const std::vector<std::string>& names,
                 const labels_of<P>& labels) {
    r.dim_names(src.dim_names());
    // An empty list leaves the names the new table already has, which is also the case when it has
    // no variables.
    if (!names.empty()) r.col_names(names);
    if constexpr (std::is_same_v<P, timetable_impl>) {
        // The row times are plain doubles, so the kind (datetime or duration) and, for datetimes,
        // the zone have to be carried over explicitly or the copy would read them differently.
        if (src.is_row_names_datetime()) {
            r.set_row_names_by_datetime(labels);
            icu::UnicodeString id;
            display_zone(src).getID(id);
            r.set_timezone(utf8(id));
        } else {
            r.set_row_names_by_duration(labels);
        }
        r.set_format(utf8(display_pattern(src)));
    } else {
        // No labels means a table without row names, and it stays that way.
        if (!labels.empty()) r.row_names(labels);
    }
}

template <class P> constexpr int code_of() { return std::is_same_v<P, table> ? ZA_TABLE : ZA_TIMETABLE; }

template <class P>
std::shared_ptr<za_obj> build_like(const P& src, const std::vector<value_ptr>& vars, const std::vector<std::string>& names,
                                   long nrows, const labels_of<P>& labels) {
    // Without variables there is nothing to take a height from, so nrows is passed on; otherwise
    // the variables set the height and nrows is not used.
    auto r = vars.empty() ? std::make_unique<P>(nrows, 0, false) : std::make_unique<P>(vars);
    copy_labels(src, *r, names, labels);
    return std::make_shared<za_obj>(code_of<P>(), r.release());
}

// Names of the selected variables (or rows); a repeat gets the name with "_1", "_2", ... not
// selected.
std::vector<std::string> selection_names(const std::vector<std::string>& names, const std::vector<long>& sel) {
    // With names {A, A_1} and the selection {0, 0, 1}, the second A tries A_1, finds it among the
    // selected names and becomes A_2, and the third entry keeps A_1. The selected names are
    // therefore gathered before any new name is made.
    std::vector<std::string> out(sel.size());
    std::unordered_set<std::string> used;
    for (long v : sel) used.insert(names[static_cast<std::size_t>(v)]);
    std::unordered_map<long, long> counter;
    for (std::size_t i = 0; i < sel.size(); ++i) {
        const std::string& base = names[static_cast<std::size_t>(sel[i])];
        // Counts per source position. The number stored is the next suffix to try, so a third
        // repeat goes on from where the second stopped.
        auto [it, first] = counter.emplace(sel[i], 1);
        if (first) {
            out[i] = base;
            continue;
        }
        std::string candidate;
        do candidate = base + "_" + std::to_string(it->second++);
        while (used.count(candidate));
        out[i] = candidate;
    }
    return out;
}

// Builds a new table from the listed rows and variables. A null rows means every row, and the
// variables are then shared with src instead of being cut.
template <class P>
std::shared_ptr<za_obj> take(const P& src, const std::vector<long>* rows, const std::vector<long>& vars) {
    const auto& all_labels = src.row_names();
    labels_of<P> labels;
    const long nrows = rows ? static_cast<long>(rows->size()) : src.rows();
    if (rows && !all_labels.empty()) {
        if constexpr (std::is_same_v<P, table>) {
            // Row names stay unique: a repeated row is named like a repeated variable.
            labels = selection_names(all_labels, *rows);
        } else {
            labels.reserve(rows->size());
            // Row times may repeat, so a row selected twice simply carries its time twice.
            for (long r : *rows) labels.push_back(all_labels[static_cast<std::size_t>(r)]);
        }
    } else if (!rows) {
        labels = all_labels;
    }
    std::vector<value_ptr> values;
    values.reserve(vars.size());
    // A variable selected more than once is cut once, and the same result is used for each of its
    // places.
    std::unordered_map<long, value_ptr> done;
    std::optional<row_cut> cut;
    // One cutter serves all variables, so the row list is turned into a plan a single time.
    if (rows) cut.emplace(*rows);
    for (long v : vars) {
        auto it = done.find(v);
        if (it == done.end()) {
            const value_ptr var = src.column(v);
            it = done.emplace(v, cut ? (*cut)(var) : var).first;
        }
        values.push_back(it->second);
    }
    return build_like(src, values, selection_names(src.col_names(), vars), nrows, labels);
}

std::vector<long> all_of(long n) {
    std::vector<long> v(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = k;
    return v;
}

value_ptr table_rows(const za_obj& t, const std::vector<long>& rows) {
    if (t.type() == ZA_TABLE) return take(t.payload<table>(), &rows, all_of(t.payload<table>().cols()));
    return take(t.payload<timetable_impl>(), &rows, all_of(t.payload<timetable_impl>().cols()));
}

// ---- subscripts ----

value_ptr int_positions(const std::vector<long>& one_based) {
    // index_value expects zero-based input and adds 1, so the 1 is taken off first; the result is
    // the same one-based numbers as a double column.
    std::vector<long> z(one_based.size());
    for (std::size_t k = 0; k < z.size(); ++k) z[k] = one_based[k] - 1;
    return index_value(z);
}

// Row times to row positions: the first row of each time; unmatched times give new rows when
// assigning and nothing otherwise.
// Ascending and free of NaN; one pass without early exit.
bool ascending_times(const std::vector<double>& t) {
    // A comparison with NaN is false, so a NaN with a neighbour already clears ok. Equal
    // neighbours pass, since repeated row times are allowed.
    bool ok = true;
    const std::size_t n = t.size();
    for (std::size_t k = 0; k + 1 < n; ++k) ok &= (t[k] <= t[k + 1]);
    // The tests of both ends catch what the loop cannot see: a lone NaN has no neighbour to be
    // compared with.
    return ok && (n == 0 || t[0] == t[0]) && (n == 0 || t[n - 1] == t[n - 1]);
}

// With times {1, 2, 3} and wanted {2, 5, 5}, an assignment gives positions 2, 4, 5 and new_times
// {5, 5}; a read gives only 2. A missing time asked for twice makes two rows.
value_ptr match_row_times(const std::vector<double>& times, const matrix<double>& wanted, bool for_assignment,
                          std::vector<double>* new_times) {
    // The loops below read the elements through data() by a running number, which needs them to
    // lie one after another.
    const matrix<double> w = wanted.contiguous();
    std::vector<long> pos;
    pos.reserve(static_cast<std::size_t>(w.size()));
    // One past the last existing row, one-based; each unmatched time of an assignment takes the
    // next number.
    long next = static_cast<long>(times.size()) + 1;
    // found is a one-based row, with 0 for no match. new_times grows in step with the new
    // positions, which lets extend_labels append the times in row order.
    auto place = [&](double t, long found) {
        if (found > 0) {
            pos.push_back(found);
        } else if (for_assignment) {
            pos.push_back(next++);
            if (new_times) new_times->push_back(t);
        }
    };
    // Ascending row times (the usual case) are searched in place; others through a hash of
    // each time's first row.
    if (ascending_times(times)) {
        for (long k = 0; k < w.size(); ++k) {
            const double t = w.data()[k];
            // lower_bound stops at the first of several equal times, the same row the hash below
            // would give. A NaN is equal to nothing and so ends up unmatched.
            auto it = std::lower_bound(times.begin(), times.end(), t);
            place(t, it != times.end() && *it == t ? static_cast<long>(it - times.begin()) + 1 : 0);
        }
        return int_positions(pos);
    }
    // emplace ignores a time that is already present, so the first row of each time wins. NaN
    // times are left out because they can never match.
    std::unordered_map<double, long> first;
    first.reserve(times.size());
    for (std::size_t k = 0; k < times.size(); ++k)
        if (!std::isnan(times[k])) first.emplace(times[k], static_cast<long>(k) + 1);
    for (long k = 0; k < w.size(); ++k) {
        const double t = w.data()[k];
        auto it = std::isnan(t) ? first.end() : first.find(t);
        place(t, it != first.end() ? it->second : 0);
    }
    return int_positions(pos);
}

value_ptr select_time_range(const std::vector<double>& times, double start, double end, int kind) {
    // kind modulo 4 decides which ends belong to the range. For times {1, 2, 3} from 1 to 3, 0
    // selects rows 1 and 2, 1 selects rows 2 and 3, 2 selects row 2 alone, and 3 selects all
    // three.
    const bool with_start = kind % 4 == 0 || kind % 4 == 3;
    const bool with_end = kind % 4 == 1 || kind % 4 == 3;
    std::vector<long> pos;
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double t = times[k];
        // A NaN end makes its comparison false for every row, so such a range selects nothing.
        if ((with_start ? t >= start : t > start) && (with_end ? t <= end : t < end))
            pos.push_back(static_cast<long>(k) + 1);
    }
    return int_positions(pos);
}

// Matching works on the bare numbers of both sides, so a mix of zoned and zoneless times has to be
// refused before it starts.
void check_zones(const timetable_impl& t, const datetime& d) {
    if (!are_timezones_consistent(&display_zone(t), &display_zone(d)))
        msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
}

// Turns row times and time ranges into positions. Datetimes are accepted only by a timetable with
// datetime rows and durations only by one with duration rows; subscripts of other types, cells
// apart, are handed back for the position step.
value_ptr timetable_rows_subscript(const timetable_impl& t, const value_ptr& sub, bool for_assignment,
                                   std::vector<double>* new_times) {
    const int code = sub->type();
    const std::vector<double>& times = t.row_names();
    if (code == ZA_CELL) msg::arg_error("时间表行下标必须为数值数组、逻辑数组、持续时间数组或时间范围下标器。");
    if (code == ZA_DATETIME) {
        if (t.is_row_names_duration())
            msg::arg_error("时间表行下标必须为数值数组、逻辑数组、持续时间数组或时间范围下标。");
        check_zones(t, sub->payload<datetime>());
        return match_row_times(times, sub->payload<datetime>().data(), for_assignment, new_times);
    }
    if (code == ZA_DURATION) {
        if (t.is_row_names_datetime())
            msg::arg_error("时间表行下标必须为数值数组、逻辑数组、日期时间数组或时间范围下标。");
        return match_row_times(times, sub->payload<duration>().data(), for_assignment, new_times);
    }
    if (code == ZA_TIMERANGE) {
        const timerange& r = sub->payload<timerange>();
        // Each end of a range is read as its first element. An empty end becomes NaN, which
        // select_time_range turns into an empty selection.
        auto first = [](const matrix<double>& m) { return m.size() ? m.contiguous().data()[0] : std::nan(""); };
        if (r.isTimeMode()) {
            if (t.is_row_names_duration()) msg::arg_error("包含 duration 行时间的时间表无法使用 datetime 值标注下标。");
            check_zones(t, r.get_first_by_datetime());
            return select_time_range(times, first(r.get_first_by_datetime().data()),
                                     first(r.get_last_by_datetime().data()), r.get_type());
        }
        if (t.is_row_names_datetime()) msg::arg_error("包含 datetime 行时间的时间表无法使用 duration 值标注下标。");
        return select_time_range(times, first(r.get_first_by_duration().data()),
                                 first(r.get_last_by_duration().data()), r.get_type());
    }
    return sub;
}

value_ptr names_subscript(const std::vector<std::string>& names, const value_ptr& sub, const char* prefix) {
    std::vector<std::string> wanted;
    as_string_vector(wanted, sub, true);
    // No name to look up: the subscript goes on unchanged, and subscript_positions decides what it
    // means.
    if (wanted.empty()) return sub;
    std::unordered_map<std::string, long> where;
    where.reserve(names.size());
    // Positions are one-based, and should a name occur twice the first one is used.
    for (std::size_t k = 0; k < names.size(); ++k) where.emplace(names[k], static_cast<long>(k) + 1);
    std::vector<long> pos;
    pos.reserve(wanted.size());
    for (const std::string& w : wanted) {
        auto it = where.find(w);
        // The prefix ends with an opening quote, which the format string closes after the name.
        // One unknown name fails the whole subscript, also in an assignment: names do not create
        // rows or variables here.
        if (it == where.end()) throw std::invalid_argument(msg::format("%s%s'。", msg::tr(prefix), w.c_str()));
        pos.push_back(it->second);
    }
    return int_positions(pos);
}

bool is_text(int code) { return code == ZA_CHAR || code == ZA_STRING || code == ZA_CELL; }

// A subscript given by names, row times or a time range as positions; others as they are.
template <class P>
value_ptr resolve_subscript(const P& t, const value_ptr& sub, bool is_var, bool for_assignment,
                            std::vector<double>* new_times = nullptr) {
    // Must come before the text test below, since the colon can itself be a text and would be
    // looked up as a name.
    if (is_colon_marker(*sub)) return sub;
    const int code = sub->type();
    constexpr bool timetable = std::is_same_v<P, timetable_impl>;
    if (!is_var) {
        if constexpr (timetable) {
            return timetable_rows_subscript(t, sub, for_assignment, new_times);
        } else {
            if (code == ZA_DATETIME || code == ZA_DURATION || code == ZA_TIMERANGE)
                msg::arg_error("表行下标必须为包含正实整数的数值数组、逻辑数组、字符向量、字符串数组、字符向量元胞数组或模式标量。");
            if (is_text(code)) return names_subscript(t.row_names(), sub, "无法识别表行名称 '");
            return sub;
        }
    }
    if (is_text(code)) return names_subscript(t.col_names(), sub, "无法识别表列名称 '");
    return sub;
}

// Positions of one subscript; false for the colon.
bool listed(std::vector<long>& list, const za_obj& sub, bool check, long extent) {
    // Kind 0 is the colon; a numeric or logical subscript gives 6 or 7, even when it selects
    // nothing. An empty selection is thus told apart from the whole extent.
    std::int32_t kind = 0;
    subscript_positions(list, sub, kind, check, extent);
    return kind != 0;
}

void sort_unique(std::vector<long>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Row numbers of an assignment that are all whole and positive: kept as they are, with their
// largest position. Anything else goes through subscript_positions, which raises the errors.
bool whole_row_numbers(table_plan& p, const value_ptr& sub) {
    // The numbers are later read through a raw pointer, so only a double matrix stored without
    // gaps qualifies.
    if (sub->type() != ZA_DOUBLE || !sub->payload<matrix<double>>().is_contiguous()) return false;
    const matrix<double>& m = sub->payload<matrix<double>>();
    const double* d = m.data();
    // Below 2^52, adding and taking away 2^52 rounds to a whole number: equality means whole.
    constexpr double shift = 4503599627370496.0;
    // Four independent lanes, no branches; a NaN fails the range test.
    const long n = m.size();
    // 2.5 plus 2^52 rounds to 2^52 + 2, and taking 2^52 away leaves 2, which differs from 2.5. The
    // single bars evaluate all three tests and so avoid branches.
    auto bad = [](double x) { return !(x >= 1) | !(x < shift) | ((x + shift) - shift != x); };
    bool fail = false;
    double h0 = 0, h1 = 0, h2 = 0, h3 = 0;
    long k = 0;
    for (; k + 4 <= n; k += 4) {
        const double x0 = d[k], x1 = d[k + 1], x2 = d[k + 2], x3 = d[k + 3];
        fail |= bad(x0) | bad(x1) | bad(x2) | bad(x3);
        h0 = x0 > h0 ? x0 : h0;
        h1 = x1 > h1 ? x1 : h1;
        h2 = x2 > h2 ? x2 : h2;
        h3 = x3 > h3 ? x3 : h3;
    }
    // The last one to three numbers that do not fill a group of four; they join the first lane's
    // maximum.
    for (; k < n; ++k) {
        fail |= bad(d[k]);
        h0 = d[k] > h0 ? d[k] : h0;
    }
    // Nothing has been stored in p yet, so the caller can go on with subscript_positions as if
    // this had not run.
    if (fail) return false;
    // Rows {3, 7, 7} give 7 and a row_max of 6. An empty subscript gives 0 and hence -1, which
    // leaves the height as it is.
    const double top = std::max(std::max(h0, h1), std::max(h2, h3));
    p.row_numbers = sub;
    p.row_max = static_cast<long>(top) - 1;
    return true;
}

template <class P>
table_plan resolve(const P& t, const value_ptr& rows, const value_ptr& vars, bool check, bool for_assignment) {
    table_plan p;
    p.height = t.rows();
    p.width = t.cols();
    // Rows are resolved before variables, so if both are bad the row error is the one raised.
    const value_ptr r = resolve_subscript(t, rows, false, for_assignment, &p.new_times);
    const value_ptr v = resolve_subscript(t, vars, true, for_assignment);
    // If whole_row_numbers takes the subscript, listed is not called and rows_all is false.
    // Assignments pass check as false because their positions may lie beyond the table; references
    // and deletions pass true.
    p.rows_all = !(for_assignment && whole_row_numbers(p, r)) && !listed(p.rows, *r, check, p.height);
    p.vars_all = !listed(p.vars, *v, check, p.width);
    return p;
}

// ---- assignment ----

// owned: the caller alone holds target's table, which may then be written in place (the
// result is nullptr).
value_ptr assign_table(const value_ptr& target, const value_ptr& rows, const value_ptr& vars, value_ptr value,
                       bool defined, bool owned = false);

// A variable of src's type and trailing shape with n rows of default elements.
value_ptr blank_variable(const value_ptr& src, long n) {
    const int code = src->type();
    if (!row_cut_kind(code) && !is_tabular(code))
        msg::arg_error("不支持表变量类型为'%s'的数据重置行数。", type_str(code));
    // Cutting no rows keeps the type and the trailing dims but drops every element. A throwaway
    // one-variable table then grows it, so the filler is the same that resize_rows puts into
    // existing variables.
    const value_ptr empty = cut_variable(src, {});
    tabular<1> holder(std::vector<value_ptr>{empty});
    holder.resize_rows(n);
    return holder.column(0L);
}

// Writes right-hand side variables into the selected rows of table variables (every row when
// the rows are the colon); a one-row variable fills each of them. Variables of one shape share
// one resolved plan.
class row_writer {
public:
    // The plan is held by reference and must outlive the writer.
    row_writer(const table_plan& p, const value_ptr& row_sub) : p_(p), row_sub_(row_sub) {}
    // in_place: var belongs to nobody else, so it is written itself rather than a copy of it.
    value_ptr operator()(const value_ptr& var, value_ptr src, bool in_place = false);

private:
    // The target and value shapes are the key; a plan is reused only when both agree.
    struct cached {
        std::vector<long> target_dims;
        std::vector<long> value_dims;
        array_subscript_state plan;
    };
    const array_subscript_state& plan_for(const std::shared_ptr<za_obj>& var, const value_ptr& src,
                                          const std::vector<long>& vd, const std::vector<long>& sd);

    const table_plan& p_;
    // The subscript as the user gave it, kept for nested tables, which resolve it again against
    // their own rows.
    value_ptr row_sub_;
    // The resolved rows as one-based numbers for block, made when the first variable needs them.
    value_ptr row_index_;
    std::vector<cached> plans_;
};

// The reference returned points into plans_, which may move its entries when it grows, so it is
// good only until the next call.
const array_subscript_state& row_writer::plan_for(const std::shared_ptr<za_obj>& var, const value_ptr& src,
                                                  const std::vector<long>& vd, const std::vector<long>& sd) {
    for (const cached& c : plans_)
        if (c.target_dims == vd && c.value_dims == sd) return c.plan;
    cached c{vd, sd, {}};
    c.plan.keep_lists = true;
    // The row list is resolved already: the planner sees one row of the variable, and its
    // positions become the list (the kernel reads their count and checks sizes itself).
    static const value_ptr first_row = std::make_shared<const za_obj>(1.0);
    if (p_.row_numbers && vd.size() == 2 && vd[1] == 1) {
        // Into a column, the checked row numbers themselves serve as its linear positions.
        resolve_array_subscripts(c.plan, za_inputs{var, first_row, src}, 0);
        // Resolving the single subscript 1 may leave a run or a position in the plan. Both are
        // cleared so that the row numbers set below are what describes the rows.
        c.plan.linear_range = false;
        c.plan.positions.clear();
        // Keeps the payload alive for as long as the cached plan holds the raw pointer into it.
        // Rows [4; 2] give a value_count of 2 and a value_max of 3, the largest position counted
        // from zero.
        c.plan.values_block = p_.row_numbers->payload_ptr();
        c.plan.values = p_.row_numbers->payload<matrix<double>>().data();
        c.plan.value_count = p_.row_count();
        c.plan.value_max = p_.row_max;
        plans_.push_back(std::move(c));
        return plans_.back().plan;
    }
    resolve_array_subscripts(c.plan, za_inputs{var, p_.rows_all ? colon_value() : first_row, colon_value(), src}, 0);
    // Replaces the single row the planner saw with the real list; for the colon the planner's own
    // result stands.
    if (!p_.rows_all) c.plan.positions = p_.row_list();
    plans_.push_back(std::move(c));
    return plans_.back().plan;
}

// Checks type and row width, brings src to the shape of the selected rows, then writes through a
// cached plan or through block. The result is a new object unless in_place is set, var itself is
// returned for an empty selection, or var is a handle or a nested table.
value_ptr row_writer::operator()(const value_ptr& var, value_ptr src, bool in_place) {
    const table_plan& p = p_;
    const int code = var->type();
    const int scode = src->type();
    if (is_tabular(code)) return assign_table(var, row_sub_, colon_value(), src, true);
    if (code == ZA_FUNCTION_HANDLE) {
        if (scode != ZA_FUNCTION_HANDLE) conversion_error(scode, code);
        // A handle variable has only row 0, so naming any other row is an error.
        if (!p.rows_all && std::any_of(p.row_list().begin(), p.row_list().end(), [](long r) { return r != 0; }))
            msg::arg_error("函数句柄作为表变量时，行数必须为 1。");
        return src;
    }
    // A sparse variable accepts only dense or sparse values; the other kinds leave finer
    // conversion questions to the write itself.
    if (!row_cut_kind(code) || (is_sparse_code(code) && !is_dense_code(scode) && !is_sparse_code(scode)))
        conversion_error(scode, code);
    // Texts for a categorical variable are category names, as a categorical of their own.
    if (code == ZA_CATEGORICAL && (scode == ZA_CELL || scode == ZA_STRING || scode == ZA_CHAR) && !is_text_scalar(*src))
        src = call_builtin("categorical", {src});
    const std::vector<long> vd = dims_of_value(*var);
    const std::vector<long> sd = dims_of_value(*src);
    // Only the number of items in a row has to agree here: a 5x2x2 variable takes a 5x4 value,
    // since both have 4 items in a row.
    if (row_width(vd) != row_width(sd)) msg::arg_error("要赋给表中的变量或在表中创建变量，每行的数据个数应该相同。");
    const long k = p.rows_all ? vd[0] : p.row_count();
    if (p.rows_all && sd[0] != 1 && sd[0] != vd[0])
        msg::arg_error("要赋给表中的变量或在表中创建变量，行数必须与表的高度匹配。");
    // Nothing is selected, so the variable is handed back unchanged, but only after its type and
    // row width have been checked.
    if (k == 0) return var;
    // Row 0 listed k times repeats the single row k times, so the write below sees one source row
    // for each target row.
    if (sd[0] == 1 && k != 1) src = cut_variable(src, std::vector<long>(static_cast<std::size_t>(k), 0L));
    // The trailing dims differ although their product agrees. For a 5x2x2 variable, three selected
    // rows and a 3x4 value, the value is reshaped to 3x2x2.
    if (!std::equal(vd.begin() + 1, vd.end(), sd.begin() + 1, sd.end())) {
        auto shape = std::make_unique<matrix<double>>(1, static_cast<long>(vd.size()));
        shape->data()[0] = static_cast<double>(k);
        for (std::size_t d = 1; d < vd.size(); ++d) shape->data()[d] = static_cast<double>(vd[d]);
        src = call_builtin("reshape", {src, std::make_shared<const za_obj>(static_cast<int>(ZA_DOUBLE), shape.release())});
    }
    auto work = in_place ? std::const_pointer_cast<za_obj>(var) : std::make_shared<za_obj>(*var);
    if (vd.size() == 2 && !is_sparse_code(code) && !is_sparse_code(src->type())) {
        // The dims of src are read again because the steps above may have repeated or reshaped it,
        // and the plan must be looked up by its present shape.
        if (!assign_by_plan(work, src, plan_for(work, src, vd, dims_of_value(*src)), true))
            conversion_error(src->type(), code);
        return work;
    }
    // Sparse data and variables of more than two dims take this route. block gets the target, the
    // rows, a colon for each further dim and the value last, and the write lands in work.
    if (!row_index_) row_index_ = p.rows_all ? colon_value() : index_value(p.row_list());
    za_inputs in{work, row_index_};
    for (std::size_t d = 1; d < std::max<std::size_t>(2, vd.size()); ++d) in.push_back(colon_value());
    in.push_back(src);
    std::vector<std::shared_ptr<za_obj>> none;
    block(in, none);
    return work;
}

// position is one-based. Names of variables and of dimensions are both avoided, as the two must
// not clash.
template <class P> std::string new_variable_name(const P& t, long position) {
    return default_table_name("Var", position, [&](const std::string& n) {
        const auto& c = t.col_names();
        const auto& d = t.dim_names();
        return std::find(c.begin(), c.end(), n) != c.end() || std::find(d.begin(), d.end(), n) != d.end();
    });
}

// The labels of t's first rows followed by defaults up to n rows: "Row<k>" names (only for a
// table that has row names), not-a-time row times.
template <class P>
labels_of<P> extend_labels(const P& t, long old_rows, long n, const std::vector<double>& new_times) {
    const auto& have = t.row_names();
    // Takes no more labels than exist, so a table without row names starts from an empty list.
    labels_of<P> out(have.begin(), have.begin() + std::min<long>(old_rows, static_cast<long>(have.size())));
    if constexpr (std::is_same_v<P, timetable_impl>) {
        // Rows made for row times the timetable lacked carry those times.
        out.insert(out.end(), new_times.begin(), new_times.end());
        // New rows addressed by number have no time of their own. A timetable of 3 rows written at
        // row 6 gets three NaN times, the last one for the written row.
        out.resize(static_cast<std::size_t>(n), std::numeric_limits<double>::quiet_NaN());
    } else {
        // A table without row names does not gain them by growing.
        if (out.empty()) return out;
        // Names made in the loop are added too, so a later default cannot repeat an earlier one.
        std::unordered_set<std::string> taken(out.begin(), out.end());
        for (long k = static_cast<long>(out.size()); k < n; ++k) {
            out.push_back(default_table_name("Row", k + 1, [&](const std::string& s) { return taken.count(s) > 0; }));
            taken.insert(out.back());
        }
    }
    return out;
}

template <class P> void set_labels(P& t, const labels_of<P>& labels) {
    if constexpr (std::is_same_v<P, timetable_impl>) {
        // The kind of row time the timetable already has decides how the numbers are stored.
        if (t.is_row_names_datetime()) t.set_row_names_by_datetime(labels);
        else t.set_row_names_by_duration(labels);
    } else {
        if (!labels.empty()) t.row_names(labels);
    }
}

template <class P>
table_plan resolve_assignment(const P& t, const value_ptr& rows_sub, const value_ptr& vars_sub) {
    table_plan p = resolve(t, rows_sub, vars_sub, false, true);
    // row_max and the list are zero-based, hence the 1 added to get a height. The height never
    // shrinks, so writing to early rows leaves it alone.
    if (p.row_numbers) p.height = std::max(p.height, p.row_max + 1);
    else if (!p.rows.empty()) p.height = std::max(p.height, *std::max_element(p.rows.begin(), p.rows.end()) + 1);
    if (!p.vars.empty()) {
        // Sorted on a copy, because the order in p.vars pairs each variable with its column on the
        // right-hand side.
        std::vector<long> sorted = p.vars;
        sort_unique(sorted);
        long next = t.cols();
        for (long v : sorted) {
            if (v < next) continue;
            // New variables must follow the existing ones without a gap. With 3 variables,
            // positions {3, 4} pass and give a width of 5, while {4} alone is refused because 3
            // would be missing.
            if (v != next) msg::arg_error("无法创建具有不连续的列索引的表变量。");
            next = v + 1;
        }
        p.width = std::max(p.width, next);
    }
    return p;
}

// Numbers into a numeric variable: no step of the write can fail once the sizes agree.
bool infallible_write(int var_code, int src_code) {
    // Relies on the numeric type codes lying together between these two; a code added inside that
    // range would be treated as numeric here.
    return var_code >= ZA_INT8 && var_code <= ZA_COMPLEX_SINGLE && is_dense_code(src_code);
}

// Existing variables written into the table itself, which its caller alone holds: the writes
// that may fail run first on copies, and only when all of them passed does the table change;
// numeric variables held by nothing else are then written where they are.
template <class P, class R>
bool write_in_place(P& t, const R& rhs, const table_plan& p, const value_ptr& rows_sub, bool scalar) {
    const std::vector<long> vars = p.vars_all ? all_of(p.width) : p.vars;
    std::vector<long> distinct = vars;
    sort_unique(distinct);
    // The same variable named twice would be written twice over; assign_into handles that on a
    // copy, and nothing has been changed up to here.
    if (distinct.size() != vars.size()) return false;
    row_writer write_rows(p, rows_sub);
    std::vector<std::pair<long, value_ptr>> done, deferred;
    for (std::size_t i = 0; i < vars.size(); ++i) {
        const long v = vars[i];
        const value_ptr src = rhs.column(scalar ? 0L : static_cast<long>(i));
        const value_ptr var = std::as_const(t).column(v);
        if (infallible_write(var->type(), src->type())) deferred.emplace_back(v, src);
        else done.emplace_back(v, write_rows(var, src));
    }
    for (const auto& [v, col] : done) t.set_column(v, col);
    for (const auto& [v, src] : deferred) {
        value_ptr col = t.column(v);
        // Asked after col was fetched, so the table's own pointer and col make two. A higher count
        // means another holder would see the change, and the write then goes to a copy.
        const bool alone = col.use_count() == 2;  // the table's and this one
        t.set_column(v, write_rows(col, src, alone));
    }
    return true;
}

template <class P, class R>
value_ptr assign_into(const P& t, const R& rhs, table_plan p, const value_ptr& rows_sub, const value_ptr& value,
                      bool defined, P* owner) {
    const long old_h = t.rows();
    const long old_w = t.cols();
    const bool empty = old_h == 0 && old_w == 0;
    // A(:,:) = value on an undefined or empty target is simply the value, with its own names and
    // labels.
    if (p.rows_all && p.vars_all && (!defined || empty)) return value;
    // On an empty target a colon has no extent yet, so it takes that of the right-hand side.
    if (empty && p.vars_all) p.width = rhs.cols();
    if (empty && p.rows_all) p.height = rhs.rows();
    // A right-hand side of one row and one variable is spread over the whole selection; its column
    // 0 then serves every selected variable.
    const bool scalar = rhs.rows() * rhs.cols() == 1;
    const long sel_rows = p.rows_all ? p.height : p.row_count();
    const long sel_vars = p.vars_all ? p.width : static_cast<long>(p.vars.size());
    if (!scalar && (sel_rows != rhs.rows() || sel_vars != rhs.cols()))
        msg::arg_error("无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    // nullptr: the caller's table itself holds the result.
    if (owner && p.height == old_h && p.width == old_w && write_in_place(*owner, rhs, p, rows_sub, scalar))
        return nullptr;

    auto work = std::make_unique<P>(t);
    // Growing comes before the writes, because the rows they address must exist. With no variables
    // there is nothing to grow; the first new variable sets the height further down.
    if (p.height > old_h && old_w > 0) {
        work->resize_rows(p.height);
        set_labels(*work, extend_labels(t, old_h, p.height, p.new_times));
    }
    row_writer write_rows(p, rows_sub);
    const std::vector<long> vars = p.vars_all ? all_of(p.width) : p.vars;
    for (std::size_t i = 0; i < vars.size(); ++i) {
        const long v = vars[i];
        const value_ptr src = rhs.column(scalar ? 0L : static_cast<long>(i));
        // An existing variable keeps its type: the value is written into its selected rows.
        if (v < old_w) {
            work->set_column(v, write_rows(work->column(v), src));
            continue;
        }
        value_ptr col = src;
        // A one-row variable for a one-row table goes in as it is.
        const bool as_is = p.height == 1 && value_height(*src) == 1 && (p.rows_all || p.row_count() == 1);
        // A new variable that is set only in some rows starts as defaults over the full height.
        // Writing row 2 of a new variable in a 3-row table leaves rows 1 and 3 at the default of
        // its type.
        if (!as_is && (!p.rows_all || scalar)) col = write_rows(blank_variable(src, p.height), src);
        if (v < work->cols()) {
            work->set_column(v, col);
        } else if (work->cols() == 0) {
            // A table without variables takes its height from its first one.
            auto r = std::make_unique<P>(std::vector<value_ptr>{col});
            // The labels are extended to the height the first variable brought, and the times of
            // added rows go in with them.
            copy_labels(*work, *r, {new_variable_name(*work, v + 1)}, extend_labels(*work, old_h, r->rows(), p.new_times));
            work = std::move(r);
        } else {
            work->append_column(new_variable_name(*work, v + 1), col);
        }
    }
    return std::make_shared<za_obj>(code_of<P>(), work.release());
}

template <class P>
value_ptr assign_to(const P& t, const value_ptr& rows, const value_ptr& vars, value_ptr value, bool defined,
                    P* owner) {
    // Subscript errors come before errors about the value.
    table_plan p = resolve_assignment(t, rows, vars);
    // The value is converted against an empty object of the target's kind, so this step does not
    // touch the real table.
    auto target = std::make_shared<za_obj>();
    target->reset(code_of<P>(), true);
    convert_for_assignment(target, value, defined);
    // The right-hand side may be a table even when the target is a timetable, and the other way
    // round, which is why assign_into has a separate type parameter for it.
    if (value->type() == ZA_TABLE)
        return assign_into(t, value->payload<table>(), std::move(p), rows, value, defined, owner);
    return assign_into(t, value->payload<timetable_impl>(), std::move(p), rows, value, defined, owner);
}

template <class P>
value_ptr delete_from(const P& t, const value_ptr& rows, const value_ptr& vars) {
    table_plan p = resolve(t, rows, vars, true, false);
    if (!p.rows_all && !p.vars_all) msg::arg_error("删除行或变量时，至少有一个下标必须为 ':'。");
    auto work = std::make_unique<P>(t);
    if (p.rows_all && p.vars_all) {
        // Deleting with two colons drops all rows and leaves the variables in place with none.
        work->resize_rows(0);
    } else if (!p.rows_all) {
        // No row selected: nullptr tells table_block to leave the target alone.
        if (p.rows.empty()) return nullptr;
        // Marking rows lets a row listed twice count once and keeps the survivors in their order.
        std::vector<char> gone(static_cast<std::size_t>(t.rows()), 0);
        for (long r : p.rows) gone[static_cast<std::size_t>(r)] = 1;
        std::vector<long> keep;
        keep.reserve(static_cast<std::size_t>(t.rows()));
        for (long r = 0; r < t.rows(); ++r)
            if (!gone[static_cast<std::size_t>(r)]) keep.push_back(r);
        return take(t, &keep, all_of(t.cols()));
    } else {
        // Repeats are dropped first, as a second removal at the same position would hit the next
        // variable.
        sort_unique(p.vars);
        // From the last to the first, so that positions still to come stay right: for {1, 3},
        // removing 1 first would move variable 3 to position 2.
        for (auto it = p.vars.rbegin(); it != p.vars.rend(); ++it) work->remove_column(*it);
    }
    return std::make_shared<za_obj>(code_of<P>(), work.release());
}

bool is_deletion(const za_obj& v) {
    // Only a double of exactly 0x0 deletes; an empty value of another shape or type is an ordinary
    // right-hand side.
    return v.type() == ZA_DOUBLE && v.payload<matrix<double>>().dim_vec() == std::vector<long>{0, 0};
}

value_ptr assign_table(const value_ptr& target, const value_ptr& rows, const value_ptr& vars, value_ptr value,
                       bool defined, bool owned) {
    // The writable view is passed on only when the caller owns the table; otherwise owner is
    // nullptr and the work is done on a copy.
    const std::shared_ptr<za_obj> t = std::const_pointer_cast<za_obj>(target);
    if (target->type() == ZA_TABLE)
        return assign_to(target->payload<table>(), rows, vars, value, defined, owned ? &t->payload<table>() : nullptr);
    return assign_to(target->payload<timetable_impl>(), rows, vars, value, defined,
                     owned ? &t->payload<timetable_impl>() : nullptr);
}

template <class P>
std::shared_ptr<za_obj> reference(const za_obj& a, const P& t, const value_ptr& rows, const value_ptr& vars) {
    const table_plan p = resolve(t, rows, vars, true, false);
    // With two colons the whole value is handed back as a new object, with no rebuilding of
    // variables or labels.
    if (p.rows_all && p.vars_all) return std::make_shared<za_obj>(a);
    return take(t, p.rows_all ? nullptr : &p.rows, p.vars_all ? all_of(p.width) : p.vars);
}

}  // namespace

// With ref set, in holds the target and two subscripts and the result goes to out[0]. Otherwise
// the value comes last and in[0] itself receives the result, despite its const type.
void table_block(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out, bool ref) {
    const za_obj& a = *in[0];
    if (ref) {
        if (in.size() != 3) two_subscripts_error();
        *out[0] = a.type() == ZA_TABLE ? *reference(a, a.payload<table>(), in[1], in[2])
                                       : *reference(a, a.payload<timetable_impl>(), in[1], in[2]);
        return;
    }
    const bool defined = a.type() != ZA_VOID;
    const value_ptr value = in.back();
    value_ptr result;
    if (is_deletion(*value)) {
        if (!defined) msg::arg_error("必须从现有变量中删除。");
        if (in.size() != 4) two_subscripts_error();
        result = a.type() == ZA_TABLE ? delete_from(a.payload<table>(), in[1], in[2])
                                      : delete_from(a.payload<timetable_impl>(), in[1], in[2]);
        // Nothing was selected for deletion, so the target stays as it was.
        if (!result) return;
    } else {
        if (in.size() != 4) two_subscripts_error();
        value_ptr target = in[0];
        if (!defined) {
            // An undefined target starts as an empty value of the right-hand side's kind.
            auto empty = std::make_shared<za_obj>();
            empty->reset(value->type() == ZA_TIMETABLE ? ZA_TIMETABLE : ZA_TABLE, true);
            target = empty;
        }
        // A payload count of 1 means no other object shares this table, so it may be written in
        // place. An undefined target is excluded, since the work then happens on the fresh empty
        // one.
        result = assign_table(target, in[1], in[2], value, defined, defined && a.payload_use_count() == 1);
        // The table was written in place and already holds the result.
        if (!result) return;
    }
    *std::const_pointer_cast<za_obj>(in[0]) = *result;
}

}  // namespace zelv::internal
