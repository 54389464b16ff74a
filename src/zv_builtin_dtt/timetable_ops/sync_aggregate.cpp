// Bin-by-bin reductions of timetable variables: sums and products saturate for integers, counts
// are doubles, means leave missing values out.
#include "sync_aggregate.hpp"

#include "../calendar/calendar.hpp"
#include "../tables/tabular_support.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <map>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>

namespace zelv::internal::sync {

namespace {

using value = std::shared_ptr<const za_obj>;
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

template <class T>
constexpr bool is_int_v = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// Order used by median, min, max and mode: magnitude for complex values.
template <class T>
bool less(const T& a, const T& b) {
    if constexpr (is_complex_v<T>) return std::abs(a) < std::abs(b);
    else return a < b;
}

template <class T>
T saturate(long double x) {
    if (std::isnan(x)) return T{};
    if (x <= static_cast<long double>(std::numeric_limits<T>::lowest())) return std::numeric_limits<T>::lowest();
    if (x >= static_cast<long double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(x);
}

// The reduction of one bin's values (missing values already left out) for median and mode; an
// even count gives the upper middle value when upper is set (for codes, which have no midpoint).
template <class T>
T reduce_sorted(std::vector<T>& v, unsigned long method, bool upper) {
    if (v.empty()) return missing<T>();
    std::stable_sort(v.begin(), v.end(), less<T>);
    if (method == agg_mode) {
        // Most frequent value; among equal counts the smallest, which comes first in sorted order.
        std::size_t best = 0, best_n = 0;
        for (std::size_t i = 0; i < v.size();) {
            std::size_t j = i;
            while (j < v.size() && v[j] == v[i]) ++j;
            if (j - i > best_n) best = i, best_n = j - i;
            i = j == i ? i + 1 : j;
        }
        return v[best];
    }
    const std::size_t m = v.size() / 2;
    if (v.size() % 2 || upper) return v[m];
    if constexpr (is_int_v<T>) {
        return static_cast<T>(std::trunc((static_cast<double>(v[m - 1]) + static_cast<double>(v[m])) * 0.5));
    } else if constexpr (std::is_same_v<T, bool>) {
        return v[m - 1] && v[m];
    } else {
        return (v[m - 1] + v[m]) * static_cast<decltype(std::abs(v[m]))>(0.5);
    }
}

template <class T>
value new_column(int type, long rows, const T& init, T*& data) {
    auto* m = new matrix<T>(rows, 1, 0);
    data = m->data();
    std::fill(data, data + rows, init);
    return std::make_shared<za_obj>(type, m);
}

// Missing values that the reductions leave out: NaN of the real floating types.
template <class T>
bool skipped(const T& v) {
    if constexpr (std::is_floating_point_v<T>) return std::isnan(v);
    else return false;
}

// Every bin's values in one pass over the rows, in row order, a run of rows of one bin at a
// time; median and mode first gather the rows of each bin into one array.
template <class T>
value aggregate(const T* x, long n_in, const bin_map& bins, long rows, unsigned long method, int type,
                bool upper = false) {
    const auto each = [&](auto&& f) { bins.each(n_in, rows, f); };
    if (method == agg_count) {
        double* r;
        value out = new_column<double>(ZA_DOUBLE, rows, 0.0, r);
        each([&](long b, long i0, long i1) { r[b] += static_cast<double>(i1 - i0); });
        return out;
    }
    constexpr bool is_bool = std::is_same_v<T, bool>;
    if (method == agg_mean || (is_bool && (method == agg_sum || method == agg_prod))) {
        std::vector<long> k(rows, 0);
        if constexpr (is_complex_v<T> || std::is_floating_point_v<T>) {
            T* r;
            value out = new_column<T>(type, rows, T{}, r);
            each([&](long b, long i0, long i1) {
                T acc = r[b];
                long c = 0;
                for (long i = i0; i < i1; ++i)
                    if (!skipped(x[i])) acc += x[i], ++c;
                r[b] = acc;
                k[b] += c;
            });
            for (long b = 0; b < rows; ++b)
                r[b] = k[b] ? r[b] / static_cast<decltype(std::abs(r[b]))>(k[b]) : missing<T>();
            return out;
        } else {
            // Integers: the exact mean rounded half away from zero; logical: a double column.
            std::vector<__int128> s(rows, 0);
            each([&](long b, long i0, long i1) {
                __int128 acc = 0;
                for (long i = i0; i < i1; ++i) acc += static_cast<__int128>(x[i]);
                s[b] += acc;
                k[b] += i1 - i0;
            });
            if constexpr (is_bool) {
                double* rd;
                value out = new_column<double>(ZA_DOUBLE, rows, std::numeric_limits<double>::quiet_NaN(), rd);
                for (long b = 0; b < rows; ++b) {
                    const double trues = static_cast<double>(s[b]);
                    if (method == agg_sum) rd[b] = trues;
                    else if (method == agg_prod) rd[b] = trues == static_cast<double>(k[b]) ? 1 : 0;
                    else if (k[b]) rd[b] = trues / static_cast<double>(k[b]);
                }
                return out;
            } else {
                T* ri;
                value out = new_column<T>(type, rows, T{}, ri);
                for (long b = 0; b < rows; ++b) {
                    if (!k[b]) continue;
                    const __int128 a = s[b] < 0 ? -s[b] : s[b], q = a / k[b], rem = a % k[b];
                    const __int128 m = q + (2 * rem >= k[b] ? 1 : 0);
                    ri[b] = saturate<T>(static_cast<long double>(s[b] < 0 ? -m : m));
                }
                return out;
            }
        }
    }
    T init = missing<T>();
    if (method == agg_sum) init = T{};
    if (method == agg_prod) init = T(1);
    T* r;
    value out = new_column<T>(type, rows, init, r);
    if (method == agg_sum || method == agg_prod) {
        const bool sum = method == agg_sum;
        if constexpr (is_int_v<T>) {
            // Exact in a wide type, saturated once at the end.
            std::vector<long double> acc(rows, sum ? 0 : 1);
            each([&](long b, long i0, long i1) {
                long double a = acc[b];
                for (long i = i0; i < i1; ++i)
                    a = sum ? a + static_cast<long double>(x[i]) : a * static_cast<long double>(x[i]);
                acc[b] = a;
            });
            for (long b = 0; b < rows; ++b) r[b] = saturate<T>(acc[b]);
        } else if constexpr (!is_bool) {
            each([&](long b, long i0, long i1) {
                T a = r[b];
                for (long i = i0; i < i1; ++i)
                    if (!skipped(x[i])) a = sum ? a + x[i] : a * x[i];
                r[b] = a;
            });
        }
        return out;
    }
    if (method == agg_first || method == agg_last) {
        std::vector<char> seen(rows, 0);
        each([&](long b, long i0, long i1) {
            if (method == agg_last) r[b] = x[i1 - 1];
            else if (!seen[b]) r[b] = x[i0];
            seen[b] = 1;
        });
        return out;
    }
    if (method == agg_min || method == agg_max) {
        // The first value of a bin, replaced only by a strictly smaller (greater) one.
        std::vector<char> seen(rows, 0);
        each([&](long b, long i0, long i1) {
            for (long i = i0; i < i1; ++i) {
                if (skipped(x[i])) continue;
                if (!seen[b] || (method == agg_min ? less(x[i], r[b]) : less(r[b], x[i]))) r[b] = x[i];
                seen[b] = 1;
            }
        });
        return out;
    }
    // Median and mode: rows of bin b at at[start[b] .. start[b + 1]), in row order.
    std::vector<long> start(rows + 1, 0);
    each([&](long b, long i0, long i1) { start[b + 1] += i1 - i0; });
    for (long b = 0; b < rows; ++b) start[b + 1] += start[b];
    std::vector<long> at(start[rows]), next(start.begin(), start.end() - 1);
    each([&](long b, long i0, long i1) {
        for (long i = i0; i < i1; ++i) at[next[b]++] = i;
    });
    std::vector<T> vals;
    for (long b = 0; b < rows; ++b) {
        if (start[b] == start[b + 1]) continue;
        vals.clear();
        for (long j = start[b]; j < start[b + 1]; ++j)
            if (!skipped(x[at[j]])) vals.push_back(x[at[j]]);
        r[b] = reduce_sorted(vals, method, upper);
    }
    return out;
}

// Datetime and duration variables: their milliseconds reduced as doubles, the result given the
// variable's type, zone and format ('count' stays a double column).
value aggregate_times(const value& var, const bin_map& bins, long rows, unsigned long method) {
    const int code = var->type();
    const bool instants = code == ZA_DATETIME;
    const matrix<double>& d = instants ? var->payload<datetime>().data() : var->payload<duration>().data();
    const double* x = d.data();
    const long n = static_cast<long>(d.size());
    // Instants are averaged as offsets from one of them, which keeps their precision.
    double ref = 0;
    std::vector<double> offsets;
    if (instants && method == agg_mean) {
        const double* f = std::find_if(x, x + n, [](double v) { return std::isfinite(v); });
        if (f != x + n) ref = *f;
        offsets.resize(n);
        for (long i = 0; i < n; ++i) offsets[i] = x[i] - ref;
        x = offsets.data();
    }
    value r = aggregate<double>(x, n, bins, rows, method, ZA_DOUBLE);
    if (method == agg_count) return r;
    const double* v = r->payload<matrix<double>>().data();
    if (instants) {
        const datetime& src = var->payload<datetime>();
        auto out = std::make_unique<datetime>(rows, 1);
        for (long b = 0; b < rows; ++b) out->data().data()[b] = v[b] + ref;
        out->set_timezone(dtt::zone_id(display_zone(src)));
        std::string format;
        display_pattern(src).toUTF8String(format);
        out->set_format(format);
        return std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), out.release());
    }
    auto out = std::make_unique<duration>(rows, 1);
    std::copy(v, v + rows, out->data().data());
    out->set_format(var->payload<duration>().get_format());
    return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), out.release());
}

// Categorical variables reduce their codes; an undefined element (code 0) is left out as a
// missing value, and an empty bin is undefined. Median takes the upper middle element.
value aggregate_categories(const value& var, const bin_map& bins, long rows, unsigned long method) {
    const categorical& src = var->payload<categorical>();
    const long* codes = src.codes_.data();
    const long n = static_cast<long>(src.codes_.size());
    std::vector<long> result(rows, 0);
    if (method == agg_count) return aggregate<long>(codes, n, bins, rows, method, ZA_INT64);
    if (method == agg_first || method == agg_last) {
        const value r = aggregate<long>(codes, n, bins, rows, method, ZA_INT64);
        const long* c = r->payload<matrix<long>>().data();
        result.assign(c, c + rows);
    } else {
        std::vector<double> x(n);
        for (long i = 0; i < n; ++i) x[i] = codes[i] ? static_cast<double>(codes[i]) : k_nan;
        const value r = aggregate<double>(x.data(), n, bins, rows, method, ZA_DOUBLE, true);
        const double* c = r->payload<matrix<double>>().data();
        for (long b = 0; b < rows; ++b) result[b] = std::isnan(c[b]) ? 0 : static_cast<long>(c[b]);
    }
    auto out = std::make_unique<categorical>(rows, 1, true, nullptr, 0);
    out->is_ordinal_ = src.is_ordinal_;
    out->is_protected_ = src.is_protected_;
    out->category_names_ = src.category_names_;
    out->category_codes_ = src.category_codes_;
    out->category_count_ = src.category_count_;
    std::copy(result.begin(), result.end(), out->codes_.data());
    return std::make_shared<za_obj>(static_cast<int>(ZA_CATEGORICAL), out.release());
}

bool allowed(int code, unsigned long method) {
    const bool numeric = (code >= ZA_INT8 && code <= ZA_COMPLEX_SINGLE) || code == ZA_LOGICAL;
    if (method == agg_prod) return numeric;
    if (method == agg_sum) return numeric || code == ZA_DURATION;
    return numeric || code == ZA_DATETIME || code == ZA_DURATION;
}

}  // namespace

void check_aggregate_types(const za_obj& timetable, unsigned long method, const std::string& name) {
    if (method > agg_max) return;
    const auto& tt = timetable.payload<tabular<0>>();
    for (long i = 0; i < tt.cols(); ++i) {
        const auto col = tt.column(i);
        const int code = col->type();
        if (code == ZA_CATEGORICAL && method >= agg_median &&
            (method == agg_mode || col->payload<categorical>().is_ordinal_))
            continue;
        if (allowed(code, method)) continue;
        if (method == agg_mode)
            msg::arg_error("使用 'mode' 进行同步时，输入时间表中的所有变量都必须为数值变量、日期时间变量、持续时间变量或分类变量。");
        if (method >= agg_median)
            msg::arg_error("使用 '%s' 进行同步时，输入时间表中的所有变量都必须为数值变量、日期时间变量、持续时间变量或有序分类变量。",
                           name.c_str());
        if (method == agg_mean)
            msg::arg_error("使用 '%s' 进行同步时，输入时间表中的所有变量都必须为数值、日期时间或持续时间。", name.c_str());
        if (method == agg_sum)
            msg::arg_error("使用 '%s' 进行同步时，输入时间表中的所有变量都必须为数值或持续时间。", name.c_str());
        msg::arg_error("使用 '%s' 进行同步时，输入时间表中的所有变量都必须为数值。", name.c_str());
    }
}

value aggregate_variable(const value& var, const bin_map& bins, long rows, unsigned long method,
                         const std::string& name) {
    const int code = var->type();
    if (code == ZA_STRING) msg::arg_error("使用 '%s' 进行同步时，当前仅支持时间表中的变量为数值类型。", name.c_str());
    if (code == ZA_DATETIME || code == ZA_DURATION) return aggregate_times(var, bins, rows, method);
    if (code == ZA_CATEGORICAL) return aggregate_categories(var, bins, rows, method);
    value result;
    if (!tables::with_dense_element(code, [&]<class T>() {
            if constexpr (!std::is_same_v<T, std::string>) {
                const matrix<T>& m = var->payload<matrix<T>>();
                result = aggregate<T>(m.data(), static_cast<long>(m.size()), bins, rows, method, code);
            }
        }))
        msg::run_error("尚不支持同步包含 '%s' 类型数据的时间表。", type_str(code));
    return result;
}

row_scan scan_rows(const std::vector<double>& t) {
    row_scan s;
    const double* r = t.data();
    const long n = static_cast<long>(t.size());
    // Blocks without branches on each element; the block holding the first missing time is
    // then walked one by one.
    constexpr long block = 512;
    long i = n > 0 && !std::isnan(r[0]) ? 1 : 0;
    for (; i > 0 && i + block <= n; i += block) {
        int down = 0, missing = 0;
        const double* p = r + i;
        for (long k = 0; k < block; ++k) {
            missing |= p[k] != p[k];
            down |= p[k] < p[k - 1];
        }
        if (missing) break;
        if (down) s.in_order = false;
    }
    for (; i < n && !std::isnan(r[i]); ++i)
        if (i > 0 && r[i] < r[i - 1]) s.in_order = false;
    s.finite = i;
    for (; i < n && s.in_order; ++i) s.in_order = std::isnan(r[i]);
    if (s.in_order) {
        s.any = s.finite > 0;
        if (s.any) s.first = r[0], s.last = r[s.finite - 1];
        return s;
    }
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (long k = 0; k < n; ++k) {
        if (std::isnan(r[k])) continue;
        lo = std::min(lo, r[k]);
        hi = std::max(hi, r[k]);
        s.any = true;
    }
    s.first = lo;
    s.last = hi;
    return s;
}

namespace {

// Position of every edge among n increasing times: the first time not below it (upper: above
// it). Each search starts where the previous bin's size leads and gallops from there, so bins
// of even size take a probe or two.
std::vector<long> edge_positions(const double* r, long n, const std::vector<double>& edges, bool upper) {
    std::vector<long> pos(edges.size());
    const auto before = [upper](double x, double v) { return upper ? x <= v : x < v; };
    long from = 0, last = 0;
    for (std::size_t k = 0; k < edges.size(); ++k) {
        const double v = edges[k];
        const long p = std::min(from + last, n);
        long lo, hi;  // the position lies in [lo, hi]
        if (p < n && before(r[p], v)) {
            lo = p + 1;
            long step = 1;
            while (lo + step <= n && before(r[lo + step - 1], v)) lo += step, step *= 2;
            hi = std::min(lo + step - 1, n);
        } else {
            hi = p;
            long step = 1;
            while (hi - step >= from && !before(r[hi - step], v)) hi -= step, step *= 2;
            lo = std::max(hi - step + 1, from);
        }
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (before(r[mid], v)) lo = mid + 1;
            else hi = mid;
        }
        last = lo - from;
        pos[k] = from = lo;
    }
    return pos;
}

}  // namespace

bin_map time_bins(const std::vector<double>& t, const row_scan& scan, const std::vector<double>& edges, bool right_edge,
                  bool drop_edge) {
    const long n = static_cast<long>(edges.size());
    bin_map m;
    const double* e = edges.data();
    // Times in order (missing ones last): bin b holds the rows from start[b] to end[b] - 1.
    if (scan.in_order && std::isfinite(e[0]) && std::isfinite(e[n - 1])) {
        const double* r = t.data();
        const long finite = scan.finite;
        const std::vector<long> below = edge_positions(r, finite, edges, right_edge);
        m.start.assign(below.begin(), below.end());
        m.end.assign(below.begin() + 1, below.end());
        m.end.push_back(0);
        // The outermost bin on the closed side takes its outer edge too.
        if (right_edge) m.start[0] = static_cast<long>(std::lower_bound(r, r + finite, e[0]) - r);
        else m.end[n - 2] = static_cast<long>(std::upper_bound(r, r + finite, e[n - 1]) - r);
        // Empty unless rows on the last target keep a row of their own.
        m.start[n - 1] = 0;
        if (!right_edge && !drop_edge) {
            m.start[n - 1] = m.end[n - 2] = below[n - 1];
            m.end[n - 1] = static_cast<long>(std::upper_bound(r, r + finite, e[n - 1]) - r);
        }
        return m;
    }
    m.of_row.assign(t.size(), -1);
    long last = -1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double v = t[i];
        if (!std::isfinite(v)) continue;
        // Rows in near order mostly stay in the bin of the row before.
        if (last >= 0 && (right_edge ? e[last] < v && v <= e[last + 1] : e[last] <= v && v < e[last + 1])) {
            m.of_row[i] = last;
            continue;
        }
        long b;
        if (!right_edge) {
            const long k = std::upper_bound(e, e + n, v) - e;
            if (k == 0 || v > e[n - 1]) continue;
            b = std::min(k, n - 1) - 1;
        } else {
            const long j = std::lower_bound(e, e + n, v) - e;
            if (j == n || (j == 0 && v != e[0])) continue;
            b = std::max(j, 1L) - 1;
        }
        m.of_row[i] = last = b;
    }
    // A row on the outer target of the open side keeps a row of its own.
    if (!drop_edge)
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == (right_edge ? e[0] : e[n - 1])) m.of_row[i] = right_edge ? 0 : n - 1;
    return m;
}

}  // namespace zelv::internal::sync
