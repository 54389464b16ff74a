// Downloads through libcurl's easy interface.
#include "url_download.hpp"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "deferred_libraries.hpp"
#include "fs_message.hpp"

namespace zelv::fs {

namespace {

// Bytes of a well-formed UTF-8 character led by c; 0 for a byte that leads none.
int utf8_length(unsigned char c) {
    // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms,
    // and leads above 0xF4 would pass the last code point, so all of these give 0.
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// Shared with the libcurl callback through its user pointer. The failed flag tells a local write
// error from a network error, since curl_easy_perform reports both as a failure.
struct download_sink {
    std::FILE* file = nullptr;
    bool failed = false;
};

std::size_t write_download_chunk(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<download_sink*>(user);
    const std::size_t n = size * count;
    if (std::fwrite(data, 1, n, sink->file) != n) {
        sink->failed = true;
        return 0;  // ends the transfer; the caller raises the write error
    }
    return n;
}

}  // namespace

bool is_url(const std::string& text) {
    static const std::regex pattern(
        R"(((http|https|ftp)://)((([a-zA-Z0-9\-]+\.)+[a-zA-Z]{2,6})|localhost|(((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){1,3}(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)))(\:[0-9]+)?(/[a-zA-Z0-9\x01\-\._\?\,'/\\\+&%\$#\=~]*)?)");
    // Path bytes 0x80 to 0xE9 are accepted, higher ones are not: they are matched as one
    // stand-in byte each.
    std::string mapped = text;
    for (char& c : mapped) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80) c = b <= 0xE9 ? '\x01' : ' ';
        else if (b == 0x01) c = ' ';
    }
    return std::regex_match(mapped, pattern);
}

bool download_url_to_file(const std::string& address, const std::string& path) {
    require_library(deferred_library::transfers);
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    // Owns the handle from here on, so the early returns and the throw below release it.
    std::unique_ptr<CURL, void (*)(CURL*)> handle(curl, curl_easy_cleanup);
    std::string encoded;
    for (std::size_t k = 0; k < address.size();) {
        const auto c = static_cast<unsigned char>(address[k]);
        // ASCII is copied unchanged, which keeps separators and existing percent escapes intact;
        // "é", the bytes C3 A9, becomes "%C3%A9".
        if (c < 0x80) {
            encoded += address[k++];
            continue;
        }
        const int len = utf8_length(c);
        if (len == 0 || k + static_cast<std::size_t>(len) > address.size()) throw std::runtime_error(tr("URL 编码转换错误。"));
        char* esc = curl_easy_escape(curl, address.data() + k, len);
        if (!esc) return false;
        encoded += esc;
        curl_free(esc);
        k += static_cast<std::size_t>(len);
    }
    download_sink sink;
    // Opened only after the address is encoded, so a malformed address neither creates nor
    // truncates the file.
    sink.file = std::fopen(path.c_str(), "wb");
    if (!sink.file) return false;
    // The timeout covers the whole transfer, in seconds, and NOSIGNAL keeps libcurl from using
    // signals for it.
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, encoded.c_str()) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_TIMEOUT, 3L) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_download_chunk) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink) == CURLE_OK &&
              curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    if (ok) ok = curl_easy_perform(curl) == CURLE_OK;
    // fclose flushes the buffer, so a full disk may show up only here; its result counts as a
    // write error, which throws, whereas a failed transfer returns false.
    const bool closed = std::fclose(sink.file) == 0;
    if (sink.failed || !closed) {
        std::remove(path.c_str());
        throw std::invalid_argument(tr("下载网络文件失败。"));
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

TemporaryDownload::TemporaryDownload(const std::string& suffix) {
    std::error_code ec;
    auto folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string pattern = (folder / "zv_download_XXXXXX").string() + suffix;
    // mkstemps replaces the six X characters in place and needs the suffix length to find them. It
    // also creates the file, which reserves the name.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    // path_ stays empty on failure, so ok() is false and the destructor removes nothing.
    if (fd < 0) return;
    ::close(fd);
    path_ = pattern;
}

TemporaryDownload::~TemporaryDownload() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

}  // namespace zelv::fs
