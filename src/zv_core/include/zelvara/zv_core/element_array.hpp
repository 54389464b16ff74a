/*
 * Forwards the whole matrix_base interface to one member matrix, so shape and elements cannot
 * disagree. Shape queries are final, while the two resize forms stay open for a derived class to
 * override, as datetime does to make new elements NaT.
 */
#pragma once
// Base of the payloads whose elements are one matrix<Elem> beside settings of their own
// (datetime, duration and calendarDuration arrays): shape, resizing and element access.
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

template <class Elem>
class element_array : public matrix_base {
public:
    long rows() const final { return elements_.rows(); }
    long cols() const final { return elements_.cols(); }
    long pages() const final { return elements_.pages(); }
    long ndims() const final { return elements_.ndims(); }
    long dim(long k) const final { return elements_.dim(k); }
    const std::vector<long>& dim_vec() const final { return elements_.dim_vec(); }
    using matrix_base::resize;
    using matrix_base::conservative_resize;
    // Overriding this overload alone would hide the (rows, cols) one, hence the using declarations
    // above.
    void resize(const std::vector<long>& dims) override { elements_.resize(dims); }
    void conservative_resize(const std::vector<long>& dims) override { elements_.conservative_resize(dims); }
    bool is_scalar() const final { return elements_.is_scalar(); }
    bool is_empty() const final { return elements_.is_empty(); }

    // The matrix itself, not a pointer to elements: resizing through it bypasses a derived class's
    // resize override.
    matrix<Elem>& data() { return elements_; }
    const matrix<Elem>& data() const { return elements_; }

protected:
    // Protected, so that only derived classes construct, copy or move this part.
    element_array() = default;
    element_array(const element_array&) = default;
    element_array(element_array&&) noexcept = default;
    element_array& operator=(const element_array&) = default;
    element_array& operator=(element_array&&) noexcept = default;
    ~element_array() override = default;

    matrix<Elem> elements_;
};

}  // namespace zelv
