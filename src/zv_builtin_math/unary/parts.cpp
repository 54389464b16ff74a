// Absolute value, real part and imaginary part.
#include <cmath>
#include <complex>
#include <type_traits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::code_set;

// Three builtins take the magnitude, real part or imaginary part of an array, choosing a path from
// the type code of the first input. Each checks the argument counts and prepares the outputs
// before it touches in[0] or out[0]. Results equal to the input are assigned straight from it,
// elementwise work goes through descriptors to unary::unary_map, and durations and sparse zeros
// have helpers of their own. This set of codes steers all three: it selects the parallel threshold
// for abs and the complex branch in real and imag.
constexpr code_set complex_codes{11, 12, 28, 29};

// Two's-complement magnitude: the most negative value maps to itself.
template <class S> S magnitude(S x) {
    using U = std::make_unsigned_t<S>;
    // Subtracting in the unsigned type avoids the signed overflow that -x would cause at the
    // minimum. For int8, -5 becomes 251, and 0 - 251 wraps to 5; -128 becomes 128 and wraps back
    // to -128.
    return x < 0 ? static_cast<S>(U(0) - static_cast<U>(x)) : x;
}

struct abs_fn {
    static constexpr const char* name = "abs";
    // Unsigned integers and durations are settled in builtin_abs before the engine is called.
    static constexpr code_set accepts{1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 26, 27, 28, 29, 30};
    // The modulus of a complex element is a libm call; every other magnitude clears a bit.
    static constexpr long parallel_threshold_for(int code) {
        return complex_codes.has(code) ? unary::libm_rule_threshold : unary::copy_rule_threshold;
    }
    struct rule {
        // The result type follows the branch: a complex element gives its component type, bool and
        // char give double, and the rest keep T. The bool and char tests must come before the last
        // branch, because make_unsigned rejects bool and a char would come back as char. A char
        // byte of 200 is read as -56 and gives 56.0.
        template <class T> auto operator()(T x) const {
            if constexpr (is_complex_elem<T>) return std::abs(x);
            else if constexpr (std::is_same_v<T, bool>) return x ? 1.0 : 0.0;
            // A char byte counts as a signed 8-bit number.
            else if constexpr (std::is_same_v<T, char>) return double(magnitude(static_cast<signed char>(x)));
            else if constexpr (std::is_floating_point_v<T>) return std::fabs(x);
            else return magnitude(x);
        }
    };
};

struct real_part_fn {
    static constexpr const char* name = "real";
    static constexpr code_set accepts = complex_codes;
    static constexpr long parallel_threshold = unary::copy_rule_threshold;
    struct rule {
        template <class T> auto operator()(T x) const { return x.real(); }
    };
};

struct imag_part_fn {
    static constexpr const char* name = "imag";
    static constexpr code_set accepts = complex_codes;
    static constexpr long parallel_threshold = unary::copy_rule_threshold;
    struct rule {
        template <class T> auto operator()(T x) const { return x.imag(); }
    };
};

// The imaginary part of a real element, in the class a real input keeps (char and logical
// give double).
struct zero_imag_fn {
    // Shares its name with imag_part_fn, as both serve one builtin and builtin_imag picks between
    // them by type code.
    static constexpr const char* name = "imag";
    static constexpr code_set accepts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};
    static constexpr long parallel_threshold = unary::copy_rule_threshold;
    struct rule {
        // The element's value is ignored, so NaN and Inf also give 0; only its type matters.
        template <class T> auto operator()(T) const {
            if constexpr (std::is_same_v<T, char> || std::is_same_v<T, bool>) return 0.0;
            else return T(0);
        }
    };
};

// The attribute holds only while arg_error throws; returning from here would be undefined
// behaviour.
[[noreturn]] void refuse_part(int code) { math_msg::arg_error("暂不支持输入类型 %s 的数据。", type_str(code)); }

// Relies on the unsigned codes being consecutive in the type enumeration.
bool is_unsigned_code(int code) { return code >= ZA_UINT8 && code <= ZA_UINT64; }

za_obj duration_magnitude(const za_obj& v) {
    auto* result = new duration(v.payload<duration>());
    // The holder takes the raw pointer at once, so an exception in the steps below does not leak
    // the copy.
    za_obj holder(ZA_DURATION, result);
    matrix<double>& d = result->data();
    // The loop indexes the elements as one flat block, so the matrix is made contiguous first. The
    // data pointer is taken afterwards, because this assignment may replace the buffer.
    d = d.contiguous();
    double* x = d.data();
    engine::run_items(d.size(), unary::copy_rule_threshold, [&](long first, long last) {
        for (long i = first; i < last; ++i) x[i] = std::fabs(x[i]);
    });
    return holder;
}

// A sparse array of the input's size without stored entries.
template <class Out, class In> za_obj empty_sparse_like(const za_obj& v) {
    // In must be the element type the payload really stores, while Out sets the element type and
    // code of the result. A 3-by-4 logical input read with Out = double gives a 3-by-4 double
    // array whose zeros are all implicit.
    const auto& s = v.payload<sparse_matrix<In>>();
    return za_obj(unary::sparse_code_of<Out>, new sparse_matrix<Out>(s.rows(), s.cols(), 0));
}

}  // namespace

void builtin_abs(value_inputs& in, value_outputs& out) {
    unary::check_counts(in, out);
    unary::ensure_outputs(out);
    const za_obj& v = *in[0];
    if (is_unsigned_code(v.type())) {
        // Already its own magnitude: the result shares the payload.
        *out[0] = v;
        return;
    }
    if (v.type() == ZA_DURATION) {
        // The result is finished in a local before the output is written, so an exception leaves
        // the output slot untouched.
        za_obj result = duration_magnitude(v);
        *out[0] = std::move(result);
        return;
    }
    unary::unary_map<abs_fn>(in, out);
}

namespace {
const scalar_rule_registrar abs_scalar{"abs", {builtin_abs, 1, &unary_scalar<abs_fn::rule>}};
}  // namespace

void builtin_real(value_inputs& in, value_outputs& out) {
    unary::check_counts(in, out);
    unary::ensure_outputs(out);
    const int code = in[0]->type();
    // Depends on the order of the codes from ZA_INT8 to ZA_SINGLE. Char and logical values are
    // their own real part too, but they are converted in a later branch instead of being passed
    // on.
    if ((code >= ZA_INT8 && code <= ZA_SINGLE) || code == ZA_SPARSE_DOUBLE || code == ZA_SPARSE_SINGLE) {
        *out[0] = *in[0];
    } else if (complex_codes.has(code)) {
        unary::unary_map<real_part_fn>(in, out);
    } else if (code == ZA_CHAR || code == ZA_LOGICAL) {
        out[0] = matrix_numeric_cast<9>(in[0]);
    } else if (code == ZA_SPARSE_LOGICAL) {
        out[0] = matrix_numeric_cast<26>(in[0]);
    } else {
        refuse_part(code);
    }
}

void builtin_imag(value_inputs& in, value_outputs& out) {
    unary::check_counts(in, out);
    unary::ensure_outputs(out);
    const za_obj& v = *in[0];
    const int code = v.type();
    if (complex_codes.has(code)) {
        unary::unary_map<imag_part_fn>(in, out);
    } else if (zero_imag_fn::accepts.has(code)) {
        // Dense real input gets explicit zeros here; the sparse cases below build an array with no
        // stored entries instead.
        unary::unary_map<zero_imag_fn>(in, out);
    } else if (code == ZA_SPARSE_DOUBLE) {
        *out[0] = empty_sparse_like<double, double>(v);
    } else if (code == ZA_SPARSE_LOGICAL) {
        *out[0] = empty_sparse_like<double, bool>(v);
    } else if (code == ZA_SPARSE_SINGLE) {
        *out[0] = empty_sparse_like<float, float>(v);
    } else {
        refuse_part(code);
    }
}

// The int8(-128) example in this text describes the wraparound in magnitude, so the two must
// change together.
const char* const abs_help =
    "\nabs 绝对值和复数的模。\n\n    Y = abs(X) 返回数组 X 中每个元素的绝对值。如果 X 是复数，abs(X) 返回复数的模。\n"
    "    有符号整数的最小值保持不变，例如 abs(int8(-128)) 为 -128。\n    \n示例：\n    A = [-1.5, 2, -3];\n"
    "    B = abs(A)\n    abs(3+4i)\n";
const char* const real_help = "\nreal 复数的实部。\n\n    real(Z) \n    返回复数数组 Z 元素的实部。   \n\n示例：\n    Z = 2 + 3i\n    X = real(Z)\n";
const char* const imag_help =
    "\nimag 复数的虚部。\n\n    imag(Z) \n    返回复数数组 Z 元素的虚部。实数数组的虚部为零。\n\n示例：\n    Z = 2 + 3i\n    Y = imag(Z)\n";

}  // namespace zelv::internal
