#pragma once
// The messages the special-function builtins raise for bad arguments, translated when raised.

namespace zelv::sf {

// "请检查参数类型和个数！": a number of inputs or outputs that no form of the builtin has.
[[noreturn]] void count_error();
// "参数类型不支持！": an operand of a type the builtin does not take.
[[noreturn]] void type_error();
// "请检查输入参数！": a selector outside its values.
[[noreturn]] void argument_error();
// "请检查矩阵维度！": arrays that do not pair up.
[[noreturn]] void dims_error();
// A message of the builtin's own, as std::invalid_argument.
[[noreturn]] void invalid(const char* id);

}  // namespace zelv::sf
