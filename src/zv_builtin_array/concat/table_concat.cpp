// Table and timetable concatenation. Vertically the variables are matched by name and each
// is joined through the dispatcher; horizontally the variables go side by side and the rows
// are matched by name (tables) or must carry the same row times (timetables). Tables that
// follow a timetable are turned into timetables first, never read as one.
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/concat.hpp"
#include "index/block.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

using timetable_payload = tabular<0>;

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Variables rearranged into the reference order; the list entry is replaced by a copy only
// when the order differs.
template <class P>
void align_variables(std::shared_ptr<const za_obj>& entry, const std::vector<std::string>& reference,
                     const std::vector<std::string>& names, const std::string& message) {
    // Equal lists are the common case and leave the shared operand untouched, without a copy.
    if (names == reference) return;
    if (names.size() != reference.size()) throw std::invalid_argument(message);
    const P& src = entry->payload<P>();
    auto* copy = new P(src);
    auto holder = std::make_shared<za_obj>(entry->type(), copy);
    // Column k of the copy is fetched from wherever the operand holds reference[k]. With reference
    // {a, b} and names {b, a}, k = 0 finds p = 1 and k = 1 finds p = 0. Reads go to src and writes
    // to copy, so a column already moved is not read again.
    for (std::size_t k = 0; k < reference.size(); ++k) {
        std::size_t p = 0;
        while (p < names.size() && names[p] != reference[k]) ++p;
        // The sizes already agree, so a reference name that is not found means the two sets of
        // names differ.
        if (p == names.size()) throw std::invalid_argument(message);
        copy->set_column(static_cast<long>(k), src.column(static_cast<long>(p)));
    }
    // Replaced last, because src refers into the payload that entry holds until now. The copy gets
    // no new col_names here: vertical_names takes the result's names from the reference list, so
    // only the columns of the copy count afterwards.
    entry = holder;
}

// T(p, :) through the indexing builtin, so that row names travel with their rows.
void align_rows_by_name(std::shared_ptr<const za_obj>& entry, const std::vector<std::string>& reference,
                        const std::vector<std::string>& names, const std::string& message) {
    if (names == reference) return;
    if (names.size() != reference.size()) throw std::invalid_argument(message);
    std::unordered_map<std::string, long> first;
    // Filled from the back, so that for a repeated name the lowest position is written last and
    // stays.
    for (std::size_t p = names.size(); p-- > 0;) first[names[p]] = static_cast<long>(p);
    // Positions are handed to the indexing builtin and therefore count from 1. With reference {x,
    // y, z} and names {z, x, y} the list becomes 2, 3, 1.
    auto* positions = new matrix<int>(1, static_cast<long>(reference.size()));
    auto index = std::make_shared<za_obj>(ZA_INT32, positions);
    for (std::size_t k = 0; k < reference.size(); ++k) {
        const auto it = first.find(reference[k]);
        if (it == first.end()) throw std::invalid_argument(message);
        (*positions)[static_cast<long>(k)] = static_cast<int>(it->second + 1);
    }
    // T(p, :): every variable indexed by the row positions, the row names permuted with them.
    const table& src = entry->payload<table>();
    auto* copy = new table(src);
    auto holder = std::make_shared<za_obj>(ZA_TABLE, copy);
    for (long j = 0; j < src.cols(); ++j) {
        const auto var = src.column(j);
        value_list args{var, index};
        // A variable can have more than two dimensions. Each dimension after the first gets a ":"
        // subscript, so only the rows are rearranged: a 3-D variable is indexed as var(index, :,
        // :).
        const long nd = static_cast<long>(getDimVec(var).size());
        for (long d = 1; d < nd; ++d) args.push_back(std::make_shared<za_obj>(":", ZA_CHAR));
        output_list out{std::make_shared<za_obj>()};
        block(args, out);
        copy->set_column(j, std::shared_ptr<const za_obj>(out[0]));
    }
    // The rows now follow the reference, so the reference list itself is the right set of names
    // for the copy.
    copy->row_names(reference);
    entry = holder;
}

using occurrence_map = std::unordered_map<double, std::size_t>;

// Counts how often each time occurs. A NaN time does not compare equal to a stored NaN key, so
// every NaN gets an entry of its own with count 1.
occurrence_map occurrences(const std::vector<double>& times) {
    occurrence_map m;
    for (double t : times) ++m[t];
    return m;
}

// Returns only when both lists hold the same times in the same order. Past that point an error is
// certain, and the remaining code only chooses its text: the mismatch message for times that
// differ, the reorder message otherwise.
void check_row_times(const std::vector<double>& reference, const std::vector<double>& times,
                     const occurrence_map& reference_map, const std::string& message) {
    if (times == reference) {
        // NaN never equals itself: identical lists holding NaN do not match.
        bool nan = false;
        for (double t : times) nan = nan || t != t;
        if (!nan) return;
    }
    const char* reorder = "暂不支持需要按行时间重排序的 timetable 的并置操作。";
    if (times.empty()) msg::arg_error(reorder);
    // Compares by count and not by position. With reference {1, 2, 2}, the list {2, 1, 2} passes
    // every test here and ends in the reorder error, while {1, 1, 2} has two 1s against one and is
    // a mismatch. NaN is refused explicitly as a mismatch.
    for (const auto& [t, n] : occurrences(times)) {
        const auto it = reference_map.find(t);
        if (t != t || it == reference_map.end() || it->second != n) throw std::invalid_argument(message);
    }
    msg::arg_error(reorder);
}

// A table as a timetable beside the reference timetable: vertically with missing row times,
// horizontally with the reference's row times when the row counts agree.
std::shared_ptr<const za_obj> table_as_timetable(const table& t, const timetable_payload& ref, concat_axis axis) {
    // The new timetable has the table's size and takes over its variables and their names. Row
    // names of the table are not carried over, since the rows are now labelled by times.
    auto* tt = new timetable_payload(t.rows(), t.cols(), false);
    auto holder = std::make_shared<za_obj>(ZA_TIMETABLE, tt);
    for (long j = 0; j < t.cols(); ++j) tt->set_column(j, t.column(j));
    tt->col_names(t.col_names());
    const std::vector<double> missing(static_cast<std::size_t>(t.rows()), std::numeric_limits<double>::quiet_NaN());
    const std::vector<double>& times = axis == concat_axis::horizontal ? ref.row_names() : missing;
    // The kind of row time follows the reference, so a converted table needs no later check for
    // mixed datetime and duration row times. The final write puts in the real times; in the
    // vertical case both writes hold NaN.
    if (ref.is_row_names_datetime()) {
        tt->set_row_names_by_datetime(missing);
        tt->set_timezone(get_timezone_str(display_zone(ref)));
        tt->set_row_names_by_datetime(times);
    } else {
        tt->set_row_names_by_duration(missing);
        tt->set_row_names_by_duration(times);
    }
    return holder;
}

// Gives the type of a row label: text for tables, a double for timetables. The primary template
// stays undefined, so using the helpers below with another payload fails to compile.
template <class P> struct names_of;
template <> struct names_of<table> {
    using row_type = std::string;
};
template <> struct names_of<timetable_payload> {
    using row_type = double;
};

// Collects the result's row labels and variable names for stacked operands. The first operand sets
// the variable order and each later one is rearranged to it in ops, so that fill_tabular can join
// the columns by position alone.
template <class P>
void vertical_names(value_list& ops, std::vector<typename names_of<P>::row_type>& rows, std::vector<std::string>& vars) {
    static const std::string mismatch = msg::text("所有垂直串联的表必须具有相同的变量名称。");
    std::unordered_set<std::string> seen;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const std::vector<std::string> names = ops[k]->payload<P>().col_names();
        if (k == 0)
            vars = names;
        else
            align_variables<P>(ops[k], vars, names, mismatch);
        // Row names must be unique over all the tables together. Timetables may repeat row times
        // and skip this test.
        if constexpr (std::is_same_v<P, table>) {
            for (const std::string& r : ops[k]->payload<P>().row_names())
                if (!seen.insert(r).second) msg::arg_error("所有垂直串联的表行名称不能重复。");
        }
    }
    if constexpr (std::is_same_v<P, table>) {
        // Without a single named row in the operands, rows stays empty and the result gets no row
        // names. One named table is enough for all the others to need generated names.
        if (seen.empty()) return;
        // Position in the result, from 1, of the current table's first row. A named table of 2
        // rows followed by an unnamed one of 3 rows asks for Row3, Row4 and Row5. The set of
        // existing names is passed along because a given name may already look like one of these.
        unsigned long c = 1;
        for (const auto& op : ops) {
            const table& t = op->payload<table>();
            if (!t.row_names().empty()) {
                rows.insert(rows.end(), t.row_names().begin(), t.row_names().end());
            } else {
                for (long r = 0; r < t.rows(); ++r)
                    rows.push_back(generate_newName(seen, "Row" + std::to_string(c + static_cast<unsigned long>(r))));
            }
            // Advances for named tables as well, so that generated numbers reflect the row's place
            // in the whole result.
            c += static_cast<unsigned long>(t.rows());
        }
    } else {
        for (const auto& op : ops) {
            const auto& times = op->payload<P>().row_names();
            rows.insert(rows.end(), times.begin(), times.end());
        }
    }
}

// Collects the labels for operands set side by side. The first non-empty list of row labels
// becomes the reference; after that, tables have their rows rearranged to it by name, whereas
// timetables must already agree with it in order.
template <class P>
void horizontal_names(value_list& ops, std::vector<typename names_of<P>::row_type>& rows, std::vector<std::string>& vars) {
    static const std::string mismatch = msg::text("所有水平串联的表必须具有相同的行名称。");
    std::unordered_set<std::string> seen;
    occurrence_map reference_map;
    for (auto& op : ops) {
        // A copy and not a reference, since align_rows_by_name may replace op while this list is
        // still in use.
        const auto own = op->payload<P>().row_names();
        if (rows.empty()) {
            rows = own;
            if constexpr (!std::is_same_v<P, table>) reference_map = occurrences(rows);
        } else if constexpr (std::is_same_v<P, table>) {
            align_rows_by_name(op, rows, own, mismatch);
        } else {
            check_row_times(rows, own, reference_map, mismatch);
        }
        // Variable names are checked across all operands, because each of them becomes a separate
        // column of the result.
        for (const std::string& v : op->payload<P>().col_names())
            if (!seen.insert(v).second) msg::arg_error("所有水平串联的表的变量名称不能重复。");
    }
    for (const auto& op : ops) {
        const auto& names = op->payload<P>().col_names();
        vars.insert(vars.end(), names.begin(), names.end());
    }
}

// Builds the result in two stages: first the labels, which may also rearrange operands, then the
// variables. ops is taken by value, so these replacements stay out of the layout's own list of
// operands.
template <class P> void fill_tabular(int type, concat_axis axis, value_list ops, const concat_layout& L, output_list& outputs) {
    const long rows = L.dims[0], cols = L.dims.size() > 1 ? L.dims[1] : 0;
    auto* result = new P(rows, cols, false);
    // The payload is handed to value before any step that can throw; result remains a plain
    // pointer for filling it until value is moved to the output.
    za_obj value(type, result);
    std::vector<typename names_of<P>::row_type> row_names;
    std::vector<std::string> var_names;
    if (axis == concat_axis::vertical) {
        vertical_names<P>(ops, row_names, var_names);
    } else {
        horizontal_names<P>(ops, row_names, var_names);
    }
    result->col_names(var_names);
    if constexpr (std::is_same_v<P, table>) {
        result->row_names(row_names);
    } else if (!ops.empty()) {
        // The kind of row time, the time zone and the display format all come from the first
        // operand. Later operands add only their times and variables.
        const P& first = ops[0]->payload<P>();
        if (first.is_row_names_datetime()) {
            result->set_row_names_by_datetime(row_names);
            result->set_timezone(get_timezone_str(display_zone(first)));
        } else {
            result->set_row_names_by_duration(row_names);
        }
        result->set_format(utf8(display_pattern(first)));
    }

    if (axis == concat_axis::vertical) {
        // Goes variable by variable, since each has its own type and needs its own concatenation.
        // Position i means the same variable in every operand only because vertical_names ran
        // before.
        for (long i = 0; i < cols; ++i) {
            value_list column;
            for (const auto& op : ops)
                if (auto c = op->payload<P>().column(i)) column.push_back(c);
            output_list joined{std::make_shared<za_obj>()};
            try {
                // Goes back through the general vertical concatenation, so the usual type rules
                // hold within each variable.
                concat_vertical(column, joined, true);
            } catch (...) {
                // Whatever went wrong inside is replaced by a message that gives the variable's
                // number counted from 1.
                msg::arg_error("垂直并置表的第 %d 列时发生错误。", static_cast<int>(i + 1));
            }
            result->set_column(i, std::shared_ptr<const za_obj>(joined[0]));
        }
    } else {
        // First result column of the current operand. For operands with 2 and 3 variables, the
        // second one fills columns 2 to 4, counted from 0. The columns in L.dims must match the
        // sum over the operands kept in ops.
        long o = 0;
        for (const auto& op : ops) {
            const P& t = op->payload<P>();
            for (long j = 0; j < t.cols(); ++j) result->set_column(o + j, t.column(j));
            o += t.cols();
        }
    }
    *outputs[0] = std::move(value);
}

}  // namespace

// Called per operand with a shared zone string, where empty means that no datetime row times were
// met yet. The first zone stays: two different real zones are accepted, but a real one together
// with Etc/Unknown, which stands for no zone, is an error. Duration row times have no part in
// this.
void concat_merge_row_time_zone(const za_obj& value, std::string& zone) {
    const timetable_payload& t = value.payload<timetable_payload>();
    if (!t.is_row_names_datetime()) return;
    const std::string id = get_timezone_str(display_zone(t));
    if (zone.empty())
        zone = id;
    else if (id != zone && (id == "Etc/Unknown" || zone == "Etc/Unknown"))
        msg::arg_error("无法将具有时区的日期时间数组与没有时区的日期时间数组进行串联。");
}

void concat_fill_table(int type, concat_axis axis, const concat_layout& L, output_list& outputs) {
    // A copy, because filtering and conversion below change the list while the layout must stay as
    // it was computed.
    value_list ops = L.placed;
    // Side by side, empty entries beside non-empty ones add no rows and their variables are
    // not counted in the result; they take part only when every entry is empty.
    if (axis == concat_axis::horizontal && !L.offsets.empty()) {
        value_list kept;
        // Timetables stay even when empty, so their row-time kind, zone and format remain
        // available for the result.
        for (const auto& op : ops)
            if (op->type() == ZA_TIMETABLE || !is_empty(*op)) kept.push_back(op);
        ops.swap(kept);
    }
    if (type == ZA_TABLE) return fill_tabular<table>(type, axis, std::move(ops), L, outputs);

    if (!ops.empty()) {
        // The first remaining operand is read as a timetable without a test of its type, so
        // callers must make sure that it is one. The loop does not replace it for the same reason,
        // which keeps ref valid throughout.
        const timetable_payload& ref = ops[0]->payload<timetable_payload>();
        for (auto& op : ops) {
            if (op->type() == ZA_TABLE) {
                op = table_as_timetable(op->payload<table>(), ref, axis);
            } else if (op->payload<timetable_payload>().is_row_names_datetime() != ref.is_row_names_datetime()) {
                msg::arg_error("不支持将行时间为 duration 的时间表与行时间为 datetime 的时间表进行串联。");
            }
        }
    }
    // From here on each operand is a timetable with the same kind of row time, as fill_tabular
    // requires.
    fill_tabular<timetable_payload>(type, axis, std::move(ops), L, outputs);
}

}  // namespace zelv::internal
