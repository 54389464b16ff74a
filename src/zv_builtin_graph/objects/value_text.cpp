/*
 * Translates between property values and plain C++ strings and number lists. The readers check for
 * a payload and then the type code before they touch the typed matrix, and report an unsuitable
 * value by an empty result instead of an error. The writers build new shared constant values.
 */
#include "objects/value_text.hpp"

#include <complex>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::graph {

namespace {
// T must be the element type that belongs to the value's type code; numbersOf pairs the two in its
// switch.
template <class T> void appendAll(const za_obj& value, std::vector<double>& out) {
    const auto& m = value.payload<matrix<T>>();
    out.reserve(static_cast<std::size_t>(m.size()));
    for (long k = 0; k < m.size(); ++k) out.push_back(static_cast<double>(m(k)));
}
}  // namespace

std::optional<std::string> textOf(const za_obj& value) {
    if (!value.has_payload()) return std::nullopt;
    if (value.type() == ZA_STRING) {
        const auto& m = value.payload<matrix<std::string>>();
        if (m.is_scalar()) return m(0);
        return std::nullopt;
    }
    if (value.type() == ZA_CHAR) {
        const auto& m = value.payload<matrix<char>>();
        // An empty array passes whatever its shape and yields an empty string, while a character
        // matrix of two or more rows gives no text.
        if (!m.is_empty() && !(m.ndims() == 2 && m.rows() == 1)) return std::nullopt;
        std::string text;
        for (long k = 0; k < m.size(); ++k) text += m(k);
        return text;
    }
    return std::nullopt;
}

std::vector<double> numbersOf(const za_obj& value) {
    std::vector<double> out;
    if (!value.has_payload()) return out;
    switch (value.type()) {
#define ZV_REAL_CASE(T, CODE) \
    case CODE:                \
        appendAll<T>(value, out); \
        break;
        ZV_REAL_CASE(signed char, ZA_INT8)
        ZV_REAL_CASE(short, ZA_INT16)
        ZV_REAL_CASE(int, ZA_INT32)
        ZV_REAL_CASE(long, ZA_INT64)
        ZV_REAL_CASE(unsigned char, ZA_UINT8)
        ZV_REAL_CASE(unsigned short, ZA_UINT16)
        ZV_REAL_CASE(unsigned int, ZA_UINT32)
        ZV_REAL_CASE(unsigned long, ZA_UINT64)
        ZV_REAL_CASE(double, ZA_DOUBLE)
        ZV_REAL_CASE(float, ZA_SINGLE)
        ZV_REAL_CASE(bool, ZA_LOGICAL)
#undef ZV_REAL_CASE
        default:
            // Complex, character and string values end up here and give an empty list, the same
            // result as an empty numeric array.
            break;
    }
    return out;
}

std::shared_ptr<const za_obj> textValue(const std::string& text) { return std::make_shared<const za_obj>(text); }

// Three numbers make a 1 x 3 value.
std::shared_ptr<const za_obj> rowValue(const std::vector<double>& numbers) {
    return std::make_shared<const za_obj>(numbers.data(), 1L, static_cast<long>(numbers.size()));
}

}  // namespace zelv::graph
