// eraseBetween, extractBetween and replaceBetween: the stretch of each text between a start and
// an end boundary (a character position or a marker text matched literally).
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "between_bounds.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// Texts of a string input stay strings; char and cell inputs give a cell.
int extract_result_type(const za_obj& text) { return text.type() == ZA_STRING ? ZA_STRING : ZA_CELL; }

// Puts with before the first character and after each one: "ab" with "-" gives "-a-b-". An empty
// text would give with alone, so builtin_replaceBetween skips empty texts before calling this.
std::string with_around_every_character(std::string_view text, std::string_view with) {
    std::string result(with);
    for (std::size_t b = 0; b < text.size();) {
        // A multi-byte character cut off at the end of the text claims more bytes than remain; the
        // minimum keeps b from running past the end.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(byteCount(text[b])), text.size() - b);
        result.append(text, b, n);
        result.append(with);
        b += n;
    }
    return result;
}

// Calls rewrite(k, first, last) with the byte range of every text k that has one (a position form).
template <class Rewrite>
void for_each_cut(const BoundaryArguments& args, Rewrite&& rewrite) {
    // Texts whose boundaries give no cut are passed over without a call, so whatever the caller
    // stored for them beforehand is their result. The element number handed on is 1-based because
    // it appears in the error message.
    for (std::size_t k = 0; k < args.texts.size(); ++k) {
        const auto bounds = boundaries_of(args, k);
        if (!bounds) continue;  // a boundary without elements: the text stays
        const auto cut = boundary_cut_points(args.texts[k], static_cast<long>(k) + 1, bounds->first,
                                             bounds->second, args.mode);
        if (cut) rewrite(k, cut->first, cut->second);
    }
}

}  // namespace

void builtin_eraseBetween(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 3, 5);
    // The option name is in[3] and its value in[4], hence the 4; builtin_replaceBetween has the
    // replacement in between and passes 5.
    const BoundaryArguments args = resolve_boundary_arguments(in, 4);
    std::vector<std::string> result = args.texts;
    if (args.both_texts()) {
        // Without the option, marker texts stay in place, as with 'exclusive'. Positions differ:
        // there the default removes the boundary characters too, as boundary_cut_points decides.
        const bool keep = args.mode != BoundaryMode::Inclusive;
        for (std::size_t k = 0; k < result.size(); ++k) {
            // Can be dereferenced unchecked: both_texts() means both marker lists have an element,
            // so boundaries_of finds one for each side.
            const auto bounds = boundaries_of(args, k);
            if (!result[k].empty())
                result[k] = substitute_between(args.texts[k], bounds->first.text, bounds->second.text, "", keep);
        }
    } else {
        for_each_cut(args, [&](std::size_t k, std::size_t a, std::size_t b) {
            // For "abcdef" with positions 2 and 4 the range is [1, 4) and "aef" remains; with
            // 'exclusive' it is [2, 3) and "abdef" remains.
            result[k] = args.texts[k].substr(0, a) + args.texts[k].substr(b);
        });
    }
    out[0] = texts_as_value(result, in[0]->type(), getTextDimVec(in[0]));
}

void builtin_extractBetween(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 3, 5);
    const BoundaryArguments args = resolve_boundary_arguments(in, 4);
    const long n = static_cast<long>(args.texts.size());
    matrix<std::string> result(0, 0);
    if (args.both_texts() && n > 0) {
        const bool inclusive = args.mode == BoundaryMode::Inclusive;
        // -1 means no text has been searched yet. The first text fixes the number of matches, and
        // with it the result's size; a later text with another number is an error, since the
        // result is a full array.
        long per_text = -1;
        for (long k = 0; k < n; ++k) {
            const auto bounds = boundaries_of(args, static_cast<std::size_t>(k));
            std::vector<std::string> found =
                extract_between(args.texts[static_cast<std::size_t>(k)], bounds->first.text, bounds->second.text,
                                inclusive);
            const long c = static_cast<long>(found.size());
            if (per_text < 0) {
                per_text = c;
                // A single text gives a column of its matches. Several texts get the match number
                // as an added last dimension, dropped again when it is 1: dims [3 1] with 2
                // matches become [3 1 2], with 1 match [3 1].
                std::vector<long> dims{c, 1};
                if (n > 1) {
                    dims = getDimVec(in[0]);
                    dims.push_back(c);
                    if (dims.size() > 2 && dims.back() == 1) dims.pop_back();
                }
                result = matrix<std::string>(dims);
            } else if (c != per_text) {
                msg::arg_error(
                    "文本的第 %1$d 个元素包含 %2$d 个子字符串，而前面的元素具有 %3$d 个。所有元素都必须包含相同数目的子字符串。",
                    static_cast<int>(k + 1), static_cast<int>(c), static_cast<int>(per_text));
            }
            // Texts vary fastest, then matches: with n = 3, the two matches of text k = 1 go to
            // elements 1 and 4.
            for (long j = 0; j < c; ++j) result[k + j * n] = std::move(found[static_cast<std::size_t>(j)]);
        }
    } else if (!args.both_texts()) {
        result = matrix<std::string>(in[0]->type() == ZA_CHAR ? std::vector<long>{1, 1} : getTextDimVec(in[0]));
        for_each_cut(args, [&](std::size_t k, std::size_t a, std::size_t b) {
            // A text without a cut never gets here and keeps the empty string its element started
            // with.
            result[static_cast<long>(k)] = args.texts[k].substr(a, b - a);
        });
    }
    StringMatrix2ZaObj(result, extract_result_type(*in[0]), out[0]);
}

void builtin_replaceBetween(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 4, 6);
    std::vector<std::string> with;
    try {
        as_string_vector(with, in[3], true);
    } catch (const std::exception&) {
        msg::arg_error("插入值必须为文本。");
    }
    // with_of relies on this check: a replacement list with more than one element has one for each
    // text, so indexing it with k stays in range.
    if (!boundary_dims_match(getTextDimVec(in[0]), getTextDimVec(in[3])))
        msg::arg_error("替换文本的维度必须与文本参数的维度匹配，或为 1。");
    const BoundaryArguments args = resolve_boundary_arguments(in, 5);
    std::vector<std::string> result = args.texts;
    // One replacement serves all texts, several pair by index. A null result means there is no
    // replacement element, and the text stays as it is.
    auto with_of = [&](std::size_t k) -> const std::string* {
        if (with.empty()) return nullptr;
        return &with[with.size() < 2 ? 0 : k];
    };
    if (args.both_texts()) {
        const bool keep = args.mode != BoundaryMode::Inclusive;
        for (std::size_t k = 0; k < result.size(); ++k) {
            const auto bounds = boundaries_of(args, k);
            const std::string* w = with_of(k);
            // The check for an empty text matters when both markers are empty:
            // with_around_every_character would otherwise turn "" into the replacement itself.
            if (!w || result[k].empty()) continue;
            const std::string_view s = bounds->first.text, e = bounds->second.text;
            result[k] = s.empty() && e.empty() ? with_around_every_character(args.texts[k], *w)
                                               : substitute_between(args.texts[k], s, e, *w, keep);
        }
    } else {
        for_each_cut(args, [&](std::size_t k, std::size_t a, std::size_t b) {
            const std::string* w = with_of(k);
            if (w) result[k] = args.texts[k].substr(0, a) + *w + args.texts[k].substr(b);
        });
    }
    out[0] = texts_as_value(result, in[0]->type(), getTextDimVec(in[0]));
}

}  // namespace zelv::internal
