#pragma once
// The painting and the shared recomputation of each plot type, found by its plot type name
// (compared exactly). Filled while the library loads, read afterwards without a lock.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/property_map.hpp"

namespace zelv::graph {

class GraphicsBase;

class TypeHandlerMap {
public:
    using DrawHandler = void (*)(GraphicsBase*);
    // The objects (of one plot type) and the properties just set; an empty map asks for a refresh.
    using UpdateHandler = void (*)(const std::vector<GraphicsBase*>&, const std::unordered_map<std::string, value_ptr>&);

    static TypeHandlerMap& instance();
    // A key given again replaces both handlers.
    void insert(const std::string& type, DrawHandler draw, UpdateHandler update);
    DrawHandler find(const std::string& type) const;
    UpdateHandler findUpdateHandler(const std::string& type) const;

private:
    struct Handlers {
        DrawHandler draw = nullptr;
        UpdateHandler update = nullptr;
    };
    std::map<std::string, Handlers, std::less<>> table_;
};

struct TypeHandlerRow {
    const char* type;
    TypeHandlerMap::DrawHandler draw;
    TypeHandlerMap::UpdateHandler update;
};

// Enters the rows in order.
void registerTypeHandlers(std::span<const TypeHandlerRow> rows);

// The update handler of the first object's plot type (its role), when there is one.
void dispatchByTypeName(const std::vector<GraphicsBase*>& objects,
                        const std::unordered_map<std::string, value_ptr>& changed);

}  // namespace zelv::graph
