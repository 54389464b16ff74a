#pragma once
// Start and end boundaries of eraseBetween, extractBetween and replaceBetween: the argument
// reader, the cut points of one text when a boundary is a position, and the literal scans of
// the stretches between two marker texts.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

enum class BoundaryMode { Default = 0, Exclusive = 1, Inclusive = 2 };

struct BoundaryArguments {
    std::vector<std::string> texts;
    std::vector<long> start_positions, end_positions;
    std::vector<std::string> start_texts, end_texts;
    BoundaryMode mode = BoundaryMode::Default;

    bool both_texts() const { return !start_texts.empty() && !end_texts.empty(); }
};

// One boundary of one text: a 1-based character position or a marker text.
struct boundary {
    bool is_text = false;
    long position = 0;
    std::string_view text;
};

// first_value_index: index in `in` of the 'Boundaries' value (one past the option name).
BoundaryArguments resolve_boundary_arguments(const std::vector<std::shared_ptr<const za_obj>>& in,
                                             std::size_t first_value_index);

// Texts, or 1-based positions, of one boundary argument.
std::pair<std::vector<std::string>, std::vector<long>> parse_boundary_argument(const std::shared_ptr<const za_obj>& v);

// Equal dims, or a boundary of dims exactly [1 1].
bool boundary_dims_match(const std::vector<long>& text_dims, const std::vector<long>& bound_dims);

// The boundaries of text k (0-based) by the pairing rule; nullopt when the argument has no
// element to pair with.
std::optional<std::pair<boundary, boundary>> boundaries_of(const BoundaryArguments& args, std::size_t k);

// Byte range [first, second) of the stretch of one text (element is its 1-based number), at
// least one boundary a position; nullopt when a marker is not found or the range is reversed.
std::optional<std::pair<std::size_t, std::size_t>> boundary_cut_points(std::string_view text, long element,
                                                                       const boundary& start, const boundary& end,
                                                                       BoundaryMode mode);

// Every stretch from a start marker to the nearest end marker after it, left to right and not
// overlapping, each replaced: keep_markers puts start + with + end in its place, otherwise with.
// No match is empty (two empty markers match one byte).
std::string substitute_between(std::string_view text, std::string_view start, std::string_view end,
                               std::string_view with, bool keep_markers);

// The stretches between a start marker and the nearest end marker after it on the same line
// (no CR or LF between), found as successive searches do: after an empty match a non-empty one
// at the same place is tried before moving on. inclusive: with the markers.
std::vector<std::string> extract_between(std::string_view text, std::string_view start, std::string_view end,
                                         bool inclusive);

}  // namespace zelv::internal
