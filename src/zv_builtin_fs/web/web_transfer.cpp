// One HTTP request of the web builtins through libcurl's easy interface, synchronous.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include <boost/beast/http/status.hpp>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../deferred_libraries.hpp"
#include "../json/json_builtins.hpp"
#include "web_core.hpp"

namespace zelv::fs {

namespace {

// Carries out a blocking HTTP exchange and hands back status, content type and body.
// perform_with_retry is the outer layer and calls perform_web_request, which sets up a
// curl_request through prepare_web_request, lets libcurl feed append_response_bytes, and then
// reads the result from the handle. The received bytes gather in a web_body, which take_text can
// later give away, often without a copy. Buffers that libcurl only points at, such as the header
// list, the request body and the sink, must live until the transfer has ended.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The easy handle and the header list of one request, released together on every path.
class curl_request {
public:
    curl_request() : handle_(curl_easy_init()) {
        if (!handle_) throw std::runtime_error(tr("创建 HTTP 请求失败。"));
    }
    ~curl_request() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(handle_);
    }
    curl_request(const curl_request&) = delete;
    curl_request& operator=(const curl_request&) = delete;

    CURL* handle() const { return handle_; }
    void add_header(const std::string& line) {
        // curl_slist_append returns null when it runs out of memory and leaves the old list alone,
        // so headers_ is replaced only on success and the destructor still frees what was there.
        if (curl_slist* grown = curl_slist_append(headers_, line.c_str())) headers_ = grown;
        else throw std::bad_alloc();
    }
    curl_slist* headers() const { return headers_; }

private:
    CURL* handle_;
    curl_slist* headers_ = nullptr;
};

// State handed to the write callback through CURLOPT_WRITEDATA; sized makes the announced length
// count once, at the first chunk.
struct response_sink {
    CURL* handle;
    web_body* body;
    bool sized = false;
};

// Bodies up to this size are reserved whole from the announced length; beyond it the body
// grows as the bytes come, so a false length cannot make the reserve fail.
constexpr curl_off_t max_reserve = curl_off_t(1) << 30;

// Each chunk goes straight into the body's block; a chunk that finds no memory ends the
// transfer with a write error.
std::size_t append_response_bytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<response_sink*>(user);
    if (!sink->sized) {
        sink->sized = true;
        curl_off_t length = -1;
        // A compressed body's announced length is that of the compressed bytes.
        if (curl_easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0 &&
            length <= max_reserve)
            sink->body->reserve(static_cast<std::size_t>(length));
    }
    // libcurl takes a count other than the one it offered as a failure, so 0 stops the transfer.
    // The result of the reserve above can be ignored because append grows the block itself.
    return sink->body->append(data, size * count) ? size * count : 0;
}

// Non-ASCII characters of the address percent-encoded as UTF-8; ASCII bytes as they are but
// the space, which libcurl refuses in an address: it goes out as %20.
std::string escape_request_url(CURL* handle, const std::string& url) {
    std::string out;
    for (std::size_t k = 0; k < url.size();) {
        const auto c = static_cast<unsigned char>(url[k]);
        if (c == ' ') {
            out += "%20";
            ++k;
            continue;
        }
        if (c < 0x80) {
            out += url[k++];
            continue;
        }
        const int len = internal::byteCount(url[k]);
        if (len < 1) throw std::runtime_error(tr("URL 编码转换错误。"));
        // A sequence cut off at the end of the text is escaped as far as it goes, so the index
        // never runs past url.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(len), url.size() - k);
        char* esc = curl_easy_escape(handle, url.data() + k, static_cast<int>(n));
        if (!esc) throw std::bad_alloc();
        out += esc;
        curl_free(esc);
        k += n;
    }
    return out;
}

long parse_timeout(const std::string& text) {
    try {
        return std::stol(text);
    } catch (const std::exception&) {
        throw std::invalid_argument(formatText(tr("不能将 weboptions 的 'Timeout' 设为 %s。"), text.c_str()));
    }
}

// Fills the handle and the header list but sends nothing. body may be rewritten in the request
// charset, and CURLOPT_POSTFIELDS keeps a pointer to it, so the caller's string must stay
// unchanged until the transfer is over.
void prepare_web_request(curl_request& request, const std::string& url, const web_option_map& options,
                         std::string& body, bool is_read, bool with_credentials) {
    CURL* h = request.handle();
    const std::string address = escape_request_url(h, url);
    // libcurl copies string options such as this one, so address and the temporaries passed below
    // may end before the transfer starts.
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, append_response_bytes);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // A redirect loop must end, and a redirect may not lead to another protocol.
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, max_web_redirects);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, first_web_option(options, "UserAgent").c_str());
    curl_easy_setopt(h, CURLOPT_TIMEOUT, parse_timeout(first_web_option(options, "Timeout")));
    // Credentials are set only when asked for; perform_with_retry asks after a 401 answer.
    if (with_credentials) {
        const std::string user = first_web_option(options, "Username");
        const std::string password = first_web_option(options, "RealPassword");
        if (!user.empty() || !password.empty()) {
            curl_easy_setopt(h, CURLOPT_USERNAME, user.c_str());
            curl_easy_setopt(h, CURLOPT_PASSWORD, password.c_str());
        }
    }
    const std::string ca = first_web_option(options, "CertificateFilename");
    if (ca != "default") curl_easy_setopt(h, CURLOPT_CAINFO, ca.c_str());

    // The list holds the names in its first half and the values in the second: {"A", "B", "1",
    // "2"} sends "A: 1" and "B: 2". An odd length can't be paired and is refused.
    const auto& fields = options.at("HeaderFields");
    if (fields.size() % 2 != 0) arg_error("weboptions 的 'HeaderFields' size 不正确。");
    const std::string key_name = first_web_option(options, "KeyName");
    const std::string key_value = first_web_option(options, "KeyValue");
    if (key_name.empty() && !key_value.empty()) arg_error("options.KeyName 不应为空。");
    if (!key_name.empty() && !key_value.empty()) request.add_header(key_name + ":" + key_value);
    // Remember which headers the user has set, compared without regard to case, so that the
    // defaults below don't add a second one.
    bool own_accept = false, own_content_type = false;
    const std::size_t half = fields.size() / 2;
    for (std::size_t i = 0; i < half; ++i) {
        request.add_header(fields[i] + ": " + fields[half + i]);
        const std::string name = upper(fields[i]);
        own_accept = own_accept || name == "ACCEPT";
        own_content_type = own_content_type || name == "CONTENT-TYPE";
    }

    std::string method = first_web_option(options, "RequestMethod");
    if (method == "auto") method = is_read ? "get" : "post";
    method = upper(method);
    // The charset step must come before the body's length and address are given to libcurl, as it
    // replaces the string. With MediaType application/json and CharacterEncoding "auto" the body
    // goes out as UTF-8 under "application/json; charset=utf-8".
    if (!own_content_type && (method == "PUT" || method == "POST" || method == "PATCH")) {
        std::string t = first_web_option(options, "MediaType");
        if (is_text_media_type(t)) {
            std::string charset = first_web_option(options, "CharacterEncoding");
            if (charset == "auto") charset = "UTF-8";
            body = unicode_to_native(body, charset);
            t += "; charset=" + lower(charset);
        }
        if (!t.empty()) request.add_header("Content-Type: " + t);
    }
    if (!own_accept) {
        const std::string wanted = first_web_option(options, "ContentType");
        if (wanted == "auto" || wanted == "json") request.add_header("Accept: application/json, */*");
        else if (wanted == "xmldom") request.add_header("Accept: text/xml, */*");
    }
    if (request.headers()) curl_easy_setopt(h, CURLOPT_HTTPHEADER, request.headers());
    if (method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        // This changes only the method word of the request; the body, when there is one, comes
        // through POSTFIELDS, with its size set so that zero bytes inside don't end it.
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!body.empty()) {
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
        }
    }
}

BuiltinFunction cached_builtin(BuiltinFunction& slot, const char* name) {
    if (!slot) slot = lookup_builtin_function(name);
    return slot;
}

}  // namespace

// Makes room for n bytes in total, not n more. On failure the old block and its contents are
// untouched and the result is false.
bool web_body::reserve(std::size_t n) {
    if (n <= static_cast<std::size_t>(bytes_.capacity())) return true;
    try {
        matrix<char> grown = matrix<char>::for_overwrite({1L, static_cast<long>(n)});
        if (size_ > 0) std::memcpy(grown.data(), bytes_.data(), size_);
        bytes_ = std::move(grown);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool web_body::append(const char* data, std::size_t n) {
    if (n == 0) return true;
    const auto capacity = static_cast<std::size_t>(bytes_.capacity());
    // Growth at least doubles the block, so many small chunks cost few copies, and starts at 64
    // KiB. With 60000 bytes in a 65536 byte block, a chunk of 10000 asks for max(70000, 131072,
    // 65536) = 131072.
    if (size_ + n > capacity && !reserve(std::max({size_ + n, 2 * capacity, std::size_t(1) << 16}))) return false;
    std::memcpy(bytes_.data() + size_, data, n);
    // The first NUL is noted once, as an offset into the whole body; take_text cuts there without
    // searching again.
    if (first_nul_ == std::string_view::npos)
        if (const void* nul = std::memchr(data, '\0', n))
            first_nul_ = size_ + static_cast<std::size_t>(static_cast<const char*>(nul) - data);
    size_ += n;
    return true;
}

void web_body::assign(std::string_view bytes) {
    size_ = 0;
    first_nul_ = std::string_view::npos;
    if (!reserve(bytes.size())) throw std::bad_alloc();
    append(bytes.data(), bytes.size());
}

std::shared_ptr<za_obj> web_body::take_text() {
    const std::size_t n = std::min(first_nul_, size_);
    std::shared_ptr<za_obj> text;
    // The spare room allowed is an eighth of the text plus 64 KiB: 1000000 bytes of text may carry
    // 125000 + 65536 = 190536 unused bytes before the text is copied into a block of its own.
    if (n == 0) {
        text = char_value("");
    } else if (static_cast<std::size_t>(bytes_.capacity()) - n > n / 8 + (std::size_t(1) << 16)) {
        // Much more room than text (a body cut at a NUL, a false length): a block of its size.
        text = std::make_shared<za_obj>(bytes_.data(), 1L, static_cast<long>(n));
    } else {
        // Shrinks the row to the text in place, then moves the block, so a large body isn't held
        // twice.
        bytes_.reshape(1L, static_cast<long>(n));
        text = std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(std::move(bytes_)));
    }
    bytes_ = matrix<char>();
    size_ = 0;
    first_nul_ = std::string_view::npos;
    return text;
}

bool is_text_media_type(const std::string& media_type) {
    static const std::unordered_set<std::string> textual = {
        "application/xml", "application/json", "application/javascript", "application/ecmascript",
        "application/xhtml+xml", "application/x-www-form-urlencoded", "message/rfc822"};
    // Parameters and blanks go first and case is ignored: " TEXT/HTML ; charset=x" is tested as
    // "text/html".
    std::string t = media_type.substr(0, media_type.find(';'));
    const auto b = t.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    t = lower(t.substr(b, t.find_last_not_of(" \t") - b + 1));
    return t.rfind("text/", 0) == 0 || textual.count(t) != 0 || t.find("+xml") != std::string::npos;
}

std::string unicode_to_native(const std::string& text, const std::string& charset) {
    static BuiltinFunction unicode2native = nullptr;
    inputs_t in{std::make_shared<const za_obj>(text), std::make_shared<const za_obj>(charset)};
    outputs_t out{za_obj::make_void()};
    cached_builtin(unicode2native, "unicode2native")(in, out);
    const auto& bytes = out[0]->payload<matrix<unsigned char>>();
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(bytes.size()));
}

std::string encode_json_text(const std::shared_ptr<const za_obj>& value) {
    std::shared_ptr<za_obj> out;
    encode_json_text(*value, out, true, false);
    return out->as_string();
}

web_response perform_web_request(const std::string& url, const web_option_map& options, const std::string& body,
                                 bool is_read, bool with_credentials) {
    // Must come before curl_request, whose constructor already calls into libcurl.
    require_library(deferred_library::transfers);
    curl_request request;
    // Preparation may re-encode the body, and libcurl reads from this copy during the transfer;
    // the caller's text stays fit for a second attempt.
    std::string sent = body;
    prepare_web_request(request, url, options, sent, is_read, with_credentials);
    web_response response;
    response_sink sink{request.handle(), &response.body};
    curl_easy_setopt(request.handle(), CURLOPT_WRITEDATA, &sink);
    // Fewer, larger chunks for large bodies.
    curl_easy_setopt(request.handle(), CURLOPT_BUFFERSIZE, 512L * 1024);
    const CURLcode r = curl_easy_perform(request.handle());
    // The error codes mean that the transfer itself failed. An HTTP status such as 404 still
    // counts as CURLE_OK here and reaches the caller in response.status.
    switch (r) {
    case CURLE_OK: break;
    case CURLE_OPERATION_TIMEDOUT:
        throw std::runtime_error(formatText(tr("连接到 %s 超时，服务器未响应或需要将 weboptions.Timeout 设为更大的值。"), url.c_str()));
    case CURLE_COULDNT_CONNECT: throw std::runtime_error(formatText(tr("连接到 %s 失败，连接被拒绝。"), url.c_str()));
    case CURLE_SSL_CACERT_BADFILE: throw std::runtime_error(tr("不能加载 SSL CA 证书，缺失或格式错误。"));
    default: throw std::runtime_error(format_message(tr("HTTP 请求错误[%d]: %s"), static_cast<int>(r), curl_easy_strerror(r)));
    }
    curl_easy_getinfo(request.handle(), CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    curl_easy_getinfo(request.handle(), CURLINFO_CONTENT_TYPE, &type);
    // The pointer belongs to the handle and dies with request, hence the copy.
    if (type) response.content_type = type;
    return response;
}

// The first attempt goes out without credentials, and a 401 answer causes exactly one more with
// them; its result is returned even if it is 401 again.
web_response perform_with_retry(const std::string& url, const web_option_map& options, const std::string& body,
                                bool is_read) {
    web_response response = perform_web_request(url, options, body, is_read, false);
    if (response.status == 401) response = perform_web_request(url, options, body, is_read, true);
    return response;
}

std::string status_reason(long status) {
    namespace http = boost::beast::http;
    if (status < 0 || status > 999) return "<unknown-status>";
    return std::string(http::obsolete_reason(static_cast<http::status>(status)));
}

// Always throws, so the code behind the call in convert_web_response sees only statuses from 200
// to 299.
void throw_status_error(long status, const std::string& url) {
    throw std::runtime_error(format_message(tr("服务器返回了状态 %1$d 和消息 \"%2$s\"，以响应对 URL %3$s 的请求。"),
                                            static_cast<int>(status), status_reason(status).c_str(), url.c_str()));
}

}  // namespace zelv::fs
