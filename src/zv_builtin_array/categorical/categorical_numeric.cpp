// categorical of numeric data: one algorithm over the element type, with the per-type rules for
// missing values, VALUESET equality and default category names.
#include <cmath>
#include <complex>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../unique/unique.hpp"
#include "categorical_builtins.hpp"

namespace zelv::internal {

namespace {

// std::is_floating_point_v is false for std::complex, so complex element types need this trait to
// reach a branch of their own; both parts are then treated separately.
template <class T> struct is_complex : std::false_type {};
template <class R> struct is_complex<std::complex<R>> : std::true_type {};

// A complex value counts as NaN as soon as one of its parts is NaN. Integer types have no NaN, so
// the answer there is a constant false.
template <class T>
bool is_nan_value(T v) {
    if constexpr (is_complex<T>::value) return std::isnan(v.real()) || std::isnan(v.imag());
    else if constexpr (std::is_floating_point_v<T>) return std::isnan(v);
    else return false;
}

// Hash key under the type's equality: +0 and -0 meet, NaN meets nothing.
template <class T>
auto key_of(T v) {
    // Adding 0.0 turns -0.0 into +0.0 and leaves other values as they are. The hash needs this:
    // equal keys must hash alike, and the two zeros compare equal. Single precision widens to
    // double exactly, so distinct values keep distinct keys.
    if constexpr (is_complex<T>::value) return std::pair<double, double>(v.real() + 0.0, v.imag() + 0.0);
    else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v) + 0.0;
    else return v;
}

// The standard library has no std::hash for std::pair, so the complex keys made by key_of are
// combined here; other key types go straight to std::hash.
struct key_hash {
    template <class K>
    std::size_t operator()(const K& k) const {
        if constexpr (std::is_same_v<K, std::pair<double, double>>)
            return std::hash<double>()(k.first) * 31u + std::hash<double>()(k.second);
        else return std::hash<K>()(k);
    }
};

// The classic locale pins the decimal point and leaves out digit grouping, so a category name
// doesn't change with the global locale of the process.
std::ostringstream classic_stream() {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    return os;
}

// General format with 5 significant digits, as a default-formatted stream writes it.
std::string general_text(double v) {
    auto os = classic_stream();
    os << std::setprecision(5) << v;
    return os.str();
}

// An infinity equals its own floor and passes as integer-valued, while NaN compares unequal to
// everything and fails. integer_text therefore has to cope with infinities.
bool integer_valued(double x) { return x == std::floor(x); }

// The integer text of an integer-valued part; beyond the int64 range (and the infinities) the
// general format, so that distinct values keep distinct names.
std::string integer_text(double x) {
    // The bound is 2^63, the first magnitude a 64-bit long can't hold; converting a double beyond
    // it would be undefined behaviour.
    if (std::fabs(x) < 9223372036854775808.0) return std::to_string(static_cast<long>(x));
    return general_text(x);
}

// Returns one name per value, in the same order, so that name k belongs to code k + 1. Refuses the
// whole list when two values would print alike.
template <class T>
std::vector<std::string> default_category_names(const std::vector<T>& values) {
    std::vector<std::string> names;
    names.reserve(values.size());
    if constexpr (std::is_integral_v<T>) {
        // to_string promotes the 8-bit types to int, so they print as numbers and not as
        // characters.
        for (T v : values) names.push_back(std::to_string(v));
        return names;
    } else {
        // One non-integer value switches the whole list to the general format: {100000, 2} gives
        // "100000" and "2", but {100000, 0.5} gives "1e+05" and "0.5". For complex values both
        // parts have to be integer-valued.
        bool integers = true;
        for (const T& v : values) {
            if constexpr (is_complex<T>::value)
                integers = integers && integer_valued(v.real()) && integer_valued(v.imag());
            else integers = integers && integer_valued(v);
            if (!integers) break;
        }
        const auto part = [&](double x) { return integers ? integer_text(x) : general_text(x); };
        std::unordered_set<std::string> seen;
        for (const T& v : values) {
            std::string name;
            if constexpr (is_complex<T>::value) name = part(v.real()) + "+" + part(v.imag()) + "i";
            else name = part(static_cast<double>(v));
            // Five significant digits can make different values collide: 1.000001 and 1.000002
            // both print as "1". Such data needs names from the caller, since two categories can't
            // share one.
            if (!seen.insert(name).second)
                msg::arg_error("无法创建默认的类别名称。请使用 CATEGORYNAMES 输入参数指定类别名称。");
            names.push_back(std::move(name));
        }
        return names;
    }
}

template <class T>
std::vector<T> flat_values(const za_obj& v) {
    return elements_of(v.payload<matrix<T>>());
}

template <class T>
bool has_duplicate_values(const std::vector<T>& values) {
    if constexpr (is_complex<T>::value) {
        std::unordered_set<std::string> seen;
        for (const T& v : values) {
            auto os = classic_stream();
            os << v.real() << "+" << v.imag() << "i";
            if (!seen.insert(os.str()).second) return true;
        }
    } else {
        std::unordered_set<decltype(key_of(T())), key_hash> seen;
        for (const T& v : values)
            if (!seen.insert(key_of(v)).second) return true;
    }
    return false;
}

// The missing values are counted before the class is compared, so a VALUESET failing both tests
// reports the missing values. flat_values reads the payload as matrix<T>, which is valid only
// after the class check, T being the element type of DATA.
template <class T>
std::vector<T> read_numeric_valueset(const std::shared_ptr<const za_obj>& vs, int data_type) {
    long missing = 0;
    for (char m : missing_mask(vs)) missing += m;
    if (missing > 1) msg::arg_error("VALUESET 包含多个缺失的值。");
    if (vs->type() != data_type) msg::arg_error("VALUESET 的类必须与 DATA 的类相同。");
    std::vector<T> values = flat_values<T>(*vs);
    if (has_duplicate_values(values)) msg::arg_error("VALUESET 包含重复的值。");
    return values;
}

// Gives each data element the 1-based position of its value in valueset, or 0 (undefined) when it
// isn't there. With valueset {3, NaN, 7}, the data {7, NaN, 5} become {3, 2, 0}.
template <class T>
std::vector<long> codes_of_values(const std::vector<T>& data, const std::vector<T>& valueset) {
    std::unordered_map<decltype(key_of(T())), long, key_hash> position;
    // NaN can't be found through the map because it equals nothing, so its position is kept apart.
    // It stays 0 when valueset has no NaN, which leaves NaN data undefined.
    long nan_code = 0;
    for (std::size_t k = 0; k < valueset.size(); ++k) {
        if (is_nan_value(valueset[k])) {
            if (nan_code == 0) nan_code = static_cast<long>(k) + 1;
            continue;
        }
        position.emplace(key_of(valueset[k]), static_cast<long>(k) + 1);
    }
    std::vector<long> codes(data.size(), 0);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (is_nan_value(data[i])) {
            codes[i] = nan_code;
            continue;
        }
        const auto it = position.find(key_of(data[i]));
        if (it != position.end()) codes[i] = it->second;
    }
    return codes;
}

// positional selects the source of values and names: 1 takes both from the data, 2 reads the
// values from in[1] and derives the names, 3 also reads the names from in[2]. Each path must leave
// one code per element of in[0] before assemble_categorical.
template <class T>
void categorical_from_numeric(cat_inputs& in, cat_outputs& out, int type, long positional) {
    const std::vector<long> dims = getDimVec(in[0]);
    std::vector<std::string> names;
    std::vector<long> codes;
    if (positional == 1) {
        cat_inputs args{in[0]};
        cat_outputs u(3);
        builtin_unique(args, u);
        const std::vector<T> unique_values = flat_values<T>(*u[0]);
        const auto& first = u[1]->payload<matrix<double>>();
        const auto& index = u[2]->payload<matrix<double>>();
        // A NaN value makes no category; unique puts every NaN apart, after the numbers.
        std::vector<long> code_of(unique_values.size(), 0);
        std::vector<T> kept;
        if constexpr (std::is_integral_v<T>) {
            kept = unique_values;
            for (std::size_t k = 0; k < kept.size(); ++k) code_of[k] = static_cast<long>(k) + 1;
        } else {
            // The mask runs over the data, not over the unique values, so each unique value is
            // looked up through its first position f[k], which is 1-based.
            const std::vector<char> mask = missing_mask(in[0]);
            const std::vector<double> f = elements_of(first);
            for (std::size_t k = 0; k < unique_values.size(); ++k) {
                if (mask[static_cast<std::size_t>(f[k]) - 1]) continue;
                kept.push_back(unique_values[k]);
                // Codes count kept values only. For data {5, NaN, 2, 5}, unique values 2, 5, NaN
                // with first positions 3, 1, 2 give code_of {1, 2, 0}; the index 2, 3, 1, 2 then
                // becomes the codes 2, 0, 1, 2.
                code_of[k] = static_cast<long>(kept.size());
            }
        }
        codes.reserve(static_cast<std::size_t>(index.size()));
        for_each_element(index, [&](double g) { codes.push_back(code_of[static_cast<std::size_t>(g) - 1]); });
        names = default_category_names(kept);
    } else {
        const std::vector<T> valueset = read_numeric_valueset<T>(in[1], in[0]->type());
        if (positional == 2) names = default_category_names(valueset);
        codes = codes_of_values(flat_values<T>(*in[0]), valueset);
        // categorynames_step may rewrite codes as well as return names, because values given the
        // same name merge into one category. The codes must therefore be computed first.
        if (positional == 3) names = categorynames_step(in[2], static_cast<long>(valueset.size()), codes);
    }
    assemble_categorical(out, dims, names, type, codes);
}

}  // namespace

// Instantiates the algorithm for the element type of in[0]; a type that isn't dense numeric ends
// in the error callback.
void categorical_from_numeric_code(cat_inputs& in, cat_outputs& out, int type, long positional) {
    visit_dense<is_dense_numeric>(
        in[0]->type(), [&]<class T>() { categorical_from_numeric<T>(in, out, type, positional); },
        [] { msg::arg_error("categorical 函数暂不支持使用该类型创建分类数组。"); });
}

}  // namespace zelv::internal
