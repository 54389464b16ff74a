// var and std: argument layouts, weights, dimension and NaN words, then the type paths.
#include "variance.hpp"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

namespace {

const char* const dim_message = "dim 必须为字符串或字符向量 'all' 或者正整数标量。";
const char* const weight_message = "w 必须为非负的单精度或双精度权重向量，或者值为 0 或 1 的标量。";
const char* const weight_length_message = "w 权重向量长度必须与指定 dim 维度的数组兼容。";

// Changes just the ASCII letters A to Z; bytes of other characters pass through unchanged,
// whatever the locale.
std::string lowered(const za_obj& v) {
    std::string s = v.as_string();
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A keyword matches every text that is a prefix of it, the empty text included.
bool matches(const std::string& text, std::initializer_list<const char*> words) {
    // The length test comes first, so memcmp never reads past the keyword. 'omitn' matches
    // "omitnan", but 'omitnans' is longer and fails.
    for (const char* w : words)
        if (text.size() <= std::strlen(w) && std::memcmp(text.data(), w, text.size()) == 0) return true;
    return false;
}

long element_count(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

// The first length above 1, else 0: the whole array.
long default_dim(const std::vector<long>& dims) {
    // {1, 3, 2} gives 2, {0, 3} gives 2 and {1, 1} gives 0.
    for (std::size_t k = 0; k < dims.size(); ++k)
        if (dims[k] > 1) return static_cast<long>(k) + 1;
    return 0;
}

// Appends the weights as doubles. A negative or NaN weight, or a shape that is no vector, returns
// false and leaves the message to the caller, which then raises an error, so a partly filled list
// is not used. A wrong length is reported here directly.
template <class T>
bool read_variance_weights(const za_obj& w, std::vector<double>& weights, long length, std::int64_t dim) {
    const matrix<T>& m = w.payload<matrix<T>>();
    if (m.size() == 1) {
        const T v = m(0);
        if (v < 0 || std::isnan(v)) return false;
        // A lone weight fits a length of 1, the whole array, or a dimension that does not reduce,
        // but not a longer dimension.
        if (dim >= 1 && length > 1) math_msg::arg_error(weight_length_message);
        weights.push_back(static_cast<double>(v));
        return true;
    }
    if (dim == 0) math_msg::arg_error("仅在维度 dim 为正整数标量时支持权重向量。");
    const bool vector = m.ndims() == 2 && ((m.rows() == 1 && m.cols() >= 1) || (m.cols() == 1 && m.rows() >= 1));
    if (!vector) return false;
    // Along a dimension that does not reduce only a single weight fits.
    if (dim < 0 || m.size() != length) math_msg::arg_error(weight_length_message);
    for (long i = 0; i < m.size(); ++i) {
        const T v = m(i);
        if (v < 0 || std::isnan(v)) return false;
        weights.push_back(static_cast<double>(v));
    }
    return true;
}

// The steps depend on each other. opt.dims must be filled by the caller, the last argument shows
// whether a third one is a word or a dimension, and the weights come last because their required
// length follows from the final opt.dim.
void parse_variance_options(const reduction_inputs& in, variance_options& opt) {
    const std::size_t nargin = in.size();
    const za_obj& a = *in[0];
    const int t = a.type();
    if (t != ZA_DOUBLE && t != ZA_SINGLE && t != ZA_COMPLEX_DOUBLE && t != ZA_COMPLEX_SINGLE)
        math_msg::arg_error("var 函数暂不支持 %s 类型，第一个参数必须为单精度或双精度值。", type_str(t));
    // Refuses a dimension vector such as [1 2] with its own message before the value is read as an
    // integer.
    if (nargin >= 3 && !is_text_scalar(*in[2])) {
        const std::vector<long> d = getDimVec(in[2]);
        if (d.size() != 2 || d[0] > 1 || d[1] > 1)
            math_msg::arg_error("dim 必须为字符串或字符向量 'all' 或者正整数标量，且暂不支持指定维度向量 vecdim。");
    }
    const long fallback = default_dim(opt.dims);
    opt.dim = fallback;
    if (nargin == 1) return;

    const za_obj& last = *in[nargin - 1];
    // With three arguments this separates var(A, 1, 'omitnan'), where dim keeps its default, from
    // var(A, 1, 2).
    bool last_was_word = false;
    if (is_text_scalar(last)) {
        const std::string word = lowered(last);
        if (matches(word, {"omitnan", "omitmissing"})) opt.include_nan = false;
        else if (matches(word, {"includenan", "includemissing"})) opt.include_nan = true;
        else if (nargin == 3 && matches(word, {"all"})) opt.dim = 0;
        else if (nargin == 3) math_msg::arg_error("输入的字符串或字符向量参数必须为 'all' 、'omitnan' 或 'includenan'。");
        else math_msg::arg_error("输入的字符串或字符向量参数必须为 'omitnan' 或 'includenan'。");
        last_was_word = true;
    } else if (nargin == 4) {
        math_msg::arg_error("选项无效。选项必须为 'omitnan' 或 'includenan'。");
    }

    if (nargin == 4 || (nargin == 3 && !last_was_word)) {
        const za_obj& d = *in[2];
        bool all_word = false;
        long r = 0;
        // Text is expected to fail this conversion, and the handler then accepts it only as a form
        // of 'all'.
        try {
            r = d.as_int();
        } catch (const std::invalid_argument&) {
            if (!is_text_scalar(d) || !matches(lowered(d), {"all"})) math_msg::arg_error(dim_message);
            all_word = true;
        }
        // -1 marks a dimension that does not reduce. For a 1-by-5 array the fallback is 2, so dim
        // 1 and dim 3 both give -1 and dim 2 stays 2.
        if (all_word) opt.dim = 0;
        else if (r <= 0) math_msg::arg_error(dim_message);
        else opt.dim = (r < fallback || r > static_cast<long>(opt.dims.size())) ? -1 : r;
    }

    // With two arguments a text is the NaN word already handled above, so there is no weight to
    // read.
    if (nargin >= 3 || (nargin == 2 && !is_text_scalar(*in[1]))) {
        const za_obj& w = *in[1];
        long v = 0;
        bool integral = true;
        try {
            v = w.as_int();
        } catch (const std::invalid_argument&) {
            integral = false;
        }
        // Every w of a one-element A is a weight vector.
        const bool as_vector = !integral || element_count(opt.dims) == 1;
        // For a larger array, w = 1 sets mode 1 and w = 2 is refused, while 0.5 is not integral
        // and goes on as a one-element vector.
        if (!as_vector) {
            if (v != 0 && v != 1) math_msg::arg_error(weight_message);
            opt.weight_mode = v;
        }
        if (as_vector) {
            // Without a reducing dimension the length counts as 1. opt.dim is 1-based, hence the
            // subtraction.
            const long length = opt.dim >= 1 ? opt.dims[static_cast<std::size_t>(opt.dim - 1)] : 1;
            bool accepted = false;
            if (w.type() == ZA_SINGLE) accepted = read_variance_weights<float>(w, opt.weights, length, opt.dim);
            else if (w.type() == ZA_DOUBLE) accepted = read_variance_weights<double>(w, opt.weights, length, opt.dim);
            if (!accepted) math_msg::arg_error(weight_message);
            opt.weight_mode = 2;
        }
    }
}

}  // namespace

// Unlike the reductions that share check_reduction_counts, this entry allows a second output,
// which receives the mean.
void builtin_var(reduction_inputs& in, reduction_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 4) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    variance_options opt;
    // Must precede the parse, which takes its default dimension and weight length from these
    // sizes.
    opt.dims = getDimVec(in[0]);
    parse_variance_options(in, opt);
    const bool with_mean = out.size() == 2;
    switch (in[0]->type()) {
        case ZA_DOUBLE: return with_mean ? var_path<double, true>(in, out, opt) : var_path<double, false>(in, out, opt);
        case ZA_SINGLE: return with_mean ? var_path<float, true>(in, out, opt) : var_path<float, false>(in, out, opt);
        case ZA_COMPLEX_DOUBLE:
            return with_mean ? var_path<std::complex<double>, true>(in, out, opt)
                             : var_path<std::complex<double>, false>(in, out, opt);
        // The parse has refused other classes, so complex single is what remains here.
        default:
            return with_mean ? var_path<std::complex<float>, true>(in, out, opt)
                             : var_path<std::complex<float>, false>(in, out, opt);
    }
}

namespace {

template <class R> void square_roots(za_obj& v) {
    // The roots overwrite the elements in place, so this call has to come before the data pointer
    // is taken.
    v.copy_on_write(false);
    matrix<R>& m = v.payload<matrix<R>>();
    R* x = m.data();
    // Each root depends on its own element alone, so the ranges can be worked on independently;
    // the flag is set only above the threshold.
    split_static(m.size(), m.size() > variance_parallel_threshold, [x](long first, long last) {
        for (long i = first; i < last; ++i) x[i] = std::sqrt(x[i]);
    });
}

}  // namespace

// The deviation is the root of the variance in out[0]; a mean in out[1] is left as builtin_var
// wrote it. Arguments and errors are therefore those of builtin_var.
void builtin_std(reduction_inputs& in, reduction_outputs& out) {
    builtin_var(in, out);
    za_obj& v = *out[0];
    if (v.type() == ZA_DOUBLE) square_roots<double>(v);
    else if (v.type() == ZA_SINGLE) square_roots<float>(v);
}

}  // namespace zelv::internal
