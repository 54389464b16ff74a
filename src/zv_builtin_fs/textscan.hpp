#pragma once
// textscan's format fields, its number readers and the columns they fill.
#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelv::fs {

struct TextscanField {
    // Literal bytes, or the conversion as rewritten ("%5lf", "%x").
    std::string spec;
    // 0 literal, 1-8 integers, 9 double, 10 single, 13 %c, 17 %s; a floating field that met a
    // complex value becomes 11 or 12.
    int type = 0;
    int base = 10;
    long width = -1;
    long precision = -1;
    long count = 0;
    bool skip = false;
};

struct TextscanFormat {
    std::vector<TextscanField> fields;
    long columns = 0;
};

// text is consulted (and cut at its first NUL) only when the format is empty.
TextscanFormat parseTextscanFormat(const std::string& format, std::string& text);

// The values of one stored field, grown as they arrive.
struct TextscanColumn {
    std::vector<long> signed_values;
    std::vector<unsigned long> unsigned_values;
    std::vector<double> real;
    std::vector<double> imag;  // filled once the column met a complex value
    std::vector<char> chars;   // rows of `width` bytes
    std::vector<std::string> words;
};

// Both read at p (whitespace first skipped), store unless the field is skipped, and move p.
// False when the field does not match.
bool readIntegerField(std::string_view text, std::size_t& p, TextscanField& field, TextscanColumn* column);
bool readFloatField(std::string_view text, std::size_t& p, TextscanField& field, TextscanColumn* column);

}  // namespace zelv::fs
