/*
 * Keeps one process-wide table from plot type name to a draw and an update function. Rows enter it
 * through registerTypeHandlers; dispatchByTypeName later looks up the role of the first object and
 * hands the whole list to that update function.
 */
#include "objects/type_handlers.hpp"

#include "objects/graphics_base.hpp"

namespace zelv::graph {

TypeHandlerMap& TypeHandlerMap::instance() {
    // Built on the first call, so a static initializer in another source file can register rows
    // before main runs.
    static TypeHandlerMap map;
    return map;
}

void TypeHandlerMap::insert(const std::string& type, DrawHandler draw, UpdateHandler update) {
    table_[type] = Handlers{draw, update};
}

// Null means either an unknown type or a row entered without a draw function.
TypeHandlerMap::DrawHandler TypeHandlerMap::find(const std::string& type) const {
    const auto it = table_.find(type);
    return it == table_.end() ? nullptr : it->second.draw;
}

TypeHandlerMap::UpdateHandler TypeHandlerMap::findUpdateHandler(const std::string& type) const {
    const auto it = table_.find(type);
    return it == table_.end() ? nullptr : it->second.update;
}

void registerTypeHandlers(std::span<const TypeHandlerRow> rows) {
    TypeHandlerMap& map = TypeHandlerMap::instance();
    for (const TypeHandlerRow& row : rows) map.insert(row.type, row.draw, row.update);
}

void dispatchByTypeName(const std::vector<GraphicsBase*>& objects,
                        const std::unordered_map<std::string, value_ptr>& changed) {
    if (objects.empty() || !objects.front()) return;
    if (const auto update = TypeHandlerMap::instance().findUpdateHandler(objects.front()->role))
        update(objects, changed);
}

}  // namespace zelv::graph
