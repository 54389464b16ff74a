// Text comparison: strcmp, strcmpi, strncmp and strncmpi. Texts are char arrays, string arrays
// and cells of char vectors; any other value compares false. One text is compared with every
// text of the other side, two collections element by element, two char arrays as wholes.
#include "predicates/text_compare.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/type_pair_dispatch.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

bool is_text_kind(const za_obj& v) { return v.type() == ZA_CHAR || v.type() == ZA_STRING || v.type() == ZA_CELL; }

[[noreturn]] void bad_utf8() { math_msg::arg_error("不支持的 UTF-8 编码!"); }

// Texts of a value with a flag each: 1 for a text, 0 for a cell element that is no char array.
void text_elements(const za_obj& v, std::vector<std::string>& texts, std::vector<int>& flags) {
    texts.clear();
    flags.clear();
    switch (v.type()) {
    case ZA_CHAR: {
        const matrix<char> m = v.payload<matrix<char>>().contiguous();
        const long rows = m.rows();
        if (rows == 0) {
            texts.emplace_back();
            flags.push_back(1);
            return;
        }
        // One text per row, over every column (and page).
        const long width = m.size() / rows;
        const char* d = m.data();
        for (long r = 0; r < rows; ++r) {
            std::string t(static_cast<std::size_t>(width), '\0');
            for (long j = 0; j < width; ++j) t[static_cast<std::size_t>(j)] = d[r + j * rows];
            texts.push_back(std::move(t));
            flags.push_back(1);
        }
        return;
    }
    case ZA_STRING: {
        const auto& m = v.payload<matrix<std::string>>();
        texts.reserve(static_cast<std::size_t>(m.size()));
        flags.reserve(static_cast<std::size_t>(m.size()));
        for (auto it = m.begin(), end = m.end(); it != end; ++it) {
            texts.push_back(*it);
            flags.push_back(1);
        }
        return;
    }
    case ZA_CELL: {
        const auto& m = v.payload<cell_array>().data();
        texts.reserve(static_cast<std::size_t>(m.size()));
        flags.reserve(static_cast<std::size_t>(m.size()));
        for (auto it = m.begin(), end = m.end(); it != end; ++it) {
            const std::shared_ptr<za_obj>& e = *it;
            if (e && e->type() == ZA_CHAR) {
                // A contiguous char row is read in place; anything else goes through as_string,
                // which refuses what is not a char vector.
                const auto& c = e->payload<matrix<char>>();
                if (c.ndims() == 2 && c.rows() == 1 && c.is_contiguous())
                    texts.emplace_back(c.data(), static_cast<std::size_t>(c.size()));
                else
                    texts.push_back(e->as_string());
                flags.push_back(1);
            } else {
                texts.emplace_back();
                flags.push_back(0);
            }
        }
        return;
    }
    default: return;
    }
}

// Every character of a char array in column-major order, a character being a whole UTF-8
// sequence of one row: each pass takes the next character of every row.
std::string char_array_text(const za_obj& v) {
    const matrix<char> m = v.payload<matrix<char>>().contiguous();
    const long rows = m.rows();
    std::string text;
    if (rows == 0 || m.size() == 0) return text;
    const long width = m.size() / rows;
    const char* d = m.data();
    text.reserve(static_cast<std::size_t>(m.size()));
    std::vector<long> pos(static_cast<std::size_t>(rows), 0);
    for (long remaining = rows; remaining > 0;) {
        for (long r = 0; r < rows; ++r) {
            long& p = pos[static_cast<std::size_t>(r)];
            if (p >= width) continue;
            const int len = byteCount(d[r + p * rows]);
            if (len < 0 || p + len > width) bad_utf8();
            for (long k = p; k < p + len; ++k) text.push_back(d[r + k * rows]);
            p += len;
            if (p >= width) --remaining;
        }
    }
    return text;
}

class text_comparer {
public:
    explicit text_comparer(bool ignore_case)
        : ignore_case_(ignore_case), ctype_(&std::use_facet<std::ctype<char>>(std::locale())) {}

    bool equal(const std::string& a, const std::string& b) const {
        return a.size() == b.size() && bytes_equal(a.data(), b.data(), a.size());
    }

    // The first n characters (n >= 1) of two texts; a NUL character is a character like any other.
    bool prefix_equal(const std::string& a, const std::string& b, long n) const {
        const std::size_t len1 = a.size(), len2 = b.size();
        long m = n;
        if (len1 > 0 && len2 > 0) {
            std::size_t pos = 0;
            long i = 0;
            for (;;) {
                const int l1 = byteCount(a[pos]), l2 = byteCount(b[pos]);
                if (l1 < 0 || l2 < 0 || pos + static_cast<std::size_t>(l2) > len2 ||
                    pos + static_cast<std::size_t>(l1) > len1)
                    bad_utf8();
                if (l1 != l2) return false;
                pos += static_cast<std::size_t>(l1);
                ++i;
                if (pos == len1 || pos >= len2 || i >= n) break;
            }
            // The bytes of the characters walked, one byte for each character still missing.
            const long missing = n - i;
            const long walked = static_cast<long>(pos);
            constexpr long most = std::numeric_limits<long>::max();
            m = missing > most - walked ? most : walked + missing;
        }
        const std::size_t shorter = len1 < len2 ? len1 : len2;
        if (static_cast<unsigned long>(m) <= shorter)
            return bytes_equal(a.data(), b.data(), static_cast<std::size_t>(m));
        if (len1 != len2) return false;
        return bytes_equal(a.data(), b.data(), len1);
    }

private:
    bool bytes_equal(const char* a, const char* b, std::size_t n) const {
        if (!ignore_case_) return std::memcmp(a, b, n) == 0;
        for (std::size_t k = 0; k < n; ++k)
            if (ctype_->toupper(a[k]) != ctype_->toupper(b[k])) return false;
        return true;
    }

    bool ignore_case_;
    const std::ctype<char>* ctype_;
};

// The text count of a value: one per row of a char array (an empty one is one empty text), one
// per element of a string or cell array.
std::vector<long> text_shape(const std::shared_ptr<const za_obj>& v) {
    std::vector<long> s = getTextDimVec(v);
    if (v->type() == ZA_CHAR && s == std::vector<long>{0, 0}) s = {1, 1};
    return s;
}

long count_of(const std::vector<long>& s) {
    long c = 1;
    for (long e : s) c *= e;
    return c;
}

bool same_char_size(const matrix<char>& a, const matrix<char>& b) {
    const long n = a.ndims() > b.ndims() ? a.ndims() : b.ndims();
    for (long k = 0; k < n; ++k)
        if (a.dim(k) != b.dim(k)) return false;
    return true;
}

za_obj& first_output(value_outputs& out) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    return *out[0];
}

// n is null for the whole-text comparison, else the prefix length in characters.
void compare_texts(value_inputs& in_args, value_outputs& out, bool ignore_case, const long* n) {
    za_obj& result = first_output(out);
    // A result slot that is also an operand must not take the operand's payload with it.
    value_inputs in{in_args[0], in_args[1]};
    detach_output_from_inputs(in, out);
    const za_obj& a = *in[0];
    const za_obj& b = *in[1];
    const text_comparer cmp(ignore_case);
    if (a.type() == ZA_CHAR && b.type() == ZA_CHAR) {
        if (n) {
            result = za_obj(*n <= 0 || cmp.prefix_equal(char_array_text(a), char_array_text(b), *n));
            return;
        }
        const bool same = same_char_size(a.payload<matrix<char>>(), b.payload<matrix<char>>()) &&
                          cmp.equal(char_array_text(a), char_array_text(b));
        result = za_obj(same);
        return;
    }
    const bool ta = is_text_kind(a), tb = is_text_kind(b);
    if (!ta && !tb) {
        result = za_obj(false);
        return;
    }
    const std::vector<long> s1 = text_shape(in[0]), s2 = text_shape(in[1]);
    const long c1 = count_of(s1), c2 = count_of(s2);
    result.reset(ZA_LOGICAL);
    result.copy_on_write();
    matrix<bool>& r = result.payload<matrix<bool>>();
    if (!ta || !tb) {
        r.resize(ta ? s1 : s2, false);
        return;
    }
    const std::vector<long>* shape;
    if (c1 == 1) {
        shape = &s2;
    } else if (c2 == 1) {
        shape = &s1;
    } else {
        if (s1 != s2) math_msg::arg_error("输入必须具有相同的大小，或者任意一个输入可以为标量。");
        shape = &s1;
    }
    if (count_of(*shape) == 0) {
        r.resize(*shape, false);
        return;
    }
    // A prefix of no characters matches whatever the texts are.
    if (n && *n <= 0) {
        r.resize(*shape, true);
        return;
    }
    r.resize(*shape, false);
    std::vector<std::string> texts1, texts2;
    std::vector<int> flags1, flags2;
    text_elements(a, texts1, flags1);
    text_elements(b, texts2, flags2);
    auto same = [&](const std::string& x, const std::string& y) {
        return n ? cmp.prefix_equal(x, y, *n) : cmp.equal(x, y);
    };
    bool* d = r.data();
    const long total = r.size();
    if (c1 == 1 || c2 == 1) {
        // One text against every text of the other side.
        const bool left_single = c1 == 1;
        const std::vector<std::string>& one = left_single ? texts1 : texts2;
        const std::vector<int>& one_flag = left_single ? flags1 : flags2;
        const std::vector<std::string>& many = left_single ? texts2 : texts1;
        const std::vector<int>& many_flags = left_single ? flags2 : flags1;
        if (!one_flag[0]) return;
        for (long k = 0; k < total; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (many_flags[i]) d[k] = same(one[0], many[i]);
        }
        return;
    }
    for (long k = 0; k < total; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (flags1[i] && flags2[i]) d[k] = same(texts1[i], texts2[i]);
    }
}

void check_outputs(const value_outputs& out) {
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) math_msg::core_arg_error("输出参数过多。");
}

void check_counts(const value_inputs& in, const value_outputs& out, std::size_t inputs) {
    if (in.size() < inputs) math_msg::core_arg_error("输入参数过少。");
    if (in.size() > inputs) math_msg::core_arg_error("输入参数过多。");
    check_outputs(out);
}

void strcmp_impl(value_inputs& in, value_outputs& out, bool ignore_case) {
    compare_texts(in, out, ignore_case, nullptr);
}

// The count: a real or logical scalar, truncated toward zero; a fraction is warned about.
// NaN, infinities and values beyond the 64-bit range count as no characters at all.
long character_count(const za_obj& v) {
    double x;
    try {
        x = v.as_double();
    } catch (const std::invalid_argument&) {
        math_msg::arg_error("要匹配的字符数必须为整数!");
    }
    constexpr double limit = 9223372036854775808.0;  // 2^63
    const bool in_range = std::isfinite(x) && x < limit && x >= -limit;
    const long n = in_range ? static_cast<long>(x) : std::numeric_limits<long>::min();
    const double frac = std::fmod(x, 1.0);
    if (frac != 0.0 || std::isnan(frac)) write_to_cout(math_msg::tr("警告: 要匹配的字符数必须为整数。"));
    return n;
}

void strncmp_impl(value_inputs& in, value_outputs& out, bool ignore_case) {
    check_counts(in, out, 3);
    const long n = character_count(*in[2]);
    compare_texts(in, out, ignore_case, &n);
}

}  // namespace

void builtin_strcmp(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 2);
    strcmp_impl(in, out, false);
}

void builtin_strcmpi(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 2);
    strcmp_impl(in, out, true);
}

void builtin_strncmp(value_inputs& in, value_outputs& out) { strncmp_impl(in, out, false); }

void builtin_strncmpi(value_inputs& in, value_outputs& out) { strncmp_impl(in, out, true); }

const char* const strcmp_help =
    "\nstrcmp 比较字符串或字符向量\n\n    tf = strcmp(s1, s2)\n\n"
    "    比较 s1 和 s2，二者相同时返回 1（true），否则返回 0（false）。文本可以是字符数组、字符串数组或字符向量元胞数组；"
    "两个字符数组的大小和内容都相同时才相同。一个文本与另一方的每个文本比较；两个文本集合大小必须相同，按元素比较。"
    "不是文本的输入比较结果为 0。\n\n示例：\n    strcmp('abc', 'abc')\n    strcmp({'a', 'b', 'c'}, 'b')\n";
const char* const strcmpi_help =
    "\nstrcmpi 比较字符串或字符向量，忽略大小写\n\n    tf = strcmpi(s1, s2)\n\n"
    "    与 strcmp 相同，但不区分字母大小写。\n\n示例：\n    strcmpi('ABC', 'abc')\n";
const char* const strncmp_help =
    "\nstrncmp 比较字符串的前 n 个字符。\n\n    tf = strncmp(s1, s2, n)\n\n"
    "    比较 s1 和 s2 的前 n 个字符，相同时返回 1（true）。n 小于或等于 0 时两个文本总是相同。"
    "输入的形式与 strcmp 相同。\n\n示例：\n    strncmp('abc', 'abd', 2)\n";
const char* const strncmpi_help =
    "\nstrncmpi 比较字符串的前 n 个字符，忽略大小写。\n\n    tf = strncmpi(s1, s2, n)\n\n"
    "    与 strncmp 相同，但不区分字母大小写。\n\n示例：\n    strncmpi('ABC', 'abd', 2)\n";

}  // namespace zelv::internal
