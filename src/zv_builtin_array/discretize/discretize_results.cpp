// discretize: the first output from bin values, as a categorical of the bins, and the labels.
#include <cmath>
#include <complex>
#include <iomanip>
#include <locale>
#include <sstream>
#include <limits>

#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../categorical/categorical_builtins.hpp"
#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "discretize.hpp"

namespace zelv::internal {

namespace {

// Builds the first output of discretize from bin numbers, one per data element, where NaN means no
// bin and k is the k-th bin counted from 1. store_discretize_result chooses the form: plain
// numbers, a categorical array, or elements picked from the caller's bin values in the class of
// those values. The picking functions index the values with the bin number minus 1, so the values
// must already have been checked to hold one element per bin. The label functions turn ascending
// edges into interval texts that make_categorical_bins takes as category names.
template <class T>
T fill_value() {
    // The result for an element without a bin: NaN where T has one, otherwise T(), which is 0 for
    // integers and empty text for strings.
    if constexpr (std::is_floating_point_v<T>) return std::numeric_limits<T>::quiet_NaN();
    else if constexpr (std::is_same_v<T, za_calendar_duration_elem>) {
        T e;
        e.seconds = std::numeric_limits<double>::quiet_NaN();
        return e;
    } else return T();
}

// Element bins[i] of values (NaN bins get the fill) into target, one pass.
template <class T>
void pick_elements(const matrix<T>& values, matrix<T>& target, const std::vector<double>& bins) {
    const std::vector<T> v = elements_of(values);
    T* p = target.data();
    const T fill = fill_value<T>();
    // With values [10 20] and bins [2 NaN 1] the target is [20 NaN 10] for double and [20 0 10]
    // for an integer class.
    for (std::size_t i = 0; i < bins.size(); ++i)
        p[i] = std::isnan(bins[i]) ? fill : v[static_cast<std::size_t>(bins[i]) - 1];
}

// Dense bin values of a plain matrix payload.
template <class T>
void map_bins_to_values(const za_obj& values, disc_outputs& out, const std::vector<double>& bins,
                        const std::vector<long>& dims) {
    matrix<T>* result = nullptr;
    {
        // The guard spans the allocation alone. What it announces holds because pick_elements
        // writes one target element per bin number, and bins has as many entries as dims has
        // elements.
        const blocks_for_overwrite every_element_written;
        result = new matrix<T>(dims);
    }
    auto value = std::make_shared<za_obj>(values.type(), result);
    pick_elements(values.payload<matrix<T>>(), *result, bins);
    out[0] = std::move(value);
}

// Time bin values: the result keeps the values' format (and zone).
template <class P, class T>
void map_bins_to_time_values(const za_obj& values, disc_outputs& out, const std::vector<double>& bins,
                             const std::vector<long>& dims) {
    const P& source = values.payload<P>();
    auto* result = new P(dims);
    auto value = std::make_shared<za_obj>(values.type(), result);
    if constexpr (std::is_same_v<P, datetime>) {
        result->set_timezone(get_timezone_str(display_zone(source)));
        std::string pattern;
        display_pattern(source).toUTF8String(pattern);
        if (!pattern.empty()) result->set_format(pattern);
    } else {
        result->set_format(source.get_format());
    }
    pick_elements<T>(source.data(), result->data(), bins);
    out[0] = std::move(value);
}

// NaN is unequal to zero, so a NaN among the bin values is kept as a stored entry.
template <class T>
bool is_zero(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return !v;
    else return v == T(0);
}

// Sparse bin values: a compressed-column result without the chosen zeros.
template <class T>
void map_bins_to_sparse_values(const std::shared_ptr<const za_obj>& values, disc_outputs& out,
                               const std::vector<double>& bins, const std::vector<long>& dims) {
    if (dims.size() > 2) msg::arg_error("不支持 N 维稀疏数组。");
    const std::vector<T> v = elements_of(to_full(values)->payload<matrix<T>>());
    const long rows = dims[0], cols = dims[1];
    // starts gets one more entry than there are columns. Values [5 0] with the 2-by-2 bins 1, 2,
    // NaN, 1 in column order give entries 5, NaN, 5, row_index 0, 0, 1 and starts 0, 1, 3.
    std::vector<long> starts{0}, row_index;
    // vector<bool> has no contiguous storage: logical entries are kept as bytes.
    using stored = std::conditional_t<std::is_same_v<T, bool>, unsigned char, T>;
    std::vector<stored> entries;
    for (long c = 0; c < cols; ++c) {
        for (long r = 0; r < rows; ++r) {
            const double b = bins[static_cast<std::size_t>(c * rows + r)];
            if (std::isnan(b)) {
                if constexpr (std::is_same_v<T, bool>) continue;
                else entries.push_back(T(std::numeric_limits<double>::quiet_NaN()));
            } else {
                const T x = v[static_cast<std::size_t>(b) - 1];
                // Leaving here skips row_index as well, which keeps it parallel to entries.
                if (is_zero(x)) continue;
                entries.push_back(static_cast<stored>(x));
            }
            row_index.push_back(r);
        }
        starts.push_back(static_cast<long>(entries.size()));
    }
    const long nnz = static_cast<long>(entries.size());
    std::unique_ptr<bool[]> flags;
    const T* values_data = nullptr;
    if constexpr (std::is_same_v<T, bool>) {
        flags.reset(new bool[static_cast<std::size_t>(nnz) + 1]);
        std::copy(entries.begin(), entries.end(), flags.get());
        values_data = flags.get();
    } else {
        values_data = entries.data();
    }
    auto* result = new sparse_matrix<T>(rows, cols, nnz, row_index.data(), starts.data(), values_data);
    out[0] = std::make_shared<za_obj>(values->type(), result);
}

void make_categorical_bins(disc_outputs& out, const std::vector<double>& bins, const std::vector<std::string>& names,
                           const std::vector<long>& dims) {
    // Comparing neighbours is enough for generated labels, since edges ascend and equal texts end
    // up side by side: the edges 0 1 1 1 2 give [1, 1) twice and are refused, while 0 1 1 2
    // passes.
    for (std::size_t k = 1; k < names.size(); ++k)
        if (names[k] == names[k - 1]) msg::arg_error("当指定 'categorical' 参数时，edges 不能包含多个相同的 bin。");
    std::vector<long> codes(bins.size());
    // Code 0 marks an element without a category; other codes are the bin numbers themselves.
    for (std::size_t i = 0; i < bins.size(); ++i) codes[i] = std::isnan(bins[i]) ? 0 : static_cast<long>(bins[i]);
    assemble_categorical(out, dims, names, 0, codes);
}

bool any_missing_bin(const std::vector<double>& bins) {
    for (double b : bins)
        if (std::isnan(b)) return true;
    return false;
}

}  // namespace

// The result is double whatever the class of the data, so that NaN can mark elements outside the
// bins.
void store_bin_numbers(disc_outputs& out, const std::vector<double>& bins, const std::vector<long>& dims) {
    matrix<double>* result = nullptr;
    {
        const blocks_for_overwrite every_element_written;
        result = new matrix<double>(dims);
    }
    auto value = std::make_shared<za_obj>(ZA_DOUBLE, result);
    std::copy(bins.begin(), bins.end(), result->data());
    out[0] = std::move(value);
}

// Writes the second output slot, so callers first make sure that out has two.
void store_edge_row(disc_outputs& out, const std::vector<double>& edges) {
    out[1] = std::make_shared<za_obj>(edges.data(), 1L, static_cast<long>(edges.size()));
}

void store_discretize_result(disc_outputs& out, const std::vector<double>& bins, const std::vector<long>& dims,
                             const discretize_options& opt, int value_kinds) {
    if (!opt.values) {
        if (opt.categorical) make_categorical_bins(out, bins, opt.names, dims);
        else store_bin_numbers(out, bins, dims);
        return;
    }
    const za_obj& v = *opt.values;
    const int t = v.type();
    // Logical values have no missing element to give, so one element outside the bins fails the
    // call; integer classes get 0 instead.
    if ((t == ZA_LOGICAL || t == ZA_SPARSE_LOGICAL) && any_missing_bin(bins))
        msg::arg_error("如果第三个参数 bin values 的类型为 logical，则所有输入数据都必须属于某个 bin。");
    if (t == ZA_STRING) return map_bins_to_values<std::string>(v, out, bins, dims);
    if (is_real_numeric(t) || t == ZA_LOGICAL) {
        with_dense_type(t, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) map_bins_to_values<T>(v, out, bins, dims);
        });
        return;
    }
    switch (t) {
    case ZA_SPARSE_DOUBLE: return map_bins_to_sparse_values<double>(opt.values, out, bins, dims);
    case ZA_SPARSE_SINGLE: return map_bins_to_sparse_values<float>(opt.values, out, bins, dims);
    case ZA_SPARSE_COMPLEX_DOUBLE:
        return map_bins_to_sparse_values<std::complex<double>>(opt.values, out, bins, dims);
    case ZA_SPARSE_COMPLEX_SINGLE:
        return map_bins_to_sparse_values<std::complex<float>>(opt.values, out, bins, dims);
    case ZA_SPARSE_LOGICAL: return map_bins_to_sparse_values<bool>(opt.values, out, bins, dims);
    case ZA_DATETIME:
        // value_kinds is a set of bits that the caller picks by its data class. A time class whose
        // bit is not set leaves the switch and ends in the error after it.
        if (value_kinds & datetime_values) return map_bins_to_time_values<datetime, double>(v, out, bins, dims);
        break;
    case ZA_DURATION:
        if (value_kinds & duration_values) return map_bins_to_time_values<duration, double>(v, out, bins, dims);
        break;
    case ZA_CALENDAR_DURATION:
        if (value_kinds & calendar_values)
            return map_bins_to_time_values<calendar_duration, za_calendar_duration_elem>(v, out, bins, dims);
        break;
    default: break;
    }
    msg::arg_error("values 暂不支持输入数据类型为 %s。", type_str(t));
}

void make_text_interval_labels(const std::vector<std::string>& texts, bool left_inclusive, bool close_single,
                               std::vector<std::string>& names) {
    const std::size_t n = texts.size();
    if (n < 2) return;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // The outer edge on the open side is closed in the end bin: texts 0, 1, 2 give [0, 1) and
        // [1, 2] when left inclusive, [0, 1] and (1, 2] otherwise. close_single false leaves a
        // lone left-inclusive bin open on the right.
        const bool closed_left = !left_inclusive ? k == 0 : true;
        const bool closed_right = left_inclusive ? k + 2 == n && (k > 0 || close_single) : true;
        names.push_back((closed_left ? "[" : "(") + texts[k] + ", " + texts[k + 1] + (closed_right ? "]" : ")"));
    }
}

void make_interval_labels(const std::vector<double>& edges, bool left_inclusive, std::vector<std::string>& names) {
    std::vector<std::string> texts;
    texts.reserve(edges.size());
    std::ostringstream os;
    // The classic locale keeps the decimal sign a point under any global locale. Five significant
    // digits remain, so 0.123456 becomes 0.12346.
    os.imbue(std::locale::classic());
    os << std::setprecision(5);
    for (double e : edges) {
        os.str(std::string());
        os.clear();
        os << e;
        texts.push_back(os.str());
    }
    make_text_interval_labels(texts, left_inclusive, true, names);
}

}  // namespace zelv::internal
