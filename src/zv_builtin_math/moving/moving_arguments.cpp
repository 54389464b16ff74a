// The arguments of the moving-window builtins: the window (k or [kb kf]), a dimension (for movvar
// and movstd a normalisation weight and then a dimension), the NaN words and 'Endpoints'.
#include <cctype>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../constructors/typed_result.hpp"
#include "../message.hpp"
#include "moving_window.hpp"

namespace zelv::internal::moving {

namespace {

constexpr const char* window_message = "窗口长度必须为有限正实数标量，或者为包含有限非负标量的两元素向量。";

// The elements of a real numeric or logical value as doubles, in column-major order.
std::vector<double> window_values(const za_obj& v) {
    // Complex classes are compiled out of the lambda and would leave this vector empty;
    // read_window refuses them before it calls here.
    std::vector<double> values;
    with_dense_type(v.type(), [&]<class T>() {
        if constexpr (!is_complex_v<T>) {
            const matrix<T> m = v.payload<matrix<T>>().contiguous();
            values.resize(static_cast<std::size_t>(m.size()));
            for (long k = 0; k < m.size(); ++k) values[static_cast<std::size_t>(k)] = static_cast<double>(m.data()[k]);
        }
    });
    return values;
}

// The product of the dimensions, so an empty array gives 0 and never passes for a scalar.
long element_count(const std::shared_ptr<const za_obj>& v) {
    long count = 1;
    for (long d : getDimVec(v)) count *= d;
    return count;
}

// Turns the window argument into opt.before and opt.after, the numbers of elements taken on each
// side of the current one. Class and element count are checked before the values are copied out,
// so a long array is refused without being converted.
void read_window(const std::shared_ptr<const za_obj>& value, MovingWindowOptions& opt) {
    const za_obj& v = *value;
    const int t = v.type();
    if (!is_real_numeric(t) && t != ZA_LOGICAL)
        msg::arg_error("窗口长度不是实数！窗口长度必须为有限正实数标量，或者为包含有限非负标量的两元素向量。");
    if (element_count(value) > 2) msg::arg_error("窗口长度大于2！窗口长度必须为有限正实数标量，或者为包含有限非负标量的两元素向量。");
    const std::vector<double> k = window_values(v);
    if (k.empty()) msg::arg_error("窗口长度不能为空。");
    // Lengths of 2^63 and more have no count; refusing them keeps every window bound in range.
    constexpr double too_long = 9223372036854775808.0;
    // NaN needs its own test because every comparison with it is false, while infinity is caught
    // by the upper bound, which also keeps the casts below defined. Zero is refused only as a
    // single length: [0 0] is valid and leaves the current element alone in its window.
    for (double e : k)
        if (std::isnan(e) || e < 0 || e >= too_long || (k.size() == 1 && e == 0)) msg::arg_error(window_message);
    if (k.size() == 2) {
        // Fractions are dropped on each side separately: [2.7 1] gives 2 before and 1 after.
        opt.before = static_cast<std::int64_t>(std::floor(k[0]));
        opt.after = static_cast<std::int64_t>(std::floor(k[1]));
        return;
    }
    const std::int64_t t64 = static_cast<std::int64_t>(k[0]);
    // A length that exceeds its whole part by no more than 2^-52 is split as an integer: 5 gives 2
    // and 2, 4 gives 2 and 1.
    if (k[0] - static_cast<double>(t64) <= 0x1p-52) {
        // An even length centres on the element and the one before it.
        opt.before = t64 / 2;
        opt.after = t64 % 2 ? t64 / 2 : t64 / 2 - 1;
    } else {
        // A fractional length reaches equally far both ways, so 4.5 gives 2 and 2 where 4 gives 2
        // and 1.
        opt.before = opt.after = t64 / 2;
    }
}

// A real numeric scalar (not logical, not complex) stands for a dimension or a weight.
bool is_numeric_scalar(const std::shared_ptr<const za_obj>& v) {
    return is_real_numeric(v->type()) && element_count(v) == 1;
}

// Replaces the conversion's std::invalid_argument with the caller's message; other exceptions pass
// through.
std::int64_t integer_argument(const za_obj& v, const char* message) {
    try {
        return v.as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error(message);
    }
}

std::string word_argument(const za_obj& v) {
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error("维度参数之外的参数，必须为字符向量或字符串。");
    }
}

// Compares whole words without regard to case, so an abbreviation does not match. The cast to
// unsigned char is required because std::toupper is undefined for negative char values.
bool same_word(const std::string& a, const char* b) {
    const std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k]))) return false;
    return true;
}

}  // namespace

// Reads in[1] as the window, then up to two numeric scalars, then words until the inputs end. The
// caller must have ensured two inputs and set opt.op, which decides what the first scalar means;
// fields without an argument keep the defaults already in opt.
void parse_moving_window_args(const value_inputs& in, MovingWindowOptions& opt) {
    read_window(in[1], opt);
    std::size_t next = 2;
    constexpr const char* dim_message = "维度参数必须是处于索引范围内的正整数标量。";
    const bool weighted = opt.op == moving_op::var || opt.op == moving_op::std;
    if (next < in.size() && is_numeric_scalar(in[next])) {
        // For movvar and movstd the first scalar is the weight, so a dimension can only follow it:
        // (A, 3, 1, 2) means weight 1 along dimension 2, while (A, 3, 2) of movsum means dimension
        // 2.
        if (weighted) {
            opt.normalization = integer_argument(*in[next], "归一化参数必须为 0 或 1。");
            if (opt.normalization != 0 && opt.normalization != 1) msg::arg_error("归一化参数必须为 0 或 1。");
            ++next;
        }
        if (!weighted || (next < in.size() && is_numeric_scalar(in[next]))) {
            opt.dim = integer_argument(*in[next], dim_message);
            if (opt.dim < 1) msg::arg_error(dim_message);
            ++next;
        }
    }
    // The position of a word is the value stored in opt.nan_flag, so reordering this list would
    // also change the meaning of the defaults in the operation records.
    static constexpr const char* nan_words[] = {"includemissing", "includenan", "omitmissing", "omitnan"};
    static constexpr const char* endpoint_words[] = {"shrink", "discard", "fill"};
    for (; next < in.size(); ++next) {
        const std::string word = word_argument(*in[next]);
        bool known = false;
        for (std::int64_t k = 0; k < 4 && !known; ++k)
            if (same_word(word, nan_words[k])) {
                opt.nan_flag = k;
                known = true;
            }
        if (known) continue;
        if (!same_word(word, "Endpoints")) msg::arg_error("不支持使用 '%s' 参数。", word.c_str());
        // The name consumes the next input as its value. When a name or NaN word is repeated, the
        // last one wins.
        if (++next == in.size()) msg::arg_error("参数的数目不正确。参数名称和值必须成对出现。");
        const std::string mode = word_argument(*in[next]);
        for (std::int64_t k = 0; k < 3 && !known; ++k)
            if (same_word(mode, endpoint_words[k])) {
                opt.endpoints = k;
                known = true;
            }
        if (!known) msg::arg_error("'Endpoints' 值必须为 'shrink'、'discard' 或 'fill'。");
    }
}

}  // namespace zelv::internal::moving
