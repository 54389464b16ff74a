// Grabs the file dialog opened on a folder, the listing's context menu opened on a row, on empty
// space and on the row again, the address bar's menu opened twice, the bar in edit mode, the filter
// drop-down's pop-up opened twice and the recent-search list, then a second dialog made in the same
// process (drawn from what the first left shared), as PNG files in a folder.
// Run it against two builds (LD_LIBRARY_PATH) on the same folder and compare the files byte for
// byte: a change meant only to be faster draws the same. Usage: folder output-folder; offscreen.
#include "zelvara/ZxViewBase/zx_file_dialog.hpp"
#include "zelvara/ZxViewBase/zx_file_list.hpp"
#include "zelvara/ZxViewBase/zx_list.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QElapsedTimer>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argv[1], out = argv[2];
    // Three recent searches, so that their list has rows to draw.
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    const QString searches = scratch.path() + QStringLiteral("/searches.txt");
    QFile lines(searches);
    if (!lines.open(QIODevice::WriteOnly)) return 1;
    lines.write("alpha\nbeta\ngamma\n");
    lines.close();
    ZxPublicFileDialog::SetSearchPath(searches.toUtf8().constData());
    ZxFileDialog d(OPEN);
    auto settle = [] {
        for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    QTimer::singleShot(0, &d, [&] {
        QElapsedTimer clock;
        clock.start();
        while (d.fileModel->rowCount(d.tableView->rootIndex()) == 0 && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        d.selectWidget->grab().save(out + QStringLiteral("/dialog.png"));
        ZxFileListShowWidget* w = d.fileListWidget;
        QAbstractItemView* view = w->visibleView();
        const QPoint onRow = view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
        const QPoint empty(view->viewport()->width() - 5, view->viewport()->height() - 5);
        int n = 0;
        for (const QPoint& p : {onRow, empty, onRow}) {
            QTimer::singleShot(50, [&, n] {
                w->menu_->grab().save(out + QStringLiteral("/menu%1.png").arg(n));
                w->menu_->close();
            });
            w->ShowContextMenu(view, p);
            ++n;
        }
        for (int k = 0; k < 2; ++k) {
            emit d.addressBar->content->customContextMenuRequested(QPoint(3, 3));
            for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
            d.addressBar->menu->grab().save(out + QStringLiteral("/bar%1.png").arg(k));
            d.addressBar->menu->close();
        }
        // The address bar in edit mode, then back.
        emit d.addressBar->content->doubleClicked();
        for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        d.addressBar->grab().save(out + QStringLiteral("/bar_edit.png"));
        d.fileNameEdit->setFocus();
        for (int i = 0; i < 10; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        d.addressBar->grab().save(out + QStringLiteral("/bar_normal.png"));
        // The filter drop-down's pop-up, opened twice.
        for (int k = 0; k < 2; ++k) {
            d.filterCombo->showPopup();
            settle();
            d.filterCombo->view()->window()->grab().save(out + QStringLiteral("/filters%1.png").arg(k));
            d.filterCombo->hidePopup();
            settle();
        }
        // The recent searches, shown by a click into the empty search box.
        emit d.searchEdit->LeftClicked();
        settle();
        if (auto* recent = d.selectWidget->findChild<ZxList*>(QStringLiteral("recentSearchList_")))
            recent->grab().save(out + QStringLiteral("/recent.png"));
        d.selectWidget->RecentSearchHide();
        settle();
        d.selectWidget->grab().save(out + QStringLiteral("/dialog_after.png"));
        d.closeDialogue();
    });
    d.GetOpenPath(folder, {QStringLiteral("所有文件 （*.*）"), QStringLiteral("M文件 （*.m）")});

    ZxFileDialog second(OPEN);
    QTimer::singleShot(0, &second, [&] {
        QElapsedTimer clock;
        clock.start();
        while (second.fileModel->rowCount(second.tableView->rootIndex()) == 0 && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
        second.selectWidget->grab().save(out + QStringLiteral("/dialog2.png"));
        second.closeDialogue();
    });
    second.GetOpenPath(folder, {QStringLiteral("所有文件 （*.*）")});
    return 0;
}
