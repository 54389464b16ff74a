#pragma once
// The members of matrix<T> past its storage block, defined once for the units that instantiate
// them (matrix.cpp, matrix_numbers.cpp and matrix_integers.cpp), with the helpers they share.
// The storage blocks, the shared shapes and the functions declared here are made in matrix.cpp.
#include <zelvara/zv_core/matrix.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "value_chunk.hpp"

namespace zelv {

// In a chunk of the pool: a large cell of them is let go by a team (destroy_elements) without
// the threads contending for the heap.
std::shared_ptr<za_obj> new_empty_double() __attribute__((visibility("hidden")));
// Normal form: no negative sizes, at least two dims, no trailing 1s beyond the second.
// Returns the element count; counts and strides that do not fit 64 bits throw.
long normalized(std::vector<long>& dims, internal::stride_list& strides) __attribute__((visibility("hidden")));
long checked_mul(long a, long b) __attribute__((visibility("hidden")));

namespace internal {
bool is_shared_shape(const std::vector<long>* shape) noexcept __attribute__((visibility("hidden")));
// A shape of an array's own (not shared) goes with the array.
void drop_shape(const std::vector<long>* shape) noexcept __attribute__((visibility("hidden")));
const std::vector<long>* own_or_shared(const std::vector<long>* shape) __attribute__((visibility("hidden")));
void reuse_or_set(const std::vector<long>*& shape, std::vector<long>&& dims) __attribute__((visibility("hidden")));
}  // namespace internal

// Names the source of the next text block made on this thread, while it lives.
struct __attribute__((visibility("hidden"))) texts_from {
    texts_from(const std::string* texts, std::size_t period) noexcept;
    ~texts_from();
    texts_from(const texts_from&) = delete;
    texts_from& operator=(const texts_from&) = delete;
};

namespace {

template <class T> constexpr bool is_value_elem = std::is_same_v<T, std::shared_ptr<za_obj>>;
template <class T> constexpr bool is_bytewise = matrix_elem_traits<T>::kind != storage_kind::class_element;

// Copies n elements between distinct blocks, in the way the copy of an array block copies them.
template <class T> void copy_for_copy(T* dst, const T* src, long n) {
    if constexpr (is_bytewise<T>) {
        if (n > 0) std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
    } else if constexpr (is_value_elem<T>) {
        // Handles are never shared between two arrays: each copy gets its own.
        for (long i = 0; i < n; ++i) dst[i] = src[i] ? std::make_shared<za_obj>(*src[i]) : new_empty_double();
    } else {
        for (long i = 0; i < n; ++i) dst[i] = src[i];
    }
}

// Moves a run carried over by a conservative resize: value handles travel as they are.
template <class T> void carry_run(T* dst, const T* src, long n) {
    if constexpr (is_bytewise<T>)
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(T));
    else
        for (long i = 0; i < n; ++i) dst[i] = src[i];
}

// Gives every null slot of a new value-element block its own empty double value.
template <class B> void fill_empty_values(const B& b) {
    if (!b) return;
    for (std::size_t i = 0; i < b->count_; ++i)
        if (!b->elems_[i]) b->elems_[i] = new_empty_double();
}

template <class T> void set_filled(T& dst, const T& fill) {
    if constexpr (is_value_elem<T>)
        dst = fill ? std::make_shared<za_obj>(*fill) : new_empty_double();
    else
        dst = fill;
}

const char* const k_not_standard = "matrix<T>::conservative_resize() 仅对标准格式有效。";
const char* const k_not_contiguous_view = "矩阵存储格式不连续，不能调用 view()。请先调用 .contiguous()。";
const char* const k_bad_view_format = "view() 输入格式错误，新的维度和间隔长度必须相同且在 2 以上。";
const char* const k_blt_contiguous = "同类 blt 时假定存储连续。请先调用 .contiguous()。";
const char* const k_reshape_overrun = "matrix<T>::reshape() 的元素个数超出存储块。";

}  // namespace

// The new block is complete before the old one is let go, so a failure leaves the array as it was.
template <class T> void matrix<T>::attach(block_handle b, long offset) {
    storage_ = std::move(b);
    data_ = storage_ ? storage_->elems_ + offset : nullptr;
}

template <class T> void matrix<T>::release_storage() { storage_.reset(); }

template <class T> long matrix<T>::normalize_dims(std::vector<long> dims) {
    numel_ = normalized(dims, strides_);
    set_dims(std::move(dims));
    return numel_;
}

template <class T> void matrix<T>::set_dims(std::vector<long>&& dims) { internal::reuse_or_set(dims_, std::move(dims)); }

template <class T> const std::vector<long>* matrix<T>::shape_copy() const { return internal::own_or_shared(dims_); }

template <class T> void matrix<T>::set_shape(const std::vector<long>* shape) noexcept {
    if (shape == dims_) return;
    internal::drop_shape(dims_);
    dims_ = shape;
}

// ---- construction ----

template <class T> matrix<T>::matrix() : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {}

template <class T> matrix<T>::matrix(long rows, long cols, int) : strides_{1, std::max(rows, 0L)} {
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    long n = 0;
    if (__builtin_mul_overflow(rows, cols, &n)) throw internal::oversized_request();
    numel_ = n;
    block_handle b = make_block(n, true);
    // Last, so that nothing is left to free when it throws.
    dims_ = internal::shared_shape(rows, cols);
    if (!dims_) dims_ = new std::vector<long>{rows, cols};
    attach(std::move(b));
}

template <class T> matrix<T>::matrix(const std::vector<long>& dims) : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {
    resize(dims);
}

template <class T>
matrix<T>::matrix(std::initializer_list<long> dims) : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {
    resize(std::vector<long>(dims));
}

template <class T> matrix<T>::matrix(const matrix& other) : dims_(internal::shared_shape(0, 0)), strides_{1, 0} {
    copy_from(other);
}

template <class T> matrix<T>::matrix(matrix&& other) noexcept { move_from(other); }

template <class T> matrix<T>& matrix<T>::operator=(const matrix& other) {
    if (this != &other) copy_from(other);
    return *this;
}

template <class T> matrix<T>& matrix<T>::operator=(matrix&& other) noexcept {
    if (this != &other) move_from(other);
    return *this;
}

template <class T> matrix<T>::~matrix() {
    // The block's one holder disposes of it without a change of its count, which no other holder
    // can be racing for; storage_ is remade empty in place, so that it drops nothing.
    if (za_container<T>* const b = storage_.get(); b && b->holders_.load(std::memory_order_acquire) == 1) {
        ::new (static_cast<void*>(&storage_)) block_handle();
        namespace vc = internal::value_chunk;
        auto* const chunk = reinterpret_cast<unsigned char*>(b) - b->where_;
        if (b->where_ == vc::k_block_at &&
            reinterpret_cast<unsigned char*>(this) == chunk + vc::k_array_at + vc::k_counts_bytes) {
            // This array's own block: its part is released with the array's (vc::part_allocator).
            b->~za_container();
            reinterpret_cast<vc::head*>(chunk)->pool_class |= vc::k_block_folded;
        } else {
            b->dispose();
        }
    } else {
        storage_.reset();
    }
    data_ = nullptr;
    internal::drop_shape(dims_);
}

template <class T> void matrix<T>::copy_from(const matrix& other) {
    internal::stride_list strides = other.strides_;
    block_handle target;
    if (other.capacity() >= 1) {
        const bool reuse = storage_ && storage_ != other.storage_ && storage_.use_count() == 1 &&
                           capacity() == other.capacity();
        if (reuse) {
            target = storage_;
            copy_for_copy(target->elems_, other.storage_->elems_, other.capacity());
        } else if constexpr (std::is_same_v<T, std::string>) {
            const texts_from source(other.storage_->elems_, static_cast<std::size_t>(other.capacity()));
            target = make_block(other.capacity(), false);
        } else {
            target = make_block(other.capacity(), false);
            copy_for_copy(target->elems_, other.storage_->elems_, other.capacity());
        }
    }
    set_shape(other.shape_copy());
    strides_.swap(strides);
    numel_ = other.numel_;
    attach(std::move(target), other.offset());
}

template <class T> void matrix<T>::move_from(matrix& other) noexcept {
    set_shape(other.dims_);
    strides_.swap(other.strides_);
    numel_ = other.numel_;
    storage_ = std::move(other.storage_);
    data_ = other.data_;
    other.dims_ = internal::shared_shape(0, 0);
    other.strides_ = {1, 0};
    other.numel_ = 0;
    other.storage_.reset();
    other.data_ = nullptr;
}

template <class T> matrix<T> matrix<T>::for_overwrite(const std::vector<long>& dims) {
    matrix r;
    // dims may be a shared shape itself (a maker's), taken without a lookup.
    if (const std::vector<long>* shared = internal::is_shared_shape(&dims) ? &dims : internal::shared_shape(dims)) {
        // Two sizes of at least 0: already in normal form, taken without a copy.
        r.numel_ = (*shared)[0] * (*shared)[1];
        r.strides_[1] = (*shared)[0];
        // r's shape is the shared 0x0 one: nothing to let go.
        r.dims_ = shared;
    } else {
        r.normalize_dims(dims);
    }
    r.attach(r.make_block(r.numel_, false));
    return r;
}

template <class T> matrix<T> matrix<T>::dup(bool shallow) const {
    if (!shallow) return matrix(*this);
    matrix r;
    r.set_shape(shape_copy());
    r.strides_ = strides_;
    r.numel_ = numel_;
    r.storage_ = storage_;
    r.data_ = data_;
    return r;
}

// ---- views ----

template <class T> bool matrix<T>::is_contiguous() const {
    long p = 1;
    const std::vector<long>& dims = *dims_;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        if (strides_[i] != p) return false;
        p *= dims[i];
    }
    return true;
}

template <class T> bool matrix<T>::is_standard_format() const {
    return is_contiguous() && offset() == 0 && (!storage_ || storage_.use_count() == 1);
}

template <class T> matrix<T> matrix<T>::view(long rows, long cols, long offset, long ld, long step) const {
    if (!is_contiguous()) throw std::runtime_error(k_not_contiguous_view);
    matrix r;
    r.set_dims(std::vector<long>{rows, cols});
    r.strides_ = {step, ld == -1 ? rows : ld};
    r.numel_ = checked_mul(rows, cols);
    r.storage_ = storage_;
    r.data_ = storage_ ? storage_->elems_ + this->offset() + offset : nullptr;
    return r;
}

template <class T>
matrix<T> matrix<T>::view(const std::vector<long>& dims, const std::vector<long>& strides, long offset) const {
    if (strides.size() < 2 || dims.size() != strides.size() || dims.size() < 2)
        throw std::runtime_error(k_bad_view_format);
    if (!is_contiguous()) throw std::runtime_error(k_not_contiguous_view);
    matrix r;
    r.set_dims(std::vector<long>(dims));
    r.strides_ = strides;
    long n = 1;
    for (long d : dims) n = checked_mul(n, d);
    r.numel_ = n;
    r.storage_ = storage_;
    r.data_ = storage_ ? storage_->elems_ + this->offset() + offset : nullptr;
    return r;
}

template <class T> matrix<T> matrix<T>::diag() const {
    const long n = std::min(rows(), cols());
    return view(n, 1, 0, 0, strides_[1] + 1);
}

template <class T> matrix<T> matrix<T>::contiguous() const {
    if (is_contiguous()) return dup(true);
    matrix r;
    r.normalize_dims(*dims_);
    r.attach(make_block(r.numel_, false));
    long k = 0;
    for (iterator it = begin(), e = end(); it != e; ++it) r.data_[k++] = *it;
    return r;
}

// ---- resize, reshape, clear ----

template <class T> void matrix<T>::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }

template <class T> void matrix<T>::resize(const std::vector<long>& dims) {
    std::vector<long> nd(dims);
    internal::stride_list ns;
    const long n = normalized(nd, ns);
    block_handle b;
    if (n == capacity() && storage_ && storage_.use_count() == 1) {
        b = storage_;
        // Spare room beyond the elements may hold null handles (reserve).
        if constexpr (is_value_elem<T>)
            for (long i = numel_; i < n; ++i)
                if (!b->elems_[i]) b->elems_[i] = new_empty_double();
    } else {
        b = make_block(n, true);
    }
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = n;
    attach(std::move(b));
}

template <class T> void matrix<T>::resize(const std::vector<long>& dims, const T& fill) {
    // The fill may be one of this array's elements; keep it before the block changes.
    const T value = fill;
    resize(dims);
    if constexpr (sizeof(T) == 1 && is_bytewise<T>) {
        if (numel_ > 0) std::memset(static_cast<void*>(data_), *reinterpret_cast<const unsigned char*>(&value), numel_);
    } else {
        for (long i = 0; i < numel_; ++i) set_filled(data_[i], value);
    }
}

template <class T> void matrix<T>::reshape(const std::vector<long>& dims) {
    std::vector<long> nd(dims);
    internal::stride_list ns;
    const long n = normalized(nd, ns);
    // Reading past the block would be reading freed or foreign memory.
    if (n > 0 && (!storage_ || n > capacity() - offset())) throw std::runtime_error(k_reshape_overrun);
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = n;
}

// As reshape({rows, cols}), with no vector made: a shape of this array's own that already has two
// dims takes the new ones in place.
template <class T> void matrix<T>::reshape(long rows, long cols) {
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    const long n = checked_mul(rows, cols);
    if (n > 0 && (!storage_ || n > capacity() - offset())) throw std::runtime_error(k_reshape_overrun);
    // The sizes internal::shared_shape has a shape for, tested here first.
    const bool sharable = rows <= 1 || cols <= 1 ? std::max(rows, cols) < internal::k_shared_extent
                                                 : rows < internal::k_shared_side && cols < internal::k_shared_side;
    if (const std::vector<long>* shared = sharable ? internal::shared_shape(rows, cols) : nullptr) {
        set_shape(shared);
    } else if (dims_->size() == 2 && !internal::is_shared_shape(dims_)) {
        auto& own = const_cast<std::vector<long>&>(*dims_);
        own[0] = rows;
        own[1] = cols;
    } else {
        set_shape(new std::vector<long>{rows, cols});
    }
    strides_.resize(2);
    strides_[0] = 1;
    strides_[1] = rows;
    numel_ = n;
}

template <class T> void matrix<T>::compress_dims() {
    std::size_t n = dims_->size();
    while (n > 2 && (*dims_)[n - 1] == 1) --n;
    if (n < dims_->size()) set_dims(std::vector<long>(dims_->begin(), dims_->begin() + static_cast<long>(n)));
    // The dropped dims are 1, so their strides can go with them.
    if (strides_.size() > n) strides_.resize(n);
}

template <class T> void matrix<T>::clear() {
    if (!storage_) return;
    for (iterator it = begin(), e = end(); it != e; ++it) {
        if constexpr (is_value_elem<T>)
            *it = new_empty_double();  // a cell element always holds a value
        else
            *it = T{};
    }
}

// ---- conservative resize ----

namespace {
struct no_fill {};
}  // namespace

template <class T>
template <class Fill>
void matrix<T>::conservative_resize_impl(const std::vector<long>& dims, const Fill& fill) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    std::vector<long> nd(dims);
    if (nd.empty()) nd = {1, 1};
    else if (nd.size() == 1) nd.push_back(1);
    for (long d : nd)
        if (d < 0) return;
    if (nd == *dims_) return;

    const std::size_t n = nd.size();
    internal::stride_list ns;
    ns.resize(n);
    long count = 1;
    for (std::size_t k = 0; k < n; ++k) {
        ns[k] = count;
        count = checked_mul(count, nd[k]);
    }

    block_handle old = storage_;
    block_handle nb;
    // Value elements: kept handles are carried over, only the new slots get fresh values (below).
    if constexpr (std::is_same_v<Fill, no_fill>)
        nb = make_block(count, !is_value_elem<T>);
    else
        nb = make_block_filled(count, fill);

    if (old && nb) {
        std::vector<long> e(n), ot(n);
        bool any = true;
        for (std::size_t k = 0; k < n; ++k) {
            e[k] = std::min(dim(static_cast<long>(k)), nd[k]);
            ot[k] = k < strides_.size() ? strides_[k] : 0;
            if (e[k] <= 0) any = false;
        }
        if (any) {
            // Leading dims kept whole in both shapes join the first one into longer runs.
            std::size_t first = 1;
            long run = e[0];
            while (first < n && e[first - 1] == nd[first - 1] && e[first - 1] == dim(static_cast<long>(first - 1)))
                run *= e[first++];
            std::vector<long> c(n, 0);
            long oo = 0, no = 0;
            const T* src = old->elems_;
            T* dst = nb->elems_;
            for (;;) {
                carry_run(dst + no, src + oo, run);
                std::size_t k = first;
                for (; k < n; ++k) {
                    ++c[k];
                    oo += ot[k];
                    no += ns[k];
                    if (c[k] < e[k]) break;
                    oo -= ot[k] * e[k];
                    no -= ns[k] * e[k];
                    c[k] = 0;
                }
                if (k == n) break;
            }
        }
    }
    if constexpr (is_value_elem<T> && std::is_same_v<Fill, no_fill>) fill_empty_values(nb);
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = count;
    attach(std::move(nb));
    compress_dims();
}

template <class T> void matrix<T>::conservative_resize(const std::vector<long>& dims) {
    conservative_resize_impl(dims, no_fill{});
}

template <class T> void matrix<T>::conservative_resize(const std::vector<long>& dims, const T& fill) {
    conservative_resize_impl(dims, fill);
}

template <class T> void matrix<T>::conservative_resize(long rows, long cols) { conservative_resize_2d(rows, cols); }

// Value handles: the spare room stays null (a caller growing into it gives each slot it takes a
// value first), and the carried handles move, the old block being this array's alone.
template <class T> void matrix<T>::reserve(long count) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    if (count <= capacity()) return;
    block_handle nb = make_block(count, !is_value_elem<T>);
    if constexpr (is_value_elem<T>) {
        if (storage_) std::move(storage_->elems_, storage_->elems_ + numel_, nb->elems_);
    } else if (storage_ && numel_ > 0) {
        carry_run(nb->elems_, storage_->elems_, numel_);
    }
    attach(std::move(nb));
}

template <class T> void matrix<T>::conservative_resize_2d(long rows, long cols) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    compress_dims();
    if (ndims() == 2 && (*dims_)[0] == rows && (*dims_)[1] == cols) return;
    if (rows < 0 || cols < 0) return;
    const long count = checked_mul(rows, cols);
    block_handle old = storage_;
    block_handle nb = make_block(count, !is_value_elem<T>);
    if (old && nb) {
        const long r0 = (*dims_)[0], c0 = (*dims_)[1];
        const long m = std::min(rows, r0), q = std::min(cols, c0);
        if (m > 0 && q > 0) {
            if (m == r0 && m == rows)  // whole columns on both sides: one run
                carry_run(nb->elems_, old->elems_, m * q);
            else
                for (long j = 0; j < q; ++j) carry_run(nb->elems_ + j * rows, old->elems_ + j * r0, m);
        }
    }
    if constexpr (is_value_elem<T>) fill_empty_values(nb);
    std::vector<long> nd{rows, cols};
    internal::stride_list ns{1, rows};
    set_dims(std::move(nd));
    strides_.swap(ns);
    numel_ = count;
    attach(std::move(nb));
}

// ---- block copy ----

template <class T> bool matrix<T>::is_unshared_contiguous() const {
    return is_contiguous() && offset() == 0 && (!storage_ || storage_.use_count() == 1);
}

template <class T> void matrix<T>::blt(long row, long col, const matrix& src) {
    const long row_end = std::min(rows(), row + src.rows());
    const long col_end = std::min(cols(), col + src.cols());
    const long pages = std::min(tail_dim(2), src.tail_dim(2));
    if constexpr (is_value_elem<T>) {
        if (pages <= 0 || col >= col_end || row >= row_end) return;
        for (long k = 0; k < pages; ++k) {
            const long sp = src.ndims() > 2 ? k * src.strides_[2] : 0;
            const long tp = ndims() > 2 ? k * strides_[2] : 0;
            for (long j = 0; j < col_end - col; ++j)
                for (long i = 0; i < row_end - row; ++i) {
                    const auto& s = src.data_[sp + i * src.strides_[0] + j * src.strides_[1]];
                    // A new handle: the old one may be shared with other values.
                    data_[tp + (row + i) * strides_[0] + (col + j) * strides_[1]] =
                        s ? std::make_shared<za_obj>(*s) : new_empty_double();
                }
        }
    } else {
        if (!is_contiguous() || !src.is_contiguous()) throw std::runtime_error(k_blt_contiguous);
        const long n = row_end - row;
        for (long k = 0; k < pages; ++k) {
            T* t = data_ + row * strides_[0] + col * strides_[1] + (ndims() > 2 ? k * strides_[2] : 0);
            const T* s = src.data_ + (src.ndims() > 2 ? k * src.strides_[2] : 0);
            if (n <= 0) continue;
            for (long j = col; j < col_end; ++j) {
                if constexpr (is_bytewise<T>)
                    std::memmove(static_cast<void*>(t), static_cast<const void*>(s), n * sizeof(T));
                else
                    for (long i = 0; i < n; ++i) t[i] = s[i];
                t += strides_[1];
                s += src.strides_[1];
            }
        }
    }
}

}  // namespace zelv
