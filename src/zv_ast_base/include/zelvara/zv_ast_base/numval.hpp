#pragma once
// Numeric literal node: the literal as written, and its value once the evaluator has built it.

#include <zelvara/zv_ast_base/ast.hpp>

#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelv {

class za_obj;

class numval : public ast {
public:
    // The literal's value, one instance per element type.
    struct cache {
        virtual ~cache() = default;
    };
    template <class T>
    struct cache_t final : cache {
        T value{};
        cache_t() = default;
        explicit cache_t(T v) : value(v) {}
    };

    std::string text;
    std::shared_ptr<cache> value_cache;
    // A real double literal's value as one value object, made once for the calls that share it;
    // it is never written: its holder here makes every in-place writer copy it first.
    std::shared_ptr<const za_obj> shared_value;

    numval();
    explicit numval(const std::string& text);
    numval(nodeType kind, const std::string& text, const scanp::location& l);
};

// A run of decimal literals in a matrix row, each perhaps negated, held as their values: a long
// literal costs a few bytes per element. An element's text is kept only where it is not the
// shortest form of its value ("1.50", "1e3"). A run may hold several whole rows of equal length
// (the only element of each), row after row.
class number_row : public ast {
public:
    std::vector<double> values;
    // Some element was written with a leading minus.
    bool negated = false;
    // Rows held; the row length is values.size() / rows.
    std::uint32_t rows = 1;

    number_row();
    // Appends a value with the text it was written as ("-2" for a negated literal).
    void push(double value, std::string_view text);
    // Appends the elements of another run, their texts with them.
    void append(const number_row& other);
    // The text of element k as written.
    std::string text(std::size_t k) const;

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kept_;  // element, offset in kept_texts_
    std::string kept_texts_;                                    // each text ended by a NUL byte
};

// The value of a decimal literal ("1.5", "2d3", a full stop written as U+3002), read in the
// "C" locale whatever the process locale is.
double decimal_literal_value(const std::string& text);

extern template struct numval::cache_t<double>;
extern template struct numval::cache_t<std::complex<double>>;
extern template struct numval::cache_t<std::int8_t>;
extern template struct numval::cache_t<std::int16_t>;
extern template struct numval::cache_t<std::int32_t>;
extern template struct numval::cache_t<std::int64_t>;
extern template struct numval::cache_t<std::uint8_t>;
extern template struct numval::cache_t<std::uint16_t>;
extern template struct numval::cache_t<std::uint32_t>;
extern template struct numval::cache_t<std::uint64_t>;

}  // namespace zelv
