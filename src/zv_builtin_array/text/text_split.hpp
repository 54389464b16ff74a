#pragma once
// Splitting, joining, trimming, case and padding: strsplit, strjoin, strtok, strrep, strip,
// strtrim, strjust, strlength, upper, lower, pad and reverse, with the text readers and the
// result builder they share.
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zelvara/zv_core/block_memory.hpp>

#include "text_views.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using split_inputs = std::vector<std::shared_ptr<const za_obj>>;
using split_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_strsplit(split_inputs& in, split_outputs& out);
void builtin_strjoin(split_inputs& in, split_outputs& out);
void builtin_strtok(split_inputs& in, split_outputs& out);
void builtin_strrep(split_inputs& in, split_outputs& out);
void builtin_strip(split_inputs& in, split_outputs& out);
void builtin_strtrim(split_inputs& in, split_outputs& out);
void builtin_strjust(split_inputs& in, split_outputs& out);
void builtin_strlength(split_inputs& in, split_outputs& out);
void builtin_upper(split_inputs& in, split_outputs& out);
void builtin_lower(split_inputs& in, split_outputs& out);
void builtin_pad(split_inputs& in, split_outputs& out);
void builtin_reverse(split_inputs& in, split_outputs& out);

// Input and output counts, in that order ("zelv_core" messages).
void check_call(const split_inputs& in, const split_outputs& out, std::size_t max_in, std::size_t max_out,
                std::size_t min_in = 1);

// The six ASCII white-space bytes; no byte of 128 or above is one.
constexpr bool is_white(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == ' ' || (b >= '\t' && b <= '\r');
}

// Whether the text is exactly one UTF-8 character, judged by its lead byte.
bool is_one_character(std::string_view text);

// UTF-8 characters of the text, counted by lead bytes ("不支持的 UTF-8 编码!" for a bad one).
long character_count(std::string_view text);

// Whether text is word (lower case), ASCII letters compared without case.
bool same_word(std::string_view text, std::string_view word);

// The one text of a char row, an empty char array or a string scalar, viewed in place (a
// strided char row is copied into holder); anything else raises message.
std::string_view scalar_text(const std::shared_ptr<const za_obj>& value, std::optional<text_views>& holder,
                             const char* message);

using view_list = std::vector<std::string_view, block_allocator<std::string_view>>;

// The texts as a value of the kind type (char, string array or cell of char rows) and size
// dims; every byte is kept. A char result of one text is its row (0x0 when empty), of several
// texts a matrix of rows of one length. Strings are moved out of texts.
std::shared_ptr<za_obj> text_result(std::vector<std::string>& texts, int type, const std::vector<long>& dims);
std::shared_ptr<za_obj> text_result(std::vector<std::string_view>& texts, int type, const std::vector<long>& dims);
std::shared_ptr<za_obj> text_result(view_list& texts, int type, const std::vector<long>& dims);

}  // namespace zelv::internal
