#include "objects/text_font.hpp"

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::graph {

GraphFont::GraphFont() : textColor(std::make_shared<const za_obj>("none", ZA_CHAR)) {}

}  // namespace zelv::graph
