#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/memory_bound.hpp>

#include "heap_advice.hpp"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zelv::internal {

namespace {

// At most this many released large blocks, and this many bytes, wait for reuse; the oldest goes
// first. Enough for the result and a temporary of a loop over arrays of 100 MB; a mapping that
// fails lets them all go before it is tried again.
constexpr std::size_t kept_slots = 4;
constexpr std::size_t kept_limit = std::size_t(256) << 20;

struct kept_block {
    void* p;
    std::size_t length;
};

struct block_cache {
    std::mutex lock;
    kept_block slots[kept_slots] = {};
    std::size_t count = 0;
    std::size_t bytes = 0;
};

// Bytes of the live large mappings (kept ones included), and their bound (0: none).
std::atomic<std::size_t> mapped_total{0};
std::atomic<std::size_t> mapped_bound{0};

// Counts a mapping of length bytes in, unless that passes the bound.
bool reserve(std::size_t length) {
    const std::size_t bound = mapped_bound.load(std::memory_order_relaxed);
    if (bound != 0 && length > bound) return false;
    const std::size_t before = mapped_total.fetch_add(length, std::memory_order_relaxed);
    if (bound == 0 || before <= bound - length) return true;
    mapped_total.fetch_sub(length, std::memory_order_relaxed);
    return false;
}

void unmap(void* p, std::size_t length) {
    munmap(p, length);
    mapped_total.fetch_sub(length, std::memory_order_relaxed);
}

block_cache& cache() {
    // Never destroyed: blocks may be released by static arrays during exit.
    static block_cache* c = new block_cache;
    return *c;
}

// Vector kernels of the BLAS library read a little past the end of a matrix (its complex
// matrix-vector product does): a block always has a page of mapped room after its last byte, so
// a block of an exact number of huge pages does not end where its mapping does. Never touched
// otherwise, the room takes no memory. 0 when bytes is too large to be mapped.
constexpr std::size_t tail_room = 4096;

std::size_t mapped_length(std::size_t bytes) {
    if (bytes > ~std::size_t(0) - tail_room - large_block_bytes) return 0;
    return (bytes + tail_room + large_block_bytes - 1) / large_block_bytes * large_block_bytes;
}

void* take_kept(std::size_t length) {
    block_cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (std::size_t i = c.count; i-- > 0;) {
        if (c.slots[i].length != length) continue;
        void* p = c.slots[i].p;
        for (std::size_t k = i + 1; k < c.count; ++k) c.slots[k - 1] = c.slots[k];
        --c.count;
        c.bytes -= length;
        return p;
    }
    return nullptr;
}

// A fresh mapping of length bytes whose start is aligned to a huge page; its pages read as zero.
// nullptr when the system refuses or the bound does not allow it.
void* map_aligned(std::size_t length) {
    if (!reserve(length)) return nullptr;
    const std::size_t span = length + large_block_bytes;
    void* raw = span < length ? MAP_FAILED
                              : mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        mapped_total.fetch_sub(length, std::memory_order_relaxed);
        return nullptr;
    }
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (base + large_block_bytes - 1) & ~(std::uintptr_t(large_block_bytes) - 1);
    if (start > base) munmap(raw, start - base);
    const std::uintptr_t end = base + span, used_end = start + length;
    if (end > used_end) munmap(reinterpret_cast<void*>(used_end), end - used_end);
    void* p = reinterpret_cast<void*>(start);
    madvise(p, length, MADV_HUGEPAGE);
    return p;
}

// Read for every block made: reached without a call (the library is loaded with the program).
thread_local bool overwrite_scope __attribute__((tls_model("initial-exec"))) = false;

// The heap grows by at least heap_step, so that most of each step lies in whole huge pages. A
// fixed step also fixes the size from which malloc maps a request on its own (it would otherwise
// stay at its smallest): it is set to where malloc's own adjustment ends, so that a list or
// buffer freed and made again in a loop is served from the heap as before.
constexpr std::size_t heap_step = std::size_t(32) << 20;

std::uintptr_t heap_end() noexcept { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// End of the heap when it was last advised (or first seen).
std::atomic<std::uintptr_t> advised_end{[] {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(heap_step));
    mallopt(M_TOP_PAD, static_cast<int>(heap_step));
    return heap_end();
}()};

}  // namespace

blocks_for_overwrite::blocks_for_overwrite() : previous_(overwrite_scope) { overwrite_scope = true; }
blocks_for_overwrite::~blocks_for_overwrite() { overwrite_scope = previous_; }
bool blocks_for_overwrite::active() noexcept { return overwrite_scope; }

void advise_heap_growth() noexcept {
    const std::uintptr_t end = heap_end();
    std::uintptr_t seen = advised_end.load(std::memory_order_relaxed);
    if (end == seen || !advised_end.compare_exchange_strong(seen, end, std::memory_order_relaxed)) return;
    // A heap that shrank is advised again from where it grows next. Before this library's own
    // start-up has seen the heap (an array made by an earlier initializer), nothing is advised.
    if (end < seen || seen == 0) return;
    static const std::uintptr_t page_bytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = seen & ~(page_bytes - 1);
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* allocate_block(std::size_t bytes, bool zeroed) {
    if (bytes < large_block_bytes) return zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    const std::size_t length = mapped_length(bytes);
    if (length == 0) return nullptr;
    if (void* p = take_kept(length)) {
        if (zeroed) std::memset(p, 0, bytes);
        return p;
    }
    void* p = map_aligned(length);
    if (!p) {
        release_kept_blocks();
        p = map_aligned(length);
    }
    return p;
}

void advise_scattered_writes(void* p, std::size_t bytes) noexcept {
    if (!p || bytes < large_block_bytes) return;
    static const std::uintptr_t page_bytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(p) + page_bytes - 1) & ~(page_bytes - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(page_bytes - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_NOHUGEPAGE);
}

void release_block(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bytes < large_block_bytes) {
        std::free(p);
        return;
    }
    const std::size_t length = mapped_length(bytes);
    if (length <= kept_limit) {
        block_cache& c = cache();
        std::lock_guard<std::mutex> hold(c.lock);
        while (c.count > 0 && (c.count == kept_slots || c.bytes + length > kept_limit)) {
            unmap(c.slots[0].p, c.slots[0].length);
            c.bytes -= c.slots[0].length;
            for (std::size_t k = 1; k < c.count; ++k) c.slots[k - 1] = c.slots[k];
            --c.count;
        }
        c.slots[c.count++] = {p, length};
        c.bytes += length;
        return;
    }
    unmap(p, length);
}

void release_kept_blocks() noexcept {
    block_cache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (std::size_t i = 0; i < c.count; ++i) unmap(c.slots[i].p, c.slots[i].length);
    c.count = 0;
    c.bytes = 0;
}

void bound_block_memory(std::size_t bytes) noexcept { mapped_bound.store(bytes, std::memory_order_relaxed); }
std::size_t block_memory_bound() noexcept { return mapped_bound.load(std::memory_order_relaxed); }

}  // namespace zelv::internal
