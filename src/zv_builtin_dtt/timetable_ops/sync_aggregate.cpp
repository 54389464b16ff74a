// Bin-by-bin reductions of timetable variables: sums and products saturate for integers, counts
// are doubles, means leave missing values out.
#include "sync_aggregate.hpp"

#include "../tables/tabular_support.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <map>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::internal::sync {

namespace {

using value = std::shared_ptr<const za_obj>;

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

template <class T>
T reduce_sorted(std::vector<T>& v, unsigned long method) {
    if (v.empty()) return missing<T>();
    if (method == agg_min) return *std::min_element(v.begin(), v.end(), less<T>);
    if (method == agg_max) return *std::max_element(v.begin(), v.end(), less<T>);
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
    if (v.size() % 2) return v[m];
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

template <class T>
value aggregate(const value& var, const std::vector<long>& bins, long rows, unsigned long method) {
    const matrix<T>& src = var->payload<matrix<T>>();
    const long n_in = std::min<long>(static_cast<long>(bins.size()), static_cast<long>(src.size()));
    std::vector<std::vector<long>> groups(rows);
    for (long i = 0; i < n_in; ++i)
        if (bins[i] >= 0 && bins[i] < rows) groups[bins[i]].push_back(i);
    const T* x = src.data();
    if (method == agg_count) {
        double* r;
        value out = new_column<double>(ZA_DOUBLE, rows, 0.0, r);
        for (long b = 0; b < rows; ++b) r[b] = static_cast<double>(groups[b].size());
        return out;
    }
    constexpr bool as_double = std::is_same_v<T, bool>;
    if (method == agg_mean || (as_double && (method == agg_sum || method == agg_prod))) {
        if constexpr (is_complex_v<T>) {
            T* r;
            value out = new_column<T>(var->type(), rows, missing<T>(), r);
            for (long b = 0; b < rows; ++b) {
                if (groups[b].empty()) continue;
                T s{};
                for (long i : groups[b]) s += x[i];
                r[b] = s / static_cast<typename T::value_type>(groups[b].size());
            }
            return out;
        } else if constexpr (std::is_floating_point_v<T>) {
            T* r;
            value out = new_column<T>(var->type(), rows, missing<T>(), r);
            for (long b = 0; b < rows; ++b) {
                T s = 0;
                long k = 0;
                for (long i : groups[b])
                    if (!std::isnan(x[i])) s += x[i], ++k;
                if (k) r[b] = s / static_cast<T>(k);
            }
            return out;
        } else {
            // Integers: the exact mean rounded half away from zero; logical: a double column.
            double* rd = nullptr;
            T* ri = nullptr;
            value out = as_double ? new_column<double>(ZA_DOUBLE, rows, std::numeric_limits<double>::quiet_NaN(), rd)
                                  : new_column<T>(var->type(), rows, T{}, ri);
            for (long b = 0; b < rows; ++b) {
                const long k = static_cast<long>(groups[b].size());
                __int128 s = 0;
                long double p = 1;
                for (long i : groups[b]) s += static_cast<__int128>(x[i]), p *= static_cast<long double>(x[i]);
                if (as_double) {
                    if (method == agg_mean && k) rd[b] = static_cast<double>(s) / static_cast<double>(k);
                    else if (method == agg_sum) rd[b] = static_cast<double>(s);
                    else if (method == agg_prod) rd[b] = static_cast<double>(p);
                    continue;
                }
                if (!k) continue;
                const __int128 a = s < 0 ? -s : s, q = a / k, rem = a % k;
                const __int128 m = q + (2 * rem >= k ? 1 : 0);
                ri[b] = saturate<T>(static_cast<long double>(s < 0 ? -m : m));
            }
            return out;
        }
    }
    T init = missing<T>();
    if (method == agg_sum) init = T{};
    if (method == agg_prod) init = T(1);
    T* r;
    value out = new_column<T>(var->type(), rows, init, r);
    for (long b = 0; b < rows; ++b) {
        const std::vector<long>& g = groups[b];
        if (g.empty()) continue;
        if (method == agg_first || method == agg_last) {
            r[b] = x[method == agg_first ? g.front() : g.back()];
        } else if (method == agg_sum || method == agg_prod) {
            if constexpr (is_int_v<T>) {
                long double acc = method == agg_sum ? 0 : 1;
                for (long i : g) {
                    const long double v = static_cast<long double>(x[i]);
                    acc = method == agg_sum ? acc + v : acc * v;
                }
                r[b] = saturate<T>(acc);
            } else if constexpr (!std::is_same_v<T, bool>) {
                T acc = init;
                for (long i : g) {
                    if constexpr (std::is_floating_point_v<T>)
                        if (std::isnan(x[i])) continue;
                    acc = method == agg_sum ? acc + x[i] : acc * x[i];
                }
                r[b] = acc;
            }
        } else {
            std::vector<T> vals;
            for (long i : g)
                if (!(std::is_floating_point_v<T> && is_nan(x[i]))) vals.push_back(x[i]);
            r[b] = reduce_sorted(vals, method);
        }
    }
    return out;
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
        if (code == ZA_CATEGORICAL && method == agg_mode) continue;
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

value aggregate_variable(const value& var, const std::vector<long>& bins, long rows, unsigned long method,
                         const std::string& name) {
    const int code = var->type();
    if (code == ZA_STRING) msg::arg_error("使用 '%s' 进行同步时，当前仅支持时间表中的变量为数值类型。", name.c_str());
    value result;
    if (!tables::with_dense_element(code, [&]<class T>() {
            if constexpr (!std::is_same_v<T, std::string>) result = aggregate<T>(var, bins, rows, method);
        }))
        msg::run_error("尚不支持同步包含 '%s' 类型数据的时间表。", type_str(code));
    return result;
}

std::vector<long> time_bins(const std::vector<double>& row_times, const std::vector<double>& targets,
                            bool datetimes, const std::string& zone, const std::string& side) {
    auto wrap = [&](const std::vector<double>& t) -> std::shared_ptr<za_obj> {
        const long n = static_cast<long>(t.size());
        if (datetimes) {
            auto d = std::make_unique<datetime>(1, n);
            std::copy(t.begin(), t.end(), d->data().data());
            d->set_timezone(zone);
            return std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), d.release());
        }
        auto d = std::make_unique<duration>(1, n);
        std::copy(t.begin(), t.end(), d->data().data());
        return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
    };
    static const BuiltinFunction discretize = lookup_builtin_function("discretize");
    std::vector<std::shared_ptr<const za_obj>> in{wrap(row_times), wrap(targets),
                                                  std::make_shared<za_obj>(std::string("IncludedEdge")),
                                                  std::make_shared<za_obj>(side)};
    std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void()};
    discretize(in, out);
    const matrix<double>& b = out[0]->payload<matrix<double>>();
    std::vector<long> bins(row_times.size(), -1);
    for (std::size_t i = 0; i < bins.size() && i < static_cast<std::size_t>(b.size()); ++i)
        if (!std::isnan(b.data()[i])) bins[i] = static_cast<long>(b.data()[i]) - 1;
    return bins;
}

}  // namespace zelv::internal::sync
