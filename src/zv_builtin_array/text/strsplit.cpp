// strsplit: one text cut at literal delimiters, the earliest wins and the first listed on a
// tie; strjoin: texts concatenated with one delimiter or one per gap.
#include <omp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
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

// A text of at least k_ranged_text_bytes whose delimiters are all one byte is cut into ranges of
// at least k_range_bytes, at most k_team_most of them; from k_team_text_bytes on, their pieces
// are made on a team, one range a thread (else one after another on the calling thread). Pieces
// of 9 bytes, load 30-45: a team took the time of one thread at 4 and 8 MB, 0.8x at 16 and 32
// MB (the threads wait on the value pool's lock while it maps slabs).
constexpr std::size_t k_ranged_text_bytes = std::size_t(1) << 20;
constexpr std::size_t k_team_text_bytes = std::size_t(16) << 20;
constexpr std::size_t k_range_bytes = std::size_t(1) << 18;
constexpr std::size_t k_team_most = 8;

// The one-byte delimiters as a table; single is the byte when there is one alone.
struct byte_delimiters {
    std::array<bool, 256> is{};
    int single = -1;
    bool operator()(char c) const { return is[static_cast<unsigned char>(c)]; }
};

// Whether every delimiter is one byte; then the table of them.
bool one_byte_delimiters(const std::vector<std::string>& delimiters, byte_delimiters& bytes) {
    if (delimiters.empty()) return false;
    for (const std::string& d : delimiters) {
        if (d.size() != 1) return false;
        bytes.is[static_cast<unsigned char>(d[0])] = true;
    }
    if (delimiters.size() == 1) bytes.single = static_cast<unsigned char>(delimiters[0][0]);
    return true;
}

// The first delimiter at or after from, the text's size when there is none.
std::size_t next_delimiter(std::string_view text, const byte_delimiters& bytes, std::size_t from) {
    if (from >= text.size()) return text.size();
    if (bytes.single >= 0) {
        const void* hit = std::memchr(text.data() + from, bytes.single, text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
    }
    while (from < text.size() && !bytes(text[from])) ++from;
    return from;
}

// Where the piece after the delimiter at d starts: past the whole run when collapsing.
std::size_t after_delimiter(std::string_view text, const byte_delimiters& bytes, bool collapse, std::size_t d) {
    ++d;
    if (collapse)
        while (d < text.size() && bytes(text[d])) ++d;
    return d;
}

// Calls piece(first, last) for each piece of the whole split whose start lies in [from, to), until
// it returns false; from is a piece's start. Starts run from 0 to the text's size (an empty last
// piece).
template <class Piece>
void pieces_starting_in(std::string_view text, const byte_delimiters& bytes, bool collapse, std::size_t from,
                        std::size_t to, const Piece& piece) {
    for (std::size_t p = from; p < to;) {
        const std::size_t d = next_delimiter(text, bytes, p);
        if (!piece(p, d)) return;
        if (d == text.size()) return;
        p = after_delimiter(text, bytes, collapse, d);
    }
}

// The split at one-byte delimiters as a cell row, a large text's pieces made by ranges: range r
// holds the pieces starting in [cut[r], cut[r + 1]); each cut is the first piece start at or
// after an even share of the text (past the end when there is none). Ranges are counted, summed
// to their first slots, then made into them. An exception on the team drops the whole result and
// is raised here.
std::shared_ptr<za_obj> split_at_bytes(std::string_view text, const std::vector<std::string>& delimiters,
                                       const byte_delimiters& bytes, bool collapse) {
    const std::size_t len = text.size();
    const std::size_t ranges =
        len >= k_ranged_text_bytes ? std::clamp<std::size_t>(len / k_range_bytes, 1, k_team_most) : 1;
    std::array<std::size_t, k_team_most + 1> cut{}, first{};
    std::array<std::exception_ptr, k_team_most + 1> failure;
    cut[ranges] = len + 1;
    for (std::size_t r = 1; r < ranges; ++r) {
        const std::size_t d = next_delimiter(text, bytes, len / ranges * r - 1);
        cut[r] = std::max(cut[r - 1], d == len ? len + 1 : after_delimiter(text, bytes, collapse, d));
    }
    auto count = [&](std::size_t r) -> std::size_t {
        const std::size_t from = cut[r], to = cut[r + 1];
        if (from > len) return 0;
        if (bytes.single >= 0) {
            // A range that ends before the text does ends with its last piece's delimiter: the
            // count of its part holds one more (empty) piece.
            if (to > len) return count_pieces(text.substr(from), delimiters, collapse);
            return count_pieces(text.substr(from, to - from), delimiters, collapse) - 1;
        }
        std::size_t n = 0;
        pieces_starting_in(text, bytes, collapse, from, to, [&n](std::size_t, std::size_t) { return ++n != 0; });
        return n;
    };
    cell_array::elements_type rows;
    std::shared_ptr<za_obj>* slots = nullptr;
    std::atomic<bool> failed{false};
    auto make_room = [&] {
        try {
            for (std::size_t r = 0; r < ranges; ++r) first[r + 1] += first[r];
            rows = cell_array::elements_type::for_overwrite(row_of(first[ranges]));
            slots = rows.data();
        } catch (...) {
            failure[ranges] = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    };
    auto make = [&](std::size_t r) {
        if (failed.load(std::memory_order_relaxed)) return;
        try {
            // A count that differs from the pieces is a fault of this file, refused before a
            // slot of another range is written. Once a range has failed, the others stop.
            std::size_t k = first[r];
            pieces_starting_in(text, bytes, collapse, cut[r], cut[r + 1], [&](std::size_t p, std::size_t d) {
                if (failed.load(std::memory_order_relaxed)) return false;
                if (k == first[r + 1]) throw std::logic_error("strsplit: more pieces than counted");
                slots[k++] = make_char_row(text.substr(p, d - p));
                return true;
            });
            if (k != first[r + 1] && !failed.load(std::memory_order_relaxed))
                throw std::logic_error("strsplit: fewer pieces than counted");
        } catch (...) {
            failure[r] = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
        }
    };
    const int team = len >= k_team_text_bytes
                         ? static_cast<int>(std::min<std::size_t>(ranges, static_cast<std::size_t>(omp_get_max_threads())))
                         : 1;
    if (team > 1) {
#pragma omp parallel num_threads(team)
        {
#pragma omp for schedule(static)
            for (std::size_t r = 0; r < ranges; ++r) first[r + 1] = count(r);
#pragma omp single
            make_room();
#pragma omp for schedule(static)
            for (std::size_t r = 0; r < ranges; ++r) make(r);
        }
    } else {
        for (std::size_t r = 0; r < ranges; ++r) first[r + 1] = count(r);
        make_room();
        for (std::size_t r = 0; r < ranges; ++r) make(r);
    }
    for (const std::exception_ptr& e : failure)
        if (e) std::rethrow_exception(e);
    auto* c = new cell_array();
    auto result = std::make_shared<za_obj>(ZA_CELL, c);
    c->data() = std::move(rows);
    return result;
}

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
    byte_delimiters bytes;
    if (kind == ZA_CELL && out.size() < 2 && one_byte_delimiters(delimiters, bytes)) {
        out[0] = split_at_bytes(text, delimiters, bytes, collapse);
        return;
    }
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
