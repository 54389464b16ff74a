#pragma once
// Root of the container payloads (cell, struct, class-object, table and timetable arrays).
#include <algorithm>
#include <utility>
#include <vector>

namespace zelv {

class container_base {
public:
    virtual long rows() const = 0;
    virtual long cols() const = 0;
    virtual long pages() const = 0;
    virtual long ndims() const = 0;
    virtual long dim(long k) const = 0;
    virtual const std::vector<long>& dim_vec() const = 0;
    // Unshares every element value (deep copy-on-write of each element handle).
    virtual void copy_on_write_each() = 0;
    virtual ~container_base();
};

// A container whose shape is a dims vector of its own (at least two extents): struct arrays,
// tables and timetables.
class shaped_container : public container_base {
public:
    long rows() const final { return dims_[0]; }
    long cols() const final { return dims_[1]; }
    long pages() const final { return dims_.size() >= 3 ? dims_[2] : 1; }
    long ndims() const final { return static_cast<long>(dims_.size()); }
    long dim(long i) const final { return i >= 0 && i < ndims() ? dims_[i] : 1; }
    const std::vector<long>& dim_vec() const final { return dims_; }
    bool is_empty() const { return std::find(dims_.begin(), dims_.end(), 0L) != dims_.end(); }
    bool is_scalar() const { return ndims() == 2 && rows() == 1 && cols() == 1; }

protected:
    explicit shaped_container(std::vector<long> dims) : dims_(std::move(dims)) {}
    shaped_container(const shaped_container&) = default;
    shaped_container(shaped_container&&) noexcept = default;
    shaped_container& operator=(const shaped_container&) = default;
    shaped_container& operator=(shaped_container&&) noexcept = default;
    ~shaped_container() override = default;

    std::vector<long> dims_;
};

}  // namespace zelv
