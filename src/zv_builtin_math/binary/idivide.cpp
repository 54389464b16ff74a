// idivide: integer division element by element with a rounding mode ("fix", "floor", "ceil",
// "round"): two integer arrays of one class, or an integer array of at most 32 bits with a double
// scalar on either side. The result has the integer class and saturates.
#include <zelvara/zv_builtin_base/parser_flags.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "array/array_builtins.hpp"
#include "binary_builtins.hpp"
#include "constructors/typed_result.hpp"
#include "idivide_typed.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

bool narrow_integer(int c) { return is_integer_code(c) && c != ZA_INT64 && c != ZA_UINT64; }

const char* const mode_names[] = {"fix", "floor", "ceil", "round"};

// text in any case against a lowercase name.
bool equals_lowercase(const std::string& text, const char* name) {
    std::size_t i = 0;
    for (; i < text.size() && name[i]; ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != name[i]) return false;
    }
    return i == text.size() && !name[i];
}

// The mode of the third argument. A whole name in any case, the usual form, is looked up here;
// the rest (prefixes, ambiguities, errors) goes to the parser, built once per thread.
int mode_of(const value_inputs& in) {
    const za_obj& arg = *in[2];
    if (is_text_scalar(arg)) {
        const std::string text = arg.as_string();
        for (int m = 0; m < 4; ++m)
            if (equals_lowercase(text, mode_names[m])) return m;
    }
    thread_local StringArgParser parser = [] {
        StringArgParser p;
        p.add_option("opt", {mode_names, mode_names + 4});
        return p;
    }();
    return parser.parse(in, 2).at("opt");
}

}  // namespace

void builtin_idivide(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 3);
    for (std::size_t i = 0; i < 2; ++i)
        if (in[i]->type() == ZA_DOUBLE && !in[i]->payload<matrix<double>>().is_scalar())
            msg::arg_error("整数只能和整数或双精度标量组合使用。");
    const int mode = in.size() == 3 ? mode_of(in) : round_fix;
    const int a = in[0]->type(), b = in[1]->type();
    binary::screen_operands(a, b);
    const bool accepted = (is_integer_code(a) && a == b) || (narrow_integer(a) && b == ZA_DOUBLE) ||
                          (a == ZA_DOUBLE && narrow_integer(b));
    if (!accepted) binary::refuse_pair("idivide", a, b);
    // The kernels and the result set-up read the first two inputs only.
    const value_inputs& operands = in;
    const int code = a == ZA_DOUBLE ? b : a;
    if (!binary::prepare_result(operands, out, code)) return;
    with_dense_type(code, [&]<class T>() {
        if constexpr (!is_int_elem<T>) {
            return;  // the pair table admits integer results only
        } else if constexpr (sizeof(T) == 8) {
            idivide_run<T, T, T>(operands, out, mode);
        } else {
            if (a == ZA_DOUBLE) idivide_run<double, T, T>(operands, out, mode);
            else if (b == ZA_DOUBLE) idivide_run<T, double, T>(operands, out, mode);
            else idivide_run<T, T, T>(operands, out, mode);
        }
    });
}

}  // namespace zelv::internal
