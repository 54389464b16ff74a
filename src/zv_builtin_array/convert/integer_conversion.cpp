// int8 ... uint64: one entry per target over the shared numeric cast.
#include <limits>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "convert.hpp"

namespace zelv::internal {

// Builds the eight integer classes from one template, with the element type as the single thing
// that differs between the entries. A call passes the count check, then the type check; char data
// takes its own byte loop, and other accepted types go to matrix_numeric_cast, complex ones after
// a warning. The macro writes the matching help texts, where NEG adds the negative example that
// the unsigned classes show. The count check is also used by the other conversion builtins.
#define ZV_INT_HELP(NAME, BITS, KIND, LO, HI, NEG)                                            \
    const char* const k_##NAME##_help =                                                       \
        "\n" #NAME " " #BITS " 位" KIND "整数数组。\n"                                          \
        "\n"                                                                                  \
        "    Y = " #NAME "(X) 将 X 的值转换为 " #NAME " 类型。\n"                              \
        "    超出 [" LO ", " HI "] 范围的值映射为最近的端点值；NaN 映射为 0。\n"                  \
        "    实浮点数舍入为最近的整数，恰在两整数正中时远离零舍入。复数值的虚部被忽略。\n"     \
        "\n"                                                                                  \
        "示例：\n"                                                                            \
        "    " #NAME "(3.3)   % 结果为 3\n"                                                   \
        "    " #NAME "(3.5)   % 结果为 4\n" NEG;
ZV_INT_HELP(int8, 8, "有符号", "-128", "127", "")
ZV_INT_HELP(int16, 16, "有符号", "-32768", "32767", "")
ZV_INT_HELP(int32, 32, "有符号", "-2^31", "2^31-1", "")
ZV_INT_HELP(int64, 64, "有符号", "-2^63", "2^63-1", "")
ZV_INT_HELP(uint8, 8, "无符号", "0", "255", "    uint8(-1)   % 结果为 0\n")
ZV_INT_HELP(uint16, 16, "无符号", "0", "65535", "    uint16(-1)   % 结果为 0\n")
ZV_INT_HELP(uint32, 32, "无符号", "0", "2^32-1", "    uint32(-1)   % 结果为 0\n")
ZV_INT_HELP(uint64, 64, "无符号", "0", "2^64-1", "    uint64(-1)   % 结果为 0\n")
#undef ZV_INT_HELP

void check_convert_counts(const convert_inputs& in, const convert_outputs& out, std::size_t lo, long hi) {
    // The entries index in[0] and out[0] without a test of their own, so this has to run before
    // them. A call with lo 1 and hi -1 takes one or more inputs; 2 and 2 takes exactly two.
    if (in.size() < lo) msg::core_arg_error("输入参数过少。");
    if (hi >= 0 && in.size() > static_cast<std::size_t>(hi)) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
}

namespace {

// The integer classes read char bytes as unsigned 0..255 (only int8 saturates them).
template <class T>
std::shared_ptr<za_obj> char_to_integer(const za_obj& value) {
    const matrix<char> src = value.payload<matrix<char>>().contiguous();
    auto* m = new matrix<T>(src.dim_vec());
    auto result = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), m);
    const char* s = src.data();
    T* d = m->data();
    // The upper limit is the smaller of 255 and the largest T: 127 for signed char, 255 for the
    // other seven targets. No lower limit is needed, as the bytes are read as unsigned.
    constexpr unsigned hi = static_cast<unsigned>(std::numeric_limits<T>::max() < 255 ? std::numeric_limits<T>::max() : 255);
    for (long i = 0, n = src.size(); i < n; ++i) {
        // Where plain char is signed, the byte 0xE4 would read as -28. Going through unsigned char
        // makes it 228, which int16 keeps and int8 cuts to 127.
        const unsigned u = static_cast<unsigned char>(s[i]);
        d[i] = static_cast<T>(u > hi ? hi : u);
    }
    return result;
}

template <class T>
void integer_conversion_builtin(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    constexpr int target = matrix_elem_traits<T>::code;
    const auto& x = in[0];
    const int t = x->type();
    // The test relies on the numeric order of the type codes: a new code placed between these two
    // would be let through to the cast.
    if (t < ZA_INT8 || t > ZA_LOGICAL)
        msg::arg_error("不支持将 %1$s 转化为 %2$s 类型。", type_str(t), type_str(target));
    // Char leaves before the shared cast, so that its bytes follow the unsigned reading of
    // char_to_integer.
    if (t == ZA_CHAR) {
        out[0] = char_to_integer<T>(*x);
        return;
    }
    // The warning depends on the type alone, so a complex array whose imaginary parts are all zero
    // gives it too. The conversion then goes on.
    if (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE)
        write_io_flush(ZELV_IO_WARNING, msg::text("警告：将复数转成整数时，会忽略虚部。\n"));
    out[0] = matrix_numeric_cast<target>(x);
}

}  // namespace

// signed char is spelled out because plain char is a distinct type, used here for text matrices,
// and its sign depends on the platform.
void builtin_int8(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<signed char>(in, out); }
void builtin_int16(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<short>(in, out); }
void builtin_int32(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<int>(in, out); }
// The int64 and uint64 entries use long and unsigned long, so they count on a platform where long
// has 64 bits.
void builtin_int64(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<long>(in, out); }
void builtin_uint8(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<unsigned char>(in, out); }
void builtin_uint16(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<unsigned short>(in, out); }
void builtin_uint32(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<unsigned int>(in, out); }
void builtin_uint64(convert_inputs& in, convert_outputs& out) { integer_conversion_builtin<unsigned long>(in, out); }

}  // namespace zelv::internal
