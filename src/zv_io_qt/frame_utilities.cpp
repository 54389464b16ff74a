// The frame's small operations: showing and minimising, the delayed busy icon, the busy wait, the
// layout helpers, the font-size indicator's place and what the frame forwards to its centre.
#include "zelvara/zv_io_qt/main_frame.hpp"

#include "zelvara/zv_io_qt/font_scale_widget.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"

#include <zelvara/ZxViewBase/zx_status_bar.hpp>

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLayout>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

void ZelvMainWindow::Show() { showNormal(); }

void ZelvMainWindow::Hide() { showMinimized(); }

QWidget* ZelvMainWindow::getCenterWidgetPtr() { return m_centerWidget; }

QToolBar* ZelvMainWindow::getToolBar() { return zxGetToolBar(); }

void ZelvMainWindow::delayedStatusBarIconChange(int delay, QIcon icon, StatusBarWidget* statusBarPtr) {
    if (!statusBarPtr) return;
    // An icon due after the interpreter went idle is dropped, so the cleared icon stays cleared.
    QTimer::singleShot(delay, this, [this, icon = std::move(icon), statusBarPtr] {
        if (!m_backendIdle) statusBarPtr->SetStatusBarAlertIcon(icon);
    });
}

void ZelvMainWindow::DelayMSec(unsigned int ms) {
    // A monotonic deadline: the wait lasts as long across midnight or a clock change as at any time.
    QDeadlineTimer deadline(static_cast<qint64>(ms), Qt::PreciseTimer);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        static_cast<int>(std::min<qint64>(100, std::max<qint64>(1, deadline.remainingTime()))));
}

void ZelvMainWindow::AlignWidth(QLayout* layout) {
    if (!layout) return;
    int widest = 0;
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget()) widest = std::max(widest, widget->width());
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget()) widget->setFixedWidth(widest);
}

void ZelvMainWindow::setNoSystemBackground(QWidget* widget) {
    if (!widget) return;
    widget->setAttribute(Qt::WA_NoSystemBackground);
    for (QObject* child : widget->children())
        if (child->isWidgetType()) setNoSystemBackground(static_cast<QWidget*>(child));
}

void ZelvMainWindow::setMenuBarFont() { m_centerWidget->RealTimeChangefont(MENUBAR_BTN); }

QWidget* ZelvMainWindow::getNaviTreeSearchBoxPtr() { return m_centerWidget->getNaviTreeSearchBoxPtr(); }

QWidget* ZelvMainWindow::getGlobaleSearchBoxPtr() { return m_centerWidget->getGloabalSearchBoxPtr(); }

QString ZelvMainWindow::GetDownloadsFolderPath() {
    return QStandardPaths::standardLocations(QStandardPaths::DownloadLocation).value(0);
}

QWidget* ZelvMainWindow::CreateScaleControl() {
    FontScaleWidget* scale = m_centerWidget->GetFontScaleWidget();
    if (!scale) return nullptr;
    AttachCenterWidget(scale);
    scale->hide();
    return scale;
}

void ZelvMainWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_centerWidget) m_centerWidget->ChangeSearchWidget(false);
}
