/*
 * Argument checks that the decomposition builtins run before computing. The count check raises the
 * error itself, while the two value tests only answer true or false and leave the message to the
 * caller.
 */
#include "linalg/decomp_support.hpp"

#include <zelvara/zv_builtin_base/shape.hpp>

#include "message.hpp"

namespace zelv::internal::linalg {

void check_decomp_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, std::size_t max_in,
                         std::size_t max_out) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
}

bool is_option_text(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

bool is_square_2d(const za_obj& v) {
    // Tested first because the payload can be read as a matrix only for a floating code; another
    // type gives false, not an error.
    if (!is_floating_code(v.type())) return false;
    const auto& m = with_floating_type(v.type(), [&]<class T>() -> const matrix_base& { return v.payload<matrix<T>>(); });
    return m.ndims() == 2 && m.rows() == m.cols();
}

}  // namespace zelv::internal::linalg
