// summary: per-variable statistics of a table or timetable, returned as a struct or printed.
#include "table_apply.hpp"

#include "calendar/calendar.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>

#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>

namespace zelv::internal::tables {

namespace {

template <class T>
inline constexpr bool complex_v = false;
template <class T>
inline constexpr bool complex_v<std::complex<T>> = true;

template <class T>
struct column_stats {
    // Value-initialized, so a column with no stored elements reports zeros.
    T min{}, max{}, median{};
    long num_missing = 0;
};

// Only floating and complex types can mark an element as missing; for integers the answer is
// false.
template <class T>
bool missing(const T& x) {
    if constexpr (complex_v<T>) return std::isnan(x.real()) || std::isnan(x.imag());
    else if constexpr (std::is_floating_point_v<T>) return std::isnan(x);
    else return false;
}

// Strict ordering shared by the minimum, maximum and median, which must agree on it. Complex
// numbers go by modulus, then by angle: 5 and 3+4i both have modulus 5, and 5 comes first because
// its angle 0 is below 0.927.
template <class T>
bool before(const T& a, const T& b) {
    if constexpr (complex_v<T>) {
        const auto ma = std::abs(a), mb = std::abs(b);
        if (ma != mb) return ma < mb;
        return std::arg(a) < std::arg(b);
    } else if constexpr (std::is_same_v<T, char>) {
        // Plain char is unsigned on some platforms; the cast makes the byte 0xFF sort as -1, below
        // 0.
        return static_cast<signed char>(a) < static_cast<signed char>(b);
    } else {
        return a < b;
    }
}

// Mean of the two middle elements, used for an even count. Integer results are cut toward zero.
template <class T>
T midpoint(const T& a, const T& b) {
    if constexpr (complex_v<T>) {
        using R = typename T::value_type;
        return T((a.real() + b.real()) * R(0.5), (a.imag() + b.imag()) * R(0.5));
    } else if constexpr (std::is_floating_point_v<T>) {
        return (a + b) * T(0.5);
    } else if constexpr (sizeof(T) == 8) {
        // Added as doubles, since the sum of two large 64-bit integers could overflow.
        return static_cast<T>(std::trunc((static_cast<double>(a) + static_cast<double>(b)) * 0.5));
    } else {
        using W = std::conditional_t<std::is_same_v<T, char>, signed char, T>;
        // Narrower integers are summed exactly in long long: -3 and -4 give -7, half of that is
        // -3.5, and the result is -3.
        const long long sum = static_cast<long long>(static_cast<W>(a)) + static_cast<long long>(static_cast<W>(b));
        return static_cast<T>(static_cast<long long>(std::trunc(static_cast<double>(sum) * 0.5)));
    }
}

// Smallest, median and largest of one column without its missing elements; rows without a
// stored value (count < n) are zeros.
template <class T>
column_stats<T> stats_of(const T* p, long count, long n) {
    column_stats<T> s;
    // Nothing stored means the column consists of zeros, which the default values already express.
    if (count == 0) return s;
    std::vector<T> list;
    list.reserve(static_cast<std::size_t>(n));
    for (long k = 0; k < count; ++k) {
        if (missing(p[k])) ++s.num_missing;
        else list.push_back(p[k]);
    }
    // Adds the unstored zeros so that they take part in the ordering. A sparse column of 5 rows
    // storing 7 and NaN becomes {7, 0, 0, 0}: minimum 0, median 0, maximum 7, one missing.
    list.resize(list.size() + static_cast<std::size_t>(n - count), T{});
    if (list.empty()) {
        // Only missing elements were found, so the first of them serves as all three results.
        s.min = s.max = s.median = p[0];
        return s;
    }
    // Selection instead of a full sort: the same order statistics in linear time.
    const auto [lo, hi] = std::minmax_element(list.begin(), list.end(), before<T>);
    // Both values are copied out before nth_element reorders the list and the iterators stop
    // pointing at them.
    s.min = *lo;
    s.max = *hi;
    const std::size_t k = list.size();
    const auto mid = list.begin() + static_cast<std::ptrdiff_t>(k / 2);
    // Afterwards mid holds what a full sort would put there, and nothing before it is greater. For
    // {4, 1, 3, 2} mid is 3, the largest element before it is 2, and the median is 2.5.
    std::nth_element(list.begin(), mid, list.end(), before<T>);
    s.median = k % 2 ? *mid : midpoint(*std::max_element(list.begin(), mid, before<T>), *mid);
    return s;
}

// The stored values of column j of a dense (count = rows) or sparse variable.
template <class T>
std::vector<column_stats<T>> all_columns(const za_obj& v) {
    std::vector<column_stats<T>> out;
    // For integer T the sparse branch is discarded at compile time, leaving just the dense path.
    if constexpr (std::is_floating_point_v<T> || complex_v<T>) {
        if (is_sparse(v.type())) {
            const auto& s = v.payload<sparse_matrix<T>>();
            // Column j occupies pr from jc[j] up to jce[j]; the end comes from jce, not from the
            // start of the next column. Passing rows() as the length lets stats_of count the rest
            // as zeros.
            for (long j = 0; j < s.cols(); ++j)
                out.push_back(stats_of(s.pr() + s.jc()[j], s.jce()[j] - s.jc()[j], s.rows()));
            return out;
        }
    }
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    const long r = m.rows();
    // Storage is column by column, so column j starts at j * r. Both lengths are r, so no zeros
    // are added.
    for (long j = 0; j < m.cols(); ++j) out.push_back(stats_of(m.data() + j * r, r, r));
    return out;
}

// Datetime and duration elements are plain doubles with NaN as the missing mark, so the double
// statistics apply unchanged.
std::vector<column_stats<double>> time_columns(const za_obj& v) {
    const matrix<double> m = (v.type() == ZA_DATETIME ? v.payload<datetime>().data() : v.payload<duration>().data())
                                 .contiguous();
    std::vector<column_stats<double>> out;
    for (long j = 0; j < m.cols(); ++j) out.push_back(stats_of(m.data() + j * m.rows(), m.rows(), m.rows()));
    return out;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// A time array of the shape given with the display (and zone) of v.
std::shared_ptr<za_obj> time_like(const za_obj& v, long rows, long cols) {
    // Only shape and display settings are taken from v; the caller fills in the elements. Carrying
    // the format over makes the results read like the variable they describe.
    if (v.type() == ZA_DATETIME) {
        const auto& src = v.payload<datetime>();
        auto d = std::make_unique<datetime>(rows, cols);
        d->set_format(utf8(display_pattern(src)));
        d->set_timezone(dtt::zone_id(display_zone(src)));
        return std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), d.release());
    }
    auto d = std::make_unique<duration>(rows, cols);
    d->set_format(v.payload<duration>().get_format());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
}

matrix<double>& time_data(za_obj& v) {
    return v.type() == ZA_DATETIME ? v.payload<datetime>().data() : v.payload<duration>().data();
}

std::shared_ptr<za_obj> double_row(const std::vector<double>& v, long rows = 1) {
    // The column count follows from the length, and the maximum with 1 avoids a division by zero.
    // With the default of one row the result is 1 by v.size().
    auto m = std::make_unique<matrix<double>>(rows, static_cast<long>(v.size()) / std::max(rows, 1L));
    std::copy(v.begin(), v.end(), m->data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// Collects the statistics of one variable as fields of a 1-by-1 struct. Size and Type are set on
// construction, so they are present even for variables that get no further statistics.
class stats_builder {
public:
    explicit stats_builder(const value& v) : s_(std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1))) {
        dims_ = getDimVec(v);
        std::vector<double> d(dims_.begin(), dims_.end());
        add("Size", double_row(d));
        add("Type", std::make_shared<za_obj>(type_str(v->type()), ZA_CHAR));
    }
    void add(const std::string& name, std::shared_ptr<za_obj> value) {
        (*s_->payload<structure>().create_field_table(name))[0] = std::move(value);
    }
    // Variables of three or more dimensions have no per-column statistics; collect_stats stops for
    // them after Size and Type.
    bool flat() const { return dims_.size() < 3; }
    long rows() const { return dims_[0]; }
    long cols() const { return dims_.size() > 1 ? dims_[1] : 1; }
    std::shared_ptr<za_obj> done() { return s_; }

private:
    std::shared_ptr<za_obj> s_;
    std::vector<long> dims_;
};

// Fills the median of a variable without rows; integer types have no missing value and give 0.
template <class T>
T missing_value() {
    if constexpr (complex_v<T>) return T(std::numeric_limits<typename T::value_type>::quiet_NaN(), 0);
    else if constexpr (std::is_floating_point_v<T>) return std::numeric_limits<T>::quiet_NaN();
    else return T{};
}

// Fills Min, Median, Max and NumMissing, one column per column of v. The caller must have ruled
// out more than two dimensions, because only rows and cols are consulted.
template <class T>
void numeric_stats(const value& v, stats_builder& b) {
    // Results are always dense, so a sparse code is turned into its dense counterpart. This relies
    // on the two groups of type codes lying 17 apart in the same order; a wrong code would
    // mislabel the payload.
    const int code = is_sparse(v->type()) ? v->type() - 17 : v->type();
    // Without rows there is no smallest or largest element, so Min and Max get 0 rows, whereas
    // Median keeps one row. A 0-by-2 double gives a 0-by-2 Min and a Median of two NaN.
    const long r = b.rows(), c = b.cols(), lines = r > 0 ? 1 : 0;
    auto mn = std::make_unique<matrix<T>>(lines, c), md = std::make_unique<matrix<T>>(1L, c),
         mx = std::make_unique<matrix<T>>(lines, c);
    std::vector<double> nm(static_cast<std::size_t>(c), 0.0);
    if (r > 0) {
        const auto cols = all_columns<T>(*v);
        for (long j = 0; j < c; ++j) {
            mn->data()[j] = cols[j].min;
            md->data()[j] = cols[j].median;
            mx->data()[j] = cols[j].max;
            nm[j] = static_cast<double>(cols[j].num_missing);
        }
    } else {
        for (long j = 0; j < c; ++j) md->data()[j] = missing_value<T>();
    }
    b.add("Min", std::make_shared<za_obj>(code, mn.release()));
    b.add("Median", std::make_shared<za_obj>(code, md.release()));
    b.add("Max", std::make_shared<za_obj>(code, mx.release()));
    b.add("NumMissing", double_row(nm));
}

// Counterpart of numeric_stats for time classes, with the same shapes: 0 rows in Min and Max and a
// missing Median when v has no rows.
void time_stats(const value& v, stats_builder& b) {
    const long r = b.rows(), c = b.cols(), lines = r > 0 ? 1 : 0;
    auto mn = time_like(*v, lines, c), md = time_like(*v, 1, c), mx = time_like(*v, lines, c);
    std::vector<double> nm(static_cast<std::size_t>(c), 0.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto cols = r > 0 ? time_columns(*v) : std::vector<column_stats<double>>();
    for (long j = 0; j < c; ++j) {
        time_data(*md).data()[j] = r > 0 ? cols[j].median : nan;
        // With no rows, cols is empty and mn and mx have no elements, so neither may be indexed.
        if (r == 0) continue;
        time_data(*mn).data()[j] = cols[j].min;
        time_data(*mx).data()[j] = cols[j].max;
        nm[j] = static_cast<double>(cols[j].num_missing);
    }
    b.add("Min", mn);
    b.add("Median", md);
    b.add("Max", mx);
    b.add("NumMissing", double_row(nm));
}

// True counts per column of a dense or sparse logical variable.
std::vector<long> true_counts(const za_obj& v) {
    std::vector<long> t;
    if (v.type() == ZA_SPARSE_LOGICAL) {
        const auto& s = v.payload<sparse_matrix<bool>>();
        // Counts the true values among the stored entries only; unstored entries are false, and
        // callers get the false count as rows minus this number.
        for (long j = 0; j < s.cols(); ++j) t.push_back(std::count(s.pr() + s.jc()[j], s.pr() + s.jce()[j], true));
        return t;
    }
    const matrix<bool> m = v.payload<matrix<bool>>().contiguous();
    for (long j = 0; j < m.cols(); ++j) t.push_back(std::count(m.data() + j * m.rows(), m.data() + (j + 1) * m.rows(), true));
    return t;
}

// Counts per category (rows 1..K) and undefined (row 0), per column.
matrix<long> category_counts(const categorical& c, long k) {
    // Codes are used directly as row numbers, so k must be the number of categories and no code
    // may exceed it. With k = 3, code 2 in the second column increments element 1 * 4 + 2 = 6.
    const matrix<long> codes = c.codes_.contiguous();
    matrix<long> counts(k + 1, codes.cols());
    // Cleared explicitly because the loop below only increments.
    std::fill(counts.data(), counts.data() + counts.size(), 0L);
    for (long j = 0; j < codes.cols(); ++j)
        for (long i = 0; i < codes.rows(); ++i) ++counts.data()[j * (k + 1) + codes.data()[j * codes.rows() + i]];
    return counts;
}

[[noreturn]] void unsupported(int code) { msg::arg_error("暂不支持处理类型为 %s 的表变量。", type_str(code)); }

// Kinds that are described by size and type alone. collect_stats and print_variable both stop
// early for them, so a kind added here loses its statistics in both forms.
bool basic_kind(int code) {
    return code == ZA_STRUCT || code == ZA_STRING || code == ZA_CLASS || code == ZA_CELL || code == ZA_TABLE ||
           code == ZA_CALENDAR_DURATION || code == ZA_TIMETABLE;
}

// Builds the struct returned for one variable. The fields after Size and Type depend on the kind:
// True and False, Categories with Counts, or minimum, median and maximum.
std::shared_ptr<za_obj> collect_stats(const value& v) {
    const int code = v->type();
    // The range test needs the type codes from ZA_INT8 to ZA_LOGICAL to be contiguous.
    // print_variable repeats this condition, and the two have to change together.
    if (!basic_kind(code) && !(code >= ZA_INT8 && code <= ZA_LOGICAL) && !is_sparse(code) && code != ZA_DATETIME &&
        code != ZA_DURATION && code != ZA_CATEGORICAL)
        unsupported(code);
    stats_builder b(v);
    if (basic_kind(code) || !b.flat()) return b.done();
    if (code == ZA_LOGICAL || code == ZA_SPARSE_LOGICAL) {
        std::vector<double> t(static_cast<std::size_t>(b.cols()), 0.0), f = t;
        // The counts are looked up only when there are rows; otherwise both vectors keep their
        // zeros.
        if (b.rows() > 0) {
            const auto counts = true_counts(*v);
            // The false count is derived from the row count, which also covers the unstored
            // elements of a sparse variable.
            for (std::size_t j = 0; j < t.size(); ++j) t[j] = counts[j], f[j] = static_cast<double>(b.rows() - counts[j]);
        }
        b.add("True", double_row(t));
        b.add("False", double_row(f));
    } else if (code == ZA_CATEGORICAL) {
        const auto& c = v->payload<categorical>();
        // Entry 0 of the names belongs to undefined elements, so there is one category fewer than
        // names, and category i sits at i + 1.
        const long k = static_cast<long>(c.category_names_.size()) - 1;
        auto names = std::make_unique<cell_array>(k, 1);
        for (long i = 0; i < k; ++i) names->data()[i] = std::make_shared<za_obj>(c.category_names_[i + 1].c_str(), ZA_CHAR);
        const matrix<long> counts = category_counts(c, k);
        auto m = std::make_unique<matrix<double>>(k, b.cols());
        std::vector<double> nm(static_cast<std::size_t>(b.cols()));
        for (long j = 0; j < b.cols(); ++j) {
            // Row 0 of each counts column holds the undefined elements, which are reported as
            // missing; the rows after it move up by one into Counts.
            nm[j] = static_cast<double>(counts.data()[j * (k + 1)]);
            for (long i = 0; i < k; ++i) m->data()[j * k + i] = static_cast<double>(counts.data()[j * (k + 1) + i + 1]);
        }
        b.add("Categories", std::make_shared<za_obj>(static_cast<int>(ZA_CELL), names.release()));
        b.add("Counts", std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release()));
        b.add("NumMissing", double_row(nm));
    } else if (code == ZA_DATETIME || code == ZA_DURATION) {
        time_stats(v, b);
    } else if (!with_dense_element(code, [&]<class T>() {
                   // The lambda is compiled for each element type the dispatcher knows, so types
                   // without numeric statistics have to be excluded here.
                   if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, std::string>) numeric_stats<T>(v, b);
               })) {
        // Reached only when the dense dispatcher reports that it did not handle the code.
        with_sparse_element(code, [&]<class T>() {
            if constexpr (!std::is_same_v<T, bool>) numeric_stats<T>(v, b);
        });
    }
    return b.done();
}

// ---- printed report ----

std::string fmt(const char* f, auto x) {
    // The argument is passed on with its own type, so the conversion in f must match it: %ld for
    // long, %f for double.
    char buf[128];
    std::snprintf(buf, sizeof buf, f, x);
    return buf;
}

// Text of one number in the printed report, with six decimals for floating values and a conversion
// fitting the width and sign of each integer type.
template <class T>
std::string value_text(const T& x) {
    if constexpr (complex_v<T>) {
        const T eps(static_cast<typename T::value_type>(2.220446049250313e-16));
        const double re = x.real(), im = x.imag();
        const auto e = eps.real();
        // A part smaller than the threshold is treated as zero and dropped: 3+1e-17i prints as
        // 3.000000, and 1e-17+2i as 2.000000i.
        if (std::abs(x.imag()) < e) return fmt("%f", re);
        if (std::abs(x.real()) < e) return fmt("%f", im) + "i";
        // A negative imaginary part brings its own sign, so a plus is inserted for positive ones
        // only: 1-2i prints as 1.000000-2.000000i.
        return fmt("%f", re) + (im > 0 ? "+" : "") + fmt("%f", im) + "i";
    } else if constexpr (std::is_floating_point_v<T>) {
        return fmt("%f", static_cast<double>(x));
    } else if constexpr (std::is_same_v<T, char>) {
        // The element is a small integer, so it is printed as a number and not as a character.
        return fmt("%d", static_cast<int>(static_cast<signed char>(x)));
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        return fmt("%lu", x);
    } else if constexpr (std::is_same_v<T, long>) {
        return fmt("%ld", x);
    } else if constexpr (std::is_same_v<T, unsigned int>) {
        return fmt("%u", x);
    } else {
        return fmt("%d", static_cast<int>(x));
    }
}

using cell_table = std::vector<std::vector<std::string>>;  // rows of c + 1 texts

// Prints right-aligned columns, the first of which holds the row labels. The column count comes
// from the first row, so each row must have the same length.
void print_table(std::ostream& os, const cell_table& t, int indent) {
    const std::string s(static_cast<std::size_t>(indent), ' ');
    const std::size_t cols = t.empty() ? 0 : t[0].size();
    std::vector<std::size_t> w(cols, 0), shift(cols, 0);
    std::vector<std::vector<std::size_t>> cw(t.size(), std::vector<std::size_t>(cols));
    // w is the widest text of each column and cw the width of each single cell, both in display
    // columns, which can differ from the number of bytes.
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t k = 0; k < cols; ++k) w[k] = std::max(w[k], cw[i][k] = display_width(t[i][k]));
    std::vector<std::string> head(cols);
    // Starts at 1, which leaves the heading above the row labels empty.
    for (std::size_t k = 1; k < cols; ++k) {
        head[k] = "Column " + std::to_string(k);
        const std::size_t g = head[k].size();
        // When the heading is wider than the values, they are padded on the right to sit below its
        // middle. For "Column 1" (8 wide) over values 2 wide the shift is (8 - 2) / 2 = 3.
        if (g > w[k]) shift[k] = (g - w[k]) / 2;
        w[k] = std::max(w[k], g);
    }
    const bool loose = global::fmt_fl.spacing == spacing_loose;
    auto cell = [&](const std::string& text, std::size_t width, std::size_t tw, std::size_t pad) {
        os << s;
        // The stream pads by bytes, so the bytes a text has beyond its display width are added: 6
        // bytes shown in 4 columns need a field wider by 2. The width is set for each cell because
        // a stream resets it after every insertion.
        os.width(static_cast<std::streamsize>(width + (text.size() > tw ? text.size() - tw : 0)));
        os << (text + std::string(pad, ' '));
    };
    // Two columns mean labels and a single data column, which needs neither heading nor underline.
    if (cols != 2) {
        for (std::size_t k = 0; k < cols; ++k) {
            const std::size_t g = head[k].size();
            // A heading narrower than its column is centred by padding on the right: 8 in a column
            // of 12 gets 2 blanks.
            cell(head[k], w[k], g, g >= w[k] ? 0 : (w[k] - g) / 2);
        }
        os << '\n';
        for (std::size_t k = 0; k < cols; ++k) os << s << std::string(w[k], k ? '_' : ' ');
        os << '\n';
        if (loose) os << '\n';
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        for (std::size_t k = 0; k < cols; ++k) cell(t[i][k], w[k], cw[i][k], shift[k]);
        os << '\n';
    }
    if (loose) os << '\n';
}

// Min, Median, Max (and NumMissing when any column has a missing element) from per-column texts.
template <class S, class Text>
cell_table stats_table(const std::vector<S>& cols, Text&& text) {
    // Decided over all columns together: once one has missing elements, each column gets a count,
    // zeros included, which keeps the rows equally long for print_table.
    bool any_missing = false;
    for (const auto& c : cols) any_missing |= c.num_missing != 0;
    cell_table t{{"Min"}, {"Median"}, {"Max"}};
    if (any_missing) t.push_back({"NumMissing"});
    for (std::size_t j = 0; j < cols.size(); ++j) {
        // text(j, row) must return the minimum for row 0, the median for row 1 and the maximum for
        // row 2.
        t[0].push_back(text(j, 0));
        t[1].push_back(text(j, 1));
        t[2].push_back(text(j, 2));
        if (any_missing) t[3].push_back(fmt("%d", static_cast<int>(cols[j].num_missing)));
    }
    return t;
}

// Printed counterpart of collect_stats, branching on the same kinds. It fills a table of texts,
// labels first, and leaves the layout to print_table.
void print_variable(std::ostream& os, const value& v, const std::string& name, int indent) {
    const int code = v->type();
    if (!basic_kind(code) && !(code >= ZA_INT8 && code <= ZA_LOGICAL) && !is_sparse(code) && code != ZA_DATETIME &&
        code != ZA_DURATION && code != ZA_CATEGORICAL)
        unsupported(code);
    // Written before the checks below, so variables without printable statistics still show their
    // name and type.
    os << std::string(static_cast<std::size_t>(indent), ' ') << name << ": " << v->brief_type_str() << "\n\n";
    if (basic_kind(code)) return;
    const std::vector<long> d = getDimVec(v);
    // An empty variable has nothing to tabulate here, while collect_stats still returns fields for
    // it.
    if (d.size() > 2 || d[0] == 0 || d[1] == 0) return;
    const long r = d[0];
    cell_table t;
    if (code == ZA_LOGICAL || code == ZA_SPARSE_LOGICAL) {
        t = {{"True"}, {"False"}};
        for (long c : true_counts(*v)) {
            t[0].push_back(fmt("%d", static_cast<int>(c)));
            t[1].push_back(fmt("%ld", r - c));
        }
    } else if (code == ZA_CATEGORICAL) {
        const auto& c = v->payload<categorical>();
        const long k = static_cast<long>(c.category_names_.size()) - 1;
        const matrix<long> counts = category_counts(c, k);
        bool undefined = false;
        for (long j = 0; j < d[1]; ++j) undefined |= counts.data()[j * (k + 1)] != 0;
        // One row per category in code order, so category i is row i - 1 and the optional
        // NumMissing row lands at index k.
        for (long i = 1; i <= k; ++i) t.push_back({c.category_names_[i]});
        if (undefined) t.push_back({"NumMissing"});
        for (long j = 0; j < d[1]; ++j) {
            for (long i = 1; i <= k; ++i) t[i - 1].push_back(fmt("%d", static_cast<int>(counts.data()[j * (k + 1) + i])));
            if (undefined) t[k].push_back(fmt("%d", static_cast<int>(counts.data()[j * (k + 1)])));
        }
    } else if (code == ZA_DATETIME || code == ZA_DURATION) {
        const auto cols = time_columns(*v);
        // The results are put into a time array of 3 rows per column, so that display_string
        // renders them in the variable's own format and zone.
        auto tmp = time_like(*v, 3, d[1]);
        for (std::size_t j = 0; j < cols.size(); ++j) {
            double* p = time_data(*tmp).data() + 3 * j;
            p[0] = cols[j].min, p[1] = cols[j].median, p[2] = cols[j].max;
        }
        t = stats_table(cols, [&](std::size_t j, int row) {
            // Linear index into the 3-row array: the median (row 1) of the third column (j = 2) is
            // element 7.
            const long i = static_cast<long>(3 * j) + row;
            return code == ZA_DATETIME ? tmp->payload<datetime>().display_string(i)
                                       : tmp->payload<duration>().display_string(i, false);
        });
    } else {
        // Shared by the dense and the sparse dispatcher, as all_columns accepts both. It assigns t
        // through the reference capture.
        auto numeric = [&]<class T>() {
            if constexpr (!std::is_same_v<T, bool> && !std::is_same_v<T, std::string>) {
                const auto cols = all_columns<T>(*v);
                t = stats_table(cols, [&](std::size_t j, int row) {
                    return value_text(row == 0 ? cols[j].min : row == 1 ? cols[j].median : cols[j].max);
                });
            }
        };
        if (!with_dense_element(code, numeric)) with_sparse_element(code, numeric);
    }
    os << std::string(static_cast<std::size_t>(indent + 4), ' ') << "Values:\n\n";
    print_table(os, t, indent + 8);
}

// The common difference of consecutive row times; NaN when they are not evenly spaced or fewer than two.
std::shared_ptr<za_obj> time_step(const za_obj& times) {
    const matrix<double> t = (times.type() == ZA_DATETIME ? times.payload<datetime>().data() : times.payload<duration>().data())
                                 .contiguous();
    double step = std::numeric_limits<double>::quiet_NaN();
    if (t.size() >= 2) {
        step = t.data()[1] - t.data()[0];
        // Differences are compared exactly, and the first deviation ends the loop: times 0, 1, 2,
        // 4 start with step 1, then 4 - 2 = 2 makes it NaN. A missing time leads to NaN as well,
        // because its difference equals nothing.
        for (long k = 2; k < t.size() && !std::isnan(step); ++k)
            if (t.data()[k] - t.data()[k - 1] != step) step = std::numeric_limits<double>::quiet_NaN();
    }
    auto d = std::make_unique<duration>(1, 1);
    // The raw difference is stored without scaling, so datetime and duration elements have to be
    // in the same unit.
    d->data().data()[0] = step;
    return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
}

}  // namespace

// Checks the arguments, gathers the row times and selected variables as name and value pairs, then
// either prints them or returns a struct with one field per pair.
void builtin_summary(inputs& in, outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const int code = in[0]->type();
    if (code != ZA_TABLE && code != ZA_TIMETABLE) msg::arg_error("输入数据只能是表或时间表。");
    const bool tt = code == ZA_TIMETABLE;
    const long width = tt ? in[0]->payload<timetable>().cols() : in[0]->payload<table>().cols();
    // Zero-based position of the one variable asked for; -1 selects them all.
    long only = -1;
    if (in.size() == 2) {
        long dim = 0;
        try {
            const std::vector<long> d = getDimVec(in[1]);
            // A char scalar is refused explicitly, before any numeric conversion is tried. The
            // throw joins failed conversions in the handler below, so every bad value ends in the
            // same message with dim at 0.
            if (in[1]->type() == ZA_CHAR || d.size() != 2 || d[0] * d[1] != 1) throw 0;
            const double x = in[1]->as_double();
            if (std::isnan(x) || x != std::floor(x)) throw 0;
            dim = in[1]->as_int();
        } catch (...) {
            dim = 0;
        }
        if (dim < 1) msg::arg_error("dim 参数必须为正整数。");
        // width counts variables only, so the row times of a timetable cannot be chosen by number.
        if (dim > width) msg::arg_error("变量索引超过表格维度。");
        only = dim - 1;
    }
    // The two lists run in parallel. For a timetable entry 0 is always the row times, even when a
    // single variable is selected; the printing and TimeStep code below depend on that.
    std::vector<std::string> names;
    std::vector<value> values;
    if (tt) {
        const auto& t = in[0]->payload<timetable>();
        const long h = t.rows();
        std::shared_ptr<za_obj> times;
        // The row times are rebuilt as an h-by-1 datetime or duration, so that they can pass
        // through the same statistics as an ordinary variable.
        if (t.is_row_names_datetime()) {
            auto d = std::make_unique<datetime>(h, 1);
            std::copy(t.row_names().begin(), t.row_names().end(), d->data().data());
            // Format and zone come from the timetable, so the row times appear as they do in its
            // own display.
            d->set_format(utf8(display_pattern(t)));
            d->set_timezone(dtt::zone_id(display_zone(t)));
            times = std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), d.release());
        } else {
            auto d = std::make_unique<duration>(h, 1);
            std::copy(t.row_names().begin(), t.row_names().end(), d->data().data());
            d->set_format(utf8(display_pattern(t)));
            times = std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
        }
        names.push_back(t.dim_names()[0]);
        values.push_back(times);
        for (long j = 0; j < t.cols(); ++j)
            if (only < 0 || j == only) names.push_back(t.column_name(j)), values.push_back(t.column(j));
    } else {
        const auto& t = in[0]->payload<table>();
        for (long j = 0; j < t.cols(); ++j)
            if (only < 0 || j == only) names.push_back(t.column_name(j)), values.push_back(t.column(j));
    }
    if (no_output_requested(out)) {
        // The report is collected first and written in one go, so an unsupported variable raises
        // its error before anything is printed.
        std::stringstream os;
        std::size_t first = 0;
        if (tt) {
            os << "RowTimes:\n\n";
            print_variable(os, values[0], names[0], 4);
            // The row times already have their own section and are left out of the variable list.
            first = 1;
        }
        os << "Variables:\n\n";
        for (std::size_t k = first; k < values.size(); ++k) print_variable(os, values[k], names[k], 4);
        write_to_cout_flush(os.str());
        return;
    }
    auto s = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1));
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::shared_ptr<za_obj> stats = collect_stats(values[k]);
        // Only the row times get this extra field; it is added after collect_stats, which knows
        // nothing of their role.
        if (tt && k == 0) {
            (*stats->payload<structure>().create_field_table("TimeStep"))[0] = time_step(*values[0]);
        }
        (*s->payload<structure>().create_field_table(names[k]))[0] = std::move(stats);
    }
    // The output list can arrive empty, and element 0 must exist before it is assigned.
    if (out.empty()) out.emplace_back();
    out[0] = std::move(s);
}

}  // namespace zelv::internal::tables
