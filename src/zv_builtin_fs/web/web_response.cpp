// A web response into the builtin's outputs: the status check, then text, bytes, JSON, XML text,
// a table, an image with its colour map and alpha, or audio samples with their rate.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <regex>

#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../audio/audio_frames.hpp"
#include "../audio_channels.hpp"
#include "../json/json_builtins.hpp"
#include "../media/content_kind.hpp"
#include "../tableio/tableio_builtins.hpp"
#include "../url_download.hpp"
#include "web_core.hpp"

namespace zelv::fs {

namespace {

// Decides what a finished web response becomes in the builtin's outputs. convert_web_response
// refuses a status outside 200 to 299, then picks a decoder from the number of outputs, the
// content kind it is given and the requested type. Image bytes are decoded in memory, while audio
// and tables go through a temporary file because their readers take a path. parse_content_type
// stands apart and splits a Content-Type header into media type and charset.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The text up to its first zero byte as a char row.
std::shared_ptr<za_obj> text_value(const std::string& text) {
    const std::size_t n = text.find('\0');
    if (n == std::string::npos) return char_bytes(text);
    return char_bytes(text.substr(0, n));
}

// Gives a column of n rows; an empty body gives 0 by 1 and skips the copy, since the view's
// pointer may then be null.
std::shared_ptr<za_obj> bytes_value(std::string_view body) {
    auto* m = new matrix<unsigned char>(static_cast<long>(body.size()), 1L);
    if (!body.empty()) std::memcpy(m->data(), body.data(), body.size());
    return std::make_shared<za_obj>(ZA_UINT8, m);
}

std::shared_ptr<za_obj> empty_double() { return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0L, 0L)); }

// dims must multiply to at least bytes.size(), as the copy is bounded by the source alone.
std::shared_ptr<za_obj> uint8_array(const std::vector<std::uint8_t>& bytes, const std::vector<long>& dims) {
    auto* m = new matrix<unsigned char>(dims);
    std::copy(bytes.begin(), bytes.end(), m->data());
    return std::make_shared<za_obj>(ZA_UINT8, m);
}

// The body in a new file of the temporary folder, removed when this goes out of scope.
class temp_media_file {
public:
    temp_media_file(const std::string& bytes, const std::string& suffix, const char* message) : file_(suffix) {
        // A throw from here on still removes the file, because file_ is already constructed and
        // its destructor runs.
        if (!file_.ok()) arg_error(message);
        std::FILE* f = std::fopen(file_.path().c_str(), "wb");
        if (!f) arg_error(message);
        const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose comes first in the test, so the handle is closed after a short write too, and a
        // write that fails only when the buffer is flushed is noticed.
        if (std::fclose(f) != 0 || !written) arg_error(message);
    }
    const std::string& path() const { return file_.path(); }

private:
    TemporaryDownload file_;
};

// An indexed image gives h by w indices and its map, any other image h by w by 3 colour values
// with a 0 by 0 map. The second and third outputs are filled only when the caller asked for them.
void decode_image_response(outputs_t& out, const std::string& bytes) {
    const decoded_image image = decodeImage(bytes);
    const long h = static_cast<long>(image.rows), w = static_cast<long>(image.cols);
    if (image.indexed) {
        out[0] = uint8_array(image.data, {h, w});
        if (out.size() > 1) {
            const long n = static_cast<long>(image.colormap.size() / 3);
            auto* map = new matrix<double>(n, 3L);
            std::copy(image.colormap.begin(), image.colormap.end(), map->data());
            out[1] = std::make_shared<za_obj>(ZA_DOUBLE, map);
        }
    } else {
        out[0] = uint8_array(image.data, {h, w, 3});
        if (out.size() > 1) out[1] = empty_double();
    }
    if (out.size() > 2) out[2] = image.alpha.empty() ? empty_double() : uint8_array(image.alpha, {h, w});
}

void decode_audio_response(outputs_t& out, const std::string& bytes) {
    const temp_media_file file(bytes, "", tr("解析音频数据失败。"));
    const DecodedAudio audio = decodeAudioFile(file.path(), 1, unbounded_frame, false);
    channelsToMatrix<double>(out, audio);
    if (out.size() > 1) out[1] = std::make_shared<za_obj>(static_cast<double>(audio.sampleRate));
}

void decode_table_response(outputs_t& out, const std::string& bytes) {
    const char* message = tr("解析 csv 数据失败。");
    const temp_media_file file(bytes, ".csv", message);
    inputs_t in{std::make_shared<const za_obj>(file.path())};
    try {
        builtin_readtable(in, out);
    } catch (const std::exception&) {
        arg_error("解析 csv 数据失败。");
    }
}

}  // namespace

// Both parts come back in lower case: Text/HTML; Charset="GBK" gives text/html and gbk. Without a
// charset in the header the result is "auto".
content_type_parts parse_content_type(const std::string& header) {
    content_type_parts parts;
    const std::regex media("[^;\\s]+", std::regex::ECMAScript);
    const std::regex charset("charset\\s*=\\s*[\"']?([^\"'\\s;]+)[\"']?", std::regex::ECMAScript | std::regex::icase);
    std::smatch m;
    if (std::regex_search(header, m, media)) parts.media_type = lower(m.str(0));
    parts.charset = std::regex_search(header, m, charset) && m.length(1) > 0 ? lower(m.str(1)) : "auto";
    return parts;
}

void convert_web_response(outputs_t& out, web_response& response, const std::string& url,
                          const std::string& requested_type, const std::string& kind) {
    if (response.status < 200 || response.status > 299) throw_status_error(response.status, url);
    // Three outputs mean an image with map and alpha, two an image with map or audio with its
    // rate; the requested type isn't consulted in either case.
    if (out.size() == 3) {
        if (kind != "image") throw std::invalid_argument("输出参数过多。");
        decode_image_response(out, std::string(response.body.view()));
        return;
    }
    if (out.size() == 2) {
        if (kind == "image") decode_image_response(out, std::string(response.body.view()));
        else if (kind == "audio") decode_audio_response(out, std::string(response.body.view()));
        else throw std::invalid_argument("输出参数过多。");
        return;
    }
    // With "auto" the request is the kind itself, which the mismatch test below then accepts.
    const std::string requested = requested_type == "auto" ? kind : requested_type;
    // binary, raw and text fit any content; a request for a decoder such as json or image must
    // match the kind.
    if (requested != "binary" && requested != "raw" && requested != "text" && requested != kind)
        throw std::invalid_argument(format_message(
            tr("options.ContentType 值 '%1$s' 与从 URL '%2$s' 获取的 '%3$s' 内容类型不匹配。将 options.ContentType 设置为 '%4$s'。"),
            requested.c_str(), url.c_str(), kind.c_str(), kind.c_str()));
    const std::string_view body = response.body.view();
    // take_text empties the response body, so the view taken above must not be read after it. A
    // "raw" request reaches the last two branches and gives text for the kinds text, xmldom and
    // json, bytes otherwise.
    if (requested == "text") out[0] = response.body.take_text();
    else if (requested == "image") decode_image_response(out, std::string(body));
    else if (requested == "audio") decode_audio_response(out, std::string(body));
    else if (requested == "binary") out[0] = bytes_value(body);
    else if (requested == "table") decode_table_response(out, std::string(body));
    else if (requested == "json") decode_json_text(out[0], body);
    else if (requested == "xmldom") out[0] = text_value(internal::strtrim_space(std::string(body)));
    else if (kind == "text" || kind == "xmldom" || kind == "json") out[0] = response.body.take_text();
    else out[0] = bytes_value(body);
}

}  // namespace zelv::fs
