/*
 * Turns the trailing arguments of a plotting call into checked property settings. Pairs are read
 * from the end of the argument list towards the front, validated against the schema of the object
 * type, and merged into a NameValueMap; LineSpec text is split into tokens by a fixed key table
 * and put into the same kind of map. Both paths finish their checks before they write, so an
 * exception for bad input leaves the map as it was. They differ on names already present: pairs
 * yield to the existing value, while a LineSpec replaces it.
 */
#include "plotting/name_value.hpp"

#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "properties/colors.hpp"

namespace zelv::graph {

namespace {

// A string scalar, or a character array that is empty or one row.
bool nameText(const value_ptr& v, std::string& out) {
    // A null or payload-free value is no name, which lets the pair scan stop at it instead of
    // failing.
    if (!v || !v->has_payload()) return false;
    if (v->type() == ZA_STRING) {
        const auto& m = v->payload<matrix<std::string>>();
        if (!m.is_scalar()) return false;
        out = m(0);
        return true;
    }
    if (v->type() != ZA_CHAR) return false;
    const auto& m = v->payload<matrix<char>>();
    if (!m.is_empty() && !(m.ndims() == 2 && m.rows() == 1)) return false;
    out.clear();
    for (long k = 0; k < m.size(); ++k) out += m(k);
    return true;
}

// For these names the value is stored in the class the user gave, not as the validator converted
// it.
bool keepsNumericClass(const std::string& name) {
    return name == "XTickLabelRotation" || name == "YTickLabelRotation" || name == "ZTickLabelRotation" ||
           name == "RTickLabelRotation";
}

bool isAxesType(const std::string& type) { return type == "Axes" || type == "UIAxes"; }

bool isAxesCallback(const std::string& name) {
    return name == "ButtonDownFcn" || name == "CreateFcn" || name == "DeleteFcn";
}

// A range test on the type codes: it relies on all numeric types lying between ZA_INT8 and
// ZA_COMPLEX_SINGLE in the enumeration.
bool isNumericClass(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

// Wide enough that no value display is wrapped.
constexpr long unwrapped = 100000;

}  // namespace

value_ptr NameValueMap::find(const std::string& name) const {
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second;
}

// Keeps entries and order in step. The old position is removed before the name is put in again, so
// a name never appears twice in order; the erase in turn requires that every name in entries is
// also listed there.
void NameValueMap::set(const std::string& name, value_ptr value, bool atFront) {
    if (const auto it = entries.find(name); it != entries.end()) {
        it->second = std::move(value);
        order.erase(std::find(order.begin(), order.end(), name));
    } else {
        entries.emplace(name, std::move(value));
    }
    if (atFront)
        order.insert(order.begin(), name);
    else
        order.push_back(name);
}

// Steps back two arguments at a time until something is not a name. For {x, y, "LineWidth", 2} the
// scan takes the pair at 2, finds no text at 0 and sets leading to 2. With fewer than two
// arguments, or no pair at all, leading is the full count.
PropertyCheck applyNameValuePairs(const std::vector<value_ptr>& args, const std::string& type, std::size_t& leading,
                                  NameValueMap& map) {
    const std::size_t n = args.size();
    leading = n;
    if (n < 2) return PropertyCheck::Ok;
    // The pairs of this call, last first; applied only when no pair throws.
    std::vector<std::pair<std::string, value_ptr>> taken;
    std::size_t first = n;
    PropertyCheck result = PropertyCheck::Ok;
    for (std::size_t pos = n - 2;; pos -= 2) {
        std::string name;
        if (!nameText(args[pos], name)) break;
        const value_ptr& given = args[pos + 1];
        value_ptr stored;
        if (equalsIgnoringCase(name, "UserData")) {
            // UserData may hold anything, so it bypasses the schema; a null value is stored as a
            // default object.
            stored = given ? std::make_shared<const za_obj>(*given) : std::make_shared<const za_obj>();
        } else {
            // The validator gets a copy of the name that it may rewrite to the schema's spelling.
            // The tests below use that copy, while the map is keyed by what the user typed.
            std::string canonical = name;
            PropertyCheck check = validatePropertyValue(type, canonical, given, stored);
            // The axes refuse a callback that is no {function, ...} cell with their own message.
            if (check == PropertyCheck::InvalidValue && isAxesType(type) && isAxesCallback(canonical)) {
                stored = given;
                check = PropertyCheck::Ok;
            }
            switch (check) {
                case PropertyCheck::Ok:
                    // The axes check a tick-label rotation themselves and keep its class.
                    if (keepsNumericClass(canonical) && isNumericClass(given)) stored = given;
                    break;
                case PropertyCheck::UnknownProperty:
                    // This break leaves only the switch; the test after it ends the scan. The
                    // unknown pair is not taken and stays among the leading arguments, but the
                    // pairs behind it are still applied.
                    result = PropertyCheck::UnknownProperty;
                    break;
                case PropertyCheck::SchemaUnavailable:
                case PropertyCheck::UnknownType:
                    // The error calls in this switch do not return, which is why these cases have
                    // no break.
                    msg::arg_error("查询列表或绘图类型不存在，请反馈给开发者。");
                case PropertyCheck::ReadOnly:
                    msg::arg_error("属性 %s 为只读，不可修改。", name.c_str());
                case PropertyCheck::Unsupported:
                    msg::arg_error("属性 %s 暂不支持修改。", name.c_str());
                default:
                    throw std::invalid_argument(msg::tr("无效的 Name-Value 组合参数\n") + std::string("Name:\n    \"") +
                                                name + "\"\nValue:\n" +
                                                (given ? internal::obj2str(*given, unwrapped) : std::string()));
            }
            if (result == PropertyCheck::UnknownProperty) break;
        }
        taken.emplace_back(std::move(name), std::move(stored));
        first = pos;
        // pos is unsigned, so the loop must end before the subtraction would wrap below zero. With
        // an odd count the last position is 1 and argument 0 stays leading.
        if (pos < 2) break;
    }
    // Walked backwards: the nearest pair to the end wins, and names go in ahead of earlier ones
    // in argument order.
    std::vector<std::string> added;
    for (auto& [name, value] : taken) {
        // Skips a name that is already held, either from before the call or from a pair nearer the
        // end. For "A",1,"B",2,"A",3 the pairs arrive as A=3, B=2, A=1; the last is dropped, and
        // the reversed insert gives the order B, A.
        if (map.entries.count(name)) continue;
        map.entries.emplace(name, std::move(value));
        added.push_back(name);
    }
    map.order.insert(map.order.begin(), added.rbegin(), added.rend());
    leading = first;
    return result;
}

// Built once and shared. The index of a key in this table is what matchLineSpec reports, and its
// kind indexes an array of three there, so a new kind needs a larger array.
const std::vector<LineSpecKey>& lineSpecKeys() {
    static const std::vector<LineSpecKey> keys = [] {
        std::vector<LineSpecKey> k;
        const auto add = [&k](int kind, std::initializer_list<const char*> texts) {
            for (const char* t : texts) k.push_back({kind, t});
        };
        // Longest first; among equal lengths in this order, which decides overlapping tokens.
        const std::pair<const char*, int> order[] = {
            {"pentagram", 1}, {"hexagram", 1}, {"magenta", 2}, {"diamond", 1}, {"yellow", 2}, {"square", 1},
            {"black", 2},     {"white", 2},    {"green", 2},   {"blue", 2},    {"cyan", 2},   {"red", 2},
            {"--", 0},        {"-.", 0},       {".", 1},       {"-", 0},       {"k", 2},      {":", 0},
            {"w", 2},         {"b", 2},        {"o", 1},       {"g", 2},       {"+", 1},      {"r", 2},
            {"*", 1},         {"c", 2},        {"s", 1},       {"m", 2},       {"x", 1},      {"y", 2},
            {"_", 1},         {"h", 1},        {"|", 1},       {"p", 1},       {"<", 1},      {">", 1},
            {"v", 1},         {"^", 1},        {"d", 1},
        };
        for (const auto& [text, kind] : order) add(kind, {text});
        return k;
    }();
    return keys;
}

// Consumes text as it goes, so whatever is left belongs to no key and the caller has to check it.
// For "r--o" it removes "--", then "o", then "r", and leaves nothing. On a throw the text may be
// partly erased, so pass a copy.
void matchLineSpec(const std::vector<LineSpecKey>& keys, std::string& text, std::vector<std::size_t>& matches,
                   const std::string& error) {
    bool kindTaken[3] = {false, false, false};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const LineSpecKey& key = keys[k];
        const std::size_t at = text.find(key.text);
        if (at == std::string::npos) continue;
        // Different first and last positions mean that the token occurs twice, overlaps included:
        // "---" is refused because "--" is found at 0 and at 1.
        if (text.rfind(key.text) != at) throw std::invalid_argument(error);
        if (kindTaken[key.kind]) throw std::invalid_argument(error);
        kindTaken[key.kind] = true;
        matches.push_back(k);
        text.erase(at, key.text.size());
    }
}

void parseLineSpec(const std::string& spec, NameValueMap& map, bool argumentMode) {
    const std::vector<LineSpecKey>& keys = lineSpecKeys();
    std::string text = lowerAscii(spec);
    const std::string error = msg::tr(argumentMode ? "参数包含无效的 LineSpec 或 输入的键值对信息未位于参数尾部。"
                                                   : "无效的颜色或线型。");
    std::vector<std::size_t> matches;
    matchLineSpec(keys, text, matches, error);
    // Blanks between tokens are allowed; any other remainder is an error. All checks are done at
    // this point, so the writes below start only for a valid text.
    if (text.find_first_not_of(' ') != std::string::npos) throw std::invalid_argument(error);
    for (std::size_t k : matches) {
        const LineSpecKey& key = keys[k];
        if (key.kind == 0) {
            map.set("LineStyle", std::make_shared<const za_obj>(key.text));
        } else if (key.kind == 1) {
            map.set("Marker", std::make_shared<const za_obj>(key.text));
        } else {
            Rgb rgb{};
            parseColorName(key.text, rgb);
            // A 1-by-3 colour value shared by both properties. A later set of either name swaps
            // the pointer in the map and does not affect the other.
            const auto colour = std::make_shared<const za_obj>(rgb.data(), 1L, 3L);
            map.set("Color", colour);
            map.set("MarkerEdgeColor", colour);
        }
    }
}

}  // namespace zelv::graph
