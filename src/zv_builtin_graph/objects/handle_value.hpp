#pragma once
// The struct by which the language sees a graphics object (SelfID, ParentID, ChildID,
// GraphicsType, ObjectType) and the outputs of builtins that return objects.
#include <cstdint>
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
class structure;
}  // namespace zelv

namespace zelv::graph {

class GraphicsBase;

// Fills the struct from the object; nothing when either is null. ObjectType only for the
// families "Object", "Axis" and "Container".
void makeHandleValue(structure* value, const GraphicsBase* object);
std::shared_ptr<za_obj> handleValueOf(const GraphicsBase& object);
// A 1-by-n cell of handle values; a no-output slot (void, bit 0 set) is left as it is.
void setHandleOutput(std::shared_ptr<za_obj>& slot, const std::vector<const GraphicsBase*>& objects);

// Shaped as a handle value: a struct with SelfID, or a non-empty cell of such structs (whether
// the objects are alive is isHandleValue's question, plotting/handle_args.hpp).
bool hasHandleShape(const za_obj& value);
// The SelfID of a handle struct, or of the first element of a cell; -1 when none.
std::int32_t handleOfValue(const za_obj& value);

}  // namespace zelv::graph
