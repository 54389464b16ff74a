#pragma once
// Lists of graphics objects read from arguments and written as builtin outputs, and walks over
// children and descendants. The lists do not own the objects and may repeat one.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class GraphicsBase;
using ObjectList = std::vector<GraphicsBase*>;

// Appends the objects a value names: handle structs, cells of handle structs and numbers, or
// numeric handle lists. Throws for anything that names no live object.
void objectsFromArgument(const za_obj& value, ObjectList& objects);
// One object: its handle struct; any other count: an n-by-1 cell of handle structs.
void setObjectsOutput(std::shared_ptr<za_obj>& slot, const ObjectList& objects);
// An n-by-1 cell, one element per list, each written as setObjectsOutput writes it.
void setObjectListsOutput(std::shared_ptr<za_obj>& slot, const std::vector<ObjectList>& lists);
// For every object its registered children, in stored order.
std::vector<ObjectList> childListsOf(const ObjectList& objects);
// Children of all start objects, then grandchildren, ... up to maxDepth generations (-1: all).
void collectDescendants(const ObjectList& start, int maxDepth, int depth, ObjectList& out);

}  // namespace zelv::graph
