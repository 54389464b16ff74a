/*
 * Places a row of widgets in a menu through QWidgetAction, and keeps a two-way state in a push
 * button. The action is not a widget and gets no mouse events of its own, so eventFilter is where
 * it sees the events of an object it is installed on. The row's parts are plain pointers that the
 * accessors hand out, null until they are set. The check box shares no state with the action.
 */
#pragma once
// A styled menu entry (icon, shortened text, shortcut text or picture) and a picture check box.
#include <QPushButton>
#include <QSize>
#include <QIcon>
#include <QString>
#include <QWidgetAction>

class QHBoxLayout;
class QLabel;
class QMenu;

class CustomAction : public QWidgetAction {
    Q_OBJECT

public:
    explicit CustomAction(QString text = QString(), QString shortcutText = QString(),
                          QMenu* parent = nullptr, int size = 24);

    void setLeftText(const QString& text);
    void setShortCut(const QString& text);
    void setActionText(const QString& left, const QString& shortcut);
    QString getText() const;
    void setElideText(const QString& text);
    void SetEnableStatus(bool) {}
    void ChangeAlignMent(Qt::Alignment alignment);
    void MouserEnterEvent();
    void SetIcon(const QString& path);
    void SetIconSize(QSize size);
    void ShowIcon();
    void SetRightImg(const QString& path, int width, int height);
    // The same with an icon already loaded (a null icon clears the image).
    void SetRightImg(const QIcon& icon, int width, int height);
    bool GetRigtImageStatus() const;
    void HideRight();
    void setMenu(QMenu* menu);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* outline() const { return m_outline; }
    QHBoxLayout* rowLayout() const { return m_rowLayout; }
    QPushButton* iconButton() const { return m_iconButton; }
    QLabel* leftLabel() const { return m_leftLabel; }
    QPushButton* rightButton() const { return m_rightButton; }
    // Refers to the member itself, so it follows later changes and ends with the action; take a
    // copy to keep an earlier text.
    const QString& fullText() const { return m_fullText; }

public slots:
    void MouseLeaveEvent();
    void StatusChangeSlot();

private:
    void setHover(bool on);

    QWidget* m_outline = nullptr;
    QHBoxLayout* m_rowLayout = nullptr;
    QPushButton* m_iconButton = nullptr;
    QLabel* m_leftLabel = nullptr;
    QPushButton* m_rightButton = nullptr;
    bool m_wasEnabled = true;
    QString m_iconPath;
    QString m_fullText;
};

class ZxCheckBox : public QPushButton {
    Q_OBJECT

public:
    explicit ZxCheckBox(QWidget* parent = nullptr);

    void SetStyle(QString imagePath);
    void SetCheckBoxState(bool checked);
    void SetUi() {}
    bool IsChecked() const { return m_checked; }

signals:
    void CheckedStateChanged();

public slots:
    void ResponseClick();

private:
    // Starts checked and is separate from the flag in QAbstractButton: isChecked() with a small i
    // reads the base class's state, IsChecked() reads this one.
    bool m_checked = true;
};
