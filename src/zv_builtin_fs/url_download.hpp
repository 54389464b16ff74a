#pragma once
// Web addresses given in place of file names, and their download into a local file.
#include <string>

namespace zelv::fs {

// The whole text is an http, https or ftp address.
bool is_url(const std::string& text);

// Fetches address into path; false when the transfer fails (the file is then removed) or the
// file cannot be written. Non-ASCII characters of the address are percent-encoded.
bool download_url_to_file(const std::string& address, const std::string& path);

// A file with a unique name ending in suffix in the temporary folder, removed at destruction.
class TemporaryDownload {
public:
    explicit TemporaryDownload(const std::string& suffix = {});
    ~TemporaryDownload();
    TemporaryDownload(const TemporaryDownload&) = delete;
    TemporaryDownload& operator=(const TemporaryDownload&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace zelv::fs
