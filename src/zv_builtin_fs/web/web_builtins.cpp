// webread, websave and webwrite with their help texts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unordered_map>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../media/content_kind.hpp"
#include "web_core.hpp"

namespace zelv::fs {

// Implements webread, websave and webwrite on top of the shared web core, and registers them with
// their help texts. Each call starts from the default options, merges in its arguments, performs
// the request with one possible retry, and then hands the response on. webread and webwrite
// determine a content kind and convert the body into values, while websave works out a full path
// and writes the raw bytes there. The helpers ahead of the builtins choose the kind, build the
// file name, replace the target file and convert the encoding.
std::string kind_from_media_type(const std::string& media_type) {
    static const std::unordered_map<std::string, std::string> kinds = {
        {"text/plain", "text"},
        {"text/html", "text"},
        {"text/xml", "text"},
        {"application/xml", "text"},
        {"application/javascript", "text"},
        {"application/x-javascript", "text"},
        {"application/x-www-form-urlencoded", "text"},
        {"text/csv", "table"},
        {"application/json", "json"},
    };
    // The match is exact, and an unlisted type gives an empty string, which sends webread on to
    // the URL and then to the bytes.
    const auto it = kinds.find(media_type);
    return it == kinds.end() ? std::string() : it->second;
}

std::string kind_from_url_extension(const std::string& url) {
    static const std::unordered_map<std::string, std::string> kinds = {
        {"jpg", "image"}, {"jpeg", "image"}, {"png", "image"},  {"gif", "image"},  {"bmp", "image"},
        {"svg", "image"}, {"webp", "image"}, {"ico", "image"},  {"tiff", "image"}, {"csv", "table"},
        {"json", "json"}, {"xml", "xmldom"}, {"txt", "text"},   {"html", "text"},  {"htm", "text"},
        {"css", "text"},  {"js", "text"},
    };
    const auto dot = url.rfind('.');
    if (dot == std::string::npos) return {};
    const auto q = url.find('?');
    std::string ext = q != std::string::npos && q > dot ? url.substr(dot + 1, q - dot - 1) : url.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto it = kinds.find(ext);
    return it == kinds.end() ? std::string() : it->second;
}

std::string resolve_save_file_name(const std::string& name, const std::string& url, const std::string& content_type) {
    // Refused first, because name.front() below needs at least one character.
    if (name.empty()) arg_error("指定的文件名称不能为空。");
    namespace stdfs = std::filesystem;
    const bool absolute = name.front() == '/';
    std::string joined = absolute ? name : stdfs::current_path().string() + "/" + name;
    // Generic form: runs of separators collapse to one.
    std::string out;
    for (char c : joined)
        if (!(c == '/' && !out.empty() && out.back() == '/')) out += c;
    // With a query in the address the name is used as given, without an added extension.
    if (url.find('?') != std::string::npos) return out;
    const std::string last = out.substr(out.find_last_of('/') + 1);
    std::string f;
    const auto fdot = last.rfind('.');
    // A name whose only dot is the first character, such as ".profile", counts as having no
    // extension.
    if (fdot != std::string::npos && fdot != 0 && last != "." && last != "..") f = last.substr(fdot);
    const std::string segment = url.substr(url.rfind('/') + 1);
    const auto udot = segment.rfind('.');
    const std::string u = udot == std::string::npos ? std::string() : segment.substr(udot);
    // For content other than HTML, the extension from the address is added only to a name that has
    // none: "data" saved from ".../t.csv" becomes "data.csv".
    if (content_type.find("html") == std::string::npos) {
        if (!u.empty() && f.empty()) out += u;
    } else if (f != ".htm" && f != ".html") {
        // HTML content gets an HTML ending even after another extension, so "page.txt" becomes
        // "page.txt.html". The comparison is case-sensitive.
        out += u == ".htm" ? ".htm" : ".html";
    }
    return out;
}

namespace {

// Read without changing it: umask() would change it for every thread for a moment.
mode_t process_umask() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    // The common mask 022 remains in use when the status file cannot be opened or has no Umask
    // line.
    unsigned mask = 022;
    if (f) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
        std::fclose(f);
    }
    return static_cast<mode_t>(mask);
}

}  // namespace

void write_body_to_file(std::string_view body, const std::string& path) {
    // Written beside the target under a unique name and renamed over it only once complete, so a
    // failed write leaves an existing file as it was.
    const auto slash = path.find_last_of('/');
    // The temporary file goes into the target's own folder because rename cannot cross file
    // systems.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string temp = folder + ".websave_XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw std::invalid_argument(formatText(tr("打开输出文件 '%s' 失败，请检查文件写入权限。"), path.c_str()));
    bool ok = true;
    // write may take only part of the data, so each round continues at done. An interrupted call
    // is repeated, and a result of 0 counts as failure, which keeps the loop from spinning.
    for (std::size_t done = 0; ok && done < body.size();) {
        const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // mkstemp gives 0600; a saved file gets the usual mode under the umask.
    ok = ::fchmod(fd, 0666 & ~process_umask()) == 0 && ok;
    // close stands left of && so that it runs even after an earlier failure; the other order would
    // leak the descriptor.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        throw std::invalid_argument(formatText(tr("写入文件 '%s' 时发生错误。"), path.c_str()));
    }
}

std::string convert_body_encoding(std::string_view body, const std::string& encoding) {
    // The function is looked up on the first call and kept for later ones.
    static BuiltinFunction native2unicode = nullptr;
    if (!native2unicode) native2unicode = lookup_builtin_function("native2unicode");
    // The bytes as uint8: native2unicode reads them as they are.
    auto* bytes = new matrix<unsigned char>(1L, static_cast<long>(body.size()));
    std::copy(body.begin(), body.end(), bytes->data());
    inputs_t in{std::make_shared<const za_obj>(ZA_UINT8, bytes), std::make_shared<const za_obj>(encoding)};
    // One output slot is prepared for the builtin to fill, and it is read back as text below.
    outputs_t out{za_obj::make_void()};
    native2unicode(in, out);
    return out[0]->as_string();
}

namespace {

void builtin_webread(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 3);
    web_option_map options = default_web_options();
    std::string url;
    prepare_web_call(in, url, options, 0);
    web_response response = perform_with_retry(url, options, {}, true);
    const content_type_parts type = parse_content_type(response.content_type);
    // An explicit CharacterEncoding option overrides the charset of the response. If the result is
    // still "auto", the body is not converted.
    const std::string wanted = first_web_option(options, "CharacterEncoding");
    const std::string encoding = wanted != "auto" ? wanted : type.charset;
    std::string kind = kind_from_media_type(type.media_type);
    if (kind.empty()) {
        kind = kind_from_url_extension(url);
        // Only raster formats are decoded: an address naming another image format (SVG) leaves
        // the kind to the bytes.
        if (kind == "image" && raster_image_format(std::string(response.body.view().substr(0, 16))).empty())
            kind.clear();
    }
    // Detection runs before the encoding conversion, so it sees the bytes as they were received.
    if (kind.empty()) kind = detectContentType(std::string(response.body.view()));
    if (encoding != "auto") response.body.assign(convert_body_encoding(response.body.view(), encoding));
    convert_web_response(out, response, url, first_web_option(options, "ContentType"), kind);
}

void builtin_websave(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    web_option_map options = default_web_options();
    std::string name;
    // A failed text conversion is reported as a problem with the filename argument instead of with
    // the conversion's own message.
    try {
        name = in[0]->as_string();
    } catch (const std::exception&) {
        arg_error("filename 必须为字符向量或字符串标量。");
    }
    std::string url;
    prepare_web_call(in, url, options, 1);
    const web_response response = perform_with_retry(url, options, {}, true);
    // Checked before anything is written, so an error page never replaces an existing file.
    if (response.status < 200 || response.status > 299) throw_status_error(response.status, url);
    const std::string path = resolve_save_file_name(name, url, response.content_type);
    write_body_to_file(response.body.view(), path);
    // Returns the path really written, which may have gained a folder or an extension over the
    // name given.
    out[0] = char_value(path);
}

// An empty char array of any shape also counts as a row.
bool is_char_row(const za_obj& v) {
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
}

bool is_string_scalar(const za_obj& v) { return v.type() == ZA_STRING && v.payload<matrix<std::string>>().size() == 1; }

// Fills url, options and body from the arguments. One value besides the address is sent as the
// data itself, several are taken as name-value pairs, and none leaves the body empty.
void build_post_body(const inputs_t& in, std::string& url, web_option_map& options, std::string& body) {
    url = url_from_argument(*in[0]);
    std::shared_ptr<const za_obj> object;
    const std::size_t k_options = find_weboptions_argument(in, object);
    read_weboptions_object(options, object);
    if (first_web_option(options, "RequestMethod") == "get")
        arg_error("options.RequestMethod 应具有值 'post'。请使用函数 WEBREAD 从 Web 服务获取数据或者将 options.RequestMethod 设置为值 'post'。");
    // Counts the arguments other than the address and the options object. Index 0 is the address,
    // so k_options == 0 can mean that no options were given: url, data, options has size 3 and
    // gives k = 1.
    const std::size_t k = in.size() - 1 - (k_options != 0 ? 1 : 0);
    if (k < 1) return;
    if (k == 1) {
        // The options object may come before the data, which then sits at index 2.
        const za_obj& data = *in[k_options == 1 ? 2 : 1];
        const std::string m = first_web_option(options, "MediaType");
        const auto cannot_send = [&] {
            throw std::invalid_argument(formatText(tr("不能指定 options.MediaType 为 '%s' 发送当前数据。"), m.c_str()));
        };
        bool json = m.find("json") != std::string::npos || m.find("javascript") != std::string::npos;
        // Under "auto", a char row or a string scalar is sent unchanged as a form and other values
        // become JSON, except that a char array with several rows is refused.
        if (!json && m == "auto") {
            if (data.type() == ZA_CHAR) {
                if (!is_char_row(data)) cannot_send();
                body = data.as_string();
                set_web_option(options, "MediaType", {"application/x-www-form-urlencoded"});
            } else if (is_string_scalar(data)) {
                body = data.as_string();
                set_web_option(options, "MediaType", {"application/x-www-form-urlencoded"});
            } else {
                json = true;
            }
        } else if (!json) {
            const int t = data.type();
            // The range test relies on the numeric type codes from ZA_INT8 to ZA_COMPLEX_SINGLE
            // being contiguous, with logical tested separately.
            if ((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL)
                throw std::invalid_argument(formatText(tr("不允许对数值或逻辑数据使用媒体类型 '%s'。"), m.c_str()));
            if (t == ZA_STRUCT || t == ZA_CELL)
                arg_error("options.MediaType 应为 JSON 媒体类型，例如 'application/json' 或 'application/javascript'。");
            if (is_char_row(data) || is_string_scalar(data)) body = data.as_string();
            else cannot_send();
        }
        if (json) {
            const std::string encoding = first_web_option(options, "CharacterEncoding");
            if (encoding.empty() || encoding == "auto") set_web_option(options, "CharacterEncoding", {"UTF-8"});
            // m still holds the media type from before any change, so a JSON type chosen by the
            // caller is kept.
            if (m == "auto") set_web_option(options, "MediaType", {"application/json"});
            body = encode_json_text(in[k_options == 1 ? 2 : 1]);
        }
        return;
    }
    // Names and values must pair up: a call with url, "a", 1, "b" has k = 3 and is refused.
    if (k % 2 != 0) arg_error("每个 postName 必须指定对应的 postValue。");
    if (first_web_option(options, "MediaType") == "auto")
        set_web_option(options, "MediaType", {"application/x-www-form-urlencoded"});
    const int format = parse_array_format(first_web_option(options, "ArrayFormat"));
    if (format < 0) arg_error("ArrayFormat 值必须和 'csv', 'json', 'php', 'repeating' 中的一个匹配。");
    // Pairs start at index 1, after the address, and k_options lets the builder recognise the
    // options object among them.
    body = build_query_string(in, k_options, format, 1);
}

void builtin_webwrite(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    web_option_map options = default_web_options();
    std::string url, body;
    build_post_body(in, url, options, body);
    web_response response = perform_with_retry(url, options, body, false);
    // Unlike webread, the kind comes from the bytes alone, without the media type or the address.
    const std::string kind = detectContentType(std::string(response.body.view()));
    convert_web_response(out, response, url, first_web_option(options, "ContentType"), kind);
}

const builtin_row web_table[] = {
    {"webread", builtin_webread,
     "\nwebread 从 RESTful Web 服务读取内容。\n\n    data = webread(url) 读取 url 处的内容。\n"
     "    data = webread(url, QueryName1, QueryValue1, ..., QueryNameN, QueryValueN) 将名称-值对作为查询参数追加到 url。\n"
     "    data = webread(___, options) 使用 weboptions 对象指定的 HTTP 请求选项。\n"
     "    [data, colormap, alpha] = webread(___) 读取图像：数据、颜色图与 alpha 通道。\n"
     "    [data, Fs] = webread(___) 读取音频：样本与采样率。\n\n"
     "    例如 webread('https://example.com/', weboptions('UserAgent', 'reader/1.0')) 读取网页。\n"},
    {"websave", builtin_websave,
     "\nwebsave 将 RESTful Web 服务返回的内容保存到文件。\n\n"
     "    outfilename = websave(filename, url) 将 url 处的内容保存到 filename 并返回完整路径。\n"
     "    outfilename = websave(filename, url, QueryName1, QueryValue1, ..., QueryNameN, QueryValueN) 将名称-值对作为查询参数追加到 url。\n"
     "    outfilename = websave(___, options) 使用 weboptions 对象指定的 HTTP 请求选项。\n"},
    {"webwrite", builtin_webwrite,
     "\nwebwrite 向 RESTful Web 服务写入数据。\n\n"
     "    response = webwrite(url, PostName1, PostValue1, ..., PostNameN, PostValueN) 将名称-值对作为内容发送并返回响应。\n"
     "    response = webwrite(url, data) 将 data 发送到服务。\n"
     "    response = webwrite(___, options) 使用 weboptions 对象指定的 HTTP 请求选项。\n"},
};

// Constructed during static initialisation, after the table defined above it in this file, so the
// rows are registered without an explicit call.
const builtin_table_registrar registrar{web_table};

}  // namespace

}  // namespace zelv::fs
