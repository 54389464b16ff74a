#pragma once
// The property schemas of every graphics type: one JSON fragment per type, kept at load and parsed
// the first time its type is asked for, and the default property values built from it per type.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

    // One type's fragment, `"Name": {...}`, a text that lives as long as the process; added
    // while the library loads.
    void addFragment(std::string_view fragment);
    // The names of the types that have a fragment, in the order they were added.
    const std::vector<std::string>& typeNames() const { return names_; }
    // The schema of one type (named exactly), parsed on the first call for it; null when no
    // fragment names it. A parse error is thrown once, after which the type stays null.
    const nlohmann::ordered_json* typeSchema(const std::string& typeName);
    // Every fragment joined into one document and parsed (null until parsed), on the first call;
    // a parse error is thrown once, after which the document stays null.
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

    struct Fragment {
        std::string_view text;
        // The parsed fragment, `{"Name": {...}}`; null until parsed or when it did not parse.
        std::unique_ptr<nlohmann::ordered_json> parsed;
        bool tried = false;
    };
    std::vector<std::string> names_;
    std::unordered_map<std::string, Fragment> fragments_;
    nlohmann::ordered_json* document_ = nullptr;
    bool parsed_ = false;
    std::mutex parseMutex_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const PropertyMap>> cache_;
};

// The defaults of a type read from the document, without the cache.
bool buildDefaultProperties(const std::string& typeName, PropertyMap& out);

}  // namespace zelv::graph
