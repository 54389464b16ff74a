#pragma once
// Formula images of a list of tick labels. All labels of a list go to the formula renderer in one
// request; the images are kept with the labels and style they show, so that a list whose labels,
// font or colour have changed since is not taken for theirs.
#include <string>
#include <vector>

#include "objects/text_font.hpp"
#include "objects/text_object.hpp"

namespace zelv::graph {

class LabelImages {
public:
    // Renders the labels unless the list was made from these labels in this font already (also
    // when that rendering failed: a failing renderer is not asked again for every layout). An
    // empty label gets a null image and is not sent; unless the renderer answers every other
    // label, no image is kept.
    void prepare(const std::vector<std::string>& labels, const GraphFont& font);
    // One image per label when the list shows exactly these labels in this font; null otherwise.
    const std::vector<FormulaImage>* showing(const std::vector<std::string>& labels, const GraphFont& font) const;

private:
    std::vector<FormulaImage> images_;
    std::string source_;
};

}  // namespace zelv::graph
