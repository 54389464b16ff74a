/*
 * Compares a run of decimal digits with a limit without overflowing long.
 */
#include <zelvara/zv_builtin_base/printf_conversion.hpp>

namespace zelv::internal {

bool field_digits_exceed(std::string_view digits, long limit) {
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string_view::npos) return false;
    digits.remove_prefix(lead);
    // Any eighteen digits fit in a long; longer runs count as exceeding unparsed.
    if (digits.size() > 18) return true;
    long v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v > limit;
}

}  // namespace zelv::internal
