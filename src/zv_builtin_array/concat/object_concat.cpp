/*
 * Joins class objects and handles by way of numbers. The elements are numbered from 1 across the
 * operands, the caller concatenates the number matrices like ordinary doubles, and the result's
 * numbers are mapped back to an operand and an element within it. The object_numbering filled in
 * the first step must be kept for the last one. It holds plain pointers into the operands, so
 * these have to outlive it.
 */
#include "concat/object_concat.hpp"

#include <algorithm>

#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "index/object_index.hpp"
#include "message.hpp"
#include "value_extent.hpp"

namespace zelv::internal {

namespace {

long element_count(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

// Whatever is not ZA_CLASS is read as a handle, so callers must test is_object_code first.
std::shared_ptr<object_meta> meta_of(const za_obj& v) {
    return v.type() == ZA_CLASS ? v.payload<object>().meta() : v.payload<handle>().meta();
}

}  // namespace

bool has_object_operand(const value_list& inputs) {
    return std::any_of(inputs.begin(), inputs.end(), [](const auto& v) { return v && is_object_code(v->type()); });
}

// Needs at least one object in inputs, which has_object_operand establishes; the error path below
// dereferences the object it finds.
value_list number_object_elements(const value_list& inputs, object_numbering& numbering) {
    value_list positions;
    const za_obj* first = nullptr;
    std::shared_ptr<object_meta> first_meta;
    long next = 0;
    for (const auto& v : inputs) {
        if (!is_object_code(v->type())) {
            if (!holds_no_elements(*v)) {
                // The message names the class of an object, so if none has been met yet, the
                // search looks ahead through the list.
                const za_obj* obj = first;
                for (const auto& w : inputs)
                    if (!obj && is_object_code(w->type())) obj = w.get();
                const auto meta = meta_of(*obj);
                msg::arg_error("无法将类 '%1$s' 的对象与 '%2$s' 类型的值并置。", meta ? meta->classname().c_str() : "",
                               type_str(v->type()));
            }
            positions.push_back(element_positions({0, 0}, 1));
            continue;
        }
        auto meta = meta_of(*v);
        if (!meta)
            msg::arg_error("无法获取类 '%s' 的定义，可能已从内存中清除。",
                           (v->type() == ZA_CLASS ? v->payload<object>().classname() : v->payload<handle>().classname()).c_str());
        if (!first) {
            first = v.get();
            // The first object fixes both the type code and the class id that later ones must
            // match.
            first_meta = meta;
        } else if (v->type() != first->type() || meta->classid() != first_meta->classid()) {
            msg::arg_error("无法将类 '%1$s' 的对象与类 '%2$s' 的对象并置。", first_meta->classname().c_str(),
                           meta->classname().c_str());
        }
        const auto& dims = object_dims(*v);
        numbering.objects.push_back(v.get());
        numbering.offsets.push_back(next);
        positions.push_back(element_positions(dims, 1, static_cast<double>(next)));
        // An empty object adds 0, so the next operand gets the same offset.
        next += element_count(dims);
    }
    return positions;
}

za_obj objects_at_positions(const object_numbering& numbering, const za_obj& positions) {
    const matrix<double> m = positions.payload<matrix<double>>().contiguous();
    std::vector<std::pair<long, long>> picks(static_cast<std::size_t>(m.size()));
    const auto& offsets = numbering.offsets;
    for (long k = 0; k < m.size(); ++k) {
        const long v = static_cast<long>(m.data()[k]) - 1;
        // Finds the last offset not above v. With offsets 0 and 2, number 4 gives v = 3, operand
        // 1, element 1. Where an empty operand repeats an offset, as in 0, 0, 3, the later one is
        // chosen, which is the one holding elements.
        const auto it = std::upper_bound(offsets.begin(), offsets.end(), v);
        const long src = static_cast<long>(it - offsets.begin()) - 1;
        picks[k] = {src, v - offsets[src]};
    }
    return compose_objects(*numbering.objects.front(), numbering.objects, picks, m.dim_vec());
}

}  // namespace zelv::internal
