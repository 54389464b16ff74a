// Argument lists of max and min: the reduction form max(A, [], dim or 'all', options) and the
// two-input form max(A, B, nanflag), each optionally ending in 'ComparisonMethod' and a method.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../message.hpp"
#include "minmax_builtins.hpp"

namespace zelv {

using internal::is_text_scalar;

namespace {

using internal::msg::arg_error;

// The range tests depend on the numeric order of the type codes. A cell passes only when it holds
// char vectors.
bool accepted_type(const za_obj& v) {
    const int t = v.type();
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL) ||
           t == ZA_DATETIME || t == ZA_DURATION || t == ZA_CATEGORICAL || (t == ZA_CELL && v.is_cell_of_char_vector());
}

bool numeric_or_logical(const za_obj& v) {
    const int t = v.type();
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL);
}

bool matches(const za_obj& v, const std::vector<std::string>& words, unsigned long& index) {
    return internal::strings_input_match_prefix(v.as_string(), words, index, false);
}

// The order matters: a match at position 1 is what sets include_nan.
const std::vector<std::string> nan_words = {"omitnan", "includenan"};
const std::vector<std::string> all_word = {"all"};
const std::vector<std::string> linear_word = {"linear"};

void check_type(const za_obj& v) {
    if (!accepted_type(v)) arg_error("不支持数据类型 '%s'。", type_str(v.type()));
}

// A real numeric or logical scalar with an integral value of at least 1.
std::int64_t dimension_of(const std::shared_ptr<const za_obj>& arg) {
    // The value is read only from a one-element argument; otherwise v stays 0 and fails the test.
    // Writing !(v >= 1) also rejects NaN, and isfinite is needed because infinity equals its own
    // floor. An argument of 2 returns 1.
    const za_obj& d = *arg;
    const auto dims = internal::getDimVec(arg);
    long numel = 1;
    for (long e : dims) numel *= e;
    double v = 0;
    if (numel == 1) v = d.as_double();
    if (numel != 1 || !(v >= 1) || v != std::floor(v) || !std::isfinite(v))
        arg_error("维度参数必须为正整数标量或 'all'。");
    return static_cast<std::int64_t>(v) - 1;
}

}  // namespace

// Throughout, next is the position of the first argument not yet consumed. Each form moves it past
// what it recognises, and whatever remains must be the 'ComparisonMethod' pair.
void parse_minmax_options(const minmax_inputs& in, std::int64_t& dim, bool& two_inputs, bool& include_nan,
                          bool& linear_index, std::int32_t& comparison_method) {
    const size_t n = in.size();
    const za_obj& a = *in[0];
    check_type(a);
    if (n >= 2) check_type(*in[1]);
    // With exactly two arguments even an empty second one is an operand. From three on, an empty
    // second argument is the placeholder of the reduction form.
    if (n >= 2) two_inputs = n == 2 || !internal::is_empty(*in[1]);
    size_t next = n;
    unsigned long index = 0;
    if (two_inputs) {
        const za_obj& b = *in[1];
        if (a.type() != b.type()) {
            // The test looks only at rules tied to its first operand's type, so it is asked in
            // both orders. For double with int8, the first order passes by default and the second
            // because int8 accepts double; int8 with int16 fails.
            auto pair_ok = [](const za_obj& x, const za_obj& y) {
                const int tx = x.type(), ty = y.type();
                if (tx == ZA_CATEGORICAL || tx == ZA_DATETIME)
                    return (ty == ZA_CELL && y.is_cell_of_char_vector()) || ty == ZA_CHAR || ty == ZA_STRING;
                if (tx == ZA_DURATION || (tx >= ZA_INT8 && tx <= ZA_UINT64)) return ty == ZA_DOUBLE;
                return true;
            };
            if (!pair_ok(a, b) || !pair_ok(b, a))
                arg_error("没有在 '%1$s' 和 '%2$s' 数组之间定义比较。", type_str(a.type()), type_str(b.type()));
        }
        next = 2;
        if (n >= 3) {
            if (!is_text_scalar(*in[2])) arg_error("选项必须为 'omitnan' 或 'includenan'。");
            // Text that is not a NaN flag leaves next at 2, to be read as an option name below.
            if (matches(*in[2], nan_words, index)) {
                include_nan = index == 1;
                next = 3;
            }
        }
    } else {
        const int t = a.type();
        if (t == ZA_CHAR || t == ZA_STRING || t == ZA_CELL) arg_error("不支持数据类型 '%s'。", type_str(t));
        if (n <= 2) return;
        const za_obj& d = *in[2];
        const int td = d.type();
        next = 2;
        // Text other than 'all' is not consumed, so the loop below sees it again; this lets a flag
        // such as 'omitnan' directly follow the empty placeholder.
        if (is_text_scalar(d)) {
            if (matches(d, all_word, index)) {
                dim = -1;
                next = 3;
            }
        } else if ((td >= ZA_INT8 && td <= ZA_SINGLE) || td == ZA_LOGICAL) {
            dim = dimension_of(in[2]);
            next = 3;
        }
        // Flags may come in any order, and a later NaN flag overrides an earlier one. The first
        // unknown word ends the loop with next still on it.
        for (; next < n; ++next) {
            const za_obj& o = *in[next];
            if (!is_text_scalar(o)) arg_error("选项必须为 'linear'、'omitnan' 或 'includenan'。");
            if (matches(o, linear_word, index)) {
                linear_index = true;
            } else if (matches(o, nan_words, index)) {
                include_nan = index == 1;
            } else {
                break;
            }
        }
    }
    if (next >= n) return;
    // Reaching this point implies at least three arguments, so in[1] exists. In the reduction form
    // it is the empty placeholder, whose type is tested as well.
    if (!numeric_or_logical(a) || !numeric_or_logical(*in[1]))
        arg_error("仅当输入数组为数值或逻辑数组时，才支持 'ComparisonMethod' 参数。");
    try {
        internal::NameValueParser parser;
        // The order of the words matches the values of CmparisonType: auto 0, real 1, abs 2.
        parser.add_string_opt_option("ComparisonMethod", {"auto", "real", "abs"});
        const auto result = parser.parse(in, static_cast<long>(next));
        comparison_method = std::get<int>(result.at("ComparisonMethod"));
    } catch (const std::exception&) {
        arg_error("比较方法必须为 'auto'、'abs' 或 'real'。");
    }
}

}  // namespace zelv
