#include "open_file_table.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv::fs {

OpenFile::OpenFile(std::int32_t id, std::string n, std::string m, std::FILE* s)
    : fid(id), name(std::move(n)), mode(std::move(m)), message(std::strerror(0)), stream(s) {}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : fid(other.fid), name(std::move(other.name)), mode(std::move(other.mode)),
      message(std::move(other.message)), stream(other.stream), error(other.error), lostWrite(other.lostWrite) {
    other.stream = nullptr;
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        release();
        fid = other.fid;
        name = std::move(other.name);
        mode = std::move(other.mode);
        message = std::move(other.message);
        stream = other.stream;
        error = other.error;
        lostWrite = other.lostWrite;
        other.stream = nullptr;
    }
    return *this;
}

OpenFile::~OpenFile() { release(); }

void OpenFile::release() {
    if (stream && stream != stdin && stream != stdout && stream != stderr) std::fclose(stream);
    stream = nullptr;
}

void OpenFile::setError(int number) {
    error = number;
    message = std::strerror(number);
}

OpenFileTable::OpenFileTable() : lastMessage_(std::strerror(0)) {
    std::FILE* standard[] = {stdin, stdout, stderr};
    for (std::int32_t id = 0; id < 3; ++id) files_.emplace(id, OpenFile(id, "", "", standard[id]));
}

std::int32_t OpenFileTable::open(const std::string& name, const std::string& mode) {
    const std::int32_t id = lastFid_ + 1;
    // A NUL byte would cut the name short and open another file.
    if (name.find('\0') != std::string::npos || mode.find('\0') != std::string::npos) {
        lastMessage_ = std::strerror(EINVAL);
        return -1;
    }
    std::FILE* stream = std::fopen(name.c_str(), mode.c_str());
    // A folder opens for reading but holds no bytes: refused as the system refuses writing it.
    struct stat st;
    if (stream && fstat(fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(stream);
        stream = nullptr;
        errno = EISDIR;
    }
    if (!stream) {
        lastMessage_ = std::strerror(errno);
        return -1;
    }
    files_.insert_or_assign(id, OpenFile(id, name, mode, stream));
    lastFid_ = id;
    lastMessage_ = std::strerror(0);
    return id;
}

std::int32_t OpenFileTable::close(std::int32_t fid) {
    if (fid >= 0 && fid <= 2) return -1;
    auto it = files_.find(fid);
    if (it == files_.end() || !it->second.isOpen()) return -1;
    OpenFile& file = it->second;
    // The last buffered bytes can fail to reach the file here, as can the close itself; bytes
    // an earlier write lost fail the close as well.
    int error = std::fflush(file.stream) != 0 ? (errno != 0 ? errno : EIO) : file.lostWrite;
    const bool standard = file.stream == stdin || file.stream == stdout || file.stream == stderr;
    if (!standard && std::fclose(file.stream) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    file.stream = nullptr;
    if (error == 0) {
        files_.erase(it);
        return 0;
    }
    file.setError(error);
    return -1;
}

std::int32_t OpenFileTable::closeAll() {
    for (auto it = files_.begin(); it != files_.end();) {
        if (it->first > 2) it = files_.erase(it);
        else ++it;
    }
    lastFid_ = 2;
    return 0;
}

bool OpenFileTable::isOpen(std::int32_t fid) const {
    auto it = files_.find(fid);
    return it != files_.end() && it->second.isOpen();
}

std::FILE* OpenFileTable::stream(std::int32_t fid) const {
    auto it = files_.find(fid);
    return it == files_.end() ? nullptr : it->second.stream;
}

OpenFile& OpenFileTable::entry(std::int32_t fid) {
    auto it = files_.find(fid);
    if (it != files_.end()) return it->second;
    // Handed out modifiable: reset whatever a caller left in it.
    empty_ = OpenFile();
    return empty_;
}

std::vector<std::int32_t> OpenFileTable::openIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, file] : files_)
        if (id > 2 && file.isOpen()) ids.push_back(id);
    // Ascending, so that listings do not depend on the hash order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

write_through::write_through(OpenFile& file) : file_(file) { errno = 0; }

std::size_t write_through::finish(std::size_t handed, std::size_t taken) {
    if (taken >= handed) return handed;
    const int error = errno != 0 ? errno : EIO;
    file_.setError(error);
    if (file_.lostWrite == 0) file_.lostWrite = error;
    return std::min(handed, taken);
}

OpenFileTable& open_file_table() {
    static OpenFileTable table;
    return table;
}

namespace {
// Created while the library loads, so that the standard entries exist before any builtin runs.
[[maybe_unused]] OpenFileTable& table_at_load = open_file_table();
}  // namespace

std::optional<std::int32_t> toFid(const za_obj& value) {
    long id = 0;
    try {
        id = value.as_int();
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(id);
}

std::FILE* openStream(const za_obj& value) {
    const auto fid = toFid(value);
    return fid ? open_file_table().stream(*fid) : nullptr;
}

}  // namespace zelv::fs

namespace zelv::fs {

std::string readRest(std::FILE* f) {
    std::string text;
    const long start = std::ftell(f);
    if (start < 0) return text;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > start) text.resize(static_cast<std::size_t>(end - start));
    }
    std::fseek(f, start, SEEK_SET);
    const std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
    text.resize(got);
    std::fseek(f, start, SEEK_SET);
    return text;
}

}  // namespace zelv::fs
