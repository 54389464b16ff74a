#pragma once
// A work vector of plain elements with unspecified contents from the array block allocator: large
// ones come on huge pages and are reused from call to call instead of faulting in page by page.
#include <cstddef>
#include <new>

#include <zelvara/zv_core/block_memory.hpp>

namespace zelv {

template <class T>
class work_buffer {
public:
    explicit work_buffer(std::size_t n) : bytes_((n ? n : 1) * sizeof(T)) {
        data_ = static_cast<T*>(internal::allocate_block(bytes_, false));
        if (!data_) throw std::bad_alloc();
    }
    ~work_buffer() { internal::release_block(data_, bytes_); }
    work_buffer(const work_buffer&) = delete;
    work_buffer& operator=(const work_buffer&) = delete;

    T* get() const { return data_; }

private:
    std::size_t bytes_;
    T* data_ = nullptr;
};

}  // namespace zelv
