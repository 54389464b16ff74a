#include <zelvara/zv_builtin_base/shape.hpp>

#include <stdexcept>

#include <zelvara/zv_core/cell_array.hpp>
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

enum class group { array, container, handle, other };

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

bool two_dims_with(const std::vector<long>& d, int k) { return d.size() == 2 && d[static_cast<size_t>(k)] == 1; }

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

std::vector<long> getTextDimVec(const std::shared_ptr<const za_obj>& value) {
    if (value->type() != ZA_CHAR) return getDimVec(value);
    const auto& m = value->payload<matrix<char>>();
    if (m.size() == 0) return {0, 0};
    return {m.rows(), 1};
}

std::vector<long> get_input_dims(std::vector<std::shared_ptr<const za_obj>>& args, int mode) {
    const char* message =
        mode == 0 ? "必须使用整数或整数向量指定大小。" : "必须使用整数或整数向量指定维度。";
    if (args.empty()) return mode == 0 ? std::vector<long>{1, 1} : std::vector<long>{};
    if (args.size() == 1) {
        za_obj sizes;
        try {
            sizes = args[0]->as_int_mat();
        } catch (const std::invalid_argument&) {
            msg::arg_error(message);
        }
        const auto& m = sizes.payload<matrix<int>>();
        if (m.size() == 0) return mode == 0 ? std::vector<long>{0, 0} : std::vector<long>{};
        if (m.ndims() != 2 || (m.rows() != 1 && m.cols() != 1)) msg::arg_error(message);
        if (m.size() == 1 && mode == 0) return {m(0, 0), m(0, 0)};
        std::vector<long> dims;
        dims.reserve(static_cast<size_t>(m.size()));
        for (long i = 0; i < m.size(); ++i) dims.push_back(m.rows() == 1 ? m(0, i) : m(i, 0));
        return dims;
    }
    std::vector<long> dims;
    dims.reserve(args.size());
    for (const auto& a : args) {
        const int t = a->type();
        const matrix_base* m = matrix_payload(*a);
        if (((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL) && m && m->is_empty()) {
            dims.push_back(0);
            continue;
        }
        try {
            dims.push_back(a->as_int());
        } catch (const std::exception&) {
            msg::arg_error(message);
        }
    }
    return dims;
}

}  // namespace zelv::internal
