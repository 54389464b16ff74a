// Tables and timetables: a header of column names, an underline, and one line per row.
#include "display/display_kernels.hpp"

#include <zelvara/zv_core/table.hpp>

#include <algorithm>

namespace zelv::internal {
namespace {

// Every text and width is known before the first write, so a text that cannot be measured
// leaves nothing half written.
void write_table_layout(DisplayWriter& w, matrix<std::string>& cells, const std::vector<std::string>& names,
                        bool blank_first_underline) {
    const bool loose = loose_spacing();
    const long rows = cells.rows();
    const long cols = cells.cols();

    // Leading blanks and tabs go; trailing ones stay and count in the width.
    std::vector<unsigned long> widths(static_cast<size_t>(rows * cols));
    // widths is stored column by column, cell (r, c) at r + c * rows, while widest keeps one
    // maximum per column and stays 0 when there are no rows.
    std::vector<unsigned long> widest(static_cast<size_t>(cols), 0);
    for (long c = 0; c < cols; ++c)
        for (long r = 0; r < rows; ++r) {
            std::string& text = cells(r, c);
            const size_t first = text.find_first_not_of(" \t");
            // The caller's cells are trimmed in place, and a text of blanks only becomes empty.
            // Measuring has to follow the erase, because the trimmed text is what gets written.
            text.erase(0, first == std::string::npos ? text.size() : first);
            const unsigned long dw = display_width(text);
            widths[r + c * rows] = dw;
            widest[c] = std::max(widest[c], dw);
        }

    static const std::string no_name;
    std::vector<unsigned long> name_width(static_cast<size_t>(cols));
    std::vector<unsigned long> field(static_cast<size_t>(cols));
    std::vector<unsigned long> shift(static_cast<size_t>(cols));
    for (long c = 0; c < cols; ++c) {
        // A column beyond the end of names gets an empty heading instead of reading past the
        // vector.
        const std::string& name = c < static_cast<long>(names.size()) ? names[c] : no_name;
        const unsigned long g = display_width(name);
        name_width[c] = g;
        field[c] = std::max(widest[c], g);
        // When the name is wider than all texts of its column, the texts move left by half the
        // difference. A name of 10 over texts of at most 4 gives a shift of 3.
        shift[c] = g > widest[c] ? (g - widest[c]) / 2 : 0;
    }

    std::string piece;
    for (long c = 0; c < cols; ++c) {
        const std::string& name = c < static_cast<long>(names.size()) ? names[c] : no_name;
        const unsigned long spare = field[c] - name_width[c];
        w.write("    ");
        // The name is centred, and an odd spare blank goes to the left: 5 spare places become 3
        // before and 2 after.
        piece.assign(spare - spare / 2, ' ');
        piece.append(name);
        piece.append(spare / 2, ' ');
        w.write(piece);
    }
    w.write("\n");

    for (long c = 0; c < cols; ++c) {
        w.write("    ");
        piece.assign(field[c], c == 0 && blank_first_underline ? ' ' : '_');
        w.write(piece);
    }
    w.write(loose ? "\n\n" : "\n");

    for (long r = 0; r < rows && !w.stopped(); ++r) {
        for (long c = 0; c < cols; ++c) {
            w.write("    ");
            const unsigned long dw = widths[r + c * rows];
            // Texts are right-aligned against the widest one, then shifted. In a field of 10 with
            // a shift of 3, a text of 4 gets 3 blanks on each side. The unsigned subtraction
            // cannot wrap, because field is at least widest plus shift.
            piece.assign(field[c] - dw - shift[c], ' ');
            piece.append(cells(r, c));
            piece.append(shift[c], ' ');
            w.write(piece);
        }
        w.write("\n");
    }
    if (loose) w.write("\n");
}

}  // namespace

void display_table(DisplayWriter& w, const table& t, long width) {
    if (t.cols() == 0) return;
    matrix<std::string> cells;
    table_cell_texts(t, cells, width);
    const bool named = !t.row_names().empty();
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(t.cols()) + 1);
    // The row names have no heading of their own, so an empty one keeps the other names over their
    // columns; the same flag blanks the first underline.
    if (named) names.emplace_back();
    names.insert(names.end(), t.col_names().begin(), t.col_names().end());
    write_table_layout(w, cells, names, named);
}

void display_timetable(DisplayWriter& w, const tabular<0>& t, long width) {
    // Unlike display_table, a timetable without columns is still shown when it has rows, as the
    // leading column remains.
    if (t.cols() == 0 && t.rows() == 0) return;
    matrix<std::string> cells;
    timetable_cell_texts(t, cells, width);
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(t.cols()) + 1);
    // The leading column is headed by the first dimension name, or by nothing when there are none,
    // and its underline is drawn.
    names.push_back(t.dim_names().empty() ? std::string() : t.dim_names()[0]);
    names.insert(names.end(), t.col_names().begin(), t.col_names().end());
    write_table_layout(w, cells, names, false);
}

}  // namespace zelv::internal
