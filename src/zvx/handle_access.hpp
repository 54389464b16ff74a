#pragma once
// Inside the library a zxArray is a za_obj: the two convert by a plain cast.
#include <algorithm>
#include <complex>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zvx/zvx.hpp>

// Internal to the library: nothing here is exported.
#pragma GCC visibility push(hidden)

namespace zelv {
namespace zvx {

inline za_obj* obj(zxArray* a) { return reinterpret_cast<za_obj*>(a); }
inline const za_obj* obj(const zxArray* a) { return reinterpret_cast<const za_obj*>(a); }
inline zxArray* handle(za_obj* o) { return reinterpret_cast<zxArray*>(o); }
inline const zxArray* handle(const za_obj* o) { return reinterpret_cast<const zxArray*>(o); }

// A new handle owned by the caller.
inline zxArray* release(za_obj&& v) { return handle(new za_obj(std::move(v))); }
template <class P> zxArray* adopt(int type, P* payload) { return handle(new za_obj(type, payload)); }

inline int code_of(const zxArray* a) { return static_cast<int>(obj(a)->type()); }

// Shape groups of the type codes.
constexpr std::uint64_t bit(int code) { return std::uint64_t{1} << code; }
constexpr std::uint64_t k_array_like = 0x7ffe | bit(ZA_STRING) | bit(ZA_HANDLE) | bit(ZA_SPARSE_DOUBLE) |
                                       bit(ZA_SPARSE_SINGLE) | bit(ZA_SPARSE_COMPLEX_DOUBLE) |
                                       bit(ZA_SPARSE_COMPLEX_SINGLE) | bit(ZA_SPARSE_LOGICAL) | bit(ZA_DATETIME) |
                                       bit(ZA_DURATION) | bit(ZA_CALENDAR_DURATION) | bit(ZA_CATEGORICAL);
constexpr std::uint64_t k_container =
    bit(ZA_STRUCT) | bit(ZA_CLASS) | bit(ZA_CELL) | bit(ZA_TABLE) | bit(ZA_TIMETABLE);
constexpr bool in_group(int code, std::uint64_t mask) { return code >= 0 && code < 64 && ((mask >> code) & 1); }

// The payload seen through its matrix or container base; null outside the group.
[[gnu::visibility("hidden")]] matrix_base* array_of(const za_obj& v);
[[gnu::visibility("hidden")]] container_base* container_of(const za_obj& v);
// The dimension vector of an array-like or container value; null for the others.
[[gnu::visibility("hidden")]] const std::vector<long>* dims_of(const za_obj& v);

// A real double array, the commonest kind, and its payload, for the shape queries to read
// without the general dimension lookup. (A value whose code names a dense array always holds
// its payload: the code alone tells.)
inline bool is_real_doubles(const zxArray* a) { return obj(a)->type() == ZA_DOUBLE; }
inline const matrix<double>& real_doubles(const zxArray* a) { return obj(a)->payload<matrix<double>>(); }

// Dense payload of exactly the type code, readable in column-major order: a view payload is
// first replaced by a compact copy of the handle's own (no other value changes). One element is
// in column-major order whatever its strides.
template <class T> [[gnu::noinline]] matrix<T>* compact_dense(za_obj* v)
{
    if (!v->payload<matrix<T>>().is_contiguous()) v->copy_on_write(false);
    return &v->payload<matrix<T>>();
}
// (A single element, the commonest case, returns without a frame.)
template <class T> matrix<T>* dense_of(const zxArray* a, int code)
{
    za_obj* v = const_cast<za_obj*>(obj(a));
    if (v->type() != code) return nullptr;
    auto* m = &v->payload<matrix<T>>();
    return m->size() == 1 ? m : compact_dense<T>(v);
}

// Payload of exactly the type code, and the same after it has been made private; null otherwise.
template <class P> P* payload_if(const zxArray* a, int code)
{
    za_obj* v = const_cast<za_obj*>(obj(a));
    return v->type() == code && v->has_payload() ? &v->payload<P>() : nullptr;
}
template <class P> P* private_payload(zxArray* a, int code)
{
    if (!payload_if<P>(a, code)) return nullptr;
    obj(a)->copy_on_write(false);
    return payload_if<P>(a, code);
}

// The same after the payload has been made private.
template <class T> matrix<T>* dense_rw(zxArray* a, int code)
{
    za_obj* v = obj(a);
    if (v->type() != code || !v->has_payload()) return nullptr;
    v->copy_on_write(false);
    return &v->payload<matrix<T>>();
}

}  // namespace zvx
}  // namespace zelv

namespace zelv {
namespace zvx {

// The text getters' copy: strncpy into len bytes; 0 when the text and its NUL fit, else the
// text's length (the buffer then holds the first len bytes, unterminated).
inline std::int64_t copy_text(const std::string& text, char* buf, std::int64_t len)
{
    const auto n = static_cast<std::int64_t>(text.size());
    if (len > 0) {
        const std::int64_t k = std::min(n, len);
        std::memcpy(buf, text.data(), static_cast<std::size_t>(k));
        std::memset(buf + k, 0, static_cast<std::size_t>(len - k));
    }
    return n < len ? 0 : n;
}

}  // namespace zvx
}  // namespace zelv

#pragma GCC visibility pop
