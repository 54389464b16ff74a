// Dense arrays: storage blocks, construction, views, resizing and block copy for all 18 element types.
#include <zelvara/zv_core/matrix.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <unistd.h>

namespace zelv {

namespace {

template <class T> constexpr bool is_value_elem = std::is_same_v<T, std::shared_ptr<za_obj>>;
template <class T> constexpr bool is_bytewise = matrix_elem_traits<T>::kind != storage_kind::class_element;

std::shared_ptr<za_obj> new_empty_double() { return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr); }

// Normal form: no negative sizes, at least two dims, no trailing 1s beyond the second.
// Returns the element count; counts and strides that do not fit 64 bits throw.
long normalized(std::vector<long>& dims, std::vector<long>& strides) {
    for (long& d : dims)
        if (d < 0) d = 0;
    while (dims.size() < 2) dims.push_back(1);
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    strides.resize(dims.size());
    long p = 1;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        strides[i] = p;
        if (__builtin_mul_overflow(p, dims[i], &p)) throw internal::oversized_request();
    }
    return p;
}

long checked_mul(long a, long b) {
    long p;
    if (__builtin_mul_overflow(a, b, &p)) throw internal::oversized_request();
    return p;
}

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
template <class B> void fill_empty_values(const std::shared_ptr<B>& b) {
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

// ---- matrix_base ----

void matrix_base::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }
void matrix_base::conservative_resize(long rows, long cols) { conservative_resize(std::vector<long>{rows, cols}); }
matrix_base::~matrix_base() = default;

// ---- storage block ----

template <class T> za_container<T>::za_container(std::size_t count, bool fill_defaults) : count_(count) {
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw internal::oversized_request();
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain) {
        if (count * sizeof(T) <= sizeof single_ && alignof(T) <= 16) {
            std::memset(single_, 0, sizeof single_);
            elems_ = reinterpret_cast<T*>(single_);
            return;
        }
        // Zero, except in blocks whose every element the caller writes: a copy's (no fill_defaults)
        // and those made for overwrite.
        const bool zeroed = fill_defaults && !internal::blocks_for_overwrite::active();
        elems_ = static_cast<T*>(internal::allocate_block(count * sizeof(T), zeroed));
        if (!elems_) throw internal::insufficient_memory(static_cast<std::uint64_t>(count) * sizeof(T));
    } else {
        const std::uint64_t bytes = static_cast<std::uint64_t>(count) * sizeof(T);
        // Every element is constructed at once, so more than the machine's memory cannot succeed
        // (and would thrash on the way to failing).
        if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
        try {
            elems_ = new T[count]();
        } catch (const std::bad_alloc&) {
            throw internal::insufficient_memory(bytes);
        }
        if constexpr (is_value_elem<T>) {
            if (fill_defaults) {
                try {
                    for (std::size_t i = 0; i < count; ++i) elems_[i] = new_empty_double();
                } catch (...) {
                    delete[] elems_;
                    throw internal::insufficient_memory(bytes);
                }
            }
        }
    }
    (void)fill_defaults;
}

template <class T> za_container<T>::~za_container() {
    if constexpr (matrix_elem_traits<T>::kind == storage_kind::plain) {
        if (elems_ != reinterpret_cast<T*>(single_)) internal::release_block(elems_, count_ * sizeof(T));
    } else {
        delete[] elems_;  // destroys the elements from the last to the first
    }
}

// ---- storage helpers ----

template <class T> std::shared_ptr<za_container<T>> matrix<T>::make_block(long count, bool fill_defaults) const {
    if (count < 1) return nullptr;
    // One allocation for the block and its count.
    return std::make_shared<block>(static_cast<std::size_t>(count), fill_defaults);
}

template <class T>
std::shared_ptr<za_container<T>> matrix<T>::make_block_filled(long count, const T& value) const {
    if (count < 1) return nullptr;
    auto b = std::make_shared<block>(static_cast<std::size_t>(count), false);
    for (long i = 0; i < count; ++i) set_filled(b->elems_[i], value);
    return b;
}

// The new block is complete before the old one is let go, so a failure leaves the array as it was.
template <class T> void matrix<T>::attach(std::shared_ptr<block> b) {
    storage_ = std::move(b);
    capacity_ = storage_ ? static_cast<long>(storage_->count_) : 0;
    data_ = storage_ ? storage_->elems_ + offset_ : nullptr;
}

template <class T> void matrix<T>::release_storage() { storage_.reset(); }

template <class T> long matrix<T>::normalize_dims() {
    numel_ = normalized(dims_, strides_);
    return numel_;
}

// ---- construction ----

template <class T> matrix<T>::matrix() : dims_{0, 0}, strides_{1, 0} {}

template <class T> matrix<T>::matrix(long rows, long cols, int) {
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    const long n = checked_mul(rows, cols);
    dims_ = {rows, cols};
    strides_ = {1, rows};
    numel_ = n;
    attach(make_block(n, true));
}

template <class T> matrix<T>::matrix(const std::vector<long>& dims) : dims_(dims) {
    normalize_dims();
    attach(make_block(numel_, true));
}

template <class T> matrix<T>::matrix(std::initializer_list<long> dims) : dims_(dims) {
    normalize_dims();
    attach(make_block(numel_, true));
}

template <class T> matrix<T>::matrix(const matrix& other) : dims_{0, 0}, strides_{1, 0} { copy_from(other); }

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
    storage_.reset();
    data_ = nullptr;
    offset_ = 0;
    capacity_ = 0;
}

template <class T> void matrix<T>::copy_from(const matrix& other) {
    std::vector<long> dims = other.dims_;
    std::vector<long> strides = other.strides_;
    std::shared_ptr<block> target;
    if (other.capacity_ >= 1) {
        const bool reuse = storage_ && storage_ != other.storage_ && storage_.use_count() == 1 &&
                           capacity_ == other.capacity_;
        target = reuse ? storage_ : make_block(other.capacity_, false);
        copy_for_copy(target->elems_, other.storage_->elems_, other.capacity_);
    }
    dims_.swap(dims);
    strides_.swap(strides);
    numel_ = other.numel_;
    offset_ = other.offset_;
    attach(std::move(target));
}

template <class T> void matrix<T>::move_from(matrix& other) noexcept {
    dims_.swap(other.dims_);
    strides_.swap(other.strides_);
    numel_ = other.numel_;
    offset_ = other.offset_;
    capacity_ = other.capacity_;
    storage_ = std::move(other.storage_);
    data_ = other.data_;
    other.dims_.assign({0, 0});
    other.strides_.assign({1, 0});
    other.numel_ = 0;
    other.storage_.reset();
    other.capacity_ = 0;
    other.data_ = nullptr;
    other.offset_ = 0;
}

template <class T> matrix<T> matrix<T>::for_overwrite(const std::vector<long>& dims) {
    matrix r;
    r.dims_ = dims;
    r.normalize_dims();
    r.attach(r.make_block(r.numel_, false));
    return r;
}

template <class T> matrix<T> matrix<T>::dup(bool shallow) const {
    if (!shallow) return matrix(*this);
    matrix r;
    r.dims_ = dims_;
    r.strides_ = strides_;
    r.numel_ = numel_;
    r.offset_ = offset_;
    r.storage_ = storage_;
    r.capacity_ = capacity_;
    r.data_ = data_;
    return r;
}

// ---- views ----

template <class T> bool matrix<T>::is_contiguous() const {
    long p = 1;
    for (std::size_t i = 0; i < dims_.size(); ++i) {
        if (strides_[i] != p) return false;
        p *= dims_[i];
    }
    return true;
}

template <class T> bool matrix<T>::is_standard_format() const {
    return is_contiguous() && offset_ == 0 && (!storage_ || storage_.use_count() == 1);
}

template <class T> matrix<T> matrix<T>::view(long rows, long cols, long offset, long ld, long step) const {
    if (!is_contiguous()) throw std::runtime_error(k_not_contiguous_view);
    matrix r;
    r.dims_ = {rows, cols};
    r.strides_ = {step, ld == -1 ? rows : ld};
    r.numel_ = checked_mul(rows, cols);
    r.offset_ = offset_ + offset;
    r.storage_ = storage_;
    r.capacity_ = capacity_;
    r.data_ = storage_ ? storage_->elems_ + r.offset_ : nullptr;
    return r;
}

template <class T>
matrix<T> matrix<T>::view(const std::vector<long>& dims, const std::vector<long>& strides, long offset) const {
    if (strides.size() < 2 || dims.size() != strides.size() || dims.size() < 2)
        throw std::runtime_error(k_bad_view_format);
    if (!is_contiguous()) throw std::runtime_error(k_not_contiguous_view);
    matrix r;
    r.dims_ = dims;
    r.strides_ = strides;
    long n = 1;
    for (long d : dims) n = checked_mul(n, d);
    r.numel_ = n;
    r.offset_ = offset_ + offset;
    r.storage_ = storage_;
    r.capacity_ = capacity_;
    r.data_ = storage_ ? storage_->elems_ + r.offset_ : nullptr;
    return r;
}

template <class T> matrix<T> matrix<T>::diag() const {
    const long n = std::min(rows(), cols());
    return view(n, 1, 0, 0, strides_[1] + 1);
}

template <class T> matrix<T> matrix<T>::contiguous() const {
    if (is_contiguous()) return view(dims_, strides_, 0);
    matrix r;
    r.dims_ = dims_;
    r.normalize_dims();
    r.attach(make_block(r.numel_, false));
    long k = 0;
    for (iterator it = begin(), e = end(); it != e; ++it) r.data_[k++] = *it;
    return r;
}

// ---- resize, reshape, clear ----

template <class T> void matrix<T>::resize(long rows, long cols) { resize(std::vector<long>{rows, cols}); }

template <class T> void matrix<T>::resize(const std::vector<long>& dims) {
    std::vector<long> nd(dims);
    std::vector<long> ns;
    const long n = normalized(nd, ns);
    std::shared_ptr<block> b;
    if (n == capacity_ && storage_ && storage_.use_count() == 1)
        b = storage_;
    else
        b = make_block(n, true);
    dims_.swap(nd);
    strides_.swap(ns);
    numel_ = n;
    offset_ = 0;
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
    std::vector<long> ns;
    const long n = normalized(nd, ns);
    // Reading past the block would be reading freed or foreign memory.
    if (n > 0 && (!storage_ || n > capacity_ - offset_)) throw std::runtime_error(k_reshape_overrun);
    dims_.swap(nd);
    strides_.swap(ns);
    numel_ = n;
}

template <class T> void matrix<T>::reshape(long rows, long cols) { reshape(std::vector<long>{rows, cols}); }

template <class T> void matrix<T>::compress_dims() {
    std::size_t n = dims_.size();
    while (n > 2 && dims_[n - 1] == 1) --n;
    dims_.resize(n);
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
    if (nd == dims_) return;

    const std::size_t n = nd.size();
    std::vector<long> ns(n);
    long count = 1;
    for (std::size_t k = 0; k < n; ++k) {
        ns[k] = count;
        count = checked_mul(count, nd[k]);
    }

    std::shared_ptr<block> old = storage_;
    std::shared_ptr<block> nb;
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
    dims_.swap(nd);
    strides_.swap(ns);
    numel_ = count;
    offset_ = 0;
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

template <class T> void matrix<T>::reserve(long count) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    if (count <= capacity_) return;
    std::shared_ptr<block> nb = make_block(count, !is_value_elem<T>);
    if (storage_ && numel_ > 0) carry_run(nb->elems_, storage_->elems_, numel_);
    if constexpr (is_value_elem<T>) fill_empty_values(nb);
    attach(std::move(nb));
}

template <class T> void matrix<T>::conservative_resize_2d(long rows, long cols) {
    if (!is_standard_format()) throw std::runtime_error(k_not_standard);
    compress_dims();
    if (ndims() == 2 && dims_[0] == rows && dims_[1] == cols) return;
    if (rows < 0 || cols < 0) return;
    const long count = checked_mul(rows, cols);
    std::shared_ptr<block> old = storage_;
    std::shared_ptr<block> nb = make_block(count, !is_value_elem<T>);
    if (old && nb) {
        const long r0 = dims_[0], c0 = dims_[1];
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
    std::vector<long> ns{1, rows};
    dims_.swap(nd);
    strides_.swap(ns);
    numel_ = count;
    offset_ = 0;
    attach(std::move(nb));
}

// ---- block copy ----

template <class T> bool matrix<T>::is_unshared_contiguous() const {
    return is_contiguous() && offset_ == 0 && (!storage_ || storage_.use_count() == 1);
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

// ---- instantiations ----

#define ZV_MATRIX_INSTANTIATE(T) \
    template struct za_container<T>; \
    template class matrix<T>;
ZV_MATRIX_INSTANTIATE(double)
ZV_MATRIX_INSTANTIATE(float)
ZV_MATRIX_INSTANTIATE(std::complex<double>)
ZV_MATRIX_INSTANTIATE(std::complex<float>)
ZV_MATRIX_INSTANTIATE(signed char)
ZV_MATRIX_INSTANTIATE(short)
ZV_MATRIX_INSTANTIATE(int)
ZV_MATRIX_INSTANTIATE(long)
ZV_MATRIX_INSTANTIATE(unsigned char)
ZV_MATRIX_INSTANTIATE(unsigned short)
ZV_MATRIX_INSTANTIATE(unsigned int)
ZV_MATRIX_INSTANTIATE(unsigned long)
ZV_MATRIX_INSTANTIATE(char)
ZV_MATRIX_INSTANTIATE(bool)
ZV_MATRIX_INSTANTIATE(za_calendar_duration_elem)
ZV_MATRIX_INSTANTIATE(std::string)
ZV_MATRIX_INSTANTIATE(std::shared_ptr<za_obj>)
ZV_MATRIX_INSTANTIATE(std::shared_ptr<prop_data>)
#undef ZV_MATRIX_INSTANTIATE

}  // namespace zelv
