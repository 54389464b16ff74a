/*
 * Turns the arguments after the first into a reduction_options record and checks argument counts
 * for the reduction entries. The second input decides the layout: a non-empty numeric value is the
 * dimension and the words start at the third input, otherwise the words start at the second.
 * builtin_sum calls the count check first, then the parser, and hands the filled record to its
 * kernels.
 */
#include "reduction_options.hpp"

#include <stdexcept>

#include <libintl.h>

#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

namespace {

bool numeric_is_empty(const za_obj& v) {
    return visit_dense<is_dense_numeric>(
        v.type(), [&]<class T>() { return v.payload<matrix<T>>().is_empty(); },
        [&] { return v.payload<matrix<std::complex<float>>>().is_empty(); });
}

}  // namespace

// With one input the record keeps its defaults, so dim stays -1. For sum(A, 2, 'omitnan') dim
// becomes 2, start becomes 2 and nanflag becomes 3.
void parse_reduction_options(const std::vector<std::shared_ptr<const za_obj>>& inputs, reduction_options& options) {
    if (inputs.size() < 2) return;
    const za_obj& second = *inputs[1];
    long start = 1;
    const int t = second.type();
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) {
        // An empty numeric second argument is read as an option text, and refused there.
        if (!numeric_is_empty(second)) {
            long d = 0;
            try {
                d = second.as_int();
            } catch (const std::invalid_argument&) {
                math_msg::arg_error("维度参数必须为正整数标量或 'all'。");
            }
            if (d <= 0) math_msg::arg_error("维度参数必须为正整数标量或 'all'。");
            options.dim = d;
            start = 2;
        }
    } else if (!is_text_scalar(second)) {
        math_msg::arg_error("第 2 个参数必须为正整数标量或可以转换为字符串标量。");
    }
    StringArgParser parser;
    parser.add_option("all");
    // The resulting codes are stored unchanged, so the word order has to agree with
    // reduction_outtype here and with omit_nan() below, which treats codes 2 and 3 as omitting.
    parser.add_option("outtype", {"default", "double", "native"});
    parser.add_option("nanflag", {"includemissing", "includenan", "omitmissing", "omitnan"});
    const auto codes = parser.parse(inputs, start);
    options.all = codes.at("all") != 0;
    options.outtype = codes.at("outtype");
    options.nanflag = codes.at("nanflag");
}

void check_reduction_counts(const reduction_inputs& in, const reduction_outputs& out, std::size_t max_inputs) {
    if (in.empty()) throw std::invalid_argument(dgettext("zelv_core", "输入参数过少。"));
    if (in.size() > max_inputs) throw std::invalid_argument(dgettext("zelv_core", "输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(dgettext("zelv_core", "输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(dgettext("zelv_core", "输出参数过多。"));
}

}  // namespace zelv::internal
