#pragma once
// Root of the container payloads (cell, struct, class-object, table and timetable arrays).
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

}  // namespace zelv
