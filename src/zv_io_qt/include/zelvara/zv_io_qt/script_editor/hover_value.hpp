#pragma once
// The value tip of a script editor while debugging: a small frameless window beside the pointer
// with a variable's name and its value as the interpreter displays it, scrolled by the wheel.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QTextEdit;
class QVBoxLayout;

class HoverValue : public QWidget {
    Q_OBJECT

public:
    // The variable editor's lookups: whether a name is a workspace variable, and its display
    // text at a number of characters a line. Until they are set no name is a variable and the
    // tip shows nothing.
    struct VariableLookup {
        std::function<bool(const QString&)> isVariable;
        std::function<QString(const QString&, int)> displayText;
    };
    static void SetVariableLookup(VariableLookup lookup);

    // `parent` is the editor; its changeTextWheelSignal(bool), when it has one, scrolls the tip.
    explicit HoverValue(QWidget* parent);

    void initHoverView(QString name, QPoint& pointerPos, QPoint& wordPos, QPoint& globalPos, int& tolerance);
    bool GetVisibleScrollBar() const;
    void SetVisibleView(bool visible) { m_visibleView = visible; }
    bool visibleView() const { return m_visibleView; }
    void SetBlockHeight(int height) { m_blockHeight = height; }
    QTextEdit* textEdit() const { return m_text; }
    int scrollValue() const { return m_scrollValue; }

public slots:
    // One wheel step inside the tip; `up` is the wheel turned away from the user.
    void msEditorwheel(bool up);

private:
    void setupUi();
    void hideTip();

    QWidget* m_editor;
    QPoint m_anchor;
    QVBoxLayout* m_layout = nullptr;
    QTextEdit* m_text = nullptr;
    int m_scrollValue = 0;
    int m_scrollMaximum = 0;
    int m_blockHeight = 0;
    QString m_shownContent;
    bool m_visibleView = false;
};
