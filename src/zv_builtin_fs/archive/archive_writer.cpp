// Writing tar and zip archives: the collection of the inputs and the archive writer.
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
#include "block_deflate.hpp"
#include "zip_records.hpp"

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

// Folders come before files, then shorter paths before longer ones: /d/ab.txt (9 characters)
// precedes /d/long.txt (11). Equal lengths compare as equal, so the sort that uses this must be
// stable to keep the input order.
bool archiveInputLess(const std::string& a, const std::string& b) {
    const bool fa = is_folder(a), fb = is_folder(b);
    if (fa != fb) return fa;
    return a.size() < b.size();
}

// The archive file: buffered writes, and bytes already written replaced in place.
class OutputFile {
public:
    ~OutputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // There is no O_CREAT: the file must exist already, as TemporaryTarget creates it.
    bool open(const std::string& path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ >= 0;
    }
    // Flushing before the buffer would overflow keeps the bytes in order. With 900 KiB buffered, a
    // write of 200 KiB first empties the buffer and then goes into it. Pieces of 1 MiB or more
    // skip the buffer, which is empty by then.
    bool write(const unsigned char* data, std::size_t size) {
        if (buffer_.size() + size > buffer_limit && !flush()) return false;
        if (size >= buffer_limit) return writeAll(data, size);
        buffer_.insert(buffer_.end(), data, data + size);
        return true;
    }
    bool write(const std::vector<unsigned char>& bytes) { return write(bytes.data(), bytes.size()); }
    // The range must lie within bytes already passed to write(). If it starts in the buffer, it is
    // changed in memory. Otherwise the flush first puts any part still buffered on disk, and
    // pwrite() then replaces it without moving the position at which later writes go on.
    bool patch(std::uint64_t at, const std::vector<unsigned char>& bytes) {
        if (at >= written_) {
            std::copy(bytes.begin(), bytes.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(at - written_));
            return true;
        }
        if (!flush()) return false;
        return ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(bytes.size());
    }
    // Position of the next byte in the finished file, buffered bytes included. The zip code
    // records entry and directory positions from it.
    std::uint64_t offset() const { return written_ + buffer_.size(); }
    bool close() {
        const bool ok = flush() && ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    static constexpr std::size_t buffer_limit = 1 << 20;
    bool flush() {
        const bool ok = writeAll(buffer_.data(), buffer_.size());
        buffer_.clear();
        return ok;
    }
    // Counts written_ after each partial write, so that offset() and patch() rest on what really
    // reached the file.
    bool writeAll(const unsigned char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
            written_ += static_cast<std::uint64_t>(n);
        }
        return true;
    }
    int fd_ = -1;
    std::uint64_t written_ = 0;
    std::vector<unsigned char> buffer_;
};

// zlib's default level, the one the one-stream writers use.
constexpr int deflate_level = 6;

// tar through libarchive, compressed by this writer into one gzip member when asked; zip
// containers of this writer's own, their entries deflated in blocks by the thread team.
class ArchiveWriter {
public:
    explicit ArchiveWriter(std::string name) : archiveName_(std::move(name)) {}
    // A handle is still open here when collectAndWrite() gave up midway. For compressed tar,
    // closing it calls back into gzipClose(), which uses deflater_ and out_; both still exist, as
    // members are destroyed after this body. The uncommitted target_ then removes its file.
    ~ArchiveWriter() {
        if (handle_) {
            archive_write_close(handle_);
            archive_write_free(handle_);
        }
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void collectAndWrite(const std::vector<std::string>& inputs, const std::string& root, bool compress, int kind);

    // 0 success, 1 an input that is missing, unreadable or outside the root, 4 a wildcard in a
    // folder part, 5 nothing to archive, 6 the archive could not be created or completed, 7
    // writing an entry failed. For 1, detail names the input.
    int code = 0;
    std::vector<std::string> entryNames;
    std::string detail;

private:
    bool open(bool compress, int kind);
    int writeEntry(bool folder, const struct stat* known = nullptr);
    int writeZipEntry(bool folder, const struct stat& st);
    void addFile();
    void addEmptyFolder();
    void addFolderTree(const std::string& folder);
    bool closeArchive();
    bool closeZip();
    bool deflateSink(const unsigned char* data, std::size_t size) { return out_.write(data, size); }
    static la_ssize_t gzipWrite(archive*, void* self, const void* data, size_t size);
    static int gzipClose(archive*, void* self);

    // Entry names are made relative to this folder. It is chosen anew for each collected path.
    std::string baseFolder_;
    std::string archiveName_;
    archive* handle_ = nullptr;
    bool zip_ = false;
    std::string currentSource_;
    std::string currentEntry_;
    // Paths of files already reached, so a file matched by two inputs, or by a folder and a
    // pattern, is stored once.
    std::unordered_set<std::string> writtenSources_;
    std::vector<std::string> collected_;
    std::unique_ptr<TemporaryTarget> target_;
    // Device and inode of the temporary archive file, by which addFile() recognises it under
    // whatever path the walk reaches it.
    std::pair<dev_t, ino_t> targetId_{0, 0};
    OutputFile out_;
    std::unique_ptr<BlockDeflater> deflater_;
    std::vector<zip::Entry> zipEntries_;
    std::vector<unsigned char> readBuffer_;
    // Carries a failure of gzipClose() to closeArchive().
    bool streamFailed_ = false;
};

// Reports the full size because the deflater takes in all bytes or fails; -1 makes libarchive
// report an error for the write.
la_ssize_t ArchiveWriter::gzipWrite(archive*, void* self, const void* data, size_t size) {
    auto* w = static_cast<ArchiveWriter*>(self);
    if (!w->deflater_->write(static_cast<const unsigned char*>(data), size)) return -1;
    return static_cast<la_ssize_t>(size);
}

int ArchiveWriter::gzipClose(archive*, void* self) {
    auto* w = static_cast<ArchiveWriter*>(self);
    // libarchive does not pass on what this returns.
    w->streamFailed_ = !w->deflater_->finish();
    std::vector<unsigned char> trailer;
    zip::put32(trailer, w->deflater_->crc());
    // The gzip trailer holds the CRC and then the input size modulo 2^32, which the cast yields: 5
    // GiB (5368709120 bytes) is stored as 1073741824.
    zip::put32(trailer, static_cast<std::uint32_t>(w->deflater_->inputSize()));
    w->streamFailed_ = w->streamFailed_ || !w->out_.write(trailer) || !w->out_.close();
    return w->streamFailed_ ? ARCHIVE_FATAL : ARCHIVE_OK;
}

// Sets up one of three routes. Zip uses out_ and deflater_ without libarchive; plain tar lets
// libarchive write the file itself; compressed tar has libarchive pass its stream to gzipWrite(),
// from where it goes through deflater_ into out_.
bool ArchiveWriter::open(bool compress, int kind) {
    // The archive goes to a file beside the target, renamed over it once the call succeeds.
    target_ = std::make_unique<TemporaryTarget>(archiveName_);
    if (!target_->ok()) return false;
    struct stat st;
    if (::stat(target_->path().c_str(), &st) == 0) targetId_ = {st.st_dev, st.st_ino};
    readBuffer_.resize(256 * 1024);
    if (kind == 0) {
        zip_ = true;
        deflater_ = std::make_unique<BlockDeflater>(
            deflate_level, [this](const unsigned char* data, std::size_t size) { return deflateSink(data, size); });
        return out_.open(target_->path());
    }
    require_library(deferred_library::archives);
    handle_ = archive_write_new();
    if (!handle_) return false;
    archive_write_add_filter_none(handle_);
    // Restricted pax writes plain ustar headers and adds extended ones where a value does not fit,
    // such as a very long name.
    archive_write_set_format_pax_restricted(handle_);
    if (!compress) return archive_write_open_filename(handle_, target_->path().c_str()) == ARCHIVE_OK;
    if (!out_.open(target_->path())) return false;
    // One gzip member: no name, no time (the same input gives the same bytes), made on Unix.
    static const unsigned char header[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
    if (!out_.write(header, sizeof header)) return false;
    // Must be in place before archive_write_open() registers the callbacks that use it, and after
    // the header is written, since its output follows the header directly.
    deflater_ = std::make_unique<BlockDeflater>(
        deflate_level, [this](const unsigned char* data, std::size_t size) { return deflateSink(data, size); });
    // The tar stream is not padded to whole records, as for a file.
    archive_write_set_bytes_in_last_block(handle_, 1);
    return archive_write_open(handle_, this, nullptr, &ArchiveWriter::gzipWrite, &ArchiveWriter::gzipClose) ==
           ARCHIVE_OK;
}

// The handle is cleared before closing so that the destructor does not close it a second time.
bool ArchiveWriter::closeArchive() {
    if (zip_) return closeZip();
    archive* h = handle_;
    handle_ = nullptr;
    const bool closed = archive_write_close(h) == ARCHIVE_OK;
    archive_write_free(h);
    return closed && !streamFailed_;
}

bool ArchiveWriter::closeZip() {
    // The end record needs the start and the length of the central directory. If it starts at 1000
    // and its headers take 120 bytes, the second offset() gives 1120 and the length is 120. The
    // end record itself is not in out_ yet at that point.
    const std::uint64_t directoryAt = out_.offset();
    std::vector<unsigned char> bytes;
    for (const zip::Entry& e : zipEntries_) {
        bytes.clear();
        zip::appendCentralHeader(bytes, e);
        if (!out_.write(bytes)) return false;
    }
    bytes.clear();
    zip::appendEnd(bytes, zipEntries_.size(), directoryAt, out_.offset() - directoryAt);
    return out_.write(bytes) && out_.close();
}

// A file's checksum and sizes are known only after its data is compressed. The local header
// therefore goes out first, the data follows, and the fields are patched afterwards; the finished
// Entry is kept for closeZip().
int ArchiveWriter::writeZipEntry(bool folder, const struct stat& st) {
    zip::Entry e;
    e.name = stdfs::path(currentEntry_).generic_string();
    // A trailing slash is what marks a folder in a zip archive.
    if (folder && (e.name.empty() || e.name.back() != '/')) e.name += '/';
    e.mtime = st.st_mtim.tv_sec;
    e.mode = (folder ? S_IFDIR : S_IFREG) | (st.st_mode & 0777);
    // Taken before the local header is written: the central directory points to this place and the
    // patches below count from it.
    e.offset = out_.offset();
    std::vector<unsigned char> header;
    if (folder) {
        zip::appendLocalHeader(header, e);
        if (!out_.write(header)) return 7;
        zipEntries_.push_back(std::move(e));
        return 0;
    }
    const int fd = ::open(currentSource_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    e.deflated = true;
    // Has to be decided from the stat size before any data is read, because the 64-bit fields
    // change the header's length and cannot be inserted later.
    e.local64 = static_cast<std::uint64_t>(st.st_size) >= zip::local64_threshold;
    zip::appendLocalHeader(header, e);
    int result = out_.write(header) ? 0 : 7;
    // Each entry is a deflate stream of its own, so history, checksum and byte counts start
    // afresh.
    deflater_->restart();
    while (result == 0) {
        const ssize_t n = ::read(fd, readBuffer_.data(), readBuffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = 1;
        if (n <= 0) break;
        if (!deflater_->write(readBuffer_.data(), static_cast<std::size_t>(n))) result = 7;
    }
    ::close(fd);
    if (result == 0 && !deflater_->finish()) result = 7;
    if (result != 0) return result;
    e.crc = deflater_->crc();
    e.size = deflater_->inputSize();
    e.compressedSize = deflater_->outputSize();
    // A file that grew past the 32-bit fields after its header was written.
    if (!e.local64 && (e.size >= zip::field_limit || e.compressedSize >= zip::field_limit)) return 7;
    if (!out_.patch(e.offset + zip::local_crc_at, zip::localSizes(e))) return 7;
    if (e.local64 && !out_.patch(e.offset + zip::local64SizesAt(e), zip::local64Sizes(e))) return 7;
    zipEntries_.push_back(std::move(e));
    return 0;
}

// Returns 0, 1 when the source cannot be read, or 7 when the archive cannot be written. known
// spares a second stat() where the caller has just made one.
int ArchiveWriter::writeEntry(bool folder, const struct stat* known) {
    struct stat st;
    if (known) st = *known;
    else if (::stat(currentSource_.c_str(), &st) != 0) throw std::runtime_error(tr("获取待压缩文件信息失败。"));
    if (zip_) return writeZipEntry(folder, st);
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_copy_pathname(entry.get(), currentEntry_.c_str());
    archive_entry_set_mtime(entry.get(), st.st_mtim.tv_sec, 0);
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), st.st_mode & 0777);
    // Tar stores the size ahead of the data, so it is fixed here from the stat result.
    if (!folder) archive_entry_set_size(entry.get(), st.st_size);
    // libarchive's codes fall with severity, so a mere warning passes and failures give 7.
    if (archive_write_header(handle_, entry.get()) < ARCHIVE_WARN) return 7;
    if (folder) return 0;
    const int fd = ::open(currentSource_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    int result = 0;
    for (;;) {
        const ssize_t n = ::read(fd, readBuffer_.data(), readBuffer_.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            result = 1;
            break;
        }
        if (n == 0) break;
        // libarchive accepts no more than the size announced in the header. If a file had 100
        // bytes at the stat and 150 are read, it takes 100, the count falls short and the entry
        // fails with 7.
        if (archive_write_data(handle_, readBuffer_.data(), static_cast<std::size_t>(n)) < n) {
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
        // A dangling link or a file that has just vanished is not an error: its mode becomes 0, so
        // it fails the regular-file test and ends in the warning below. Other failures throw.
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
    // Sockets, pipes, devices and vanished paths come here. They are skipped with a warning and
    // the archive is still completed.
    formatBuffer(text, sizeof text, tr("'%s' 是不可压缩文件，已跳过。\n"), source.c_str());
    write_io_flush(ZELV_IO_WARNING, text);
}

// Only empty folders get an entry of their own; other folders are implied by the names of the
// files below them.
void ArchiveWriter::addEmptyFolder() {
    currentEntry_ = relativeEntryName(currentSource_, baseFolder_);
    code = writeEntry(true);
    if (code == 0) entryNames.push_back(stdfs::path(currentEntry_).generic_string());
}

void ArchiveWriter::addFolderTree(const std::string& folder) {
    // The walk does not enter a folder link whose target is already on it, so a cycle ends.
    walk_tree(folder, [&](const std::string& path, stdfs::file_type type) {
        // After a failure the remaining visits do nothing, so the first code and detail are kept.
        if (code != 0) return false;
        currentSource_ = path;
        if (type == stdfs::file_type::directory) {
            // True lets the walk go into the folder. An empty one is stored as an entry instead.
            if (!isEmptyFolder(path)) return true;
            addEmptyFolder();
            return false;
        }
        addFile();
        return false;
    });
}

// All inputs are resolved into collected_ before anything is opened, so a bad pattern or an input
// outside the root creates no temporary file. The paths are then sorted and written one by one,
// and the archive is renamed into place at the very end.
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
                // With root /r, the input ../x becomes /x and is refused with 1, since no name
                // relative to the root could stand for it.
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
        // Without a root, files under the current folder keep their relative path, and others are
        // named from their parent: /other/a.txt is stored as a.txt.
        if (!rootFolder.empty()) baseFolder_ = rootFolder;
        else baseFolder_ = isInsideFolder(path, cwd) ? cwd : stdfs::path(path).parent_path().generic_string();
        std::error_code ec;
        // Inputs without wildcards have not been checked for existence until now, and matched ones
        // may have gone since they were collected.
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
    // The file must be complete and closed before it replaces the target. On the earlier returns
    // commit() is not reached, so an existing archive keeps its content.
    if (!closeArchive() || !target_->commit()) code = 6;
}

}  // namespace

ArchiveWriteResult createArchive(const std::string& name, const std::vector<std::string>& inputs, const std::string& root,
                                 bool compress, int kind) {
    // The results are copied out before the writer is destroyed, which also cleans up an
    // unfinished archive.
    ArchiveWriter writer(name);
    writer.collectAndWrite(inputs, root, compress, kind);
    return {writer.code, writer.entryNames, writer.detail};
}

}  // namespace zelv::fs
