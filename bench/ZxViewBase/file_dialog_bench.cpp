// The file dialog against Qt's own (non-native) one, opened on a folder of 10,000 files until its
// listing holds rows, and the recursive folder walk of adding paths against a plain QDirIterator
// walk of the same 20,000 folders. Prints medians; run offscreen.
#include "zelvara/ZxViewBase/zx_file_dialog.hpp"
#include "zelvara/ZxViewBase/zx_file_list.hpp"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Processes events until `done`, at most 10 s; the milliseconds since `clock` started.
double until(const QElapsedTimer& clock, const std::function<bool()>& done) {
    while (!done() && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 1);
    return clock.nsecsElapsed() / 1e6;
}

// Opens `folder` in the dialog (made here when `reuse` is null) until the listing holds rows.
double ours(const QString& folder, ZxFileDialog* reuse) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<ZxFileDialog> fresh;
    ZxFileDialog* dialog = reuse;
    if (!dialog) {
        fresh = std::make_unique<ZxFileDialog>(OPEN);
        dialog = fresh.get();
    }
    double ms = 0;
    QTimer::singleShot(0, dialog, [&] {
        until(clock, [&] { return dialog->fileModel->rowCount(dialog->tableView->rootIndex()) > 0; });
        QApplication::processEvents();  // the first rows painted
        ms = clock.nsecsElapsed() / 1e6;
        dialog->closeDialogue();
    });
    dialog->GetOpenPath(folder, {QStringLiteral("所有文件 （*.*）")});
    return ms;
}

double peer(const QString& folder, QFileDialog* reuse) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QFileDialog> fresh;
    QFileDialog* dialog = reuse;
    if (!dialog) {
        fresh = std::make_unique<QFileDialog>(nullptr, QStringLiteral("open"));
        dialog = fresh.get();
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::ExistingFiles);
    }
    dialog->setDirectory(folder);
    dialog->show();
    auto* model = dialog->findChild<QFileSystemModel*>();
    until(clock, [&] { return model && model->rowCount(model->index(folder)) > 0; });
    QApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    dialog->close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    const QString files = scratch.path() + QStringLiteral("/files");
    QDir().mkpath(files);
    for (int i = 0; i < 10000; ++i) QFile(files + QStringLiteral("/data%1.m").arg(i, 5, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    const QString folders = scratch.path() + QStringLiteral("/folders");
    for (int t = 0; t < 20; ++t)
        for (int s = 0; s < 999; ++s) QDir().mkpath(folders + QStringLiteral("/t%1/s%2").arg(t).arg(s));
    // Folders of the common and recent lists stay unset: nothing but the listing is measured.
    ZxPublicFileDialog::SetCommonUsedPath(nullptr);
    ZxPublicFileDialog::SetSearchPath(nullptr);

    const int runs = 11;
    ours(files, nullptr);  // first use: fonts, style sheets, icons
    peer(files, nullptr);
    ZxFileDialog keptOurs(OPEN);
    QFileDialog keptPeer(nullptr, QStringLiteral("open"));
    keptPeer.setOption(QFileDialog::DontUseNativeDialog);
    keptPeer.setFileMode(QFileDialog::ExistingFiles);
    const QString elsewhere = scratch.path();
    for (bool reuse : {false, true}) {
        std::vector<double> a, b;
        for (int r = 0; r < runs; ++r) {
            if (reuse) {  // each run opens the folder anew
                ours(elsewhere, &keptOurs);
                peer(elsewhere, &keptPeer);
            }
            a.push_back(ours(files, reuse ? &keptOurs : nullptr));
            b.push_back(peer(files, reuse ? &keptPeer : nullptr));
        }
        const double oa = median(a), ob = median(b);
        std::printf("%s dialog, open on 10,000 files to first rows (median of %d, ms): ZxFileDialog %.1f | "
                    "QFileDialog %.1f | ratio %.2f\n",
                    reuse ? "kept" : "new", runs, oa, ob, oa / ob);
    }

    std::vector<double> w, q;
    qsizetype walked = 0, iterated = 0;
    ZxFileDialog dialog(ADD_PATH);
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        dialog.selectedPaths.clear();
        clock.start();
        dialog.GetIteratePath(folders);
        w.push_back(clock.nsecsElapsed() / 1e6);
        walked = dialog.selectedPaths.size();

        clock.start();
        QStringList list;
        QDirIterator it(folders, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) list.append(it.next());
        q.push_back(clock.nsecsElapsed() / 1e6);
        iterated = list.size();
    }
    const double ow = median(w), oq = median(q);
    std::printf("walk of %lld folders (median of %d, ms): GetIteratePath %.1f | QDirIterator %.1f (%lld) | ratio %.2f\n",
                (long long)walked, runs, ow, oq, (long long)iterated, ow / oq);
    return 0;
}
