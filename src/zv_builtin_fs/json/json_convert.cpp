// Parsed JSON documents to values, and the member-name-to-field-name rule.
#include <stdexcept>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../fs_message.hpp"
#include "json_build.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

// Turns a parsed JSON document into a value by giving json_value_builder a view that reaches parts
// by position. json_to_value starts the builder, which calls back for kinds, counts, keys and
// parts and names struct fields through json_key_to_field_name. The view hands out references and
// string views into the document, so the document must stay alive and unchanged during the build.
// A kind outside the listed ones ends the conversion with an exception.
[[noreturn]] void unsupported() { throw std::runtime_error(tr("JSON 文本包含尚不支持的数据类型。")); }

// A parsed document as json_value_builder reads it: arrays and objects keep their parts in one
// vector each.
struct document_doc {
    using item = ordered_json;

    json_item kind(const ordered_json& v) const {
        switch (v.type()) {
            case ordered_json::value_t::null: return json_item::null;
            case ordered_json::value_t::boolean: return v.get<bool>() ? json_item::yes : json_item::no;
            case ordered_json::value_t::number_integer:
            case ordered_json::value_t::number_unsigned:
            case ordered_json::value_t::number_float: return json_item::number;
            case ordered_json::value_t::string: return json_item::string;
            case ordered_json::value_t::array: return json_item::array;
            case ordered_json::value_t::object: return json_item::object;
            default: unsupported();
        }
    }
    std::size_t count(const ordered_json& v) const { return v.size(); }
    const ordered_json& element(const ordered_json& array, std::size_t i) const {
        return array.get_ref<const ordered_json::array_t&>()[i];
    }
    std::string_view key(const ordered_json& object, std::size_t i) const { return members(object)[i].first; }
    const ordered_json& member(const ordered_json& object, std::size_t i) const { return members(object)[i].second; }

    // The members as the vector they are kept in (the map's own [] looks up a name).
    static const ordered_json::object_t::Container& members(const ordered_json& object) {
        // The object type derives from its vector of pairs, so the cast copies nothing and gives
        // access by position.
        return static_cast<const ordered_json::object_t::Container&>(object.get_ref<const ordered_json::object_t&>());
    }
    // Integers become doubles too, and beyond 2^53 they may be rounded: 9007199254740993 gives
    // 9007199254740992.
    double number(const ordered_json& v) const { return v.get<double>(); }
    std::string_view text(const ordered_json& v) const { return v.get_ref<const std::string&>(); }
};

}  // namespace

// Keeps ASCII letters and digits, copies multi-byte characters, turns other visible ASCII into
// underscores and drops spaces and control characters. 1st-run gives x1st_run. Different keys can
// meet in one name, as a-b and a_b do; within a single object the later member then replaces the
// earlier.
std::string json_key_to_field_name(const std::string& key) {
    std::string name;
    name.reserve(key.size() + 1);
    for (std::size_t i = 0; i < key.size();) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c >= 0x80) {
            std::size_t len = static_cast<std::size_t>(internal::byteCount(key[i]));
            // At least one byte must be taken, or the loop would never advance.
            if (len < 1) len = 1;
            name.append(key, i, len);
            i += len;
            continue;
        }
        ++i;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        const bool printable = c > ' ' && c < 0x7f;
        // Done before the drop below, so a key of one space still gives the name x.
        if (name.empty() && !letter) name.push_back('x');
        if (!printable) continue;
        name.push_back(letter || digit ? static_cast<char>(c) : '_');
    }
    return name;
}

std::shared_ptr<za_obj> json_to_value(const ordered_json& value, bool struct_reader) {
    const document_doc doc;
    const json_value_builder<document_doc> builder(doc);
    if (!struct_reader || value.is_object()) return builder.value(value);
    if (value.is_array())
        throw std::invalid_argument(tr("暂不支持使用 readstruct 读取 json 数组，建议使用 jsondecode 解码 json 文本。"));
    // Only a scalar gets here. The struct reader must return a struct, so 5 becomes a struct whose
    // field Element holds 5.
    auto element = builder.value(value);
    auto* s = new structure(1, 1);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    (*s->create_field_table("Element"))[0] = std::move(element);
    return result;
}

}  // namespace zelv::fs
