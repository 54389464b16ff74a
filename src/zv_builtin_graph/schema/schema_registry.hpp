#pragma once
// The property schemas of every graphics type: one JSON text joined from one fragment per type at
// load, parsed once on first use, and the default property values built from it per type.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "objects/property_map.hpp"

namespace zelv::graph {

// The codes of a schema entry's "Type": the kinds of value a property accepts.
enum class PropertyKind : int {
    Any = -1,
    OnOff = 1,
    Text = 2,
    TextList = 3,
    TextMatrix = 4,
    Number = 5,
    Vector = 6,
    Matrix = 7,
    Object = 8,
    FunctionHandle = 9,
    Callback = 10,
    Table = 11,
    Logical = 12,
    Datetime = 13,
};

class PropertySchemaRegistry {
public:
    static PropertySchemaRegistry& instance();

    // The joined text; fragments go in with PropertySchemaText::append while the library loads.
    std::string& text() { return text_; }
    // The parsed text (null until parsed). Closes and parses the text on the first call; a parse
    // error is thrown once, after which the document stays null.
    const nlohmann::ordered_json* document();
    // Fills `out` with the defaults of the type (named exactly), shared with every other table of
    // the type until set, and returns true; false, with `out` empty and "没有找到%s" printed, when
    // no schema names the type.
    bool loadDefaults(const std::string& typeName, PropertyMap& out);

    PropertySchemaRegistry(const PropertySchemaRegistry&) = delete;
    PropertySchemaRegistry& operator=(const PropertySchemaRegistry&) = delete;
    ~PropertySchemaRegistry();

private:
    PropertySchemaRegistry();

    std::string text_;
    nlohmann::ordered_json* document_ = nullptr;
    bool closingBracePending_ = true;
    bool parsed_ = false;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const PropertyMap>> cache_;
};

struct PropertySchemaText {
    // "{" before the first fragment, ",\n" before every later one.
    static void append(std::string& text, std::string_view fragment);
};

// The defaults of a type read from the document, without the cache.
bool buildDefaultProperties(const std::string& typeName, PropertyMap& out);

}  // namespace zelv::graph
