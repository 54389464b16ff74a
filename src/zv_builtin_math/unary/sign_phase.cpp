// Signum, complex conjugate and phase angle.
#include <algorithm>
#include <cmath>
#include <complex>
#include <type_traits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::code_set;

// Element rules for signum, conjugate and phase angle are handed to the shared unary engine, with
// shortcuts where the type alone settles the answer. Signum goes straight to the engine and
// branches on the element type inside its rule. Conjugate copies real values and converts logical
// ones, so its rule sees complex elements only; angle builds zeros for char and logical input
// without reading the elements. The complex code list serves twice, as the inputs of the conjugate
// rule and as the costlier class in signum's parallel threshold.
constexpr code_set complex_codes{11, 12, 28, 29};

struct sign_fn {
    static constexpr const char* name = "sign";
    // A code added here needs a branch in the rule that suits its element type.
    static constexpr code_set accepts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 26, 27, 28, 29, 30};
    // A complex element costs a modulus and two divisions, a real one just comparisons, so the two
    // get different thresholds.
    static constexpr long parallel_threshold_for(int code) {
        return complex_codes.has(code) ? unary::libm_rule_threshold : unary::cheap_rule_threshold;
    }
    struct rule {
        // The return type is deduced because bool and char yield double, while the other elements
        // keep their own type.
        template <class T> auto operator()(T x) const {
            if constexpr (is_complex_elem<T>) {
                // A zero keeps its value, as a real zero does: z/|z| would be NaN there.
                if (x.real() == 0 && x.imag() == 0) return T(0);
                // 3 - 4i has modulus 5 and becomes 0.6 - 0.8i.
                const auto m = std::abs(x);
                return T(x.real() / m, x.imag() / m);
            } else if constexpr (std::is_same_v<T, bool>) {
                return x ? 1.0 : 0.0;
            } else if constexpr (std::is_same_v<T, char>) {
                // A char byte counts as a signed 8-bit number.
                const auto c = static_cast<signed char>(x);
                // Byte 0xE4 reads as -28 and gives -1, whether or not plain char is signed on the
                // platform.
                return c < 0 ? -1.0 : c > 0 ? 1.0 : 0.0;
            } else if constexpr (std::is_floating_point_v<T>) {
                // NaN passes; both zeros give +0.
                return x > 0 ? T(1) : x < 0 ? T(-1) : x == 0 ? T(0) : x;
            } else if constexpr (std::is_unsigned_v<T>) {
                // An unsigned value is never below zero, so being non-zero is the whole answer.
                return T(x != 0);
            } else {
                // For -7 the comparisons give 0 - 1 = -1, with no branch.
                return T((x > 0) - (x < 0));
            }
        }
    };
};

struct conj_fn {
    static constexpr const char* name = "conj";
    static constexpr code_set accepts = complex_codes;
    // The rule does little more than move data, hence the threshold meant for copies.
    static constexpr long parallel_threshold = unary::copy_rule_threshold;
    struct rule {
        // Negation flips the sign bit only: +0 and -0 trade places, a NaN keeps its payload.
        template <class T> T operator()(T x) const { return T(x.real(), -x.imag()); }
    };
};

struct angle_fn {
    static constexpr const char* name = "angle";
    static constexpr code_set accepts = unary::all_floating;
    struct rule {
        // Using atan2 takes the quadrant from both signs and needs no division: -1 - 1i gives
        // -3*pi/4, about -2.356. A real element has a positive zero as its imaginary part, so 3
        // gives 0 and -2 gives pi.
        template <class T> auto operator()(T x) const {
            if constexpr (is_complex_elem<T>) return std::atan2(x.imag(), x.real());
            else return std::atan2(T(0), x);
        }
    };
};

}  // namespace

void builtin_sign(value_inputs& in, value_outputs& out) { unary::unary_map<sign_fn>(in, out); }

namespace {
const scalar_rule_registrar sign_scalar{"sign", {builtin_sign, 1, &unary_scalar<sign_fn::rule>}};
}  // namespace

void builtin_conj(value_inputs& in, value_outputs& out) {
    // The type of in[0] is read before the engine is reached, so the counts have to be checked
    // here.
    unary::check_counts(in, out);
    const int code = in[0]->type();
    unary::ensure_outputs(out);
    // Relies on the integer and real floating codes lying together from ZA_INT8 to ZA_SINGLE; the
    // sparse real ones are named singly.
    if ((code >= ZA_INT8 && code <= ZA_SINGLE) || code == ZA_SPARSE_DOUBLE || code == ZA_SPARSE_SINGLE) {
        *out[0] = *in[0];
    } else if (code == ZA_LOGICAL) {
        out[0] = matrix_numeric_cast<9>(in[0]);
    } else if (code == ZA_SPARSE_LOGICAL) {
        out[0] = matrix_numeric_cast<26>(in[0]);
    } else {
        // Types not handled above are left to conj_fn's accepted list, which holds complex codes
        // only.
        unary::unary_map<conj_fn>(in, out);
    }
}

void builtin_angle(value_inputs& in, value_outputs& out) {
    unary::check_counts(in, out);
    const za_obj& v = *in[0];
    const int code = v.type();
    if (code == ZA_CHAR || code == ZA_LOGICAL) {
        // Only the shape is needed, so the payload is viewed as matrix_base and one branch serves
        // both element types.
        auto* zeros = new matrix<double>(v.payload<matrix_base>().dim_vec());
        std::fill(zeros->data(), zeros->data() + zeros->size(), 0.0);
        za_obj result(ZA_DOUBLE, zeros);
        unary::ensure_outputs(out);
        *out[0] = std::move(result);
    } else if (code == ZA_SPARSE_LOGICAL) {
        const auto& s = v.payload<sparse_matrix<bool>>();
        // An all-zero sparse result stores no entries, hence the capacity of 0.
        za_obj result(ZA_SPARSE_DOUBLE, new sparse_matrix<double>(s.rows(), s.cols(), 0));
        unary::ensure_outputs(out);
        *out[0] = std::move(result);
    } else if (angle_fn::accepts.has(code)) {
        unary::unary_map<angle_fn>(in, out);
    } else {
        math_msg::arg_error("参数 1 必须为浮点、字符、或逻辑类型矩阵。");
    }
}

const char* const sign_help =
    "\nsign 符号函数。\n\n    Y = sign(x) 返回与 x 大小相同的数组 Y，其中 Y 的每个元素是：\n    1，如果 x 的对应元素大于 0；\n"
    "    0，如果 x 的对应元素等于 0；\n    -1，如果 x 的对应元素小于 0。\n    x./abs(x)，如果 x 为复数。\n";
const char* const conj_help =
    "\nconj 计算复共轭。\n\n    Zc = conj(Z) 返回 Z 中每个元素的复共轭。如果 Z 是实数则返回 Z 本身。\n\n"
    "    输入参数 Z 可以是任意数值类型矩阵（稠密或稀疏），但不能是字符或逻辑类型。\n";
const char* const angle_help =
    "\nangle 相位角。\n\n    theta = angle(z) 为复数数组 z 的每个元素返回区间 (-pi,pi] 中的相位角。\n"
    "    如果 z 的元素是非负实数，则 angle 返回 0。如果 z 的元素是负实数，则 angle 返回 pi。\n"
    "    theta 中的角度表示为 z = abs(z).*exp(i*theta)。\n";

}  // namespace zelv::internal
