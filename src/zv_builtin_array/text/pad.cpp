// pad: texts lengthened to a width in characters with a pad character; reverse: the characters
// of each text in reverse order, each character's bytes kept in order.
#include <algorithm>
#include <string>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_split.hpp"

namespace zelv::internal {

namespace {

// Pads or reverses texts by whole characters, so a multi-byte UTF-8 character is never split. Both
// entry points first require text, read it as views, build one new string per element in element
// order and let text_result restore the type and shape of the argument. builtin_pad also turns its
// optional arguments into pad_settings and counts the characters of every text before padding,
// since the default width depends on all of them.
enum class pad_side { right, left, both };

struct pad_settings {
    pad_side side = pad_side::right;
    // Without a value, every text is padded to the length of the longest one.
    std::optional<matrix<int>> widths;
    // A string rather than a char, because one character can take several bytes.
    std::string pad = " ";
};

constexpr const char* k_pad_options = "选项必须为 'left', 'right', 或 'both'，或者恰好为一个字符。";

// The messages of one argument position: wrong type, not a text scalar.
struct position_messages {
    const char* type;
    const char* scalar;
};

// Indexed by argument index minus one, so the three rows cover calls of up to four arguments.
const position_messages k_positions[] = {
    {"第二个参数不支持该数据类型。", "第二个参数是字符数组或字符串数组时，该输入必须是字符串标量。"},
    {"第三个参数不支持该数据类型。", "第三个参数是字符数组或字符串数组时，该输入必须是字符串标量。"},
    {"第四个参数不支持该数据类型。", "第四个参数是字符数组或字符串数组时，该输入必须是字符串标量。"},
};

// Words must match exactly. No value isn't an error yet: the caller then tries the word as the pad
// character.
std::optional<pad_side> side_word(std::string_view w) {
    if (w == "right") return pad_side::right;
    if (w == "left") return pad_side::left;
    if (w == "both") return pad_side::both;
    return std::nullopt;
}

std::string one_character(std::string_view w, const char* message) {
    if (!is_one_character(w)) msg::arg_error(message);
    return std::string(w);
}

matrix<int> read_widths(const za_obj& v) {
    // Declared outside the try block because the matrix read below is a reference into it.
    za_obj ints;
    try {
        ints = v.as_int_mat();
    } catch (const std::invalid_argument&) {
        msg::arg_error("宽度参数必须是个非负整数数组。");
    }
    const auto& m = ints.payload<matrix<int>>();
    if (m.size() == 0) msg::arg_error("宽度参数的维度必须与文本参数的维度匹配，或为 1。");
    matrix<int> widths(m.dim_vec());
    for (long k = 0; k < m.size(); ++k) {
        widths[k] = m(k);
        // Zero is accepted and leaves the text unchanged, as does any width below its length.
        if (widths[k] < 0) msg::arg_error("宽度必须是个非负整数。");
    }
    return widths;
}

// Widths only second, then side words, and the pad character last.
pad_settings parse_pad_arguments(const split_inputs& in) {
    pad_settings s;
    bool side_given = false, pad_given = false;
    for (std::size_t k = 1; k < in.size(); ++k) {
        const auto& a = in[k];
        // Numbers count as widths in this position only; later ones fail the text type test below.
        if (k == 1 && is_real_numeric(a->type())) {
            s.widths = read_widths(*a);
            continue;
        }
        const position_messages& m = k_positions[k - 1];
        if (a->type() != ZA_CHAR && a->type() != ZA_STRING) msg::arg_error(m.type);
        // Nothing may follow a pad character. Once it is set, any further text argument is an
        // error, whatever it says.
        if (pad_given)
            msg::arg_error(k == 2 ? "指定的填充字符必须是最后一个参数。" : "最后一个参数必须是指定的填充字符。");
        std::optional<text_views> holder;
        const std::string_view w = scalar_text(a, holder, m.scalar);
        // The fourth argument can only be the pad character. Getting here means widths came second
        // and a side word third, as a pad character or a second side word would have raised an
        // error earlier.
        if (k == 3) {
            s.pad = one_character(w, "指定的填充字符长度必须为一。");
            continue;
        }
        const auto side = side_word(w);
        // Checked before the side is stored, so 'left' followed by 'right' is refused rather than
        // overriding it.
        if (side && side_given) msg::arg_error("side 参数不可重复指定。");
        if (side)
            s.side = *side, side_given = true;
        else
            s.pad = one_character(w, k_pad_options), pad_given = true;
    }
    return s;
}

void repeat_into(std::string& r, const std::string& pad, long n) {
    for (long k = 0; k < n; ++k) r += pad;
}

// count and width are in characters, not bytes. A text that is already wide enough is returned
// whole, never cut.
std::string pad_text(std::string_view t, long count, pad_side side, long width, const std::string& pad) {
    const long a = width - count;
    if (a <= 0) return std::string(t);
    // With both sides an odd remainder puts the extra character after the text: 2 characters
    // padded to 5 get 1 before and 2 after.
    const long before = side == pad_side::right ? 0 : side == pad_side::left ? a : a / 2;
    std::string r;
    r.reserve(t.size() + static_cast<std::size_t>(a) * pad.size());
    repeat_into(r, pad, before);
    r += t;
    repeat_into(r, pad, a - before);
    return r;
}

void require_text(const std::shared_ptr<const za_obj>& v) {
    if (!isCharArrayOrStringArrayOrCharCellArray(v))
        msg::arg_error("第一个参数必须为字符串数组、字符向量或字符向量元胞数组。");
}

// A char argument is one text, also when empty.
std::vector<long> text_dims(const std::shared_ptr<const za_obj>& v) {
    return v->type() == ZA_CHAR ? std::vector<long>{1, 1} : getDimVec(v);
}

std::string reverse_text(std::string_view t) {
    // In pure ASCII each byte is a character, so the bytes can be reversed directly.
    if (isASCIIString(t)) return std::string(t.rbegin(), t.rend());
    utf8_positions positions(t);
    std::string r;
    r.reserve(t.size());
    std::vector<std::size_t> starts;
    starts.reserve(static_cast<std::size_t>(positions.characters()) + 1);
    // The loop runs one past the last character, so that starts also holds the end of the text.
    // For a one-byte character followed by a two-byte one it holds 0, 1, 3.
    for (long k = 0; k <= positions.characters(); ++k) starts.push_back(positions.byte_of(k));
    // Goes from the last character to the first, copying the bytes between neighbouring starts in
    // their own order. The decrement inside the condition lets the unsigned index stop after 0
    // without wrapping.
    for (std::size_t k = starts.size() - 1; k-- > 0;) r.append(t.substr(starts[k], starts[k + 1] - starts[k]));
    return r;
}

}  // namespace

void builtin_pad(split_inputs& in, split_outputs& out) {
    check_call(in, out, 4, 1);
    require_text(in[0]);
    const pad_settings s = in.size() >= 2 ? parse_pad_arguments(in) : pad_settings{};
    const text_views texts = read_texts(in[0], "参数不能转化为字符串数组。");
    std::vector<long> counts;
    counts.reserve(texts.size());
    for (std::string_view t : texts) counts.push_back(character_count(t));
    std::vector<long> dims = text_dims(in[0]);
    std::vector<long> wdims;
    if (s.widths) {
        wdims = s.widths->dim_vec();
        // Must pass before the padding loop, where corresponding_index relies on the two shapes
        // fitting together.
        if (!check_dim_compatibility(dims, wdims)) msg::arg_error("宽度参数的维度必须与文本参数的维度匹配，或为 1。");
    }
    // With no texts max_element would return the end iterator, which must not be dereferenced.
    const long longest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const long i = static_cast<long>(k);
        // Maps the text's linear index to the matching width, so a single width serves every text.
        const long width = s.widths ? (*s.widths)[corresponding_index(i, dims, wdims)] : longest;
        result.push_back(pad_text(texts[k], counts[k], s.side, width, s.pad));
    }
    // The shape is taken from the text argument again, so the shape of the widths doesn't affect
    // the result.
    out[0] = text_result(result, in[0]->type(), text_dims(in[0]));
}

void builtin_reverse(split_inputs& in, split_outputs& out) {
    check_call(in, out, 1, 1);
    require_text(in[0]);
    const text_views texts = read_texts(in[0], "参数不能转化为字符串数组。");
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (std::string_view t : texts) result.push_back(reverse_text(t));
    out[0] = text_result(result, in[0]->type(), text_dims(in[0]));
}

}  // namespace zelv::internal
