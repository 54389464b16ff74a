// The hyperbolic functions, their reciprocals and the inverse hyperbolic sine.
#include <cmath>
#include <complex>
#include <limits>

#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::all_floating;
using unary::code_set;

// The full complex quotient for complex elements, as for the circular reciprocals.
template <class T> T reciprocal(T x) { return T(1) / x; }

// Seven elementwise builtins are built here from one pattern: a descriptor type holds a name, the
// accepted type codes and a nested rule, and a thin builtin function hands the descriptor to
// unary::unary_map together with the input and output lists. The rule maps one element to a result
// of the same type, so real input gives real output and complex input gives complex output. The
// three reciprocal functions compute the base function first and then invert it through
// reciprocal. For sinh, cosh and tanh the same rule is also registered in a scalar form, so both
// routes share one formula.
struct sinh_fn {
    static constexpr const char* name = "sinh";
    static constexpr code_set accepts = all_floating;
    struct rule {
        template <class T> T operator()(T x) const {
            if constexpr (is_complex_elem<T>) {
                // An infinite or NaN imaginary part gives NaN in both parts, whatever the real part.
                using R = typename T::value_type;
                // Without this early return std::sinh would follow the C rules for complex
                // arguments, where 0 + Inf i has a zero real part and Inf + Inf i an infinite one.
                // The csch rule calls std::sinh itself, so a change here does not reach it.
                if (!std::isfinite(x.imag()))
                    return T(std::numeric_limits<R>::quiet_NaN(), std::numeric_limits<R>::quiet_NaN());
            }
            return std::sinh(x);
        }
    };
};

struct cosh_fn {
    static constexpr const char* name = "cosh";
    static constexpr code_set accepts = all_floating;
    struct rule {
        template <class T> T operator()(T x) const { return std::cosh(x); }
    };
};

struct tanh_fn {
    static constexpr const char* name = "tanh";
    static constexpr code_set accepts = all_floating;
    struct rule {
        template <class T> T operator()(T x) const { return std::tanh(x); }
    };
};

struct sech_fn {
    static constexpr const char* name = "sech";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // For real x cosh is at least 1, so the division cannot hit zero. When cosh overflows to
        // Inf, for doubles beyond about 710.5 in magnitude, the quotient becomes 0: sech(800) is 1
        // / Inf = 0.
        template <class T> T operator()(T x) const { return reciprocal(std::cosh(x)); }
    };
};

struct csch_fn {
    static constexpr const char* name = "csch";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // A real zero gives a signed infinity by IEEE division, as sinh keeps the sign of zero:
        // csch(-0) is -Inf. An overflowing sinh gives a zero of the same sign.
        template <class T> T operator()(T x) const { return reciprocal(std::sinh(x)); }
    };
};

struct coth_fn {
    static constexpr const char* name = "coth";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // Large real arguments settle at exactly 1 or -1 because tanh rounds to that value first;
        // x = 0 gives Inf.
        template <class T> T operator()(T x) const { return reciprocal(std::tanh(x)); }
    };
};

struct asinh_fn {
    static constexpr const char* name = "asinh";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // The real inverse is defined on the whole real line, so no switch to a complex result is
        // needed, unlike acosh.
        template <class T> T operator()(T x) const { return std::asinh(x); }
    };
};

}  // namespace

void builtin_sinh(value_inputs& in, value_outputs& out) { unary::unary_map<sinh_fn>(in, out); }
void builtin_cosh(value_inputs& in, value_outputs& out) { unary::unary_map<cosh_fn>(in, out); }
void builtin_tanh(value_inputs& in, value_outputs& out) { unary::unary_map<tanh_fn>(in, out); }

namespace {
// The object exists for the effect of its constructor during static initialization. Its scalar
// function is instantiated on sinh_fn::rule, the rule the array builtin uses, so an edit to that
// rule changes both.
const scalar_rule_registrar sinh_scalar{"sinh", {builtin_sinh, 1, &unary_scalar<sinh_fn::rule>}};
const scalar_rule_registrar cosh_scalar{"cosh", {builtin_cosh, 1, &unary_scalar<cosh_fn::rule>}};
const scalar_rule_registrar tanh_scalar{"tanh", {builtin_tanh, 1, &unary_scalar<tanh_fn::rule>}};
}  // namespace
void builtin_sech(value_inputs& in, value_outputs& out) { unary::unary_map<sech_fn>(in, out); }
void builtin_csch(value_inputs& in, value_outputs& out) { unary::unary_map<csch_fn>(in, out); }
void builtin_coth(value_inputs& in, value_outputs& out) { unary::unary_map<coth_fn>(in, out); }
void builtin_asinh(value_inputs& in, value_outputs& out) { unary::unary_map<asinh_fn>(in, out); }

// A const pointer at namespace scope has internal linkage unless an earlier declaration makes it
// extern, so other units can use these texts only through such a declaration.
const char* const sinh_help =
    "\nsinh 双曲正弦，所有的角度都以弧度表示。\n\n    Y = sinh(X) 返回 X 各元素的双曲正弦。\n    该函数同时接受实数和复数输入。\n\n"
    "示例：\n    X = [0 pi 2*pi 3*pi];\n    Y = sinh(X)\n";
const char* const cosh_help =
    "\ncosh 双曲余弦，所有的角度都以弧度表示。\n\n    Y = cosh(X) 返回 X 各元素的双曲余弦。\n    该函数同时接受实数和复数输入。\n\n"
    "示例：\n    X = [0 pi 2*pi 3*pi];\n    Y = cosh(X)\n";
const char* const tanh_help =
    "\ntanh 双曲正切，所有的角度都以弧度表示。\n\n    Y = tanh(X) 返回 X 的元素的双曲正切。\n    tanh 函数按元素处理数组。\n"
    "    该函数同时接受实数和复数输入。\n\n    \n示例：\n    X = [0 pi 2*pi 3*pi];\n    Y = tanh(X)\n";
const char* const sech_help =
    "\nsech 双曲正割，所有的角度都以弧度表示。\n\n    Y = sech(X) 返回 X 各元素的双曲正割。\n    该函数同时接受实数和复数输入。\n"
    "    \n示例：\n    X = [0 pi 2*pi 3*pi];\n    Y = sech(X)\n";
const char* const csch_help =
    "\ncsch 双曲余割，所有的角度都以弧度表示。\n\n    Y = csch(X) 返回 X 各元素的双曲余割，即 1 ./ sinh(X)。\n"
    "    该函数同时接受实数和复数输入。\n    \n示例：\n    X = [1 2 3];\n    Y = csch(X)\n";
const char* const coth_help =
    "\ncoth 双曲余切，所有的角度都以弧度表示。\n\n    Y = coth(X) 返回 X 各元素的双曲余切，即 1 ./ tanh(X)。\n"
    "    该函数同时接受实数和复数输入。\n    \n示例：\n    X = [1 2 3];\n    Y = coth(X)\n";
const char* const asinh_help =
    "\nasinh 反双曲正弦。\n\n    Y = asinh(X) 返回 X 各元素的反双曲正弦。\n    该函数同时接受实数和复数输入。\n    \n示例：\n"
    "    X = [-2 0 2];\n    Y = asinh(X)\n";

}  // namespace zelv::internal
