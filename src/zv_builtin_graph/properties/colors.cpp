#include "properties/colors.hpp"

#include <cctype>
#include <cstdlib>
#include <string>

#include "objects/property_map.hpp"

namespace zelv::graph {

namespace {

struct NamedColor {
    std::string_view name;
    Rgb rgb;
};

// Tried in this order, so "b" and "bl" are blue and "bla" is black.
constexpr NamedColor namedColors[] = {
    {"blue", {0, 0, 1}},  {"black", {0, 0, 0}},   {"k", {0, 0, 0}},       {"red", {1, 0, 0}},
    {"green", {0, 1, 0}}, {"yellow", {1, 1, 0}}, {"magenta", {1, 0, 1}}, {"cyan", {0, 1, 1}},
    {"white", {1, 1, 1}}, {"w", {1, 1, 1}},
};

// One field of a hexadecimal code: its leading hexadecimal digits; false when it starts with no
// digit (a sign or a blank included, which would give a colour outside [0, 1]).
bool hexField(const std::string& text, std::size_t from, std::size_t count, double scale, double& out) {
    const std::string field = text.substr(from, count);
    if (!std::isxdigit(static_cast<unsigned char>(field[0]))) return false;
    char* end = nullptr;
    const long v = std::strtol(field.c_str(), &end, 16);
    if (end == field.c_str()) return false;
    out = static_cast<double>(v) / scale;
    return true;
}

}  // namespace

bool parseColorName(std::string_view text, Rgb& rgb) {
    if (text.empty()) return false;
    rgb = {0, 0, 0};
    const std::string lower = lowerAscii(text);
    for (const NamedColor& c : namedColors)
        if (lower.size() <= c.name.size() && c.name.compare(0, lower.size(), lower) == 0) {
            rgb = c.rgb;
            return true;
        }
    if (lower[0] != '#') return false;
    if (lower.size() == 7) {
        for (std::size_t k = 0; k < 3; ++k)
            if (!hexField(lower, 1 + 2 * k, 2, 255.0, rgb[k])) return false;
        return true;
    }
    if (lower.size() == 4) {
        for (std::size_t k = 0; k < 3; ++k)
            if (!hexField(lower, 1 + k, 1, 15.0, rgb[k])) return false;
        return true;
    }
    return false;
}

}  // namespace zelv::graph
