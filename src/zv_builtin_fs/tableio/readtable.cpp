// readtable and readtimetable: arguments, options, the file kind and the delimited-text importers.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "../matrixio/matrix_io.hpp"
#include "tableio_builtins.hpp"

namespace zelv {

namespace {

using fs::arg_error;
using fs::tr;

// Delimited text is turned into a table or a timetable here. Both importers read the file into a
// CellGrid of texts and kinds, settle whether the first row holds names, type the columns with
// choose_column_types and build them one by one with build_column. The CellClassifier that read
// the grid also supplies the date knowledge for build_column, so it has to live until the last
// column is built. Names are attached at the end, and names the table refuses are dropped without
// failing the import.
const char* const row_times_message =
    "应将日期时间或持续时间变量用作 RowTimes。请检查数据是否可以转换为日期时间或持续时间，或者提供 'TimeStep' 或 "
    "'SampleRate'。";
void set_names(tabular<1>& t, const std::vector<std::string>& names) {
    try {
        t.col_names(names);
    } catch (const std::exception&) {
        // names the table refuses leave its default names
    }
}

}  // namespace

std::shared_ptr<za_obj> readtable_text_impl(const std::string& file, TextReadTableNameValue& opt) {
    CellClassifier cls;
    const CellGrid g = read_text_grid(file, opt.delimiters, cls);
    // h ends on the first row that is not blank; it is the header candidate, and without a header
    // it is the first data row.
    std::size_t h = 0;
    while (h < g.texts.size() && is_blank_row(g, h)) ++h;
    if (g.columns == 0 || h >= g.texts.size())
        return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table());
    // Both grid sizes are at least 1 after the return above, so the subtractions cannot wrap; an
    // end past the data shrinks to the last row or column.
    std::size_t last_row = std::min<std::size_t>(opt.range[2], g.texts.size() - 1);
    std::size_t last_col = std::min<std::size_t>(opt.range[3], g.columns - 1);
    const auto& head = g.kinds[h];
    // 0 means the caller left the choice open. Kinds Text, Empty, Text make a header; Text, Number
    // do not, and neither does a row without a single Text. The decision is written back as 1 or
    // -1.
    if (opt.read_variable_names == 0) {
        const bool names = std::all_of(head.begin(), head.end(),
                                       [](CellType k) { return k == CellType::Text || k == CellType::Empty; }) &&
                           std::any_of(head.begin(), head.end(), [](CellType k) { return k == CellType::Text; });
        opt.read_variable_names = names ? 1 : -1;
    }
    const bool names = opt.read_variable_names == 1;
    const std::size_t first_row = names ? h + 1 : h;
    const std::size_t first_col = opt.read_row_names ? 1 : 0;
    // With a header the typing starts below it, so that its text does not count towards the kind
    // of a number column.
    const std::vector<CellType> types = choose_column_types(g, names ? h + 1 : 0);
    std::vector<std::shared_ptr<const za_obj>> columns;
    for (std::size_t c = first_col; c <= last_col && c < g.columns; ++c)
        columns.push_back(build_column(g, types[c], first_row, last_row, c, opt.text_as_string, cls.dates()));
    // When the header is the last row, first_row is already past last_row and the height is 0. The
    // height matters for a table without variables, which cannot take it from its columns.
    const long height = static_cast<long>(first_row <= last_row ? count_filled_rows(g, first_row, last_row) : 0);
    table* t = columns.empty() ? new table(height, 0, false) : new table(columns);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), t);
    const auto& head_text = g.texts[h];
    if (names && !columns.empty()) {
        std::vector<std::string> list;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::size_t c = first_col + k;
            // The default number counts variables, not file columns: with row names in column 0,
            // an empty header over column 1 gives Var1.
            list.push_back(c < head_text.size() && !head_text[c].empty() ? head_text[c]
                                                                         : "Var" + std::to_string(k + 1));
        }
        set_names(*t, list);
    }
    if (opt.read_row_names && height > 0) {
        std::vector<std::string> rows;
        for (std::size_t r = first_row; r <= last_row && r < g.texts.size(); ++r) {
            // Blank rows are skipped so that the names line up with the height, which counts
            // filled rows only.
            if (is_blank_row(g, r)) continue;
            const auto& row = g.texts[r];
            rows.push_back(!row.empty() && !row[0].empty() ? row[0] : "Row" + std::to_string(rows.size() + 1));
        }
        try {
            t->row_names(rows);
        } catch (const std::exception&) {
            // repeated row names leave the table without them
        }
        // The header cell above the row names names no variable; it becomes the name of the row
        // dimension.
        if (names && !head_text.empty() && !head_text[0].empty()) {
            std::vector<std::string> dims = t->dim_names();
            dims[0] = head_text[0];
            try {
                t->dim_names(dims);
            } catch (const std::exception&) {
            }
        }
    }
    return result;
}

void readtimetable_text_impl(const std::string& file, ReadTimeTableFileInfo& info) {
    CellClassifier cls;
    const CellGrid g = read_text_grid(file, info.delimiters, cls);
    auto& R = info.range;
    // A range that starts outside the data has no time column to offer, so it is an error unless
    // the options supply the row times; then the result is an empty timetable.
    if (g.texts.empty() || g.columns == 0 || R[0] >= g.texts.size() || R[1] >= g.columns) {
        if (!info.row_times_from_options) arg_error(row_times_message);
        info.result = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), new tabular<0>());
        return;
    }
    // The ends are clamped only after the start was found inside the grid. R refers to info.range,
    // so the caller's range changes too.
    R[2] = std::min<std::uint32_t>(R[2], static_cast<std::uint32_t>(g.texts.size() - 1));
    R[3] = std::min<std::uint32_t>(R[3], static_cast<std::uint32_t>(g.columns - 1));
    const std::size_t h = R[0];
    bool names = info.read_variable_names == 1;
    if (info.read_variable_names == 0)
        names = std::all_of(g.kinds[h].begin(), g.kinds[h].end(),
                            [](CellType k) { return k == CellType::Text || k == CellType::Empty; });
    const std::size_t first_row = names ? h + 1 : h;
    const std::vector<CellType> types = choose_column_types(g, names ? h + 1 : 0);
    long time_col = -1;
    if (!info.row_times_from_options) {
        // The first date or duration column inside the range becomes the row times; later ones
        // stay ordinary variables.
        for (std::size_t c = R[1]; c <= R[3]; ++c)
            if (types[c] == CellType::Datetime || types[c] == CellType::Duration) {
                time_col = static_cast<long>(c);
                break;
            }
        if (time_col < 0) arg_error(row_times_message);
    }
    std::vector<std::shared_ptr<const za_obj>> columns;
    std::shared_ptr<za_obj> times;
    const bool as_string = info.text_type == "string";
    for (std::size_t c = R[1]; c <= R[3]; ++c) {
        auto col = build_column(g, types[c], first_row, R[2], c, as_string, cls.dates());
        if (static_cast<long>(c) == time_col) times = col;
        else columns.push_back(col);
    }
    const long height = static_cast<long>(first_row <= R[2] ? count_filled_rows(g, first_row, R[2]) : 0);
    // If the time column is the only one in the range, no variables remain and the height has to
    // be given explicitly.
    auto* t = columns.empty() ? new tabular<0>(height, 0, false) : new tabular<0>(columns);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), t);
    if (times) {
        std::vector<double> ms;
        std::string format;
        if (times->type() == ZA_DURATION) {
            const auto& d = times->payload<duration>();
            ms.assign(d.data().data(), d.data().data() + d.data().size());
            format = "hh:mm:ss.SSSSSSSSS";
            t->set_row_names_by_duration(ms);
        } else {
            const auto& d = times->payload<datetime>();
            ms.assign(d.data().data(), d.data().data() + d.data().size());
            display_pattern(d).toUTF8String(format);
            t->set_timezone("Etc/Unknown");
            t->set_row_names_by_datetime(ms);
        }
        t->set_format(format);
    }
    const auto& head = g.texts[h];
    // A header row that ends before the last column of the range is not used at all, which keeps
    // head[c] within bounds below.
    if (names && head.size() > R[3]) {
        std::vector<std::string> list;
        for (std::size_t c = R[1]; c <= R[3]; ++c) {
            // The header of the time column names the row dimension. It must stay out of list,
            // which needs one name for each variable.
            if (static_cast<long>(c) == time_col) {
                std::vector<std::string> dims = t->dim_names();
                dims[0] = head[c];
                try {
                    t->dim_names(dims);
                } catch (const std::exception&) {
                }
            } else {
                list.push_back(head[c]);
            }
        }
        try {
            t->col_names(list);
        } catch (const std::exception&) {
        }
    }
    // The result travels back in info; builtin_readtimetable adds the row times afterwards when
    // they come from options.
    info.result = std::move(result);
}

}  // namespace zelv
