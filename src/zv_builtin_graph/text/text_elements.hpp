#pragma once
// The element tree of graphics text for the TeX-subset renderer, its visitor and its parsers.
// Both parsers give the whole text as one string element.
#include <memory>
#include <string>
#include <vector>

namespace zelv::graph {

class TextProCenter;

class TextElement {
public:
    virtual ~TextElement() = default;
    // Calls the visitor's operation of this element's kind, and nothing more.
    virtual void accept(TextProCenter& visitor) = 0;
};

class TextEleString : public TextElement {
public:
    explicit TextEleString(std::string t) : text(std::move(t)) {}
    void accept(TextProCenter& visitor) override;
    std::string text;
};

class TextEleSymbol : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    double symbol = 0;
};

// Owns its children; destroys them first to last.
class TextEleList : public TextElement, public std::vector<TextElement*> {
public:
    TextEleList() = default;
    TextEleList(const TextEleList&) = delete;
    TextEleList& operator=(const TextEleList&) = delete;
    ~TextEleList() override;
    void accept(TextProCenter& visitor) override;
};

class TextEleSubScript : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    std::unique_ptr<TextElement> child;
};

class TextEleSuperScript : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    std::unique_ptr<TextElement> child;
};

class TextEleCombine : public TextEleList {
public:
    void accept(TextProCenter& visitor) override;
};

class TextEleFontStyle : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    double style = 0;
};

class TextEleFontName : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    std::string name;
};

class TextEleFontSize : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    double size = 0;
};

class TextEleColor : public TextElement {
public:
    void accept(TextProCenter& visitor) override;
    std::vector<double> color;
};

class TextProCenter {
public:
    virtual void visitString(TextEleString&) = 0;
    virtual void visitSymbol(TextEleSymbol&) = 0;
    virtual void visitList(TextEleList&) = 0;
    virtual void visitSubScript(TextEleSubScript&) = 0;
    virtual void visitSuperScript(TextEleSuperScript&) = 0;
    virtual void visitCombine(TextEleCombine&) = 0;
    virtual void visitFontStyle(TextEleFontStyle&) = 0;
    virtual void visitFontName(TextEleFontName&) = 0;
    virtual void visitFontSize(TextEleFontSize&) = 0;
    virtual void visitColor(TextEleColor&) = 0;
    virtual void visitOther(TextElement&) = 0;
    virtual ~TextProCenter() = default;
};

class TextParser {
public:
    virtual ~TextParser() = default;
    // A new tree owned by the caller.
    virtual std::unique_ptr<TextElement> parse(const std::string& text) = 0;
};

class TextParserNone : public TextParser {
public:
    std::unique_ptr<TextElement> parse(const std::string& text) override;
};

class TextParserTex : public TextParser {
public:
    std::unique_ptr<TextElement> parse(const std::string& text) override;

private:
    void* reserved_[2] = {nullptr, nullptr};
};

// TextParserTex for the interpreter "tex" exactly, TextParserNone for anything else.
std::unique_ptr<TextParser> parserFor(const std::string& interpreter);

}  // namespace zelv::graph
