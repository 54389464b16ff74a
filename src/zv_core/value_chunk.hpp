#pragma once
// A chunk: one allocation holding a value, its dense array and the array's element block (or a
// lone array and its block, the payload of a scalar; or a value, its cell and the cell's block
// of handles), the value and the array placed by allocate_shared, the block by the array's
// code, so that each keeps its own reference count. The chunk goes when the last of its parts goes, on whichever
// thread that is. Chunks of the common sizes come from slabs (chunk_pool.cpp).
#include <atomic>
#include <cstddef>
#include <new>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::value_chunk {

// Memory for a chunk of bytes; pool_class tells give_chunk where it came from. Throws
// std::bad_alloc.
void* take_chunk(std::size_t bytes, unsigned& pool_class);
void give_chunk(void* p, unsigned pool_class) noexcept;
// Hands the slots this thread holds back to their slabs (a thread of a team at the end of its
// share, so that an idle thread pins no slab).
void hand_back_held() noexcept;
// While on for a thread, the slabs it lets go wait for unmap_put_off instead of being unmapped
// at once (threads of a team: unmapping together they would wait for each other).
void put_off_unmaps(bool on) noexcept;
// Unmaps the slabs put off, adjacent ones together.
void unmap_put_off() noexcept;

// In front: the number of parts not yet released, and where the chunk's memory came from.
// A section of a larger chunk (a text of a text row) has a head of its own, whose pool_class is
// k_section_of with its distance from the larger chunk's head: when its last part goes, it
// releases its part of that chunk.
inline constexpr unsigned k_section_of = 1u << 31;
struct head {
    std::atomic<unsigned> parts;
    unsigned pool_class;
};
inline constexpr std::size_t k_head_bytes = 8;
static_assert(sizeof(head) <= k_head_bytes);

// Set in pool_class by an array whose block, in the same chunk and held by it alone, went with
// it: the array's part then stands for the block's too, released with it.
inline constexpr unsigned k_block_folded = 1u << 30;

// Releases n parts held by the caller.
inline void release_parts(unsigned char* chunk, unsigned n) noexcept {
    auto* h = reinterpret_cast<head*>(chunk);
    // The last parts need no change of the count: no other holder is left to race with.
    if (h->parts.load(std::memory_order_acquire) == n || h->parts.fetch_sub(n, std::memory_order_acq_rel) == n) {
        const unsigned pool_class = h->pool_class & ~k_block_folded;
        h->~head();
        give_chunk(chunk, pool_class);
    }
}
inline void release_part(unsigned char* chunk) noexcept { release_parts(chunk, 1); }

// The chunk this thread is building and which of its parts are still to be placed: the array
// (array_room) and its block (block_room, the element bytes it can take); lone for the layout
// without a value; handle_room, the handles the block of a cell row can take. Set by the
// builder, cleared by each part as it is placed.
struct building {
    unsigned char* chunk = nullptr;
    bool array_room = false;
    std::size_t block_room = 0;
    bool lone = false;
    std::size_t handle_room = 0;
};
// This thread's (compact_value.cpp), read in place: the library is loaded with the program.
extern constinit thread_local building the_building
    __attribute__((tls_model("initial-exec"), visibility("hidden")));
inline building& under_way() noexcept { return the_building; }

// Ends the building of b's chunk: the parts not placed (after a failure) are released at once.
inline void settle(building& b) noexcept {
    unsigned char* const chunk = b.chunk;
    const bool array_left = b.array_room, block_left = b.block_room != 0;
    b = {};
    if (array_left) release_part(chunk);
    if (block_left) release_part(chunk);
}

// The layout: head, value, array (each behind its reference counts, 16 bytes), block (its counts
// inside), then the elements that do not fit inside the block. Every dense array and block has
// the same size.
inline constexpr std::size_t k_counts_bytes = 16;
inline constexpr std::size_t k_value_at = k_head_bytes;
inline constexpr std::size_t k_value_room = k_counts_bytes + sizeof(za_obj);
inline constexpr std::size_t k_array_at = k_value_at + k_value_room;
inline constexpr std::size_t k_array_room = k_counts_bytes + sizeof(matrix<char>);
inline constexpr std::size_t k_block_at = k_array_at + k_array_room;
inline constexpr std::size_t k_block_room = sizeof(za_container<char>);
inline constexpr std::size_t k_elements_at = k_block_at + k_block_room;
// Parts: the control block and the object of allocate_shared at Offset, in at most Room bytes.
// Stateless, so that the control block carries no copy of it.
template <class U, std::size_t Offset, std::size_t Room> struct part_allocator {
    using value_type = U;
    template <class V> struct rebind {
        using other = part_allocator<V, Offset, Room>;
    };
    part_allocator() noexcept = default;
    template <class V> part_allocator(const part_allocator<V, Offset, Room>&) noexcept {}
    U* allocate(std::size_t) {
        static_assert(sizeof(U) <= Room && alignof(U) <= 8, "part does not fit its room");
        return reinterpret_cast<U*>(under_way().chunk + Offset);
    }
    void deallocate(U* p, std::size_t) noexcept {
        unsigned char* const chunk = reinterpret_cast<unsigned char*>(p) - Offset;
        // Only an array at k_array_at folds its block in (a cell's elements lie deeper in its
        // part, and its block elsewhere).
        if constexpr (Offset == k_array_at) {
            auto* h = reinterpret_cast<head*>(chunk);
            if (h->pool_class & k_block_folded) {
                release_parts(chunk, 2);
                return;
            }
        }
        release_part(chunk);
    }
    template <class V> bool operator==(const part_allocator<V, Offset, Room>&) const noexcept { return true; }
};

// Elements of up to this many bytes come in the chunk.
inline constexpr std::size_t k_max_element_bytes = 1024;

// The layout of a lone array: head, array, block, the elements inside the block.
inline constexpr std::size_t k_lone_block_at = k_head_bytes + k_array_room;
inline constexpr std::size_t k_lone_bytes = k_lone_block_at + k_block_room;

// The layout of a cell row: head, value, cell, block, the handles that do not fit inside it.
inline constexpr std::size_t k_cell_at = k_value_at + k_value_room;
inline constexpr std::size_t k_cell_room = k_counts_bytes + sizeof(cell_array);
inline constexpr std::size_t k_cell_block_at = k_cell_at + k_cell_room;
inline constexpr std::size_t k_cell_handles_at = k_cell_block_at + k_block_room;
static_assert(sizeof(za_container<std::shared_ptr<za_obj>>) == sizeof(za_container<char>));

}  // namespace zelv::internal::value_chunk
