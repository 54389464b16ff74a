// isstring, isStringScalar, iskeyword, isletter and isspace.
#include <set>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"

namespace zelv::internal {

namespace {

// The order of the words here has no effect, since they are read through a sorted set.
constexpr const char* k_keywords[] = {"break",    "case",   "catch", "classdef",  "continue",   "else",
                                      "elseif",   "end",    "for",   "function",  "global",     "if",
                                      "otherwise", "persistent", "return", "switch", "try", "while"};

// Built on the first call and kept for later ones. The set serves both the lookup of one word and
// the sorted order of the full list.
const std::set<std::string>& keyword_set() {
    static const std::set<std::string> set(std::begin(k_keywords), std::end(k_keywords));
    return set;
}

// Builds an 18x1 cell of char values once, walking the set in ascending order, so "break" comes
// first and "while" last.
const za_obj& keyword_list_cell() {
    static const za_obj list = [] {
        const auto& set = keyword_set();
        auto* c = new cell_array(static_cast<long>(set.size()), 1);
        long k = 0;
        for (const auto& w : set) c->data()[k++] = std::make_shared<za_obj>(w.c_str(), ZA_CHAR);
        return za_obj(ZA_CELL, c);
    }();
    return list;
}

// The one text a keyword test reads, or false when the value holds none.
bool keyword_text(const za_obj& v, std::string& text) {
    // A string array of any size but one holds no single text, so the answer is false and not an
    // error.
    if (v.type() == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        if (m.size() != 1) return false;
        text = m(0);
        return true;
    }
    if (v.type() == ZA_CHAR) {
        if (!v.is_char_vector() && !is_empty(v)) return false;
        text = v.as_string();
        return true;
    }
    if (v.type() == ZA_CELL) {
        const auto& m = v.payload<cell_array>().data();
        // The size test runs first, so m(0) is not touched in an empty cell.
        if (m.size() != 1 || !m(0)->is_char_vector()) return false;
        text = m(0)->as_string();
        return true;
    }
    return false;
}

// Plain ASCII ranges make the result independent of the locale; the bytes of a multi-byte UTF-8
// character all lie above 127 and are not letters.
bool ascii_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
// The range from tab to carriage return is codes 9 to 13, which also takes in newline, vertical
// tab and form feed.
bool ascii_space(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// The test is a template argument, so isletter and isspace share this body. Flags are made per
// byte, not per character: a string scalar holding "a" and one three-byte character gives a 1x4
// result, and isletter marks just the first.
template <bool (*Test)(unsigned char)>
void mark_bytes(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 1, 1);
    const za_obj& v = *in[0];
    const int t = v.type();
    if (t == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        auto* r = new matrix<bool>(m.dim_vec());
        out[0] = std::make_shared<za_obj>(ZA_LOGICAL, r);
        for (long k = 0, n = m.size(); k < n; ++k) (*r)[k] = Test(static_cast<unsigned char>(m(k)));
    } else if (t == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        if (m.size() != 1) msg::arg_error("输入为字符串数组时，必须为字符串标量。");
        const std::string& s = m(0);
        auto* r = new matrix<bool>(1, static_cast<long>(s.size()));
        out[0] = std::make_shared<za_obj>(ZA_LOGICAL, r);
        for (std::size_t k = 0; k < s.size(); ++k) (*r)[static_cast<long>(k)] = Test(static_cast<unsigned char>(s[k]));
    } else if (is_dense(t) || t == ZA_STRUCT || t == ZA_CELL) {
        // Arrays that hold no text give false for every element in their own extents, so an empty
        // array gives an empty result.
        auto* r = new matrix<bool>(getDimVec(in[0]));
        for (long k = 0, n = r->size(); k < n; ++k) (*r)[k] = false;
        out[0] = std::make_shared<za_obj>(ZA_LOGICAL, r);
    } else {
        out[0] = std::make_shared<za_obj>(false);
    }
}

}  // namespace

void builtin_isstring(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 1, 1);
    out[0] = std::make_shared<za_obj>(in[0]->type() == ZA_STRING);
}

void builtin_isStringScalar(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 1, 1);
    const za_obj& v = *in[0];
    // The type is tested first because the payload may be read as strings only when it holds them.
    out[0] = std::make_shared<za_obj>(v.type() == ZA_STRING && v.payload<matrix<std::string>>().size() == 1);
}

void builtin_iskeyword(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 0, 1);
    if (in.empty()) {
        // The caller gets a new value constructed from the static list, not the static object
        // itself.
        out[0] = std::make_shared<za_obj>(keyword_list_cell());
        return;
    }
    std::string text;
    // The lookup runs only when a text was read. It is exact and case-sensitive: "for" gives true,
    // "For" false.
    out[0] = std::make_shared<za_obj>(keyword_text(*in[0], text) && keyword_set().count(text) > 0);
}

void builtin_isletter(search_inputs& in, search_outputs& out) { mark_bytes<ascii_letter>(in, out); }
void builtin_isspace(search_inputs& in, search_outputs& out) { mark_bytes<ascii_space>(in, out); }

}  // namespace zelv::internal
