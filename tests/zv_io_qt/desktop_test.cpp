// The answers to the kernel's keys, the panel containers and splitters, and the desktop context.
#include "fake_kernel.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/desktop_context.hpp"
#include "zelvara/zv_io_qt/export_registry.hpp"
#include "zelvara/zv_io_qt/main_frame.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "wait_until.hpp"

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/output_channel.hpp>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

// Declared here by hand, so the name and parameter types have to match the definition or the
// program does not link. A wrong return type would go unnoticed. What the untyped argument and
// answer point at differs from key to key, and each case below casts them to fit its key.
void* K2FQuery(const std::string& key, void* in);

namespace {

// Returns the reported text and empties the stream. A case calls it once at the start to drop what
// earlier cases left there, then again to read just its own messages.
std::string takeKernelErrors() {
    // Held over both the read and the clearing, so text written by another thread cannot slip in
    // between and be lost.
    std::lock_guard lock(zelv::io::stream_mutex());
    std::string text = zelv::io::cerr.str();
    zelv::io::cerr.str(std::string());
    return text;
}

TEST(QueryKeys, UnregisteredKeyIsReportedAndAnswersNull) {
    takeKernelErrors();
    EXPECT_EQ(K2FQuery("nosuch", nullptr), nullptr);
    // The whole text is compared, so the key between the brackets and the closing newline count
    // too, and a second message would fail the case.
    EXPECT_EQ(takeKernelErrors(), "内部错误：指令[nosuch]对应的函数没有注册。\n");
}

TEST(QueryKeys, TheInterpreterWaitingForALineHearsTheDesktopIsInteractive) {
    takeKernelErrors();
    const void* answer = K2FQuery("is_nii", nullptr);
    // ASSERT ends the case here on null, before the next line reads the bool through the pointer.
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(*static_cast<const bool*>(answer));
    EXPECT_EQ(takeKernelErrors(), "");
}

TEST(QueryKeys, CallMeEchoesItsText) {
    // An array rather than a literal, because the argument is a plain void* and a const char* does
    // not convert to it. The text goes in as a C string, but the answer comes back as a
    // std::string.
    char abc[] = "abc";
    const auto* answer = static_cast<const std::string*>(K2FQuery("call_me", abc));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(*answer, "call_me called with text \"abc\".");
}

TEST(QueryKeys, ProgressRefusesPercentagesOutOfRange) {
    // The query receives the address as void*, so the order and types of these fields are the
    // contract. The percentage is held by pointer, which lets a caller pass none at all.
    struct Record {
        const char* text;
        const int* percent;
    };
    // 101 and -1 are the nearest values outside the range, and 100 is its upper end, which is
    // accepted.
    const int over = 101, negative = -1, full = 100;
    Record r{"run", &over};
    // A refusal is a null answer, not a pointer to false. The accepted call further down answers
    // with a pointer to true.
    EXPECT_EQ(K2FQuery("set_simu_status_progress", &r), nullptr);
    r.percent = &negative;
    EXPECT_EQ(K2FQuery("set_simu_status_progress", &r), nullptr);
    r.percent = nullptr;
    EXPECT_EQ(K2FQuery("set_simu_status_progress", &r), nullptr);
    r.percent = &full;
    const void* answer = K2FQuery("set_simu_status_progress", &r);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(*static_cast<const bool*>(answer));
}

TEST(QueryKeys, PreloadTwiceKeepsTheFirst) {
    fake::install();
    KRN::CommandEditor editor;  // takes any line left pending by earlier cases
    char first[] = "a = 1";
    char second[] = "b = 2";
    const void* one = K2FQuery("preload", first);
    const void* two = K2FQuery("preload", second);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The second call is answered, but with false: a line is already pending and is not replaced.
    EXPECT_FALSE(*static_cast<const bool*>(two));
    // Writing the prompt takes the pending line, so the text ends in the prompt followed by the
    // first line and nothing of the second.
    editor.AddRunPrompt(QString());
    EXPECT_TRUE(editor.toPlainText().endsWith(">> a = 1"));
}

TEST(QueryKeys, CommitInputTakesTheWholeStdString) {
    fake::install();
    fake::kernel().reset();
    // An idle interpreter lets the bridge finish the lines earlier cases left queued.
    {
        // The braces end this lock before the bridge is called and before the wait below, so the
        // fake kernel's state is not kept locked during either.
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().busy = false;
    }
    zelv::bridge::SetOldStateIn(false);
    // The length is given because the constructor without one would stop at the null character
    // after 6 characters. Here 6 + 1 + 6 = 13 are kept.
    std::string text("a = 1;\0b = 2;", 13);
    EXPECT_EQ(K2FQuery("commit_input", &text), nullptr);
    // The same 13 characters with the newline that the commit adds, 14 in all.
    const std::string whole("a = 1;\0b = 2;\n", 14);
    // Searches all the commits instead of looking at the last one, since lines queued by earlier
    // cases may arrive as well.
    auto seen = [&] {
        for (const std::string& c : fake::kernel().committed())
            if (c == whole) return true;
        return false;
    };
    // The query answers null without saying whether the text has arrived, so the commit is waited
    // for.
    EXPECT_TRUE(waitUntil(seen));
    std::lock_guard lock(fake::kernel().m);
    // Puts back the busy state that the other cases start from.
    fake::kernel().busy = true;
}

TEST(QueryKeys, OpenFileActsOnlyOnOpenWithModeZero) {
    QStringList opened;
    zelv::desktop::desktopHooks().openFiles = [&](const QStringList& files) { opened << files; };
    // Tells the queries that a GUI loop is there to serve them, so a request from another thread
    // waits for it.
    zelv::desktop::setGuiLoopRunning(true);
    struct Record {
        const char* action;
        const char* path;
        const int* mode;
    };
    const int one = 1, zero = 0;
    Record r{"open", "/tmp/a.m", &one};
    // Atomic because the asking thread sets it while this thread polls it.
    std::atomic<bool> returned{false};
    std::thread ignored([&] {
        K2FQuery("openfile", &r);
        returned = true;
    });
    EXPECT_TRUE(waitUntil([&] { return returned.load(); }));
    // Joined before the mode is changed below: the thread reads the record by reference, and
    // changing it earlier would be a race.
    ignored.join();
    EXPECT_TRUE(opened.isEmpty());
    r.mode = &zero;
    std::thread asker([&] { K2FQuery("openfile", &r); });
    // The wait has to come before the join. A join first would block the GUI thread that the asker
    // is waiting for, and neither would go on.
    EXPECT_TRUE(waitUntil([&] { return opened == QStringList{"/tmp/a.m"}; }));
    asker.join();
    // The hook holds a reference to the local list, so it must be gone before the case returns.
    zelv::desktop::desktopHooks().openFiles = nullptr;
}

// Has the plain function and context form that the callback key takes, and counts each run in the
// int behind the context.
void bump(void* context) { ++*static_cast<int*>(context); }

TEST(QueryKeys, CallbackNeverWaitsOnItself) {
    struct Record {
        void (*function)(void*);
        void* context;
    };
    int calls = 0;
    Record r{bump, &calls};
    zelv::desktop::setGuiLoopRunning(true);
    // Asked on the GUI thread it runs at once.
    K2FQuery("callback", &r);
    EXPECT_EQ(calls, 1);
    // From another thread it waits for the GUI, and once the loop has ended it answers at once.
    std::thread other([&] { K2FQuery("callback", &r); });
    EXPECT_TRUE(waitUntil([&] { return calls == 2; }));
    other.join();
    zelv::desktop::setGuiLoopRunning(false);
    std::thread late([&] { K2FQuery("callback", &r); });
    // Joined without serving any events, so this would hang if the query still waited for a loop
    // that has ended. The count staying at 2 shows that the callback was dropped.
    late.join();
    EXPECT_EQ(calls, 2);
    // A loop that ends while an asker waits releases it.
    zelv::desktop::setGuiLoopRunning(true);
    std::atomic<bool> returned{false};
    std::thread waiting([&] {
        K2FQuery("callback", &r);
        returned = true;
    });
    // Gives the thread time to reach its wait. A sleep serves no events, so the callback cannot
    // run in the meantime.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    zelv::desktop::setGuiLoopRunning(false);
    waiting.join();
    EXPECT_TRUE(returned);
    // A released request must not stay queued. If it did, serving events now would raise the count
    // to 3, and later still the callback would use locals that are gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 2);
}

TEST(QueryKeys, NewWindowReturnsOnceTheGuiTookTheFlag) {
    zelv::desktop::setGuiLoopRunning(true);
    std::atomic<bool> returned{false};
    std::thread asker([&] {
        K2FQuery("new_window", nullptr);
        returned = true;
    });
    EXPECT_TRUE(waitUntil([&] { return returned.load(); }));
    asker.join();
    // The asker returned after the GUI side had taken the request, so nothing is pending and this
    // reads 0.
    EXPECT_EQ(zelvGUI::new_window(), 0);
    zelv::desktop::setGuiLoopRunning(false);
}

TEST(Panels, SqueezedContainersReportHiddenEachTimeAndShownOnce) {
    for (int kind : {CenterWidget::Command, CenterWidget::Editor}) {
        CenterWidget w(kind);
        QSignalSpy spy(&w, &CenterWidget::widgetChangeSignal);
        w.resize(200, 100);
        w.show();
        QCoreApplication::processEvents();
        // Showing the widget may emit signals of its own. They are dropped so that the count below
        // covers the four resizes alone.
        spy.clear();
        // Height 0 reports hidden, and the next resize, still at height 0, reports it again.
        // Height 90 reports shown and height 80 adds nothing, which makes three signals: false,
        // false, true.
        w.resize(200, 0);
        QCoreApplication::processEvents();
        w.resize(210, 0);
        QCoreApplication::processEvents();
        w.resize(210, 90);
        QCoreApplication::processEvents();
        w.resize(220, 80);
        QCoreApplication::processEvents();
        ASSERT_EQ(spy.count(), 3) << kind;
        EXPECT_FALSE(spy[0][1].toBool());
        EXPECT_FALSE(spy[1][1].toBool());
        EXPECT_TRUE(spy[2][1].toBool());
        EXPECT_EQ(spy[0][0].toInt(), kind);
    }
    // The assistant's container reports nothing, even when squeezed to 0 by 0 and opened again.
    CenterWidget ai(CenterWidget::Assistant);
    QSignalSpy quiet(&ai, &CenterWidget::widgetChangeSignal);
    ai.show();
    ai.resize(0, 0);
    ai.resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(quiet.count(), 0);
}

TEST(Panels, DesktopHasFivePanelsInThreeColumns) {
    fake::install();
    MainWindows centre;
    centre.resize(1280, 720);
    // The panels get their real positions once the window is shown and laid out, so they are
    // measured after a short wait.
    centre.show();
    QTest::qWait(50);
    // Mapped to the common ancestor because a widget's own position is relative to its parent, and
    // the panels need not share one.
    const QPoint tree = centre.getNaviTreeWidget()->mapTo(&centre, QPoint(0, 0));
    const QPoint script = centre.getScriptWidget()->mapTo(&centre, QPoint(0, 0));
    const QPoint cmd = centre.getCommandWidget()->mapTo(&centre, QPoint(0, 0));
    const QPoint work = centre.getWorkSpaceWidget()->mapTo(&centre, QPoint(0, 0));
    EXPECT_LT(tree.x(), script.x());
    EXPECT_LT(script.x(), work.x());
    // Equal x and a smaller y put the script above the command panel in one column. With the tree
    // to the left and the workspace to the right that makes three columns.
    EXPECT_EQ(script.x(), cmd.x());
    EXPECT_LT(script.y(), cmd.y());
    EXPECT_TRUE(centre.getNaviTreeWidget()->isVisible());
    EXPECT_FALSE(centre.getAssistantWidget()->isVisible());
}

TEST(Panels, SplitterPartsSnapToTheirMinimum) {
    fake::install();
    MainWindows centre;
    QSplitter* v = centre.getVSplitter();
    QSplitter* h = centre.getHSplitter();
    // A widget created with a splitter as its parent becomes one of the splitter's parts, so no
    // separate insertion is needed.
    auto* top = new QWidget(v);
    auto* bottom = new QWidget(v);
    (void)top;
    (void)bottom;
    v->resize(100, 400);
    v->show();
    for (int i = 0; i < 3; ++i) new QWidget(h);
    h->resize(900, 100);
    h->show();
    v->setSizes({57, 343});
    // setSizes does not emit splitterMoved, so the end of a drag is imitated by hand. The first
    // part is asked to be 57 high and is raised to 58.
    emit v->splitterMoved(57, 1);
    EXPECT_EQ(v->sizes().first(), 58);
    h->setSizes({100, 400, 400});
    // Read back rather than taken as 100, because the splitter fits the requested sizes to the
    // width it has.
    const int dragged = h->sizes().first();
    ASSERT_LT(dragged, 110);
    emit h->splitterMoved(dragged, 1);
    // The splitter scales the parts to its width afterwards: 120 of 920 on a narrower splitter.
    EXPECT_GT(h->sizes().first(), dragged + 10);
}

// These steer and count the function below. They are atomic so that they hold whichever thread the
// call comes from.
std::atomic<bool> simulationKeepsOpen{false};
std::atomic<int> simulationCloses{0};
// Stands in for closing the simulation windows. True in the first output means that a window stays
// open, which cancels the closing of the frame.
void closeSimulation(std::vector<std::shared_ptr<const zelv::za_obj>>&, std::vector<std::shared_ptr<zelv::za_obj>>& out) {
    ++simulationCloses;
    // A caller that asks for no result passes an empty list, and writing to its first element
    // would be out of bounds.
    if (!out.empty()) out[0] = std::make_shared<zelv::za_obj>(simulationKeepsOpen.load());
}

TEST(Frame, ClosingInterruptsFirstQuitsBeforeTheFrameGoesAndACancelledSimulationCloseSavesNothing) {
    fake::install();
    fake::kernel().reset();
    QTemporaryDir data;
    {
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().dataDir = data.path().toStdString();
        fake::kernel().busy = false;
    }
    zelv::register_internal_function("close_zelvqflik", closeSimulation);
    const QString layout = data.path() + QStringLiteral("/layoutConfig.ini");
    {
        ZelvMainWindow frame(nullptr, nullptr, nullptr);
        // The layout file is the user's, never the installation's.
        EXPECT_EQ(frame.layoutConfigPath(), layout);
        frame.resize(1280, 720);
        frame.show();
        int closedCalls = 0;
        frame.onClosed = [&closedCalls] { ++closedCalls; };

        simulationKeepsOpen = true;
        // close() returns false when the widget refuses the close event. The frame stays visible
        // and may be closed again later.
        EXPECT_FALSE(frame.close());
        EXPECT_TRUE(frame.isVisible());
        EXPECT_EQ(simulationCloses.load(), 1);
        // The interrupt goes out before the simulation is asked, so it is seen even though this
        // close is then cancelled.
        EXPECT_TRUE(fake::kernel().interrupted);
        EXPECT_EQ(closedCalls, 0);
        EXPECT_FALSE(QFileInfo::exists(layout));
        EXPECT_FALSE(fake::kernel().quitSeen);

        simulationKeepsOpen = false;
        EXPECT_TRUE(frame.close());
        EXPECT_FALSE(frame.isVisible());
        // The second attempt asks the simulation again instead of relying on the first answer.
        EXPECT_EQ(simulationCloses.load(), 2);
        EXPECT_EQ(closedCalls, 1);
        EXPECT_TRUE(QFileInfo::exists(layout));
        // Told while the frame still exists.
        EXPECT_TRUE(fake::kernel().quitSeen);
        EXPECT_TRUE(frame.quitSent());
    }
    // Done after the inner block has destroyed the frame, so the frame had the function for its
    // whole life and later cases do not find it.
    zelv::unregister_internal_function("close_zelvqflik");
    std::lock_guard lock(fake::kernel().m);
    fake::kernel().dataDir.clear();
    fake::kernel().busy = true;
}

TEST(Context, ReleaseYearFallsBackToTheCurrentYear) {
    QTemporaryDir dir;
    // Overriding path() points the configuration at the scratch folder, so the program's own
    // version.ini is not read.
    struct Config : zaio::config::VersionSettingsConfig {
        QString folder;
        QString path() const override { return folder; }
    };
    const int now = QDate::currentDate().year();
    // Blanks around a number are accepted. 2020 is a valid number but still falls back, as does a
    // text that is no number. A null entry writes no file at all.
    const struct {
        const char* stored;
        int year;
    } cases[] = {{" 2024 ", 2024}, {"2020", now}, {"soon", now}, {nullptr, now}};
    for (const auto& c : cases) {
        // Removes the previous entry's file. Otherwise the null entry would read the year left by
        // the one before it.
        QFile::remove(dir.filePath("version.ini"));
        if (c.stored) {
            // QSettings writes its values out at the latest when it is destroyed, so it lives in
            // this inner block and is gone before the file is loaded.
            QSettings s(dir.filePath("version.ini"), QSettings::IniFormat);
            s.setValue("Version/Year", QString::fromLatin1(c.stored));
        }
        Config config;
        config.folder = dir.path();
        config.load();
        EXPECT_EQ(config.year(), c.year) << (c.stored ? c.stored : "(none)");
        config.unload();
    }
}

TEST(Context, SwitchLanguageInstallsEachTranslatorOnceInNameOrder) {
    // The program's folder is the tests' bin folder; its parent is the root looked in.
    const QString program = QCoreApplication::applicationDirPath();
    const QString root = program.left(program.lastIndexOf('/'));
    const QString folder = root + "/locale/sw_KE/UI_MESSAGES/";
    // The case ends by deleting this folder with everything in it, so it must not start on a
    // folder that was already there.
    if (QDir(root + "/locale/sw_KE").exists()) GTEST_SKIP() << "locale folder in use";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A minimal compiled translation: the magic number and no entries.
    const QByteArray qm = QByteArray::fromHex("3CB86418CAEF9C95CD211CBF60A1BDDD");
    // The capital B is written first and would also come first in a comparison by character code.
    // Finding a.qm first below therefore shows an order that ignores case.
    for (const char* name : {"B.qm", "a.qm"}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qm);
    }
    EXPECT_TRUE(I18N::switchLanguage("sw_KE"));
    // Repeated on purpose: the list must still hold 2 translators and not 4.
    EXPECT_TRUE(I18N::switchLanguage("sw_KE"));
    ASSERT_EQ(I18N::translators.size(), 2);
    EXPECT_TRUE(I18N::translators[0]->filePath().endsWith("a.qm"));
    EXPECT_TRUE(I18N::translators[1]->filePath().endsWith("B.qm"));
    // A language without translations is refused, and the translators of the previous one are
    // removed too.
    EXPECT_FALSE(I18N::switchLanguage("zz_QQ"));
    EXPECT_TRUE(I18N::translators.isEmpty());
    QDir(root + "/locale/sw_KE").removeRecursively();
}

}  // namespace
