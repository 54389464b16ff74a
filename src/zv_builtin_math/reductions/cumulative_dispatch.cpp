// The entries of cumsum, cumprod, cummax and cummin: argument counts, the input type, an
// optional dimension and the direction and NaN words, then one driver.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "cumulative.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

// Turns the arguments of the cumulative builtins into a dimension, a direction and a NaN flag,
// then runs the driver of the operation. The second argument is tried as a number first; if that
// fails it is left to the word parser, unless it is a number too large to be an index. The sums
// and products include NaN by default, the extremes omit it.
[[noreturn]] void bad_dim() { math_msg::arg_error("维度参数必须是处于索引范围内的正整数标量。"); }

// An infinite scalar, or a uint64 one beyond the signed range, is a dimension out of every
// index range, not a word.
bool is_out_of_range_scalar(const za_obj& v) {
    if (v.type() == ZA_DOUBLE) {
        const auto& m = v.payload<matrix<double>>();
        return m.size() == 1 && std::isinf(m[0]);
    }
    if (v.type() == ZA_SINGLE) {
        const auto& m = v.payload<matrix<float>>();
        return m.size() == 1 && std::isinf(m[0]);
    }
    if (v.type() == ZA_UINT64) {
        const auto& m = v.payload<matrix<unsigned long>>();
        return m.size() == 1 && m[0] > static_cast<unsigned long>(std::numeric_limits<long>::max());
    }
    return false;
}

template <cum_op Op>
void cumulative_dispatch(const reduction_inputs& in, reduction_outputs& out, bool omitnan_default) {
    check_reduction_counts(in, out);
    const int type = in[0]->type();
    if (!(type >= ZA_INT8 && type <= ZA_COMPLEX_SINGLE) && type != ZA_LOGICAL)
        math_msg::arg_error("第一个输入参数必须为有效的数值或逻辑值。");
    // 0 asks the driver for the first extent that is not 1. It is reserved for an absent
    // dimension, so an explicit 0 is rejected below.
    std::int64_t dim = 0;
    // Index of the first word argument: 2 after a dimension, 1 when the second argument is itself
    // a word, as in (a, 'reverse').
    long words = 2;
    if (in.size() >= 2) {
        try {
            dim = in[1]->as_int();
        } catch (const std::invalid_argument&) {
            if (is_out_of_range_scalar(*in[1])) bad_dim();
            // Four arguments leave room for two words only, so the second must be the dimension.
            if (in.size() == 4) math_msg::arg_error("第二个参数必须是维度参数，且必须是处于索引范围内的正整数标量。");
            words = 1;
        }
        if (words == 2 && dim < 1) bad_dim();
    }
    StringArgParser parser;
    parser.add_option("direction", {"forward", "reverse"});
    if (omitnan_default) parser.add_option("nanflag", {"omitnan", "includenan"});
    else parser.add_option("nanflag", {"includenan", "omitnan"});
    const auto chosen = parser.parse(in, words);
    cum_choice choice;
    choice.reverse = chosen.at("direction") == 1;
    // The word list is swapped with the default, so the index is read against it: index 0 means
    // include when the default is false and omit when it is true; index 1 is the opposite.
    choice.include_nan = (chosen.at("nanflag") == 0) != omitnan_default;
    cumulative_driver<Op>(type, choice, in[0], *out[0], dim);
}

}  // namespace

void builtin_cumsum(reduction_inputs& in, reduction_outputs& out) { cumulative_dispatch<cum_op::sum>(in, out, false); }
void builtin_cumprod(reduction_inputs& in, reduction_outputs& out) { cumulative_dispatch<cum_op::prod>(in, out, false); }
void builtin_cummax(reduction_inputs& in, reduction_outputs& out) { cumulative_dispatch<cum_op::max>(in, out, true); }
void builtin_cummin(reduction_inputs& in, reduction_outputs& out) { cumulative_dispatch<cum_op::min>(in, out, true); }

}  // namespace zelv::internal
