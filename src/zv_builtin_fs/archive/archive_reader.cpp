// Unpacking archives of every format libarchive reads, kept inside the destination folder.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "../deferred_libraries.hpp"
#include "../url_download.hpp"
#include "archive_common.hpp"

namespace zelv::fs {

namespace {

std::string generic(const stdfs::path& p) { return p.generic_string(); }

// Whether p, made lexically normal, is folder or lies below it.
bool lexically_inside(const stdfs::path& p, const stdfs::path& folder) {
    // The result is empty when no relative path exists, as between an absolute and a relative
    // path, and that counts as outside. With folder /d, /d/a/../b gives "b" and passes, /d itself
    // gives "." and passes, and /d/../x gives "../x" and fails.
    const auto rel = p.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

// One pass over one archive: open() once, then nextHeader() and writeEntry() in turn, then
// close(). An entry's data can be read just until the next header is read, so writeEntry() has to
// finish with it first.
class ArchiveReader {
public:
    ArchiveReader() : handle_(archive_read_new()) {
        archive_read_support_filter_all(handle_);
        archive_read_support_format_all(handle_);
    }
    ~ArchiveReader() { close(); }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    int open(const std::string& name, const std::string& destination);
    // 1 a header was read, 0 the archive ended; a damaged archive throws.
    int nextHeader();
    std::pair<int, std::string> writeEntry();
    void close();
    bool sawEntry() const { return entries_ > 0; }
    bool downloaded() const { return static_cast<bool>(download_); }

private:
    archive* handle_;
    archive_entry* entry_ = nullptr;
    // Has to outlive the libarchive handle, which reads from this file; close() therefore frees
    // the handle first.
    std::unique_ptr<TemporaryDownload> download_;
    std::string destinationAsPassed_;
    stdfs::path destination_;
    // Folders and their permission bits, applied once their contents are written.
    std::vector<std::pair<std::string, mode_t>> folders_;
    // Headers read so far. nextHeader() uses it to tell a file that is no archive at all from one
    // that breaks off later.
    long entries_ = 0;
};

// Returns 0 or a result code: 5 for a failed download or an unreadable downloaded file, 6 for a
// local archive that is missing or cannot be opened, 2 when the destination cannot be created, 3
// when it cannot be resolved.
int ArchiveReader::open(const std::string& name, const std::string& destination) {
    destinationAsPassed_ = generic(stdfs::path(destination));
    const std::string start = currentFolder();
    std::string local;
    if (isArchiveUrl(name)) {
        download_ = std::make_unique<TemporaryDownload>();
        if (!download_->ok() || !download_url_to_file(name, download_->path())) return 5;
        local = download_->path();
    } else {
        std::error_code ec;
        local = stdfs::canonical(name, ec).string();
        if (ec) return 6;
    }
    if (!handle_ || archive_read_open_filename(handle_, local.c_str(), 16384) != ARCHIVE_OK) return download_ ? 5 : 6;
    if (!destination.empty()) {
        std::error_code ec;
        // The link itself is tested, not its target. A dangling link counts as existing, so
        // nothing is created and canonical() below reports it as 3.
        if (!stdfs::exists(stdfs::symlink_status(destination, ec))) {
            stdfs::create_directories(destination, ec);
            if (ec) return 2;
        }
        // Links are resolved here because writeEntry() compares this folder with entry paths whose
        // links are resolved too; an unresolved folder would make good entries look outside.
        destination_ = stdfs::canonical(destination, ec);
        if (ec) return 3;
    } else {
        destination_ = start;
    }
    return 0;
}

int ArchiveReader::nextHeader() {
    const int r = archive_read_next_header(handle_, &entry_);
    if (r == ARCHIVE_EOF) return 0;
    if (r == ARCHIVE_OK || r == ARCHIVE_WARN) {
        ++entries_;
        return 1;
    }
    // libarchive settles the format while reading the first header, so a failure there means the
    // file is not a readable archive. It is reported by code; later failures throw.
    if (entries_ == 0) return -1;
    const char* text = archive_error_string(handle_);
    throw std::runtime_error(text ? text : archiveReadErrorText(-1));
}

// Returns a code and the name to list: 0 written, 1 a bad name or a failed write, 4 encrypted.
std::pair<int, std::string> ArchiveReader::writeEntry() {
    if (archive_entry_is_encrypted(entry_)) return {4, {}};
    const char* raw = archive_entry_pathname_utf8(entry_);
    if (!raw) raw = archive_entry_pathname(entry_);
    if (!raw || !*raw) return {1, {}};
    const std::string entryName = raw;
    const stdfs::path name(entryName);
    const stdfs::path output = destination_ / name;
    // Appending an absolute name to a path replaces the path, so such names are refused outright.
    // A name like a/../../x is caught by the lexical test.
    if (name.is_absolute() || !lexically_inside(output, destination_)) return {1, {}};
    // A link already in the destination must not lead the entry out of it.
    std::error_code ec;
    // The existing leading parts are resolved and the rest is appended as text. If l in /d links
    // to /etc, the entry l/x becomes /etc/x and is refused, though /d/l/x looks fine lexically.
    const stdfs::path resolved = stdfs::weakly_canonical(output, ec);
    if (ec || !lexically_inside(resolved, destination_)) return {1, {}};
    // The mask drops the set-user-ID, set-group-ID and sticky bits.
    const mode_t perm = archive_entry_perm(entry_) & 0777;
    if (archive_entry_filetype(entry_) == AE_IFDIR) {
        stdfs::create_directories(output);
        // Setting 0555 now would block writing the files that follow into this folder, so the bits
        // wait for close().
        folders_.emplace_back(output.string(), perm);
        return {0, entryName};
    }
    stdfs::create_directories(output.parent_path());
    // O_NOFOLLOW makes the open fail if the last part is a link. A new file stays at 0600 until
    // fchmod() below gives it the archived bits.
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return {1, {}};
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    bool written = true;
    for (;;) {
        const int r = archive_read_data_block(handle_, &block, &size, &offset);
        if (r == ARCHIVE_EOF) break;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            ::close(fd);
            if (archive_entry_is_encrypted(entry_) || archive_read_has_encrypted_entries(handle_) > 0) return {4, {}};
            const char* text = archive_error_string(handle_);
            throw std::runtime_error(text ? text : archiveReadErrorText(-1));
        }
        // Blocks carry their own offsets. In a sparse entry, seeking past a gap leaves a hole that
        // reads as zeros.
        if (::lseek(fd, offset, SEEK_SET) < 0) written = false;
        const char* p = static_cast<const char*>(block);
        while (written && size > 0) {
            const ssize_t n = ::write(fd, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) written = false;
            else {
                p += n;
                size -= static_cast<std::size_t>(n);
            }
        }
        if (!written) break;
    }
    struct stat st;
    // A sparse entry can end in a hole. If its size is 10000 and the last block ends at 4096, the
    // file is extended to 10000 here.
    if (::fstat(fd, &st) == 0 && st.st_size < archive_entry_size(entry_) && archive_entry_size_is_set(entry_))
        written = written && ::ftruncate(fd, archive_entry_size(entry_)) == 0;
    // The time is set after the last write and the resize, since both would change it again. The
    // access time is left alone.
    const timespec times[2] = {{0, UTIME_OMIT}, {archive_entry_mtime(entry_), 0}};
    ::futimens(fd, times);
    const bool permitted = ::fchmod(fd, perm) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return {1, {}};
    if (!permitted) throw std::runtime_error(tr("设置解压缩文件权限失败。"));
    const std::string listed = generic(name);
    // With destination "out", the entry a/b.txt is listed as out/a/b.txt.
    return {0, destinationAsPassed_.empty() ? listed : destinationAsPassed_ + "/" + listed};
}

// May run twice, once from extractArchive() and once from the destructor; the second run finds no
// handle and no folders left.
void ArchiveReader::close() {
    if (handle_) {
        archive_read_close(handle_);
        archive_read_free(handle_);
        handle_ = nullptr;
    }
    bool failed = false;
    // Backwards, so a folder listed after its parent is handled before it. A parent set to 0600
    // first would already bar the way to its subfolders.
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) failed |= ::chmod(it->first.c_str(), it->second) != 0;
    folders_.clear();
    download_.reset();
    // Throwing while another exception unwinds the stack would end the process, so the failure is
    // then dropped.
    if (failed && std::uncaught_exceptions() == 0) throw std::runtime_error(tr("设置解压缩文件权限失败。"));
}

}  // namespace

bool isArchiveUrl(const std::string& name) {
    return name.rfind("http://", 0) == 0 || name.rfind("https://", 0) == 0 || name.rfind("ftp://", 0) == 0;
}

ArchiveExtractResult extractArchive(const std::string& name, const std::string& destination) {
    ArchiveExtractResult result;
    // Comes before the reader, whose constructor already calls libarchive.
    require_library(deferred_library::archives);
    ArchiveReader reader;
    result.code = reader.open(name, destination);
    if (result.code != 0) return result;
    for (;;) {
        const int h = reader.nextHeader();
        if (h == 0) break;
        if (h < 0) {
            result.code = reader.downloaded() ? 5 : 6;
            break;
        }
        auto [code, listed] = reader.writeEntry();
        if (code != 0) {
            // Extraction stops at the first failing entry. Entries written before it stay on disk
            // and in names.
            result.code = code;
            break;
        }
        result.names.push_back(std::move(listed));
    }
    // Called explicitly so that a failure to set folder permissions surfaces as an exception from
    // here and not from the destructor.
    reader.close();
    return result;
}

}  // namespace zelv::fs
