#pragma once
// The highlighter of the command window and of every script editor: the lexer's patterns, then its
// own scan of strings (two quote kinds and the transpose), % and /* */ comments, the validation part
// of declarations in properties and arguments sections, and a font family per character.

#include <zelvara/ZxViewBase/highlighter.hpp>

#include <QString>
#include <QTextBlock>

#include <vector>

class QTimer;

namespace KRN {

// Pure scans over one line and the previous line's state, shared by the highlighter and its tests.
namespace scan {

struct Span {
    int start = 0;
    int length = 0;
    int style = 0;
    bool operator==(const Span&) const = default;
};

struct Result {
    std::vector<Span> spans;
    int state = 0;
};

// Block states: 0 nothing open, 1 a block comment closed here, 2 ends inside a block comment;
// bit 4 on top while an open properties or arguments section goes on.
constexpr int comment_closed = 1;
constexpr int comment_open = 2;
constexpr int section_open = 4;

// Styles 4, 5, 6 (strings), 11 (% comment) and 12 (block comment); the state is 0, 1 or 2.
Result StringsAndComments(const QString& text, int previousState);
// Style 16 spans; the state is `currentState` with the section bit set or cleared.
Result Sections(const QString& text, int previousState, int currentState);

}  // namespace scan

class CommandHighlighter : public Highlighter {
    Q_OBJECT

public:
    explicit CommandHighlighter(QObject* parent = nullptr);

    void setToHighlight(bool on) { m_highlight = on; }
    bool toHighlight() const { return m_highlight; }

public slots:
    void slotSetRunStates(bool isRun);
    // True while a run's throttle would pass over every change of the command window's document.
    bool holdsBack() const;

public:
    // True while a run's throttle governs the command window's document, held back or not.
    bool throttles() const;
    // Formats `block` as a change of the document starting in it would under the throttle: for
    // output put in past the highlighter.
    void passChangeAt(const QTextBlock& block);

protected:
    void highlightBlock(const QString& text) override;

private:
    void applySpans(const std::vector<scan::Span>& spans);
    void highlightDataVerifcation(const QString& text);

    bool m_highlight = true;
    bool m_run = true;
    bool m_passing = false;
    QTimer* m_throttle = nullptr;
};

}  // namespace KRN
