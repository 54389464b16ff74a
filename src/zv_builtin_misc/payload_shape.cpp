#include "payload_shape.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <complex>
#include <string>

namespace zelv::internal::misc {

namespace {

// The payload is stored as its own class; convert to the base through that class.
template <class P, class Base>
const Base* as_base(const za_obj& value)
{
    return value.has_payload() ? static_cast<const Base*>(&value.payload<P>()) : nullptr;
}

}  // namespace

const matrix_base* array_payload(const za_obj& value)
{
    return visit_dense<is_dense>(
        value.type(), [&]<class T>() -> const matrix_base* { return as_base<matrix<T>, matrix_base>(value); },
        [&]() -> const matrix_base* {
            const matrix_base* sparse = nullptr;
            if (with_sparse_element_type(value.type(),
                                         [&]<class T>() { sparse = as_base<sparse_matrix<T>, matrix_base>(value); }))
                return sparse;
            switch (value.type()) {
            case ZA_STRING: return as_base<matrix<std::string>, matrix_base>(value);
            case ZA_DATETIME: return as_base<datetime, matrix_base>(value);
            case ZA_DURATION: return as_base<duration, matrix_base>(value);
            case ZA_CALENDAR_DURATION: return as_base<calendar_duration, matrix_base>(value);
            case ZA_CATEGORICAL: return as_base<categorical, matrix_base>(value);
            default: return nullptr;
            }
        });
}

const container_base* container_payload(const za_obj& value)
{
    switch (value.type()) {
    case ZA_STRUCT: return as_base<structure, container_base>(value);
    case ZA_CELL: return as_base<cell_array, container_base>(value);
    case ZA_TABLE: return as_base<table, container_base>(value);
    case ZA_TIMETABLE: return as_base<timetable, container_base>(value);
    case ZA_CLASS: return as_base<object, container_base>(value);
    default: return nullptr;
    }
}

}  // namespace zelv::internal::misc
