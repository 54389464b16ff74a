#pragma once
// The process-wide table behind the language's file identifiers: 0, 1 and 2 are the standard
// streams, files opened by fopen get 3 upward. The table itself never throws.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fs_message.hpp"

namespace zelv::fs {

class OpenFile {
public:
    OpenFile() = default;
    OpenFile(std::int32_t fid, std::string name, std::string mode, std::FILE* stream);
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    // Closes the stream unless it is one of the standard streams.
    ~OpenFile();

    bool isOpen() const { return stream != nullptr; }
    void setError(int number);

    std::int32_t fid = -1;
    std::string name;
    std::string mode;
    std::string message;
    std::FILE* stream = nullptr;
    std::int32_t error = 0;
    // The reason of the first write whose bytes did not all reach the file; close reports it.
    std::int32_t lostWrite = 0;

private:
    void release();
};

class OpenFileTable {
public:
    OpenFileTable();

    std::int32_t open(const std::string& name, const std::string& mode);
    // -1 also when the last flush or the close fails: the entry then stays, closed, holding
    // the reason for ferror.
    std::int32_t close(std::int32_t fid);
    std::int32_t closeAll();
    bool isOpen(std::int32_t fid) const;
    // Open, or closed by a close that failed and kept its reason.
    bool hasEntry(std::int32_t fid) const { return files_.count(fid) != 0; }
    std::FILE* stream(std::int32_t fid) const;
    // The entry of fid; an empty entry (not stored) when fid has none.
    OpenFile& entry(std::int32_t fid);
    std::vector<std::int32_t> openIds() const;
    const std::string& lastMessage() const { return lastMessage_; }

private:
    std::unordered_map<std::int32_t, OpenFile> files_;
    std::int32_t lastFid_ = 2;
    std::string lastMessage_;
    OpenFile empty_;
};

// Brackets a write to an open file. The stream keeps its buffer: a short write (the stream took
// fewer bytes than it was handed) counts what it took and puts the reason
// into the entry for ferror and for the close; a failure of the bytes still buffered shows when
// the file is flushed or closed.
class write_through {
public:
    explicit write_through(OpenFile& file);
    // handed bytes were given to the stream and it took `taken` of them.
    std::size_t finish(std::size_t handed, std::size_t taken);

private:
    OpenFile& file_;
};

// The one table of the process, created on first use and destroyed at exit.
OpenFileTable& open_file_table();

// A file identifier as the table knows it: the integer value of a scalar inside the 32-bit
// range. Anything else (not integer-valued, out of range) gives nothing, so that a large value
// never reaches another entry through its low bits.
std::optional<std::int32_t> toFid(const za_obj& value);

// The stream of an identifier that the table holds open, or null.
std::FILE* openStream(const za_obj& value);

// Runs body(stream, out) on the stream named by in[0]; a bad identifier throws
// "参数 1 必须是合法的 fid。". With recordErrno an error the body meets goes into the entry;
// a body that meets none leaves the recorded error, so an unrelated stale errno never shows.
template <class Body>
void withFileStream(const inputs_t& in, outputs_t& out, Body&& body, bool recordErrno) {
    const auto fid = toFid(*in[0]);
    auto& table = open_file_table();
    if (!fid || !table.isOpen(*fid)) arg_error("参数 1 必须是合法的 fid。");
    errno = 0;
    body(table.stream(*fid), out);
    if (recordErrno && errno != 0) table.entry(*fid).setError(errno);
}

}  // namespace zelv::fs
