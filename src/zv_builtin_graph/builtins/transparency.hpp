#pragma once
// How one graphics object takes a transparency value of the alpha builtin: which of its
// transparency properties a constant, transparency data, an interpolation keyword or a mapping
// keyword writes, by the kind of the object.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class GraphicsBase;
using value_ptr = std::shared_ptr<const za_obj>;

enum class TransparencyKind { Image = 0, Patch = 1, Surface = 2, Scatter = 3, FaceAlphaOnly = 4, Other = 5 };
enum class TransparencyMode { Constant = 0, Data = 1, Interpolation = 2, Mapping = 3 };

// By the type name, compared exactly.
TransparencyKind transparencyKind(const std::string& typeName);

// The property writes that take the value, in order; `changed` is false when the object does not
// take it (nothing to write). Every check is made here, before anything is written: throws
// std::invalid_argument for a value the object refuses. Random data is drawn here.
struct TransparencyPlan {
    bool changed = false;
    std::vector<std::pair<std::string, value_ptr>> writes;
};
TransparencyPlan planTransparency(const GraphicsBase& object, const value_ptr& value, TransparencyMode mode);

// Writes the plans in order through each object's setProperty; when a setter throws, every
// property written so far gets its old value back before the error goes on.
void applyTransparencyPlans(const std::vector<std::pair<GraphicsBase*, TransparencyPlan>>& plans);

// Plan and writes for one object; true when it changed.
bool updateTransparency(GraphicsBase* object, const value_ptr& value, TransparencyMode mode);

}  // namespace zelv::graph
