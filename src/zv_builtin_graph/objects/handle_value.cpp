/*
 * Translates between graphics objects and the structs the language holds for them. Outward,
 * makeHandleValue copies the identifiers and class names into a struct, and setHandleOutput
 * gathers such structs into a cell for a builtin's output. Inward, hasHandleShape judges the form
 * alone and handleOfValue extracts the number, which still has to be looked up in the registry.
 */
#include "objects/handle_value.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"

namespace zelv::graph {

void makeHandleValue(structure* value, const GraphicsBase* object) {
    if (!value || !object) return;
    value->set_field("SelfID", new za_obj(static_cast<int>(object->handle)));
    value->set_field("ParentID", new za_obj(static_cast<int>(object->parent)));
    const auto& kids = object->children;
    const long n = static_cast<long>(kids.size());
    // The child handles are written as a row, or as a 0-by-0 matrix when there are none. The
    // struct is a snapshot: children added later do not appear in it.
    value->set_field("ChildID", n ? new za_obj(kids.data(), 1, n) : new za_obj(static_cast<const int*>(nullptr), 0, 0));
    value->set_field("GraphicsType", new za_obj(object->className));
    const std::string& family = object->className;
    if (family == "Object" || family == "Axis" || family == "Container")
        value->set_field("ObjectType", new za_obj(object->typeName));
}

std::shared_ptr<za_obj> handleValueOf(const GraphicsBase& object) {
    auto* s = new structure();
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    // The shared value already holds the struct, so filling it through the raw pointer also fills
    // what is returned.
    makeHandleValue(s, &object);
    return value;
}

void setHandleOutput(std::shared_ptr<za_obj>& slot, const std::vector<const GraphicsBase*>& objects) {
    if (slot && slot->type() == ZA_VOID && (slot->payload<za_void_flag>() & 1)) return;
    std::vector<std::shared_ptr<za_obj>> values;
    values.reserve(objects.size());
    for (const GraphicsBase* o : objects) values.push_back(handleValueOf(*o));
    auto* cell = new cell_array(std::vector<long>{1, static_cast<long>(values.size())}, std::move(values));
    slot = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell);
}

namespace {
bool isHandleStruct(const za_obj& v) {
    return v.type() == ZA_STRUCT && v.has_payload() && v.payload<structure>().isfield("SelfID");
}

std::int32_t selfIdOf(const za_obj& v) {
    if (!isHandleStruct(v)) return -1;
    const auto field = v.payload<structure>().get_field("SelfID");
    if (!field) return -1;
    try {
        // A SelfID that cannot be read as an integer counts as no handle, so the caller gets -1
        // and not an exception.
        return static_cast<std::int32_t>(field->as_int());
    } catch (const std::exception&) {
        return -1;
    }
}
}  // namespace

bool hasHandleShape(const za_obj& value) {
    if (isHandleStruct(value)) return !value.payload<structure>().is_empty();
    if (value.type() != ZA_CELL || !value.has_payload()) return false;
    const auto& cell = value.payload<cell_array>();
    if (cell.is_empty()) return false;
    // One null or foreign element disqualifies the whole cell.
    for (long k = 0; k < cell.size(); ++k) {
        const auto& e = cell.data()[k];
        if (!e || !isHandleStruct(*e)) return false;
    }
    return true;
}

std::int32_t handleOfValue(const za_obj& value) {
    if (value.type() == ZA_CELL && value.has_payload()) {
        const auto& cell = value.payload<cell_array>();
        // Further elements are ignored: a cell of three handles yields the first one's number.
        return cell.is_empty() || !cell.data()[0] ? -1 : selfIdOf(*cell.data()[0]);
    }
    return selfIdOf(value);
}

}  // namespace zelv::graph
