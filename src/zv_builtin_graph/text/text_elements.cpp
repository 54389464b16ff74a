/*
 * Connects the text elements to their visitors and builds the trees. Each `accept` makes one call
 * on the visitor and does not descend into children, so walking a tree is the visitor's job. A
 * parser's result does not refer back to the parser, which may be destroyed first.
 */
#include "text/text_elements.hpp"

namespace zelv::graph {

void TextEleString::accept(TextProCenter& v) { v.visitString(*this); }
void TextEleSymbol::accept(TextProCenter& v) { v.visitSymbol(*this); }
void TextEleList::accept(TextProCenter& v) { v.visitList(*this); }
void TextEleSubScript::accept(TextProCenter& v) { v.visitSubScript(*this); }
void TextEleSuperScript::accept(TextProCenter& v) { v.visitSuperScript(*this); }
void TextEleCombine::accept(TextProCenter& v) { v.visitCombine(*this); }
void TextEleFontStyle::accept(TextProCenter& v) { v.visitFontStyle(*this); }
void TextEleFontName::accept(TextProCenter& v) { v.visitFontName(*this); }
void TextEleFontSize::accept(TextProCenter& v) { v.visitFontSize(*this); }
void TextEleColor::accept(TextProCenter& v) { v.visitColor(*this); }

// Children must come from `new` and belong to one list only, or they would be deleted twice. Null
// entries are harmless.
TextEleList::~TextEleList() {
    for (TextElement* child : *this) delete child;
}

std::unique_ptr<TextElement> TextParserNone::parse(const std::string& text) {
    return std::make_unique<TextEleString>(text);
}

std::unique_ptr<TextElement> TextParserTex::parse(const std::string& text) {
    return std::make_unique<TextEleString>(text);
}

std::unique_ptr<TextParser> parserFor(const std::string& interpreter) {
    if (interpreter == "tex") return std::make_unique<TextParserTex>();
    return std::make_unique<TextParserNone>();
}

}  // namespace zelv::graph
