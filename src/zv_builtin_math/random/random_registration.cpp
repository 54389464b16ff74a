// rng, rand, randn, randi, randperm and randg with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "random_builtins.hpp"

namespace zelv::internal {

namespace {

// Each row ties the name typed by the user to its function and help text; the six functions share
// one signature, so one table can hold them. Rows carry no argument limits: each function checks
// its own counts first, for example 0 to 2 inputs for rng and 1 or 2 for randperm. Adjacent
// literals join into one string, so a comma between two pieces would end the help text early. The
// generator names quoted for rng must stay equal to kind_names in rng_state.cpp, which are
// compared in exact case: 'linear' gives kind 1, 'Linear' gives -1 and an error.
const builtin_row builtin_table[] = {
    {"rng", builtin_rng,
     "\nrng 控制全局随机数生成器。\n\n    rng(seed) 指定当前随机数发生器的种子为 seed。这里 seed 参数须大于等于 0。\n\n"
     "    rng(seed, generator) 同时设定种子和发生器，generator 支持的选择有：\n      - 'twister'  梅森旋转发生器\n"
     "      - 'linear'   线性同余发生器\n      - 'subtract' Subtract-with-carry 发生器\n\n"
     "    S = rng(...) 同时返回结构体 S 为一个结构体，记录了修改前发生器的状态。\n\n    除以上用法外，rng 还支持如下特殊用法：\n\n"
     "    rng 或 S = rng 返回当前全局随机数发生器的状态。包括当前种子以及发生器名称。\n\n"
     "    rng('default') 使用 0 初始化梅森旋转发生器，这是软件开机时的默认设置。\n\n    rng('shuffle')\n"
     "    rng('shuffle', generator) 根据当前时间设置种子（而非使用固定值）。\n    这样不同时间调用 rng 产生的序列是不同的。\n"},
    {"rand", builtin_rand,
     "\nrand 用于生成均匀分布的随机数。\n    \n    X = rand() 返回一个 (0, 1) 开区间上的随机数。\n\n"
     "    X = rand(N) 返回一个 N x N 矩阵，每个元素服从 (0, 1) 开区间上的均匀分布。\n\n"
     "    X = rand(M,N,P,...) 或 rand([M,N,P,...]) 返回一个 M x N x P x ... 矩阵。\n"
     "    注：M、N、P 等应该是非负整数，若输入负数则会变换为 0。\n\n"
     "    X = rand(___ ,CLASSNAME) 返回指定数据类型的均匀分布矩阵，其中 CLASSNAME 是一个字符串。\n"
     "    合法取值为 \"single\"（单精度）或 \"double\"（双精度）。\n\n"
     "    X = rand(___,\"like\",p) 返回一个与 p 类似的由随机值组成的数组，它具有与 p 相同的数据类型和复/实性（实数或复数）。\n"
     "    注：您可以指定 CLASSNAME 或 \"like\"，但不能同时指定两者。\n"},
    {"randn", builtin_randn,
     "\nrandn 用于生成正态分布的随机数。\n    \n    X = randn() 返回一个均值为 0，标准差为 1 的随机数。\n\n"
     "    X = randn(N) 返回一个 N x N 矩阵，每个元素服从均值为 0，标准差为 1 的正态分布。\n\n"
     "    X = rand(M,N,P,...) 或 rand([M,N,P,...]) 返回一个 M x N x P x ... 矩阵。\n"
     "    注：M、N、P 等应该是非负整数，若输入负数则会变换为 0。\n\n"
     "    X = randn(___ ,CLASSNAME) 返回指定数据类型的正态分布矩阵，其中 CLASSNAME 是一个字符串。\n"
     "    合法取值为 \"single\"（单精度）或 \"double\"（双精度）。\n\n"
     "    X = randn(___,\"like\",p) 返回一个与 p 类似的由随机值组成的数组，它具有与 p 相同的数据类型和复/实性（实数或复数）。\n"
     "    注：您可以指定 CLASSNAME 或 \"like\"，但不能同时指定两者。\n"},
    {"randi", builtin_randi,
     "\nrandi 用于生成给定区间内随机整数。\n    \n    X = randi(IMAX,N) 返回一个 N x N 矩阵，每个元素等可能从 1:IMAX 中选取。\n\n"
     "    X = randi(IMAX,M,N,P) 或 randi(IMAX,[M,N,P,...] 返回一个 M x N x P x ... 矩阵，IMAX 必须大于等于 1 。\n"
     "    注：M、N、P 等应该是非负整数，若输入负数则会当成 0 处理。\n\n"
     "    X = randi([IMIN,IMAX], ___) 返回随机整数矩阵，每个元素等可能从 IMIN:IMAX 中选取。\n"
     "    注：IMIN 和 IMAX 必须是整数，且 IMIN 不得超过 IMAX。\n\n"
     "    X = randi(___ ,CLASSNAME) 返回指定数据类型的随机矩阵，其中 CLASSNAME 是一个字符串。\n"
     "    合法取值为 \"int32\"（32 位整数），\"int64\"（64 位整数），\"single\"（单精度）或 \"double\"（双精度）。\n\n"
     "    X = randi(___,\"like\",p) 返回一个与 p 类似的随机整数数组，它具有与 p 相同的数据类型和复/实性（实数或复数）。\n"
     "    注：您可以指定 CLASSNAME 或 \"like\"，但不能同时指定两者。\n"},
    {"randperm", builtin_randperm,
     "\nrandperm 用于生成随机排列。\n\n    X = randperm(N) 返回一个行向量，内容是 1:N 整数的随机排列。\n\n"
     "    X = randperm(N,K) 返回一个长度为 K 的行向量，其含有 K 个互不相同的 1:N 范围的\n"
     "    整数。等价于从 1:N 中无放回随机抽取 K 个元素。\n    注：N 和 K 应该是非负整数，且 K 必须小于或等于 N。\n"},
    {"randg", builtin_randg,
     "\nrandg 用于生成伽马分布的随机数。\n    \n    Y = randg 返回一个服从单位形状和尺度参数的伽马分布的随机数。\n\n"
     "    Y = randg(A) 返回一个随机矩阵，该矩阵每个元素 Y(i) 服从尺度参数为 1，\n    形状参数为 A(i) 的伽马分布。\n\n"
     "    Y = randg(A, M) 返回一个 M x M 随机矩阵，矩阵每个元素 Y(i) 服从的伽马分布形状参数由\n"
     "    A 指定，A 可以是 M x M 矩阵或标量。当 A 是标量时，Y 中每个元素从同一伽马分布生成。\n\n"
     "    Y = randg(A, M, N, P, ...) 或者 Y = randg(A, [M, N, P, ...])\n"
     "    返回一个 M x N x P x ... 的高维数组，数组每个元素 Y(i) 服从的伽马分布形状参数由\n"
     "    A 指定，A 可以是具有相同形状的高维数组或标量。\n\n"
     "    Y = randg(___, CLASSNAME) 使用 CLASSNAME 参数指定返回矩阵 Y 的数据类型。\n    CLASSNAME 可以为 'double' 或 'single'。\n\n"
     "    Y = randg(___,'like',X) 返回从与 X 相同的类的伽马分布中选择的随机值数组。X 是一个数值数组。\n"},
};

// Works through its constructor alone, which is handed the whole table; no other code here refers
// to the object, so it looks unused but removing it would leave the six rows unregistered. It has
// to stay below the table, since objects in one source file are initialised in the order they are
// defined. The rows hold just function addresses and text, so building them does not create the
// generator state: that is a local static of global_rng_state(), built on the first call.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
