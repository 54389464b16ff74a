/*
 * Registered JSON text becomes property tables in stages: a type's fragment is parsed on demand,
 * each entry is turned into a starting value, and the finished table is cached and shared between
 * objects of the type. Two locks divide the work: `parseMutex_` covers parsing and `mutex_` covers
 * the cache. `loadDefaults` holds `mutex_` while the build below it takes `parseMutex_`, so code
 * holding `parseMutex_` must not call `loadDefaults`. Adding fragments takes no lock and has to be
 * finished before other threads look types up.
 */
#include "schema/schema_registry.hpp"

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "objects/graph_message.hpp"

namespace zelv::graph {

namespace {

using json = nlohmann::ordered_json;

// The name of a fragment's type: its first quoted text.
std::string fragmentName(std::string_view fragment) {
    // For `"Line": {...}` the quotes are at 0 and 5, so four characters from 1 give `Line`. A
    // missing opening or closing quote gives an empty name.
    const std::size_t open = fragment.find('"');
    const std::size_t close = open == std::string_view::npos ? open : fragment.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(fragment.substr(open + 1, close - open - 1));
}

value_ptr share(za_obj&& v) { return std::make_shared<const za_obj>(std::move(v)); }

value_ptr emptyOf(za_type type) {
    za_obj v;
    v.create_from_nullptr(type);
    return share(std::move(v));
}

// rows x cols, filled row by row from a list in reading order (the JSON's), stored column-major.
template <class T>
std::vector<T> columnMajor(const std::vector<T>& rowMajor, long rows, long cols) {
    // The list 1..6 as 2 x 3 becomes 1, 4, 2, 5, 3, 6: the 2 at row 0, column 1 moves from index 1
    // to 1 * 2 + 0 = 2. Nothing is checked here, so callers first make sure that the list holds
    // rows * cols items.
    std::vector<T> out(rowMajor.size());
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            out[static_cast<std::size_t>(c * rows + r)] = rowMajor[static_cast<std::size_t>(r * cols + c)];
    return out;
}

value_ptr noObjectHandle(int self) {
    auto* s = new structure();
    s->set_field("SelfID", new za_obj(self));
    s->set_field("ParentID", new za_obj(-1));
    za_obj* none = new za_obj();
    none->create_from_nullptr(ZA_INT32);
    s->set_field("ChildID", none);
    s->set_field("GraphicsType", new za_obj(std::string()));
    s->set_field("ObjectType", new za_obj(std::string()));
    return share(za_obj(static_cast<int>(ZA_STRUCT), s));
}

// The value a property starts with, by the first kind of its entry.
value_ptr initialValue(const json& entry) {
    // Further kinds in the list don't affect the starting value. An empty list makes `at(0)`
    // throw.
    const int kind = entry.at("Type").get<std::vector<int>>().at(0);
    if ((kind >= 1 && kind <= 7) || kind == 12) {
        // Shapes are read first for these kinds: an entry whose shape is no number is malformed.
        (void)entry.at("Row").get<long>();
        (void)entry.at("Column").get<long>();
    }
    // The cast accepts any integer, so an unlisted code such as 0 or 14 matches no case and
    // reaches the error after the switch.
    switch (static_cast<PropertyKind>(kind)) {
        case PropertyKind::Any:
            return emptyOf(ZA_DOUBLE);
        case PropertyKind::OnOff:
        case PropertyKind::Text:
            return share(za_obj(entry.at("Default").get<std::string>()));
        case PropertyKind::TextList: {
            const auto texts = entry.at("Default").get<std::vector<std::string>>();
            // An empty list keeps its element type as a typed empty value; otherwise the texts
            // form a 1 x n row.
            if (texts.empty()) return emptyOf(ZA_STRING);
            return share(za_obj(texts, 1, static_cast<long>(texts.size())));
        }
        case PropertyKind::TextMatrix: {
            const long rows = entry.at("Row").get<long>(), cols = entry.at("Column").get<long>();
            const auto texts = entry.at("Default").get<std::vector<std::string>>();
            // This check keeps `columnMajor` within bounds: three texts declared as 2 x 2 give the
            // typed empty value instead of a partly filled matrix.
            if (texts.empty() || static_cast<long>(texts.size()) != rows * cols) return emptyOf(ZA_STRING);
            return share(za_obj(columnMajor(texts, rows, cols), rows, cols));
        }
        case PropertyKind::Number:
            return share(za_obj(entry.at("Default").get<double>()));
        case PropertyKind::Vector: {
            const auto numbers = entry.at("Default").get<std::vector<double>>();
            if (numbers.empty()) return emptyOf(ZA_DOUBLE);
            return share(za_obj(numbers.data(), 1, static_cast<long>(numbers.size())));
        }
        case PropertyKind::Matrix: {
            const long rows = entry.at("Row").get<long>(), cols = entry.at("Column").get<long>();
            const auto numbers = entry.at("Default").get<std::vector<double>>();
            if (numbers.empty() || static_cast<long>(numbers.size()) != rows * cols) return emptyOf(ZA_DOUBLE);
            const auto stored = columnMajor(numbers, rows, cols);
            return share(za_obj(stored.data(), rows, cols));
        }
        case PropertyKind::Object:
            return noObjectHandle(entry.at("Default").get<int>());
        case PropertyKind::FunctionHandle:
            return share(za_obj(function_handle()));
        case PropertyKind::Callback:
            return share(za_obj());
        case PropertyKind::Table:
            return emptyOf(ZA_TABLE);
        case PropertyKind::Logical: {
            const long rows = entry.at("Row").get<long>(), cols = entry.at("Column").get<long>();
            const auto flags = entry.at("Default").get<std::vector<bool>>();
            if (flags.empty() || static_cast<long>(flags.size()) != rows * cols) return emptyOf(ZA_LOGICAL);
            // `std::vector<bool>` packs its items and has no `bool*` to pass on, so the flags are
            // unpacked into a plain array, with the same index mapping as `columnMajor`.
            std::unique_ptr<bool[]> data(new bool[flags.size()]);
            for (long r = 0; r < rows; ++r)
                for (long c = 0; c < cols; ++c) data[static_cast<std::size_t>(c * rows + r)] = flags[static_cast<std::size_t>(r * cols + c)];
            return share(za_obj(data.get(), rows, cols));
        }
        case PropertyKind::Datetime:
            return emptyOf(ZA_DATETIME);
    }
    msg::arg_error("无效的属性类型值。");
}

}  // namespace

// Constructor and destructor are defined where the full JSON type is included, because destroying
// a fragment's `unique_ptr` needs the complete type.
PropertySchemaRegistry::PropertySchemaRegistry() = default;
PropertySchemaRegistry::~PropertySchemaRegistry() { delete document_; }

PropertySchemaRegistry& PropertySchemaRegistry::instance() {
    // Built on first use, so static initializers elsewhere can add fragments whatever order they
    // run in.
    static PropertySchemaRegistry registry;
    return registry;
}

void PropertySchemaRegistry::addFragment(std::string_view fragment) {
    std::string name = fragmentName(fragment);
    auto [it, added] = fragments_.try_emplace(name);
    // A second fragment of a name replaces the first, as the later key of one document would.
    if (added) names_.push_back(name);
    // Assigning a fresh `Fragment` also drops an earlier parse, so pointers that `typeSchema`
    // returned for this name become invalid. Defaults already cached for it stay as they were.
    it->second = Fragment{fragment, nullptr, false};
}

const json* PropertySchemaRegistry::typeSchema(const std::string& typeName) {
    // The lock ends with this call, yet the result stays usable: the fragment owns the parsed
    // tree, and map elements don't move when others are added.
    std::lock_guard lock(parseMutex_);
    const auto it = fragments_.find(typeName);
    if (it == fragments_.end()) return nullptr;
    Fragment& f = it->second;
    if (!f.tried) {
        // Set before parsing, because `json::parse` throws on malformed text and would skip a
        // later assignment.
        f.tried = true;
        std::string text;
        text.reserve(f.text.size() + 2);
        // A fragment is a bare `"Name": {...}` member, which becomes a JSON object once it is
        // wrapped in braces.
        text += '{';
        text += f.text;
        text += '}';
        f.parsed = std::make_unique<json>(json::parse(text));
    }
    // The name was cut from raw text, so one written with an escape would differ from the parsed
    // key. Without the check, `operator[]` would insert a null member.
    if (!f.parsed || !f.parsed->contains(typeName)) return nullptr;
    return &(*f.parsed)[typeName];
}

const json* PropertySchemaRegistry::document() {
    std::lock_guard lock(parseMutex_);
    if (!parsed_) {
        parsed_ = true;
        std::string text = "{";
        for (const std::string& name : names_) {
            // The text starts as one brace, so a size above 1 means that a fragment precedes this
            // one and a comma is due.
            if (text.size() > 1) text += ",\n";
            text += fragments_.at(name).text;
        }
        text += '}';
        document_ = new json(json::parse(text));
    }
    return document_;
}

bool buildDefaultProperties(const std::string& typeName, PropertyMap& out) {
    const json* schema = nullptr;
    try {
        schema = PropertySchemaRegistry::instance().typeSchema(typeName);
    } catch (const std::exception& e) {
        zxPrintf("%s", e.what());
        return false;
    }
    if (!schema) {
        zxPrintf(msg::tr("没有找到%s"), typeName.c_str());
        return false;
    }
    // Values are gathered in a local table, so an exception from a malformed entry leaves `out`
    // untouched. The `try` above covers parsing alone; such an exception passes on to the caller.
    PropertyMap built;
    for (const auto& [name, entry] : schema->items()) built.set(name, initialValue(entry));
    out = std::move(built);
    return true;
}

bool PropertySchemaRegistry::loadDefaults(const std::string& typeName, PropertyMap& out) {
    // Held during the build too: a second thread asking for the same type waits, then finds the
    // cached table.
    std::lock_guard lock(mutex_);
    if (const auto it = cache_.find(typeName); it != cache_.end()) {
        out.shareDefaults(it->second);
        return true;
    }
    out.clear();
    auto built = std::make_shared<PropertyMap>();
    // A failure is not cached, so the next call tries again. After a parse error, that retry
    // reports the type as not found, since its schema stays null.
    if (!buildDefaultProperties(typeName, *built)) return false;
    // Shared before the move on the next line, which leaves `built` null.
    out.shareDefaults(built);
    cache_.emplace(typeName, std::move(built));
    return true;
}

}  // namespace zelv::graph
