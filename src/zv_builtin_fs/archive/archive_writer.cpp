// Writing tar and zip archives: the collection of the inputs and the libarchive writer.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include "../deferred_libraries.hpp"
#include "../folder_ops.hpp"
#include "../format_text.hpp"
#include "archive_common.hpp"

namespace zelv::fs {

namespace {

bool is_folder(const std::string& path) {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

bool isEmptyFolder(const std::string& folder) {
    bool any = false;
    list_folder(folder, [&](const std::string&, stdfs::file_type, bool) { any = true; });
    return !any;
}

bool archiveInputLess(const std::string& a, const std::string& b) {
    const bool fa = is_folder(a), fb = is_folder(b);
    if (fa != fb) return fa;
    return a.size() < b.size();
}

class ArchiveWriter {
public:
    explicit ArchiveWriter(std::string name) : archiveName_(std::move(name)) {}
    ~ArchiveWriter() {
        if (handle_) {
            archive_write_close(handle_);
            archive_write_free(handle_);
        }
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void collectAndWrite(const std::vector<std::string>& inputs, const std::string& root, bool compress, int kind);

    int code = 0;
    std::vector<std::string> entryNames;
    std::string detail;

private:
    bool open(bool compress, int kind);
    int writeEntry(bool folder, const struct stat* known = nullptr);
    void addFile();
    void addEmptyFolder();
    void addFolderTree(const std::string& folder);
    bool closeArchive();

    std::string baseFolder_;
    std::string archiveName_;
    archive* handle_ = nullptr;
    std::string currentSource_;
    std::string currentEntry_;
    std::unordered_set<std::string> writtenSources_;
    std::vector<std::string> collected_;
    std::unique_ptr<TemporaryTarget> target_;
    std::pair<dev_t, ino_t> targetId_{0, 0};
};

bool ArchiveWriter::open(bool compress, int kind) {
    require_library(deferred_library::archives);
    handle_ = archive_write_new();
    if (!handle_) return false;
    if (kind == 0) {
        archive_write_set_format_zip(handle_);
        archive_write_set_options(handle_, "hdrcharset=UTF-8");
    } else {
        if (compress) archive_write_add_filter_gzip(handle_);
        else archive_write_add_filter_none(handle_);
        archive_write_set_format_pax_restricted(handle_);
    }
    // The archive goes to a file beside the target, renamed over it once the call succeeds.
    target_ = std::make_unique<TemporaryTarget>(archiveName_);
    if (!target_->ok()) return false;
    struct stat st;
    if (::stat(target_->path().c_str(), &st) == 0) targetId_ = {st.st_dev, st.st_ino};
    return archive_write_open_filename(handle_, target_->path().c_str()) == ARCHIVE_OK;
}

bool ArchiveWriter::closeArchive() {
    archive* h = handle_;
    handle_ = nullptr;
    const bool closed = archive_write_close(h) == ARCHIVE_OK;
    archive_write_free(h);
    return closed;
}

int ArchiveWriter::writeEntry(bool folder, const struct stat* known) {
    struct stat st;
    if (known) st = *known;
    else if (::stat(currentSource_.c_str(), &st) != 0) throw std::runtime_error(tr("获取待压缩文件信息失败。"));
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), currentEntry_.c_str());
    archive_entry_set_mtime(entry.get(), st.st_mtim.tv_sec, 0);
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), st.st_mode & 0777);
    if (!folder) archive_entry_set_size(entry.get(), st.st_size);
    if (archive_write_header(handle_, entry.get()) < ARCHIVE_WARN) return 7;
    if (folder) return 0;
    const int fd = ::open(currentSource_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    char buffer[16384];
    int result = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = 1;
            break;
        }
        if (n == 0) break;
        if (archive_write_data(handle_, buffer, static_cast<std::size_t>(n)) < n) {
            result = 7;
            break;
        }
    }
    ::close(fd);
    return result;
}

void ArchiveWriter::addFile() {
    struct stat st;
    if (::stat(currentSource_.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            throw stdfs::filesystem_error("status", currentSource_, std::error_code(errno, std::generic_category()));
        st.st_mode = 0;
    }
    const std::string source = stdfs::path(currentSource_).generic_string();
    if (S_ISREG(st.st_mode)) {
        // The archive being written can lie inside a walked folder.
        if (st.st_dev == targetId_.first && st.st_ino == targetId_.second) return;
        if (!writtenSources_.insert(source).second) return;
        currentEntry_ = relativeEntryName(currentSource_, baseFolder_);
        code = writeEntry(false, &st);
        if (code == 1) detail = source;
        if (code == 0) entryNames.push_back(stdfs::path(currentEntry_).generic_string());
        return;
    }
    char text[4096];
    formatBuffer(text, sizeof text, tr("'%s' 是不可压缩文件，已跳过。\n"), source.c_str());
    write_io_flush(ZELV_IO_WARNING, text);
}

void ArchiveWriter::addEmptyFolder() {
    currentEntry_ = relativeEntryName(currentSource_, baseFolder_);
    code = writeEntry(true);
    if (code == 0) entryNames.push_back(stdfs::path(currentEntry_).generic_string());
}

void ArchiveWriter::addFolderTree(const std::string& folder) {
    // The walk does not enter a folder link whose target is already on it, so a cycle ends.
    walk_tree(folder, [&](const std::string& path, stdfs::file_type type) {
        if (code != 0) return false;
        currentSource_ = path;
        if (type == stdfs::file_type::directory) {
            if (!isEmptyFolder(path)) return true;
            addEmptyFolder();
            return false;
        }
        addFile();
        return false;
    });
}

void ArchiveWriter::collectAndWrite(const std::vector<std::string>& inputs, const std::string& root, bool compress, int kind) {
    const std::string cwd = currentFolder();
    std::string rootFolder;
    if (!root.empty()) {
        try {
            rootFolder = absoluteNormal(root, cwd);
        } catch (const std::exception&) {
            code = 1;
            detail = root;
            return;
        }
    }
    for (const auto& input : inputs) {
        const bool wild = hasWildcard(input);
        if (wild && wildcardInFolder(input)) {
            code = 4;
            return;
        }
        try {
            std::string text = input;
            if (!rootFolder.empty()) {
                if (!text.empty() && text[0] == '/') {
                    if (wild) {
                        const auto slash = text.find_last_of('/');
                        text = absoluteNormal(text.substr(0, slash), cwd) + text.substr(slash);
                    }
                } else {
                    text = rootFolder + "/" + text;
                }
                if (!isInsideFolder(absoluteNormal(text, cwd), rootFolder)) {
                    code = 1;
                    detail = input;
                    return;
                }
            }
            if (!wild) {
                collected_.push_back(absoluteNormal(text, cwd));
                continue;
            }
            const auto [folder, pattern] = splitFolderAndPattern(text);
            for (const auto& match : listMatchingEntries(folder, pattern)) collected_.push_back(absoluteNormal(match, cwd));
        } catch (const std::exception&) {
            code = 1;
            detail = input;
            return;
        }
    }
    if (collected_.empty()) {
        code = 5;
        return;
    }
    std::stable_sort(collected_.begin(), collected_.end(), archiveInputLess);
    if (!open(compress, kind)) {
        code = 6;
        return;
    }
    for (const auto& path : collected_) {
        if (!rootFolder.empty()) baseFolder_ = rootFolder;
        else baseFolder_ = isInsideFolder(path, cwd) ? cwd : stdfs::path(path).parent_path().generic_string();
        std::error_code ec;
        const auto status = stdfs::status(path, ec);
        if (ec || !stdfs::exists(status)) {
            code = 1;
            detail = path;
            return;
        }
        currentSource_ = path;
        if (stdfs::is_directory(status)) {
            if (isEmptyFolder(path)) addEmptyFolder();
            else addFolderTree(path);
        } else {
            addFile();
        }
        if (code != 0) return;
    }
    if (!closeArchive() || !target_->commit()) code = 6;
}

}  // namespace

ArchiveWriteResult createArchive(const std::string& name, const std::vector<std::string>& inputs, const std::string& root,
                                 bool compress, int kind) {
    ArchiveWriter writer(name);
    writer.collectAndWrite(inputs, root, compress, kind);
    return {writer.code, writer.entryNames, writer.detail};
}

}  // namespace zelv::fs
