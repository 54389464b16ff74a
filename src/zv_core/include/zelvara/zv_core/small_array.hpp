#pragma once
// A fixed number of elements made in place when the array is made: up to N of them inside the
// object (on the stack for a local one), more in one allocation of their own. For the short
// argument and output lists of calls into extension code.
#include <cstddef>
#include <new>

namespace zelv {

template <class T, std::size_t N = 8> class small_array {
public:
    // n elements, element k made from make(k).
    template <class Make> small_array(std::size_t n, Make make)
    {
        if (n > N) data_ = heap_ = static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        try {
            for (; size_ < n; ++size_) new (data_ + size_) T(make(size_));
        } catch (...) {
            release();
            throw;
        }
    }
    // n value-initialised elements.
    explicit small_array(std::size_t n) : small_array(n, [](std::size_t) { return T(); }) {}
    small_array(const small_array&) = delete;
    small_array& operator=(const small_array&) = delete;
    ~small_array() { release(); }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t k) { return data_[k]; }
    const T& operator[](std::size_t k) const { return data_[k]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }

private:
    void release()
    {
        while (size_ > 0) data_[--size_].~T();
        if (heap_) ::operator delete(heap_, std::align_val_t(alignof(T)));
        heap_ = nullptr;
    }

    alignas(T) unsigned char local_[N * sizeof(T)];
    T* data_ = reinterpret_cast<T*>(local_);
    T* heap_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace zelv
