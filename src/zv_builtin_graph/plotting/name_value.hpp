#pragma once
// Property settings given to plotting and component builtins: trailing Name-Value pairs and the
// LineSpec text (such as "r--o"), gathered into one ordered map of checked values.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/property_map.hpp"
#include "properties/property_check.hpp"

namespace zelv::graph {

// Names as the user wrote them (letter case kept), each once in `order`.
struct NameValueMap {
    std::unordered_map<std::string, value_ptr> entries;
    std::vector<std::string> order;

    bool contains(const std::string& name) const { return entries.count(name) != 0; }
    // Null when the name is not held.
    value_ptr find(const std::string& name) const;
    // Replaces the value and moves the name to the end (to the front with atFront).
    void set(const std::string& name, value_ptr value, bool atFront = false);
};

// Takes the pairs at the end of args, checked against the type's schema; `leading` becomes the
// number of arguments before them. A name the type lacks ends the pairs (UnknownProperty); a
// value that is refused, read-only or not yet settable throws std::invalid_argument and leaves the
// map as it was. A name already in the map keeps its value; "UserData" is stored unchecked.
PropertyCheck applyNameValuePairs(const std::vector<value_ptr>& args, const std::string& type, std::size_t& leading,
                                  NameValueMap& map);

struct LineSpecKey {
    int kind;  // 0 line style, 1 marker, 2 colour
    std::string text;
};

// Sets LineStyle, Marker, and Color with MarkerEdgeColor from the text. A token given twice, two
// tokens of one kind or a character of no token throws: in argument mode "参数包含无效的 LineSpec
// 或 输入的键值对信息未位于参数尾部。", else "无效的颜色或线型。"; the map is then unchanged.
void parseLineSpec(const std::string& spec, NameValueMap& map, bool argumentMode);
// The keys found in the lower-cased text, erased from it as they are found (keys tried longest
// first); throws std::invalid_argument with `error` for a repeated token or a second of a kind.
void matchLineSpec(const std::vector<LineSpecKey>& keys, std::string& text, std::vector<std::size_t>& matches,
                   const std::string& error);
// The keys in the order they are tried.
const std::vector<LineSpecKey>& lineSpecKeys();

}  // namespace zelv::graph
