// Compressed-column sparse matrices: storage, element access, assembly and conversion.

#include <zelvara/zv_core/sparse.hpp>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/sparse_overwrite.hpp>

#include <boost/container/throw_exception.hpp>

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace zelv {

namespace internal {

namespace {
// Each thread has its own flag, so a scope opened on one thread leaves matrices made on another
// zeroed as usual.
thread_local bool columns_overwrite_scope = false;
}  // namespace

// Saves the flag it found and the destructor puts that back, so closing an inner scope leaves an
// outer one active. Scopes on a thread must therefore end in reverse order of their start.
sparse_columns_for_overwrite::sparse_columns_for_overwrite() : previous_(columns_overwrite_scope)
{
    columns_overwrite_scope = true;
}
sparse_columns_for_overwrite::~sparse_columns_for_overwrite() { columns_overwrite_scope = previous_; }
bool sparse_columns_for_overwrite::active() noexcept { return columns_overwrite_scope; }

}  // namespace internal

namespace {

// What the compressing and transposing code needs to know of an element type; the specialisations
// below cover complex numbers and bool.
template <class T>
struct elem_rules {
    // -0.0 is zero, NaN is not.
    static bool is_zero(T const& v) { return v == T(0); }
    // Duplicates add up, with the later one as the left operand.
    static T merge(T const& dup, T const& kept) { return dup + kept; }
    static T kept_value(T const& v) { return v; }
    static T conj(T const& v) { return v; }
};

template <class R>
struct elem_rules<std::complex<R>> {
    using T = std::complex<R>;
    // Both parts must be zero. A NaN in either compares unequal to zero, so such an entry is kept.
    static bool is_zero(T const& v) { return v.real() == R(0) && v.imag() == R(0); }
    static T merge(T const& dup, T const& kept) { return T(dup.real() + kept.real(), dup.imag() + kept.imag()); }
    static T kept_value(T const& v) { return v; }
    // Flips the sign bit, so an imaginary +0 becomes -0.
    static T conj(T const& v) { return T(v.real(), -v.imag()); }
};

// For bool, duplicates combine by "or" instead of a sum, and a kept entry is stored as true.
template <>
struct elem_rules<bool> {
    static bool is_zero(bool v) { return !v; }
    static bool merge(bool dup, bool kept) { return dup || kept; }
    static bool kept_value(bool) { return true; }
    static bool conj(bool v) { return v; }
};

// Makes room for n elements by the growth rule of the arrays (8/5 of the old capacity, at
// least n), so that a following insert or resize cannot fail half-way.
template <class V>
void ensure_capacity(V& v, std::size_t n)
{
    std::size_t const cap = v.capacity();
    if (n <= cap) return;
    if (n > v.max_size()) boost::container::throw_length_error("sparse_matrix: too many slots");
    // Dividing before multiplying keeps cap * 8 from overflowing. For cap 12 this is 2 * 8 + 2 * 8
    // / 5 = 19, the same as 12 * 8 / 5 rounded down.
    std::size_t grown = cap / 5 * 8 + cap % 5 * 8 / 5;
    // A wrapped sum or one beyond the limit falls back to the largest size; n itself was checked
    // above.
    if (grown < cap || grown > v.max_size()) grown = v.max_size();
    v.reserve(std::max(grown, n));
}

}  // namespace

// Even the 0 x 0 matrix gets its arrays: jc_ holds one element, so used_slots() can read it.
template <class T>
sparse_matrix<T>::sparse_matrix()
{
    initialize(0, 0, 0);
}

template <class T>
sparse_matrix<T>::sparse_matrix(long rows, long cols, long nzmax)
{
    initialize(rows, cols, nzmax);
}

// Takes ready-made compressed columns. Row indices are copied in the order given, and get_value
// and set_value search them by bisection, so they must ascend within each column. col_start needs
// one element more than there are columns.
template <class T>
sparse_matrix<T>::sparse_matrix(long rows, long cols, long nnz, long const* row_idx, long const* col_start,
                                T const* values)
{
    initialize(rows, cols, nnz);
    long const c = dims_[1];
    if (nnz > 0) {
        std::copy(values, values + nnz, pr_->begin());
        std::copy(row_idx, row_idx + nnz, ir_->begin());
    }
    std::copy(col_start, col_start + c + 1, jc_->begin());
    // Each column ends where the next one starts, so there are no free slots at first.
    for (long j = 0; j < c; ++j) (*jce_)[j] = col_start[j + 1];
}

// Builds the matrix by a counting sort on the column: count, turn counts into starts, then drop
// each entry into its column. Duplicates, zeros and row order are dealt with afterwards by
// compress and reorder. The extents given are minimums: an entry in row 4 makes at least 5 rows
// even when rows is 2.
template <class T>
sparse_matrix<T>::sparse_matrix(std::vector<triplet<T>> const& entries, long rows, long cols)
{
    initialize(0, 0, 0);
    long max_row = 0, max_col = 0;
    for (auto const& t : entries) {
        // The largest long is refused as well, because the + 1 below would overflow on it.
        if (t.row < 0 || t.col < 0 || t.row == std::numeric_limits<long>::max() ||
            t.col == std::numeric_limits<long>::max())
            throw std::invalid_argument("sparse_matrix: triplet index out of range");
        max_row = std::max(max_row, t.row + 1);
        max_col = std::max(max_col, t.col + 1);
    }
    rows = std::max(rows, max_row);
    cols = std::max(cols, max_col);
    long const n = static_cast<long>(entries.size());

    std::vector<long> next(static_cast<std::size_t>(cols), 0);
    for (auto const& t : entries) ++next[t.col];
    auto jc = std::make_shared<index_array>(static_cast<std::size_t>(cols) + 1);
    auto jce = std::make_shared<index_array>(static_cast<std::size_t>(cols));
    for (long c = 0; c < cols; ++c) {
        (*jc)[c + 1] = (*jc)[c] + next[c];
        (*jce)[c] = (*jc)[c + 1];
        // From here next holds each column's write position instead of its count. Entries in
        // columns 0, 2, 0 of three give counts {2, 0, 1}, starts jc = {0, 2, 2, 3} and write
        // positions {0, 2, 2}.
        next[c] = (*jc)[c];
    }
    auto ir = std::make_shared<index_array>(static_cast<std::size_t>(n));
    auto pr = std::make_shared<value_array>(static_cast<std::size_t>(n));
    for (auto const& t : entries) {
        // Entries of a column keep their input order, so the first of several duplicates is the
        // one the others are merged into.
        long const p = next[t.col]++;
        (*ir)[p] = t.row;
        (*pr)[p] = t.value;
    }
    dims_ = {rows, cols};
    pr_ = std::move(pr);
    ir_ = std::move(ir);
    jc_ = std::move(jc);
    jce_ = std::move(jce);
    refresh_cache();
    // No trimming is needed here: reorder builds new arrays of exactly the slots still in use.
    compress(false);
    reorder();
}

template <class T>
sparse_matrix<T>::sparse_matrix(sparse_matrix const& other)
{
    cpy_impl(other);
}

template <class T>
sparse_matrix<T>& sparse_matrix<T>::operator=(sparse_matrix const& other)
{
    if (this != &other) cpy_impl(other);
    return *this;
}

// The arrays move by handle, so the cached pointer stays valid in the new owner. The source is
// left with no dimensions and no arrays: it may then be destroyed or assigned to, but its
// accessors would index an empty vector.
template <class T>
sparse_matrix<T>::sparse_matrix(sparse_matrix&& other) noexcept
    : dims_(std::move(other.dims_)),
      pr_(std::move(other.pr_)),
      ir_(std::move(other.ir_)),
      jc_(std::move(other.jc_)),
      jce_(std::move(other.jce_)),
      cache_(other.cache_)
{
    other.dims_.clear();
    other.cache_ = nullptr;
}

template <class T>
sparse_matrix<T>& sparse_matrix<T>::operator=(sparse_matrix&& other) noexcept
{
    // Without this test a self-assignment would clear its own dimensions and cache.
    if (this != &other) {
        dims_ = std::move(other.dims_);
        pr_ = std::move(other.pr_);
        ir_ = std::move(other.ir_);
        jc_ = std::move(other.jc_);
        jce_ = std::move(other.jce_);
        cache_ = other.cache_;
        other.dims_.clear();
        other.cache_ = nullptr;
    }
    return *this;
}

template <class T>
sparse_matrix<T>::~sparse_matrix() = default;

// Deep copy: the two matrices share no array afterwards. Free slots and stored zeros are copied
// along, so nzmax() is the same in both.
template <class T>
void sparse_matrix<T>::cpy_impl(sparse_matrix const& other)
{
    // All four copies exist before any array is replaced.
    std::vector<long> dims(other.dims_);
    auto pr = std::make_shared<value_array>(other.pr_->begin(), other.pr_->end());
    auto ir = std::make_shared<index_array>(other.ir_->begin(), other.ir_->end());
    auto jc = std::make_shared<index_array>(other.jc_->begin(), other.jc_->end());
    auto jce = std::make_shared<index_array>(other.jce_->begin(), other.jce_->end());
    dims_.swap(dims);
    pr_ = std::move(pr);
    ir_ = std::move(ir);
    jc_ = std::move(jc);
    jce_ = std::move(jce);
    refresh_cache();
}

// Gives the matrix fresh arrays for the extents, with negative arguments taken as zero, and drops
// whatever it held. Members are replaced only after every allocation has succeeded, so a failure
// leaves the old contents in place.
template <class T>
void sparse_matrix<T>::initialize(long rows, long cols, long nzmax)
{
    rows = std::max(rows, 0L);
    cols = std::max(cols, 0L);
    nzmax = std::max(nzmax, 0L);
    // Column starts and ends, row indices and values are made (most often zeroed) at once: refuse
    // up front what the machine cannot hold together.
    std::uint64_t index_bytes = 0, value_bytes = 0, bytes = 0;
    // Counts cols + 1 starts, cols ends and nzmax row indices, then the values. With 8-byte longs,
    // 4 columns and 10 slots of double this is (9 + 10) * 8 + 80 = 232 bytes.
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(cols) * 2 + 1 + static_cast<std::uint64_t>(nzmax), sizeof(long),
                               &index_bytes) ||
        __builtin_mul_overflow(static_cast<std::uint64_t>(nzmax), sizeof(T), &value_bytes) ||
        __builtin_add_overflow(index_bytes, value_bytes, &bytes))
        throw internal::oversized_request();
    if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
    std::vector<long> dims{rows, cols};
    // Under blocks_for_overwrite the caller writes every row index and value it keeps.
    auto const n = static_cast<std::size_t>(nzmax);
    // The column scope leaves all four arrays unset, the block scope just values and row indices.
    // Under the column scope the caller must write jc and jce before anything reads them, since
    // they say which slots are in use.
    bool const columns_unwritten = internal::sparse_columns_for_overwrite::active();
    bool const unwritten = columns_unwritten || internal::blocks_for_overwrite::active();
    auto pr = unwritten ? std::make_shared<value_array>(n, boost::container::default_init) : std::make_shared<value_array>(n);
    auto ir = unwritten ? std::make_shared<index_array>(n, boost::container::default_init) : std::make_shared<index_array>(n);
    auto const column_array = [columns_unwritten](std::size_t count) {
        return columns_unwritten ? std::make_shared<index_array>(count, boost::container::default_init)
                                 : std::make_shared<index_array>(count);
    };
    auto jc = column_array(static_cast<std::size_t>(cols) + 1);
    auto jce = column_array(static_cast<std::size_t>(cols));
    dims_.swap(dims);
    pr_ = std::move(pr);
    ir_ = std::move(ir);
    jc_ = std::move(jc);
    jce_ = std::move(jce);
    refresh_cache();
}

// Has to follow each step that replaces pr_ or may reallocate it, or cache_ would point at freed
// memory.
template <class T>
void sparse_matrix<T>::refresh_cache() noexcept
{
    cache_ = pr_->data();
}

// The slots up to the end of the last column, free ones between columns included. With jc = {0, 3,
// 5} and jce = {2, 5} this is 5, while nnz() is 2 + 2 = 4.
template <class T>
long sparse_matrix<T>::used_slots() const noexcept
{
    return (*jc_)[dims_[1]];
}

template <class T> long sparse_matrix<T>::rows() const { return dims_[0]; }
template <class T> long sparse_matrix<T>::cols() const { return dims_[1]; }
template <class T> long sparse_matrix<T>::pages() const { return 1; }
template <class T> long sparse_matrix<T>::ndims() const { return 2; }
template <class T> long sparse_matrix<T>::dim(long i) const { return i == 0 ? dims_[0] : i == 1 ? dims_[1] : 1; }
template <class T> std::vector<long> const& sparse_matrix<T>::dim_vec() const { return dims_; }
template <class T> bool sparse_matrix<T>::is_scalar() const { return dims_[0] == 1 && dims_[1] == 1; }
template <class T> bool sparse_matrix<T>::is_empty() const { return dims_[0] == 0 || dims_[1] == 0; }

// Unlike conservative_resize, a change of extents discards all entries. With equal extents the
// call does nothing and the entries stay.
template <class T>
void sparse_matrix<T>::resize(long rows, long cols)
{
    if (rows == dims_[0] && cols == dims_[1]) return;
    initialize(rows, cols, 0);
}

namespace {

// Extents past the second are ignored, and missing ones count as 1: {} gives 1 x 1 and {5} gives 5
// x 1.
std::pair<long, long> two_extents(std::vector<long> const& dims)
{
    if (dims.empty()) return {1, 1};
    if (dims.size() == 1) return {dims[0], 1};
    return {dims[0], dims[1]};
}

}  // namespace

template <class T>
void sparse_matrix<T>::resize(std::vector<long> const& dims)
{
    auto const [r, c] = two_extents(dims);
    resize(r, c);
}

template <class T>
void sparse_matrix<T>::conservative_resize(std::vector<long> const& dims)
{
    auto const [r, c] = two_extents(dims);
    conservative_resize(r, c);
}

// Sums the filled part of each column. Stored zeros count, such as those set_value writes over an
// existing entry.
template <class T>
long sparse_matrix<T>::nnz() const
{
    long const c = dims_[1];
    long const* jc = jc_->data();
    long const* jce = jce_->data();
    long n = 0;
    for (long j = 0; j < c; ++j) n += jce[j] - jc[j];
    return n;
}

// The number of stored entries, not rows times columns; nzmax() is the number of slots allotted,
// used or not.
template <class T> long sparse_matrix<T>::size() const { return nnz(); }
template <class T> long sparse_matrix<T>::nzmax() const { return static_cast<long>(pr_->size()); }

// The raw arrays: column c fills slots jc()[c] up to but not including jce()[c], and the slots
// from there to jc()[c + 1] are free. Code writing through these pointers must keep that layout,
// and must fetch them again after a call that may replace or grow the arrays.
template <class T> long* sparse_matrix<T>::jc() { return jc_->data(); }
template <class T> long const* sparse_matrix<T>::jc() const { return jc_->data(); }
template <class T> long* sparse_matrix<T>::jce() { return jce_->data(); }
template <class T> long const* sparse_matrix<T>::jce() const { return jce_->data(); }
template <class T> long* sparse_matrix<T>::ir() { return ir_->data(); }
template <class T> long const* sparse_matrix<T>::ir() const { return ir_->data(); }
template <class T> T* sparse_matrix<T>::pr() { return pr_->data(); }
template <class T> T const* sparse_matrix<T>::pr() const { return pr_->data(); }

// Bisects the filled part of column j, which must be in ascending row order. An absent entry and
// an index outside the matrix both read as zero.
template <class T>
T sparse_matrix<T>::get_value(long i, long j) const
{
    if (i < 0 || j < 0 || i >= dims_[0] || j >= dims_[1]) return T{};
    long const* ir = ir_->data();
    long const* end = ir + (*jce_)[j];
    long const* p = std::lower_bound(ir + (*jc_)[j], end, i);
    return p != end && *p == i ? (*pr_)[p - ir] : T{};
}

// Writes over a stored entry, or inserts one where the bisection puts it so that the rows stay
// ascending. Indices outside the matrix are ignored and the matrix does not grow. Inserting is
// cheap while the column has a free slot; otherwise every later slot moves, which reserve with
// per-column counts can avoid.
template <class T>
void sparse_matrix<T>::set_value(long i, long j, T const& v)
{
    if (i < 0 || j < 0 || i >= dims_[0] || j >= dims_[1]) return;
    auto& ir = *ir_;
    auto& pr = *pr_;
    auto& jc = *jc_;
    auto& jce = *jce_;
    long const end = jce[j];
    long const p = std::lower_bound(ir.begin() + jc[j], ir.begin() + end, i) - ir.begin();
    if (p < end && ir[p] == i) {
        pr[p] = v;  // a stored entry takes the value, zero included
        return;
    }
    // An absent entry already reads as zero, so no slot is spent on it.
    if (elem_rules<T>::is_zero(v)) return;
    // Only this column's end changes; the starts of the later columns hold and nothing is
    // reallocated.
    if (end < jc[j + 1]) {
        // A free slot in this column: shift the column's tail up by one.
        std::move_backward(ir.begin() + p, ir.begin() + end, ir.begin() + end + 1);
        std::move_backward(pr.begin() + p, pr.begin() + end, pr.begin() + end + 1);
        ir[p] = i;
        pr[p] = v;
        ++jce[j];
        return;
    }
    // Both arrays get their room before either changes, so a failed allocation cannot leave row
    // indices and values with different lengths.
    ensure_capacity(ir, ir.size() + 1);
    ensure_capacity(pr, pr.size() + 1);
    ir.insert(ir.begin() + p, i);
    pr.insert(pr.begin() + p, v);
    refresh_cache();
    long const c = dims_[1];
    // The insert moved all later columns up by one slot: the starts after j and the ends from j on
    // follow. The final start, jc[cols], grows too and so keeps marking the end of the used slots.
    for (long k = j + 1; k <= c; ++k) {
        ++jc[k];
        ++jce[k - 1];
    }
}

// Sets the number of slots to exactly n; it is not a minimum, so a smaller n shortens the arrays.
// Column starts and ends are untouched, hence added slots lie behind the last column, where
// set_value does not look for free ones. Room is made in both arrays first so that they change
// length together.
template <class T>
void sparse_matrix<T>::reserve(long n)
{
    // A negative count reads as a huge unsigned one and fails before anything changes.
    std::size_t const un = static_cast<std::size_t>(n);
    ensure_capacity(*ir_, un);
    ensure_capacity(*pr_, un);
    ir_->resize(un);
    pr_->resize(un);
    refresh_cache();
}

// Spreads the columns apart so that each gains the given number of free slots, on top of those it
// already has. Negative counts are taken as zero. The old arrays stay in use as the source until
// the new ones are filled.
template <class T>
void sparse_matrix<T>::reserve(std::vector<long> const& free_per_column)
{
    long const c = dims_[1];
    auto const& ojc = *jc_;
    auto const& ojce = *jce_;
    auto jc = std::make_shared<index_array>(ojc.begin(), ojc.end());
    auto jce = std::make_shared<index_array>(ojce.begin(), ojce.end());
    // Columns beyond the given counts get no free slots.
    long const given = static_cast<long>(free_per_column.size());
    // g is the room added before the current point, so a column's end moves by the room of the
    // columns before it and the next start by its own as well. With jc = {0, 2, 3}, jce = {2, 3}
    // and counts {1, 2}, the result is jc = {0, 3, 6}, jce = {2, 4}.
    long g = 0;
    for (long k = 0; k < c; ++k) {
        (*jce)[k] += g;
        g += k < given ? std::max(free_per_column[k], 0L) : 0L;
        (*jc)[k + 1] += g;
    }
    std::size_t const m = static_cast<std::size_t>((*jc)[c]);
    auto pr = std::make_shared<value_array>(m);
    auto ir = std::make_shared<index_array>(m);
    for (long k = 0; k < c; ++k) {
        std::copy(ir_->begin() + ojc[k], ir_->begin() + ojce[k], ir->begin() + (*jc)[k]);
        std::copy(pr_->begin() + ojc[k], pr_->begin() + ojce[k], pr->begin() + (*jc)[k]);
    }
    pr_ = std::move(pr);
    ir_ = std::move(ir);
    jc_ = std::move(jc);
    jce_ = std::move(jce);
    refresh_cache();
}

// Lists entries column by column in stored order, stored zeros included. The braces fill a triplet
// as value, column, row.
template <class T>
std::vector<triplet<T>> sparse_matrix<T>::to_triplet() const
{
    std::vector<triplet<T>> out;
    out.reserve(static_cast<std::size_t>(nnz()));
    long const c = dims_[1];
    for (long j = 0; j < c; ++j)
        for (long k = (*jc_)[j]; k < (*jce_)[j]; ++k) out.push_back({(*pr_)[k], j, (*ir_)[k]});
    return out;
}

namespace {

// One in-place pass: duplicates merged into the first occurrence, zeros dropped, gaps closed.
// last[r] holds the slot of row r's kept entry; a slot below the column's start is stale.
[[noreturn]] void bad_row_index()
{
    throw std::out_of_range("sparse_matrix: stored row index out of range");
}

template <class T, class IV, class PV>
long compress_pass(long cols, IV& ir, PV& pr, IV& jc, IV& jce, std::vector<long>& last)
{
    using rules = elem_rules<T>;
    long const rows = static_cast<long>(last.size());
    long w = 0;
    for (long c = 0; c < cols; ++c) {
        // Slots kept for earlier columns all lie below start, so last needs no refilling between
        // columns.
        long const start = w;
        // Both bounds are read before jc[c] and jce[c] are overwritten below. The write position w
        // never passes the read position k, so no unread entry is lost.
        long const from = jc[c], to = jce[c];
        for (long k = from; k < to; ++k) {
            long const r = ir[k];
            if (r < 0 || r >= rows) bad_row_index();
            T const v = pr[k];
            if (last[r] >= start) {
                // A merged sum may be zero and still stays stored: 2 and -2 in one place leave an
                // explicit 0, which a further pass would drop.
                pr[last[r]] = rules::merge(v, pr[last[r]]);
            } else if (!rules::is_zero(v)) {
                last[r] = w;
                ir[w] = r;
                pr[w] = rules::kept_value(v);
                ++w;
            }
        }
        jc[c] = start;
        jce[c] = w;
    }
    jc[cols] = w;
    return w;
}

}  // namespace

// Merges duplicates, drops zeros and closes the gaps between columns, so free slots inside the
// matrix are gone afterwards. Rows are not sorted. Without trim the arrays keep their length, so
// nzmax() stays as it was and the cached pointer remains valid.
template <class T>
void sparse_matrix<T>::compress(bool trim)
{
    std::vector<long> last(static_cast<std::size_t>(dims_[0]), -1);
    long const w = compress_pass<T>(dims_[1], *ir_, *pr_, *jc_, *jce_, last);
    if (trim) {
        ir_->resize(static_cast<std::size_t>(w));
        pr_->resize(static_cast<std::size_t>(w));
        refresh_cache();
    }
}

template <class T>
void sparse_matrix<T>::reorder()
{
    reorder_impl();
}

// Sorts each column by row through a permutation, so that indices and values move alike. Free
// slots between columns keep their places, while those behind the last column are dropped, as the
// new arrays hold used_slots() elements.
template <class T>
void sparse_matrix<T>::reorder_impl()
{
    long const n = used_slots();
    long const c = dims_[1];
    auto const& ir = *ir_;
    auto const& pr = *pr_;
    std::vector<long> perm(static_cast<std::size_t>(n));
    std::iota(perm.begin(), perm.end(), 0L);
    // Only the filled part of a column is sorted. A stable sort leaves duplicates of a row in
    // their stored order.
    for (long j = 0; j < c; ++j)
        std::stable_sort(perm.begin() + (*jc_)[j], perm.begin() + (*jce_)[j],
                         [&ir](long a, long b) { return ir[a] < ir[b]; });
    auto nir = std::make_shared<index_array>(static_cast<std::size_t>(n));
    auto npr = std::make_shared<value_array>(static_cast<std::size_t>(n));
    for (long k = 0; k < n; ++k) {
        (*nir)[k] = ir[perm[k]];
        (*npr)[k] = pr[perm[k]];
    }
    ir_ = std::move(nir);
    pr_ = std::move(npr);
    refresh_cache();
}

// Changes the extents and keeps the entries that still fit. A negative extent leaves the matrix as
// it is.
template <class T>
void sparse_matrix<T>::conservative_resize(long new_rows, long new_cols)
{
    long const rows = dims_[0], cols = dims_[1];
    if (new_rows == rows && new_cols == cols) return;
    if (new_rows < 0 || new_cols < 0) return;
    auto& jc = *jc_;
    auto& jce = *jce_;
    // Everything that allocates comes first, so that a failure changes nothing.
    std::vector<long> last;
    // Sized by the old row count, because the pass below still meets row indices from the rows
    // being cut.
    if (new_rows < rows) last.assign(static_cast<std::size_t>(rows), -1);
    std::vector<long> dims{new_rows, new_cols};
    ensure_capacity(jc, static_cast<std::size_t>(new_cols) + 1);
    ensure_capacity(jce, static_cast<std::size_t>(new_cols));

    // Read before the arrays shrink, when jc[cols] may vanish. Added columns all start and end
    // here, which makes them empty.
    long const used_end = jc[cols];
    jc.resize(static_cast<std::size_t>(new_cols) + 1);
    jce.resize(static_cast<std::size_t>(new_cols));
    for (long k = cols; k < new_cols; ++k) {
        jce[k] = used_end;
        jc[k + 1] = used_end;
    }
    // Entries in cut rows are set to zero and the compressing pass then drops them. It also merges
    // duplicates and drops stored zeros in the rows that remain. The arrays are not shortened, so
    // the cached pointer needs no refresh.
    if (new_rows < rows) {
        auto& ir = *ir_;
        auto& pr = *pr_;
        for (long j = 0; j < new_cols; ++j)
            for (long k = jc[j]; k < jce[j]; ++k)
                if (ir[k] >= new_rows) pr[k] = T{};
        compress_pass<T>(new_cols, ir, pr, jc, jce, last);
        dims_.swap(dims);
        return;
    }
    dims_.swap(dims);
    // With fewer columns this is where the first cut column began, so its slots and all later ones
    // go. Cutting jc = {0, 2, 5, 6} to two columns keeps 5 slots.
    std::size_t const keep = static_cast<std::size_t>(jc[new_cols]);
    ir_->resize(keep);
    pr_->resize(keep);
    refresh_cache();
}

// A counting sort by row: count the entries of each row, derive the new column starts, then place
// them. Source columns are visited in ascending order, so each new column comes out sorted even if
// the source was not.
template <class T>
sparse_matrix<T> sparse_matrix<T>::transpose_impl(bool conjugate) const
{
    long const rows = dims_[0], cols = dims_[1];
    sparse_matrix out(cols, rows, 0);
    // Sized by used slots, so free slots of the source end up as spare ones behind the last column
    // of the result.
    out.reserve(used_slots());
    std::vector<long> next(static_cast<std::size_t>(rows), 0);
    auto const& ir = *ir_;
    auto const& pr = *pr_;
    for (long j = 0; j < cols; ++j)
        for (long k = (*jc_)[j]; k < (*jce_)[j]; ++k) {
            if (ir[k] < 0 || ir[k] >= rows) bad_row_index();
            ++next[ir[k]];
        }
    auto& ojc = *out.jc_;
    auto& ojce = *out.jce_;
    for (long r = 0; r < rows; ++r) {
        ojc[r + 1] = ojc[r] + next[r];
        ojce[r] = ojc[r + 1];
        // The count becomes the write position for the second walk, as in the constructor from
        // triplets.
        next[r] = ojc[r];
    }
    auto& oir = *out.ir_;
    auto& opr = *out.pr_;
    for (long j = 0; j < cols; ++j)
        for (long k = (*jc_)[j]; k < (*jce_)[j]; ++k) {
            long const p = next[ir[k]]++;
            oir[p] = j;
            opr[p] = conjugate ? elem_rules<T>::conj(pr[k]) : pr[k];
        }
    return out;
}

template <class T> sparse_matrix<T> sparse_matrix<T>::transpose() const { return transpose_impl(false); }
template <class T> sparse_matrix<T> sparse_matrix<T>::ctranspose() const { return transpose_impl(true); }

// Stores into a dense array laid out column after column: with 3 rows, row 1 of column 2 is
// element 2 * 3 + 1 = 7. If a column holds a row twice, the later slot wins here, since nothing is
// summed.
template <class T>
matrix<T> sparse_matrix<T>::to_full() const
{
    long const rows = dims_[0], cols = dims_[1];
    matrix<T> out(rows, cols, 0);
    T* d = out.data();
    for (long j = 0; j < cols; ++j)
        for (long k = (*jc_)[j]; k < (*jce_)[j]; ++k) d[j * rows + (*ir_)[k]] = (*pr_)[k];
    return out;
}

// The member templates are defined in this file, so an element type used elsewhere needs its
// instantiation here to link.
template class sparse_matrix<double>;
template class sparse_matrix<float>;
template class sparse_matrix<std::complex<double>>;
template class sparse_matrix<std::complex<float>>;
template class sparse_matrix<bool>;

}  // namespace zelv
