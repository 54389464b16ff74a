/*
 * Builds the small char, string and cell values used in regular-expression results, and reads text
 * arguments into string vectors. Both empty-list makers share one helper and differ in their row
 * count.
 */
#include "regexp_values.hpp"

#include <stdexcept>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

// All the bytes of the text: a match may hold NUL bytes.
std::shared_ptr<za_obj> char_row(const std::string& text) { return make_char_row(text); }

namespace {

// The column count is 0 in both modes, so rows 1 gives 1x0.
std::shared_ptr<za_obj> empty_list(long rows, bool string_mode) {
    if (string_mode) return std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(rows, 0));
    return std::make_shared<za_obj>(ZA_CELL, new cell_array(rows, 0));
}

}  // namespace

std::shared_ptr<za_obj> empty_text_list(bool string_mode) { return empty_list(0, string_mode); }

std::shared_ptr<za_obj> empty_row(bool string_mode) { return empty_list(1, string_mode); }

void read_text_list(std::vector<std::string>& list, const std::shared_ptr<const za_obj>& value, const char* message) {
    try {
        as_string_vector(list, value, true);
    } catch (const std::exception&) {
        // Replaces the conversion's own error by the caller's wording, which names the argument at
        // fault.
        msg::arg_error(message);
    }
}

}  // namespace zelv::internal
