#pragma once
// The printf-style format engine behind sprintf, fprintf, message, error and warning: escape
// processing, parsing into items, and applying the items to a list of values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fs_message.hpp"

namespace zelv::fs {

// Numbered by the za_type code of the conversion's natural argument.
enum ConversionClass : int { Literal = 0, SignedInt = 3, UnsignedInt = 7, Floating = 9, Character = 13, Text = 17 };

struct FormatItem {
    // Literal bytes, or the conversion specification as written ("%-8.3f"; "%d" for "%2$d").
    std::string text;
    int cls = Literal;
    // Values the item takes: 0 for a literal, 1 plus one per "*".
    int valueCount = 0;
    // 1-based value number of a positional conversion, else 0.
    int position = 0;
};

struct FormatParse {
    std::vector<FormatItem> items;
    // "格式无效。" or "格式的参数数目不足。" when the format was not accepted whole.
    std::string error;
    bool positionalSeen = false;
    bool sequentialSeen = false;
};

// One value of the engine: a whole value (text, empty array) or one element of a numeric array.
struct FormatArg {
    const za_obj* value = nullptr;
    // Contiguous elements of a numeric array, null for a whole value.
    const void* elems = nullptr;
    long index = 0;
};

// The values of inputs[first...]: numeric arrays give one value per element, in column-major
// order; char rows, string scalars and empty arrays are one value each.
struct FormatValues {
    std::vector<FormatArg> args;
    // Contiguous copies of strided arrays, kept alive while the args point into them.
    std::vector<std::shared_ptr<void>> keep;
};
FormatValues flattenValues(const inputs_t& inputs, std::size_t first);

ConversionClass conversionClassOf(char c);
std::string unescapeFormat(const std::string& format);
// The format may hold NUL bytes: they are literal text like any other byte.
void parseFormat(std::string_view format, long valueTotal, FormatParse& parse);
// Appends the formatted text; NUL bytes of texts and of %c are kept. Value errors (a string where
// a number is needed) throw std::invalid_argument, and so does an infinite star value
// ("格式无效。"); a star value that is not an integer ends the output quietly. A width or
// precision whose text cannot be held raises the out-of-memory error.
void runFormat(std::string& out, const std::vector<FormatArg>& values, const FormatParse& parse);
void applyFormat(std::string& out, const std::vector<FormatArg>& values, const FormatParse& parse, std::size_t start);

// unescape + parse + run over inputs[first...]; the parse error text goes to `error`.
std::string formatValues(const std::string& format, const inputs_t& inputs, std::size_t first, std::string& error);

}  // namespace zelv::fs

namespace zelv::fs {

// The values a format may take: numeric arrays, char rows (or empty char arrays) and string
// scalars; anything else raises "不支持输入 '%s' 类型。" with the value's type name. With
// `non_scalar` given, a numeric value of more than one element raises that message.
void checkFormatArgs(const inputs_t& inputs, std::size_t first, const char* non_scalar = nullptr);

}  // namespace zelv::fs
