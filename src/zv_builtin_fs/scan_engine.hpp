#pragma once
// The scanf-style engine behind sscanf and fscanf, and the pieces textscan shares with it:
// whitespace skipping, literal unescaping and the number readers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fs_message.hpp"

namespace zelv::fs {

constexpr bool is_scan_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Moves pos past NUL and whitespace bytes.
inline void skipSpace(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && (text[pos] == '\0' || is_scan_space(text[pos]))) ++pos;
}

// Halves every run of '%'. Lenient: leading NUL/whitespace dropped, an unpaired '%' at the end
// sets endsWithPercent, one elsewhere gives false. Strict: an unpaired '%' at the end is kept
// out and gives true, one elsewhere throws "不支持格式设定符 '%s'", otherwise false.
bool unescapeLiteral(std::string& literal, bool* endsWithPercent, bool strict);

struct ScanItem {
    // 0 literal; 3 int32, 4 int64, 7 uint32, 8 uint64, 9 double, 13 %c, 17 %s.
    int type = 0;
    // The literal bytes, or the conversion as written with "%n" appended ("%5lf%n").
    std::string text;
    bool suppressed = false;
    // Field width, -1 when none is written.
    long width = -1;
    // The conversion letter: d i u o x X f e E g G c s.
    char letter = 0;
};

struct ScanFormat {
    std::vector<ScanItem> items;
    bool valid = true;
};

bool splitScanFormat(const std::string& format, ScanFormat& out);
// 17 char, 4 int64, 8 uint64 or 9 double.
int scanResultType(const ScanFormat& format);

// Values read by a scan, kept in the element type of the result class.
struct ScanValues {
    int cls = 9;
    std::vector<double> doubles;
    std::vector<long> int64s;
    std::vector<unsigned long> uint64s;
    std::vector<std::string> texts;
    std::size_t size() const;
    void truncate(std::size_t count);
};

struct ScanState {
    std::size_t pos = 0;
    std::size_t item = 0;
    double count = 0;
};

// Format and size of sscanf and fscanf: m, n preset to -1; -2 stands for Inf.
void parseScanArguments(const inputs_t& in, std::string& format, long& m, long& n);

// The state before the last item that began at or before a horizon, to resume from once
// more text is at hand.
struct ScanCheckpoint {
    bool set = false;
    ScanState state;
    std::size_t values = 0;
};

// Applies the items to text from state until the text ends, the size limit is reached or a
// match fails (false). fromFile: a %c or %s that takes no byte ends the scan uncounted.
bool scanTextItems(std::string_view text, ScanState& state, const ScanFormat& format, long m, long n,
                   ScanValues& values, bool fromFile, std::size_t horizon = 0, ScanCheckpoint* checkpoint = nullptr);

// The result array of a scan.
std::shared_ptr<za_obj> storeScanResult(const ScanValues& values, long m, long n);

// Number readers: the bytes a conversion takes from [p, end) within width (-1: none), 0 when
// it does not match. They read only what they consume.
struct IntegerToken {
    std::size_t length = 0;
    bool negative = false;
    bool overflow = false;  // beyond 2^64 - 1
    unsigned long magnitude = 0;
};
// base 0 detects 0x (hex) and a leading 0 (octal).
IntegerToken readIntegerToken(const char* p, const char* end, long width, int base);
// A floating number as the C library's formatted input takes it (decimal, hexadecimal,
// inf, infinity, nan); length 0 when none.
std::size_t readFloatToken(const char* p, const char* end, long width, double& value);

}  // namespace zelv::fs
