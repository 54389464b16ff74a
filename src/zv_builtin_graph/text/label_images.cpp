/*
 * Keeps the rendered images of a label list together with a key built from the labels and their
 * style. Preparing a list replaces images and key only when the key differs, and reading compares
 * the key again before handing images out.
 */
#include "text/label_images.hpp"

#include "text/formula_spans.hpp"
#include "text/formula_text.hpp"

namespace zelv::graph {

namespace {

// What the images of a list depend on: the labels and the four style texts of the request.
std::string sourceOf(const std::vector<std::string>& labels, const GraphFont& font) {
    const LatexTextStyle style = latexStyleOf(font);
    std::string key;
    // Separators keep different inputs apart: without them the labels {"ab"} and {"a", "b"} would
    // give the same key.
    for (const std::string* part : {&style.fontName, &style.fontWeight, &style.fontSize, &style.fontColor}) {
        key += *part;
        key += '\x1f';
    }
    for (const std::string& label : labels) {
        key += '\x1e';
        key += label;
    }
    return key;
}

}  // namespace

void LabelImages::prepare(const std::vector<std::string>& labels, const GraphFont& font) {
    std::string source = sourceOf(labels, font);
    if (source == source_) return;
    // Key and images change before rendering, so a failure leaves the new key with no images, not
    // the old images under it.
    source_ = std::move(source);
    images_.clear();
    std::vector<std::string> formulas;
    std::vector<std::size_t> where;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (labels[k].empty()) continue;
        formulas.push_back(escapeForLatex(extractFormulas(labels[k])));
        where.push_back(k);
    }
    std::vector<FormulaImage> images(labels.size());
    if (!formulas.empty()) {
        const auto& renderer = TextObject::formulaListRenderer();
        std::vector<FormulaImage> rendered = renderer ? renderer(formulas, font) : std::vector<FormulaImage>{};
        if (rendered.size() != formulas.size()) return;
        // For the labels "1", "" and "2", where holds 0 and 2, so the second result lands at index
        // 2.
        for (std::size_t k = 0; k < where.size(); ++k) images[where[k]] = std::move(rendered[k]);
    }
    images_ = std::move(images);
}

const std::vector<FormulaImage>* LabelImages::showing(const std::vector<std::string>& labels,
                                                      const GraphFont& font) const {
    // The size check also catches a failed rendering, which leaves the list empty.
    if (labels.empty() || images_.size() != labels.size() || sourceOf(labels, font) != source_) return nullptr;
    return &images_;
}

}  // namespace zelv::graph
