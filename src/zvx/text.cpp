// Char arrays (UTF-8 bytes) and string arrays (whole texts).
#include "handle_access.hpp"

#include <cstring>

using namespace zelv;
using namespace zelv::zvx;

namespace {

using string_matrix = matrix<std::string>;

// Extents are copied in order and padded with 1 to at least two, so {5} becomes 5 x 1 and a count
// of 0 gives 1 x 1.
std::vector<long> dims_from(std::int64_t ndims, const std::int64_t* dims)
{
    // Checked before the copy, since a negative count would put the end of the range before its
    // start.
    if (ndims < 0) throw std::length_error("ndims < 0");
    std::vector<long> d(dims, dims + ndims);
    while (d.size() < 2) d.push_back(1);
    return d;
}

// The shared lookup of the getters: null for an array that is not a string array and for an index
// outside 0 to size - 1. The result points at the array's own element, so it must not outlive that
// element.
const std::string* string_at(const zxArray* a, std::int64_t index)
{
    const string_matrix* m = dense_of<std::string>(a, ZA_STRING);
    if (!m || index < 0 || index >= m->size()) return nullptr;
    return &(*m)[index];
}

}  // namespace

extern "C" {

zxArray* zxCreateString(const char* text) { return release(za_obj(text, ZA_CHAR)); }

zxArray* zxCreateStringObj(const char* text) { return release(za_obj(text, ZA_STRING)); }

zxArray* zxCreateStringScalar(const char* text) { return zxCreateStringObj(text); }

zxArray* zxCreateStringMatrix(std::int64_t m, std::int64_t n)
{
    return adopt(ZA_STRING, new string_matrix(m, n, 0));
}

zxArray* zxCreateStringArray(std::int64_t ndims, const std::int64_t* dims)
{
    return adopt(ZA_STRING, new string_matrix(dims_from(ndims, dims)));
}

zxArray* zxCreateStringMatrixFromStrings(std::int64_t m, std::int64_t n, const char** texts)
{
    auto* out = new string_matrix(m, n, 0);
    // Texts are taken in linear element order; texts must hold m * n pointers to terminated
    // strings.
    for (long k = 0; k < out->size(); ++k) (*out)[k] = texts[k];
    return adopt(ZA_STRING, out);
}

zxArray* zxCreateCharArray(std::int64_t ndims, const std::int64_t* dims)
{
    return adopt(ZA_CHAR, new matrix<char>(dims_from(ndims, dims)));
}

// Makes one row per text, as wide as the longest text in bytes. A count below 1 gives an empty
// char array without touching texts.
zxArray* zxCreateCharMatrixFromStrings(std::int64_t count, const char** texts)
{
    if (count < 1) return adopt(ZA_CHAR, new matrix<char>());
    long width = 0;
    for (std::int64_t i = 0; i < count; ++i) width = std::max(width, static_cast<long>(std::strlen(texts[i])));
    auto* out = new matrix<char>(count, width, 0);
    for (std::int64_t i = 0; i < count; ++i) {
        const long len = static_cast<long>(std::strlen(texts[i]));
        // Elements lie column by column, so a step along a row is count elements: "abc" and "xyz"
        // are stored as a x b y c z.
        for (long j = 0; j < len; ++j) (*out)[i + j * count] = texts[i][j];
    }
    return adopt(ZA_CHAR, out);
}

// The pointer belongs to the array's string and goes stale when that string is changed or
// destroyed.
const char* zxGetString(const zxArray* a, std::int64_t index)
{
    const std::string* s = string_at(a, index);
    return s ? s->c_str() : nullptr;
}

const char* zxGetStringDataPr(const zxArray* a) { return zxGetString(a, 0); }

// Counts bytes, so "中" has length 3; -1 tells a missing element from an empty text, which gives 0.
std::int64_t zxGetStringLength(const zxArray* a, std::int64_t index)
{
    const std::string* s = string_at(a, index);
    return s ? static_cast<std::int64_t>(s->size()) : -1;
}

std::int64_t zxGetStringLen(const zxArray* a) { return zxGetStringLength(a, 0); }

void zxSetString(zxArray* a, std::int64_t index, const char* text)
{
    string_matrix* m = dense_rw<std::string>(a, ZA_STRING);
    // An index out of range or an array of another class leaves everything unchanged, with no
    // report to the caller.
    if (m && index >= 0 && index < m->size()) (*m)[index] = text;
}

void zxSetStringFromCStr(zxArray* a, const char* text) { zxSetString(a, 0, text); }

// Returns 0 when the whole text fits, 1 when it was cut and -1 when there is no text to give. A
// string array gives its first element, or an empty text if it has none.
int zxAsCStr(const zxArray* a, char* buffer, std::int64_t buflen)
{
    if (!buffer) return -1;
    const za_obj& v = *obj(a);
    std::string text;
    if (v.type() == ZA_STRING) {
        if (const std::string* s = string_at(a, 0)) text = *s;
    } else if (v.type() == ZA_CHAR) {
        // A char array that as_string refuses with invalid_argument becomes an empty buffer and -1
        // instead of an exception leaving the C interface.
        try {
            text = v.as_string();
        } catch (const std::invalid_argument&) {
            buffer[0] = '\0';
            return -1;
        }
    } else {
        buffer[0] = '\0';
        return -1;
    }
    const std::int64_t len = static_cast<std::int64_t>(text.size());
    // One byte is kept for the terminator: "hello" with buflen 4 copies "hel" and returns 1, while
    // buflen 6 takes it whole and returns 0.
    const std::int64_t n = std::min(len, buflen - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
    buffer[std::max<std::int64_t>(n, 0)] = '\0';
    return len >= buflen ? 1 : 0;
}

}  // extern "C"

std::string zelv::zxAsString(const zxArray* a) { return obj(a)->as_string(); }

std::string* zelv::zxGetStringPr(const zxArray* a)
{
    string_matrix* m = dense_of<std::string>(a, ZA_STRING);
    return m ? m->data() : nullptr;
}
