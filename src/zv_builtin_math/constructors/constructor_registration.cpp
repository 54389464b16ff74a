// The array constructors, constants and floating-point limits with their help texts, registered
// while the library is loaded and withdrawn, in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "constructor_builtins.hpp"

namespace zelv::internal {

namespace {

// Used by the rows "inf" and "Inf", so both spellings show the same text and a change made here
// reaches both. The adjacent literals join into one string with static storage, which keeps the
// pointer held by the table valid for as long as the library is loaded.
const char* const inf_help =
    "\ninf 创建元素全为 Inf 的数组。\n\n    inf 返回正无穷大标量。\n    inf(N) 返回 N x N 的矩阵。\n"
    "    inf(M,N,P,...) 或 inf([M,N,P,...]) 返回 M x N x P x ... 的数组。\n"
    "    inf(___, CLASSNAME) 指定类型，CLASSNAME 为 \"double\" 或 \"single\"。\n"
    "    inf(___,'like',p) 返回与 p 的数据类型、稀疏性和复/实性相同的数组。\n\n    该函数也可写作 Inf。\n";
// Shared in the same way by "nan" and "NaN". The text repeats the size, class name and 'like'
// forms of inf_help, so a change to the syntax common to the two functions has to be made in both
// strings.
const char* const nan_help =
    "\nnan 创建元素全为 nan(not a number) 的数组。\n\n    nan 返回 NaN 标量。\n    nan(N) 返回 N x N 的矩阵。\n"
    "    nan(M,N,P,...) 或 nan([M,N,P,...]) 返回 M x N x P x ... 的数组。\n"
    "    nan(___, CLASSNAME) 指定类型，CLASSNAME 为 \"double\" 或 \"single\"。\n"
    "    nan(___,'like',p) 返回与 p 的数据类型、稀疏性和复/实性相同的数组。\n\n    该函数也可写作 NaN。\n";
// Serves "realmax" and "Realmax". The forms listed are the ones float_limit accepts: no argument,
// one class name, or 'like' with a prototype. There is no size argument, so unlike inf this
// function yields a single value.
const char* const realmax_help =
    "\nrealmax/Realmax 返回最大正浮点数\n\n    realmax 返回双精度的最大有限浮点数。\n"
    "    realmax('double') 与 realmax('single') 返回指定精度的值；realmax(CLASSNAME) 同理。\n"
    "    realmax('like', Y) 返回与 Y 类型相同的值，例如 realmax('like', 1+1i) 为复双精度数。\n";
// Serves "realmin" and "Realmin". The value described is the smallest normalized number, 2^-1022
// in double and 2^-126 in single. Smaller positive subnormal numbers exist; eps gives their
// spacing for any magnitude below this limit.
const char* const realmin_help =
    "\nrealmin/Realmin 返回最小正浮点数\n\n    realmin 返回双精度的最小正规格化浮点数。\n"
    "    realmin('double') 与 realmin('single') 返回指定精度的值；realmin(CLASSNAME) 同理。\n"
    "    realmin('like', Y) 返回与 Y 类型相同的值，例如 realmin('like', 1+1i) 为复双精度数。\n";

// Each row joins the name typed by the user, the function it runs and its help text. Names that
// differ only in case need rows of their own, as do synonyms: the 22 rows cover 17 functions, the
// five extra ones being j, Inf, NaN, Realmin and Realmax. A new builtin needs a declaration with
// the common signature in constructor_builtins.hpp and a row here. Help texts state defaults and
// accepted forms, so they must change along with the functions.
const builtin_row builtin_table[] = {
    {"zeros", builtin_zeros,
     "\nzeros 创建全零数组。\n\n    zeros 返回标量 0。\n    zeros(n) 返回 n x n 的全零矩阵。\n"
     "    zeros(sz1,...,szN) 或 zeros(sz) 返回 sz1 x ... x szN 的全零数组。\n"
     "    zeros(___, CLASSNAME) 指定类型，例如 zeros(2, 3, 'int8')。\n"
     "    zeros(___, 'like', p) 返回与 p 的数据类型、稀疏性和复/实性相同的全零数组。\n"},
    {"ones", builtin_ones,
     "\nones 创建全部为 1 的数组。\n\n    ones 返回标量 1。\n    ones(n) 返回 n x n 的全 1 矩阵。\n"
     "    ones(sz1,...,szN) 或 ones(sz) 返回 sz1 x ... x szN 的全 1 数组。\n"
     "    ones(___, CLASSNAME) 指定类型，例如 ones(2, 'complex double')。\n"
     "    ones(___, 'like', p) 返回与 p 的数据类型、稀疏性和复/实性相同的全 1 数组。\n"},
    {"true", builtin_true,
     "\ntrue 创建元素为逻辑值 1 的数组。\n\n    T = true 等同于 true(1)。\n    T = true(n) 是逻辑值为 1 的 n x n 矩阵。\n"
     "    T = true(sz1,...,szN) 或 true(sz) 是由逻辑值 1 组成的数组。\n"
     "    T = true(___, 'like', p) 返回稀疏度与逻辑变量 p 相同的数组。\n"},
    {"false", builtin_false,
     "\nfalse 创建元素为逻辑值 0 的数组。\n\n    T = false 等同于 false(1)\n\n    T = false(n) 是逻辑值为 0 的 n×n 矩阵。\n\n"
     "    T = false(m,n) 是由逻辑值0组成的 m x n 数组，其中 m, n表示每个维度的大小。\n"
     "    例如，false(2,3) 返回由逻辑值“0”组成的 2×3 数组。\n \n"
     "    T = false(sz) 是一个由逻辑值0组成的数组，其中大小向量 sz 定义 size(T)。\n"
     "    例如，false([2 3]) 返回由逻辑值“0”组成的 2×3 数组。\n\n"
     "    F = false(sz1,...,szN) 是由逻辑值“0”组成的 sz1×...×szN 数组，其中 sz1,...,szN 表示每个维度的大小。\n"
     "    例如，false(2,3) 返回由逻辑值“0”组成的 2×3 数组。\n\n"
     "    F = false(___,'like',p) 使用任何以前的大小语法返回稀疏度与逻辑变量 p 相同的、\n"
     "    由逻辑值“0”构成的数组。\n\n示例：\n    A=false(3);\n    B=false(3,4);\n    C=false([3,4]); \n\t\n"},
    {"eye", builtin_eye,
     "\neye 创建单位矩阵。\n\n    eye 不加参数时创建双精度标量值 1。\n\n    eye(N) 创建 N x N 的单位矩阵。\n    \n"
     "    eye(M,N) 或者 eye([M,N]) 创建 M x N 的矩阵，对角线上元素为 1，其余位置为 0。\n    \n"
     "    eye(..., CLASSNAME) 创建指定类型的矩阵，对角线上元素为 1，其余位置为 0，\n"
     "    类型为 CLASSNAME。支持 \"int8\"、\"int16\"、\"int32\"、\"int64\"、\"uint8\"、\"uint16\"、\"uint32\"、\"uint64\"\n"
     "             \"double\"、\"single\"、\"logical\"、\"complex double_(\" 和 \")complex single\"\n\n"
     "    eye(___,'like',p) 将返回一个与 p 类似的数组，它具有与 p 相同的数据类型、稀疏度和复/实性。\n"
     "    可以指定 CLASSNAME 或 'like'，但不能同时指定二者。\n    \n示例：\n    A=eye(3);\n    B=eye(3,4);\n"
     "    C=eye(3,2,\"int32\"); \n"},
    {"pi", builtin_pi, "\npi 返回圆周率。\n\n    pi 返回最接近圆周率的双精度数 3.141592653589793。\n"},
    {"e", builtin_e, "\ne 返回自然对数底数。\n\n    e 返回最接近自然对数底数的双精度数 2.718281828459045。\n"},
    {"i", builtin_imaginary_unit, "\ni 虚数单位。\n\n    i 返回复数 0 + 1i。\n"},
    {"j", builtin_imaginary_unit, "\nj 虚数单位。\n\n    j 返回复数 0 + 1i。\n"},
    {"inf", builtin_inf, inf_help},
    {"Inf", builtin_inf, inf_help},
    {"nan", builtin_nan, nan_help},
    {"NaN", builtin_nan, nan_help},
    {"realmin", builtin_realmin, realmin_help},
    {"Realmin", builtin_realmin, realmin_help},
    {"realmax", builtin_realmax, realmax_help},
    {"Realmax", builtin_realmax, realmax_help},
    {"flintmax", builtin_flintmax,
     "\nflintmax 浮点格式的最大连续整数。\n\n    flintmax 返回双精度中最大的连续整数 2^53。\n"
     "    flintmax(precision) 中 precision 为 'single'（2^24）或 'double'。\n"},
    {"nzmax", builtin_nzmax,
     "\nnzmax 为非零元素分配的存储空间。\n\n    n = nzmax(S) 返回稀疏矩阵 S 为非零元素分配的存储空间；S 为稠密矩阵时返回 prod(size(S))。\n"
     "    经过运算或预分配后，nzmax(S) 可能大于 nnz(S)。\n"},
    {"eps", builtin_eps,
     "\neps 浮点相对精度。\n\n    d = eps 返回从 1.0 到下一个较大双精度数的距离，即 2^(-52)。\n\n"
     "    d = eps(x)（其中，x 的数据类型为 single 或 double）返回从 abs(x) 到与 x 精度相同的下一个较大浮点数的正距离。\n"
     "    如果 x 的类型为 duration，则 eps(x) 返回下一个较大 duration 值。命令 eps(1.0) 等同于 eps。\n\n"
     "    d = eps(datatype) 根据 datatype 指定的数据类型返回 eps，该数据类型可以是 'double' 或 'single'。\n"
     "    语法 eps('double')（默认值）等效于 eps，并且 eps('single') 等效于 eps(single(1.0))。\n\n"
     "    d = eps(\"like\",p) 返回从 1.0 到与浮点变量 p 具有相同精度的下一个更大的浮点数的正距离，具有与 p 相同的数据类型、稀疏性和复/实性（实数或复数）。\n"},
    {"intmax", builtin_intmax,
     "\nintmax 整数类型的最大值。\n\n    v = intmax 返回 int32 类型的最大值 2147483647。\n"
     "    v = intmax(type) 返回整数类型 type 的最大值，type 可取 'int8'、'int16'、'int32'、'int64'、"
     "'uint8'、'uint16'、'uint32' 或 'uint64'。\n    v = intmax(\"like\",p) 返回与整数变量 p 类型相同的最大值。\n"},
    {"intmin", builtin_intmin,
     "\nintmin 整数类型的最小值。\n\n    v = intmin 返回 int32 类型的最小值 -2147483648。\n"
     "    v = intmin(type) 返回整数类型 type 的最小值，type 可取 'int8'、'int16'、'int32'、'int64'、"
     "'uint8'、'uint16'、'uint32' 或 'uint64'。\n    v = intmin(\"like\",p) 返回与整数变量 p 类型相同的最小值。\n"},
};

// Must stay below the table: objects in one source file are initialised in order of definition and
// destroyed in reverse, so the table is ready when this constructor reads it and still exists when
// the destructor runs. No other code names this object; its construction and destruction are its
// whole purpose.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
