// issorted: whether an array is sorted along one dimension. The arguments become
// four codes (dimension, comparison method, missing placement, direction); a dense
// array is checked slice by slice in place, neighbouring pairs in sort's own
// relations, and a sparse column by its stored entries with each run of unstored
// zeros standing as one zero (two when the run is longer, for the strict tests).
#include <complex>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "../sparse/sparse_types.hpp"
#include "order_choice.hpp"
#include "sortrows.hpp"

namespace zelv::internal {

const char* const k_issorted_help =
    "\n"
    "issorted 确定数组是否已排序。\n"
    "\n"
    "    TF = issorted(A) 在 A 沿第一个长度不为 1 的维度按升序排列时返回逻辑值 1。\n"
    "    TF = issorted(A,dim) 沿维度 dim 检查。\n"
    "    TF = issorted(...,direction) direction 为 'ascend'（默认）、'descend'、'monotonic'、\n"
    "        'strictascend'、'strictdescend' 或 'strictmonotonic'；严格方向不允许相等的元素和 NaN。\n"
    "    TF = issorted(A,'rows') 检查 A 的行是否按升序排列，等同于 issortedrows(A)。\n"
    "    TF = issorted(...,'MissingPlacement',M) M 为 'auto'（默认）、'first' 或 'last'，\n"
    "        指定 NaN 应在开头还是末尾；'auto' 时升序在末尾，降序在开头。\n"
    "    TF = issorted(...,'ComparisonMethod',C) C 为 'auto'（默认）、'real' 或 'abs'，与 sort 相同；\n"
    "        'abs' 的严格方向要求绝对值严格递增（或递减）。\n"
    "\n"
    "示例：\n"
    "    issorted([1 2 2 3])\n"
    "    issorted([3 2 1],'descend')\n";

namespace {

using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

enum : int { d_rows = 0, d_ascend = 1, d_descend = 2, d_monotonic = 3, d_strict_ascend = 4, d_strict_descend = 5,
             d_strict_monotonic = 6 };

struct request {
    long dim = -1;
    int method = 0, placement = 0, direction = d_ascend;
};

template <class T>
bool missing_value(const T& x) {
    if constexpr (sorting::is_complex_type<T>::value)
        return std::isnan(x.real()) || std::isnan(x.imag());
    else
        return sorting::is_missing(x);
}

template <class Order>
struct by_value : std::false_type {};
template <class T, bool MissingHigh>
struct by_value<sorting::value_order<T, MissingHigh>> : std::is_floating_point<T> {};

// The complex relation of the magnitude method, whose strict tests also refuse equal magnitudes.
template <class Order>
struct by_magnitude : std::false_type {};
template <class C, bool MissingHigh>
struct by_magnitude<sorting::complex_abs_absangle_order<C, MissingHigh>> : std::true_type {};

// x then y in order under Order, ascending or descending; the strict tests refuse
// ties and missing values, and under the complex magnitude method equal magnitudes.
template <class T, class Order, bool Ascend, bool Strict>
struct pair_in_order {
    bool operator()(const T& x, const T& y) const {
        const T& lo = Ascend ? x : y;
        const T& hi = Ascend ? y : x;
        // Floating values in order compare true without NaN: one test for the common case.
        if constexpr (by_value<Order>::value) {
            if (Strict ? lo < hi : lo <= hi) return true;
        }
        if constexpr (Strict) {
            if (missing_value(x) || missing_value(y) || !Order::before(lo, hi)) return false;
            if constexpr (by_magnitude<Order>::value) return std::abs(lo) < std::abs(hi);
            return true;
        } else {
            return !Order::before(hi, lo);
        }
    }
};

// Every slice along dim in order: pairs of neighbours, read in place. Along a strided
// dimension whole neighbouring blocks are compared, element by element.
template <class T, class Ok>
bool slices_in_order(const T* data, const std::vector<long>& dims, long dim, Ok ok) {
    long stride = 1, total = 1;
    for (long d = 0; d < static_cast<long>(dims.size()); ++d) {
        if (d < dim) stride *= dims[static_cast<std::size_t>(d)];
        total *= dims[static_cast<std::size_t>(d)];
    }
    const long len = dims[static_cast<std::size_t>(dim)], block = stride * len;
    for (long base = 0; base < total; base += block) {
        const T* p = data + base;
        if (stride == 1) {
            for (long k = 1; k < len; ++k)
                if (!ok(p[k - 1], p[k])) return false;
            continue;
        }
        for (long k = 1; k < len; ++k) {
            const T* prev = p + (k - 1) * stride;
            const T* cur = prev + stride;
            for (long i = 0; i < stride; ++i)
                if (!ok(prev[i], cur[i])) return false;
        }
    }
    return true;
}

// One column of a sparse matrix: its stored entries between runs of unstored zeros.
template <class T, class Ok>
bool column_in_order(const long* ir, const T* pr, long b, long e, long rows, Ok ok) {
    const T zero = T(0);
    T prev = zero;
    bool has_prev = false;
    long next = 0;
    const auto zeros = [&](long count) {
        if (count <= 0) return true;
        if ((has_prev && !ok(prev, zero)) || (count >= 2 && !ok(zero, zero))) return false;
        prev = zero;
        has_prev = true;
        return true;
    };
    for (long q = b; q < e; ++q) {
        if (!zeros(ir[q] - next) || (has_prev && !ok(prev, pr[q]))) return false;
        prev = pr[q];
        has_prev = true;
        next = ir[q] + 1;
    }
    return zeros(rows - next);
}

template <class T, class Ok>
bool sparse_in_order(const sparse_matrix<T>& s, Ok ok) {
    for (long j = 0; j < s.cols(); ++j)
        if (!column_in_order(s.ir(), s.pr(), s.jc()[j], s.jce()[j], s.rows(), ok)) return false;
    return true;
}

// The walk of one direction half: Check(ok) runs the walk with a pair test. The strict tests
// refuse missing values before they compare, so the placement changes nothing there.
template <class T, bool Ascend, bool Strict, class Check>
bool half(bool missing_low, int method, Check&& check) {
    bool sorted = false;
    const auto walk = [&](auto order) { sorted = check(pair_in_order<T, decltype(order), Ascend, Strict>{}); };
    if constexpr (Strict)
        sorting::with_placed_order<T, true>(method, walk);
    else
        sorting::with_order<T>(missing_low, method, walk);
    return sorted;
}

// The direction codes over one walk; monotonic runs both halves, its descending one
// with the missing placement turned round so that both put missing values at one end.
template <class T, class Check>
bool in_direction(const request& req, Check&& check) {
    const bool low = req.placement != 0 &&
                     (req.direction == d_descend || req.direction == d_strict_descend ? req.placement == 2
                                                                                      : req.placement == 1);
    switch (req.direction) {
        case d_ascend: return half<T, true, false>(low, req.method, check);
        case d_descend: return half<T, false, false>(low, req.method, check);
        case d_monotonic: return half<T, true, false>(low, req.method, check) || half<T, false, false>(!low, req.method, check);
        case d_strict_ascend: return half<T, true, true>(low, req.method, check);
        case d_strict_descend: return half<T, false, true>(low, req.method, check);
        default: return half<T, true, true>(low, req.method, check) || half<T, false, true>(low, req.method, check);
    }
}

template <class T>
bool dense_sorted(const matrix<T>& m, const request& req) {
    const matrix<T> copy = m.is_contiguous() ? matrix<T>() : m.contiguous();
    const T* data = m.is_contiguous() ? m.data() : copy.data();
    const std::vector<long>& dims = m.dim_vec();
    return in_direction<T>(req, [&](auto ok) { return slices_in_order(data, dims, req.dim, ok); });
}

template <class T>
bool sparse_sorted(const sparse_matrix<T>& s, const request& req) {
    if (req.dim == 0) return in_direction<T>(req, [&](auto ok) { return sparse_in_order(s, ok); });
    const sparse_matrix<T> t = s.transpose();
    return in_direction<T>(req, [&](auto ok) { return sparse_in_order(t, ok); });
}

void parse_options(const inputs& in, request& req) {
    if (in.size() < 2) return;
    std::size_t next = 1;
    const za_obj& x = *in[1];
    if (is_real_numeric(x.type())) {
        long d = 0;
        try {
            d = x.as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("维度参数必须为正整数。");
        }
        if (d < 1) msg::arg_error("维度参数必须为正整数。");
        req.dim = d - 1;
        next = 2;
    } else {
        if (!is_text_scalar(x)) msg::arg_error("第二个实参必须指定维度或排序方向。");
        unsigned long index = 0;
        if (strings_input_match_prefix(x.as_string(), {"rows"}, index, false)) {
            if (in.size() > 2) msg::arg_error("指定 'rows' 选项时输入参数太多。");
            req.direction = d_rows;
            return;
        }
    }
    if (next < in.size()) {
        if (!is_text_scalar(*in[next])) msg::arg_error("输入必须为字符串标量或字符向量。");
        static const std::vector<std::string> words = {"ascend",       "descend",       "monotonic",
                                                       "strictascend", "strictdescend", "strictmonotonic"};
        unsigned long index = 0;
        if (strings_input_match_prefix(in[next]->as_string(), words, index, false)) {
            req.direction = static_cast<int>(index) + 1;
            ++next;
        } else if (next == 1 && in.size() % 2 == 0) {
            msg::arg_error(
                "排序方向必须为 'ascend'、'descend'、'monotonic'、'strictascend'、'strictdescend' 或 'strictmonotonic'。");
        }
    }
    NameValueParser parser;
    parser.add_string_opt_option("ComparisonMethod", {"auto", "real", "abs"});
    parser.add_string_opt_option("MissingPlacement", {"auto", "first", "last"});
    auto options = parser.parse(in, static_cast<long>(next));
    req.method = std::get<int>(options["ComparisonMethod"]);
    req.placement = std::get<int>(options["MissingPlacement"]);
}

bool sorted_value(const std::shared_ptr<const za_obj>& a, const request& req) {
    bool sorted = true;
    const auto dense = [&](auto tag) { sorted = dense_sorted(a->payload<matrix<typename decltype(tag)::type>>(), req); };
    const auto sparse = [&](auto tag) {
        sorted = sparse_sorted(a->payload<sparse_matrix<typename decltype(tag)::type>>(), req);
    };
    if (with_dense_type(a->type(), dense) || with_sparse_type(a->type(), sparse)) return sorted;
    switch (a->type()) {
        case ZA_STRING: return dense_sorted(a->payload<matrix<std::string>>(), req);
        case ZA_CELL: return dense_sorted(cell_as_string_mat(a)->payload<matrix<std::string>>(), req);
        case ZA_DATETIME: return dense_sorted(a->payload<datetime>().data(), req);
        case ZA_DURATION: return dense_sorted(a->payload<duration>().data(), req);
        default: msg::arg_error("不支持这种类型的输入。");
    }
}

}  // namespace

void builtin_issorted(inputs& in, outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    request req;
    parse_options(in, req);
    const std::shared_ptr<const za_obj>& a = in[0];
    const std::vector<long> dims = getDimVec(a);
    if (req.direction == d_rows) {
        if (dims.size() > 2) msg::arg_error("第一个参数必须为向量或二维矩阵。");
        inputs rows_in{a};
        return builtin_issortedrows(rows_in, out);
    }
    const int t = a->type();
    bool sorted = true;
    if (((is_dense(t) || t == ZA_STRING) && a->payload<matrix_base>().is_empty())) {
        sorted = true;
    } else if (req.dim >= static_cast<long>(dims.size())) {
        sorted = true;
    } else {
        if (req.dim < 0)
            for (std::size_t d = 0; d < dims.size() && req.dim < 0; ++d)
                if (dims[d] != 1) req.dim = static_cast<long>(d);
        if (req.dim >= 0) sorted = sorted_value(a, req);
    }
    out[0] = std::make_shared<za_obj>(sorted);
}

}  // namespace zelv::internal
