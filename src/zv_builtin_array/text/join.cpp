// join: the texts of a string array or cell of char vectors concatenated along one dimension,
// with one delimiter for every gap or one per gap.
#include <optional>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// Joins the texts that lie along one dimension, which shrinks to 1 while the others keep their
// extent. join_check_arguments first settles the dimension, the delimiter and whether a single
// delimiter serves all gaps. builtin_join then returns a copy when there is nothing to join, or
// else reads texts and delimiters as views and walks both in column-major order, with strides
// taken from product.
long extent(const std::vector<long>& dims, std::size_t k) { return k < dims.size() ? dims[k] : 1; }

// Covers the half-open range from..to and gives 1 when it is empty, so the stride of the first
// dimension is 1. For dims 2x3x4, the range 0..2 gives 6.
long product(const std::vector<long>& dims, std::size_t from, std::size_t to) {
    long p = 1;
    for (std::size_t k = from; k < to && k < dims.size(); ++k) p *= dims[k];
    return p;
}

struct join_arguments {
    std::vector<long> dims;
    std::size_t dim = 0;  // zero-based
    // Null when the call gives none; builtin_join then uses one space and scalar_delimiter stays
    // true.
    std::shared_ptr<const za_obj> delimiter;
    bool scalar_delimiter = true;
};

join_arguments join_check_arguments(const search_inputs& in) {
    join_arguments a;
    // This join joins texts; no join of tables is built, and the message says so.
    const int first = in[0]->type();
    if (first == ZA_TABLE || first == ZA_TIMETABLE) msg::arg_error("join 不支持合并表或时间表。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0])) msg::arg_error("第一个参数必须为文本。");
    a.dims = getTextDimVec(in[0]);
    std::shared_ptr<const za_obj> dim_arg;
    // Three arguments have a fixed order, delimiter then dimension. With two, the type decides:
    // text is the delimiter, anything else the dimension.
    if (in.size() == 3) {
        a.delimiter = in[1];
        dim_arg = in[2];
    } else if (in.size() == 2) {
        (isCharArrayOrStringArrayOrCharCellArray(in[1]) ? a.delimiter : dim_arg) = in[1];
    }
    if (dim_arg) {
        long d = 0;
        try {
            d = dim_arg->as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
        }
        if (d < 1) msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
        // There is no upper check here: a dimension past the last one makes builtin_join return
        // the input as it is.
        a.dim = static_cast<std::size_t>(d - 1);
    } else {
        // The last dimension that is not 1; the first when there is none.
        for (std::size_t k = a.dims.size(); k-- > 0;)
            if (a.dims[k] != 1) {
                // Dims 2x3x1 give index 1, the dimension of extent 3.
                a.dim = k;
                break;
            }
    }
    if (!a.delimiter) return a;
    if (!isCharArrayOrStringArrayOrCharCellArray(a.delimiter)) msg::arg_error("分隔符必须为文本。");
    const std::vector<long> ddims = getTextDimVec(a.delimiter);
    // An empty delimiter array passes as scalar here and is refused in builtin_join, once its
    // texts are counted.
    for (long d : ddims) a.scalar_delimiter = a.scalar_delimiter && d <= 1;
    if (a.scalar_delimiter) return a;
    // n texts have n - 1 gaps: 2x3 texts joined along the second dimension need 2x2 delimiters.
    if (ddims.size() != a.dims.size() || extent(ddims, a.dim) != extent(a.dims, a.dim) - 1)
        msg::arg_error("分隔符维度无效。");
    for (std::size_t k = 0; k < ddims.size(); ++k)
        if (k != a.dim && ddims[k] != a.dims[k]) msg::arg_error("暂不支持不同维度分隔符合并字符串。");
    return a;
}

// The last case relies on join_check_arguments having let only text through.
bool already_joined(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() == ZA_CELL) return v.payload<cell_array>().size() == 1;
    return true;  // a char vector
}

}  // namespace

void builtin_join(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 1, 3);
    const join_arguments a = join_check_arguments(in);
    if (already_joined(*in[0]) || a.dim >= a.dims.size()) {
        out[0] = std::make_shared<za_obj>(*in[0]);
        return;
    }
    static const std::string space = " ";
    std::vector<std::string_view> delimiters{space};
    // Declared outside the branch because delimiters holds views that must stay valid until the
    // joining loop ends.
    std::optional<text_views> delimiter_texts;
    if (a.delimiter) {
        delimiter_texts.emplace(read_texts(a.delimiter, "分隔符必须为文本。"));
        if (delimiter_texts->size() == 0) msg::arg_error("分隔符维度无效。");
        delimiters.assign(delimiter_texts->begin(), delimiter_texts->end());
    }
    const text_views texts(in[0]);
    // c is the distance between neighbours along the joined dimension, n the texts per result and
    // d the number of blocks behind it. Dims 2x3x4 along the second dimension give c = 2, n = 3, d
    // = 4 and 8 results. With n = 0 each result is an empty text.
    const long c = product(a.dims, 0, a.dim), n = a.dims[a.dim], d = product(a.dims, a.dim + 1, a.dims.size());
    std::vector<long> result_dims = a.dims;
    result_dims[a.dim] = 1;
    const bool cell = in[0]->type() == ZA_CELL;
    auto result = cell ? std::make_shared<za_obj>(ZA_CELL, new cell_array(result_dims))
                       : std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(result_dims));
    for (long k = 0; k < d; ++k)
        for (long j = 0; j < c; ++j) {
            std::string joined;
            for (long t = 0; t < n; ++t) {
                if (t > 0) {
                    // The delimiter array is one shorter along the joined dimension, so its blocks
                    // hold c * (n - 1) elements. With c = 2, n = 3, j = 1, t = 2, k = 1 this is 1
                    // + 2 + 4 = 7, while the text index below is 1 + 4 + 6 = 11.
                    const long g = a.scalar_delimiter ? 0 : j + (t - 1) * c + k * c * (n - 1);
                    joined.append(delimiters[static_cast<std::size_t>(g)]);
                }
                joined.append(texts[static_cast<std::size_t>(j + t * c + k * c * n)]);
            }
            if (cell)
                result->payload<cell_array>().data()[j + k * c] = std::make_shared<za_obj>(joined.c_str(), ZA_CHAR);
            else
                result->payload<matrix<std::string>>()[j + k * c] = std::move(joined);
        }
    out[0] = std::move(result);
}

}  // namespace zelv::internal
