#pragma once
// The one layer over the dynamic loader: an owned handle that closes itself.

#include <string>

namespace zelv::internal {

class shared_object {
public:
    shared_object() = default;
    ~shared_object() { close(); }
    shared_object(shared_object&& other) noexcept;
    shared_object& operator=(shared_object&& other) noexcept;
    shared_object(const shared_object&) = delete;
    shared_object& operator=(const shared_object&) = delete;

    // flags are the loader's RTLD_* bits; on failure error() holds the loader's text. A file
    // named by a path must fit its own headers (see unloadable_file_reason).
    bool open(const std::string& path, int flags);
    void* symbol(const char* name) const;
    // False (with error()) when the loader refuses to close; the handle is forgotten either way.
    bool close();
    // Keeps the object mapped after its last close (its destructors still run at exit).
    void keep_mapped() const;
    bool is_open() const { return handle_ != nullptr; }
    // True when addr lies in this object itself, not in one of its dependencies.
    bool owns(const void* addr) const;
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace zelv::internal
