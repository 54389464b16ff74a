#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

// A panel's title bar in a tab strip: icon, title and a hide button.
class IconTitleWidget : public QWidget {
    Q_OBJECT
public:
    IconTitleWidget(const QIcon& icon, const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QToolButton* hideButton() const { return m_hideButton; }

signals:
    void hidePannalSiganl(const QString& title);

public slots:
    // Re-applies the style so the active-tab look follows the tab holding this widget.
    void polishUpdate();
    // Takes the state of the tab this widget is about to move into, whose polish on the move
    // gives the look; polishUpdate then has nothing to redo.
    void setTabState(QWidget* tab, bool active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_title;
    QLabel* m_iconLabel;
    QLabel* m_titleLabel;
    QToolButton* m_hideButton;
    // The tab and its state the widgets were last polished under.
    QPointer<QWidget> m_polishedTab;
    bool m_polishedActive = false;
};
