// The bit builtins with their help texts, registered while the library is loaded and withdrawn,
// in reverse order, when it is unloaded.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "bits/bits.hpp"

namespace zelv::internal {

namespace {

// Ties the name of each bit builtin to its entry function and its help text in one constant table,
// then passes that table to a static registrar object. No operand is handled here: argument checks
// and element loops belong to the functions the rows point to. The three logic builtins differ
// only in a few words, so one macro builds their help, while the other four rows spell theirs out.
// The macro joins adjacent literals, so its arguments must be string literals; a variable would
// not compile.
#define ZV_BIT_LOGIC_HELP(name, title, op, example)                                                                    \
    "\n" name " " title "\n\n    C = " name "(A,B) 返回 A 和 B 按位" op "的结果。\n"                                     \
    "    A 和 B 为同一整数类型的数组，或其中之一为双精度标量；双精度数组必须包含不大于 intmax('uint64') 的非负整数。\n\n"  \
    "    C = " name "(A,B,assumedtype) 假定 A 和 B 的类型为 assumedtype：'int8'，'uint8'，'int16'，'uint16'，"          \
    "'int32'，'uint32'，'int64' 或 'uint64'（双精度输入的默认值）。\n"                                                  \
    "    如果 A 或 B 是整数类型，则 assumedtype 必须是该整数类型。\n\n示例：\n    C = " name "(uint8(12), uint8(10))\n" \
    "    C = " example "\n"

// Each row holds the name, the function and the help. The name occurs again inside the help text,
// so a renamed builtin needs both changed. The texts also state rules that the code enforces
// elsewhere, such as uint64 as the default for double input and positions from 1 to the class
// width; a change there must be carried over here. The int8 examples can be checked by hand: -1 is
// 11111111 and -2 is 11111110, so bitand gives -2 and bitxor gives 1.
const builtin_row builtin_table[] = {
    {"bitand", builtin_bitand, ZV_BIT_LOGIC_HELP("bitand", "按位与。", "与", "bitand(-1, -2, 'int8')")},
    {"bitor", builtin_bitor, ZV_BIT_LOGIC_HELP("bitor", "按位或。", "或", "bitor(-1, 5, 'int8')")},
    {"bitxor", builtin_bitxor, ZV_BIT_LOGIC_HELP("bitxor", "按位异或。", "异或", "bitxor(-1, -2, 'int8')")},
    {"bitget", builtin_bitget,
     "\nbitget 获取指定位置的位。\n\n    Y = bitget(X,bit) 返回整数数组 X 中位于位置 bit 的值。\n"
     "    bit 必须处于 1（最低有效位）和 X 整数类型比特位长度之间。例如输入类型为 int32，bit必须处于 1 和 32 之间。\n"
     "    如果 X 为双精度数组，则它们必须包含小于或等于 intmax('uint64') 的非负整数，同时 bit 必须处于 1 和 64 之间。\n\n"
     "    Y = bitget(X,bit,assumedtype) 假定 X 的类型为 assumedtype。\n"
     "    如果 X 为双精度数组，那么 ASSUMEDTYPE 可以是 'int8'，'uint8'，'int16'，'uint16'，'int32'，'uint32'，'int64'，或者 "
     "'uint64'(默认)。\n"
     "    例如，bitget(X, bit, 'int32') 等价于 double(bitget(int32(X), bit))。\n"
     "    X 中的所有元素都必须为 int32 范围内的整数值。如果 X 是整数类型，则 ASSUMEDTYPE 必须是和 X 相同的整数类型。\n\n"
     "示例：\n    Y = bitget([1 2 3], 1)\n    Y = bitget([1 2 3], 1, 'int8')\n"},
    {"bitshift", builtin_bitshift,
     "\nbitshift 将位移动指定位数。\n\n    Y = bitshift(X,k) 返回向左偏移 k 位的整数数组 X。偏移 k 位等效于乘以 2^k。\n"
     "    k 的负值与向右移位或除以 2^abs(k) 并向负无穷舍入到最接近的整数相对应。\n"
     "    如果位移后的 Y 超出了 X 整数类型范围，bitshift 会截断溢出的位。\n\n"
     "    如果 X 为双精度数组， 则它们必须包含小于或等于 intmax('uint64') 的非负整数，同时 bitshift 截断溢出 64 位的比特。\n\n"
     "    bitshift 返回算术移位的结果。\n        - 如果 k 为正，将位左移，并在右侧插入 k 个 0 位。\n"
     "        - 如果 k 为负，并且 X 为非负，将位右移，并在左侧插入 |k| 个 0 位。\n"
     "        - 如果 k 为负，并且 X 为负，将位右移，并在左侧插入 |k| 个 1 位。\n"
     "    注意到如果 X 是有符号整数类型的，如果 k 是负的，则保持符号位。如果 k 是正的，则不保持符号位。\n\n"
     "    Y = bitshift(X,k,assumedtype) 假定 X 的类型为 assumedtype。\n"
     "    如果 X 为双精度数组，那么 ASSUMEDTYPE 可以是 'int8'，'uint8'，'int16'，'uint16'，'int32'，'uint32'，'int64'，或者 "
     "'uint64'(默认)。\n"
     "    例如，bitshift(X, k, 'int32') 等价于 double(bitshift(int32(X), k))。\n"
     "    X 中的所有元素都必须为 int32 范围内的整数值。如果 X 是整数类型，则 ASSUMEDTYPE 必须是和 X 相同的整数类型。\n\n"
     "示例：\n    Y = bitshift(1, 1:5)\n    Y = bitshift(1, 1:5, 'int8')\n"},
    {"bitcmp", builtin_bitcmp,
     "\nbitcmp 按位取补。\n\n    C = bitcmp(A) 返回整数数组 A 的按位补码，即 A 的每一位取反。\n"
     "    如果 A 为双精度数组，则它必须包含不大于 intmax('uint64') 的非负整数，结果按 uint64 求补后转换为双精度值。\n\n"
     "    C = bitcmp(A,assumedtype) 假定 A 的类型为 assumedtype：'int8'，'uint8'，'int16'，'uint16'，'int32'，'uint32'，"
     "'int64' 或 'uint64'（默认）。\n    如果 A 是整数类型，则 assumedtype 必须是和 A 相同的整数类型。\n\n"
     "示例：\n    C = bitcmp(uint8(5))\n    C = bitcmp(2, 'int8')\n"},
    {"bitset", builtin_bitset,
     "\nbitset 设置指定位置的位。\n\n    C = bitset(A,bit) 将 A 中位于位置 bit 的位设置为 1。\n"
     "    bit 必须处于 1（最低有效位）和 A 整数类型的比特位长度之间；如果 A 为双精度数组，则它必须包含不大于 "
     "intmax('uint64') 的非负整数，同时 bit 必须处于 1 和 64 之间。\n\n"
     "    C = bitset(A,bit,V) 在 V 为 0 时将该位清零，在 V 非零时将该位设置为 1。\n\n"
     "    C = bitset(A,bit,assumedtype) 和 C = bitset(A,bit,V,assumedtype) 假定 A 的类型为 assumedtype：'int8'，'uint8'，"
     "'int16'，'uint16'，'int32'，'uint32'，'int64' 或 'uint64'（默认）。\n"
     "    如果 A 是整数类型，则 assumedtype 必须是和 A 相同的整数类型。\n"
     "    A、bit 和 V 的大小必须相同，或者为标量。\n\n"
     "示例：\n    C = bitset(1, 2)\n    C = bitset(1, 2, 'int8')\n    C = bitset(1, 2, 1)\n    C = bitset(1, 2, 1, 'int8')\n"},
};

#undef ZV_BIT_LOGIC_HELP

// Nothing refers to this object by name; its construction and destruction are its whole use, so
// deleting it as unused would leave the bit builtins unregistered. It stays below the table
// because objects of one unit are initialized in order of definition and destroyed in reverse,
// which keeps the rows alive for as long as the registrar exists.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
