/*
 * Wraps a line edit and two buttons in one composite widget that reports to its owner through
 * signals. QLineEdit has no focus signals and QWidget has no hover signals, so two small
 * subclasses override the event handlers and declare the signals themselves. The composite keeps
 * raw pointers to its parts, which start null, and hands them out through plain accessors that
 * check nothing.
 */
#pragma once
// The search field: magnifier, line edit and clear button in an outlined frame. It only turns
// typing, focus and hover into signals; owners run the search.
#include "zelvara/ZxViewBase/communicate.hpp"

#include <QLineEdit>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class SearchCustomLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchCustomLineEdit(QWidget* parent = nullptr);

signals:
    void getFocusSig();
    void loseFocusSig();

protected:
    // Qt calls these two on focus changes; an override has to pass the event on to QLineEdit, or
    // the cursor blinking and selection tied to focus are lost.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class SearchCustomWidget : public QWidget {
    Q_OBJECT

public:
    explicit SearchCustomWidget(QWidget* parent = nullptr);

signals:
    void mouseEnterSignal();
    void mouseOutSignal();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class SearchCompBase : public QWidget {
    Q_OBJECT

public:
    explicit SearchCompBase(QWidget* parent = nullptr);

    void initUI();
    void initStyle(const QString& path);
    void initCon();
    int GetWidth();
    void GetFocus();
    // The main-window area named in the highlight signal (0 until an owner sets it).
    void SetHighLightArea(Communicate::HighLight area) { m_highlight = area; }
    Communicate::HighLight highLightArea() const { return m_highlight; }

    SearchCustomLineEdit* lineEdit() const { return m_lineEdit; }
    QPushButton* iconButton() const { return m_icon; }
    QPushButton* clearButton() const { return m_clear; }
    QWidget* outline() const { return m_outline; }

    // Returning true keeps the event from the watched object, so true is only for events that are
    // fully handled here.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void mouseEnterSignal();
    void mouseOutSignal();
    void hideListSig();
    void startSearchSig(const QString& text);
    void startSeachTable(const QString& text);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void dropFocus();

    QHBoxLayout* m_row = nullptr;
    QVBoxLayout* m_outer = nullptr;
    SearchCustomLineEdit* m_lineEdit = nullptr;
    QPushButton* m_icon = nullptr;
    QPushButton* m_clear = nullptr;
    QWidget* m_outline = nullptr;
    Communicate::HighLight m_highlight = static_cast<Communicate::HighLight>(0);
};
