/*
 * Indexes object arrays by running the ordinary subscript code on a double matrix of element
 * numbers and moving objects only at the end. Target elements are numbered from 1 upwards and
 * those of an assigned value from -1 downwards, so after a gather or dense_assign each number
 * tells where its element comes from. picks_of turns the numbers into source and index pairs, and
 * compose_objects builds a new array from them. Both entry points follow this path; assignment
 * adds class checks and a memory check before composing.
 */
#include "object_index.hpp"

#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/object_meta.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../value_extent.hpp"
#include "assign_table.hpp"
#include "reference.hpp"

namespace zelv::internal {

namespace {

// Any type other than ZA_CLASS is read as a handle, so the caller must already know that v holds
// an object. A null definition is reported here, which lets callers use the result without a test.
std::shared_ptr<object_meta> meta_of(const za_obj& v) {
    auto m = v.type() == ZA_CLASS ? v.payload<object>().meta() : v.payload<handle>().meta();
    if (!m) msg::arg_error("无法获取类 '%s' 的定义，可能已从内存中清除。",
                           (v.type() == ZA_CLASS ? v.payload<object>().classname() : v.payload<handle>().classname()).c_str());
    return m;
}

std::string class_label(const za_obj& v) {
    if (is_object_code(v.type())) return meta_of(v)->classname();
    return type_str(v.type());
}

// The type test runs first, so a value object and a handle object differ without their definitions
// being looked up.
bool same_class(const za_obj& a, const za_obj& b) {
    return a.type() == b.type() && meta_of(a)->classid() == meta_of(b)->classid();
}

// Positions 1.. of the first source, -1.. of the second, 0 for new elements.
std::vector<std::pair<long, long>> picks_of(const za_obj& positions) {
    // The loop below reads the numbers through one flat pointer, which needs contiguous storage.
    const matrix<double> m = positions.payload<matrix<double>>().contiguous();
    std::vector<std::pair<long, long>> picks(static_cast<std::size_t>(m.size()));
    const double* d = m.data();
    for (long k = 0; k < m.size(); ++k) {
        const long v = static_cast<long>(d[k]);
        // The numbers are 1-based and the picks 0-based: 3 becomes {0, 2}, -1 becomes {1, 0}, and
        // 0 becomes {-1, 0}, an element of default values.
        picks[k] = v > 0 ? std::pair<long, long>{0, v - 1} : v < 0 ? std::pair<long, long>{1, -v - 1}
                                                                   : std::pair<long, long>{-1, 0};
    }
    return picks;
}

// The reference points into v's payload, so v must outlive its use.
const std::vector<long>& dims_of_matrix(const za_obj& v) { return v.payload<matrix<double>>().dim_vec(); }

}  // namespace

// With dims {2, 2} and sign -1 the result holds -1, -2, -3, -4 in storage order.
std::shared_ptr<za_obj> element_positions(const std::vector<long>& dims, double sign, double offset) {
    auto m = std::make_unique<matrix<double>>(dims);
    double* d = m->data();
    for (long k = 0; k < m->size(); ++k) d[k] = sign * (offset + static_cast<double>(k + 1));
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m.release());
}

// Must not be given an undefined or plain empty target, which would be read as a handle;
// object_assignment uses 0x0 for those.
const std::vector<long>& object_dims(const za_obj& v) {
    return v.type() == ZA_CLASS ? v.payload<object>().dim_vec() : v.payload<handle>().dim_vec();
}

// Properties an element stores, its superclass parts included.
unsigned long stored_property_count(const object_meta& m, int depth = 0) {
    unsigned long n = m.property_data().size();
    // Bounds the recursion should the superclass links be very deep or form a loop. A superclass
    // reached by two paths is counted twice, so the result is an estimate.
    if (depth > 64) return n;
    for (const auto& e : m.superclasses())
        if (auto s = e.second.lock()) n += stored_property_count(*s, depth + 1);
    return n;
}

// Every element of an object array holds its own value object per property, and the element
// picks take 16 bytes each: refuse what no memory can hold before building any of it.
void refuse_oversized_array(const za_obj& like, unsigned long count) {
    // The estimate is 80 bytes per element plus 80 + sizeof(za_obj) for each stored property.
    constexpr unsigned long pick_bytes = 16, element_bytes = 64, property_bytes = 16 + sizeof(za_obj) + 64;
    auto meta = meta_of(like);
    const unsigned long props = meta ? stored_property_count(*meta) : 0;
    refuse_beyond_physical_memory(count, pick_bytes + element_bytes + props * property_bytes);
}

za_obj compose_objects(const za_obj& like, const std::vector<const za_obj*>& sources,
                       const std::vector<std::pair<long, long>>& picks, const std::vector<long>& dims) {
    auto meta = meta_of(like);
    if (like.type() == ZA_CLASS) {
        std::vector<const object*> parts;
        // An unusable source becomes a null entry instead of being skipped, because picks refer to
        // sources by index.
        for (const za_obj* s : sources) parts.push_back(s && s->type() == ZA_CLASS ? &s->payload<object>() : nullptr);
        return za_obj(static_cast<int>(ZA_CLASS), new object(object::compose(meta, parts, picks, dims)));
    }
    std::vector<const handle*> parts;
    for (const za_obj* s : sources) parts.push_back(s && s->type() == ZA_HANDLE ? &s->payload<handle>() : nullptr);
    return za_obj(static_cast<int>(ZA_HANDLE), new handle(handle::compose(meta, parts, picks, dims)));
}

void object_reference(const za_inputs& in, za_obj& out) {
    const za_obj& a = *in[0];
    // This copies only the vector of pointers, so replacing slot 0 leaves the caller's inputs
    // alone.
    za_inputs sub = in;
    sub[0] = element_positions(object_dims(a), 1);
    array_subscript_state plan;
    resolve_array_subscripts(plan, sub, 1);
    za_obj positions;
    // The result needs no test, since a double matrix is a type block_reference handles. For a 1x3
    // A, A([3 1]) gathers [3 1], giving picks {0, 2} and {0, 0}.
    block_reference(*sub[0], positions, plan);
    out = compose_objects(a, {&a}, picks_of(positions), dims_of_matrix(positions));
}

void object_assignment(za_inputs& in) {
    const za_obj& a = *in[0];
    const za_obj& v = *in.back();
    const bool target_object = is_object_code(a.type());
    const bool value_object = is_object_code(v.type());
    // An undefined or empty target takes the value's class.
    const bool target_empty = a.type() == ZA_VOID || (!target_object && holds_no_elements(a));
    if (!target_object && !target_empty)
        msg::arg_error("无法将类 '%1$s' 的对象赋给 '%2$s' 类型的数组。", class_label(v).c_str(), type_str(a.type()));
    za_inputs sub = in;
    // A target that is not an object array is undefined or empty here, and growth starts from 0x0
    // whatever its empty shape was.
    sub[0] = element_positions(target_object ? object_dims(a) : std::vector<long>{0, 0}, 1);
    if (value_object) sub.back() = element_positions(object_dims(v), -1);
    array_subscript_state plan;
    resolve_array_subscripts(plan, sub, 0);
    // The checks on V wait for the resolved plan, because a deletion has no object to store.
    if (!plan.is_deletion) {
        if (!value_object)
            msg::arg_error("无法将 '%1$s' 类型的值赋给类 '%2$s' 的对象数组。", type_str(v.type()), class_label(a).c_str());
        if (target_object && !same_class(a, v))
            msg::arg_error("无法将类 '%1$s' 的对象赋给类 '%2$s' 的对象数组。", class_label(v).c_str(),
                           class_label(a).c_str());
    }
    // Deleting from an undefined or empty target leaves it as it was.
    if (!target_object && plan.is_deletion) return;
    auto positions = std::const_pointer_cast<za_obj>(sub[0]);
    // Casting away const is sound because this matrix was built above for this call. Assigning one
    // object to element 4 of a 1x2 array turns [1 2] into [1 2 0 -1]: two kept elements, one
    // default, one from V.
    dense_assign(*positions, *sub.back(), plan, true);
    const za_obj& like = target_object ? a : v;
    // Uses the size after growth or deletion, as composing costs far more per element than the
    // 8-byte number.
    refuse_oversized_array(like, static_cast<unsigned long>(positions->payload<matrix<double>>().size()));
    // Source order must match picks_of: target 0, value 1. The result is complete before it
    // replaces in[0], since composing still reads the old array.
    za_obj result = compose_objects(like, {target_object ? &a : nullptr, value_object ? &v : nullptr},
                                    picks_of(*positions), dims_of_matrix(*positions));
    *std::const_pointer_cast<za_obj>(in[0]) = std::move(result);
}

}  // namespace zelv::internal
