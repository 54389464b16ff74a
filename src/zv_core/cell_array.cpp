// Cell arrays: construction from value lists, deep copy-on-write of elements, conversions, texts.
#include <zelvara/zv_core/cell_array.hpp>

#include <cstdio>
#include <stdexcept>

#include <zelvara/zv_core/container_base.hpp>
#include <zelvara/zv_core/variable_list.hpp>

#include "format_text.hpp"
#include "za_obj_types.hpp"

namespace zelv {

namespace {

// Stores a grid of shared handles to values and converts it to and from vectors, variable lists
// and display text. Copy construction and copy assignment go through compact_copy, while moves
// hand over the storage. The constructors from value vectors build a single row through row_of, or
// fill given dimensions in linear order. Whether a conversion copies the values or only shares
// their handles differs from method to method, and decides if a later write shows in both places.
// The size texts read a value's shape through shape_of, which works for array and container
// payloads alike.
std::shared_ptr<za_obj> new_empty_double() { return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), nullptr); }

// Copy with distinct handles, in standard layout whatever the source layout.
cell_array::elements_type compact_copy(const cell_array::elements_type& src) {
    // Storage that is contiguous, starts at offset 0 and has no spare capacity is already in
    // standard layout, so the matrix's own copy will do.
    if (src.is_contiguous() && src.offset() == 0 && src.size() == src.capacity())
        return cell_array::elements_type(src);
    // Any other layout is walked by iterator and written out linearly. Each slot gets a new
    // object, and a null handle becomes an empty double.
    auto out = cell_array::elements_type::for_overwrite(src.dim_vec());
    long k = 0;
    for (auto it = src.begin(), e = src.end(); it != e; ++it, ++k)
        out[k] = *it ? std::make_shared<za_obj>(**it) : new_empty_double();
    return out;
}

// A 1xn row whose handles come from make(k).
template <class Make> cell_array::elements_type row_of(std::size_t n, const Make& make) {
    // No values give a default-constructed matrix instead of a 1x0 row.
    if (n == 0) return {};
    auto out = cell_array::elements_type::for_overwrite({1, static_cast<long>(n)});
    for (std::size_t k = 0; k < n; ++k) out[static_cast<long>(k)] = make(k);
    return out;
}

using internal::format_text;

// Shape of an element's payload through the array or container interface, or null.
struct shape_view {
    const matrix_base* array = nullptr;
    const container_base* container = nullptr;
    // Test operator bool before calling these: with both pointers null they would go through a
    // null container.
    long rows() const { return array ? array->rows() : container->rows(); }
    long cols() const { return array ? array->cols() : container->cols(); }
    long pages() const { return array ? array->pages() : container->pages(); }
    long ndims() const { return array ? array->ndims() : container->ndims(); }
    explicit operator bool() const { return array || container; }
};

// The view borrows the payload and must not outlive it. It stays empty for a value without payload
// or with neither interface.
shape_view shape_of(const za_obj& v) {
    shape_view s;
    if (!v.has_payload()) return s;
    const auto& ops = internal::payload_ops_of(v.type());
    void* p = const_cast<void*>(v.payload_ptr().get());
    // An array interface wins, so at most one of the two pointers is set.
    if (ops.as_array) s.array = ops.as_array(p);
    else if (ops.as_container) s.container = ops.as_container(p);
    return s;
}

}  // namespace

cell_array::cell_array() = default;

cell_array::cell_array(long rows, long cols) : elements_(rows, cols, 0) {}

cell_array::cell_array(const std::vector<long>& dims) : elements_(dims) {}

cell_array::cell_array(for_overwrite_t, const std::vector<long>& dims)
    : elements_(elements_type::for_overwrite(dims)) {}

// A null pointer is allowed and gives an empty cell array.
cell_array::cell_array(const elements_type* elements) {
    if (elements) elements_ = compact_copy(*elements);
}

cell_array::cell_array(const std::vector<std::shared_ptr<za_obj>>& values, bool copy)
    : elements_(row_of(values.size(), [&](std::size_t k) {
          // With copy set, each handle is dereferenced and must not be null. Without it the cell
          // shares the caller's objects, so a change made through either handle shows in both.
          return copy ? std::make_shared<za_obj>(*values[k]) : values[k];
      })) {}

// These handles are const while the cell's are not, so the values are always copied; none may be
// null.
cell_array::cell_array(const std::vector<std::shared_ptr<const za_obj>>& values)
    : elements_(row_of(values.size(), [&](std::size_t k) { return std::make_shared<za_obj>(*values[k]); })) {}

cell_array::cell_array(const std::vector<long>& dims, std::vector<std::shared_ptr<za_obj>>&& values)
    : elements_(elements_type::for_overwrite(dims)) {
    // Checked before anything is moved, so a mismatch leaves the caller's vector intact: 2x3
    // dimensions need exactly 6 values.
    if (static_cast<std::size_t>(elements_.size()) != values.size())
        throw std::invalid_argument("元胞元素个数与维度不符。");
    for (long k = 0; k < elements_.size(); ++k) {
        auto& v = values[static_cast<std::size_t>(k)];
        elements_[k] = v ? std::move(v) : new_empty_double();
    }
}

cell_array::cell_array(const cell_array& other) : elements_(compact_copy(other.elements_)) {}

cell_array::cell_array(cell_array&& other) noexcept : elements_(std::move(other.elements_)) {}

cell_array& cell_array::operator=(const cell_array& other) {
    // The copy is complete before the assignment starts, so a failure while copying leaves the old
    // elements in place.
    if (this != &other) elements_ = compact_copy(other.elements_);
    return *this;
}

cell_array& cell_array::operator=(cell_array&& other) noexcept {
    if (this != &other) elements_ = std::move(other.elements_);
    return *this;
}

cell_array::~cell_array() = default;

void cell_array::copy_on_write_each() {
    for (auto it = elements_.begin(), e = elements_.end(); it != e; ++it)
        if (*it) (*it)->copy_on_write(true);
}

// Only the handles are copied: the caller sees the cell's own objects, read-only, and null slots
// stay null.
std::vector<std::shared_ptr<const za_obj>> cell_array::as_std_vector_c() const {
    std::vector<std::shared_ptr<const za_obj>> out;
    out.reserve(static_cast<std::size_t>(elements_.size()));
    for (auto it = elements_.begin(), e = elements_.end(); it != e; ++it) out.push_back(*it);
    return out;
}

// Although the method is const, the handles are not: writing through them changes the values held
// by this cell.
std::vector<std::shared_ptr<za_obj>> cell_array::as_std_vector() const {
    std::vector<std::shared_ptr<za_obj>> out;
    out.reserve(static_cast<std::size_t>(elements_.size()));
    for (auto it = elements_.begin(), e = elements_.end(); it != e; ++it) out.push_back(*it);
    return out;
}

za_obj cell_array::as_variable_list() const {
    // The list is given the cell's own handles by as_std_vector, not copies of the values.
    return za_obj(static_cast<int>(ZA_VARIABLE_LIST), new VariableList(as_std_vector()));
}

// Writes one line per row, and a null slot shows as "1x1 error". Without rows the text is empty.
std::string cell_array::to_string() const {
    std::string s;
    for (long i = 0; i < elements_.rows(); ++i) {
        for (long j = 0; j < elements_.cols(); ++j) {
            const auto& v = elements_(i, j);
            s += "  {";
            s += v ? v->brief_type_str() : std::string("1x1 error");
            s += "}";
        }
        s += "\n";
    }
    return s;
}

// Complex and sparse variants share the name of their precision, so a sparse complex double reads
// "double". v must not be null.
const char* cell_array::type_str_cell(std::shared_ptr<const za_obj> v) {
    switch (v->type()) {
    case ZA_DOUBLE:
    case ZA_COMPLEX_DOUBLE:
    case ZA_SPARSE_DOUBLE:
    case ZA_SPARSE_COMPLEX_DOUBLE: return "double";
    case ZA_SINGLE:
    case ZA_COMPLEX_SINGLE:
    case ZA_SPARSE_SINGLE:
    case ZA_SPARSE_COMPLEX_SINGLE: return "single";
    default: return type_str(v->type());
    }
}

std::string cell_array::size_str_cell(std::shared_ptr<const za_obj> v) {
    const shape_view s = shape_of(*v);
    // Values without a readable shape count as scalars.
    if (!s) return "1x1";
    // Two and three dimensions are written out, as in "3x4" or "3x4x2"; beyond that only their
    // number appears, as in "4-D".
    const long n = s.ndims();
    if (n == 2) return format_text("%ldx%ld", s.rows(), s.cols());
    if (n == 3) return format_text("%ldx%ldx%ld", s.rows(), s.cols(), s.pages());
    return format_text("%ld-D", n);
}

// Rows are padded on the left to wr and columns on the right to wc, so the x lines up across a
// listing: with both widths 3, 12 by 4 gives " 12x4  ". Further dimensions are not shown.
std::string cell_array::size_str_cell(std::shared_ptr<const za_obj> v, int wr, int wc) {
    const shape_view s = shape_of(*v);
    if (!s) return format_text("%*dx%-*d", wr, 1, wc, 1);
    return format_text("%*ldx%-*ld", wr, s.rows(), wc, s.cols());
}

}  // namespace zelv
