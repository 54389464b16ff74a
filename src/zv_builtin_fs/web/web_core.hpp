#pragma once
// What webread, websave and webwrite share: the option record, URL and query handling, one HTTP
// transfer through libcurl, and the conversion of a response into values.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"
#include "../fs_message.hpp"

namespace zelv::fs {

// Option name to its texts; a single-valued option uses the first text.
using web_option_map = std::unordered_map<std::string, std::vector<std::string>>;

// A response's bytes, kept in the block of a char row: a text body becomes its value without a
// copy.
class web_body {
public:
    web_body() = default;
    web_body(const std::string& bytes) { assign(bytes); }

    std::string_view view() const { return {bytes_.data(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Room for n bytes in all; false when the memory cannot be had.
    bool reserve(std::size_t n);
    // False when the memory cannot be had; the body is then as it was.
    bool append(const char* data, std::size_t n);
    void assign(std::string_view bytes);
    // The bytes up to the first NUL as a char row (0x0 when there are none); the body is left
    // empty.
    std::shared_ptr<za_obj> take_text();

private:
    // 1 x capacity; the first size_ bytes are the body.
    matrix<char> bytes_;
    std::size_t size_ = 0;
    // The first NUL's place, looked for in each chunk while it is fresh in the cache.
    std::size_t first_nul_ = std::string_view::npos;
};

struct web_response {
    web_body body;
    std::string content_type;
    long status = 0;
};

enum array_format { array_csv = 0, array_json = 1, array_php = 2, array_repeating = 3 };

struct query_parameter {
    std::string name;
    std::vector<std::string> values;
    int format = array_csv;
    bool raw = false;
};

web_option_map default_web_options();
void read_weboptions_object(web_option_map& options, const std::shared_ptr<const za_obj>& object);
std::vector<std::string> web_option(const web_option_map& options, const std::string& name);
// The first text of an option; empty when its list is empty.
std::string first_web_option(const web_option_map& options, const std::string& name);
void set_web_option(web_option_map& options, const std::string& name, std::vector<std::string> list);
std::size_t find_weboptions_argument(const inputs_t& inputs, std::shared_ptr<const za_obj>& object);
void value_to_strings(const std::shared_ptr<const za_obj>& value, std::vector<std::string>& list);

std::string url_from_argument(const za_obj& value);
void validate_web_url(std::string& url);
std::string percent_encode(const std::string& text, const std::string& extra_safe);
std::string query_separator(const std::string& url);
std::string serialize_query_parameter(const query_parameter& p);
void check_query_datetime(const za_obj& value);
std::string build_query_string(const inputs_t& inputs, std::size_t options_index, int format, std::size_t first);
// -1 when the text names none of the four formats.
int parse_array_format(const std::string& text);
void prepare_web_call(const inputs_t& inputs, std::string& url, web_option_map& options, std::size_t url_index);

bool is_text_media_type(const std::string& media_type);
std::string unicode_to_native(const std::string& text, const std::string& charset);
std::string encode_json_text(const std::shared_ptr<const za_obj>& value);

// Redirects followed by one transfer at most.
constexpr long max_web_redirects = 30;

web_response perform_web_request(const std::string& url, const web_option_map& options, const std::string& body,
                                 bool is_read, bool with_credentials);
// The request, repeated once with the credentials when the first answer is 401.
web_response perform_with_retry(const std::string& url, const web_option_map& options, const std::string& body,
                                bool is_read);

// The standard reason phrase of a status; "<unknown-status>" for a code without one.
std::string status_reason(long status);
[[noreturn]] void throw_status_error(long status, const std::string& url);

struct content_type_parts {
    std::string media_type;
    std::string charset;
};
content_type_parts parse_content_type(const std::string& header);
void convert_web_response(outputs_t& outputs, web_response& response, const std::string& url,
                          const std::string& requested, const std::string& kind);

std::string kind_from_media_type(const std::string& media_type);
std::string kind_from_url_extension(const std::string& url);
// The body converted from encoding to the language's text.
std::string convert_body_encoding(std::string_view body, const std::string& encoding);
std::string resolve_save_file_name(const std::string& name, const std::string& url, const std::string& content_type);
void write_body_to_file(std::string_view body, const std::string& path);

// printf-style text of a translated template with positional placeholders.
std::string format_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zelv::fs
