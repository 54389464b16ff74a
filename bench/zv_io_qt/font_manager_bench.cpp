// A script-font change applied by the font manager to 20 open editors, beside setFont on 20 plain
// QPlainTextEdits holding the same text. Both sides are shown and each timing includes the event
// passes that lay out and repaint the change; the size alternates so every run changes something.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_zv_io_qt_font_manager_bench
#include "desktop_bench.hpp"

#include <zelvara/zv_io_qt/font_manager.hpp>
#include <zelvara/zv_io_qt/font_setting.hpp>
#include <zelvara/zv_io_qt/main_windows.hpp>
#include <zelvara/zv_io_qt/script_editor.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <zelvara/ZxViewBase/zv_tab.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using desktop_bench::median;
using desktop_bench::settle;

QString scriptText() {
    QString text;
    // Each pass adds two lines and arg replaces every %1 at once, so i = 7 gives "x7 = sin(7) *
    // 2.5; ..." and "s7 = 'text';". The doubled percent sign stays as two characters, since arg
    // only reacts to a percent sign followed by a digit.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("x%1 = sin(%1) * 2.5; %% 注释 line %1\ns%1 = 'text';\n").arg(i);
    return text;
}

constexpr int kEditors = 20;

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin as it is constructed; it
    // also overrides a value the caller set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared ahead of the application and both windows, so it is destroyed after them and the
    // folder outlasts everything that may use it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    desktop_bench::answerDataFolder(home);
    QApplication app(argc, argv);
    const QString text = scriptText();

    MainWindows window;
    window.resize(1200, 800);
    for (int i = 0; i < kEditors; ++i) {
        auto* editor = new MScriptEditor(nullptr);
        editor->setPlainText(text);
        const QString name = QStringLiteral("s%1.m").arg(i);
        window.getScriptTab()->AddTab(TabInfo(nullptr, new QString(name), new QString(name), editor, 0));
    }
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    QWidget plainHost;
    plainHost.resize(1200, 800);
    auto* layout = new QVBoxLayout(&plainHost);
    // Non-owning: the editors are children of plainHost, which deletes them.
    std::vector<QPlainTextEdit*> plain;
    for (int i = 0; i < kEditors; ++i) {
        auto* edit = new QPlainTextEdit(&plainHost);
        edit->setPlainText(text);
        layout->addWidget(edit);
        plain.push_back(edit);
    }
    plainHost.show();
    (void)QTest::qWaitForWindowExposed(&plainHost);
    // Drains the work left from first showing both windows, so it isn't charged to the first run.
    settle();

    const int runs = 21;
    std::vector<double> ours, peer;
    for (int r = 0; r < runs; ++r) {
        // Even runs take 17 and odd runs 15, so two runs in a row never ask for the same size.
        const QString size = QString::number(r % 2 ? 15 : 17);
        {
            // The call below carries no size, so the new one goes through the settings file. The
            // block ends before the timer starts, which keeps the file write out of the figure.
            QSettings s(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
            s.setValue("scriptEditorFont/FontSize", size);
            s.sync();
        }
        QElapsedTimer t;
        t.start();
        window.RealTimeChangefont(SCRIPT_EDITOR_BTN);
        settle();
        ours.push_back(t.nsecsElapsed() / 1e6);

        QFont font(QStringLiteral("JetBrains Mono"));
        font.setPixelSize(size.toInt());
        // Restarted once the font is built, so only setFont and the event passes count.
        t.restart();
        for (QPlainTextEdit* edit : plain) edit->setFont(font);
        settle();
        peer.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("script font change on %d editors (ms), median of %d: font manager %.2f | plain setFont %.2f | "
                "ratio %.2f\n",
                kEditors, runs, median(ours), median(peer), median(ours) / median(peer));

    // A hidden editor takes the new fonts when it is shown: a tab switch right after a change,
    // beside a tab switch with nothing pending.
    ZvTab* tabs = window.getScriptTab();
    const QList<TabInfo> all = tabs->GetTabData();
    std::vector<double> afterChange, plainSwitch;
    for (int r = 0; r < runs; ++r) {
        const TabInfo a = all[size_t(r % 2 ? 3 : 4)];
        // Kept so that the second switch can return to the editor that was in front during the
        // change.
        const TabInfo shownAtChange = tabs->GetCurrentHighLightTabInfo();
        {
            QSettings s(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
            s.setValue("scriptEditorFont/FontSize", QString::number(r % 2 ? 15 : 17));
            s.sync();
        }
        window.RealTimeChangefont(SCRIPT_EDITOR_BTN);
        // Lets the visible editor finish its own update first, leaving only the switch to be
        // timed.
        settle();
        QElapsedTimer t;
        t.start();
        tabs->HighLightInfo(a);
        settle();
        afterChange.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // This editor was showing when the font changed and has settled since, so the way back is
        // the baseline.
        tabs->HighLightInfo(shownAtChange);
        settle();
        plainSwitch.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("tab switch (ms), median of %d: to an editor with new fonts pending %.2f | with nothing pending %.2f\n",
                runs, median(afterChange), median(plainSwitch));
    return 0;
}
