#pragma once
// JSON documents and their conversion to values, shared by jsondecode, jsonencode and readstruct.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::fs {

// Object members keep the order of the text.
using ordered_json = nlohmann::ordered_json;

// Containers nested deeper than this are refused by every JSON and XML reader and by jsonencode,
// so that no recursive step below can exhaust the stack.
constexpr std::size_t json_max_depth = 256;

enum JsonUndefType : std::int32_t { json_nan = 0, json_pos_inf = 1, json_neg_inf = 2, json_null = 3 };

struct JsonDecodeState {
    // The kind of each null token of the rewritten text, in text order.
    std::vector<JsonUndefType> literal_kinds;
    std::size_t cursor = 0;
};

// Positions 0, every quote that opens or closes a string literal, and the text's length.
std::vector<std::size_t> json_string_boundaries(const std::string& text);

// Rewrites NaN, Infinity, -Inf and their variants outside strings to null and records the kind of
// every null token (null itself included) in text order.
void record_json_special_literals(JsonDecodeState& state, std::string& text);

// How the key-preserving parse treats a repeated member name.
enum class json_duplicates { rename, keep_last };

struct json_parse_options {
    // rename: members whose names give one field name get distinct field names in member order.
    json_duplicates duplicates = json_duplicates::rename;
    bool ignore_comments = false;
};

struct json_parse_result {
    ordered_json document;
    // Empty when the text parsed; else the parser's message.
    std::string error;
    // The text nests containers deeper than json_max_depth.
    bool too_deep = false;
};

// The message for a value nested too deeply to read or write.
const char* json_nesting_message();

// Strict parse with the event handler of this library: text after the value other than white
// space is an error. Each null takes the next recorded kind:
// NaN and the infinities enter the document as those floating values, a real null stays null.
json_parse_result parse_json_keeping_keys(const std::string& text, JsonDecodeState& state,
                                          const json_parse_options& options);

std::string json_key_to_field_name(const std::string& key);

// The member names of one object stay as they are: none is empty, and no two give one field name
// (by_field) or no two are equal.
bool json_names_plain(const std::vector<std::string_view>& names, bool by_field);
// Distinct field names in member order: names that give a, a, a become a, a_1, a_2; a later
// member's own field name is never taken; an empty name is x.
std::vector<std::string> json_renamed_members(const std::vector<std::string_view>& names);

// jsondecode's reader: the value of a strict JSON text (with the special literals) in one pass.
// False, with output untouched, for a text it does not take as it stands (a syntax error, nesting
// beyond json_max_depth); parse_json_keeping_keys then gives the message.
bool read_json_value(std::string_view text, std::shared_ptr<za_obj>& output);

// With struct_reader set, a top-level array is refused and a top-level scalar is wrapped in a
// struct with the field Element.
std::shared_ptr<za_obj> json_to_value(const ordered_json& value, bool struct_reader);

}  // namespace zelv::fs
