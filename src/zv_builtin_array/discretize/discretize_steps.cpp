// discretize: bin search, automatic edges, the trailing options and the unit words.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../convert/convert.hpp"
#include "../message.hpp"
#include "discretize.hpp"

namespace zelv::internal {

namespace {

// Number of edges <= x (or < x when strict), by a binary search without data-dependent
// branches: the loop runs log2(n) times whatever x is, so random data costs no mispredictions.
template <bool strict>
long edges_below(const double* e, long n, double x) {
    // e must ascend and n be at least 1, as the return reads *base. In each round the edges before
    // base are known to count, and the boundary stays within the n entries from base. For e = 0,
    // 1, 2 and x = 1.5 the loop moves base to index 1, then leaves it there, and the result is 1 +
    // 1 = 2.
    const double* base = e;
    while (n > 1) {
        const long half = n / 2;
        base = (strict ? base[half] < x : base[half] <= x) ? base + half : base;
        n -= half;
    }
    return (base - e) + (strict ? *base < x : *base <= x);
}

}  // namespace

double bin_index_of(const std::vector<double>& edges, bool left_inclusive, double x) {
    const long n = static_cast<long>(edges.size());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (left_inclusive) {
        // The number of edges up to x is the bin itself: with edges 0 1 2, x = 1 gives 2. Among
        // equal edges the last one counts, so a zero-width bin before the last bin stays empty.
        const long k = edges_below<false>(edges.data(), n, x);
        if (k == 0 || x > edges.back()) return nan;
        // x on the last edge counts all n edges, one more than there are bins, and belongs to the
        // last bin.
        return static_cast<double>(k < n ? k : n - 1);
    }
    // Edges strictly below x are counted here, so x on an inner edge falls to the bin on its left.
    // A count of 0 leaves the first edge as the only value still accepted.
    const long j = edges_below<true>(edges.data(), n, x);
    if (j == n) return nan;
    if (j >= 1) return static_cast<double>(j);
    return x == edges.front() ? 1.0 : nan;
}

// Edges at round numbers for the range xmin to xmax. A count of at least 1 gives exactly that many
// bins; a smaller one lets w decide how many. For 1 to 10 in 3 bins w is 3, left is 0, the width
// becomes 4 and the edges are 0 4 8 12.
std::vector<double> pick_bin_edges(long count, double xmin, double xmax, double w) {
    std::vector<double> edges;
    if (std::isnan(xmin) || std::isnan(xmax) || xmin > xmax) return edges;
    constexpr double big = std::numeric_limits<double>::max();
    const double scale = std::max(std::fabs(xmin), std::fabs(xmax));
    w = std::max(w, scale * 0x1p-52);
    const double threshold = std::max(std::numeric_limits<double>::min(), scale * 0x1p-26);
    double left, right, width;
    long bins;
    if (xmax - xmin > threshold) {
        const double p = std::pow(10.0, std::floor(std::log10(w)));
        const double rel = w / p;
        if (count >= 1) {
            width = std::floor(rel) * p;
            left = std::max(-big, std::min(xmin, std::floor(xmin / width) * width));
            if (count != 1) {
                // lo is the width at which count bins just reach xmax, hi the width at which one
                // bin fewer would. q is a power of ten no larger than hi - lo, so rounding lo up
                // to a multiple of q stays between the two: 3.33 and 5 give 4.
                const double lo = (xmax - left) / static_cast<double>(count);
                const double hi = (xmax - left) / static_cast<double>(count - 1);
                const double q = std::pow(10.0, std::floor(std::log10(hi - lo)));
                width = std::ceil(lo / q) * q;
            }
            bins = count;
        } else {
            const double m = rel < 1.5 ? 1 : rel < 2.5 ? 2 : rel < 4 ? 3 : rel < 7.5 ? 5 : 10;
            width = p * m;
            left = std::max(-big, std::min(xmin, std::floor(xmin / width) * width));
            const double b = std::ceil((xmax - left) / width);
            bins = b > 0 && b <= static_cast<double>(k_max_bin_count) ? static_cast<long>(b) : 1;
        }
        right = std::min(big, std::max(xmax, left + static_cast<double>(bins) * width));
    } else {
        bins = count >= 1 ? count : 1;
        // A constant 5 in 2 bins gives 4.5 5 5.5. For huge values the margin grows with the
        // spacing of doubles, as a quarter would vanish in the sum.
        const double r = std::ceil(static_cast<double>(bins) * 0x1p-52 * scale);
        const double quarter = r > 1 ? r / 4 : 0.25;
        left = std::floor(2 * (xmin - quarter)) / 2;
        right = std::ceil(2 * (xmax + quarter)) / 2;
        width = (right - left) / static_cast<double>(bins);
    }
    edges.reserve(static_cast<std::size_t>(bins) + 1);
    if (std::fabs(width) <= big) {
        for (long i = 0; i < bins; ++i) edges.push_back(left + static_cast<double>(i) * width);
        // The last edge is right itself rather than a sum, so rounding cannot put xmax outside.
        edges.push_back(right);
    } else {
        for (long i = 0; i <= bins; ++i) edges.push_back(left + static_cast<double>(i) * (right - left) / bins);
    }
    return edges;
}

bool is_text_argument(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

namespace {

// A text argument whose lower-case form starts word (the empty text does).
bool is_prefix_of(const za_obj& v, const char* word) {
    if (!is_text_argument(v)) return false;
    std::string t = v.as_string();
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(word).compare(0, t.size(), t) == 0 && t.size() <= std::string(word).size();
}

bool is_vector_2d(const std::shared_ptr<const za_obj>& v) {
    const auto d = getDimVec(v);
    return d.size() == 2 && (d[0] == 1 || d[1] == 1);
}

}  // namespace

void read_discretize_options(const disc_inputs& in, discretize_options& opt) {
    const std::size_t m = in.size();
    std::size_t e = 2;
    bool has_values = true;
    if (is_prefix_of(*in[2], "categorical")) {
        opt.categorical = true;
        // An odd argument count means the flag stands alone and is consumed; an even one means
        // names follow, and parsing starts at the flag as a name-value pair. Four arguments (X,
        // edges, 'categorical', names) give e = 2, five with 'IncludedEdge', 'right' after the
        // flag give 3.
        e = m % 2 == 1 ? 3 : 2;
        has_values = false;
    }
    if (has_values && e < m && is_prefix_of(*in[e], "includededge")) has_values = false;
    if (has_values) opt.values = in[e++];
    if (e >= m) return;
    NameValueParser parser;
    parser.add_string_opt_option("IncludedEdge", {"left", "right"});
    parser.add_generic_object_option("categorical", nullptr);
    auto r = parser.parse(in, static_cast<long>(e));
    opt.left_inclusive = std::get<int>(r["IncludedEdge"]) == 0;
    if (parser.is_default_value("categorical")) return;
    const auto names = std::get<std::shared_ptr<const za_obj>>(r["categorical"]);
    const bool texts = names && (names->type() == ZA_STRING || (names->type() == ZA_CELL && names->is_cell_of_char_vector()));
    if (!texts || !is_vector_2d(names)) msg::arg_error("类别名称必须为字符向量元胞向量或者为字符串。");
    opt.names.clear();
    as_string_vector(opt.names, names, true);
    opt.categorical = true;
}

void check_bin_values(const std::shared_ptr<const za_obj>& values, long bins) {
    if (!values) return;
    const auto d = getDimVec(values);
    const bool ok = d.size() == 2 && (d[0] == 1 || d[1] == 1) && d[0] * d[1] == bins && values->type() != ZA_CHAR &&
                    values->type() != ZA_FUNCTION_HANDLE;
    if (!ok) msg::arg_error("参数 bin values 必须为长度等于 bin 数 %d 的向量。", static_cast<int>(bins));
}

std::shared_ptr<const za_obj> to_full(const std::shared_ptr<const za_obj>& value) {
    if (!is_sparse(value->type())) return value;
    disc_inputs args{value};
    disc_outputs result{std::make_shared<za_obj>()};
    builtin_full(args, result);
    return result[0];
}

// Returns -1 for an argument that is not a sparse scalar and throws for one that is but holds no
// usable count; read_bin_count turns both into -1.
long sparse_scalar_bin_count(const std::shared_ptr<const za_obj>& value) {
    const int t = value->type();
    if (!is_sparse(t) || getDimVec(value) != std::vector<long>{1, 1}) return -1;
    if (t == ZA_SPARSE_COMPLEX_DOUBLE || t == ZA_SPARSE_COMPLEX_SINGLE) throw std::invalid_argument("");
    const double x = matrix_numeric_cast(value, ZA_DOUBLE)->as_double();
    if (!std::isfinite(x) || x != std::trunc(x)) throw std::invalid_argument("");
    // The bound lies below 2^63, about 9.22e18, so the conversion to a 64-bit long cannot
    // overflow.
    if (std::fabs(x) > 9.0e18) throw std::invalid_argument("");
    return static_cast<long>(x);
}

// Answers -1 when no integer can be read. Zero and negative counts come back as they are, so
// callers test for less than 1.
long read_bin_count(const std::shared_ptr<const za_obj>& value) {
    try {
        if (is_sparse(value->type())) return sparse_scalar_bin_count(value);
        const int t = value->type();
        if (!(is_real_numeric(t) || t == ZA_LOGICAL) || !is_scalar(value)) return -1;
        if (t == ZA_DOUBLE || t == ZA_SINGLE) {
            const double x = value->as_double();
            if (!std::isfinite(x) || x != std::trunc(x) || std::fabs(x) > 9.0e18) return -1;
        }
        if (t == ZA_UINT64 && value->payload<matrix<unsigned long>>().data()[0] > 9000000000000000000ul) return -1;
        return value->as_int();
    } catch (const std::invalid_argument&) {
        return -1;
    }
}

int match_time_unit(const std::string& word, bool datetime_data) {
    // The order is a contract: the first five units have a fixed length and their index selects
    // from k_unit_ms in the duration code, so they must stay in front and in step with it.
    static const std::vector<std::string> units = {"second", "minute", "hour",    "day",    "year",
                                                   "week",   "month",  "quarter", "decade", "century"};
    unsigned long index = 0;
    const bool found = strings_input_match_prefix(word, units, index, false);
    if (found && (datetime_data || index <= 4)) return static_cast<int>(index);
    if (datetime_data)
        msg::arg_error("表示 bin 持续时间的字符向量或字符串标量 dur 必须为 'century', 'decade', 'year', 'quarter', "
                       "'month', 'week', 'day', 'hour', 'minute' 或 'second' 之一。");
    msg::arg_error("表示 bin 持续时间的字符向量或字符串标量 dur 必须为 'year', 'day', 'hour', 'minute' 或 'second' 之一。");
}

std::vector<double> bins_of_elements(const double* x, long n, const std::vector<double>& edges, bool left_inclusive) {
    std::vector<double> bins(static_cast<std::size_t>(n));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bounds of the last bin found: sorted data mostly stay in it and skip the search.
    double a = nan, b = nan, last = nan;
    for (long i = 0; i < n; ++i) {
        const double v = x[i];
        if (!std::isfinite(v)) {
            bins[i] = nan;
            continue;
        }
        // Follows the half-open bins strictly. An element on the closed outer edge fails here and
        // is resolved by the search, so 2 under edges 0 1 2 still gets bin 2.
        if (left_inclusive ? a <= v && v < b : a < v && v <= b) {
            bins[i] = last;
            continue;
        }
        const double k = bin_index_of(edges, left_inclusive, v);
        bins[i] = k;
        if (std::isnan(k)) continue;
        a = edges[static_cast<std::size_t>(k) - 1];
        b = edges[static_cast<std::size_t>(k)];
        last = k;
    }
    return bins;
}

// When n is above 0 but nothing is finite, lo and hi keep the caller's values, so callers set them
// beforehand.
bool finite_range(const double* x, long n, double& lo, double& hi) {
    if (n == 0) {
        lo = hi = 0;
        return false;
    }
    bool any = false;
    double a = 0, b = 0;
    for (long i = 0; i < n; ++i) {
        if (!std::isfinite(x[i])) continue;
        if (!any) a = b = x[i];
        else {
            a = std::min(a, x[i]);
            b = std::max(b, x[i]);
        }
        any = true;
    }
    if (any) {
        lo = a;
        hi = b;
    }
    return any;
}

// Distance, in units, from the middle of the span back to the first edge. An even count has an
// edge at the middle: span 10, 4 bins, w 3 gives 6. An odd count has a bin around the middle,
// hence the half width.
double first_edge_offset(double span, long count, double w) {
    if (count % 2 == 0) return std::ceil(std::ceil(span / 2) / w) * w;
    const double t = std::ceil(span / (2 * w) - 0.5);
    double k = (t + 0.5) * w;
    // An odd w makes k end in .5. The caller's middle is rounded down for an odd span, so k is
    // rounded down with it: span 7, 3 bins, w 3 turns 4.5 into 4, and span 8 gives 5.
    if (std::fmod(w, 2.0) == 1.0) k = std::fmod(span, 2.0) == 1.0 ? std::floor(k) : std::ceil(k);
    return k;
}

}  // namespace zelv::internal
