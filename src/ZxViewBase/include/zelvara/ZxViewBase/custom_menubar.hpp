/*
 * Pairs push buttons with menus in one strip, and gives a tool bar a style object through which
 * its pixel metrics can differ. An entry comes in through addMenuBtn as a text and a menu, and
 * actionList holds the button and menu pairs that actions() exposes without a copy. The tool bar
 * and the strip share no state.
 */
#pragma once
// The menu-button strip of the frameless main window, and the tool bar with its proxy style.
#include <QFont>
#include <QList>
#include <QProxyStyle>
#include <QPushButton>
#include <QString>
#include <QToolBar>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QMenu;
class QSpacerItem;

class CustomButton : public QPushButton {
    Q_OBJECT

public:
    explicit CustomButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}

signals:
    void hoverInBtn();
    void hoverOutBtn();

protected:
    void leaveEvent(QEvent* event) override;
};

class CustomMenubar : public QWidget {
    Q_OBJECT

public:
    // Neither pointer has a default, so a plain local ActionInfo holds unset values; fill both at
    // once, as in {button, menu}.
    struct ActionInfo {
        QPushButton* button;
        QMenu* menu;
    };

    explicit CustomMenubar(QWidget* parent = nullptr);

    void addMenuBtn(const QString& text, QMenu* menu);
    void setMenuBarFont(QFont font);

    const QList<ActionInfo>& actions() const { return actionList; }
    QHBoxLayout* layoutOfButtons() const { return buttonLayout; }
    QSpacerItem* spacer() const { return trailingSpacer; }
    const QString& styleOfButtons() const { return buttonStyleSheet; }
    static const QString& pressedStyle();

private:
    QHBoxLayout* buttonLayout = nullptr;
    QList<ActionInfo> actionList;
    QSpacerItem* trailingSpacer = nullptr;
    QString buttonStyleSheet;
};

class ExTendStyle : public QProxyStyle {
    Q_OBJECT

public:
    // With no base style given, QProxyStyle works on the application's default style, so whatever
    // pixelMetric does not override comes from there.
    ExTendStyle() = default;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Without Q_OBJECT its meta-object is that of QToolBar, so className() and style sheet type
// selectors know it as QToolBar.
class ZvToolBar : public QToolBar {
public:
    explicit ZvToolBar(QWidget* parent = nullptr);
    ~ZvToolBar() override;

    QAction* addSpacer();
    void showHandleIcon(bool show);
    void setHandleIcon(QString image, QString width, QString height);

    ExTendStyle* proxyStyle() const { return m_proxyStyle; }

private:
    QWidget* m_spacerWidget = nullptr;
    ExTendStyle* m_proxyStyle = nullptr;
};
