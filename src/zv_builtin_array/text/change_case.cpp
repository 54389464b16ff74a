// strlength: characters of each text; upper and lower: ASCII letters mapped into a fresh
// copy, so that a value sharing its payload with the argument never changes.
#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_split.hpp"

namespace zelv::internal {

namespace {

// Branch-free, so that the loop vectorises; every byte outside the letters passes unchanged.
template <bool Upper>
inline char map_case(char c) {
    const auto b = static_cast<unsigned char>(c);
    constexpr unsigned char first = Upper ? 'a' : 'A';
    // The cast back to unsigned char wraps bytes below first to large values, so one comparison
    // tests both ends of the range. For upper, 'a' gives 0 and flips to 'A', 'A' gives 224 and '{'
    // gives 26, so both stay. Bytes of multi-byte UTF-8 characters, 0x80 and up, also land at 26
    // or more.
    return static_cast<char>(b ^ (static_cast<unsigned char>(b - first) < 26 ? 0x20 : 0));
}

template <bool Upper>
void map_bytes(const char* src, char* dst, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = map_case<Upper>(src[i]);
}

template <bool Upper>
std::shared_ptr<za_obj> mapped_chars(const matrix<char>& m) {
    // The result has the dims of m and is filled in linear order, whichever of the two paths below
    // runs.
    auto* r = new matrix<char>(m.dim_vec());
    auto result = std::make_shared<za_obj>(ZA_CHAR, r);
    if (m.is_contiguous()) {
        map_bytes<Upper>(m.data(), r->data(), static_cast<std::size_t>(m.size()));
    } else if (m.size() > 0) {
        // Storage with gaps cannot be walked by pointer, so the iterator visits the elements while
        // k counts up the result's own storage.
        long k = 0;
        for (auto it = m.begin(), e = m.end(); it != e; ++it) (*r)[k++] = map_case<Upper>(*it);
    }
    return result;
}

// Builds the result completely before storing it in out[0], so an error on a cell element leaves
// the output as it was.
template <bool Upper>
void change_case(split_inputs& in, split_outputs& out) {
    check_call(in, out, 1, 1);
    const za_obj& v = *in[0];
    if (v.type() == ZA_CHAR) {
        out[0] = mapped_chars<Upper>(v.payload<matrix<char>>());
    } else if (v.type() == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        auto* r = new matrix<std::string>(m.dim_vec());
        auto result = std::make_shared<za_obj>(ZA_STRING, r);
        for (long k = 0, n = m.size(); k < n; ++k) {
            const std::string& t = m(k);
            std::string& d = (*r)[k];
            // The target needs its full length first, because map_bytes writes through the raw
            // pointer and does not grow the string.
            d.resize(t.size());
            map_bytes<Upper>(t.data(), d.data(), t.size());
        }
        out[0] = std::move(result);
    } else if (v.type() == ZA_CELL) {
        const auto& m = v.payload<cell_array>().data();
        auto* c = new cell_array();
        auto result = std::make_shared<za_obj>(ZA_CELL, c);
        c->data() = cell_array::elements_type(m.dim_vec());
        for (long k = 0, n = m.size(); k < n; ++k) {
            const za_obj& e = *m(k);
            // Cells are mapped one level deep: a nested cell or a string inside a cell is an
            // error, not a recursion.
            if (e.type() != ZA_CHAR) msg::arg_error("元胞元素必须为字符数组。");
            c->data()[k] = mapped_chars<Upper>(e.payload<matrix<char>>());
        }
        out[0] = std::move(result);
    } else {
        // Values of other types are no error; they come back as a copy of the value object with
        // nothing mapped.
        out[0] = std::make_shared<za_obj>(v);
    }
}

}  // namespace

// Counts UTF-8 characters, not bytes, so the result can be smaller than text.size().
long character_count(std::string_view text) { return utf8_positions(text).characters(); }

void builtin_strlength(split_inputs& in, split_outputs& out) {
    check_call(in, out, 1, 1);
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("参数必须为字符串数组、字符向量或字符向量元胞数组。");
    const text_views texts = read_texts(in[0], "参数不能转化为字符串数组。");
    // A single text gives a 1x1 result without looking at the argument's dims; several texts, or
    // none, give the dims of the text array.
    auto* m = texts.size() == 1 ? new matrix<double>(1, 1) : new matrix<double>(getTextDimVec(in[0]));
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
    for (std::size_t k = 0; k < texts.size(); ++k) (*m)[static_cast<long>(k)] = static_cast<double>(character_count(texts[k]));
    out[0] = std::move(result);
}

void builtin_upper(split_inputs& in, split_outputs& out) { change_case<true>(in, out); }
void builtin_lower(split_inputs& in, split_outputs& out) { change_case<false>(in, out); }

}  // namespace zelv::internal
