// standardizeMissing: chosen indicator values replaced by the standard missing value of the type.
#include "table_apply.hpp"

#include <cmath>
#include <optional>
#include <set>
#include <unordered_set>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

namespace zelv::internal::tables {

namespace {

using cpair = std::pair<double, double>;

// Selects the complex branch in the helpers below; real and complex data each consult a set of
// their own.
template <class T>
inline constexpr bool is_cplx = false;
template <class T>
inline constexpr bool is_cplx<std::complex<T>> = true;

// Indicator values by the kind of data they apply to; a kind is present once an indicator of it is met.
struct indicator_sets {
    // A disengaged set makes standardize hand back data of that kind as it came, while an engaged
    // but empty one still leads to a copy with no element replaced.
    std::optional<std::set<double>> real, datetimes, durations;
    // Pairs stand in for std::complex, which has no operator< and so cannot be a std::set key.
    std::optional<std::set<cpair>> complex;
    std::optional<std::set<std::string>> text;
};

// Engages the set before looking at the elements, so an empty or all-NaN array still marks its
// kind as met. NaN is left out because it has no place in the ordering std::set relies on.
template <class T>
void add_real(std::optional<std::set<double>>& s, const T* p, long n) {
    if (!s) s.emplace();
    for (long k = 0; k < n; ++k) {
        // Widening a single is exact: single 0.1 is kept as 0.10000000149 and matches single 0.1
        // in the data, but not double 0.1.
        const double d = static_cast<double>(p[k]);
        if (!std::isnan(d)) s->insert(d);
    }
}

template <class T>
void add_complex(std::optional<std::set<cpair>>& s, const std::complex<T>& z) {
    if (!s) s.emplace();
    const double re = z.real(), im = z.imag();
    if (!std::isnan(re) && !std::isnan(im)) s->insert({re, im});
}

// Adds the indicators in v to the sets, switching on the type code. Calls accumulate, so a cell
// such as {-99, 'N/A'} fills both real and text.
void gather(const value& v, indicator_sets& sets) {
    const int code = v->type();
    if (code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE) {
        with_dense_element(code, [&]<class T>() {
            if constexpr (is_cplx<T>) {
                const matrix<T> m = v->payload<matrix<T>>().contiguous();
                // Needed here as well, since add_complex does not run at all for an empty array.
                if (!sets.complex) sets.complex.emplace();
                for (long k = 0; k < m.size(); ++k) add_complex(sets.complex, m.data()[k]);
            }
        });
        return;
    }
    if (is_real_numeric(code) || code == ZA_LOGICAL) {
        with_dense_element(code, [&]<class T>() {
            if constexpr (std::is_arithmetic_v<T>) {
                const matrix<T> m = v->payload<matrix<T>>().contiguous();
                add_real(sets.real, m.data(), m.size());
            }
        });
        return;
    }
    if (is_sparse(code)) {
        with_sparse_element(code, [&]<class T>() {
            const auto& s = v->payload<sparse_matrix<T>>();
            // Fewer stored elements than positions means at least one unstored zero, so 0 itself
            // is an indicator. A 3-by-3 matrix with 4 stored elements gives 4 < 9, and 0 is added;
            // sparse logical input is exempt.
            const bool implicit_zero = code != ZA_SPARSE_LOGICAL && s.nnz() < s.rows() * s.cols();
            for (const auto& e : s.to_triplet()) {
                if constexpr (std::is_arithmetic_v<T>) add_real(sets.real, &e.value, 1);
                else add_complex(sets.complex, e.value);
            }
            if constexpr (std::is_arithmetic_v<T>) {
                // With nothing stored the triplet loop never runs, so the kind has to be marked as
                // met here.
                if (!sets.real) sets.real.emplace();
                if (implicit_zero) sets.real->insert(0.0);
            } else {
                if (!sets.complex) sets.complex.emplace();
                if (implicit_zero) sets.complex->insert({0.0, 0.0});
            }
        });
        return;
    }
    if (code == ZA_DATETIME || code == ZA_DURATION) {
        const matrix<double> m = (code == ZA_DATETIME ? v->payload<datetime>().data() : v->payload<duration>().data())
                                     .contiguous();
        // Both time classes keep their elements as doubles; separate sets stop a plain number or a
        // duration from matching a datetime.
        add_real(code == ZA_DATETIME ? sets.datetimes : sets.durations, m.data(), m.size());
        return;
    }
    if (code == ZA_CHAR) {
        if (!v->is_char_vector()) msg::arg_error("输入的指示符是字符数组时，只支持输入字符向量。");
        if (!sets.text) sets.text.emplace();
        // The whole character vector is one indicator, not one per character.
        sets.text->insert(v->as_string());
        return;
    }
    if (code == ZA_STRING) {
        const matrix<std::string> m = v->payload<matrix<std::string>>().contiguous();
        if (!sets.text) sets.text.emplace();
        for (long k = 0; k < m.size(); ++k) sets.text->insert(m.data()[k]);
        return;
    }
    if (code == ZA_CELL) {
        const auto& c = v->payload<cell_array>().data();
        // Cells may nest; an element of an unsupported type raises the error at the end of this
        // function.
        for (long k = 0; k < c.size(); ++k) gather(c(k), sets);
        return;
    }
    msg::arg_error("不支持类型为 %s 的指示符。", type_str(code));
}

// A complex number counts as missing when either part is NaN.
template <class T>
bool is_missing_input(const T& x) {
    if constexpr (std::is_arithmetic_v<T>) return std::isnan(static_cast<double>(x));
    else return std::isnan(static_cast<double>(x.real())) || std::isnan(static_cast<double>(x.imag()));
}

// The set for T must be engaged, because it is dereferenced unchecked; has_set is the test callers
// make first.
template <class T>
bool listed(const T& x, const indicator_sets& sets) {
    if constexpr (std::is_arithmetic_v<T>) return sets.real->count(static_cast<double>(x)) != 0;
    else return sets.complex->count({static_cast<double>(x.real()), static_cast<double>(x.imag())}) != 0;
}

template <class T>
bool has_set(const indicator_sets& sets) {
    if constexpr (std::is_arithmetic_v<T>) return sets.real.has_value();
    else return sets.complex.has_value();
}

// T must have a NaN: for an integer type numeric_limits would return 0. A complex missing value is
// NaN with a zero imaginary part.
template <class T>
T missing_of() {
    if constexpr (std::is_arithmetic_v<T>) return std::numeric_limits<T>::quiet_NaN();
    else return T(std::numeric_limits<typename T::value_type>::quiet_NaN(), 0);
}

// Elements listed in the set become missing; missing ones stay.
template <class T>
void replace_listed(matrix<T>& m, const std::set<double>* real, const indicator_sets& sets) {
    // Writes in place, so m must belong to a private copy. A non-null real takes the place of
    // sets.real, which is how the time classes bring in their own set.
    for (long k = 0; k < m.size(); ++k) {
        T& x = m.data()[k];
        // NaN is neither less nor greater than a key, so a non-empty std::set<double> would report
        // it as found. Skipping it also keeps a complex value such as NaN+2i unchanged.
        if (is_missing_input(x)) continue;
        bool hit;
        if constexpr (is_cplx<T>) hit = listed(x, sets);
        else hit = real ? real->count(static_cast<double>(x)) != 0 : listed(x, sets);
        if (hit) x = missing_of<T>();
    }
}

template <class T>
value standardize_sparse(const value& v, const indicator_sets& sets) {
    const auto& s = v->payload<sparse_matrix<T>>();
    if (!has_set<T>(sets)) return v;
    // If 0 is listed, the unstored zeros must turn into NaN too, so the result has to store each
    // position: a 1000-by-1000 matrix with 10 stored elements gets 1000000 triplets. Otherwise
    // only stored values change and the pattern stays.
    const bool zero_missing = listed(T(0), sets);
    std::vector<triplet<T>> entries;
    if (zero_missing) {
        const matrix<T> full = s.to_full();
        entries.reserve(static_cast<std::size_t>(full.size()));
        for (long j = 0; j < s.cols(); ++j)
            for (long i = 0; i < s.rows(); ++i) {
                T x = full(i, j);
                if (is_missing_input(x) || listed(x, sets)) x = missing_of<T>();
                // The triplet takes value, column, row in that order; swapping the indices would
                // transpose the result.
                entries.push_back({x, j, i});
            }
    } else {
        entries = s.to_triplet();
        for (auto& e : entries)
            if (!is_missing_input(e.value) && listed(e.value, sets)) e.value = missing_of<T>();
    }
    // The size is passed on because triplets alone cannot show trailing rows or columns that hold
    // nothing.
    return std::make_shared<za_obj>(static_cast<int>(v->type()), new sparse_matrix<T>(entries, s.rows(), s.cols()));
}

// Returns v itself when there is nothing to apply and a new object otherwise, so the caller's data
// is not written to. Integer data has no missing value and falls through to the last return.
value standardize(const value& v, const indicator_sets& sets) {
    const int code = v->type();
    if (code == ZA_TABLE) {
        const table& t = v->payload<table>();
        std::vector<value> vars;
        // Each variable is treated by its own type; one whose kind has no indicator is shared with
        // the input table.
        for (long j = 0; j < t.cols(); ++j) vars.push_back(standardize(t.column(j), sets));
        // Without variables there is no column to take the height from, so the row count is given
        // explicitly.
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE),
                                               vars.empty() ? new table(t.rows(), 0, false) : new table(vars));
        table& r = result->payload<table>();
        r.col_names(t.col_names());
        r.row_names(t.row_names());
        r.dim_names(t.dim_names());
        return result;
    }
    if (code == ZA_CELL) {
        // Checked before looking for text indicators, so a mixed cell is an error even when only
        // numbers are listed. The same applies to a cell variable inside a table.
        if (!v->is_cell_of_char_vector()) msg::arg_error("第一个参数是元胞数组时，必须是字符向量元胞数组。");
        if (!sets.text) return v;
        auto result = std::make_shared<za_obj>(*v);
        result->copy_on_write(false);
        auto& c = result->payload<cell_array>().data();
        // Text is compared exactly, so 'n/a' does not match 'N/A'. A hit rebinds the element to a
        // new empty char object instead of editing the old one, which other holders may share.
        for (long k = 0; k < c.size(); ++k)
            if (sets.text->count(c(k)->as_string())) c(k) = std::make_shared<za_obj>("", ZA_CHAR);
        return result;
    }
    if (code == ZA_DOUBLE || code == ZA_SINGLE || code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE) {
        value out = v;
        with_dense_element(code, [&]<class T>() {
            if constexpr (std::is_floating_point_v<T> || is_cplx<T>) {
                // Leaves out equal to v, which avoids the copy.
                if (!has_set<T>(sets)) return;
                auto copy = std::make_shared<za_obj>(*v);
                copy->copy_on_write(false);
                replace_listed(copy->payload<matrix<T>>(), nullptr, sets);
                out = copy;
            }
        });
        return out;
    }
    if (code == ZA_DATETIME || code == ZA_DURATION) {
        const auto& set = code == ZA_DATETIME ? sets.datetimes : sets.durations;
        if (!set) return v;
        auto copy = std::make_shared<za_obj>(*v);
        copy->copy_on_write(false);
        matrix<double>& m = code == ZA_DATETIME ? copy->payload<datetime>().data() : copy->payload<duration>().data();
        replace_listed(m, &*set, sets);
        return copy;
    }
    // Sparse logical data cannot hold NaN and is returned as it is.
    if (is_sparse(code) && code != ZA_SPARSE_LOGICAL) {
        value out = v;
        with_sparse_element(code, [&]<class T>() {
            if constexpr (!std::is_same_v<T, bool>) out = standardize_sparse<T>(v, sets);
        });
        return out;
    }
    return v;
}

// Tests the first argument only; variables inside a table go to standardize without this check.
bool accepted_data(int code) {
    return is_dense(code) || code == ZA_STRING || code == ZA_CELL || is_sparse(code) || code == ZA_TABLE ||
           code == ZA_DATETIME || code == ZA_DURATION;
}

bool numeric_indicator(int code) {
    // Relies on the numeric type codes from ZA_INT8 to ZA_COMPLEX_SINGLE being contiguous.
    return (code >= ZA_INT8 && code <= ZA_COMPLEX_SINGLE) || code == ZA_LOGICAL || is_sparse(code);
}

// Used for the two-argument call only. Cell and table data pass with any indicator type, leaving
// gather to reject what it cannot sort into a set.
void check_indicator_type(int data, int indicator) {
    if (data == ZA_CHAR || data == ZA_STRING || data == ZA_DURATION || data == ZA_DATETIME) {
        if (indicator != data) msg::arg_error("第 1 个参数和第 2 个参数的数据类型必须相同。");
    } else if (data == ZA_LOGICAL || data == ZA_SPARSE_LOGICAL) {
        if (indicator != ZA_LOGICAL && indicator != ZA_SPARSE_LOGICAL)
            msg::arg_error("第 1 个参数是逻辑数组时，第 2 个参数必须是逻辑数组。");
    } else if (data != ZA_CELL && data != ZA_TABLE) {
        if (!numeric_indicator(indicator)) msg::arg_error("第 1 个参数是数组时，第 2 个参数必须是数值或逻辑数组。");
    }
}

}  // namespace

void builtin_standardizeMissing(inputs& in, outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const int code = in[0]->type();
    if (!accepted_data(code)) msg::arg_error("第 1 个参数暂不支持输入数据类型为 %s 的数据", type_str(code));
    if (in.size() > 2) {
        if (code != ZA_TABLE) msg::arg_error("输入参数多于 2 个时，第 1 个参数必须是表。");
        // Options come in pairs after the two leading arguments, so 4 or 6 arguments are valid and
        // 3 or 5 are not.
        if (in.size() % 2 != 0)
            msg::arg_error("参数个数不对，'DataVariables' 和 'ReplaceValues' 参数必须依次指定相应的值。");
    } else {
        check_indicator_type(code, in[1]->type());
    }
    indicator_sets sets;
    gather(in[1], sets);
    if (in.size() == 2) {
        // The cast drops the const of value; when nothing applied, the output is the very object
        // passed in.
        out[0] = std::const_pointer_cast<za_obj>(standardize(in[0], sets));
        return;
    }
    NameValueParser parser;
    parser.add_generic_object_option("DataVariables", nullptr);
    parser.add_logical_option("ReplaceValues", true);
    const auto r = parser.parse(in, 2);
    const table& t = in[0]->payload<table>();
    std::vector<long> picked;
    if (parser.is_default_value("DataVariables"))
        for (long j = 0; j < t.cols(); ++j) picked.push_back(j);
    else
        picked = parse_vars({in[0], std::get<std::shared_ptr<const za_obj>>(r.at("DataVariables"))});
    // Read before the loop, where the name r is reused for the standardized variable.
    const bool replace = std::get<bool>(r.at("ReplaceValues"));
    std::vector<value> vars;
    // Starts with all variables in table order, so the positions in picked index it directly. New
    // ones are appended behind them and leave those positions valid.
    for (long j = 0; j < t.cols(); ++j) vars.push_back(t.column(j));
    std::vector<std::string> names = t.col_names();
    std::unordered_set<std::string> used(names.begin(), names.end());
    for (long p : picked) {
        value r = standardize(vars[static_cast<std::size_t>(p)], sets);
        if (replace) {
            vars[static_cast<std::size_t>(p)] = std::move(r);
            continue;
        }
        vars.push_back(std::move(r));
        // Variable A yields A_standardized. The name is recorded in used at once, so that a later
        // one is checked against it as well.
        names.push_back(generate_newName(used, t.column_name(p) + "_standardized"));
        used.insert(names.back());
    }
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE),
                                           vars.empty() ? new table(t.rows(), 0, false) : new table(vars));
    result->copy_on_write(false);
    table& nt = result->payload<table>();
    // names has grown in step with vars, one name per column, in both modes.
    nt.col_names(names);
    nt.row_names(t.row_names());
    nt.dim_names(t.dim_names());
    out[0] = std::move(result);
}

}  // namespace zelv::internal::tables
