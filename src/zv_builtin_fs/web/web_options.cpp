// The option record of the web builtins, the weboptions argument, the URL checks and the query
// strings built from name-value arguments.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <regex>

#include <zelvara/zv_builtin_base/classdef_meta.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "web_core.hpp"

namespace zelv::fs {

// Turns builtin arguments into a request address and an option map. prepare_web_call drives the
// path: it checks the URL, lays the properties of a weboptions object over the map it is given,
// and appends the remaining arguments as a query string. The option map holds a list of strings
// under each name, whatever the property's own type, so numbers pass through as text. Error texts
// with numbered arguments go through format_message, which measures the text with one vsnprintf
// pass and writes it with a second.
std::string format_message(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy, taken before the
    // first one runs.
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

web_option_map default_web_options() {
    return {
        {"CharacterEncoding", {"auto"}}, {"UserAgent", {"zelvara"}}, {"Timeout", {"5"}},
        {"Username", {""}},              {"RealPassword", {""}},     {"KeyName", {""}},
        {"KeyValue", {""}},              {"ContentType", {"auto"}},  {"ContentReader", {""}},
        {"MediaType", {"auto"}},         {"RequestMethod", {"auto"}}, {"ArrayFormat", {"csv"}},
        {"HeaderFields", {}},            {"CertificateFilename", {"default"}},
    };
}

std::vector<std::string> web_option(const web_option_map& options, const std::string& name) { return options.at(name); }

std::string first_web_option(const web_option_map& options, const std::string& name) {
    const auto& list = options.at(name);
    return list.empty() ? std::string() : list.front();
}

void set_web_option(web_option_map& options, const std::string& name, std::vector<std::string> list) {
    options[name] = std::move(list);
}

namespace {

// The slot is a static of the calling function, so a successful lookup is done once and then
// reused.
BuiltinFunction cached_builtin(BuiltinFunction& slot, const char* name) {
    // A failed lookup throws and leaves the slot empty, so the next call tries again.
    if (!slot) slot = lookup_builtin_function(name);
    return slot;
}

}  // namespace

void value_to_strings(const std::shared_ptr<const za_obj>& value, std::vector<std::string>& list) {
    static BuiltinFunction string_fn = nullptr;
    inputs_t in{value};
    outputs_t out{za_obj::make_void()};
    cached_builtin(string_fn, "string")(in, out);
    internal::as_string_vector(list, out[0], true);
}

// Returns the argument's position, with 0 standing for none; build_query_string and
// prepare_web_call read it the same way. When nothing is found, object keeps what the caller put
// there.
std::size_t find_weboptions_argument(const inputs_t& inputs, std::shared_ptr<const za_obj>& object) {
    std::size_t found = 0;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        const auto& v = inputs[k];
        if (!v || v->type() != ZA_CLASS) continue;
        const auto meta = get_classdef_meta(v);
        if (!meta || meta->classname() != "weboptions") break;
        if (found != 0 || !v->payload<zelv::object>().is_scalar()) arg_error("options 必须为标量。");
        found = k;
        object = v;
    }
    return found;
}

// A property with a stored value replaces the map's entry as a whole; one without is skipped, so
// the entry already in the map stays.
void read_weboptions_object(web_option_map& options, const std::shared_ptr<const za_obj>& value) {
    if (!value) return;
    const auto& obj = value->payload<zelv::object>();
    for (const std::string& name : obj.meta()->all_properties()) {
        // Dependent properties store nothing.
        const auto* table = obj.get_property(name);
        if (!table || table->size() == 0 || !(*table)[0]) continue;
        std::vector<std::string> list;
        value_to_strings((*table)[0], list);
        options[name] = std::move(list);
    }
}

// Works byte by byte, so a UTF-8 character turns into one escape per byte: é, the bytes C3 A9,
// comes out as %C3%A9. A space becomes '+' before the table of safe characters is asked, and a
// literal '+' becomes %2B unless extra_safe lists it.
std::string percent_encode(const std::string& text, const std::string& extra_safe) {
    std::array<bool, 256> safe{};
    for (unsigned char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~") + extra_safe)
        safe[c] = true;
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (safe[c]) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void validate_web_url(std::string& url) {
    url = internal::strtrim_space(url);
    if (url.empty()) arg_error("url 应为非空。");
    const auto sep = url.find("://");
    const std::string scheme = sep == std::string::npos ? std::string() : url.substr(0, sep);
    if (scheme != "http" && scheme != "https")
        throw std::invalid_argument(format_message(tr("不支持 url '%1$s' 中指定的 '%2$s' 协议。使用协议 'http://' 或 'https://' 指定 URL。"),
                                                   url.c_str(), scheme.c_str()));
    static const std::regex host_pattern("(https?://)?([^/?#]+)?(?:.*)?", std::regex::ECMAScript);
    std::smatch m;
    if (std::regex_match(url, m, host_pattern) && (!m[2].matched || m[2].length() == 0))
        throw std::invalid_argument(formatText(tr("url '%s' 的主机名不能为空。"), url.c_str()));
}

std::string url_from_argument(const za_obj& value) {
    if (!is_text_arg(value)) arg_error("url 必须为字符向量或字符串标量。");
    std::string url = value.as_string();
    validate_web_url(url);
    const auto p = url.find_first_of("?#");
    if (p != std::string::npos && p + 1 < url.size())
        url = url.substr(0, p) + percent_encode(url.substr(p), "+!#/?=&%:,");
    return url;
}

std::string query_separator(const std::string& url) {
    if (url.empty()) return {};
    if (url.find('?') == std::string::npos) return "?";
    if (url.back() == '?' || url.back() == '&') return {};
    return "&";
}

std::string serialize_query_parameter(const query_parameter& p) {
    static const std::string extra = "!$'()*,;:@/?";
    auto enc = [&](const std::string& s) { return p.raw ? s : percent_encode(s, extra); };
    const std::string name = enc(p.name);
    // With no values, formats up to array_json still write the '=', the others send the bare name.
    if (p.values.empty()) return p.format <= array_json ? name + "=" : name;
    auto joined = [&](const char* sep) {
        std::string s;
        for (std::size_t i = 0; i < p.values.size(); ++i) s += (i ? sep : "") + enc(p.values[i]);
        return s;
    };
    if (p.values.size() == 1) return name + "=" + enc(p.values[0]);
    switch (p.format) {
    case array_json: return name + "=%5B" + joined(",") + "%5D";
    // The separator carries the next name: a with the values 1 and 2 gives a%5B%5D=1&a%5B%5D=2,
    // where %5B%5D is the encoded "[]".
    case array_php: return name + "%5B%5D=" + joined(("&" + name + "%5B%5D=").c_str());
    case array_repeating: return name + "=" + joined(("&" + name + "=").c_str());
    default: return name + "=" + joined(",");
    }
}

void check_query_datetime(const za_obj& value) {
    const auto& elements = value.payload<datetime>().data();
    for (long i = 0; i < elements.size(); ++i)
        if (datetime::is_NaT(elements[i])) arg_error("查询参数不能为缺失的日期时间值。");
}

// Arguments from first on alternate between names and values, and n counts them without the
// options object, so that object may stand anywhere among them. A name waits in name until its
// value arrives; prepare_web_call has made sure the count is even.
std::string build_query_string(const inputs_t& inputs, std::size_t options_index, int format, std::size_t first) {
    std::string out, name;
    std::size_t n = 0;
    for (std::size_t a = first; a < inputs.size(); ++a) {
        if (a == options_index && options_index != 0) continue;
        const auto& v = inputs[a];
        std::vector<std::string> list;
        if (internal::isCharArrayOrStringArrayOrCharCellArray(v)) {
            internal::as_string_vector(list, v, true);
        } else {
            const int t = v->type();
            if (!((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_DATETIME))
                arg_error("仅支持将字符串数组、数值、逻辑值或 datetime 值作为指定的查询参数。");
            if (t == ZA_DATETIME) check_query_datetime(*v);
            value_to_strings(v, list);
        }
        if (n % 2 == 0) {
            if (list.size() != 1) arg_error("查询参数 name 应当为标量。");
            name = list[0];
            if (!name.empty() && name[0] == '&') name.erase(0, 1);
            // The separator is added by prepare_web_call, so a '?' typed before the first name is
            // dropped: "?q" becomes "q".
            if (n == 0 && !name.empty() && name[0] == '?') name.erase(0, 1);
        } else {
            // Values fall on n = 1, 3, 5, so the first pair gets no '&'.
            if (n > 1) out += '&';
            out += serialize_query_parameter({name, std::move(list), format, false});
        }
        ++n;
    }
    return out;
}

// The index is handed on as the format, so the order of names must follow the array_ constants
// that serialize_query_parameter compares with; -1 means no match.
int parse_array_format(const std::string& text) {
    static const char* const names[] = {"csv", "json", "php", "repeating"};
    for (int k = 0; k < 4; ++k)
        if (text == names[k]) return k;
    return -1;
}

void prepare_web_call(const inputs_t& inputs, std::string& url, web_option_map& options, std::size_t url_index) {
    url = url_from_argument(*inputs[url_index]);
    std::shared_ptr<const za_obj> object;
    const std::size_t k = find_weboptions_argument(inputs, object);
    // The object must be merged before MediaType and ArrayFormat are read below.
    read_weboptions_object(options, object);
    // Counts what follows the URL less the options object: for url, "q", "x", options it is 4 - 0
    // - 1 - 1 = 2.
    const std::size_t c = inputs.size() - url_index - 1 - (k != 0 ? 1 : 0);
    if (c % 2 != 0) arg_error("每个 queryName 必须指定对应的 queryValue。");
    if (c == 0) return;
    url += query_separator(url);
    const std::string media = first_web_option(options, "MediaType");
    if (media != "auto" && media != "application/x-www-form-urlencoded")
        arg_error("对于名称-值对组，options.MediaType 必须为 'auto' 或 'application/x-www-form-urlencoded'。");
    const int format = parse_array_format(first_web_option(options, "ArrayFormat"));
    if (format < 0) arg_error("ArrayFormat 值必须和 'csv', 'json', 'php', 'repeating' 中的一个匹配。");
    url += build_query_string(inputs, k, format, url_index + 1);
}

}  // namespace zelv::fs
