// blanks: a row of space characters.
#include <zelvara/zv_builtin_base/shape.hpp>

#include "numtext.hpp"
#include "one_conversion.hpp"

namespace zelv::internal {

const char* const k_blanks_help =
    "\n"
    "blanks 创建空白字符数组。\n"
    "\n"
    "    chr = blanks(n) 返回由 n 个空格组成的 1×n 字符数组。\n"
    "\n"
    "示例：\n"
    "    ['a' blanks(5) 'b']\n";

namespace {

// Type gate for the count argument. builtin_blanks tests it before is_scalar, so a value with
// another type code gets the scalar message.
bool is_array_code(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE || is_sparse(t) ||
           is_time_code(t) || t == ZA_CATEGORICAL;
}

}  // namespace

void builtin_blanks(numtext_inputs& in, numtext_outputs& out) {
    using namespace numtext;
    check_counts(in.size(), out.size(), 1, 1);
    const za_obj& n = *in[0];
    const int t = n.type();
    long count = 0;
    // A one-element value supplies the count. The std::invalid_argument from as_int becomes the
    // integer message; other exceptions pass through.
    if (is_array_code(t) && is_scalar(in[0])) {
        try {
            count = n.as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("输入必须为整数。");
        }
    } else if (!(((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING) && is_empty(n))) {
        msg::arg_error("输入必须为标量。");
    }
    // An empty input admitted above arrives with count still 0 and gives a 1x0 row. A negative
    // count is clamped the same way: -3 gives 1x0, 3 gives three spaces.
    out[0] = char_matrix(1, count < 0 ? 0 : count, ' ');
}

}  // namespace zelv::internal
