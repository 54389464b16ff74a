// The builtin table of the inverse circular and hyperbolic functions and their degree forms.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "unary/inverse_functions.hpp"

namespace zelv::internal {

namespace {

// Each row binds a builtin name to the inverse_entry instantiation for its tag and to the help
// text, and the registrar below hands over the whole table. A call through a row runs
// inverse_entry, which looks up the tag's descriptor and passes it to the elementwise engine.
// Functions with a restricted real domain choose one rule for the whole array: acosh([0.5 2])
// takes the complex rule for both elements because 0.5 is below 1. The template is only declared
// in the header seen here, so the addresses are resolved at link time from the two units that
// instantiate it.
const builtin_row builtin_table[] = {
    {"asin", inverse_entry<inverse_fn::asin>,
     "\nasin 反正弦，以弧度为单位。\n\n    Y = asin(X) 返回 X 各元素的反正弦。\n    对于 X 在区间 [-1, 1] 内的实数值，asin(X) 返回区间 [-pi/2, pi/2] 中的值。\n"
     "    对于 X 在区间 [-1, 1] 之外的实数值以及 X 的复数值，asin(X) 返回复数值。\n\n示例：\n    asin([-1 0 0.5 2])\n"},
    {"asind", inverse_entry<inverse_fn::asind>,
     "\nasind 反正弦（以度为单位）。\n\n    Y = asind(X) 返回 X 各元素的反正弦（以度为单位）。\n"
     "    对于 X 在区间 [-1, 1] 之外的实数值以及 X 的复数值，asind(X) 返回复数值。\n\n示例：\n    asind(0.5)\n"},
    {"acos", inverse_entry<inverse_fn::acos>,
     "\nacos 反余弦，以弧度为单位。\n\n    Y = acos(X) 返回 X 各元素的反余弦。\n    对于 X 在区间 [-1, 1] 内的实数值，acos(X) 返回区间 [0, pi] 中的值。\n"
     "    对于 X 在区间 [-1, 1] 之外的实数值以及 X 的复数值，acos(X) 返回复数值。\n\n示例：\n    acos([-1 0 1])\n"},
    {"acosd", inverse_entry<inverse_fn::acosd>,
     "\nacosd 反余弦（以度为单位）。\n\n    Y = acosd(X) 返回 X 各元素的反余弦（以度为单位），实数结果在区间 [0, 180] 中。\n\n示例：\n    acosd(0.5)\n"},
    {"atan", inverse_entry<inverse_fn::atan>,
     "\natan 反正切，以弧度为单位。\n\n    Y = atan(X) 返回 X 各元素的反正切。对于实数值，结果在区间 [-pi/2, pi/2] 中。\n"
     "    该函数同时接受实数和复数输入。\n\n示例：\n    atan([-1 0 1 Inf])\n"},
    {"atand", inverse_entry<inverse_fn::atand>,
     "\natand 反正切（以度为单位）。\n\n    Y = atand(X) 返回 X 各元素的反正切（以度为单位）。对于实数值，结果在区间 [-90, 90] 中。\n\n示例：\n    atand(1)\n"},
    {"acot", inverse_entry<inverse_fn::acot>,
     "\nacot 反余切，以弧度为单位。\n\n    Y = acot(X) 返回 X 各元素的反余切，即 atan(1 ./ X)。\n    该函数同时接受实数和复数输入。\n\n示例：\n    acot([1 2 Inf])\n"},
    {"acotd", inverse_entry<inverse_fn::acotd>,
     "\nacotd 反余切（以度为单位）。\n\n    Y = acotd(X) 返回 X 各元素的反余切（以度为单位）。\n\n示例：\n    acotd([0 25 90 Inf])\n"},
    {"acsc", inverse_entry<inverse_fn::acsc>,
     "\nacsc 反余割，以弧度为单位。\n\n    Y = acsc(X) 返回 X 各元素的 反余割 (csc^-1)。\n    该函数同时接受实数和复数输入。\n"
     "    对于 X 在区间 [-inf, -1] 和 [1, inf] 中的实数值，acsc(X) 返回区间 [-pi/2, pi/2] 中的值。\n"
     "    对于 X 在区间 (-1, 1) 内的实数值以及 X 的复数值，acsc(X) 返回复数值。\n    \n示例：\n"
     "      A = [1,2,3;2,3,4]; // 返回 1.5708    0.5236    0.3398\n      B = acsc(A)        //     0.5236    0.3398    0.2527\n"},
    {"acscd", inverse_entry<inverse_fn::acscd>,
     "\nacscd 反余割（以度为单位）\n\n    Y = acscd(X) 返回 X 的元素的反余割。该函数同时接受实数和复数输入。\n"
     "    对于 X 在区间 [-∞, -1] 和 [1, ∞] 中的实数值，acscd(X) 返回范围 [-90,90] 中的值。\n"
     "    对于 X 在区间 (-1, 1) 内的实数值以及 X 的复数值，acscd(X) 返回复数值。\n\n示例：\n    x = [20 10 Inf];\n"
     "    y = acscd(x)  // 返回 2.8660   5.7392    0\n\n    acscd(1+i)   // 返回 ans = 25.9136 - 30.4033i\n"},
    {"asec", inverse_entry<inverse_fn::asec>,
     "\nasec 反正割，以弧度为单位。\n\n    Y = asec(X) 返回 X 各元素的反正割，即 acos(1 ./ X)。\n"
     "    对于 X 在区间 (-1, 1) 内的实数值以及 X 的复数值，asec(X) 返回复数值。\n\n示例：\n    asec([2 -2])\n"},
    {"asecd", inverse_entry<inverse_fn::asecd>,
     "\nasecd 反正割（以度为单位）。\n\n    Y = asecd(X) 返回 X 各元素的反正割（以度为单位）。\n\n示例：\n    asecd([10 1 Inf])\n"},
    {"acosh", inverse_entry<inverse_fn::acosh>,
     "\nacosh 反双曲余弦。\n\n    Y = acosh(X) 返回 X 各元素的反双曲余弦。\n    对于小于 1 的实数值以及复数值，acosh(X) 返回复数值。\n\n示例：\n    acosh([1 2 Inf])\n"},
    {"atanh", inverse_entry<inverse_fn::atanh>,
     "\natanh 反双曲正切。\n\n    Y = atanh(X) 返回 X 各元素的反双曲正切。\n    对于 X 在区间 [-1, 1] 之外的实数值以及 X 的复数值，atanh(X) 返回复数值。\n\n示例：\n    atanh([0.5 1])\n"},
    {"acoth", inverse_entry<inverse_fn::acoth>,
     "\nacoth 反双曲余切。\n\n    Y = acoth(X) 返回 X 各元素的反双曲余切，即 atanh(1 ./ X)。\n\n示例：\n    acoth([2 3])\n"},
    {"acsch", inverse_entry<inverse_fn::acsch>,
     "\nacsch 反双曲余割，以弧度为单位。\n\n    Y = acsch(X) 返回 X 的元素的反双曲余割。\n    对于 x 为实数值，acsch(x) 返回实数值。\n"
     "    对于 x 为复数值，acsch(x) 返回复数值。\n    \n示例：\n    X = [0 pi 2*pi 3*pi];\n    Y = acsch(X)\n"},
    {"asech", inverse_entry<inverse_fn::asech>,
     "\nasech 反双曲正割。\n\n    Y = asech(X) 返回 X 各元素的反双曲正割，即 acosh(1 ./ X)。\n"
     "    对于 X 在区间 [0, 1] 之外的实数值以及 X 的复数值，asech(X) 返回复数值。\n\n示例：\n    asech([0 0.5 1])\n"},
};

// Nothing else in this unit names the object; constructing it during static initialization is its
// whole purpose. It must stay below the table, since objects in one unit are initialized in order
// of definition. The table has static storage duration, so its rows and literals outlive the
// constructor call. A new function needs a tag in inverse_fn, a descriptor in the implementation
// header, a ZV_INVERSE_ENTRY line in one of the two units and a row above; a row without its
// instantiation fails at link time. If the unit sits in a static library, a linker may drop it
// when no other symbol pulls it in.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
