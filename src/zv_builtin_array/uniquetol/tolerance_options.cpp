/*
 * Turns the optional arguments of a tolerance comparison into numbers. Flags are read by read_flag
 * into a name-to-double map, and column_tolerances combines the tol argument with either the
 * caller's scale or a DataScale argument. The DataScale entry of the map holds an argument
 * position, not the scale itself. Checks report through msg::arg_error, and the code after them
 * relies on that call not returning.
 */
#include "tolerance_options.hpp"

#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/parser_flags.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"

namespace zelv::internal::tolerance {

std::string lowered(const za_obj& v) {
    return ascii_lower(v.as_string());
}

// Allows abbreviated names: "data" matches "datascale", while text longer than the word fails. The
// comparison is case-sensitive, so callers pass text that went through lowered.
bool is_prefix_of(const std::string& text, const char* word) {
    const std::string w(word);
    return text.size() <= w.size() && w.compare(0, text.size(), text) == 0;
}

bool is_floating(int t) { return t == ZA_DOUBLE || t == ZA_SINGLE; }

// A zero dimension makes the count 0.
long element_count(const std::shared_ptr<const za_obj>& v) {
    long n = 1;
    for (long d : getDimVec(v)) n *= d;
    return n;
}

// The number a flag value stands for: logical 0 or 1, otherwise the real part of the first element.
static double flag_number(const std::shared_ptr<const za_obj>& v) {
    // Element 0 is read without a size check, so the value must already be known to have one
    // element; read_flag checks this before the call.
    const int t = v->type();
    if (t == ZA_COMPLEX_DOUBLE) return v->payload<matrix<std::complex<double>>>().contiguous().data()[0].real();
    if (t == ZA_COMPLEX_SINGLE) return v->payload<matrix<std::complex<float>>>().contiguous().data()[0].real();
    if (is_dense(t)) return matrix_numeric_cast<ZA_DOUBLE>(v)->payload<matrix<double>>().contiguous().data()[0];
    if (t == ZA_SPARSE_COMPLEX_DOUBLE) return v->payload<sparse_matrix<std::complex<double>>>().get_value(0, 0).real();
    if (t == ZA_SPARSE_COMPLEX_SINGLE) return v->payload<sparse_matrix<std::complex<float>>>().get_value(0, 0).real();
    if (is_sparse(t)) return matrix_numeric_cast<ZA_SPARSE_DOUBLE>(v)->payload<sparse_matrix<double>>().get_value(0, 0);
    // A value that is neither dense nor sparse counts as 0, which callers read as false.
    return 0.0;
}

void read_flag(const inputs& in, long p, const char* name, option_map& options) {
    if (p + 1 >= static_cast<long>(in.size())) msg::arg_error("%s 必须和数值型参数成对出现。", name);
    const std::shared_ptr<const za_obj>& v = in[static_cast<std::size_t>(p + 1)];
    std::vector<long> dims;
    // A value whose dimensions cannot be taken gets the same message as one that is not a scalar.
    try {
        dims = getDimVec(v);
    } catch (const std::invalid_argument&) {
        msg::arg_error("%s 值必须为逻辑值标量。", name);
    }
    for (long d : dims)
        if (d != 1) msg::arg_error("%s 值必须为逻辑值标量。", name);
    options.emplace(name, flag_number(v));
}

double max_abs_scale(const double* data, long n) {
    // The negative start tells "no finite element" from "all zero": {0,0} gives 0, {NaN,Inf} gives
    // 1, and {-3,2,Inf} gives 3.
    double s = -1.0;
    for (long k = 0; k < n; ++k) {
        const double x = std::fabs(data[k]);
        if (std::isfinite(x) && x > s) s = x;
    }
    return s < 0 ? 1.0 : s;
}

// Anything but single is read as a double matrix, so the type must have passed is_floating first.
static double element_as_double(const za_obj& v, long k) {
    if (v.type() == ZA_SINGLE) return v.payload<matrix<float>>().contiguous().data()[k];
    return v.payload<matrix<double>>().contiguous().data()[k];
}

std::vector<double> column_tolerances(const inputs& in, long tol_position, long columns, double scale,
                                      option_map& options, bool single) {
    double tol = single ? 1e-6 : 1e-12;
    if (static_cast<long>(in.size()) > tol_position) {
        const za_obj& t = *in[static_cast<std::size_t>(tol_position)];
        if (is_floating(t.type())) {
            if (element_count(in[static_cast<std::size_t>(tol_position)]) != 1)
                msg::arg_error("容差值 tol 必须为单精度或双精度类型的正实数、满(非稀疏)标量。");
            tol = element_as_double(t, 0);
        } else if (!is_text_scalar(t)) {
            msg::arg_error("容差值 tol 必须为单精度或双精度类型的正实数、满(非稀疏)标量。");
        }
    }
    // operator[] adds a 0 entry when the option is absent, which is why options is not const.
    const double by_rows = options["ByRows"];
    std::vector<double> result(static_cast<std::size_t>(columns), tol);
    const auto data_scale = options.find("DataScale");
    if (data_scale == options.end()) {
        // With tol 0.1 and scale 8, each column gets 0.8.
        for (double& t : result) t = tol * scale;
        return result;
    }
    const std::shared_ptr<const za_obj>& value = in[static_cast<std::size_t>(data_scale->second)];
    const za_obj& v = *value;
    const long length = element_count(value);
    if (by_rows != 0) {
        if (length != columns && length != 1)
            msg::arg_error(
                "指定 'ByRows' 选项时，'DataScale' 值必须为: 标量，或是向量(其每个元素对应输入矩阵的每一列)。");
    } else if (length != 1) {
        msg::arg_error("未使用 'ByRows' 选项时，'DataScale' 值必须为标量。");
    }
    for (long k = 0; k < columns; ++k) {
        const double s = element_as_double(v, length == 1 ? 0 : k);
        // An infinite scale is handled apart because Inf times a zero tol would be NaN; here it
        // gives Inf whatever tol is, for -Inf too. A finite scale 2 with tol 0.1 gives 0.2.
        result[static_cast<std::size_t>(k)] =
            std::fabs(s) > DBL_MAX ? std::numeric_limits<double>::infinity() : s * tol;
    }
    return result;
}

}  // namespace zelv::internal::tolerance
