// The error functions of real arguments: erf and erfc from the math library, their inverses
// from Boost.Math (called only strictly inside their domain; the ends and everything outside
// are decided here), and the scaled erfcx.
#include <cmath>
#include <limits>

#include <boost/math/special_functions/erf.hpp>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_math/erfcx.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "unary/erfcx_array.hpp"
#include "unary/unary_engine_impl.hpp"

namespace zelv::internal {

namespace {

using unary::code_set;
using unary::real_floating;

template <class R> constexpr R inf = std::numeric_limits<R>::infinity();
template <class R> constexpr R nan = std::numeric_limits<R>::quiet_NaN();

struct erf_rule {
    template <class R> R operator()(R x) const { return std::erf(x); }
};

struct erfc_rule {
    template <class R> R operator()(R x) const { return std::erfc(x); }
};

// An inverse from Boost strictly inside (Lo, Hi); the ends are the poles, everything outside
// and NaN the positive quiet NaN.
template <int Lo, int Hi, bool RisingAtHi> struct inverse_rule {
    template <class R> R operator()(R x) const {
        if (x > Lo && x < Hi) {
            if constexpr (RisingAtHi) return boost::math::erf_inv(x);
            else return boost::math::erfc_inv(x);
        }
        if (x == Lo) return RisingAtHi ? -inf<R> : inf<R>;
        if (x == Hi) return RisingAtHi ? inf<R> : -inf<R>;
        return nan<R>;
    }
};
using erfinv_rule = inverse_rule<-1, 1, true>;
using erfcinv_rule = inverse_rule<0, 2, false>;

struct erfcx_rule {
    template <class R> R operator()(R x) const { return zelv::erfcx(x); }
    template <class R> static void fill(const R* in, R* out, long n) { erfcx_array(in, out, n); }
};

template <class Rule, const char* Name, code_set Accepts = real_floating> struct error_builtin {
    static constexpr const char* name = Name;
    static constexpr code_set accepts = Accepts;
    using rule = Rule;
};

constexpr char erf_name[] = "erf", erfc_name[] = "erfc", erfinv_name[] = "erfinv", erfcinv_name[] = "erfcinv",
               erfcx_name[] = "erfcx";

template <class Desc> void entry(value_inputs& in, value_outputs& out) { unary::unary_map<Desc>(in, out); }

// erfcx takes dense real arrays only and refuses the rest with a message of its own.
void erfcx_entry(value_inputs& in, value_outputs& out) {
    unary::check_counts(in, out);
    const int code = in[0]->type();
    if (code != ZA_DOUBLE && code != ZA_SINGLE) math_msg::arg_error("不支持的数据类型。");
    unary::unary_map<error_builtin<erfcx_rule, erfcx_name, code_set{ZA_DOUBLE, ZA_SINGLE}>>(in, out);
}

const builtin_row builtin_table[] = {
    {erf_name, entry<error_builtin<erf_rule, erf_name>>,
     "\nerf 误差函数。\n\n    Y = erf(X) 返回 X 各元素的误差函数值，即 2/sqrt(pi) 乘以 exp(-t^2) 从 0 到 x 的积分。\n"
     "    X 必须是实数。\n\n示例：\n    erf([-1 0 0.5 Inf])\n"},
    {erfc_name, entry<error_builtin<erfc_rule, erfc_name>>,
     "\nerfc 补余误差函数。\n\n    Y = erfc(X) 返回 X 各元素的补余误差函数值，即 1 - erf(X)，对较大的 X 也不损失精度。\n"
     "    X 必须是实数。\n\n示例：\n    erfc([-Inf 0 1 10])\n"},
    {erfinv_name, entry<error_builtin<erfinv_rule, erfinv_name>>,
     "\nerfinv 逆误差函数。\n\n    Y = erfinv(X) 返回 X 各元素的逆误差函数值，满足 erf(Y) = X。\n"
     "    X 必须是实数；erfinv(1) 为 Inf，erfinv(-1) 为 -Inf，区间 [-1, 1] 之外为 NaN。\n\n示例：\n    erfinv([-1 0 0.5 1])\n"},
    {erfcinv_name, entry<error_builtin<erfcinv_rule, erfcinv_name>>,
     "\nerfcinv 逆补余误差函数。\n\n    Y = erfcinv(X) 返回 X 各元素的逆补余误差函数值，满足 erfc(Y) = X。\n"
     "    X 必须是实数；erfcinv(0) 为 Inf，erfcinv(2) 为 -Inf，区间 [0, 2] 之外为 NaN。\n\n示例：\n    erfcinv([0 0.5 1 2])\n"},
    {erfcx_name, erfcx_entry,
     "\nerfcx 换算补余误差函数。\n\n    erfcx(x) 为 x 的每个元素返回换算补余误差函数的值。\n"
     "    使用 erfcx 函数替换包含 exp(x^2)*erfc(x) 的表达式以避免下溢或溢出错误。\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
