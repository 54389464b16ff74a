// isapprox: elementwise approximate equality under a relative and an absolute tolerance.
#include <cmath>
#include <string>
#include <variant>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "binary/binary_builtins.hpp"
#include "message.hpp"
#include "predicates/approx/approx_rule.hpp"
#include "predicates/approx/isapprox.hpp"

namespace zelv::internal {

// Only the template's declaration is visible here, so each code listed in by_first needs one
// explicit instantiation in some unit, or linking fails.
extern template void isapprox_dense_first<1>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<2>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<3>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<4>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<5>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<6>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<7>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<8>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<9>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<10>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<11>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
extern template void isapprox_dense_first<12>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);

namespace {

// Relies on consecutive codes. Every code accepted here must also have a slot in by_first, which
// is indexed by code minus 1.
bool is_dense_numeric(int code) { return code >= ZA_INT8 && code <= ZA_COMPLEX_SINGLE; }

// 64-bit integers must convert to doubles exactly (up to 2^53 in magnitude).
void check_integer_range(const za_obj& v) {
    constexpr double limit = 9007199254740992.0;
    auto refuse = [] { msg::arg_error("输入数据中存在一个或多个数值过大，无法在不损失精度的情况下计算近似相等性。"); };
    // Other types skip the scan: narrower integers and floating values widen to double unchanged.
    if (v.type() == ZA_INT64) {
        const auto& m = v.payload<matrix<long>>();
        for (auto it = m.begin(); it != m.end(); ++it)
            if (std::fabs(static_cast<double>(*it)) > limit) refuse();
    } else if (v.type() == ZA_UINT64) {
        const auto& m = v.payload<matrix<unsigned long>>();
        for (auto it = m.begin(); it != m.end(); ++it)
            if (static_cast<double>(*it) > limit) refuse();
    }
}

// A named level gives one number, used as both the relative and the absolute tolerance; which
// column applies depends on the operand types.
struct level {
    const char* name;
    double in_double, in_single;
};

// Names are matched by prefix, so a new name can make a short form ambiguous. Today 't', 'l',
// 'veryt' and 'veryl' are the shortest unique forms.
constexpr level k_levels[] = {
    {"verytight", 1e-15, 5e-7},
    {"tight", 1e-12, 1e-6},
    {"loose", 1e-8, 1e-4},
    {"veryloose", 1e-3, 1e-2},
};

const char* const k_level_message =
    "容差级别必须是以下四种之一：'verytight'（极严）、'tight'（严格）、'loose'（宽松）或'veryloose'（极宽）。";

// Accepts any unambiguous prefix in any letter case: 'LOO' becomes 'loo', matches only 'loose',
// and yields 1e-8, or 1e-4 for single.
double level_tolerance(const std::shared_ptr<const za_obj>& arg, bool single) {
    if (!is_text_scalar(*arg)) msg::arg_error(k_level_message);
    const std::string text = arg->as_string();
    std::string lower = text;
    // tolower is undefined for negative char values, hence the cast to unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const level* found = nullptr;
    int matches = 0;
    for (const level& l : k_levels)
        if (std::string_view(l.name).starts_with(lower)) {
            found = &l;
            ++matches;
        }
    // The code relies on arg_error not returning: with no match, found is still null at the return
    // below.
    if (matches == 0) msg::arg_error(k_level_message);
    // 'very' fits two names and is refused. Empty text is a prefix of all four; the message quotes
    // the text as typed.
    if (matches > 1 || text.empty()) msg::arg_error("输入具有多义性： '%s'", text.c_str());
    return single ? found->in_single : found->in_double;
}

// A finite, non-negative real scalar (below 1 when `below_one`), else message.
double tolerance_value(const NameValueParser::option_value& v, bool below_one, const char* message) {
    double x = 0;
    try {
        x = std::get<std::shared_ptr<const za_obj>>(v)->as_double();
    } catch (const std::exception&) {
        // A failed conversion is reported with the caller's message, so the user sees which
        // tolerance was wrong.
        msg::arg_error(message);
    }
    // Written as !(x >= 0) so that NaN is refused too. Zero is accepted; with below_one, exactly 1
    // is not.
    if (!(x >= 0) || !std::isfinite(x) || (below_one && !(x < 1))) msg::arg_error(message);
    return x;
}

// Checks the operands first, then chooses by input count: two inputs take the defaults, three a
// named level, more the name-value options.
approx_tolerance tolerances(const value_inputs& in) {
    const int a = in[0]->type(), b = in[1]->type();
    // One sparse operand is enough to pass; its partner is checked later, in isapprox_sparse.
    if (!(is_dense_numeric(a) && is_dense_numeric(b)) && !is_sparse(a) && !is_sparse(b))
        msg::arg_error("参数类型无效。第一和第二参数必须是数值类型。");
    check_integer_range(*in[0]);
    check_integer_range(*in[1]);
    const bool single = a == ZA_SINGLE || a == ZA_COMPLEX_SINGLE || b == ZA_SINGLE || b == ZA_COMPLEX_SINGLE;
    if (in.size() == 2) {
        // The same numbers as the 'verytight' row of k_levels; change both together.
        const double d = single ? 5e-7 : 1e-15;
        return {d, d};
    }
    if (in.size() == 3) {
        const double d = level_tolerance(in[2], single);
        return {d, d};
    }
    NameValueParser parser;
    parser.add_generic_object_option("relativetolerance", nullptr);
    parser.add_generic_object_option("absolutetolerance", nullptr);
    const auto options = parser.parse(in, 2);
    const bool rel_given = !parser.is_default_value("relativetolerance");
    const bool abs_given = !parser.is_default_value("absolutetolerance");
    if (!rel_given && !abs_given) msg::arg_error("无效参数组合。需要指定相对容差或绝对容差级别。");
    // An omitted tolerance stays 0, so the other alone sets the bound. With only an absolute 0.5,
    // 10 and 10.4 are equal; with only a relative 0.01, the bound is 0.104 and they differ.
    approx_tolerance t;
    if (rel_given)
        t.rel = tolerance_value(options.at("relativetolerance"), true,
                                "相对容差必须为有限实数、非负的双精度或单精度数值，且严格小于1。");
    if (abs_given)
        t.abs = tolerance_value(options.at("absolutetolerance"), false,
                                "绝对容差必须为有限实数、非负的双精度（double）或单精度（single）数值。");
    return t;
}

void isapprox_dense(const value_inputs& in, value_outputs& out, const approx_tolerance& t) {
    // Only the two operands take part in shaping the result; a level or name-value inputs must not
    // reach prepare_result.
    const value_inputs operands{in[0], in[1]};
    // On false no kernel runs, and out stays as prepare_result left it.
    if (!binary::prepare_result(operands, out, ZA_LOGICAL)) return;
    using first_kernel = void (*)(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
    static constexpr first_kernel by_first[] = {
        isapprox_dense_first<1>, isapprox_dense_first<2>,  isapprox_dense_first<3>,  isapprox_dense_first<4>,
        isapprox_dense_first<5>, isapprox_dense_first<6>,  isapprox_dense_first<7>,  isapprox_dense_first<8>,
        isapprox_dense_first<9>, isapprox_dense_first<10>, isapprox_dense_first<11>, isapprox_dense_first<12>,
    };
    // Picks by the first operand's code; the kernel then picks by the second's. Both codes are in
    // range because tolerances refused other dense types and sparse operands never come here.
    by_first[in[0]->type() - 1](*in[0], *in[1], *out[0], approx_rule{t});
}

}  // namespace

void builtin_isapprox(value_inputs& in, value_outputs& out) {
    // Counts come first because tolerances reads in[0] and in[1] unconditionally and the result
    // goes to out[0].
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const approx_tolerance t = tolerances(in);
    if (is_sparse(in[0]->type()) || is_sparse(in[1]->type())) {
        // The result is built in a separate object, so out[0] is not replaced if the sparse
        // routine throws.
        auto result = std::make_shared<za_obj>();
        isapprox_sparse(*in[0], *in[1], *result, t);
        out[0] = std::move(result);
        return;
    }
    isapprox_dense(in, out, t);
}

// Repeats the default and level tolerances as text; keep it in step with tolerances and k_levels.
const char* const isapprox_help =
    "\n"
    "isapprox 确定近似相等\n"
    "\n"
    "    TF = isapprox(A, B) 判断两个输入数组中对应元素是否近似相等，并返回逻辑数组。当对应元素处于近似相等范围内时，TF 包含 1 "
    "(true)，否则为 0 (false)。默认相对容差和绝对容差均为 1e-15（若 A 或 B 为 single 类型则为 5e-7）。\n"
    "\n"
    "    TF = isapprox(A, B, tol) 通过容差级别 tol 设置相对和绝对容差，可选值为 \"verytight\"、\"tight\"、\"loose\" 或 "
    "\"veryloose\"。\n"
    "    - 'verytight' A 和 B 都为非 single 类型时容差为 1e-15，A 或 B 为 single 类型时容差为 5e-7。\n"
    "    - 'tight' A 和 B 都为非 single 类型时容差为 1e-12，A 或 B 为 single 类型时容差为 1e-6。\n"
    "    - 'loose' A 和 B 都为非 single 类型时容差为 1e-8，A 或 B 为 single 类型时容差为 1e-4。\n"
    "    - 'veryloose' A 和 B 都为非 single 类型时容差为 1e-3，A 或 B 为 single 类型时容差为 1e-2。\n"
    "\n"
    "    TF = isapprox(A, B, Name=Value) 使用名称-值参数指定选项。\n"
    "    - 'RelativeTolerance' 相对容差，类型为 double 或 single。\n"
    "    - 'AbsoluteTolerance' 绝对容差，类型为 double 或 single。\n";

}  // namespace zelv::internal
