#pragma once
// Compressed-column sparse matrices for double, single, complex double, complex single and
// logical elements. Column c's entries lie in slots jc[c] .. jce[c]-1; the slots up to
// jc[c+1] are free slots of that column, and slots from jc[cols] on are spare.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/container/options.hpp>
#include <boost/container/vector.hpp>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

// Allocator of the sparse arrays: 16-byte aligned blocks from za_malloc.
template <class E>
class za_allocator {
public:
    using value_type = E;

    za_allocator() noexcept = default;
    template <class U>
    za_allocator(za_allocator<U> const&) noexcept {}

    E* allocate(std::size_t n)
    {
        // Boost checks n against max_size before it asks, so the product cannot wrap.
        std::size_t const bytes = n * sizeof(E);
        // The arrays are value-initialised as soon as they are made: more than the machine holds
        // would be killed while zeroing rather than fail.
        if (bytes >= (std::size_t(1) << 30) && internal::beyond_physical_memory(bytes))
            throw internal::insufficient_memory(bytes);
        // Large arrays take the blocks of dense arrays: huge pages, and a recently released block
        // of the same size is reused without faulting its pages in again.
        void* p = bytes >= internal::large_block_bytes ? internal::allocate_block(bytes, false) : za_malloc(bytes, 16);
        if (!p) throw internal::insufficient_memory(bytes);
        return static_cast<E*>(p);
    }
    void deallocate(E* p, std::size_t n) noexcept
    {
        std::size_t const bytes = n * sizeof(E);
        if (bytes >= internal::large_block_bytes) internal::release_block(p, bytes);
        else za_free(p);
    }

    template <class U>
    bool operator==(za_allocator<U> const&) const noexcept { return true; }
    template <class U>
    bool operator!=(za_allocator<U> const&) const noexcept { return false; }
};

// Growth by 8/5 of the old capacity (at least the count needed).
using za_sparse_vector_options =
    boost::container::vector_options_t<boost::container::growth_factor<boost::container::growth_factor_60>>;

template <class E>
using za_sparse_vector = boost::container::vector<E, za_allocator<E>, za_sparse_vector_options>;

// One entry of a sparse matrix; value first, then column, then row (zero-based).
template <class T>
struct triplet {
    T value;
    long col;
    long row;
};

template <class T>
class sparse_matrix : public matrix_base {
public:
    using value_array = za_sparse_vector<T>;
    using index_array = za_sparse_vector<long>;

    sparse_matrix();
    sparse_matrix(long rows, long cols, long nzmax);
    // Copies the arrays as given; nothing is sorted, merged or checked.
    sparse_matrix(long rows, long cols, long nnz, long const* row_idx, long const* col_start,
                  T const* values);
    // Canonical matrix of the triplets (duplicates summed, rows ascending); the sizes are
    // lower bounds.
    sparse_matrix(std::vector<triplet<T>> const& entries, long rows, long cols);
    sparse_matrix(sparse_matrix const& other);
    sparse_matrix& operator=(sparse_matrix const& other);
    sparse_matrix(sparse_matrix&& other) noexcept;
    sparse_matrix& operator=(sparse_matrix&& other) noexcept;
    ~sparse_matrix() override;

    long rows() const override;
    long cols() const override;
    long pages() const override;
    long ndims() const override;
    long dim(long i) const override;
    std::vector<long> const& dim_vec() const override;
    void resize(long rows, long cols) override;
    void resize(std::vector<long> const& dims) override;
    void conservative_resize(long rows, long cols) override;
    void conservative_resize(std::vector<long> const& dims) override;
    bool is_scalar() const override;
    bool is_empty() const override;

    void cpy_impl(sparse_matrix const& other);
    void initialize(long rows, long cols, long nzmax);

    // Stored entries: the column ranges, free slots not counted.
    long nnz() const;
    long size() const;
    long nzmax() const;

    T& operator[](long k) { return cache_[k]; }
    T const& operator[](long k) const { return cache_[k]; }
    long* jc();
    long const* jc() const;
    long* jce();
    long const* jce() const;
    long* ir();
    long const* ir() const;
    T* pr();
    T const* pr() const;

    T get_value(long i, long j) const;
    // A zero never becomes a new entry, but it overwrites a stored one.
    void set_value(long i, long j, T const& v);
    void reserve(long n);
    void reserve(std::vector<long> const& free_per_column);

    std::vector<triplet<T>> to_triplet() const;
    void compress(bool trim);
    void reorder();
    sparse_matrix transpose_impl(bool conjugate) const;
    sparse_matrix transpose() const;
    sparse_matrix ctranspose() const;
    matrix<T> to_full() const;

private:
    void reorder_impl();
    void refresh_cache() noexcept;
    long used_slots() const noexcept;

    std::vector<long> dims_;
    std::shared_ptr<value_array> pr_;
    std::shared_ptr<index_array> ir_;
    std::shared_ptr<index_array> jc_;
    std::shared_ptr<index_array> jce_;
    T* cache_ = nullptr;
};

extern template class sparse_matrix<double>;
extern template class sparse_matrix<float>;
extern template class sparse_matrix<std::complex<double>>;
extern template class sparse_matrix<std::complex<float>>;
extern template class sparse_matrix<bool>;

}  // namespace zelv
