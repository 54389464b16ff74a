/*
 * Event filters, a proxy style and a screen watcher for the desktop front-end.
 * installDesktopFilters sets the style and puts three filters on the QApplication, where they see
 * an event before the object it is meant for. A filter that returns true swallows the event, one
 * that returns false lets it go on. The widget action filter and the screen scaler are set up by
 * whoever creates them.
 */
#include "zelvara/zv_io_qt/app_filters.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWidgetAction>

MenuStyle::MenuStyle(QStyle* style) : QProxyStyle(style) {}

MenuStyle::MenuStyle(const QString& key) : QProxyStyle(key) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    // With 0, actions that the mouse crosses on its way to an open submenu are not selected.
    if (hint == QStyle::SH_Menu_SubMenuSloppySelectOtherActions) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

bool MenuEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched->inherits("QMenu")) {
        auto* menu = static_cast<QMenu*>(watched);
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Enabled custom actions get an enter or a leave call on each mouse move, not just when
        // the pointer crosses an edge, so both calls must bear repetition.
        for (QAction* action : menu->actions()) {
            auto* styled = qobject_cast<CustomAction*>(action);
            if (!styled || !styled->isEnabled()) continue;
            if (menu->actionGeometry(action).contains(at)) styled->MouserEnterEvent();
            else styled->MouseLeaveEvent();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool GlobalScrollBarEventFilter::eventFilter(QObject* watched, QEvent* event) {
    // True swallows the context menu event, so a scroll bar's own menu does not open.
    return event->type() == QEvent::ContextMenu && qobject_cast<QScrollBar*>(watched);
}

bool QToolButtonEventFilter::eventFilter(QObject* watched, QEvent* event) {
    // The focus moves before the button handles the press, and the false below still lets the
    // press through.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        if (auto* button = qobject_cast<QToolButton*>(watched)) button->setFocus(Qt::OtherFocusReason);
    return false;
}

WidgetActionEventFilter::WidgetActionEventFilter(QWidgetAction* action, QObject* parent)
    : QObject(parent), m_action(action) {}

bool WidgetActionEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) && m_action && watched == m_action->defaultWidget()) {
        QWidget* widget = m_action->defaultWidget();
        QPalette palette = widget->palette();
        // Alpha 38 of 255 gives a tint of about 15 percent; leaving the widget paints it
        // transparent again.
        palette.setBrush(QPalette::All, QPalette::Window,
                         type == QEvent::Enter ? QColor(36, 160, 204, 38) : QColor(Qt::transparent));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
        widget->update();
    }
    return false;
}

ScreenScaler::ScreenScaler(QObject* parent) : QObject(parent) {
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenScaler::handleDpiChanged);
}

void ScreenScaler::handleDpiChanged(double dpi) { emit dpiChanged(dpi); }

void installDesktopFilters(QApplication* app) {
    // A menu filter that is a direct child of the application marks an earlier call, so a second
    // call does not install the filters twice.
    if (!app || app->findChild<MenuEventFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    // A style made by key leaves the current one to the application, which deletes it on replacing.
    if (!qobject_cast<MenuStyle*>(QApplication::style()))
        QApplication::setStyle(new MenuStyle(QApplication::style()->name()));
    // The application owns the filters as their parent. Qt runs the filter installed last first.
    app->installEventFilter(new MenuEventFilter(app));
    app->installEventFilter(new GlobalScrollBarEventFilter(app));
    app->installEventFilter(new QToolButtonEventFilter(app));
}
