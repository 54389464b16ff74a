#pragma once
// Shared routines of the archive builtins (tar, untar, zip, unzip, gzip, gunzip): argument
// readers, pattern expansion, entry names, the result texts and the temporary-target helper.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../fs_message.hpp"

namespace zelv::fs {

namespace stdfs = std::filesystem;

// Replaces a leading '~' by $HOME; refuses '~' alone, and '' or '.' unless folders are allowed.
void expandHomeInPath(std::string& text, bool foldersAllowed);
// File, folder and pattern names of a char row, string array or cell of char vectors.
std::vector<std::string> readNameList(const za_obj& value, const char* label);
// The output folder, created when missing; empty when none was given.
std::string readOutputFolder(const za_obj& value);
// The archive name with the default extension appended unless one of the list ends it.
std::string readArchiveName(const za_obj& value, const std::vector<std::string>& extensions, bool existingUnchanged);
void storeNameList(outputs_t& out, const std::vector<std::string>& names);

// Whether text holds '*' or '?'; wildcardInFolder: one of them comes before the last '/'.
bool hasWildcard(const std::string& text);
bool wildcardInFolder(const std::string& text);
std::pair<std::string, std::string> splitFolderAndPattern(const std::string& text);
// Entries of folder whose names match the whole pattern, as folder joined with the name.
std::vector<std::string> listMatchingEntries(const std::string& folder, const std::string& pattern);
std::string relativeEntryName(const std::string& path, const std::string& base);

// The current folder, absolute, and a text made absolute against it, lexically normal.
std::string currentFolder();
std::string absoluteNormal(const std::string& text, const std::string& against);
// Whether path lies in folder, links of existing parts resolved.
bool isInsideFolder(const stdfs::path& path, const stdfs::path& folder);

const char* archiveWriteErrorText(int code);
const char* archiveReadErrorText(int code);

// A file created with a unique name beside target; removed at destruction unless commit()
// renamed it over target.
class TemporaryTarget {
public:
    explicit TemporaryTarget(const std::string& target);
    ~TemporaryTarget();
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    bool commit();

private:
    std::string target_;
    std::string path_;
};

struct ArchiveWriteResult {
    int code = 0;
    std::vector<std::string> names;
    std::string detail;
};
// kind 0 zip, 1 tar (gzip-compressed when compress is set).
ArchiveWriteResult createArchive(const std::string& name, const std::vector<std::string>& inputs,
                                 const std::string& root, bool compress, int kind);

struct ArchiveExtractResult {
    int code = 0;
    std::vector<std::string> names;
};
ArchiveExtractResult extractArchive(const std::string& name, const std::string& destination);
// A name with an explicit http, https or ftp scheme.
bool isArchiveUrl(const std::string& name);

struct GzipResult {
    int code = 0;
    std::vector<std::string> names;
    std::string failedPath;
};
void gzipFiles(GzipResult& result, const std::vector<std::string>& inputs, const std::string& outputFolder);
struct GunzipResult {
    int code = 0;
    std::vector<std::string> names;
};
void gunzipFiles(GunzipResult& result, const std::vector<std::string>& inputs, const std::string& outputFolder);

void builtin_tar(inputs_t& in, outputs_t& out);
void builtin_untar(inputs_t& in, outputs_t& out);
void builtin_zip(inputs_t& in, outputs_t& out);
void builtin_unzip(inputs_t& in, outputs_t& out);
void builtin_gzip(inputs_t& in, outputs_t& out);
void builtin_gunzip(inputs_t& in, outputs_t& out);

}  // namespace zelv::fs
