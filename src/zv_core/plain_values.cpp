#include <zelvara/zv_core/plain_values.hpp>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

namespace {

bool all_go_without_effect(const matrix<std::shared_ptr<za_obj>>& slots, int depth) {
    const std::shared_ptr<za_obj>* const first = slots.data() - slots.offset();
    for (long i = 0, n = slots.capacity(); i < n; ++i)
        if (const za_obj* v = first[i].get(); v && !is_plain_leaf(v->type()) && !goes_without_effect(*v, depth))
            return false;
    return true;
}

}  // namespace

bool goes_without_effect(const za_obj& v, int depth) {
    if (is_plain_leaf(v.type())) return true;
    switch (v.type()) {
    case ZA_CELL:
        return depth > 0 && v.has_payload() && all_go_without_effect(v.payload<cell_array>().data(), depth - 1);
    case ZA_STRUCT:
        if (depth <= 0 || !v.has_payload()) return false;
        for (const auto& field : v.payload<structure>().data())
            if (!all_go_without_effect(field.second, depth - 1)) return false;
        return true;
    default:
        return false;
    }
}

}  // namespace zelv
