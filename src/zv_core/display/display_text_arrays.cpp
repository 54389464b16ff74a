// Char, logical and text-matrix displays.
#include "display/display_kernels.hpp"
#include "display/display_text.hpp"

#include <algorithm>

namespace zelv::internal {

// Each row is gathered in one string: sign marks in plus mode, otherwise quoted text to which
// append_element_byte adds one element at a time. Elements are reached through both strides from
// the page's first element, so the matrix need not be contiguous.
void print_char_matrix(DisplayWriter& w, const matrix<char>& a, long /*width*/) {
    const int mode = global::fmt_fl.mode;
    const bool loose = loose_spacing();
    // An empty 2-D array still shows a pair of quotes, while an empty one with more dimensions
    // prints nothing here. Leaving now also keeps the page iterator from being dereferenced when
    // there is no element.
    if (a.is_empty()) {
        if (a.ndims() == 2) {
            w.write("    ''\n");
            if (loose) w.newline();
        }
        return;
    }
    const long rows = a.rows();
    const long cols = a.cols();
    const long pages = page_count(a);
    const long s0 = a.stride(0);
    const long s1 = a.stride(1);
    // One row rule per page shape: a lone row continues line breaks, several rows show arrows.
    const int form = rows == 1 ? text_scalar : text_array;
    std::string line;
    auto page = a.begin();
    for (long p = 0; p < pages; ++p) {
        if (w.stopped()) return;
        const char* base = &*page;
        write_page_heading(w, page.index(), pages, loose);
        for (long r = 0; r < rows && !w.stopped(); ++r) {
            const char* row = base + r * s0;
            line.clear();
            if (mode == fmt_plus) {
                for (long c = 0; c < cols; ++c) {
                    // The cast fixes the sign whatever the platform's plain char is: a byte of
                    // 0xE4 reads as -28 and shows '-', and a zero byte shows a blank.
                    signed char b = static_cast<signed char>(row[c * s1]);
                    line.push_back(b > 0 ? '+' : b < 0 ? '-' : ' ');
                }
                line.push_back('\n');
            } else {
                line.append("    '");
                for (long c = 0; c < cols; ++c) {
                    append_element_byte(line, row[c * s1], form);
                    // Long rows go out in pieces, so a cut display never holds much past its limit.
                    if (line.size() >= 4096) {
                        w.write(line);
                        line.clear();
                    }
                }
                line.append("'\n");
            }
            // A row that went out in pieces has only its tail and closing quote left here.
            w.write(line);
        }
        if (loose) w.newline();
        if (pages != 1) page.advance_along_dim(2);
    }
}

// Empty matrices print nothing. In plus mode a row is one unbroken run of marks, whatever the
// width; otherwise the columns are split into the blocks of compute_logical_layout.
void print_logical_matrix(DisplayWriter& w, const matrix<bool>& a, long width) {
    const int mode = global::fmt_fl.mode;
    const bool loose = loose_spacing();
    if (a.is_empty()) return;
    const FloatLayout layout = compute_logical_layout(a, width);
    const long rows = a.rows();
    const long cols = a.cols();
    const long pages = page_count(a);
    const long s0 = a.stride(0);
    const long s1 = a.stride(1);
    auto page = a.begin();
    for (long p = 0; p < pages; ++p) {
        if (w.stopped()) return;
        const bool* base = &*page;
        write_page_heading(w, page.index(), pages, loose);
        if (mode == fmt_plus) {
            for (long r = 0; r < rows && !w.stopped(); ++r) {
                for (long c = 0; c < cols; ++c) w.put(base[r * s0 + c * s1] ? '+' : ' ');
                w.newline();
            }
            if (loose) w.newline();
        } else {
            for (long b = 0; b < layout.block_count; ++b) {
                const long first = b * layout.cols_per_block;
                // The last block may be short: with 20 columns per block and 45 columns, the
                // blocks cover 0-19, 20-39 and 40-44.
                const long last = std::min(first + layout.cols_per_block, cols);
                if (layout.block_count != 1)
                    write_block_heading(w, first, last, layout.cols_per_block == 1 || last == first + 1);
                for (long r = 0; r < rows; ++r) {
                    if (w.stopped()) return;
                    const bool* row = base + r * s0;
                    for (long c = first; c < last; ++c) w.write(row[c * s1] ? "   1" : "   0");
                    w.newline();
                }
                if (loose) w.newline();
            }
        }
        if (pages != 1) page.advance_along_dim(2);
    }
}

// Works in three steps: measure the texts, group the columns of a page into blocks that fit the
// width, then write block by block. The prefix and suffix surround each text, and align decides
// whether the padding falls before, after or between them.
void print_text_matrix(DisplayWriter& w, const matrix<std::string>& texts, long width, const char* prefix,
                       const char* suffix, CellAlign align) {
    if (texts.is_empty()) return;
    const bool loose = loose_spacing();
    const long rows = texts.rows();
    const long cols = texts.cols();
    const long pages = page_count(texts);
    const long s0 = texts.stride(0);
    const long s1 = texts.stride(1);
    const long extra = static_cast<long>(std::char_traits<char>::length(prefix) + std::char_traits<char>::length(suffix));

    // Display widths of all texts, in the column-major order of the elements.
    std::vector<unsigned long> widths;
    widths.reserve(static_cast<size_t>(texts.size()));
    for_each_element(texts, [&widths](const std::string& t) { widths.push_back(display_width(t)); });
    const long page_size = rows * cols;

    std::vector<long> col_width(static_cast<size_t>(cols));
    format_buffer fb;
    std::vector<long> block_ends;
    auto page = texts.begin();
    for (long p = 0; p < pages; ++p) {
        if (w.stopped()) return;
        const std::string* base = &*page;
        // The widths are packed without strides, so page p starts at p * page_size and element (r,
        // c) at r + c * rows, unlike the strided access to the texts themselves.
        const unsigned long* page_widths = widths.data() + p * page_size;
        write_page_heading(w, page.index(), pages, loose);
        for (long c = 0; c < cols; ++c) {
            unsigned long m = 0;
            for (long r = 0; r < rows; ++r) m = std::max(m, page_widths[r + c * rows]);
            col_width[c] = static_cast<long>(m);
        }
        block_ends.clear();
        long line = 0;
        for (long c = 0; c < cols; ++c) {
            // A column costs its widest text, the prefix and suffix, and the four leading blanks
            // of the formats below. With quotes and a widest text of 10 that is 16, so a width of
            // 80 takes five such columns.
            long needed = line + col_width[c] + extra + 4;
            if (needed <= width) {
                line = needed;
            } else if (line != 0) {
                // Column c opens the new block with its own cost carried over. If that alone
                // exceeds the width, the next column finds line non-zero and closes the block
                // again, leaving c by itself.
                block_ends.push_back(c - 1);
                line = col_width[c] + extra + 4;
            } else {
                // A column wider than the window stands alone and is written whole.
                block_ends.push_back(c);
                line = 0;
            }
        }
        // Closes the last block, unless an overwide last column has already done so; a second
        // entry would give an empty block.
        if (block_ends.empty() || block_ends.back() != cols - 1) block_ends.push_back(cols - 1);

        long first = 0;
        for (long last : block_ends) {
            if (block_ends.size() != 1) write_block_heading(w, first, last + 1, first == last);
            for (long r = 0; r < rows; ++r) {
                if (w.stopped()) return;
                for (long c = first; c <= last; ++c) {
                    const std::string& t = base[r * s0 + c * s1];
                    const long dw = static_cast<long>(page_widths[r + c * rows]);
                    const long bytes = static_cast<long>(t.size());
                    // Field widths in bytes, so that multi-byte texts line up by display columns.
                    const int field = static_cast<int>(col_width[c] + std::max(0L, bytes - dw));
                    switch (align) {
                    case pad_inside:
                        // printf counts bytes: a text of 6 bytes and 4 display columns in a column
                        // of width 6 gets a field of 8, hence 2 blanks, which end it at display
                        // column 6.
                        w.write(fb.format("    %s%-*s%s", prefix, field, t.c_str(), suffix));
                        break;
                    case pad_after:
                        // The blanks come from an empty string printed with a field width. When
                        // bytes is at least dw, field minus bytes is col_width[c] - dw.
                        w.write(fb.format("    %s%s%s%*s", prefix, t.c_str(), suffix, field - static_cast<int>(bytes), ""));
                        break;
                    case pad_before:
                        w.write(fb.format("    %*s%s%s%s", field - static_cast<int>(bytes), "", prefix, t.c_str(), suffix));
                        break;
                    }
                }
                w.newline();
            }
            if (loose) w.newline();
            first = last + 1;
        }
        if (pages != 1) page.advance_along_dim(2);
    }
}

}  // namespace zelv::internal
