// isstrprop: whether each character of a text, or each element of an array taken as a
// character code, belongs to one of eleven categories. Texts are classified per UTF-16 code
// unit; a character outside the Basic Multilingual Plane marks neither of its two units.
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// Answers, element by element, whether characters lie in one chosen Unicode set. builtin_isstrprop
// resolves the category argument to a row of k_categories, builds a classifier from that row's
// pattern and then lets the type and shape of the first argument decide the route. A single text
// goes through text_mask, which decodes UTF-8; numbers and char matrices go through array_mask,
// which takes each element as a code; string arrays and cells give a cell with one mask per
// element. The name list is made from the table, so an index into one is valid for the other.
struct category {
    const char* name;
    const char* pattern;
};

// Table order decides a prefix that fits two names ("alpha" before "alphanum").
constexpr category k_categories[] = {
    {"alpha", "\\p{L}"},    {"alphanum", "[\\p{L}\\p{N}]"}, {"cntrl", "\\p{C}"},  {"digit", "\\p{Nd}"},
    {"graphic", "\\p{Graph}"}, {"lower", "\\p{Ll}"},       {"print", "\\P{C}"},  {"punct", "\\p{P}"},
    {"wspace", "\\p{Zs}"},  {"upper", "\\p{Lu}"},          {"xdigit", "[0-9A-Fa-f]"},
};

// Built once, on the first call, in table order: the index that the prefix match finds here is
// passed to classifier as an index into k_categories. The reference stays valid because the vector
// is static.
const std::vector<std::string>& category_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& c : k_categories) v.emplace_back(c.name);
        return v;
    }();
    return names;
}

// Lies above the last code point 0x10FFFF, so it can't collide with a real character.
constexpr std::uint32_t k_no_char = 0xFFFFFFFF;

// Character code of an array element, k_no_char for an element that stands for none.
template <class T>
std::uint32_t element_code(T v) {
    // A byte from 0x80 up is only a piece of a UTF-8 sequence and names no character by itself, so
    // 'A' gives 65 and the byte 0xC3 gives k_no_char.
    if constexpr (std::is_same_v<T, char>) {
        const auto b = static_cast<unsigned char>(v);
        return b < 0x80 ? b : k_no_char;
    } else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, short>) {
        return v < 0 ? k_no_char : static_cast<std::uint32_t>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        // NaN, infinities and values beyond the 64-bit range stand for no character.
        if (!(std::fabs(v) < 9.2233720368547758e18)) return k_no_char;
        // The fraction is dropped toward zero, so 65.9 counts as 65. The signed step comes first
        // because converting a negative floating value straight to an unsigned type is undefined;
        // -1.0 ends as 0xFFFFFFFF, which is k_no_char.
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    } else {
        // A negative 32-bit value wraps to 0x80000000 or more, past the last code point, so
        // contains answers false for it.
        return static_cast<std::uint32_t>(v);
    }
}

// The codes whose elements name characters: the real numbers and char.
constexpr bool real_or_char(int code) { return is_real_numeric(code) || code == ZA_CHAR; }

// Holds the set of one category. The set is frozen in the constructor and only read afterwards, so
// one object serves all the masks of a call.
class classifier {
public:
    explicit classifier(std::size_t index) {
        UErrorCode status = U_ZERO_ERROR;
        set_.applyPattern(icu::UnicodeString::fromUTF8(k_categories[index].pattern), status);
        // A pattern ICU can't apply leaves an empty set, and every test then answers false instead
        // of raising an error.
        if (U_FAILURE(status)) set_.clear();
        set_.freeze();
    }

    bool contains(std::uint32_t code) const {
        if (code == k_no_char || code > 0x10FFFF) return false;
        // A surrogate code in an array is judged as the replacement character U+FFFD, so it counts
        // as "print" and not as "cntrl". text_mask differs: there a surrogate unit is false in
        // every category.
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        return set_.contains(static_cast<UChar32>(code));
    }

    // The mask has one column per UTF-16 unit, not per byte or per character: "a" followed by
    // U+1F600 gives 1, 0, 0 for "alpha". An empty text gives a 1-by-0 mask.
    std::shared_ptr<za_obj> text_mask(std::string_view text) const {
        const auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        const int32_t n = u.length();
        auto* m = new matrix<bool>(1, n);
        // The za_obj takes the matrix over before the loop; m remains only as a typed way to fill
        // it.
        auto result = std::make_shared<za_obj>(ZA_LOGICAL, m);
        for (int32_t i = 0; i < n; ++i) {
            const char16_t unit = u.charAt(i);
            (*m)[i] = !U16_IS_SURROGATE(unit) && set_.contains(unit);
        }
        return result;
    }

    // The mask keeps the shape of the array. For a char matrix each byte is one element, so a
    // two-byte character gives two false elements.
    template <class T>
    std::shared_ptr<za_obj> array_mask_of(const za_obj& v) const {
        const auto& a = v.payload<matrix<T>>();
        auto* m = new matrix<bool>(a.dim_vec());
        auto result = std::make_shared<za_obj>(ZA_LOGICAL, m);
        for (long k = 0, n = a.size(); k < n; ++k) (*m)[k] = contains(element_code(a(k)));
        return result;
    }

    std::shared_ptr<za_obj> array_mask(const za_obj& v) const {
        return visit_dense<real_or_char>(
            v.type(), [&]<class T>() { return array_mask_of<T>(v); },
            []() -> std::shared_ptr<za_obj> { msg::arg_error("无效数据类型。"); });
    }

private:
    icu::UnicodeSet set_;
};

std::shared_ptr<za_obj> in_cell(std::shared_ptr<za_obj> v) {
    auto* c = new cell_array(1, 1);
    c->data()[0] = std::move(v);
    return std::make_shared<za_obj>(ZA_CELL, c);
}

// The callback gets the linear index of each slot. The caller must pass an n that equals the
// number of elements in dims, or slots stay null or are overrun.
template <class Mask>
std::shared_ptr<za_obj> cell_of_masks(const std::vector<long>& dims, long n, Mask mask) {
    auto* c = new cell_array(dims);
    auto result = std::make_shared<za_obj>(ZA_CELL, c);
    for (long k = 0; k < n; ++k) c->data()[k] = mask(k);
    return result;
}

}  // namespace

void builtin_isstrprop(search_inputs& in, search_outputs& out) {
    // The maximum is the largest size_t, which leaves the number of option arguments unlimited.
    check_counts(in, out, 2, static_cast<std::size_t>(-1));
    bool force_cell = false;
    if (in.size() > 2) {
        NameValueParser parser;
        parser.add_logical_option("forcecelloutput", false);
        force_cell = std::get<bool>(parser.parse(in, 2).at("forcecelloutput"));
    }
    const za_obj& cat = *in[1];
    const bool text_scalar = cat.type() == ZA_STRING ? cat.payload<matrix<std::string>>().size() == 1
                                                     : cat.type() == ZA_CHAR && (cat.is_char_vector() || is_empty(cat));
    if (!text_scalar) msg::arg_error("'category' 参数必须为字符向量或字符串标量。");
    unsigned long index = 0;
    if (!strings_input_match_prefix(cat.as_string(), category_names(), index, true))
        msg::arg_error("'category' 参数必须是 'alpha', 'alphanum', 'cntrl', 'digit', 'graphic', 'lower', 'print', "
                       "'punct', 'wspace', 'upper', 'xdigit' 的其中一个。");
    const classifier test(index);
    const auto& str = in[0];
    const int t = str->type();
    std::shared_ptr<za_obj> one;
    // This test must precede the next branch, which takes every remaining char value: a char row
    // is decoded as text, while a 2-by-3 char matrix gets a 2-by-3 mask of its bytes.
    if ((t == ZA_STRING && is_scalar(str)) || (t == ZA_CHAR && (str->is_char_vector() || is_empty(*str)))) {
        // An empty char array of any shape is the empty text.
        one = test.text_mask(is_empty(*str) ? std::string_view() : text_views(str)[0]);
    } else if (t == ZA_CHAR || is_real_numeric(t)) {
        one = test.array_mask(*str);
    } else if (t == ZA_STRING || str->is_cell_of_char_vector()) {
        const text_views texts(str);
        // The result is a cell already, so this path returns without looking at force_cell.
        out[0] = cell_of_masks(getDimVec(str), static_cast<long>(texts.size()),
                               [&](long k) { return test.text_mask(texts[static_cast<std::size_t>(k)]); });
        return;
    } else if (t == ZA_CELL) {
        // Every element is checked before the first mask is made. Each mask then has the shape of
        // its own element.
        const auto& e = str->payload<cell_array>().data();
        for (long k = 0, n = e.size(); k < n; ++k)
            if (!is_real_numeric(e(k)->type()) && e(k)->type() != ZA_CHAR) msg::arg_error("无效数据类型。");
        out[0] = cell_of_masks(e.dim_vec(), e.size(), [&](long k) { return test.array_mask(*e(k)); });
        return;
    } else {
        msg::arg_error("无效的数据类型。");
    }
    out[0] = force_cell ? in_cell(std::move(one)) : std::move(one);
}

}  // namespace zelv::internal
