// issortedrows: whether the rows of a dense or sparse 2-D array are in order
// over a list of sort columns, each with its own direction. Neighbouring rows
// are compared in place, column by column until one decides the pair; nothing
// is sorted or copied.
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <type_traits>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "sort_orders.hpp"
#include "sortrows.hpp"

namespace zelv::internal {

// Decides whether neighbouring rows follow the requested order and stops at the first pair that
// does not. builtin_issortedrows checks the input, parse_args fills a row_request with columns,
// directions, method and placement, and test_rows picks the element type. The dense and sparse
// walks share compare_pair, whose answer means decided, tied or out of order; a tie passes the
// pair on to the next sort column. The request is also working state: comparing can rewrite its
// direction codes and the tests resolve its method, so it serves one check only.
const char* const k_issortedrows_help =
    "\n"
    "issortedrows 确定矩阵的行是否已排序。\n"
    "\n"
    "    TF = issortedrows(A) 在 A 的行按升序排列时返回逻辑值 1，即 A 与 sortrows(A) 相同。\n"
    "        A 必须是二维的；第一列相同的行由下一列决定顺序，依此类推。\n"
    "    TF = issortedrows(A,column) 按向量 column 中的列依次检查；负的列号表示该列为降序。\n"
    "    TF = issortedrows(...,direction) direction 对所有列指定一个方向，或为每一列各指定一个：\n"
    "        'ascend'          升序（默认），允许相邻的行相等\n"
    "        'descend'         降序，允许相邻的行相等\n"
    "        'monotonic'       升序或降序，由数据决定\n"
    "        'strictascend'    严格升序，不允许相等的行和 NaN\n"
    "        'strictdescend'   严格降序，不允许相等的行和 NaN\n"
    "        'strictmonotonic' 严格升序或严格降序，不允许相等的行和 NaN\n"
    "    TF = issortedrows(...,'MissingPlacement',M) M 为 'auto'（默认）、'first' 或 'last'，\n"
    "        指定 NaN 应在开头还是末尾；'auto' 时升序在末尾，降序在开头。\n"
    "    TF = issortedrows(...,'ComparisonMethod',C) C 为 'auto'（默认）、'real' 或 'abs'：\n"
    "        'auto' 对实数按值、对复数按模再按辐角比较；'real' 对复数按实部再按虚部比较；\n"
    "        'abs' 按绝对值比较，绝对值相同时非负值在前。\n"
    "\n"
    "示例：\n"
    "    issortedrows([1 3;1 2],[1 -2])\n";

namespace {

using sorting::magnitude;

// Direction codes; above 3 is strict. The monotonic codes resolve to code - 2
// (ascending) or code - 1 (descending) on the first pair they can decide.
enum : int { d_ascend = 1, d_descend = 2, d_monotonic = 3, d_strict_ascend = 4, d_strict_descend = 5, d_strict_monotonic = 6 };

// Lets the templates below choose the complex branch at compile time.
template <class T>
struct is_cplx : std::false_type {};
template <class R>
struct is_cplx<std::complex<R>> : std::true_type {};

// A complex value is missing as soon as one of its parts is NaN. Integers, characters, logicals
// and strings have no missing value here, so their test is constant false.
template <class T>
bool missing(const T& x) {
    if constexpr (is_cplx<T>::value)
        return std::isnan(x.real()) || std::isnan(x.imag());
    else if constexpr (std::is_floating_point_v<T>)
        return std::isnan(x);
    else
        return false;
}

template <class K>
int three_way(const K& a, const K& b) {
    // Only the less-than operator is used, so a NaN would look equal to everything; compare_pair
    // therefore deals with missing values before it gets here.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Three-way comparison of two values that are not missing, under 'real' (1)
// or 'abs' (2): the magnitude first, then the angle (pi for a negative value).
template <class T, int Method>
int compare_values(const T& x, const T& y) {
    if constexpr (is_cplx<T>::value) {
        if constexpr (Method == 1) {
            const int c = three_way(x.real(), y.real());
            return c != 0 ? c : three_way(x.imag(), y.imag());
        } else {
            // For complex values of equal magnitude the angle decides: 1 has angle 0 and i has
            // pi/2, so 1 comes before i.
            const int c = three_way(std::abs(x), std::abs(y));
            return c != 0 ? c : three_way(std::arg(x), std::arg(y));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (Method == 1) return three_way(x, y);
        const int c = three_way(std::fabs(x), std::fabs(y));
        // Equal magnitudes put the value without a sign bit first, so 3 comes before -3. This also
        // separates 0.0 from -0.0, which tie under method 1.
        return c != 0 ? c : three_way(std::signbit(x), std::signbit(y));
    } else if constexpr (std::is_same_v<T, char> || (std::is_integral_v<T> && std::is_signed_v<T>)) {
        using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        // Characters are compared as signed bytes, so a byte of 200 counts as -56 and comes before
        // the ASCII letters.
        const S a = static_cast<S>(x), b = static_cast<S>(y);
        if constexpr (Method == 1) return three_way(a, b);
        const int c = three_way(magnitude(a), magnitude(b));
        // On equal magnitudes false orders before true, which puts 3 before -3.
        return c != 0 ? c : three_way(a < 0, b < 0);
    } else {
        // Unsigned integers, logicals and strings have no sign to set aside, so both methods
        // compare them directly.
        return three_way(x, y);
    }
}

// The order of an upper and a lower value in one column: 1 ordered, 0 tied, -1
// out of order. A monotonic code is rewritten to the direction it decides.
template <class T, int Method>
int compare_pair(const T& upper, const T& lower, int& code, int placement) {
    if constexpr (std::is_floating_point_v<T> || is_cplx<T>::value) {
        // Missing values are settled here in full, because the comparison below would report a NaN
        // as tied with its neighbour.
        const bool mu = missing(upper), ml = missing(lower);
        if (mu || ml) {
            if (code > 3) return -1;
            if (mu && ml) return 0;
            // With automatic placement, missing values belong at the top only for a descending
            // column; an explicit placement of 1 puts them there whatever the direction.
            const bool first = placement == 1 || (placement == 0 && code == d_descend);
            // Exactly one of the two is missing here, so the pair is in order when the missing one
            // lies at the wanted end. Ascending with automatic placement has first = false: 3
            // above NaN gives 1, and NaN above 3 gives -1.
            return mu == first ? 1 : -1;
        }
    }
    const int c = compare_values<T, Method>(upper, lower);
    switch (code) {
        case d_ascend: return c < 0 ? 1 : (c == 0 ? 0 : -1);
        // A strict code answers a tie with -1 instead of 0, so equal values in this column fail
        // the check and later columns are not asked.
        case d_strict_ascend: return c < 0 ? 1 : -1;
        case d_descend: return c > 0 ? 1 : (c == 0 ? 0 : -1);
        case d_strict_descend: return c > 0 ? 1 : -1;
        case d_monotonic:
            if (c == 0) return 0;
            // code refers to the entry in the request, so the later pairs are held to the
            // direction found here. For 3, 5, 4 the first pair selects ascending, and 5 above 4 is
            // then out of order.
            code = c < 0 ? d_ascend : d_descend;
            return 1;
        default:
            // The plain monotonic code lets a tie pass and stays undecided, while the strict one
            // has to refuse it at once.
            if (c == 0) return -1;
            code = c < 0 ? d_strict_ascend : d_strict_descend;
            return 1;
    }
}

// Holds the parsed arguments and, during a check, the directions that monotonic codes have
// resolved to.
struct row_request {
    std::vector<long> columns;  // 1-based
    std::vector<int> directions;  // one for all columns, or one each
    int placement = 0;
    int method = 0;
    // Returns a reference so that compare_pair can rewrite the code. With a single entry the
    // columns share it, and a monotonic direction resolved in one column then binds the others
    // too.
    int& code(std::size_t j) { return directions.size() == 1 ? directions[0] : directions[j]; }
};

// Every direction fixed and values compared as themselves (char as signed
// bytes): one or two comparisons decide a pair; only a NaN takes the general
// path.
template <class T, class S, bool UnitStride>
bool rows_sorted_fixed(const std::vector<const T*>& cols, long stride, long rows, row_request& req) {
    // With UnitStride the step is a compile-time constant, which keeps the multiplication out of
    // the common contiguous loop.
    const long rs = UnitStride ? 1 : stride;
    const std::size_t k = cols.size();
    // The flags can be worked out once because this path is taken only when no code is monotonic,
    // so none changes during the walk.
    std::vector<char> ascending(k), strict(k);
    for (std::size_t j = 0; j < k; ++j) {
        ascending[j] = req.code(j) == d_ascend || req.code(j) == d_strict_ascend;
        strict[j] = req.code(j) > 3;
    }
    for (long i = 1; i < rows; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            const T& upper = cols[j][(i - 1) * rs];
            const T& lower = cols[j][i * rs];
            const S u = static_cast<S>(upper), l = static_cast<S>(lower);
            const bool less = u < l, greater = l < u;
            if (less | greater) {
                // The pair is decided by this column, and the later columns no longer matter. For
                // 2 above 1 in a descending column, less and ascending are both false, so they
                // agree and the row pair passes.
                if (less == static_cast<bool>(ascending[j])) break;
                return false;
            }
            // Neither less nor greater leaves equality or a NaN, and only real equality passes
            // this test.
            if (u == l) {
                if (strict[j]) return false;
                continue;
            }
            // Only pairs with a NaN arrive here. A result of 0 means both are NaN, and the loop
            // moves on to the next column.
            const int r = compare_pair<T, 1>(upper, lower, req.code(j), req.placement);
            if (r > 0) break;
            if (r < 0) return false;
        }
    }
    return true;
}

// Every column in one non-strict direction: the plain pair loop, with the
// general path only for a pair that is neither ordered nor equal (a NaN).
template <class T, class S, bool UnitStride, bool Ascend>
bool rows_sorted_uniform(const std::vector<const T*>& cols, long stride, long rows, row_request& req) {
    const long rs = UnitStride ? 1 : stride;
    const std::size_t k = cols.size();
    const T* const* c = cols.data();
    for (long i = 1; i < rows; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            const T& upper = c[j][(i - 1) * rs];
            const T& lower = c[j][i * rs];
            const S u = static_cast<S>(upper), l = static_cast<S>(lower);
            // The test for the wanted order comes first, since on sorted data it settles most
            // pairs with one comparison.
            if (Ascend ? u < l : l < u) break;
            if (Ascend ? l < u : u < l) return false;
            if (u == l) continue;
            const int r = compare_pair<T, 1>(upper, lower, req.code(j), req.placement);
            if (r > 0) break;
            if (r < 0) return false;
        }
    }
    return true;
}

// Chooses the cheapest walk that fits the request: one shared non-strict direction, fixed
// directions, or the general loop.
template <class T, int Method>
bool rows_sorted_dense(const matrix<T>& m, row_request& req) {
    const long rows = m.rows();
    const std::size_t k = req.columns.size();
    const long rs = m.row_stride();
    std::vector<const T*> cols(k);
    // Sort columns are 1-based, hence the minus one. Using the matrix's own strides lets a view be
    // read where it lies.
    for (std::size_t j = 0; j < k; ++j) cols[j] = m.data() + (req.columns[j] - 1) * m.col_stride();
    if constexpr (Method == 1 && !is_cplx<T>::value) {
        bool fixed = true;
        // Monotonic codes are kept off the fast paths, which read the directions as settled and
        // would not notice a code being rewritten.
        for (int d : req.directions) fixed = fixed && d != d_monotonic && d != d_strict_monotonic;
        using S = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        bool uniform = fixed;
        // Codes 1 and 2 are the non-strict directions. Strict columns need the tie test that only
        // the fixed walk has.
        for (std::size_t j = 0; j < k; ++j) uniform = uniform && req.code(j) == req.code(0) && req.code(j) <= 2;
        if (uniform && req.code(0) == d_ascend)
            return rs == 1 ? rows_sorted_uniform<T, S, true, true>(cols, rs, rows, req)
                           : rows_sorted_uniform<T, S, false, true>(cols, rs, rows, req);
        if (uniform)
            return rs == 1 ? rows_sorted_uniform<T, S, true, false>(cols, rs, rows, req)
                           : rows_sorted_uniform<T, S, false, false>(cols, rs, rows, req);
        if (fixed && rs == 1) return rows_sorted_fixed<T, S, true>(cols, rs, rows, req);
        if (fixed) return rows_sorted_fixed<T, S, false>(cols, rs, rows, req);
    }
    // Complex values, the magnitude method and monotonic directions end up here, with compare_pair
    // called for each value pair.
    for (long i = 1; i < rows; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            const int r = compare_pair<T, Method>(cols[j][(i - 1) * rs], cols[j][i * rs], req.code(j), req.placement);
            if (r > 0) break;
            if (r < 0) return false;
        }
    }
    return true;
}

// Sparse: decided[p] records that rows p and p + 1 are ordered by an earlier
// column. Only stored entries are compared; two neighbouring unstored zeros
// tie, which a strict direction refuses unless the pair is already decided.
template <class T, int Method>
bool rows_sorted_sparse(const sparse_matrix<T>& s, row_request& req) {
    const long rows = s.rows();
    // There is one flag for each neighbouring pair. The caller has already answered matrices with
    // fewer than two rows, so the size is at least 1.
    std::vector<char> decided(static_cast<std::size_t>(rows - 1), 0);
    const long* jc = s.jc();
    const long* ir = s.ir();
    const T* pr = s.pr();
    const T zero{};
    for (std::size_t j = 0; j < req.columns.size(); ++j) {
        const long c = req.columns[j] - 1;
        const long b = jc[c], e = jc[c + 1];
        // Returns false only when the pair is out of order. A tie passes but leaves the flag
        // clear, so that a later column can still decide the pair.
        const auto pair = [&](long p, const T& upper, const T& lower) {
            if (decided[static_cast<std::size_t>(p)]) return true;
            const int r = compare_pair<T, Method>(upper, lower, req.code(j), req.placement);
            if (r > 0) decided[static_cast<std::size_t>(p)] = 1;
            return r >= 0;
        };
        long next_row = 0;  // first row not yet visited in this column
        // The extra turn at q == e stands for a row just past the end, so the zeros below the last
        // stored entry are examined as well.
        for (long q = b; q <= e; ++q) {
            const long r = q < e ? ir[q] : rows;
            // Unstored rows next_row .. r-1: their inner pairs are zero ties.
            if (req.code(j) > 3)
                for (long p = next_row; p + 1 < r; ++p)
                    if (!decided[static_cast<std::size_t>(p)]) return false;
            if (q == e) break;
            // First the pair above this entry: its upper value is the previous stored entry if
            // that lies in the row directly above, and otherwise an unstored zero.
            if (r > 0) {
                const T& upper = (q > b && ir[q - 1] == r - 1) ? pr[q - 1] : zero;
                if (!pair(r - 1, upper, pr[q])) return false;
            }
            // The pair below is compared here only when the next row is unstored; otherwise the
            // next entry handles it as its upper pair. With entries in rows 1 and 3 of four rows,
            // the pairs 0 and 1 are tested at the first entry and pair 2 at the second.
            if (r + 1 < rows && !(q + 1 < e && ir[q + 1] == r + 1))
                if (!pair(r, pr[q], zero)) return false;
            next_row = r + 1;
        }
    }
    return true;
}

// Whether the direction text is one of the six keywords or a leading part of
// one; the strict ones need at least 7 bytes.
bool direction_code(std::string& text, int& code) {
    // The text is lowered in place, and parse_direction_arg relies on that when it compares the
    // same string with the lower-case option names.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const words[] = {"ascend", "descend", "monotonic", "strictascend", "strictdescend",
                                        "strictmonotonic"};
    for (int w = 0; w < 6; ++w) {
        // The strict words share their first six letters, so "strict" alone names none of them,
        // while "stricta" is already unique.
        if (w == 3 && text.size() < 7) return false;
        if (std::string(words[w]).compare(0, text.size(), text) == 0 && text.size() <= std::string(words[w]).size()) {
            code = w + 1;
            return true;
        }
    }
    return false;
}

[[noreturn]] void keyword_error() {
    msg::arg_error(
        "排序方向必须为 'ascend'、'descend'、'monotonic'、'strictascend'、'strictdescend' 或 'strictmonotonic'。");
}

// True when the argument held directions; false when it is the first option name.
bool parse_direction_arg(const std::shared_ptr<const za_obj>& arg, row_request& req) {
    // A text that is not a direction must be one of the two option names written in full, ignoring
    // case; anything else raises the keyword error.
    std::vector<std::string> texts;
    try {
        as_string_vector(texts, arg, true);
    } catch (const std::exception&) {
        msg::arg_error("排序方向必须为字符向量或字符向量元胞数组。");
    }
    if (texts.empty()) msg::arg_error("排序方向必须为字符向量或字符向量元胞数组。");
    std::vector<int> codes(texts.size(), d_ascend);
    if (!direction_code(texts[0], codes[0])) {
        if (texts[0] == "comparisonmethod" || texts[0] == "missingplacement") return false;
        keyword_error();
    }
    // One text for each sort column gives each its own code. A single text for several columns
    // skips both branches and is stored as one shared code.
    if (texts.size() == req.columns.size()) {
        for (std::size_t i = 1; i < texts.size(); ++i)
            if (!direction_code(texts[i], codes[i])) keyword_error();
    } else if (texts.size() > 1) {
        msg::arg_error("排序方向必须指定一个方向，或者为列排序向量的每一个元素都指定方向。");
    }
    req.directions = std::move(codes);
    return true;
}

// Reads the arguments from left to right. The column list has to be known before the direction
// argument, because the number of directions is checked against it.
void parse_args(const row_inputs& in, row_request& req) {
    std::vector<long> keys;
    const bool has_columns = sortrows_column_list(in, keys);
    if (!has_columns) {
        const std::vector<long> dims = getDimVec(in[0]);
        // Without a column list the columns are compared from the first to the last.
        for (long c = 1; c <= dims[1]; ++c) keys.push_back(c);
    }
    // The sign is removed here but stays in keys, where it supplies the default direction: [1 -2]
    // gives columns 1 and 2, ascending and descending. An explicit direction argument overrides
    // the signs.
    for (long k : keys) req.columns.push_back(std::labs(k));
    const std::size_t p = has_columns ? 2 : 1;
    bool has_direction = false;
    if (in.size() > p) has_direction = parse_direction_arg(in[p], req);
    if (!has_direction) {
        req.directions.clear();
        for (long k : keys) req.directions.push_back(k < 0 ? d_descend : d_ascend);
        // The list must not stay empty even without sort columns, because the dense walk reads
        // code(0) before it knows whether there is a column.
        if (req.directions.empty()) req.directions.push_back(d_ascend);
    }
    NameValueParser parser;
    parser.add_string_opt_option("ComparisonMethod", {"auto", "real", "abs"});
    parser.add_string_opt_option("MissingPlacement", {"auto", "first", "last"});
    // Options start after the array, the column list and the direction, counting just those
    // present: with both optional arguments given, parsing starts at index 3.
    auto options = parser.parse(in, 1 + (has_columns ? 1 : 0) + (has_direction ? 1 : 0));
    req.method = std::get<int>(options["ComparisonMethod"]);
    req.placement = std::get<int>(options["MissingPlacement"]);
}

// A single row is in order unless a strict first direction meets a missing
// value in the first sort column.
template <class T>
bool one_row_sorted(const T& first_value, const row_request& req) {
    // Only the first sort column is looked at; missing values in later columns do not affect a
    // single row.
    return !(req.directions[0] > 3 && missing(first_value));
}

template <class T>
bool test_dense(const za_obj& a, row_request& req) {
    const matrix<T>& m = a.payload<matrix<T>>();
    if (m.size() == 0) return true;
    // A single row has no neighbour, so the pair loops would accept it unseen; the strict rule for
    // missing values needs this separate test.
    if (m.rows() == 1) return req.columns.empty() || one_row_sorted(m(0, req.columns[0] - 1), req);
    // The automatic method becomes magnitude and angle for complex data and plain value order for
    // the rest, so the walks only have to know methods 1 and 2.
    if (req.method == 0) req.method = is_cplx<T>::value ? 2 : 1;
    return req.method == 2 ? rows_sorted_dense<T, 2>(m, req) : rows_sorted_dense<T, 1>(m, req);
}

template <class T>
bool test_sparse(const za_obj& a, row_request& req) {
    const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
    if (s.rows() == 0 || s.cols() == 0) return true;
    // The value is fetched through get_value because the entry may be an unstored zero.
    if (s.rows() == 1) return req.columns.empty() || one_row_sorted(s.get_value(0, req.columns[0] - 1), req);
    if (req.method == 0) req.method = is_cplx<T>::value ? 2 : 1;
    return req.method == 2 ? rows_sorted_sparse<T, 2>(s, req) : rows_sorted_sparse<T, 1>(s, req);
}

bool test_rows(const za_obj& a, row_request& req) {
    bool sorted = true;
    if (with_dense_type(a.type(), [&](auto tag) { sorted = test_dense<typename decltype(tag)::type>(a, req); }))
        return sorted;
    switch (a.type()) {
        case ZA_STRING: return test_dense<std::string>(a, req);
        case ZA_SPARSE_DOUBLE: return test_sparse<double>(a, req);
        case ZA_SPARSE_SINGLE: return test_sparse<float>(a, req);
        case ZA_SPARSE_COMPLEX_DOUBLE: return test_sparse<std::complex<double>>(a, req);
        case ZA_SPARSE_COMPLEX_SINGLE: return test_sparse<std::complex<float>>(a, req);
        // The default stands for sparse logical and relies on builtin_issortedrows having refused
        // other types with testable_type.
        default: return test_sparse<bool>(a, req);
    }
}

bool testable_type(int t) { return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || is_sparse(t); }

}  // namespace

// The dimension and type checks come before parse_args, so an unsuitable array is reported ahead
// of a bad option.
void builtin_issortedrows(row_inputs& in, row_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const int t = in[0]->type();
    if (getDimVec(in[0]).size() > 2) msg::arg_error("第一个参数必须为向量或二维矩阵。");
    if (!testable_type(t)) msg::arg_error("不支持 %s 类型的输入参数。", type_str(t));
    // A fresh request for each call is needed, because the check may overwrite its directions and
    // method.
    row_request req;
    parse_args(in, req);
    out[0] = std::make_shared<za_obj>(test_rows(*in[0], req));
}

}  // namespace zelv::internal
