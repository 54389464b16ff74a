// intmin and intmax: the limits of the integer classes, int32 by default, by class name or
// like a prototype.
#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "constructors/constructor_builtins.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// For int8 this gives 127 or -128; for unsigned classes the minimum is 0.
template <class T> za_obj limit_of(bool maximum) {
    return za_obj(maximum ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min());
}

// Also the check for class names: a code outside the integer classes, such as that of 'double',
// lands in the second lambda, which throws and so needs no return.
za_obj integer_limit(int code, bool maximum) {
    return visit_dense<is_integer>(
        code, [&]<class T>() { return limit_of<T>(maximum); },
        []() -> za_obj { math_msg::arg_error("参数必须为整数类，例如 'int64' 或 'uint64'。"); });
}

void integer_limits(ctor_inputs& in, ctor_outputs& out, bool maximum) {
    if (in.size() > 2) math_msg::core_arg_error("输入参数过多。");
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) math_msg::core_arg_error("输出参数过多。");
    int code = ZA_INT32;
    if (!in.empty()) {
        std::string text;
        try {
            text = in[0]->as_string();
        } catch (const std::invalid_argument&) {
            math_msg::arg_error("参数 1 必须为字符串或字符数组。");
        }
        // The cast to unsigned char matters because tolower is undefined for negative values,
        // which bytes of non-ASCII text can be. Lowering the case makes 'INT8' and 'Like'
        // acceptable.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (in.size() == 1) {
            code = type_id(text);
        } else {
            // Abbreviations count, so 'li' passes, while 'likes' is too long.
            if (text.size() > 4 || std::string("like").compare(0, text.size(), text) != 0)
                math_msg::arg_error("输入参数个数为 2 时，第 1 个参数必须为 'like'。");
            code = in[1]->type();
            // Relies on the integer codes being contiguous from ZA_INT8 to ZA_UINT64.
            if (code < ZA_INT8 || code > ZA_UINT64)
                math_msg::arg_error("'like' 后面的参数必须为整数数据类型的变量，例如 int64 或 uint64 变量。");
        }
    }
    za_obj result = integer_limit(code, maximum);
    // An object already in the slot is reused and overwritten; only an empty slot gets a new one.
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = std::move(result);
}

}  // namespace

void builtin_intmax(ctor_inputs& in, ctor_outputs& out) { integer_limits(in, out, true); }
void builtin_intmin(ctor_inputs& in, ctor_outputs& out) { integer_limits(in, out, false); }

}  // namespace zelv::internal
