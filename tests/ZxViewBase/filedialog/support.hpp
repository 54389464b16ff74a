#pragma once
// Scratch folders and line files for the file-dialog cases, and a driver that runs a step inside a
// modal loop.
#include "zelvara/ZxViewBase/zx_file_dialog.hpp"
#include "zelvara/ZxViewBase/zx_file_list.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include <ostream>

// Readable failure messages for the Qt string types.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l) *os << " \"" << s.toStdString() << '"';
    *os << " }";
}
inline void PrintTo(const QSet<QString>& set, std::ostream* os) { PrintTo(QStringList(set.begin(), set.end()), os); }

namespace fdtest {

// Files and folders ("name/" for a folder) made inside `root`.
inline void make(const QString& root, std::initializer_list<const char*> entries) {
    for (const char* e : entries) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(e);
        if (path.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
        } else {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write("x");
        }
    }
}

inline QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A scratch folder whose two line files are the dialogs' settings while the case runs.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
        common = root + QStringLiteral("/common.txt");
        searches = root + QStringLiteral("/searches.txt");
        ZxPublicFileDialog::SetCommonUsedPath(common.toUtf8().constData());
        ZxPublicFileDialog::SetSearchPath(searches.toUtf8().constData());
        QDir().mkpath(root + QStringLiteral("/w"));
        work = root + QStringLiteral("/w");
    }
    void TearDown() override {
        ZxPublicFileDialog::SetCommonUsedPath(nullptr);
        ZxPublicFileDialog::SetSearchPath(nullptr);
    }
    QTemporaryDir dir;
    QString root, work, common, searches;
};

// Waits until the model lists `count` rows below `folder`.
inline bool waitRows(QFileSystemModel* model, const QString& folder, int count) {
    return QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) == count; }, 5000);
}

// Runs `step` once the dialog's pop-up runs its modal loop; the step must end it.
inline void inLoop(ZxFileDialog* dialog, std::function<void()> step) {
    QTimer::singleShot(0, dialog, [dialog, step] {
        if (!QTest::qWaitFor([&] { return dialog->selectWidget->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the dialog was not shown";
            return;
        }
        step();
        if (dialog->selectWidget->isVisible()) {
            ADD_FAILURE() << "the step left the dialog open";
            dialog->closeDialogue();
        }
    });
}

// Selects the entries, in this order, in the shown view of the listing, as a click and then
// control-clicks do.
inline void select(ZxFileDialog* dialog, const QStringList& paths) {
    QAbstractItemView* view = dialog->tableView->isHidden() ? dialog->listView : dialog->tableView;
    bool first = true;
    for (const QString& p : paths) {
        const auto how = first ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select;
        view->selectionModel()->select(dialog->fileModel->index(p), how | QItemSelectionModel::Rows);
        first = false;
    }
}

}  // namespace fdtest
