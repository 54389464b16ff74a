#pragma once
// Ownership of one object of the eigen-solver libraries (a matrix, a vector, a solver), for either
// scalar build: H is the library's handle type, Destroy its destroy call.
#include <utility>

namespace zelv::slepc {

// Owns one library object; the destroy call also runs while an error unwinds.
template <class H, auto Destroy> class owned_handle {
public:
    owned_handle() = default;
    owned_handle(const owned_handle&) = delete;
    owned_handle& operator=(const owned_handle&) = delete;
    owned_handle(owned_handle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    owned_handle& operator=(owned_handle&& o) noexcept
    {
        if (this != &o) {
            if (h_) Destroy(&h_);
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~owned_handle()
    {
        if (h_) Destroy(&h_);
    }
    H get() const { return h_; }
    H* out() { return &h_; }

private:
    H h_ = nullptr;
};

}  // namespace zelv::slepc
