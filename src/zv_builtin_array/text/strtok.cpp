// strtok: the first run of characters outside a delimiter set, and the rest from the delimiter
// that ended it; strrep: every occurrence of a pattern replaced, overlapping ones included.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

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

// An ASCII set is tested byte by byte; any other set holds whole UTF-8 characters, so that a
// multi-byte delimiter never matches inside another character.
class delimiter_set {
public:
    explicit delimiter_set(const std::string& joined) : ascii_(isASCIIString(joined)) {
        if (ascii_) {
            for (char c : joined) bytes_[static_cast<unsigned char>(c)] = true;
        } else {
            characters_ = StdString2Utf8Char(joined);
        }
    }

    // [start, end) of the first token, start == end when there is none.
    std::pair<std::size_t, std::size_t> token(std::string_view text) const {
        std::size_t start = 0;
        if (ascii_) {
            while (start < text.size() && bytes_[static_cast<unsigned char>(text[start])]) ++start;
            std::size_t end = start;
            while (end < text.size() && !bytes_[static_cast<unsigned char>(text[end])]) ++end;
            return {start, end};
        }
        for (std::size_t k = 0; k < characters_.size();)
            if (text.substr(start).starts_with(characters_[k])) {
                start += characters_[k].size();
                k = 0;
            } else {
                ++k;
            }
        if (start == text.size()) return {start, start};
        literal_scanner scanner(text, characters_);
        const std::size_t end = scanner.next(start).offset;
        return {start, end == text_npos ? text.size() : end};
    }

private:
    bool ascii_;
    std::array<bool, 256> bytes_{};
    std::vector<std::string> characters_;
};

// Each occurrence gives one copy of the replacement; bytes that any occurrence covers go. The
// pieces of the result are handed to sink in order.
template <class Sink>
void replace_occurrences(std::string_view text, std::string_view pattern, std::string_view replacement,
                         const std::vector<std::size_t>& starts, Sink sink) {
    std::size_t covered = 0, next = 0;  // bytes before next are done
    for (std::size_t s : starts) {
        const std::size_t from = std::max(covered, next);
        if (s > from) sink(text.substr(from, s - from));
        sink(replacement);
        covered = s + pattern.size();
        next = s + 1;
    }
    const std::size_t from = std::max(covered, next);
    if (from < text.size()) sink(text.substr(from));
}

// The replaced text, written once into storage of its final size: into a char row stored in
// *row when row is given (the string returned is then empty), else into the string returned.
std::string replace_all_occurrences(std::string_view text, std::string_view pattern, std::string_view replacement,
                                    std::shared_ptr<za_obj>* row = nullptr) {
    std::vector<std::size_t> starts;
    if (!pattern.empty()) starts = find_all_literal(text, pattern, true);
    std::size_t size = 0;
    replace_occurrences(text, pattern, replacement, starts, [&](std::string_view piece) { size += piece.size(); });
    std::string r;
    char* out;
    if (row) {
        const long n = static_cast<long>(size);
        auto* m = new matrix<char>(n > 0 ? 1 : 0, n);
        *row = std::make_shared<za_obj>(ZA_CHAR, m);
        out = m->data();
    } else {
        r.resize(size);
        out = r.data();
    }
    replace_occurrences(text, pattern, replacement, starts, [&](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    });
    return r;
}

std::vector<long> strrep_arg_dims(const std::shared_ptr<const za_obj>& v) {
    return v->type() == ZA_CHAR ? std::vector<long>{1, 1} : getDimVec(v);
}

}  // namespace

void builtin_strtok(split_inputs& in, split_outputs& out) {
    check_call(in, out, 2, 2);
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("第一个参数必须为字符串数组、字符向量或字符向量元胞数组。");
    std::string joined = " \t\n\r\f\v";
    if (in.size() == 2) {
        if (!isCharArrayOrStringArrayOrCharCellArray(in[1]))
            msg::arg_error("分割字符必须为字符串数组、字符向量或字符向量元胞数组。");
        joined.clear();
        for (std::string_view d : read_texts(in[1], "参数不能转化为字符串数组。")) joined.append(d);
    }
    const delimiter_set set(joined);
    const text_views texts = read_texts(in[0], "输入参数不能转化为字符串数组。");
    std::vector<std::string_view> tokens, rests;
    tokens.reserve(texts.size());
    for (std::string_view t : texts) {
        const auto [start, end] = set.token(t);
        tokens.push_back(t.substr(start, end - start));
        // Only a token leaves a remainder; a text of delimiters alone leaves none.
        rests.push_back(start < end ? t.substr(end) : std::string_view());
    }
    const int type = in[0]->type();
    const std::vector<long> dims = type == ZA_CHAR ? std::vector<long>{1, 1} : getDimVec(in[0]);
    out[0] = text_result(tokens, type, dims);
    if (out.size() > 1) out[1] = text_result(rests, type, dims);
}

void builtin_strrep(split_inputs& in, split_outputs& out) {
    check_call(in, out, 3, 1, 3);
    const char* const not_text[] = {"第一个参数必须为文本。", "要替换的文本必须为文本或模式数组。", "新文本必须为文本。"};
    for (std::size_t k = 0; k < 3; ++k)
        if (!isCharArrayOrStringArrayOrCharCellArray(in[k])) msg::arg_error(not_text[k]);
    std::vector<long> dims{1, 1};
    for (const auto& a : in) {
        std::vector<long> d = strrep_arg_dims(a);
        if (d == std::vector<long>{1, 1}) continue;
        if (dims == std::vector<long>{1, 1})
            dims = std::move(d);
        else if (d != dims)
            msg::arg_error("所有非标量输入的大小必须相同。");
    }
    int kind = ZA_CHAR;
    for (const auto& a : in) {
        if (a->type() == ZA_STRING) kind = ZA_STRING;
        if (a->type() == ZA_CELL && kind != ZA_STRING) kind = ZA_CELL;
    }
    const text_views t = read_texts(in[0], "输入参数不能转化为字符串数组。");
    const text_views p = read_texts(in[1], "输入参数不能转化为字符串数组。");
    const text_views r = read_texts(in[2], "输入参数不能转化为字符串数组。");
    long n = 1;
    for (long d : dims) n *= d;
    auto pick = [](const text_views& v, long i) { return v[v.size() == 1 ? 0 : static_cast<std::size_t>(i)]; };
    if (kind == ZA_CHAR) {
        replace_all_occurrences(t[0], p[0], r[0], &out[0]);
        return;
    }
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) result.push_back(replace_all_occurrences(pick(t, i), pick(p, i), pick(r, i)));
    out[0] = text_result(result, kind, dims);
}

}  // namespace zelv::internal
