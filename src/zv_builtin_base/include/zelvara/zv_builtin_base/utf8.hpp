#pragma once
// UTF-8 stepping by lead bytes, character/byte positions, splitting, searching, trimming,
// variable-name test and backslash escapes. Positions are zero-based; not found is npos.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelv::internal {

int byteCount(char lead);
bool isUtf8Char(char c);
bool isASCIIChar(char c);

bool isASCIIString(std::string_view text);
bool isASCIIString(const std::string& text);

long Utf8StringLength(std::string_view text);
long Utf8StringLength(const std::string& text);

long CharIndex2ByteIndex(std::string_view text, long count, long index, long from_char, long from_byte);
long CharIndex2ByteIndex(const std::string& text, long count, long index, long from_char, long from_byte);
long ByteIndex2CharIndex(std::string_view text, long count, long byte, long from_char, long from_byte);
long ByteIndex2CharIndex(const std::string& text, long count, long byte, long from_char, long from_byte);

std::vector<std::string> StdString2Utf8Char(std::string_view text);
std::vector<std::string> StdString2Utf8Char(const std::string& text);
std::string Utf8Char2StdString(const std::vector<std::string>& chars);

// (byte position, index in the set) of the first character of the set at or after start.
std::pair<unsigned long, unsigned long> find_first_utf8char_of(const std::string& text,
                                                               const std::vector<std::string>& set,
                                                               unsigned long start);
unsigned long find_first_utf8char_not_of(const std::string& text, const std::vector<std::string>& set,
                                         unsigned long start);

std::string strtrim_space(const std::string& text);

// Asks the interpreter whether text is a valid variable name (true when nobody answers).
bool is_identifier(std::string_view text);
bool is_identifier(const std::string& text);

std::string parse_escape_string(const std::string& text);

}  // namespace zelv::internal
