// The circular functions, their reciprocals and the conversions between radians and degrees.
#include <cmath>
#include <complex>

#include "unary/elementary_builtins.hpp"
#include "unary/unary_engine_impl.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv::internal {

namespace {

using unary::all_floating;
using unary::code_set;

// Reciprocals divide in the element's own precision; a complex one is the full complex
// quotient, so 1 / (0 + 0i) is Inf + NaN*i and a quotient by an infinity is zero.
template <class T> T reciprocal(T x) { return T(1) / x; }

// Radians and degrees convert in double, the product first, then the quotient.
template <class T> T scaled(T x, double times, double over) {
    // The factor is real, so both parts are scaled alike and independently.
    if constexpr (is_complex_elem<T>) {
        using R = typename T::value_type;
        // The arithmetic stays in double even for single parts, which are rounded once, by the
        // final cast.
        return T(static_cast<R>((double(x.real()) * times) / over), static_cast<R>((double(x.imag()) * times) / over));
    } else {
        // 90 degrees becomes 90 * pi = 282.743..., then over 180 gives 1.5707...
        return static_cast<T>((double(x) * times) / over);
    }
}

// The double nearest to pi, shared by both conversions. Being slightly off the true value, it
// makes sin(pi) about 1.2e-16 and not zero.
constexpr double pi = 3.141592653589793;

struct sin_fn {
    static constexpr const char* name = "sin";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // The overload follows T, so single stays single and complex elements use the complex
        // sine. A real infinity gives NaN.
        template <class T> T operator()(T x) const { return std::sin(x); }
    };
};

// Cosine maps 0 to 1, so the zeros of an input do not stay zeros, unlike with sine and tangent.
struct cos_fn {
    static constexpr const char* name = "cos";
    static constexpr code_set accepts = all_floating;
    struct rule {
        template <class T> T operator()(T x) const { return std::cos(x); }
    };
};

struct tan_fn {
    static constexpr const char* name = "tan";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // No double equals pi/2 exactly, so the tangent there is large but finite, about 1.6e16.
        template <class T> T operator()(T x) const { return std::tan(x); }
    };
};

struct sec_fn {
    static constexpr const char* name = "sec";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // Rounded twice, once by the cosine and once by the division, so the last digit can differ
        // from a directly computed secant.
        template <class T> T operator()(T x) const { return reciprocal(std::cos(x)); }
    };
};

struct csc_fn {
    static constexpr const char* name = "csc";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // Sine keeps the sign of a zero, so a real 0 gives Inf and -0 gives -Inf.
        template <class T> T operator()(T x) const { return reciprocal(std::sin(x)); }
    };
};

struct cot_fn {
    static constexpr const char* name = "cot";
    static constexpr code_set accepts = all_floating;
    struct rule {
        // Goes through the tangent and not cos/sin: a real zero gives an infinity of its own sign,
        // and the double nearest pi/2 gives about 6e-17 instead of 0.
        template <class T> T operator()(T x) const { return reciprocal(std::tan(x)); }
    };
};

struct deg2rad_fn {
    static constexpr const char* name = "deg2rad";
    static constexpr code_set accepts = all_floating;
    // One product and one quotient cost far less than a library sine, so the conversions name the
    // threshold for cheap rules, which the circular functions above do not.
    static constexpr long parallel_threshold = unary::cheap_rule_threshold;
    struct rule {
        template <class T> T operator()(T x) const { return scaled(x, pi, 180.0); }
    };
};

struct rad2deg_fn {
    static constexpr const char* name = "rad2deg";
    static constexpr code_set accepts = all_floating;
    static constexpr long parallel_threshold = unary::cheap_rule_threshold;
    struct rule {
        // The same helper with the factors exchanged: 3.14 becomes 565.2, then over pi about
        // 179.909.
        template <class T> T operator()(T x) const { return scaled(x, 180.0, pi); }
    };
};

}  // namespace

// These entries pass their lists on untouched; what differs between the functions sits in the
// descriptor given to unary_map.
void builtin_sin(value_inputs& in, value_outputs& out) { unary::unary_map<sin_fn>(in, out); }
void builtin_cos(value_inputs& in, value_outputs& out) { unary::unary_map<cos_fn>(in, out); }
void builtin_tan(value_inputs& in, value_outputs& out) { unary::unary_map<tan_fn>(in, out); }

namespace {
// The scalar rows reuse the nested rule of each descriptor, so a single value and an array element
// are computed by the same expression. A change to a rule therefore reaches both.
const scalar_rule_registrar sin_scalar{"sin", {builtin_sin, 1, &unary_scalar<sin_fn::rule>}};
const scalar_rule_registrar cos_scalar{"cos", {builtin_cos, 1, &unary_scalar<cos_fn::rule>}};
const scalar_rule_registrar tan_scalar{"tan", {builtin_tan, 1, &unary_scalar<tan_fn::rule>}};
}  // namespace
void builtin_sec(value_inputs& in, value_outputs& out) { unary::unary_map<sec_fn>(in, out); }
void builtin_csc(value_inputs& in, value_outputs& out) { unary::unary_map<csc_fn>(in, out); }
void builtin_cot(value_inputs& in, value_outputs& out) { unary::unary_map<cot_fn>(in, out); }
void builtin_deg2rad(value_inputs& in, value_outputs& out) { unary::unary_map<deg2rad_fn>(in, out); }
void builtin_rad2deg(value_inputs& in, value_outputs& out) { unary::unary_map<rad2deg_fn>(in, out); }

const char* const sin_help =
    "\nsin 参数的正弦，以弧度为单位。\n\n    Y = sin(X) 返回 X 各元素的正弦。\n    该函数同时接受实数和复数输入。\n"
    "    对于 X 的实数值，sin(X) 返回区间 [-1, 1] 内的实数值。\n    对于 X 的复数值，sin(X) 返回复数值。\n    \n示例：\n"
    "    A=[1,2,3;2,3,4];\n    B = sin(A)\n";
const char* const cos_help =
    "\ncos 参数的余弦，以弧度为单位。\n\n    Y = cos(X) 返回 X 各元素的余弦。\n    该函数同时接受实数和复数输入。\n"
    "    对于 X 的实数值，cos(X) 返回区间 [-1, 1] 内的实数值。\n    对于 X 的复数值，cos(X) 返回复数值。\n    \n示例：\n"
    "    A=[1,2,3;2,3,4];\n    B = cos(A)\n";
const char* const tan_help =
    "\ntan 参数的正切，以弧度为单位。\n\n    Y = tan(X) 返回 X 的每个元素的正切。\n    该函数同时接受实数和复数输入。\n"
    "    对于 X 的实数值，tan(X) 返回区间 [-inf, inf] 内的实数值。\n    对于 X 的复数值，tan(X) 返回复数值。\n    \n示例：\n"
    "    A=[1,2,3;2,3,4];\n    B = tan(A)\n";
// The ranges in the text follow from |cos(x)| <= 1: the reciprocal of such a value cannot fall
// strictly between -1 and 1, and a cosine of 0.5, for example, gives 2.
const char* const sec_help =
    "\nsec 参数的正割，以弧度为单位。\n\n    Y = sec(X) 返回 X 的元素的正割。sec 函数按元素处理数组。该函数同时接受实数和复数输入。\n"
    "    对于 X 的实数值，sec(X) 返回区间 [-inf, -1] 和 [1, inf] 内的实数值。\n    对于 X 的复数值，sec(X) 返回复数值。\n"
    "    \n示例：\n    A=[1,2,3;2,3,4];\n    B = sec(A)\n";
const char* const csc_help =
    "\ncsc 参数的余割，以弧度为单位。\n\n    Y = csc(X) 返回 X 各元素的余割，即 1 ./ sin(X)。\n    该函数同时接受实数和复数输入。\n"
    "    \n示例：\n    A=[1,2,3;2,3,4];\n    B = csc(A)\n";
const char* const cot_help =
    "\ncot 参数的余切，以弧度为单位。\n\n    Y = cot(X) 返回 X 各元素的余切，即 1 ./ tan(X)。\n    该函数同时接受实数和复数输入。\n"
    "    \n示例：\n    A=[1,2,3;2,3,4];\n    B = cot(A)\n";
// The example yields about 3.1416, 1.5708 and 6.2832.
const char* const deg2rad_help =
    "\ndeg2rad 将角从以度为单位转换为以弧度为单位\n\n    R = deg2rad(D) 将D的每个元素从度转换为弧度\n"
    "    D的数据类型可以是single或者double\n    D可以是稠密矩阵或者稀疏矩阵\n    D可以是实数或者复数\n\n示例：\n"
    "    A = [180,90,360];\n    B = deg2rad(A)\n";
const char* const rad2deg_help =
    "\nrad2deg 将角从以弧度为单位转换为以度为单位\n\n    D = rad2deg(R) 将R的每个元素从弧度转换为度\n"
    "    R的数据类型可以是single或者double\n    R可以是稠密矩阵或者稀疏矩阵\n    R可以是实数或者复数\n\n示例：\n"
    "    A = [3.14,1.57,6.28];\n    B = rad2deg(A)\n";

}  // namespace zelv::internal
