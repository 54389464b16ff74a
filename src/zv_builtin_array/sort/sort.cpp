// sort: reads the dimension, direction and name-value options, answers
// trivially sorted inputs itself and hands everything else to the typed
// drivers; cells of text sort as strings.
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "sort.hpp"

namespace zelv::internal {

// Turns a sort call into one sort_typed call or answers it on the spot. builtin_sort checks the
// argument counts, lets parse_sort_options fill a sort_request, then settles the dimension from
// the array's shape. Input found trivially sorted returns early, while a cell is converted to a
// string array before the typed call and back after it.
const char* const k_sort_help =
    "\n"
    "sort 对数组元素排序。\n"
    "\n"
    "    B = sort(A) 沿 A 的第一个长度不为 1 的维度按升序排列元素。\n"
    "    B = sort(A,dim) 沿维度 dim 排序；dim 只能是第二个参数。\n"
    "    B = sort(...,direction) direction 为 'ascend'（默认）或 'descend'。\n"
    "    B = sort(...,'MissingPlacement',M) M 为 'auto'（默认）、'first' 或 "
    "'last'，\n"
    "        决定 NaN 等缺失值排在开头还是末尾；'auto' "
    "时升序排在末尾，降序排在开头。\n"
    "    B = sort(...,'ComparisonMethod',C) C 为 'auto'（默认）、'real' 或 "
    "'abs'：\n"
    "        'auto' 对实数按值、对复数按模再按辐角排序；'real' "
    "对复数按实部再按虚部排序；\n"
    "        'abs' 按模排序，复数模相同时按辐角的绝对值排序。\n"
    "    [B,I] = sort(...) 还返回与 A 大小相同的 I，给出 B 的每个元素在 A "
    "中沿排序维度的位置。\n"
    "\n"
    "    排序是稳定的：无论升序还是降序，相等元素都保持其输入顺序。\n"
    "\n"
    "示例：\n"
    "    [B,I] = sort([3 1 2],'descend')\n";

namespace {

struct sort_request {
    // 0-based; -1 means no dimension was given, and builtin_sort then searches the shape for one.
    long dimension = -1;
    bool ascend = true;
    int missing_placement = sort_missing_auto;
    int comparison_method = sort_compare_auto;
};

// p steps over the optional dimension and then the optional direction word; what follows goes to
// the name-value parser. in[0] must exist, which builtin_sort checks first.
void parse_sort_options(const sort_inputs& in, sort_request& req) {
    const long count = static_cast<long>(in.size());
    if (count == 1) return;
    long p = 1;
    const int t = in[1]->type();
    if (t >= ZA_INT8 && t <= ZA_SINGLE) {
        long d = 0;
        try {
            d = in[1]->as_int();
        } catch (const std::exception&) {
            msg::arg_error("维度参数必须为正整数。");
        }
        if (d < 1) msg::arg_error("维度参数必须为正整数。");
        req.dimension = d - 1;
        p = 2;
    }
    if (p < count) {
        if (!is_text_scalar(*in[static_cast<std::size_t>(p)])) msg::arg_error("输入必须为字符串标量或字符向量。");
        const std::string word = in[static_cast<std::size_t>(p)]->as_string();
        unsigned long which = 0;
        if (strings_input_match_prefix(word, {"ascend", "descend"}, which, false)) {
            // which is the matched word's position in the list, so 0 is ascending.
            req.ascend = which == 0;
            ++p;
        } else if (p == 1 && count % 2 == 0) {
            // Without a dimension, an even count leaves an odd number of arguments after A, which
            // cannot all pair up: sort(A,'up') has count 2 and stops here, while
            // sort(A,'MissingPlacement','first') has 3 and reaches the parser.
            msg::arg_error("排序方向必须为 'ascend' 或 'descend'。");
        }
    }
    NameValueParser parser;
    // The results are read as list positions and must match the enums in sort.hpp, so the order of
    // the words matters: 'abs' gives 2.
    parser.add_string_opt_option("ComparisonMethod", {"auto", "real", "abs"});
    parser.add_string_opt_option("MissingPlacement", {"auto", "first", "last"});
    auto options = parser.parse(in, p);
    req.comparison_method = std::get<int>(options["ComparisonMethod"]);
    req.missing_placement = std::get<int>(options["MissingPlacement"]);
}

// Only sizes the matrix; the caller writes the ones.
std::shared_ptr<za_obj> ones_index(const std::vector<long>& dims) {
    return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(dims));
}

}  // namespace

void builtin_sort(sort_inputs& in, sort_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    sort_request req;
    parse_sort_options(in, req);
    const std::shared_ptr<const za_obj>& a = in[0];
    const std::vector<long> dims = getDimVec(a);
    const int t = a->type();
    const bool dense = (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING;
    long total = 1;
    for (long d : dims) total *= d;

    // Trivially sorted: empty arrays, a dimension beyond the last, and scalars.
    long dim = req.dimension;
    // On a 2-D array, sort(A,3) gives dim 2, which is not below 2: every slice has one element.
    bool trivial = (dense && total == 0) || dim >= static_cast<long>(dims.size());
    if (!trivial && dim < 0) {
        // Dimensions {1,1,4} give dim 2; {1,1} runs off the end and counts as a scalar.
        dim = 0;
        while (dim < static_cast<long>(dims.size()) && dims[static_cast<std::size_t>(dim)] == 1) ++dim;
        trivial = dim == static_cast<long>(dims.size());
    }
    if (trivial) {
        out[0] = std::make_shared<za_obj>(*a);
        if (out.size() == 2) {
            auto index = ones_index(dims);
            matrix<double>& m = index->payload<matrix<double>>();
            for (long k = 0; k < m.size(); ++k) m.data()[k] = 1.0;
            out[1] = std::move(index);
        }
        return;
    }

    if (t == ZA_CELL) {
        const std::shared_ptr<const za_obj> strings = cell_as_string_mat(a);
        sort_typed(strings, out, dim, req.ascend, req.missing_placement, req.comparison_method);
        // Only the values are converted back; positions in out[1] stand as sorted.
        out[0] = string_mat_as_cell(out[0]);
        return;
    }
    // The early return guarantees that dim is now within dims, as sort_typed requires.
    sort_typed(a, out, dim, req.ascend, req.missing_placement, req.comparison_method);
}

}  // namespace zelv::internal
