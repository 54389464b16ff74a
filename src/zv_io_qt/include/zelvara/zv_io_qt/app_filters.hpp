#pragma once
// Application-wide behaviour of menus, scroll bars and tool buttons, and the relay of screen
// resolution changes.

#include <QObject>
#include <QProxyStyle>

class QApplication;
class QWidgetAction;

// Keeps the parent menu's selection still while the pointer travels into an open sub-menu.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit MenuStyle(QStyle* style = nullptr);
    explicit MenuStyle(const QString& key);
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// Gives the styled menu entry under the pointer its hover look and every other one its normal look.
class MenuEventFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// No scroll bar opens its own context menu.
class GlobalScrollBarEventFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A tool button pressed with the left button takes the keyboard focus.
class QToolButtonEventFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Tints the default widget of a widget action while the pointer is over it.
class WidgetActionEventFilter : public QObject {
    Q_OBJECT
public:
    explicit WidgetActionEventFilter(QWidgetAction* action, QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidgetAction* m_action;
};

// Relays a resolution change of any screen present at construction.
class ScreenScaler : public QObject {
    Q_OBJECT
public:
    explicit ScreenScaler(QObject* parent = nullptr);

signals:
    void dpiChanged(double dpi);

public slots:
    void handleDpiChanged(double dpi);
};

// Wraps the application style in a MenuStyle and installs the menu, scroll-bar and tool-button
// filters on the application; a second call changes nothing.
void installDesktopFilters(QApplication* app);
