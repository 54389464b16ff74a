// ismissing of tables and timetables: variable by variable, a row is missing in a variable when
// any of its elements in that row is.
#include <stdexcept>
#include <string>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "missing.hpp"

namespace zelv::internal {

namespace {

// The table interface shared by both containers.
template <class F>
decltype(auto) with_tabular(const za_obj& v, F&& f) {
    // A value that is not ZA_TABLE is read as a timetable, so callers must pass one of the two. f
    // has to return the same type for both, because decltype(auto) deduces a single one.
    if (v.type() == ZA_TABLE) return f(v.payload<table>());
    return f(v.payload<timetable>());
}

template <class F>
decltype(auto) with_tabular(za_obj& v, F&& f) {
    if (v.type() == ZA_TABLE) return f(v.payload<table>());
    return f(v.payload<timetable>());
}

long tabular_width(const za_obj& v) {
    return with_tabular(v, [](const auto& t) { return t.cols(); });
}

std::shared_ptr<const za_obj> variable(const za_obj& v, long i) {
    return with_tabular(v, [i](const auto& t) { return t.column(i); });
}

// One flag per row of a variable's mask, as a column of the mask's kind.
std::shared_ptr<za_obj> row_flags(const za_obj& mask) {
    // A sparse mask stays sparse. For a 4-row mask with hits at (2,0), (0,1) and (2,2), flagged
    // becomes 1 0 1 0 and rows becomes 0, 2, which is sorted and free of duplicates.
    if (mask.type() == ZA_SPARSE_LOGICAL) {
        const auto& s = mask.payload<sparse_matrix<bool>>();
        std::vector<char> flagged(static_cast<std::size_t>(s.rows()), 0);
        for (long c = 0; c < s.cols(); ++c)
            for (long p = s.jc()[c]; p < s.jce()[c]; ++p)
                if (s.pr()[p]) flagged[static_cast<std::size_t>(s.ir()[p])] = 1;
        std::vector<long> rows;
        for (long r = 0; r < s.rows(); ++r)
            if (flagged[static_cast<std::size_t>(r)]) rows.push_back(r);
        const long n = static_cast<long>(rows.size());
        const long starts[2] = {0, n};
        // The extra element keeps the buffer non-empty when no row is flagged. The element type is
        // char because std::vector<bool> has no plain bool array to point at.
        std::vector<char> values(rows.size() + 1, 1);
        return std::make_shared<za_obj>(
            ZA_SPARSE_LOGICAL, new sparse_matrix<bool>(s.rows(), 1, n, rows.data(), starts,
                                                       reinterpret_cast<const bool*>(values.data())));
    }
    const auto& m = mask.payload<matrix<bool>>();
    const long height = m.rows();
    auto* flags = new matrix<bool>(height, 1);
    auto column = std::make_shared<za_obj>(ZA_LOGICAL, flags);
    long r = 0;
    for (auto it = m.begin(); it != m.end(); ++it, ++r) {
        // Elements come column after column, so the row counter restarts at each column end: with
        // height 3, elements 0 to 5 belong to rows 0 1 2 0 1 2. Higher dimensions fold onto the
        // rows in the same way.
        if (r == height) r = 0;
        if (*it) flags->data()[r] = true;
    }
    return column;
}

// Folds the mask of variable v to one flag per row and stores it as column v, either as a variable
// of the tabular result or in the rows-by-variables logical matrix.
void merge_variable_result(const za_obj& mask, missing_outputs& out, bool tabular_output, long v) {
    auto flags = row_flags(mask);
    out[0]->copy_on_write();
    if (tabular_output) {
        with_tabular(*out[0], [&](auto& t) { t.set_column(v, std::shared_ptr<const za_obj>(flags)); });
        return;
    }
    auto& result = out[0]->payload<matrix<bool>>();
    const long height = result.rows();
    if (flags->type() == ZA_SPARSE_LOGICAL) {
        const auto& s = flags->payload<sparse_matrix<bool>>();
        // Only true flags are written here, so column v must still be all false; the dense path
        // below overwrites the whole column instead.
        for (long p = s.jc()[0]; p < s.jce()[0]; ++p) result(s.ir()[p], v) = true;
        return;
    }
    const bool* f = flags->payload<matrix<bool>>().data();
    for (long r = 0; r < height; ++r) result(r, v) = f[r];
}

std::string utf8(const icu::UnicodeString& text) {
    std::string s;
    text.toUTF8String(s);
    return s;
}

// Variables of these types are not matched against indicators and keep an all-false column.
bool skipped_in_indicator_scan(int type) {
    return type == ZA_FUNCTION_HANDLE || type == ZA_STRUCT || type == ZA_TIMERANGE;
}

}  // namespace

// Builds a container with the size and labels of the source whose columns merge_variable_result
// can then set. The shared object takes the raw pointer before the labels are copied, so an
// exception in a setter does not leak it.
std::shared_ptr<za_obj> tabular_flags_like(const za_obj& source) {
    if (source.type() == ZA_TABLE) {
        const auto& t = source.payload<table>();
        auto* flags = new table(t.rows(), t.cols(), false);
        auto value = std::make_shared<za_obj>(ZA_TABLE, flags);
        flags->row_names(t.row_names());
        flags->col_names(t.col_names());
        return value;
    }
    const auto& t = source.payload<timetable>();
    auto* flags = new timetable(t.rows(), t.cols(), false);
    auto value = std::make_shared<za_obj>(ZA_TIMETABLE, flags);
    // Row times are either datetimes or durations and each kind has its own setter; only datetimes
    // carry a time zone to copy.
    if (t.is_row_names_datetime()) {
        flags->set_row_names_by_datetime(t.row_names());
        icu::UnicodeString zone;
        flags->set_timezone(utf8(display_zone(t).getID(zone)));
    } else {
        flags->set_row_names_by_duration(t.row_names());
    }
    flags->col_names(t.col_names());
    flags->set_format(utf8(display_pattern(t)));
    return value;
}

void scan_tabular_standard(missing_inputs& in, missing_outputs& out, bool tabular_output, bool rows_as_text) {
    if (rows_as_text) return;  // a nested table has no missing rows
    for (long v = 0; v < tabular_width(*in[0]); ++v) {
        // Each variable gets its own inputs and its own false mask. The last argument asks for
        // rows as texts, so a char variable gives one text per row instead of one flag per
        // character.
        missing_inputs var{variable(*in[0], v)};
        missing_outputs mask{std::make_shared<za_obj>()};
        make_false_logical_like(var[0], mask);
        ismissing_dispatch(var, mask, false, 1, true);
        merge_variable_result(*mask[0], out, tabular_output, v);
    }
}

void scan_tabular_indicators(missing_inputs& in, missing_outputs& out, bool tabular_output, bool rows_as_text) {
    const auto& indicators = in[1];
    // With three or more inputs an empty indicator selects the standard missing values. The data
    // is passed on alone, so the indicator does not reach the standard scan.
    if (is_empty(*indicators) && in.size() >= 3) {
        missing_inputs data{in[0]};
        scan_tabular_standard(data, out, tabular_output, rows_as_text);
        return;
    }
    if (rows_as_text) return;
    // A variable a given indicator cannot apply to is not matched; only that error is dropped.
    auto try_match = [](const std::shared_ptr<const za_obj>& var, const std::shared_ptr<const za_obj>& indicator,
                        missing_outputs& mask) {
        missing_inputs pair{var, indicator};
        try {
            ismissing_dispatch(pair, mask, false, 2, true);
        } catch (const std::invalid_argument&) {
        }
    };
    auto false_mask = [](const std::shared_ptr<const za_obj>& var) {
        missing_outputs mask{std::make_shared<za_obj>()};
        make_false_logical_like(var, mask);
        // A sparse variable gets a dense mask, because the merging below reads both masks as
        // matrix<bool>.
        if (var->type() >= ZA_SPARSE_DOUBLE && var->type() <= ZA_SPARSE_LOGICAL) {
            mask[0] = std::make_shared<za_obj>(ZA_LOGICAL, new matrix<bool>(getDimVec(var)));
        }
        return mask;
    };
    for (long v = 0; v < tabular_width(*in[0]); ++v) {
        const auto var = variable(*in[0], v);
        missing_outputs mask = false_mask(var);
        if (!skipped_in_indicator_scan(var->type())) {
            if (indicators->type() == ZA_CELL) {
                const auto& cells = indicators->payload<cell_array>().data();
                for (auto it = cells.begin(); it != cells.end(); ++it) {
                    // Each cell is an indicator of its own and needs its own mask:
                    // match_numeric_indicators replaces the mask it is given, which would lose the
                    // flags of earlier cells.
                    missing_outputs part = false_mask(var);
                    try_match(var, *it, part);
                    const auto& p = part[0]->payload<matrix<bool>>();
                    mask[0]->copy_on_write();
                    auto& m = mask[0]->payload<matrix<bool>>();
                    // The masks are joined by OR. For a variable 1, 2, 3 and the cells 1 and 3,
                    // the parts 1 0 0 and 0 0 1 give 1 0 1.
                    for (long i = 0; i < m.size() && i < p.size(); ++i) m.data()[i] = m.data()[i] || p.data()[i];
                }
            } else if (indicators->type() == var->type()) {
                // A plain indicator is tried only on variables of exactly its own type, so a
                // double leaves single and integer variables unmatched.
                try_match(var, indicators, mask);
            }
        }
        // This runs for skipped and unmatched variables too, so a tabular result receives a
        // logical column for each variable.
        merge_variable_result(*mask[0], out, tabular_output, v);
    }
}

}  // namespace zelv::internal
