#pragma once
// Entries of max and min, their option parser and the reductions behind the one-array form.
#include <cstdint>
#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "minmax_comparator.hpp"

namespace zelv {

using minmax_inputs = std::vector<std::shared_ptr<const za_obj>>;
using minmax_outputs = std::vector<std::shared_ptr<za_obj>>;

// Reads the options after A (and B); writes only what the arguments set (see the presets of the
// tops: dim -2, two_inputs, include_nan and linear_index false, comparison_method 0).
void parse_minmax_options(const minmax_inputs& inputs, std::int64_t& dim, bool& two_inputs, bool& include_nan,
                          bool& linear_index, std::int32_t& comparison_method);

// Reduction of a non-empty A along the 0-based dim (-1: all elements) into out[0] and, with two
// output slots, the double index array in out[1].
void minmax_reduce(CLASSNAME kind, const std::shared_ptr<const za_obj>& a, std::int64_t dim, bool linear,
                   minmax_outputs& out);
// Its two kinds, made in units of their own.
void max_reduce(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out);
void min_reduce(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out);

// max(A, B) and min(A, B).
void minmax_two_input(CLASSNAME kind, const minmax_inputs& in, minmax_outputs& out);

class categorical;
class datetime;

// A categorical of dims, all undefined, with like's categories, ordinal and protected as like;
// refuses a like that is not ordinal. The caller owns the result.
categorical* ordinal_categorical_like(const categorical& like, const std::vector<long>& dims);

// Gives to the time zone and the display format of from.
void copy_datetime_style(const datetime& from, datetime& to);

namespace internal {
void builtin_max(minmax_inputs& in, minmax_outputs& out);
void builtin_min(minmax_inputs& in, minmax_outputs& out);
}  // namespace internal

}  // namespace zelv
