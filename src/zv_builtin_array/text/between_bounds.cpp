/*
 * Turns the boundary arguments into checked lists of marker texts or positions, then finds the
 * stretches they enclose in one text at a time. resolve_boundary_arguments runs first, and its
 * dimension checks are what lets boundaries_of pair element k by plain indexing. If either
 * boundary is a position, boundary_cut_points gives a single byte range; if both are markers,
 * substitute_between and extract_between scan the text for repeated matches. The boundaries hold
 * views into the argument lists, so the BoundaryArguments object must outlive them. Character
 * positions are 1-based on input, while ranges and scan offsets are 0-based bytes.
 */
#include "between_bounds.hpp"

#include <cstring>

#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

namespace {


// Repeated searches for one pattern at offsets that never decrease, each answered from the
// previous occurrence while it still lies ahead: a scan stays linear.
class forward_finder {
public:
    // Keeps views, not copies; the text and the pattern must outlive the finder.
    forward_finder(std::string_view text, std::string_view pattern) : text_(text), pattern_(pattern) {}

    std::size_t next(std::size_t from) {
        if (from > text_.size()) return text_npos;
        // The stored answer holds for offsets from asked_ up to found_, as no occurrence starts
        // between them, and for all offsets from asked_ on when nothing was found. In "a.b.c" with
        // ".", next(0) gives 1, next(1) reuses it, and next(2) searches again and gives 3. A
        // smaller offset than asked_ also searches again, so going back costs time but stays
        // correct.
        if (!known_ || from < asked_ || (found_ != text_npos && from > found_)) {
            asked_ = from;
            found_ = find_literal(text_, pattern_, from);
            known_ = true;
        }
        return found_;
    }

private:
    std::string_view text_, pattern_;
    bool known_ = false;
    std::size_t asked_ = 0, found_ = text_npos;
};

// The same for the next line break (CR or LF).
class line_break_finder {
public:
    explicit line_break_finder(std::string_view text) : text_(text) {}

    std::size_t next(std::size_t from) {
        // Here the end of the text, not text_npos, stands for no further break. extract_between
        // can thus compare an end marker's offset with the result directly, without a special case
        // for the last line.
        if (!known_ || from < asked_ || (found_ != text_.size() && from > found_)) {
            asked_ = from;
            found_ = from;
            while (found_ < text_.size() && text_[found_] != '\n' && text_[found_] != '\r') ++found_;
            known_ = true;
        }
        return found_;
    }

private:
    std::string_view text_;
    bool known_ = false;
    std::size_t asked_ = 0, found_ = 0;
};

}  // namespace

bool boundary_dims_match(const std::vector<long>& text_dims, const std::vector<long>& bound_dims) {
    return bound_dims == text_dims || (bound_dims.size() == 2 && bound_dims[0] == 1 && bound_dims[1] == 1);
}

std::pair<std::vector<std::string>, std::vector<long>> parse_boundary_argument(const std::shared_ptr<const za_obj>& v) {
    std::pair<std::vector<std::string>, std::vector<long>> result;
    // Fills one list of the pair: second for numbers, first for texts. An argument without
    // elements leaves both empty, which boundaries_of later reports as nullopt.
    if (is_real_numeric(v->type())) {
        za_obj ints;
        try {
            ints = v->as_int_mat();
        } catch (const std::exception&) {
            msg::arg_error("数值位置必须能表示为正整数。");
        }
        const auto& m = ints.payload<matrix<int>>();
        for (auto it = m.begin(); it != m.end(); ++it) {
            // Positions count from 1; a 0 would become index -1 when boundary_cut_points subtracts
            // 1.
            if (*it < 1) msg::arg_error("数值位置必须为正整数。");
            result.second.push_back(*it);
        }
    } else if (isCharArrayOrStringArrayOrCharCellArray(v)) {
        as_string_vector(result.first, v, true);
    } else {
        msg::arg_error("边界必须为文本、数值或模式数组。");
    }
    return result;
}

BoundaryArguments resolve_boundary_arguments(const std::vector<std::shared_ptr<const za_obj>>& in,
                                             std::size_t first_value_index) {
    BoundaryArguments args;
    try {
        as_string_vector(args.texts, in[0], true);
    } catch (const std::exception&) {
        msg::arg_error("第一个参数必须为文本。");
    }
    const auto dims = getTextDimVec(in[0]);
    for (std::size_t k = 1; k <= 2; ++k)
        if (!boundary_dims_match(dims, getTextDimVec(in[k])))
            msg::arg_error("位置参数的维度必须与文本参数的维度匹配，或为 1。");
    // Exactly this many inputs means the option name was given without its value: with an index of
    // 4, in[3] is present and in[4] is not. It also lets the size test further down take any
    // larger count as a complete option.
    if (in.size() == first_value_index) msg::arg_error("参数的数目不正确。每个参数名称必须后跟相应的值。");
    auto [start_texts, start_positions] = parse_boundary_argument(in[1]);
    auto [end_texts, end_positions] = parse_boundary_argument(in[2]);
    args.start_texts = std::move(start_texts);
    args.start_positions = std::move(start_positions);
    args.end_texts = std::move(end_texts);
    args.end_positions = std::move(end_positions);
    if (in.size() > first_value_index - 1) {
        StringArgParser parser;
        parser.add_option("boundaries", {"inclusive", "exclusive"});
        const auto chosen = parser.parse(in, static_cast<long>(first_value_index));
        // 0 is the place of "inclusive" in the option list above, so the order of that list
        // matters. Without the option, mode stays Default, which treats markers as exclusive and
        // positions as inclusive.
        args.mode = chosen.at("boundaries") == 0 ? BoundaryMode::Inclusive : BoundaryMode::Exclusive;
    }
    return args;
}

std::optional<std::pair<boundary, boundary>> boundaries_of(const BoundaryArguments& args, std::size_t k) {
    // Marker texts win over positions. A list with one element serves all texts, a longer one is
    // indexed by k; b.text is a view into that list.
    auto pick = [k](const std::vector<std::string>& texts, const std::vector<long>& positions,
                    boundary& b) -> bool {
        if (!texts.empty()) {
            b.is_text = true;
            b.text = texts[texts.size() < 2 ? 0 : k];
            return true;
        }
        if (positions.empty()) return false;
        b.position = positions[positions.size() < 2 ? 0 : k];
        return true;
    };
    std::pair<boundary, boundary> b;
    if (!pick(args.start_texts, args.start_positions, b.first) || !pick(args.end_texts, args.end_positions, b.second))
        return std::nullopt;
    return b;
}

std::optional<std::pair<std::size_t, std::size_t>> boundary_cut_points(std::string_view text, long element,
                                                                       const boundary& start, const boundary& end,
                                                                       BoundaryMode mode) {
    utf8_positions chars(text);
    const long length = chars.characters();
    std::size_t found_start = 0, found_end = 0;
    if (start.is_text) {
        found_start = find_literal(text, start.text);
        if (found_start == text_npos) return std::nullopt;
    }
    if (end.is_text) {
        // A text end implies a position start here, because the caller has at least one position.
        // A start past the last character means no match, not an error, and must be caught before
        // byte_of is asked for it.
        if (start.position > length) return std::nullopt;
        // The 1-based start position is also the 0-based index of the character after it, so the
        // end marker is looked for behind the start character. In "abcdef" with start 2, "c" is
        // found and "b" is not.
        found_end = find_literal(text, end.text, chars.byte_of(start.position));
        if (found_end == text_npos) return std::nullopt;
    }
    const bool inclusive = mode == BoundaryMode::Inclusive, exclusive = mode == BoundaryMode::Exclusive;
    // Positions become character counts from 0, converted to bytes below; markers are bytes.
    auto to_byte = [&](long index) -> std::size_t {
        // The index just behind the last character is a valid range end and maps to the byte
        // length of the text.
        if (index == length) return text.size();
        if (index > length) msg::arg_error("数值超过元素 %d 中的字符数。", static_cast<int>(element));
        return chars.byte_of(index);
    };
    // Default differs by kind: a marker is left out of the range, a character at a position is in
    // it. For "abcdef" with positions 2 and 4, Default and Inclusive give [1, 4), "bcd", and
    // Exclusive gives [2, 3), "c".
    const std::size_t first = start.is_text ? found_start + (inclusive ? 0 : start.text.size())
                                            : to_byte(exclusive ? start.position : start.position - 1);
    const std::size_t last = end.is_text ? found_end + (inclusive ? end.text.size() : 0)
                                         : to_byte(exclusive ? end.position - 1 : end.position);
    // An empty range passes: exclusive positions 2 and 3 give first = last = 2. Exclusive
    // positions 3 and 3 give 3 and 2, an error, whereas a reversed range that involves a marker
    // just counts as no match.
    if (last < first) {
        if (!start.is_text && !end.is_text) msg::arg_error("数值起始位置必须位于数值结束位置之前。");
        return std::nullopt;
    }
    return std::make_pair(first, last);
}

std::string substitute_between(std::string_view text, std::string_view start, std::string_view end,
                               std::string_view with, bool keep_markers) {
    std::string result;
    result.reserve(text.size());
    forward_finder starts(text, start), ends(text, end);
    std::size_t from = 0;
    for (;;) {
        const std::size_t s = starts.next(from);
        if (s == text_npos) break;
        // Searching behind the start marker keeps the two markers from overlapping, so with "|"
        // for both, "a|b|c" pairs the first bar with the second.
        std::size_t e = ends.next(s + start.size());
        // A match may not be empty: two empty markers take one byte.
        if (e == s && end.empty()) e = s + 1 <= text.size() ? s + 1 : text_npos;
        // No end marker after this start means none after any later one either.
        if (e == text_npos) break;
        result.append(text, from, s - from);
        if (keep_markers) result.append(start);
        result.append(with);
        if (keep_markers) result.append(end);
        // Resumes behind the end marker. "a(b)c(d)" with "(", ")" and "x" gives "a(x)c(x)" when
        // markers are kept and "axcx" otherwise.
        from = e + end.size();
    }
    // Copies what follows the last match, including a start marker that found no end.
    result.append(text, from);
    return result;
}

std::vector<std::string> extract_between(std::string_view text, std::string_view start, std::string_view end,
                                         bool inclusive) {
    forward_finder starts(text, start), ends(text, end);
    line_break_finder breaks(text);
    struct match {
        std::size_t begin, inner, inner_end, end;
    };
    // First match whose start marker is at or after from (exactly at from when anchored).
    auto find = [&](std::size_t from, bool anchored, bool not_empty) -> std::optional<match> {
        // A start whose end marker is missing or lies beyond the line break is given up and the
        // next start tried. In "(a\nb)(c)" the bracket at 0 meets its end at 4, past the break at
        // 2, so the result is "c" from the bracket at 5.
        for (std::size_t s = starts.next(from); s != text_npos; s = starts.next(s + 1)) {
            if (anchored && s != from) return std::nullopt;
            const std::size_t inner = s + start.size();
            std::size_t e = ends.next(inner);
            // Only two empty markers can give e == s; looking one byte further makes the match
            // non-empty.
            if (not_empty && e == s && end.empty()) e = ends.next(inner + 1);
            if (e != text_npos && e <= breaks.next(inner)) return match{s, inner, e, e + end.size()};
            if (anchored) return std::nullopt;
        }
        return std::nullopt;
    };
    std::vector<std::string> found;
    auto m = find(0, false, false);
    while (m) {
        if (inclusive) found.emplace_back(text.substr(m->begin, m->end - m->begin));
        else found.emplace_back(text.substr(m->inner, m->inner_end - m->inner));
        // A match with length moves the scan on by itself. An empty one would be found again at
        // the same offset forever, so the code below tries a non-empty match there and, failing
        // that, steps one byte forward.
        if (m->end != m->begin) {
            m = find(m->end, false, false);
            continue;
        }
        const std::size_t at = m->end;
        m = find(at, true, true);
        if (!m && at + 1 <= text.size()) m = find(at + 1, false, false);
    }
    return found;
}

}  // namespace zelv::internal
