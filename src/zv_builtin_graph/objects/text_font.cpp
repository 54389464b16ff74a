#include "objects/text_font.hpp"

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::graph {

namespace {
// Shared by every font: values are never changed in place.
const std::shared_ptr<const za_obj>& noColour() {
    static const std::shared_ptr<const za_obj> v = std::make_shared<const za_obj>("none", ZA_CHAR);
    return v;
}
}  // namespace

GraphFont::GraphFont() : textColor(noColour()) {}

}  // namespace zelv::graph
