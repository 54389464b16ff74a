/*
 * Answers questions about a value's shape and reads size arguments into a dimension vector. The
 * shape queries mostly go through classify, which reduces the many payload classes to an array
 * base, a container base, a function handle or nothing, and then ask that base for its dims. Size
 * arguments take another path: their elements are read as long, with whole numbers outside its
 * range clamped to the nearest end, and are then assembled according to how many arguments there
 * are.
 */
#include <zelvara/zv_builtin_base/shape.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

// A function handle has no stored dims and is treated as 1x1; other marks values with no shape
// here.
enum class group { array, container, handle, other };

// For an array only m is set, for a container only c, and otherwise both are null. The pointers
// borrow from the classified value, so this must not outlive it.
struct shape_of {
    group g;
    const matrix_base* m = nullptr;
    const container_base* c = nullptr;
};

shape_of classify(const za_obj& v) {
    if (const matrix_base* m = matrix_payload(v)) return {group::array, m, nullptr};
    if (const container_base* c = container_payload(v)) return {group::container, nullptr, c};
    if (v.type() == ZA_FUNCTION_HANDLE) return {group::handle};
    // Object arrays: handle objects are laid out as arrays, value objects as containers.
    if (v.has_payload() && v.type() == ZA_HANDLE) return {group::array, &v.payload<handle>(), nullptr};
    if (v.has_payload() && v.type() == ZA_CLASS) return {group::container, nullptr, &v.payload<object>()};
    return {group::other};
}

// The index k names the dimension that must be 1: 0 tests for a row, 1 for a column.
bool two_dims_with(const std::vector<long>& d, int k) { return d.size() == 2 && d[static_cast<size_t>(k)] == 1; }

// A size given as a number: a whole number, finite. One beyond the range of long is no size an
// array can have; it stands as the nearest long, which the allocation then refuses.
bool whole_size(double x, long& size) {
    // Infinity is refused here, unlike in double_to_int64, because its truncation test alone would
    // accept it.
    if (!std::isfinite(x) || std::trunc(x) != x) return false;
    constexpr double two63 = 9223372036854775808.0;
    size = x >= two63 ? std::numeric_limits<long>::max() : x < -two63 ? std::numeric_limits<long>::min() : static_cast<long>(x);
    return true;
}

// The elements of one size argument, in storage order, with its dims: an integer class, or
// double or single holding whole numbers. False for any other value.
bool size_elements(const za_obj& v, std::vector<long>& sizes, std::vector<long>& dims) {
    // Cleared by the first fractional or non-finite element, which also stops the loop. A 0 has
    // been pushed for that element by then, so sizes is meaningless whenever the result is false.
    bool whole = true;
    auto read = [&]<class T>() {
        const auto& a = v.payload<matrix<T>>();
        dims = a.dim_vec();
        sizes.clear();
        // An empty array is still a success: dims are set and sizes is left empty for the caller
        // to interpret.
        if (a.size() == 0) return;
        sizes.reserve(static_cast<std::size_t>(a.size()));
        for (auto it = a.begin(), e = a.end(); it != e && whole; ++it) {
            long n = 0;
            if constexpr (std::is_floating_point_v<T>) whole = whole_size(*it, n);
            else if constexpr (std::is_same_v<T, unsigned long>)
                n = *it > static_cast<unsigned long>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                                     : static_cast<long>(*it);
            else n = static_cast<long>(*it);
            sizes.push_back(n);
        }
    };
    if (!v.has_payload()) return false;
    // The two callbacks only report whether the type was accepted; whether the elements were whole
    // is kept apart in whole.
    const bool read_all = visit_dense<is_real_numeric>(
        v.type(), [&]<class T>() { read.template operator()<T>(); return true; }, [] { return false; });
    if (!read_all) return false;
    return whole;
}

// One of several size arguments: as_int's scalar, or a whole number beyond the range of long.
bool size_scalar(const za_obj& v, long& size) {
    // Whatever as_int rejects by throwing gets a second reading below, where a lone 1e19 becomes
    // the largest long instead of an error.
    try {
        size = v.as_int();
        return true;
    } catch (const std::exception&) {
    }
    std::vector<long> sizes, dims;
    if (!size_elements(v, sizes, dims) || sizes.size() != 1) return false;
    size = sizes[0];
    return true;
}

}  // namespace

bool is_row(const std::shared_ptr<const za_obj>& value) {
    const shape_of s = classify(*value);
    switch (s.g) {
        case group::array: return s.m->ndims() == 2 && s.m->rows() == 1;
        case group::container: return two_dims_with(s.c->dim_vec(), 0);
        case group::handle: return true;
        default: return false;
    }
}

bool is_column(const std::shared_ptr<const za_obj>& value) {
    const shape_of s = classify(*value);
    switch (s.g) {
        case group::array: return s.m->ndims() == 2 && s.m->cols() == 1;
        case group::container: return two_dims_with(s.c->dim_vec(), 1);
        case group::handle: return true;
        default: return false;
    }
}

bool is_vector(const std::shared_ptr<const za_obj>& value) { return is_row(value) || is_column(value); }

// Containers need exactly two dims, both 1. A function handle is a scalar as well as a row and a
// column.
bool is_scalar(const std::shared_ptr<const za_obj>& value) {
    const shape_of s = classify(*value);
    switch (s.g) {
        case group::array: return s.m->is_scalar();
        case group::container: return two_dims_with(s.c->dim_vec(), 0) && s.c->dim_vec()[1] == 1;
        case group::handle: return true;
        default: return false;
    }
}

bool is_colon(const za_obj& value) {
    try {
        return value.as_string() == ":";
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Does not go through classify, so handle and class objects, which have no matrix payload, report
// false whatever their dims.
bool is_empty(const za_obj& value) {
    switch (value.type()) {
        case ZA_CELL: return value.payload<cell_array>().size() == 0;
        case ZA_STRUCT: return value.payload<structure>().is_empty();
        case ZA_TABLE: return value.payload<table>().is_empty();
        default: break;
    }
    if (value.type() == ZA_TIMETABLE) return false;
    const matrix_base* m = matrix_payload(value);
    return m && m->is_empty();
}

long getDim(const std::shared_ptr<const za_obj>& value) {
    const shape_of s = classify(*value);
    switch (s.g) {
        case group::array: return s.m->ndims();
        case group::container: return s.c->ndims();
        case group::handle: return 2;
        default: msg::arg_error("getDim 函数不支持该数据结构。");
    }
}

// Gives access to the dims without copying them; the pointer is good only while the value keeps
// its payload. A function handle yields null because its 1x1 shape is made up in getDimVec and
// stored nowhere.
const std::vector<long>* held_dim_vec(const za_obj& value) {
    const shape_of s = classify(value);
    switch (s.g) {
        case group::array: return &s.m->dim_vec();
        case group::container: return &s.c->dim_vec();
        default: return nullptr;
    }
}

std::vector<long> getDimVec(const std::shared_ptr<const za_obj>& value) {
    const shape_of s = classify(*value);
    switch (s.g) {
        case group::array: return s.m->dim_vec();
        case group::container: return s.c->dim_vec();
        case group::handle: return {1, 1};
        default:
            if (value->type() == ZA_TIMERANGE) return {1, 1};
            msg::arg_error("getDimVec 函数不支持数据结构 '%s'。", type_str(value->type()));
    }
}

// Counts a char array as one text per row, so 3x5 chars give 3x1; an empty one gives 0x0.
std::vector<long> getTextDimVec(const std::shared_ptr<const za_obj>& value) {
    if (value->type() != ZA_CHAR) return getDimVec(value);
    const auto& m = value->payload<matrix<char>>();
    if (m.size() == 0) return {0, 0};
    return {m.rows(), 1};
}

// Accepts no argument, one vector, or several scalars. Mode 0 reads sizes, so nothing means 1x1
// and a lone 4 means 4x4; any other mode returns an empty list and a single 4 for these. Negative
// numbers are passed on as given.
std::vector<long> get_input_dims(std::vector<std::shared_ptr<const za_obj>>& args, int mode) {
    const char* message =
        mode == 0 ? "必须使用整数或整数向量指定大小。" : "必须使用整数或整数向量指定维度。";
    if (args.empty()) return mode == 0 ? std::vector<long>{1, 1} : std::vector<long>{};
    if (args.size() == 1) {
        std::vector<long> sizes, shape;
        if (!size_elements(*args[0], sizes, shape)) msg::arg_error(message);
        if (sizes.empty()) return mode == 0 ? std::vector<long>{0, 0} : std::vector<long>{};
        // Tested after the empty case, so an empty argument may have any shape while a filled one
        // must be a row or column.
        if (shape.size() != 2 || (shape[0] != 1 && shape[1] != 1)) msg::arg_error(message);
        if (sizes.size() == 1 && mode == 0) return {sizes[0], sizes[0]};
        return sizes;
    }
    std::vector<long> dims;
    dims.reserve(args.size());
    for (const auto& a : args) {
        const int t = a->type();
        const matrix_base* m = matrix_payload(*a);
        // An empty numeric or logical argument counts as size 0, so 3 and [] give 3, 0. The range
        // test depends on the numeric type codes lying together from ZA_INT8 to ZA_COMPLEX_SINGLE.
        if (((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL) && m && m->is_empty()) {
            dims.push_back(0);
            continue;
        }
        long size = 0;
        if (!size_scalar(*a, size)) msg::arg_error(message);
        dims.push_back(size);
    }
    return dims;
}

}  // namespace zelv::internal
