/*
 * Maps the precision and byte-order names given to fread and fwrite to integer codes. An unknown
 * name comes back as 0 instead of raising an error, so callers must test for it.
 * parseReadPrecision cuts a compound form into its parts and looks each one up with
 * parsePrecision, so both sides of an arrow accept the same names.
 */
#include "binary_precision.hpp"

#include <cctype>
#include <unordered_map>

namespace zelv::fs {

int parsePrecision(const std::string& name) {
    static const std::unordered_map<std::string, int> names = {
        {"uint8", ZA_UINT8},    {"uchar", ZA_UINT8},      {"unsigned char", ZA_UINT8},
        {"uint16", ZA_UINT16},  {"ushort", ZA_UINT16},    {"uint", ZA_UINT32},
        {"uint32", ZA_UINT32},  {"ulong", ZA_UINT32},     {"uint64", ZA_UINT64},
        {"int8", ZA_INT8},      {"integer*1", ZA_INT8},   {"schar", ZA_INT8},
        {"signed char", ZA_INT8}, {"int16", ZA_INT16},    {"integer*2", ZA_INT16},
        {"short", ZA_INT16},    {"int", ZA_INT32},        {"int32", ZA_INT32},
        {"integer*4", ZA_INT32}, {"long", ZA_INT32},      {"int64", ZA_INT64},
        {"integer*8", ZA_INT64}, {"single", ZA_SINGLE},   {"float", ZA_SINGLE},
        {"float32", ZA_SINGLE}, {"real*4", ZA_SINGLE},    {"double", ZA_DOUBLE},
        {"float64", ZA_DOUBLE}, {"real*8", ZA_DOUBLE},    {"char*1", ZA_CHAR},
        {"char", ZA_CHAR},
    };
    auto it = names.find(name);
    return it == names.end() ? 0 : it->second;
}

int parseMachineFormat(const std::string& name) {
    if (name == "n" || name == "native") return 1;
    if (name == "b" || name == "ieee-be" || name == "s" || name == "ieee-be.l64") return 2;
    if (name == "l" || name == "ieee-le" || name == "a" || name == "ieee-le.l64") return 3;
    return 0;
}

ReadPrecision parseReadPrecision(const std::string& p) {
    ReadPrecision r;
    if (p.empty()) return {ZA_UINT8, ZA_DOUBLE, 1};
    if (p[0] == '*') {
        // "*int16" gives int16 for both codes; an unknown name leaves both 0, which valid()
        // rejects.
        r.input = r.output = parsePrecision(p.substr(1));
        return r;
    }
    std::size_t k = 0;
    while (k < p.size() && std::isdigit(static_cast<unsigned char>(p[k]))) ++k;
    // Digits alone, such as "12", name no type. Leaving here also keeps p[k] below inside the
    // text.
    if (k == p.size()) return {};
    std::string rest = p;
    if (k > 0) {
        if (p[k] != '*') return {};
        // Counts too long to hold are refused with the other malformed ones.
        if (k > 18) return {};
        // At most 18 digits reach stol, which a 64-bit long holds, so it does not throw.
        // "3*uint8=>single" has k = 1, giving repeat 3 and the rest "uint8=>single".
        r.repeat = std::stol(p.substr(0, k));
        if (r.repeat == 0) return {};
        rest = p.substr(k + 1);
    }
    const auto arrow = rest.find("=>");
    if (arrow != std::string::npos) {
        r.input = parsePrecision(rest.substr(0, arrow));
        r.output = parsePrecision(rest.substr(arrow + 2));
    } else {
        r.input = parsePrecision(rest);
        r.output = ZA_DOUBLE;
    }
    return r;
}

}  // namespace zelv::fs
