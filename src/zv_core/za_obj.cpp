// The value handle: construction, sharing, reset and copy-on-write.
#include <zelvara/zv_core/za_obj.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/plain_values.hpp>

#include "value_chunk.hpp"
#include "value_release.hpp"
#include "za_obj_types.hpp"

namespace zelv {

// ---- base of native objects ----

extern_obj_base* extern_obj_base::dup() const { return nullptr; }
std::string extern_obj_base::to_string() const { return std::string(); }
std::string extern_obj_base::classname() const { return "extern object"; }

// ---- construction ----

za_obj::za_obj() : type_(ZA_VOID), payload_(std::make_shared<za_void_flag>(0)) {}

namespace {

// The 1x1 array of value and its block in one chunk.
template <class T> std::shared_ptr<matrix<T>> lone_scalar(T value) {
    namespace vc = internal::value_chunk;
    static_assert(sizeof(T) <= sizeof(za_container<T>::single_) && alignof(T) <= 8, "a scalar goes inside its block");
    unsigned pool_class = 0;
    auto* chunk = static_cast<unsigned char*>(vc::take_chunk(vc::k_lone_bytes, pool_class));
    ::new (chunk) vc::head{2u, pool_class};
    vc::building& b = vc::under_way();
    // A chunk under way on this thread (a value whose construction makes a scalar) is put aside.
    const vc::building outer = b;
    b = {chunk, false, sizeof(T), true};
    try {
        auto m = std::allocate_shared<matrix<T>>(vc::part_allocator<matrix<T>, vc::k_head_bytes, vc::k_array_room>{}, 1,
                                                 1, 0);
        vc::settle(b);
        b = outer;
        (*m)[0] = value;
        return m;
    } catch (...) {
        vc::settle(b);
        b = outer;
        throw;
    }
}

}  // namespace

template <class T> void za_obj::construct_from_scalar_impl(T value) {
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain) {
        payload_ = lone_scalar<T>(value);
    } else {
        auto m = std::make_shared<matrix<T>>(1, 1, 0);
        (*m)[0] = std::move(value);
        payload_ = std::move(m);
    }
}

#define ZV_SCALAR_CTOR(T)                                        \
    za_obj::za_obj(T v) : type_(matrix_elem_traits<T>::code) {   \
        construct_from_scalar_impl<T>(v);                         \
    }
#define ZV_SCALAR_CTOR_OF(T, CODE) ZV_SCALAR_CTOR(T)
ZV_DENSE_ELEMENT_TYPES(ZV_SCALAR_CTOR_OF)
#undef ZV_SCALAR_CTOR_OF
#undef ZV_SCALAR_CTOR

namespace {
// The bytes of n (at most 16) with word moves, no call.
inline void copy_short(unsigned char* to, const unsigned char* from, std::size_t n) noexcept {
    if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

template <class T> std::shared_ptr<void> buffer_payload(const T* data, long rows, long cols) {
    namespace vc = internal::value_chunk;
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    // Elements inside the block are cleared whatever the scope says: the scope is for longer ones.
    long n = 0;
    std::optional<internal::blocks_for_overwrite> copied_in;
    if (__builtin_mul_overflow(rows, cols, &n) || static_cast<std::size_t>(n) > sizeof(za_container<T>::single_) / sizeof(T))
        copied_in.emplace();
    std::shared_ptr<matrix<T>> m;
    // The array of a value being built in a chunk goes into that chunk.
    if (vc::building& b = vc::under_way(); b.array_room) {
        b.array_room = false;
        m = std::allocate_shared<matrix<T>>(vc::part_allocator<matrix<T>, vc::k_array_at, vc::k_array_room>{}, rows,
                                            cols, 0);
    } else {
        m = std::make_shared<matrix<T>>(rows, cols, 0);
    }
    const std::size_t bytes = static_cast<std::size_t>(m->size()) * sizeof(T);
    if (bytes <= 16)
        copy_short(reinterpret_cast<unsigned char*>(m->data()), reinterpret_cast<const unsigned char*>(data), bytes);
    else
        std::memcpy(static_cast<void*>(m->data()), static_cast<const void*>(data), bytes);
    return m;
}
}  // namespace

#define ZV_BUFFER_CTOR(T)                                                                            \
    za_obj::za_obj(const T* data, long rows, long cols)                                              \
        : type_(matrix_elem_traits<T>::code), payload_(buffer_payload<T>(data, rows, cols)) {}
#define ZV_BUFFER_CTOR_OF(T, CODE) ZV_BUFFER_CTOR(T)
ZV_DENSE_ELEMENT_TYPES(ZV_BUFFER_CTOR_OF)
#undef ZV_BUFFER_CTOR_OF
#undef ZV_BUFFER_CTOR

za_obj::za_obj(const char* text) : type_(ZA_STRING) { construct_from_scalar_impl<std::string>(text); }

za_obj::za_obj(const std::string& text) : type_(ZA_STRING) { construct_from_scalar_impl<std::string>(text); }

za_obj::za_obj(const char* text, za_type type) {
    if (type == ZA_CHAR) {
        const long n = static_cast<long>(std::strlen(text));
        type_ = ZA_CHAR;
        payload_ = n > 0 ? buffer_payload<char>(text, 1, n) : std::make_shared<matrix<char>>();
    } else {
        type_ = ZA_STRING;
        construct_from_scalar_impl<std::string>(text);
    }
}

za_obj::za_obj(const std::vector<std::string>& texts, long rows, long cols) : type_(ZA_STRING) {
    const long size = static_cast<long>(texts.size());
    if (rows < 0 && cols < 0) {
        rows = cols = 0;
    } else if (rows < 0) {
        rows = cols > 0 ? size / cols : 0;
    } else if (cols < 0) {
        cols = rows > 0 ? size / rows : 0;
    }
    auto m = std::make_shared<matrix<std::string>>(rows, cols, 0);
    const long n = std::min(m->size(), size);
    for (long k = 0; k < n; ++k) (*m)[k] = texts[k];
    payload_ = std::move(m);
}

za_obj::za_obj(const function_handle& fh)
    : type_(ZA_FUNCTION_HANDLE), payload_(std::make_shared<function_handle>(fh.type(), fh.data())) {}

za_obj::za_obj(const extern_obj_base* object) : type_(ZA_EXTERN) {
    reset_impl(ZA_EXTERN, true, object);
}

za_obj::za_obj(controlType control) : type_(ZA_CONTROL), payload_(std::make_shared<controlType>(control)) {}

za_obj::za_obj(int type, const void* payload) : type_(ZA_VOID) { reset_impl(type, true, payload); }

za_obj za_obj::with_payload(za_type type, std::shared_ptr<void> payload) noexcept {
    za_obj v(ZA_ERROR, nullptr);
    v.type_ = type;
    v.payload_ = std::move(payload);
    return v;
}

za_obj::za_obj(const za_obj& other) : type_(other.type_), payload_(other.payload_) {}

za_obj::za_obj(za_obj&& other) noexcept : type_(other.type_), payload_(std::move(other.payload_)) {
    // A moved-from handle must not promise a payload it no longer has.
    other.type_ = ZA_ERROR;
}

za_obj& za_obj::operator=(const za_obj& other) {
    if (this != &other) copy_impl(other);
    return *this;
}

za_obj& za_obj::operator=(za_obj&& other) noexcept {
    if (this != &other) move_impl(std::move(other));
    return *this;
}

namespace {

// Payload classes whose elements are values again.
bool holds_values(za_type type) {
    switch (type) {
    case ZA_CELL: case ZA_STRUCT: case ZA_CLASS: case ZA_HANDLE: case ZA_TABLE: case ZA_TIMETABLE:
    case ZA_VARIABLE_LIST: case ZA_FUNCTION_HANDLE: case ZA_EXTERN:
        return true;
    default: return false;
    }
}

// Payloads given up while a release is under way; set only by the outermost release on the thread.
thread_local std::vector<std::shared_ptr<void>>* pending_releases = nullptr;

// A cell nested 100000 deep would be destroyed by one native call per level. The outermost
// release drains a list instead, and every container freed on the way adds its own elements'
// payloads to it, so the depth of the data never becomes depth of the stack.
void release_nested(std::shared_ptr<void> payload) noexcept {
    if (pending_releases) {
        try {
            pending_releases->push_back(std::move(payload));
        } catch (...) {
            payload.reset();  // no memory for the list: release in place
        }
        return;
    }
    std::vector<std::shared_ptr<void>> list;
    try {
        list.reserve(16);
    } catch (...) {
        return;  // payload is released in place
    }
    list.push_back(std::move(payload));
    pending_releases = &list;
    while (!list.empty()) {
        std::shared_ptr<void> next = std::move(list.back());
        list.pop_back();
        next.reset();
    }
    pending_releases = nullptr;
}

}  // namespace

namespace internal {

bool release_plain_handles_here(std::shared_ptr<za_obj>* first, std::shared_ptr<za_obj>* last, int depth) noexcept {
    std::vector<std::shared_ptr<void>>* const outer = pending_releases;
    std::vector<std::shared_ptr<void>> list;
    try {
        list.reserve(16);
        pending_releases = &list;
    } catch (...) {
        pending_releases = nullptr;  // each nested release makes its own list
    }
    // Handles of shared plain leaves let go of each value in a row of this table's slot; past
    // k_shared_turns the value's other handles are left, so that a value held by many handles
    // (a cell filled with one value) does not have the team's threads contend for its count.
    constexpr std::size_t k_turn_slots = 1024;
    constexpr unsigned k_shared_turns = 32;
    struct turns_slot {
        const za_obj* value;
        unsigned turns;
    };
    turns_slot turns[k_turn_slots] = {};
    bool left = false;
    constexpr std::ptrdiff_t ahead = 16;
    for (; first != last; ++first) {
        if (last - first > ahead) touch_count_of(first[ahead].get());
        if (!*first) continue;
        const za_obj& v = **first;
        if (first->use_count() != 1 || v.payload_use_count() > 1) {
            // Shared: a plain leaf goes with no effect on whichever thread lets it go last, and
            // the handles sharing it cannot change it while this one holds it.
            if (!is_plain_leaf(v.type())) {
                left = true;
                continue;
            }
            const auto key = reinterpret_cast<std::uintptr_t>(&v);
            turns_slot& slot = turns[(key >> 4 ^ key >> 14) % k_turn_slots];
            if (slot.value != &v) {
                slot = {&v, 0};
            } else if (slot.turns == k_shared_turns) {
                left = true;
                continue;
            }
            ++slot.turns;
            first->reset();
            continue;
        }
        // Held by this handle alone, with its payload: its counts are no other thread's.
        if (!is_plain_leaf(v.type()) && !goes_without_effect(v, depth)) {
            left = true;
            continue;
        }
        first->reset();
        while (!list.empty()) {
            std::shared_ptr<void> next = std::move(list.back());
            list.pop_back();
            next.reset();
        }
    }
    pending_releases = outer;
    return left;
}

}  // namespace internal

za_obj::~za_obj() {
    if (payload_ && holds_values(type_) && payload_.use_count() == 1) release_nested(std::move(payload_));
}

void za_obj::copy_impl(const za_obj& other) {
    type_ = other.type_;
    payload_ = other.payload_;
}

void za_obj::move_impl(za_obj&& other) noexcept {
    if (payload_) destroy();
    type_ = other.type_;
    payload_ = std::move(other.payload_);
    other.type_ = ZA_ERROR;
}

void za_obj::destroy() {
    payload_.reset();
    type_ = ZA_ERROR;
}

void za_obj::reset(int type, bool force) { reset_impl(type, force, nullptr); }

void za_obj::create_from_nullptr(int type) { reset_impl(type, true, nullptr); }

void za_obj::reset_impl(int type, bool force, const void* payload) {
    if (type == type_ && !force) return;
    if (payload_) destroy();
    const auto& ops = internal::payload_ops_of(type);
    type_ = static_cast<za_type>(type);
    try {
        if (payload) {
            if (ops.adopt) payload_ = ops.adopt(payload);
        } else if (ops.make_empty) {
            payload_ = ops.make_empty();
        }
    } catch (...) {
        // No code that promises a payload without one.
        type_ = ZA_ERROR;
        throw;
    }
}

namespace {

// Values whose deep unsharing was asked for while an outer deep unsharing is under way on the
// thread: a container copied deeply asks it of each of its elements, and a cell nested 100000
// levels deep would otherwise copy one level per native call. The outermost call works through
// the list; each value on it is held by a container that the outermost value holds.
thread_local std::vector<za_obj*>* pending_deep_copies = nullptr;

}  // namespace

void za_obj::copy_on_write(bool deep) {
    // This value's own payload; a container copied deeply asks the same of each element.
    const auto copy_payload = [](za_obj& v, bool deep_copy) {
        if (!v.payload_) return;
        const auto& ops = internal::payload_ops_of(v.type_);
        if (!ops.copy) return;
        // A dense payload that is a view or shares its block is made private as well, so that a
        // writer always finds the standard format.
        const bool shared = v.payload_.use_count() > 1;
        if (!shared && !(ops.is_standard && !ops.is_standard(v.payload_.get()))) return;
        std::shared_ptr<void> copy = ops.copy(v.payload_.get(), deep_copy);
        // An extern object that cannot be copied stays shared rather than being dropped.
        if (copy) v.payload_ = std::move(copy);
    };
    if (!deep || !payload_ || !holds_values(type_)) {
        copy_payload(*this, deep);
        return;
    }
    if (pending_deep_copies) {
        pending_deep_copies->push_back(this);
        return;
    }
    std::vector<za_obj*> list{this};
    pending_deep_copies = &list;
    struct restore {
        ~restore() { pending_deep_copies = nullptr; }
    } restore_on_exit;
    while (!list.empty()) {
        za_obj* next = list.back();
        list.pop_back();
        copy_payload(*next, true);
    }
}

std::shared_ptr<za_obj> za_obj::make_void(za_void_flag flag) {
    auto v = std::make_shared<za_obj>();
    v->copy_on_write(false);
    v->payload<za_void_flag>() = flag;
    return v;
}

template <class T>
std::shared_ptr<za_obj> za_obj::make_matrix(long rows, long cols, std::initializer_list<T> values) {
    std::shared_ptr<za_obj> v =
        std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), new matrix<T>(rows, cols, 0));
    auto& m = v->payload<matrix<T>>();
    const long n = std::min(m.size(), static_cast<long>(values.size()));
    auto it = values.begin();
    for (long k = 0; k < n; ++k, ++it) m[k] = *it;
    return v;
}

#define ZV_MAKE_MATRIX(T) \
    template std::shared_ptr<za_obj> za_obj::make_matrix<T>(long, long, std::initializer_list<T>);
ZV_MAKE_MATRIX(double)
ZV_MAKE_MATRIX(float)
ZV_MAKE_MATRIX(signed char)
ZV_MAKE_MATRIX(short)
ZV_MAKE_MATRIX(int)
ZV_MAKE_MATRIX(long)
ZV_MAKE_MATRIX(unsigned char)
ZV_MAKE_MATRIX(unsigned short)
ZV_MAKE_MATRIX(unsigned int)
ZV_MAKE_MATRIX(unsigned long)
ZV_MAKE_MATRIX(char)
ZV_MAKE_MATRIX(bool)
ZV_MAKE_MATRIX(std::string)
#undef ZV_MAKE_MATRIX

template void za_obj::construct_from_scalar_impl<std::string>(std::string);

}  // namespace zelv
