// Memory of value chunks: slabs of k_slab_bytes, each aligned to its size and cut into slots of
// one size class, so that a chunk is taken and given back under a short lock instead of by
// malloc, and carries no heap header. A slab whose last slot comes back is let go, except one
// kept empty per class, so that making and dropping one value in a loop maps nothing. The first
// slab of a class stays in small pages; later ones are advised for huge pages. A class that keeps
// growing maps several slabs at a time and has their pages filled in by other threads while it
// fills the first (the system's clearing of fresh pages is most of the cost of making many small
// values); the slabs not yet used wait as spares, let go when a slab of the class empties.
// Slabs let go stay mapped for any class to use again (their pages need no fault and no
// clearing), up to a quarter of the slabs in use and at most k_kept_most; the rest are unmapped.
// Each thread takes a few freed slots of a slab, or a run of its fresh ones, under one hold of
// the lock and gathers those it gives back of one slab to hand them over together. Threads of a
// team releasing values leave their unmaps to the team's caller.
#include <sys/mman.h>

#include <omp.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>

#include <zelvara/zv_core/address_checked.hpp>
#include <zelvara/zv_core/chunk_slabs.hpp>

#include "heap_advice.hpp"
#include "value_chunk.hpp"

namespace zelv::internal::value_chunk {

namespace {

// Under the address checker every chunk comes from operator new, so that it watches each one.
constexpr bool k_pooled = !address_checked;

constexpr std::size_t k_slab_bytes = std::size_t(2) << 20;
// Slot sizes: a lone array with its block, a value with a text of up to 16 bytes, then up to
// about 220 bytes of elements (or a cell row's handles) behind the block; the largest for a row
// of two short texts, or of one longer.
constexpr std::size_t k_slot_bytes[] = {128, 160, 192, 224, 256, 320, 384, 448, 544};
constexpr unsigned k_classes = sizeof k_slot_bytes / sizeof k_slot_bytes[0];
static_assert(k_lone_bytes <= k_slot_bytes[0] && k_elements_at <= k_slot_bytes[1]);

// Size class + 1 of a chunk of up to 32 * k bytes, 0 when it has none.
constexpr std::size_t k_class_steps = k_slot_bytes[k_classes - 1] / 32;
constexpr auto k_class_at = [] {
    std::array<unsigned char, k_class_steps + 1> at{};
    for (std::size_t k = 0; k <= k_class_steps; ++k)
        for (unsigned c = k_classes; c-- > 0;)
            if (32 * k <= k_slot_bytes[c]) at[k] = static_cast<unsigned char>(c + 1);
    return at;
}();

unsigned class_of(std::size_t bytes) noexcept {
    const std::size_t k = (bytes + 31) / 32;
    return k <= k_class_steps ? k_class_at[k] : 0;
}

// In front of every slab; its slots follow.
struct slab {
    slab* prev;
    slab* next;
    // Slots given back, linked through their first bytes.
    void* freed;
    // First slot never taken (its pages may not be touched yet), and the end of the slots.
    unsigned char* fresh;
    unsigned char* end;
    // Slots taken and not given back (those a thread holds back among them). Changed under the
    // class's lock; read without it by a thread holding slots of the slab back.
    std::atomic<std::size_t> live;
    // In its class's list of slabs with a free slot.
    bool listed;
};
constexpr std::size_t k_first_slot = (sizeof(slab) + 63) & ~std::size_t(63);

// Held for a few dozen instructions at a time: a waiter spins, then yields.
class spin_lock {
public:
    void lock() noexcept {
        int spins = 0;
        while (held_.exchange(true, std::memory_order_acquire))
            while (held_.load(std::memory_order_relaxed)) {
                if (++spins < 64) relax();
                else sched_yield();
            }
    }
    void unlock() noexcept { held_.store(false, std::memory_order_release); }

private:
    static void relax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::atomic<bool> held_{false};
};

// Most slabs mapped at a time, and most threads that fill them in.
constexpr std::size_t k_batch_slabs = 32;
constexpr unsigned k_fill_threads = 4;

// Where the filling of a spare stands: in the low bits of its batch's state word, above them the
// batch's number, so that a fill thread still at work on an earlier batch changes nothing of a
// later one.
enum fill_state : std::uint32_t { k_unfilled, k_filling, k_filled, k_dropped };
constexpr std::uint32_t k_batch_numbers = ~std::uint32_t(0) >> 2;
constexpr std::uint32_t tagged(std::uint32_t batch, fill_state state) noexcept { return batch << 2 | state; }

struct spare_slab {
    slab* s;
    // Its place in its batch: the index of its state word.
    std::uint32_t place;
};

struct size_class {
    spin_lock lock;
    // Slabs with a free slot, the one given a slot back last first.
    slab* open = nullptr;
    // Slabs of this class without a live slot (at most one is kept), and all of them but the
    // spares.
    std::size_t empty = 0;
    std::size_t mapped = 0;
    // Slabs mapped ahead of need, filled in by other threads; in none of the above. Kept here, not
    // linked through the slabs: a write to a spare would fill in its pages on the thread that
    // maps the batch.
    spare_slab spare[k_batch_slabs] = {};
    std::size_t spares = 0;
    // The number of the last batch, and the state of each of its slabs.
    std::uint32_t batch = 0;
    std::atomic<std::uint32_t> state[k_batch_slabs] = {};
};

// Most slabs kept mapped after they were let go.
constexpr std::size_t k_kept_most = 64;

struct pool {
    size_class classes[k_classes];
    // Slabs with a live slot, in all classes.
    std::atomic<std::size_t> in_use{0};
    // Slabs mapped and not yet unmapped, whatever they hold.
    std::atomic<std::size_t> mapped{0};
    // Slabs let go and kept mapped, the one let go last first.
    spin_lock kept_lock;
    slab* kept[k_kept_most] = {};
    std::size_t kept_count = 0;
};
// Trivially destructible, so that chunks freed while the process exits still find it.
static_assert(std::is_trivially_destructible_v<pool>);
constinit pool the_pool;

void link(size_class& c, slab* s) noexcept {
    s->prev = nullptr;
    s->next = c.open;
    if (c.open) c.open->prev = s;
    c.open = s;
    s->listed = true;
}

void unlink(size_class& c, slab* s) noexcept {
    if (s->prev) s->prev->next = s->next;
    else c.open = s->next;
    if (s->next) s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
}

// n fresh adjacent slabs, each aligned to its size, mapped and advised together; nullptr when the
// system has no memory for them. huge advises them for huge pages: not the first of a class, so
// that a few values do not take a huge page.
unsigned char* map_run(std::size_t n, bool huge) noexcept {
    const std::size_t bytes = n * k_slab_bytes, span = bytes + k_slab_bytes;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (base + k_slab_bytes - 1) & ~(std::uintptr_t(k_slab_bytes) - 1);
    if (start > base) munmap(raw, start - base);
    if (base + span > start + bytes) munmap(reinterpret_cast<void*>(start + bytes), base + span - start - bytes);
    if (huge) madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    the_pool.mapped.fetch_add(n, std::memory_order_relaxed);
    return reinterpret_cast<unsigned char*>(start);
}

// Has the system fill in the pages of the n spares of batch number `batch` of class sc (clear
// and map them, as a first write would) on up to k_fill_threads threads of their own, while the
// caller goes on; the caller and they are at most the thread team's size (none with a team of one). Thread t takes spares t, t + threads, ... in that order, each only while no
// other thread has it: a spare taken into use before its turn comes is filled in by its user's
// writes, and one unmapped is skipped. The contents are never changed, so a spare unmapped while
// it is being filled in costs nothing but the filling. Where no thread can be started, or the
// system cannot do it, the pages come in when first written.
void fill_in_background(size_class& sc, std::uint32_t batch, const spare_slab* spares, std::size_t n) noexcept {
    const int team = omp_get_max_threads();
    const std::size_t threads = std::min<std::size_t>({n, k_fill_threads, team > 1 ? std::size_t(team - 1) : 0});
    for (std::size_t t = 0; t < threads; ++t) {
        std::array<spare_slab, k_batch_slabs> mine{};
        std::size_t count = 0;
        for (std::size_t k = t; k < n; k += threads) mine[count++] = spares[k];
        try {
            std::thread([&sc, batch, mine, count] {
                for (std::size_t k = 0; k < count; ++k) {
                    std::atomic<std::uint32_t>& state = sc.state[mine[k].place];
                    std::uint32_t seen = tagged(batch, k_unfilled);
                    if (!state.compare_exchange_strong(seen, tagged(batch, k_filling), std::memory_order_acq_rel))
                        continue;
                    madvise(mine[k].s, k_slab_bytes, MADV_POPULATE_WRITE);
                    seen = tagged(batch, k_filling);
                    state.compare_exchange_strong(seen, tagged(batch, k_filled), std::memory_order_acq_rel);
                }
            }).detach();
        } catch (...) {
            return;
        }
    }
}

// Maps slabs for a class that has `mapped` of them and no spares: one while it is small, then a
// quarter of what it has (up to k_batch_slabs). The first is returned, to be filled in by the
// caller's own writes; the others become spares, filled in meanwhile. The first slab of a class
// is not advised for huge pages, so that a few values do not take a huge page. nullptr when none
// can be mapped.
slab* map_slabs(size_class& sc) noexcept {
    if (sc.mapped == 0) return reinterpret_cast<slab*>(map_run(1, false));
    // Fewer at a time when the system has no room for them all.
    std::size_t n = std::min(std::max<std::size_t>(sc.mapped / 4, 1), k_batch_slabs);
    unsigned char* run;
    while ((run = map_run(n, true)) == nullptr)
        if ((n /= 2) == 0) return nullptr;
    slab* got[k_batch_slabs];
    for (std::size_t k = 0; k < n; ++k) got[k] = reinterpret_cast<slab*>(run + k * k_slab_bytes);
    const std::uint32_t batch = sc.batch = (sc.batch + 1) & k_batch_numbers;
    spare_slab listed[k_batch_slabs];
    for (std::size_t k = 1; k < n; ++k) {
        listed[k - 1] = {got[k], static_cast<std::uint32_t>(k)};
        sc.state[k].store(tagged(batch, k_unfilled), std::memory_order_release);
    }
    // Listed so that the first to be filled in is taken first.
    for (std::size_t k = n - 1; k-- > 0;) sc.spare[sc.spares++] = listed[k];
    if (n > 1) fill_in_background(sc, batch, listed, n - 1);
    return got[0];
}

// Takes a spare of sc (which has one) out of the list: one filled in if there is one, else one
// no thread has begun on (the one whose turn would come last), else the next listed.
slab* take_spare(size_class& sc) noexcept {
    const std::uint32_t batch = sc.batch;
    std::size_t pick = sc.spares;
    for (std::size_t k = 0; k < sc.spares; ++k)
        if (sc.state[sc.spare[k].place].load(std::memory_order_acquire) == tagged(batch, k_filled)) {
            pick = k;
            break;
        }
    for (std::size_t k = 0; pick == sc.spares && k < sc.spares; ++k) {
        std::uint32_t seen = tagged(batch, k_unfilled);
        if (sc.state[sc.spare[k].place].compare_exchange_strong(seen, tagged(batch, k_dropped),
                                                                std::memory_order_acq_rel))
            pick = k;
    }
    if (pick == sc.spares) pick = sc.spares - 1;
    slab* const s = sc.spare[pick].s;
    std::copy(sc.spare + pick + 1, sc.spare + sc.spares, sc.spare + pick);
    --sc.spares;
    return s;
}

// Slabs a thread of a team let go while its unmaps are put off (put_off_unmaps), unmapped by
// unmap_put_off: threads unmapping at once would wait for each other on the address space.
constexpr std::size_t k_put_off_most = 4096;
struct put_off_slabs {
    spin_lock lock;
    slab* slabs[k_put_off_most] = {};
    std::size_t count = 0;
};
static_assert(std::is_trivially_destructible_v<put_off_slabs>);
constinit put_off_slabs the_put_off;
thread_local constinit bool putting_off __attribute__((tls_model("initial-exec"))) = false;

void unmap_slab(slab* s) noexcept {
    if (putting_off) {
        std::lock_guard<spin_lock> hold(the_put_off.lock);
        if (the_put_off.count < k_put_off_most) {
            the_put_off.slabs[the_put_off.count++] = s;
            return;
        }
    }
    munmap(s, k_slab_bytes);
    the_pool.mapped.fetch_sub(1, std::memory_order_relaxed);
}

// A slab let go and kept mapped, nullptr when none is kept.
slab* take_kept() noexcept {
    std::lock_guard<spin_lock> hold(the_pool.kept_lock);
    return the_pool.kept_count != 0 ? the_pool.kept[--the_pool.kept_count] : nullptr;
}

// Lets go the n slabs of gone (none in any class): kept while the bound allows, the rest
// unmapped, and with them those kept beyond the bound (the slabs in use having fallen).
void let_go(slab* const* gone, std::size_t n) noexcept {
    slab* unmapped[k_kept_most + k_batch_slabs + 1];
    std::size_t count = 0;
    {
        std::lock_guard<spin_lock> hold(the_pool.kept_lock);
        const std::size_t bound = std::min(the_pool.in_use.load(std::memory_order_relaxed) / 4, k_kept_most);
        for (std::size_t k = 0; k < n; ++k)
            if (the_pool.kept_count < bound) the_pool.kept[the_pool.kept_count++] = gone[k];
            else unmapped[count++] = gone[k];
        while (the_pool.kept_count > bound) unmapped[count++] = the_pool.kept[--the_pool.kept_count];
    }
    for (std::size_t k = 0; k < count; ++k) unmap_slab(unmapped[k]);
}

slab* slab_of(void* slot) noexcept {
    return reinterpret_cast<slab*>(reinterpret_cast<std::uintptr_t>(slot) & ~(std::uintptr_t(k_slab_bytes) - 1));
}

// Slots of one slab of one class a thread holds: taken ahead of its next takes, or given back
// and not yet handed to the slab. Given back, they go together under one hold of the lock, when
// a slot of another slab comes, when there are k_held_most of them, or when they are all the
// slab still has out (so that an emptied slab goes as soon as before). A thread takes its own
// first. They count as taken meanwhile.
struct held_back {
    void* first;
    void* last;
    slab* of;
    std::size_t count;
};
constexpr std::size_t k_held_most = 64;
// Freed slots taken under one hold of the lock: one for the caller, the others held.
constexpr std::size_t k_taken_ahead = 16;
// Fresh slots of one slab a thread took together, `left` of them from next on: handed out in
// order without the lock and untouched until then (so that their pages come in on the thread
// that uses them, and the values of one thread lie together when several make them at once).
// They count as taken.
struct fresh_run {
    unsigned char* next;
    std::size_t left;
    slab* of;
};
// Most bytes of one run.
constexpr std::size_t k_run_bytes = std::size_t(64) << 10;
struct held_lists {
    held_back classes[k_classes];
    fresh_run runs[k_classes];
};
// A thread's lists, made on its first use. Once they are handed back at its end, the_held is
// &the_closed and slots go straight back (chunks freed late in a thread's or the process's end).
// A pointer, so that the library's thread storage stays small: the library is loaded after the
// program starts, into the system's small reserve for such storage (its block is then reached
// without a call).
held_lists the_closed{};
thread_local constinit held_lists* the_held __attribute__((tls_model("initial-exec"))) = nullptr;

// Made with a thread's lists, to hand them back at its end.
struct hand_back_at_end {
    ~hand_back_at_end();
};

// Makes this thread's lists; nullptr when they cannot be made.
[[gnu::noinline]] held_lists* make_held() noexcept {
    auto* const h = new (std::nothrow) held_lists{};
    if (!h) return nullptr;
    the_held = h;
    static thread_local hand_back_at_end at_end;
    (void)at_end;
    return h;
}

// This thread's lists, nullptr once they are closed or when none can be made.
inline held_lists* held() noexcept {
    held_lists* const h = the_held;
    if (__builtin_expect(h == nullptr, 0)) return make_held();
    return h == &the_closed ? nullptr : h;
}

// A slot of class c, nullptr when no slab can be had. With lists (whose list and run of the class
// are empty), up to k_taken_ahead - 1 more freed slots of the same slab go to its list, or when
// the slab has none freed, a run of its fresh slots after the one returned goes to its run.
void* take_slot(unsigned c, held_lists* lists) noexcept {
    size_class& sc = the_pool.classes[c];
    const std::size_t size = k_slot_bytes[c];
    std::lock_guard<spin_lock> hold(sc.lock);
    slab* s = sc.open;
    if (!s) {
        s = take_kept();
        if (!s) s = sc.spares != 0 ? take_spare(sc) : map_slabs(sc);
        if (!s) return nullptr;
        ++sc.mapped;
        auto* first = reinterpret_cast<unsigned char*>(s) + k_first_slot;
        ::new (s) slab{nullptr, nullptr, nullptr, first, first + (k_slab_bytes - k_first_slot) / size * size, {0}, false};
        link(sc, s);
        ++sc.empty;
    }
    // An open slab has at least one slot; freed ones taken are linked in the order taken.
    void* first = nullptr;
    void* last = nullptr;
    std::size_t taken = 0;
    if (!s->freed) {
        const std::size_t left = static_cast<std::size_t>(s->end - s->fresh) / size;
        taken = lists ? std::min(left, k_run_bytes / size) : 1;
        first = s->fresh;
        s->fresh += taken * size;
        if (taken > 1) lists->runs[c] = fresh_run{static_cast<unsigned char*>(first) + size, taken - 1, s};
    } else {
        const std::size_t want = lists ? k_taken_ahead : 1;
        for (; taken < want && s->freed; ++taken) {
            void* const p = s->freed;
            s->freed = *static_cast<void**>(p);
            if (last) *static_cast<void**>(last) = p;
            else first = p;
            last = p;
        }
        if (taken > 1) lists->classes[c] = held_back{*static_cast<void**>(first), last, s, taken - 1};
    }
    const std::size_t live = s->live.load(std::memory_order_relaxed);
    s->live.store(live + taken, std::memory_order_relaxed);
    if (live == 0) {
        --sc.empty;
        the_pool.in_use.fetch_add(1, std::memory_order_relaxed);
    }
    if (!s->freed && s->fresh == s->end) unlink(sc, s);
    return first;
}

// Gives back n slots of one slab s of class c, linked from first to last through their first
// bytes, and the run of s. A run that ends where the slab's fresh slots begin joins them again
// untouched.
void give_slots(unsigned c, slab* s, void* first, void* last, std::size_t n, const fresh_run& run = {}) noexcept {
    size_class& sc = the_pool.classes[c];
    // Slabs whose pages may be in (kept while the bound allows), and spares never filled in.
    slab* gone[k_batch_slabs + 1];
    slab* blank[k_batch_slabs];
    std::size_t going = 0, blanks = 0;
    {
        std::lock_guard<spin_lock> hold(sc.lock);
        if (n != 0) {
            *static_cast<void**>(last) = s->freed;
            s->freed = first;
        }
        if (run.left != 0) {
            const std::size_t size = k_slot_bytes[c];
            unsigned char* const run_end = run.next + run.left * size;
            n += run.left;
            if (run_end == s->fresh) {
                s->fresh = run.next;
            } else {
                for (unsigned char* p = run.next; p != run_end; p += size) {
                    *reinterpret_cast<void**>(p) = s->freed;
                    s->freed = p;
                }
            }
        }
        if (!s->listed) link(sc, s);
        const std::size_t live = s->live.load(std::memory_order_relaxed) - n;
        s->live.store(live, std::memory_order_relaxed);
        if (live != 0) return;
        the_pool.in_use.fetch_sub(1, std::memory_order_relaxed);
        if (sc.empty == 0) {
            sc.empty = 1;
        } else {
            unlink(sc, s);
            --sc.mapped;
            gone[going++] = s;
        }
        // The class no longer grows: its spares go, those not yet begun on skipped by the fill
        // threads.
        const std::uint32_t batch = sc.batch;
        for (std::size_t k = 0; k < sc.spares; ++k) {
            std::uint32_t seen = tagged(batch, k_unfilled);
            if (sc.state[sc.spare[k].place].compare_exchange_strong(seen, tagged(batch, k_dropped),
                                                                    std::memory_order_acq_rel))
                blank[blanks++] = sc.spare[k].s;
            else
                gone[going++] = sc.spare[k].s;
        }
        sc.spares = 0;
    }
    for (std::size_t k = 0; k < blanks; ++k) unmap_slab(blank[k]);
    // Also when nothing goes: with fewer slabs in use, fewer are kept.
    let_go(gone, going);
}

void hand_back(unsigned c, held_back& h) noexcept {
    const held_back gone = h;
    h = {};
    give_slots(c, gone.of, gone.first, gone.last, gone.count);
}

void hand_back_run(unsigned c, fresh_run& r) noexcept {
    const fresh_run gone = r;
    r = {};
    give_slots(c, gone.of, nullptr, nullptr, 0, gone);
}

// Hands back every slot the lists hold.
void hand_back_all(held_lists& h) noexcept {
    for (unsigned c = 0; c < k_classes; ++c) {
        if (h.classes[c].count != 0) hand_back(c, h.classes[c]);
        if (h.runs[c].left != 0) hand_back_run(c, h.runs[c]);
    }
}

hand_back_at_end::~hand_back_at_end() {
    held_lists* const h = the_held;
    the_held = &the_closed;
    hand_back_all(*h);
    delete h;
}

void give_slot(void* p, unsigned c) noexcept {
    slab* const s = slab_of(p);
    held_lists* const lists = held();
    if (!lists) {
        give_slots(c, s, p, p, 1);
        return;
    }
    held_back& h = lists->classes[c];
    if (h.count != 0 && h.of != s) hand_back(c, h);
    if (h.count == 0) {
        h.last = p;
        h.of = s;
    }
    *static_cast<void**>(p) = h.first;
    h.first = p;
    ++h.count;
    // With the run of the same slab, when they are all it still has out.
    fresh_run& r = lists->runs[c];
    const std::size_t run = r.of == s ? r.left : 0;
    if (h.count + run == s->live.load(std::memory_order_relaxed)) {
        const fresh_run gone = r.of == s ? r : fresh_run{};
        if (r.of == s) r = {};
        const held_back list = h;
        h = {};
        give_slots(c, s, list.first, list.last, list.count, gone);
    } else if (h.count == k_held_most) {
        hand_back(c, h);
    }
}

// A slot of class c this thread holds back or has in its run, nullptr when it has none.
void* take_held(unsigned c) noexcept {
    // The closed lists hold nothing.
    held_lists* const lists = the_held;
    if (!lists) return nullptr;
    held_back& h = lists->classes[c];
    if (h.count != 0) {
        void* const p = h.first;
        if (--h.count == 0) h = {};
        else h.first = *static_cast<void**>(p);
        return p;
    }
    fresh_run& r = lists->runs[c];
    if (r.left == 0) return nullptr;
    void* const p = r.next;
    r.next += k_slot_bytes[c];
    if (--r.left == 0) r = {};
    return p;
}

}  // namespace

void* take_chunk(std::size_t bytes, unsigned& pool_class) {
    pool_class = k_pooled ? class_of(bytes) : 0;
    if (pool_class != 0) {
        const unsigned c = pool_class - 1;
        if (void* p = take_held(c)) return p;
        held_lists* const lists = held();
        if (void* p = take_slot(c, lists)) return p;
    }
    pool_class = 0;
    advise_heap_growth();
    return ::operator new(bytes);
}

void put_off_unmaps(bool on) noexcept { putting_off = on; }

void unmap_put_off() noexcept {
    slab* slabs[k_put_off_most];
    std::size_t n;
    {
        std::lock_guard<spin_lock> hold(the_put_off.lock);
        n = the_put_off.count;
        std::copy(the_put_off.slabs, the_put_off.slabs + n, slabs);
        the_put_off.count = 0;
    }
    // Sorted only when there are two or more: inlined here by GCC 12 at -O3, the sort's short-run
    // loop had no end test before its first step and walked off the array for one slab.
    if (n > 1) std::sort(slabs, slabs + n);
    for (std::size_t k = 0; k < n;) {
        std::size_t run = 1;
        while (k + run < n && reinterpret_cast<unsigned char*>(slabs[k + run]) ==
                                  reinterpret_cast<unsigned char*>(slabs[k]) + run * k_slab_bytes)
            ++run;
        munmap(slabs[k], run * k_slab_bytes);
        the_pool.mapped.fetch_sub(run, std::memory_order_relaxed);
        k += run;
    }
}

void hand_back_held() noexcept {
    held_lists* const h = the_held;
    if (!h || h == &the_closed) return;
    hand_back_all(*h);
}

chunk_slab_counts chunk_slabs() noexcept {
    chunk_slab_counts counts{the_pool.mapped.load(std::memory_order_relaxed), 0};
    for (size_class& sc : the_pool.classes) {
        std::lock_guard<spin_lock> hold(sc.lock);
        counts.spares += sc.spares;
    }
    return counts;
}

void give_chunk(void* p, unsigned pool_class) noexcept {
    if (pool_class & k_section_of) release_part(static_cast<unsigned char*>(p) - (pool_class & ~k_section_of));
    else if (pool_class == 0) ::operator delete(p);
    else give_slot(p, pool_class - 1);
}

}  // namespace zelv::internal::value_chunk
