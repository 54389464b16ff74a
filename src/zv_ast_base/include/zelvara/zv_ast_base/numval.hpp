#pragma once
// Numeric literal node: the literal as written, and its value once the evaluator has built it.

#include <zelvara/zv_ast_base/ast.hpp>

#include <complex>
#include <cstdint>
#include <memory>
#include <string>

namespace zelv {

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

    numval();
    explicit numval(const std::string& text);
    numval(nodeType kind, const std::string& text, const scanp::location& l);
};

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
