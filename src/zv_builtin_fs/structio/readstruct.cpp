// readstruct: a JSON or XML file as a struct.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../format_text.hpp"
#include "../json/json_builtins.hpp"
#include "../json/json_value.hpp"
#include "structio.hpp"

namespace zelv::fs {

namespace {

// Turns a JSON or XML file into a struct value. The options are parsed first, because they settle
// the kind of file and with it which other options are allowed; then the text is read and trimmed.
// XML goes on to xml_to_struct. JSON is rid of trailing commas where allowed, parsed, narrowed to
// a named node if one is given, and converted. The text and the parsed document are changed in
// place along the way, so the order of the steps matters.
enum class struct_file { json, xml };

// attributes and suffix are used for XML only; comments, inf_nan and trailing_commas for JSON
// only.
struct readstruct_options {
    struct_file kind = struct_file::json;
    std::string node_name;
    bool attributes = true;
    std::string suffix = "Attribute";
    bool comments = true, inf_nan = true, trailing_commas = true;
};

// The first call measures and the second writes. The string is made one byte longer for the
// terminator, which pop_back removes; a failed measurement gives an empty string.
std::string format2(const char* format, const std::string& a, const std::string& b) {
    const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, a.c_str(), b.c_str());
    out.pop_back();
    return out;
}

[[noreturn]] void fail(const char* id, const std::string& text) {
    throw std::invalid_argument(formatText(tr(id), text.c_str()));
}

// From the last dot of the last path component; none for a leading dot only, "." and "..".
std::string file_extension(const std::string& path) {
    // Only the part after the last slash counts, so data.d/run gives nothing. a/b.tar.gz gives
    // .gz, and .json alone gives nothing.
    const std::size_t slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || last == "..") return "";
    return last.substr(dot);
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string readstruct_read_file(const std::string& name, struct_file kind) {
    std::ifstream in;
    if (name.find('\0') == std::string::npos) in.open(name, std::ios::binary);
    if (!in) fail("找不到或无法打开 '%s'。请检查路径和文件名或文件权限。", name);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = std::move(buffer).str();
    std::size_t first = 0, last = text.size();
    while (first < last && is_space(text[first])) ++first;
    while (last > first && is_space(text[last - 1])) --last;
    // A file of nothing but white space is refused here, so the parsers get at least one other
    // character.
    if (first == last) fail(kind == struct_file::json ? "无效的 JSON 文件：%s。" : "无效的 XML 文件：%s。", name);
    if (first > 0 || last < text.size()) text = text.substr(first, last - first);
    return text;
}

readstruct_options readstruct_parse_options(const inputs_t& in, const std::string& name) {
    internal::NameValueParser parser;
    // Options without support are registered all the same, so that giving one leads to the
    // specific message further down.
    parser.add_string_option("FileType", "");
    parser.add_string_option("DateLocale", "");
    parser.add_string_option("StructNodeName", "");
    parser.add_string_option("StructSelector", "");
    parser.add_generic_object_option("WebOptions", std::make_shared<za_obj>());
    parser.add_logical_option("ImportAttributes", true);
    parser.add_string_option("AttributeSuffix", "Attribute");
    parser.add_string_vec_option("RegisteredNamespaces");
    parser.add_string_opt_option("ParsingMode", {"lenient", "strict"});
    parser.add_logical_option("AllowComments", true);
    parser.add_logical_option("AllowInfAndNaN", true);
    parser.add_logical_option("AllowTrailingCommas", true);
    const auto values = parser.parse(in, 1);
    auto text = [&](const char* key) { return std::get<std::string>(values.at(key)); };
    auto flag = [&](const char* key) { return std::get<bool>(values.at(key)); };
    auto given = [&](const char* key) { return !parser.is_default_value(key); };

    readstruct_options o;
    const std::string type = text("FileType");
    // FileType takes precedence over the extension, so data.txt can be read with FileType json.
    // With another value, the empty default included, the extension decides, compared with case.
    if (type == "xml" || type == "json") {
        o.kind = type == "xml" ? struct_file::xml : struct_file::json;
    } else {
        const std::string ext = file_extension(name);
        if (ext == ".json")
            o.kind = struct_file::json;
        else if (ext == ".xml")
            o.kind = struct_file::xml;
        else if (!ext.empty())
            fail("'%s' 为无法识别的文件扩展名。请为 \"FileType\" 指定值，以读取扩展名无法识别的文件。", ext);
        else
            fail("\"无法时别 '%s' 文件类型。请为 \"FileType\" 指定值或指定文件为 '.json' 或 '.xml' 文件扩展名。", name);
    }
    for (const char* key : {"DateLocale", "StructSelector", "WebOptions", "RegisteredNamespaces"})
        if (given(key)) fail("readstruct 暂不支持指定 '%s' 参数。\n", key);
    if (o.kind == struct_file::xml) {
        for (const char* key : {"ParsingMode", "AllowComments", "AllowInfAndNaN", "AllowTrailingCommas"})
            if (given(key)) fail("XML 的 readstruct 不支持 '%s'。", key);
    } else {
        for (const char* key : {"ImportAttributes", "AttributeSuffix"})
            if (given(key)) fail("JSON 的 readstruct 不支持 '%s'。", key);
    }
    o.node_name = text("StructNodeName");
    // Index 0 is lenient, the first entry of the option's list. The mode sets the default of the
    // three flags and a flag that is given overrides it: strict with AllowComments true allows
    // comments, but neither special numbers nor trailing commas.
    const bool base = !given("ParsingMode") || std::get<int>(values.at("ParsingMode")) == 0;
    o.comments = given("AllowComments") ? flag("AllowComments") : base;
    o.inf_nan = given("AllowInfAndNaN") ? flag("AllowInfAndNaN") : base;
    o.trailing_commas = given("AllowTrailingCommas") ? flag("AllowTrailingCommas") : base;
    o.attributes = flag("ImportAttributes");
    o.suffix = text("AttributeSuffix");
    return o;
}

// One pass that knows string literals and their escapes: a comma followed by white space and a
// closing brace or bracket is dropped together with the white space.
void json_strip_trailing_commas(std::string& text) {
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i;
            // A backslash also skips the character after it, so an escaped quote does not end the
            // literal. The literal is copied whole, which protects the commas inside it; one
            // without a closing quote is copied to the end of the text.
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            out.append(text, start, (i < n ? i + 1 : n) - start);
            continue;
        }
        if (c == ',') {
            std::size_t j = i + 1;
            while (j < n && is_space(text[j])) ++j;
            if (j < n && (text[j] == '}' || text[j] == ']')) {
                // The loop's ++i then lands on the closing bracket, which is copied next: [1,2, ]
                // becomes [1,2].
                i = j - 1;
                continue;
            }
        }
        out.push_back(c);
    }
    text = std::move(out);
}

// Only null, {} and [] count as empty; an empty string, zero or false is a value.
bool is_empty_json(const ordered_json& v) { return v.is_null() || (v.is_structured() && v.empty()); }

// The first member called key, in document order; a match whose value is null or empty ends
// the search of the object holding it, which then counts as not found.
void json_find_node(ordered_json& v, const std::string& key) {
    // v is replaced by the match, or by null if there is none. The search goes depth first, so in
    // {"a":{"k":1},"k":2} the key k gives 1, the match inside a. Branches searched in vain are
    // overwritten with null, so the document cannot serve a second search.
    if (v.is_object()) {
        for (auto& [name, member] : v.get_ref<ordered_json::object_t&>()) {
            if (name == key) {
                // member lives inside v, so it is moved to a local first; assigning it to v
                // directly could destroy the source during the assignment.
                ordered_json found = std::move(member);
                v = std::move(found);
                return;
            }
            if (member.is_structured()) {
                json_find_node(member, key);
                if (!is_empty_json(member)) {
                    ordered_json found = std::move(member);
                    v = std::move(found);
                    return;
                }
            }
        }
    } else if (v.is_array()) {
        for (ordered_json& e : v.get_ref<ordered_json::array_t&>()) {
            if (!e.is_structured()) continue;
            json_find_node(e, key);
            if (!is_empty_json(e)) {
                ordered_json found = std::move(e);
                v = std::move(found);
                return;
            }
        }
    }
    v = nullptr;
}

std::shared_ptr<za_obj> read_json_struct(std::string& text, const std::string& file, const readstruct_options& o) {
    JsonDecodeState state;
    json_parse_result parsed;
    try {
        // Trailing commas go first, so that the special literals are recorded from the same text
        // that is then parsed.
        if (o.trailing_commas) json_strip_trailing_commas(text);
        if (o.inf_nan) record_json_special_literals(state, text);
        json_parse_options options;
        options.duplicates = json_duplicates::keep_last;
        options.ignore_comments = o.comments;
        parsed = parse_json_keeping_keys(text, state, options);
    } catch (const std::exception&) {
        // An exception from the steps above ends in the same message as an error the parser
        // reports.
        parsed.error = "invalid";
    }
    if (!parsed.error.empty()) fail("请验证 '%s' 是否包含有效的 JSON 内容。", file);
    ordered_json& doc = parsed.document;
    auto empty_struct = [](long rows, long cols) {
        return std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(rows, cols));
    };
    // A named node that is missing, null, {} or [] is an error, whereas a whole document of that
    // form is accepted below.
    if (!o.node_name.empty()) {
        json_find_node(doc, o.node_name);
        if (is_empty_json(doc)) throw std::invalid_argument(node_not_found(file, o.node_name));
        return json_to_value(doc, true);
    }
    // {} becomes a 1 x 1 struct without fields and [] a 1 x 0 struct; null becomes a 1 x 1 struct
    // with the field Element.
    if (doc.is_object() && doc.empty()) return empty_struct(1, 1);
    if (doc.is_array() && doc.empty()) return empty_struct(1, 0);
    if (doc.is_null()) {
        auto s = empty_struct(1, 1);
        (*s->payload<structure>().create_field_table("Element"))[0] = std::make_shared<za_obj>("");
        return s;
    }
    return json_to_value(doc, true);
}

}  // namespace

std::string node_not_found(const std::string& file, const std::string& node_name) {
    return format2(tr("在文件 \"%1$s\" 中找不到名为 \"%2$s\" 的元素节点。\"StructNodeName\" 必须引用有效的元素节点名称。"),
                   file, node_name);
}

void builtin_readstruct(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    if (!is_text_arg(*in[0])) arg_error("\"filename\" 必须为字符串标量或字符向量。");
    const std::string file = in[0]->as_string();
    // Errors in the options surface before the file is opened.
    const readstruct_options o = readstruct_parse_options(in, file);
    std::string text = readstruct_read_file(file, o.kind);
    std::shared_ptr<za_obj> result;
    if (o.kind == struct_file::xml) {
        xml_strip_tag_whitespace(text);
        result = xml_to_struct(text, file, o.node_name, o.attributes, o.suffix);
    } else {
        result = read_json_struct(text, file, o);
    }
    out[0] = std::move(result);
}

}  // namespace zelv::fs
