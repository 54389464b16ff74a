// strsplit: one text cut at literal delimiters, the earliest wins and the first listed on a
// tie; strjoin: texts concatenated with one delimiter or one per gap.
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <variant>

#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_split.hpp"

namespace zelv::internal {

namespace {

const std::vector<std::string> k_white_delimiters = {" ", "\f", "\n", "\r", "\t", "\v"};

// Calls piece(segment) for each text between delimiters, in order (one more than the matches),
// and match(view) for each delimiter between them when match_too. With collapsing, a delimiter
// that starts where the last one ended joins the last match: matches are views into the text,
// so a run of delimiters is one longer view.
template <class Piece, class Match>
void split_at_delimiters(std::string_view text, const std::vector<std::string>& delimiters, bool collapse,
                         const Piece& piece, const Match& match) {
    if (text.empty() || delimiters.empty()) {
        piece(text);
        return;
    }
    literal_scanner scanner(text, delimiters);
    std::size_t o = 0;
    // The match last found, given out when the next one does not join it.
    std::string_view last;
    bool pending = false;
    for (auto m = scanner.next(0); m.offset != text_npos; m = scanner.next(o)) {
        const std::size_t len = delimiters[m.pattern].size();
        if (collapse && pending && m.offset == o) {
            last = std::string_view(last.data(), last.size() + len);
        } else {
            if (pending) match(last);
            piece(text.substr(o, m.offset - o));
            last = text.substr(m.offset, len);
            pending = true;
        }
        o = m.offset + len;
    }
    if (pending) match(last);
    piece(text.substr(o));
}

// The number of pieces split_at_delimiters gives: one delimiter of one byte is counted by a
// walk over the text (a delimiter right after another joins it when collapsing), eight bytes at
// a time where words are little-endian; others by the scan.
std::size_t count_pieces(std::string_view text, const std::vector<std::string>& delimiters, bool collapse) {
    if (delimiters.size() == 1 && delimiters[0].size() == 1) {
        const char d = delimiters[0][0];
        const char* const p = text.data();
        const std::size_t len = text.size();
        std::size_t n = 1, i = 0;
        bool after = false;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t ones = 0x0101010101010101, lows = 0x7f7f7f7f7f7f7f7f, highs = ~lows;
            const std::uint64_t pattern = ones * static_cast<unsigned char>(d);
            // The top bit of each byte: set in hits where the byte is d; in carry (for byte 0)
            // where the byte before the word was.
            std::uint64_t carry = 0;
            for (; i + 8 <= len; i += 8) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                const std::uint64_t x = w ^ pattern;
                const std::uint64_t hits = ~(((x & lows) + lows) | x) & highs;
                const std::uint64_t counted = collapse ? hits & ~(hits << 8 | carry) : hits;
                // At most one bit a byte: the product sums them in its top byte.
                n += static_cast<std::size_t>(((counted >> 7) * ones) >> 56);
                carry = hits >> 56;
            }
            after = carry != 0;
        }
        for (; i < len; ++i) {
            const bool hit = p[i] == d;
            n += hit && !(collapse && after);
            after = hit;
        }
        return n;
    }
    std::size_t n = 0;
    split_at_delimiters(text, delimiters, collapse, [&n](std::string_view) { ++n; }, [](std::string_view) {});
    return n;
}

std::vector<long> row_of(std::size_t n) { return {n > 0 ? 1L : 0L, static_cast<long>(n)}; }

}  // namespace

void builtin_strsplit(split_inputs& in, split_outputs& out) {
    check_call(in, out, 4, 2);
    std::optional<text_views> holder;
    const std::string_view text = scalar_text(in[0], holder, "输入必须为字符向量或字符串标量。");
    std::vector<std::string> delimiters;
    if (in.size() >= 2) {
        const text_views listed = read_texts(in[1], "分隔符必须为字符向量、字符向量元胞数组或字符串数组。");
        for (std::string_view d : listed)
            if (!d.empty()) delimiters.emplace_back(d);
    } else {
        delimiters = k_white_delimiters;
    }
    bool collapse = true;
    if (in.size() > 2) {
        NameValueParser parser;
        parser.add_logical_option("CollapseDelimiters", true);
        collapse = std::get<bool>(parser.parse(in, 2).at("CollapseDelimiters"));
    }
    const int kind = in[0]->type() == ZA_STRING ? ZA_STRING : ZA_CELL;
    // Counted first, so that the pieces go straight into a result of their number.
    const std::size_t pieces = count_pieces(text, delimiters, collapse);
    if (kind == ZA_CELL && out.size() < 2) {
        // Every slot is written before the cell is handed out; a count that differs from the
        // pieces is a fault of this file, refused before a slot past the end is written.
        auto rows = cell_array::elements_type::for_overwrite(row_of(pieces));
        std::size_t k = 0;
        split_at_delimiters(
            text, delimiters, collapse,
            [&](std::string_view t) {
                if (k == pieces) throw std::logic_error("strsplit: more pieces than counted");
                rows[static_cast<long>(k++)] = make_char_row(t);
            },
            [](std::string_view) {});
        if (k != pieces) throw std::logic_error("strsplit: fewer pieces than counted");
        auto* c = new cell_array();
        out[0] = std::make_shared<za_obj>(ZA_CELL, c);
        c->data() = std::move(rows);
        return;
    }
    view_list segments, matches;
    segments.reserve(pieces);
    if (out.size() > 1) matches.reserve(pieces - 1);
    split_at_delimiters(
        text, delimiters, collapse, [&](std::string_view t) { segments.push_back(t); },
        [&](std::string_view t) {
            if (out.size() > 1) matches.push_back(t);
        });
    out[0] = text_result(segments, kind, {1, static_cast<long>(segments.size())});
    if (out.size() > 1) out[1] = text_result(matches, kind, row_of(matches.size()));
}

void builtin_strjoin(split_inputs& in, split_outputs& out) {
    check_call(in, out, 2, 1);
    const za_obj& c = *in[0];
    // The reader refuses a cell holding anything but char vectors: one walk over the cell.
    constexpr const char* not_texts = "第一个输入必须为字符串数组或字符向量元胞数组。";
    if (c.type() != ZA_STRING && c.type() != ZA_CELL) msg::arg_error(not_texts);
    const text_views texts = read_texts(in[0], not_texts);
    static const std::string blank = " ";
    std::optional<text_views> listed;
    if (in.size() == 2) {
        if (!isCharArrayOrStringArrayOrCharCellArray(in[1]))
            msg::arg_error("分隔符必须为字符向量或字符串数组或字符向量元胞数组。");
        listed.emplace(read_texts(in[1], "第二个参数不能转化为字符串数组。"));
    }
    const std::size_t n = texts.size(), gaps = listed ? listed->size() : 1;
    if (gaps != 1 && gaps + 1 != n)
        msg::arg_error("如果分隔符为字符串数组或字符向量元胞数组，则它必须是标量或者比第一个输入少一个元素。");
    auto gap = [&](std::size_t k) -> std::string_view { return listed ? (*listed)[gaps == 1 ? 0 : k] : blank; };
    std::size_t total = 0;
    for (std::size_t k = 0; k < n; ++k) total += texts[k].size() + (k > 0 ? gap(k - 1).size() : 0);
    std::vector<std::string> joined(1);
    joined[0].reserve(total);
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0) joined[0].append(gap(k - 1));
        joined[0].append(texts[k]);
    }
    out[0] = text_result(joined, c.type() == ZA_STRING ? ZA_STRING : ZA_CHAR, {1, 1});
}

}  // namespace zelv::internal
