#pragma once
// Replacing a whole file: the new contents go to a temporary file in the folder of the file the
// path finally names (its symbolic links followed), renamed over that file once complete. Links
// stay links, the replaced file keeps its permissions, and on any failure the old file stays whole.
// A device or a pipe at the end of the links is written in place instead.
#include <string>

namespace zelv {

class file_replacement {
public:
    // new_mode: the permissions (before the umask) of a file that does not exist yet.
    explicit file_replacement(const std::string& path, unsigned new_mode = 0666);
    // Removes the temporary file unless it was committed.
    ~file_replacement();
    file_replacement(const file_replacement&) = delete;
    file_replacement& operator=(const file_replacement&) = delete;

    // The temporary file (or the device), open for writing; -1 when it could not be made (errno tells why).
    int fd() const { return fd_; }
    // Hands the descriptor to a caller that closes it itself (a stdio stream made on it).
    int release();
    // The file that is replaced: the path with its symbolic links followed.
    const std::string& target() const { return target_; }
    // Closes the descriptor (unless released) and renames the temporary file over the target.
    bool commit();

private:
    std::string target_, temp_;
    int fd_ = -1;
    bool created_ = false, done_ = false, in_place_ = false;
};

}  // namespace zelv
