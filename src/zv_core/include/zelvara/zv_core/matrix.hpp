#pragma once
// Dense N-dimensional column-major arrays over shared storage blocks.
#include <algorithm>
#include <atomic>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_calendar_duration_elem.hpp>
#include <zelvara/zv_core/za_type.hpp>

namespace zelv {

class za_obj;
struct prop_data;

// Abstract interface of every array payload.
class matrix_base {
public:
    virtual long rows() const = 0;
    virtual long cols() const = 0;
    virtual long pages() const = 0;
    virtual long ndims() const = 0;
    virtual long dim(long k) const = 0;
    virtual const std::vector<long>& dim_vec() const = 0;
    virtual void resize(long rows, long cols);
    virtual void resize(const std::vector<long>& dims) = 0;
    virtual void conservative_resize(long rows, long cols);
    virtual void conservative_resize(const std::vector<long>& dims) = 0;
    virtual bool is_scalar() const = 0;
    virtual bool is_empty() const = 0;
    virtual ~matrix_base();
};

// How a block of elements is created, copied and disposed of.
enum class storage_kind { plain, calendar_element, class_element };

// Element-type trait: the value type code that holds such an array (ZA_ERROR when none) and the storage kind.
template <class T> struct matrix_elem_traits;

#define ZV_MATRIX_ELEM(T, CODE, KIND)                             \
    template <> struct matrix_elem_traits<T> {                    \
        static constexpr za_type code = CODE;                     \
        static constexpr storage_kind kind = storage_kind::KIND;  \
    };
#define ZV_PLAIN_ELEM(T, CODE) ZV_MATRIX_ELEM(T, CODE, plain)
ZV_DENSE_ELEMENT_TYPES(ZV_PLAIN_ELEM)
#undef ZV_PLAIN_ELEM
ZV_MATRIX_ELEM(za_calendar_duration_elem, ZA_ERROR, calendar_element)
ZV_MATRIX_ELEM(std::string, ZA_STRING, class_element)
ZV_MATRIX_ELEM(std::shared_ptr<za_obj>, ZA_ERROR, class_element)
ZV_MATRIX_ELEM(std::shared_ptr<prop_data>, ZA_ERROR, class_element)
#undef ZV_MATRIX_ELEM

// Storage block: a fixed number of elements, owned through internal::block_ref only, which it
// counts itself.
template <class T> struct za_container {
    // Holders, and where the block's memory came from (dispose).
    std::atomic<unsigned> holders_{1};
    unsigned where_ = 0;
    std::size_t count_ = 0;
    // Plain elements of up to 16 bytes live here instead of in an allocation of their own
    // (scalars, short texts, complex scalars), 16 bytes into the block: the whole block is 40.
    alignas(8) unsigned char single_[16];
    T* elems_ = nullptr;

    // count >= 1. fill_defaults gives every value-handle element its own empty double value.
    za_container(std::size_t count, bool fill_defaults);
    ~za_container();
    za_container(const za_container&) = delete;
    za_container& operator=(const za_container&) = delete;

    void hold() noexcept { holders_.fetch_add(1, std::memory_order_relaxed); }
    void drop() noexcept {
        if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) dispose();
    }
    long holders() const noexcept { return holders_.load(std::memory_order_relaxed); }
    // Destroys the block and gives its memory back.
    void dispose() noexcept;
};

namespace internal {

// A holder of a block, as a shared pointer would hold it.
template <class T> class block_ref {
public:
    block_ref() noexcept = default;
    block_ref(std::nullptr_t) noexcept {}
    // Takes a block of one holder, just made.
    explicit block_ref(za_container<T>* made) noexcept : p_(made) {}
    block_ref(const block_ref& other) noexcept : p_(other.p_) {
        if (p_) p_->hold();
    }
    block_ref(block_ref&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    block_ref& operator=(const block_ref& other) noexcept {
        block_ref(other).swap(*this);
        return *this;
    }
    block_ref& operator=(block_ref&& other) noexcept {
        block_ref(std::move(other)).swap(*this);
        return *this;
    }
    ~block_ref() {
        if (p_) p_->drop();
    }
    void reset() noexcept { block_ref().swap(*this); }
    void swap(block_ref& other) noexcept { std::swap(p_, other.p_); }
    za_container<T>* get() const noexcept { return p_; }
    za_container<T>* operator->() const noexcept { return p_; }
    za_container<T>& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    long use_count() const noexcept { return p_ ? p_->holders() : 0; }
    bool operator==(const block_ref& other) const noexcept { return p_ == other.p_; }

private:
    za_container<T>* p_ = nullptr;
};

// Strides of an array: those of a 2-d array in place, any other number in an allocation of their
// own (the count, then the strides), marked by k_apart in the first place, a value no stride has.
class stride_list {
public:
    stride_list() noexcept = default;
    stride_list(std::initializer_list<long> values) { assign(values.begin(), values.size()); }
    stride_list(const stride_list& other) { assign(other.data(), other.size()); }
    stride_list(stride_list&& other) noexcept { take(other); }
    stride_list& operator=(const stride_list& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    stride_list& operator=(stride_list&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    stride_list& operator=(std::initializer_list<long> values) {
        assign(values.begin(), values.size());
        return *this;
    }
    stride_list& operator=(const std::vector<long>& values) {
        assign(values.data(), values.size());
        return *this;
    }
    ~stride_list() { release(); }

    std::size_t size() const {
        if (in_place()) return k_inline;
        const long* h = heap();
        return h ? static_cast<std::size_t>(h[0]) : 0;
    }
    long* data() { return in_place() ? inline_ : apart(); }
    const long* data() const { return in_place() ? inline_ : apart(); }
    long& operator[](std::size_t k) { return data()[k]; }
    const long& operator[](std::size_t k) const { return data()[k]; }
    std::vector<long> to_vector() const { return std::vector<long>(data(), data() + size()); }
    // Leading values kept, new ones 0.
    void resize(std::size_t n) {
        const std::size_t had = size();
        if (n == had) return;
        long keep[k_inline] = {0, 0};
        long* fresh = n == k_inline ? keep : n == 0 ? nullptr : new long[n + 1]();
        long* to = n == k_inline ? keep : fresh ? fresh + 1 : nullptr;
        if (to) std::copy(data(), data() + std::min(n, had), to);
        release();
        place(n, keep, fresh);
    }
    void swap(stride_list& other) noexcept {
        stride_list t(std::move(other));
        other = std::move(*this);
        *this = std::move(t);
    }

private:
    static constexpr std::size_t k_inline = 2;
    static constexpr long k_apart = -0x7fffffffffffffffL - 1;
    bool in_place() const { return inline_[0] != k_apart; }
    long* heap() const { return reinterpret_cast<long*>(inline_[1]); }
    long* apart() const {
        long* h = heap();
        return h ? h + 1 : nullptr;
    }
    // After release: n strides from keep (n == 2) or fresh (its count not yet set).
    void place(std::size_t n, const long* keep, long* fresh) noexcept {
        if (n == k_inline) {
            inline_[0] = keep[0];
            inline_[1] = keep[1];
        } else if (fresh) {
            fresh[0] = static_cast<long>(n);
            inline_[1] = reinterpret_cast<long>(fresh);
        }
    }
    void assign(const long* p, std::size_t n) {
        long keep[k_inline] = {0, 0};
        long* fresh = nullptr;
        if (n == k_inline) {
            std::copy(p, p + n, keep);
        } else if (n > 0) {
            fresh = new long[n + 1];
            std::copy(p, p + n, fresh + 1);
        }
        release();
        place(n, keep, fresh);
    }
    void take(stride_list& other) noexcept {
        inline_[0] = other.inline_[0];
        inline_[1] = other.inline_[1];
        other.inline_[0] = k_apart;
        other.inline_[1] = 0;
    }
    // Leaves no strides.
    void release() noexcept {
        if (!in_place()) delete[] heap();
        inline_[0] = k_apart;
        inline_[1] = 0;
    }
    long inline_[k_inline] = {k_apart, 0};
};

// The shape vector shared by every array of shape dims when dims is a row or column of up to
// k_shared_extent elements (or 0x0 .. 1x1) or both its dims are below k_shared_side, else null.
// Never freed, never changed.
inline constexpr long k_shared_extent = 512;
inline constexpr long k_shared_side = 16;
const std::vector<long>* shared_shape(const std::vector<long>& dims) noexcept;
const std::vector<long>* shared_shape(long rows, long cols) noexcept;

}  // namespace internal

template <class T> class matrix : public matrix_base {
public:
    using value_type = T;
    class iterator;
    class comma_initializer;

    matrix();
    // The third argument carries nothing; any value is accepted.
    matrix(long rows, long cols, int unused = 0);
    explicit matrix(const std::vector<long>& dims);
    matrix(std::initializer_list<long> dims);
    matrix(const matrix& other);
    matrix(matrix&& other) noexcept;
    matrix& operator=(const matrix& other);
    matrix& operator=(matrix&& other) noexcept;
    ~matrix() override;

    // shallow: shares the block; otherwise a private copy.
    matrix dup(bool shallow) const;
    // Elements left as constructed, for a caller that writes every one next: null value handles,
    // unspecified plain elements.
    static matrix for_overwrite(const std::vector<long>& dims);

    // Shape queries.
    long rows() const override { return (*dims_)[0]; }
    long cols() const override { return (*dims_)[1]; }
    long pages() const override { return dims_->size() >= 3 ? (*dims_)[2] : 1; }
    long ndims() const override { return static_cast<long>(dims_->size()); }
    long dim(long k) const override { return k < ndims() ? (*dims_)[k] : 1; }
    const std::vector<long>& dim_vec() const override { return *dims_; }
    bool is_scalar() const override { return numel_ == 1; }
    bool is_empty() const override { return numel_ == 0; }

    long head_dim(long k) const {
        if (k >= ndims()) return numel_;
        long p = 1;
        for (long i = 0; i < k; ++i) p *= (*dims_)[i];
        return p;
    }
    long tail_dim(long k) const {
        long p = 1;
        for (long i = k < 0 ? 0 : k; i < ndims(); ++i) p *= (*dims_)[i];
        return p;
    }
    long size() const { return numel_; }
    long capacity() const { return storage_ ? static_cast<long>(storage_->count_) : 0; }
    long offset() const { return storage_ ? static_cast<long>(data_ - storage_->elems_) : 0; }
    // Holders of the storage block (0 without a block).
    long storage_use_count() const { return storage_.use_count(); }
    long& row_stride() { return strides_[0]; }
    const long& row_stride() const { return strides_[0]; }
    long& col_stride() { return strides_[1]; }
    const long& col_stride() const { return strides_[1]; }
    long stride(long k) const { return k < ndims() ? strides_[k] : 0; }
    std::vector<long> stride_vec() const { return strides_.to_vector(); }

    // Element access: no bounds checks, zero-based subscripts.
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](long i) { return data_[i]; }
    const T& operator[](long i) const { return data_[i]; }
    T& operator()(long i) { return data_[linear_offset(i)]; }
    const T& operator()(long i) const { return data_[linear_offset(i)]; }
    T& operator()(long i, long j) { return data_[i * strides_[0] + j * strides_[1]]; }
    const T& operator()(long i, long j) const { return data_[i * strides_[0] + j * strides_[1]]; }
    T& operator()(long i, long j, long k) { return data_[offset3(i * strides_[0], j, k)]; }
    const T& operator()(long i, long j, long k) const { return data_[offset3(i * strides_[0], j, k)]; }
    T& at_unit_stride(long i, long j) { return data_[i + j * strides_[1]]; }
    const T& at_unit_stride(long i, long j) const { return data_[i + j * strides_[1]]; }
    T& at_unit_stride(long i, long j, long k) { return data_[offset3(i, j, k)]; }
    const T& at_unit_stride(long i, long j, long k) const { return data_[offset3(i, j, k)]; }

    bool is_row() const { return ndims() == 2 && (*dims_)[0] == 1 && (*dims_)[1] > 0; }
    bool is_column() const { return ndims() == 2 && (*dims_)[1] == 1 && (*dims_)[0] > 0; }
    bool is_vector() const { return is_row() || is_column(); }

    // Views, contiguity, diagonal.
    bool is_contiguous() const;
    // ld -1 stands for rows.
    matrix view(long rows, long cols, long offset, long ld, long step) const;
    matrix view(const std::vector<long>& dims, const std::vector<long>& strides, long offset) const;
    matrix diag() const;
    // Standard layout: a sharing view when already contiguous, else a compact copy.
    matrix contiguous() const;
    iterator begin() const { return iterator(*this, false); }
    iterator end() const { return iterator(*this, true); }

    // Contiguous strides, offset 0 and a block held by this array alone (or none).
    bool is_standard_format() const;

    // Resize, reshape, clear. A failed allocation leaves the array as it was.
    void resize(long rows, long cols) override;
    void resize(const std::vector<long>& dims) override;
    void resize(const std::vector<long>& dims, const T& fill);
    // Same block, new dims; a count beyond the block from data() throws std::runtime_error.
    void reshape(const std::vector<long>& dims);
    void reshape(long rows, long cols);
    void compress_dims();
    void clear();

    // Conservative resize: elements inside both shapes keep their subscripts.
    void conservative_resize(long rows, long cols) override;
    void conservative_resize(const std::vector<long>& dims) override;
    void conservative_resize(const std::vector<long>& dims, const T& fill);
    // Spare storage for count elements, linear order kept, so that appends made with reshape
    // cost amortised constant time; requires the standard format.
    void reserve(long count);

    // Copies src into this array with src(0,0) at (row, col), page by page, clipped.
    void blt(long row, long col, const matrix& src);
    bool is_unshared_contiguous() const;

    comma_initializer operator<<(const T& value) {
        data_[0] = value;
        return comma_initializer(this, 1);
    }

    class comma_initializer {
    public:
        comma_initializer(matrix* target, long next) : target_(target), next_(next) {}
        comma_initializer operator,(const T& value) {
            target_->data_[next_] = value;
            return comma_initializer(target_, next_ + 1);
        }

    private:
        matrix* target_;
        long next_;
    };

    // Column-major walk over any array, contiguous or strided.
    class iterator {
    public:
        iterator(const matrix& array, bool at_end)
            : array_(&array), index_(array.dims_->size(), 0), ptr_(array.data_), dim0_((*array.dims_)[0]),
              stride0_(array.strides_[0]) {
            if (at_end || array.numel_ == 0) set_end();
        }
        iterator& advance_along_dim(long d) {
            const long n = static_cast<long>(index_.size());
            const long* dims = array_->dims_->data();
            const long* strides = array_->strides_.data();
            for (long i = d; i < n - 1; ++i) {
                ++index_[i];
                ptr_ += strides[i];
                if (index_[i] < dims[i]) return *this;
                index_[i] = 0;
                ptr_ -= strides[i] * dims[i];
            }
            ++index_[n - 1];
            ptr_ += strides[n - 1];
            if (index_[n - 1] == dims[n - 1]) {
                for (long i = 0; i < d && i < n - 1; ++i) index_[i] = 0;
                set_end();
            }
            return *this;
        }
        iterator& operator++() {
            // advance_along_dim(0) with the first step inline; an array always has two dims.
            ptr_ += stride0_;
            if (++index_[0] < dim0_) return *this;
            index_[0] = 0;
            ptr_ -= stride0_ * dim0_;
            return advance_along_dim(1);
        }
        iterator operator++(int) {
            iterator before(*this);
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const {
            for (std::size_t i = index_.size(); i-- > 0;)
                if (index_[i] != other.index_[i]) return false;
            return true;
        }
        bool operator!=(const iterator& other) const { return !(*this == other); }
        T& operator*() const { return *ptr_; }
        T* operator->() const { return ptr_; }
        const std::vector<long>& index() const { return index_; }

    private:
        void set_end() {
            const std::size_t n = index_.size();
            index_[n - 1] = (*array_->dims_)[n - 1];
            ptr_ = array_->data_ + (*array_->dims_)[n - 1] * array_->strides_[n - 1];
        }
        const matrix* array_;
        std::vector<long> index_;
        T* ptr_;
        // First extent and stride, kept here so that the inner step reads no shape vectors.
        long dim0_;
        long stride0_;
    };

private:
    using block = za_container<T>;
    using block_handle = internal::block_ref<T>;

    long linear_offset(long i) const {
        const long r = (*dims_)[0];
        return (i % r) * strides_[0] + (i / r) * strides_[1];
    }
    long offset3(long row_part, long j, long k) const {
        long off = row_part + j * strides_[1];
        if (dims_->size() >= 3) off += k * strides_[2];
        return off;
    }

    long normalize_dims(std::vector<long> dims);
    block_handle make_block(long count, bool fill_defaults) const;
    block_handle make_block_filled(long count, const T& value) const;
    void attach(block_handle b, long offset = 0);
    void release_storage();
    void copy_from(const matrix& other);
    void move_from(matrix& other) noexcept;
    template <class Fill> void conservative_resize_impl(const std::vector<long>& dims, const Fill& fill);
    void conservative_resize_2d(long rows, long cols);

    // Shape changes allocate (and may throw) before they change anything.
    void set_dims(std::vector<long>&& dims);
    // This array's shape for another array: the same when shared, else a new one of its own.
    const std::vector<long>* shape_copy() const;
    // Takes shape, from shape_copy or a shared one.
    void set_shape(const std::vector<long>* shape) noexcept;

    // The shape: a shared one (internal::shared_shape) or one this array owns.
    const std::vector<long>* dims_ = nullptr;
    internal::stride_list strides_;
    long numel_ = 0;
    block_handle storage_;
    // The first element: the block's elements plus the offset of a view.
    T* data_ = nullptr;
};

// Plain-text listing: tab-separated rows, a numbered header before each page.
template <class T> std::ostream& operator<<(std::ostream& os, const matrix<T>& m);

#define ZV_MATRIX_EXTERN(T) extern template class matrix<T>;
ZV_MATRIX_EXTERN(double)
ZV_MATRIX_EXTERN(float)
ZV_MATRIX_EXTERN(std::complex<double>)
ZV_MATRIX_EXTERN(std::complex<float>)
ZV_MATRIX_EXTERN(signed char)
ZV_MATRIX_EXTERN(short)
ZV_MATRIX_EXTERN(int)
ZV_MATRIX_EXTERN(long)
ZV_MATRIX_EXTERN(unsigned char)
ZV_MATRIX_EXTERN(unsigned short)
ZV_MATRIX_EXTERN(unsigned int)
ZV_MATRIX_EXTERN(unsigned long)
ZV_MATRIX_EXTERN(char)
ZV_MATRIX_EXTERN(bool)
ZV_MATRIX_EXTERN(za_calendar_duration_elem)
ZV_MATRIX_EXTERN(std::string)
ZV_MATRIX_EXTERN(std::shared_ptr<za_obj>)
ZV_MATRIX_EXTERN(std::shared_ptr<prop_data>)
#undef ZV_MATRIX_EXTERN

}  // namespace zelv
