#pragma once
// Memory of array element blocks. Blocks of large_block_bytes and more are mapped on their own,
// aligned to and advised for transparent huge pages, and a few recently released ones are kept for
// the next request of the same size: a loop such as c = a + b then neither faults page by page nor
// returns the pages to the kernel on every pass. Smaller blocks come from malloc.
#include <cstddef>
#include <new>

namespace zelv::internal {

inline constexpr std::size_t large_block_bytes = std::size_t(2) << 20;

// bytes >= 1; zeroed asks for all bytes 0, otherwise the contents are unspecified. nullptr when
// the memory cannot be had, after the kept blocks were let go.
void* allocate_block(std::size_t bytes, bool zeroed);

// p from allocate_block with the same byte count (nullptr is ignored).
void release_block(void* p, std::size_t bytes) noexcept;

// For a zeroed block of which only a few elements will be written (a diagonal in a large square):
// its untouched pages stay small, so a write faults in one small zero page, not a huge one.
void advise_scattered_writes(void* p, std::size_t bytes) noexcept;

// Returns the kept large blocks to the system.
void release_kept_blocks() noexcept;

// Memory of array blocks for a container: a long one then lies in huge pages (and its growth
// reuses released blocks) instead of faulting in page by page.
template <class T> struct block_allocator {
    using value_type = T;
    block_allocator() noexcept = default;
    template <class U> block_allocator(const block_allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* p = allocate_block((n ? n : 1) * sizeof(T), false);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept { release_block(p, (n ? n : 1) * sizeof(T)); }
    template <class U> bool operator==(const block_allocator<U>&) const noexcept { return true; }
};

// While one lives on a thread, the arrays that thread sizes (construction, resize) get blocks of
// plain elements with unspecified contents instead of zeros: for results whose every element
// the caller writes next. Value and text elements are constructed as always.
class blocks_for_overwrite {
public:
    blocks_for_overwrite();
    ~blocks_for_overwrite();
    blocks_for_overwrite(const blocks_for_overwrite&) = delete;
    blocks_for_overwrite& operator=(const blocks_for_overwrite&) = delete;
    static bool active() noexcept;

private:
    bool previous_;
};

}  // namespace zelv::internal
