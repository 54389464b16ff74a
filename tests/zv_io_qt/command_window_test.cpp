// The command window's completion, help hint, menu and clipboard, zoom and width, links, dropped
// files, history list and find bar, against the fake kernel.
#include "fake_kernel.hpp"
#include "help_fixture.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/command_highlighter.hpp"
#include "zelvara/zv_io_qt/history_view.hpp"
#include "zelvara/zv_io_qt/search_menu.hpp"
#include "wait_until.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/interactive_module.hpp>
#include <zelvara/ZxViewBase/lexer.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zx_tips.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The handlers read this when they are called, so a test changes a reply by assigning here,
// without registering again. An unset pwd makes its query fail, whereas empty strings are still
// answers.
struct Answers {
    std::optional<std::string> pwd;
    std::string variables;
    std::string keywords;
} answers;

void installAnswers() {
    using zelv::register_export_function;
    register_export_function("pwd", [](void*, void*& out) {
        // The caller receives a pointer, so the text has to outlive the call. The static copy
        // does, until the same key is asked again and overwrites it.
        static std::string copy;
        if (!answers.pwd) return false;
        copy = *answers.pwd;
        out = &copy;
        return true;
    });
    register_export_function("variable_brief", [](void*, void*& out) {
        static std::string copy;
        copy = answers.variables;
        out = &copy;
        return true;
    });
    register_export_function("keyword_list", [](void*, void*& out) {
        static std::string copy;
        copy = answers.keywords;
        out = &copy;
        return true;
    });
    register_export_function("help", [](void* in, void*& out) {
        static const char text[] = "sum: sum of elements";
        // For a word other than sum the query still succeeds but hands back null. That is how the
        // F1 test gets a word without help, as opposed to a failed query.
        out = std::string(static_cast<const char*>(in)) == "sum" ? const_cast<char*>(text) : nullptr;
        return true;
    });
}


// Each test gets a new editor over a reset fake kernel, cleared answers and its own data folder.
// The order in SetUp matters: all of that is in place before the editor is built, so whatever its
// constructor reads is already the test's.
class CommandWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, so the fake and the answers are registered
        // for the first test only. What changes from test to test is reset below instead.
        static const bool installed = (fake::install(), installAnswers(), true);
        (void)installed;
        fake::kernel().reset();
        fixture::useHelpDatabase();
        fixture::setServerPort(8765);
        answers = {};
        ASSERT_TRUE(data.isValid());
        fake::setDataDir(data.path().toStdString());
        zelv::bridge::SetOldStateIn(false);
        editor = std::make_unique<KRN::CommandEditor>();
        editor->resize(600, 300);
        editor->show();
        editor->setFocus();
        QApplication::clipboard()->clear();
    }
    void TearDown() override { editor.reset(); }

    void type(const QString& s) { QTest::keyClicks(editor.get(), s); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(editor.get(), k, m); }
    QString lastLine() const { return editor->document()->lastBlock().text(); }
    QStringList completions() {
        QStringList out;
        QCompleter* c = editor->Completer();
        if (!c->popup()->isVisible()) return out;
        // Rows come from the completion model, which holds only the entries matching the current
        // prefix, in the order the popup shows them.
        for (int row = 0; row < c->completionModel()->rowCount(); ++row)
            out << c->completionModel()->index(row, 0).data().toString();
        return out;
    }
    void resetInput() {
        // The popup goes first so that the Escape finds no open list to close and empties the
        // input instead.
        editor->Completer()->popup()->hide();
        key(Qt::Key_Escape);
    }
    // The viewport point in the middle of the character at the position.
    QPoint pointAt(int position) {
        QTextCursor c(editor->document());
        c.setPosition(position);
        const QRect r = editor->cursorRect(c);
        // cursorRect gives the thin caret at the character's left edge, in viewport coordinates.
        // Three pixels to the right lies inside the glyph.
        return QPoint(r.left() + 3, r.center().y());
    }

    // Members are destroyed in reverse order, so the folder outlives the editor even if TearDown
    // did not reset it first.
    QTemporaryDir data;
    std::unique_ptr<KRN::CommandEditor> editor;
};

}  // namespace

TEST_F(CommandWindow, TabCompletesFoldersAfterCdAndWordsOtherwise) {
    QTemporaryDir folder;
    for (const char* name : {"maps", "mat1", "data", "other"}) ASSERT_TRUE(QDir(folder.path()).mkdir(name));
    // The reply is set before ProcessingComplete is invoked, so a question about the folder asked
    // from there already gets the temporary one.
    answers.pwd = folder.path().toStdString();
    QMetaObject::invokeMethod(editor.get(), "ProcessingComplete");
    struct Case {
        const char* input;
        QStringList offered;
    };
    // Folders are offered after a cd that follows another statement, and inside an open quote with
    // or without a parenthesis. A closed quote, a second word after cd, a bare call and an empty
    // prefix offer nothing.
    const Case cases[] = {
        {"x = 1; cd ma", {"maps/", "mat1/"}},
        {"cd('da", {"data/"}},
        {"cd('da'", {}},
        {"cd my folder", {}},
        {"addpath(", {}},
        {"cd \"ot", {"other/"}},
        {"", {}},
        {"x = ", {}},
    };
    for (const Case& c : cases) {
        resetInput();
        type(QString::fromUtf8(c.input));
        key(Qt::Key_Tab);
        EXPECT_EQ(completions(), c.offered) << c.input;
    }
    // canonicalPath resolves symbolic links, which a temporary folder may be reached through, so
    // that the two paths are compared in the same form.
    EXPECT_EQ(QDir::currentPath() == QDir(folder.path()).canonicalPath(), false)
        << "completion moved the process's working folder";

    answers.variables = "\nNAME:alpha\nBRIEF:double\nNAME:abs\nBRIEF:double\nNAME:Zed\nBRIEF:cell\n";
    answers.keywords = "abs;Abc;ab_kw;;zeta";
    resetInput();
    type("y = a");
    key(Qt::Key_Tab);
    // The prefix "a" matches without regard to case, which lets in Abc. The name abs is both a
    // variable and a keyword but appears once, and the empty keyword field is dropped. The order
    // is by character code: capitals first, then the underscore before s.
    EXPECT_EQ(completions(), QStringList({"Abc", "ab_kw", "abs", "alpha"}));
    // Choosing an entry replaces the typed prefix.
    editor->InsertCompletion("alpha");
    EXPECT_EQ(lastLine(), ">> y = alpha");
    resetInput();
    type("el");
    key(Qt::Key_Tab);
    // Neither word is in the answers above, so the editor must have language words of its own to
    // add to what the kernel reports.
    EXPECT_EQ(completions(), QStringList({"else", "elseif"}));
}

TEST_F(CommandWindow, WhileTheWorkspaceIsBusyCompletionOffersTheRestAtOnce) {
    // The workspace key answers an empty listing when the interpreter holds the lock.
    answers.variables = "\n";
    answers.keywords = "whos;which";
    type("wh");
    QElapsedTimer clock;
    clock.start();
    key(Qt::Key_Tab);
    // A completion that waited for the workspace would use up this second. The words offered below
    // come from the keyword reply plus while, which the reply does not contain.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(completions(), QStringList({"which", "while", "whos"}));
}

TEST_F(CommandWindow, F1ShowsTheHelpOfTheWordUnderThePointer) {
    type("sum nohelp");
    // inputStart is the position just after the prompt. From there offset 1 is inside sum and
    // offset 6 inside nohelp, which begins at 4.
    const int start = editor->inputStart();
    struct Case {
        int offset;
        const char* shown;
    };
    for (const Case& c : {Case{1, "sum: sum of elements"}, Case{6, "无此帮助信息"}}) {
        // The real pointer is moved because F1 goes by the word under it. The text cursor stays at
        // the end of the input and would give nohelp both times.
        QCursor::setPos(editor->viewport()->mapToGlobal(pointAt(start + c.offset)));
        key(Qt::Key_F1);
        EXPECT_TRUE(editor->helpHint()->isVisible()) << c.shown;
        EXPECT_EQ(editor->helpHint()->label()->text(), QString::fromUtf8(c.shown));
        key(Qt::Key_Escape);
        EXPECT_FALSE(editor->helpHint()->isVisible());
        EXPECT_EQ(lastLine(), ">> sum nohelp") << "the first Escape only closes the hint";
    }
}

TEST_F(CommandWindow, CopyDropsThePromptsAndTheMenuFollowsSelectionAndClipboard) {
    QTextCursor c(editor->document());
    // The cursor starts at position 0, so these lines go in front of the live prompt, as if they
    // were an older transcript.
    c.insertText("K>> a = 1\n>> b = 2\n");
    // The insertion would otherwise remain something to undo, and the action states below are
    // expected without it.
    editor->document()->clearUndoRedoStacks();
    c.setPosition(0);
    // The selection covers 18 characters, 9 for the first line, a newline and 8 for the second.
    // Both forms of prompt, "K>> " and ">> ", have to vanish from the copy while the line break
    // stays.
    c.setPosition(QString("K>> a = 1\n>> b = 2").size(), QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    editor->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "a = 1\nb = 2");

    const auto states = [&] {
        QList<bool> enabled;
        // The timer is armed before the event is sent because the open menu holds up sendEvent
        // until it closes. It fires while the menu is up, reads the states and closes it; without
        // it the test would hang there.
        QTimer::singleShot(50, [&] {
            for (CustomAction* a : editor->contextActions()) enabled << a->isEnabled();
            editor->contextMenu()->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor->viewport(), &event);
        return enabled;
    };
    ASSERT_EQ(editor->contextActions().size(), 7);
    EXPECT_EQ(states(), QList<bool>({true, false, false, true, true, true, true}));
    editor->moveCursor(QTextCursor::End);
    QApplication::clipboard()->clear();
    // With no selection and an empty clipboard only the last action remains enabled. The second
    // and third were off before as well.
    EXPECT_EQ(states(), QList<bool>({false, false, false, false, false, false, true}));
}

TEST_F(CommandWindow, CutAndPasteStayInsideTheInput) {
    editor->SyncOutput("old output", 0);
    type("abc");
    QTextCursor c(editor->document());
    c.setPosition(0);
    // This selects "old" in the earlier output. Cut must leave it alone, and paste must still add
    // to the end of the input although the selection lies outside it.
    c.setPosition(3, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
    editor->cut();
    EXPECT_TRUE(editor->toPlainText().startsWith("old output")) << "cut reached the transcript";
    QApplication::clipboard()->setText("XY");
    editor->paste();
    EXPECT_EQ(lastLine(), ">> abcXY") << editor->toPlainText().toStdString();
}

TEST_F(CommandWindow, ZoomStopsAtItsBoundsAndTheWidthFollowsEveryStep) {
    // Eighty steps are more than the 66 pixels between the bounds 6 and 72, so each loop reaches
    // its end whatever size it starts from. The flag is set anew each time because one step uses
    // it up.
    for (int i = 0; i < 80; ++i) {
        editor->SetHideToolTip(true);
        editor->FontZoom(-1);
    }
    EXPECT_EQ(editor->font().pixelSize(), 6);
    for (int i = 0; i < 80; ++i) {
        editor->SetHideToolTip(true);
        editor->FontZoom(1);
    }
    EXPECT_EQ(editor->font().pixelSize(), 72);

    // A size whose "a" advances 7 pixels, when the font has one.
    int sized = -1;
    // The loop stops at the first size that fits and leaves that font in place. If no size from 6
    // to 30 gives an advance of 7, the variable stays -1 and the fixed check below is skipped.
    for (int px = 6; px <= 30 && sized < 0; ++px) {
        QFont f = editor->GetLexer()->DefaultFont();
        f.setPixelSize(px);
        editor->GetLexer()->SetDefaultFont(f);
        if (QFontMetrics(editor->font()).horizontalAdvance('a') == 7) sized = px;
    }
    editor->resize(800, 300);
    const int advance = editor->fontMetrics().horizontalAdvance('a');
    // Integer division: with an advance of 7 the width is 800 / 8 - 1 = 99, the value checked
    // below.
    EXPECT_EQ(cmd_window_width(), 800 / (advance + 1) - 1);
    if (sized > 0) {
        EXPECT_EQ(cmd_window_width(), 99);
    }
    // Keys zoom too, and the interpreter sees the new width at once.
    editor->SetHideToolTip(true);
    key(Qt::Key_Equal, Qt::ControlModifier);
    // The first press uses up the hide flag, so this one brings up the tip that is checked below.
    key(Qt::Key_Equal, Qt::ControlModifier);
    const int zoomed = editor->fontMetrics().horizontalAdvance('a');
    // The two presses must really change the advance of "a", or the width check after it would
    // pass on the old value.
    ASSERT_NE(zoomed, advance);
    EXPECT_EQ(cmd_window_width(), 800 / (zoomed + 1) - 1);
    // The hide flag holds for one step only.
    EXPECT_TRUE(editor->zoomTip()->isVisible());
    editor->zoomTip()->hide();
    editor->SetHideToolTip(true);
    editor->FontZoom(-1);
    EXPECT_FALSE(editor->zoomTip()->isVisible());
    editor->FontZoom(-1);
    EXPECT_TRUE(editor->zoomTip()->isVisible());
    EXPECT_EQ(editor->zoomTip()->contentBox()->toPlainText(),
              QString("当前缩放字号：%1pt").arg(editor->font().pixelSize()));
}

TEST_F(CommandWindow, FiveQuickStepsWriteTheFontOnceTwoSecondsAfterTheLast) {
    QSignalSpy written(editor.get(), &KRN::CommandEditor::signalWriteFont);
    QSignalSpy sizes(editor.get(), &KRN::CommandEditor::FontSizeChangedSignal);
    const QString file = ZxFontSettingInterface::FilePath();
    // A file left from before would make both the check that nothing is written early and the
    // check of the final write meaningless.
    QFile::remove(file);
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Equal, Qt::ControlModifier);
        // The gaps are far shorter than two seconds, so each step must start the wait again rather
        // than cause a write of its own.
        QTest::qWait(100);
    }
    EXPECT_EQ(sizes.size(), 5);
    // With the 100 ms after the last step this makes 1.8 seconds, just short of the two. The write
    // is then given up to one more second to arrive.
    QTest::qWait(1700);
    EXPECT_EQ(written.size(), 0);
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_TRUE(waitUntil([&] { return written.size() == 1; }, 1000));
    EXPECT_EQ(written[0][0].value<PUSHBUTTONFLAG>(), COMMON_EDIT_BTN);
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value("commandWidgetFont/FontSize").toInt(), editor->font().pixelSize());
    // A timer that repeated, or one left over from an earlier step, would add a second write in
    // this time.
    QTest::qWait(500);
    EXPECT_EQ(written.size(), 1);
    EXPECT_FALSE(editor->zoomTip()->isVisible());
}

TEST_F(CommandWindow, WheelZoomsOnlyWithTheFocusAndControl) {
    const int before = editor->font().pixelSize();
    QLineEdit other;
    other.show();
    other.setFocus();
    QApplication::setActiveWindow(&other);
    // Focus changes arrive through the event loop, so the test waits until the editor has really
    // lost it before it turns the wheel.
    ASSERT_TRUE(waitUntil([&] { return !editor->hasFocus(); }));
    QWheelEvent wheel(QPointF(10, 10), editor->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor->viewport(), &wheel);
    EXPECT_EQ(editor->font().pixelSize(), before);
    QApplication::setActiveWindow(editor.get());
    editor->setFocus();
    ASSERT_TRUE(waitUntil([&] { return editor->hasFocus(); }));
    QWheelEvent again(QPointF(10, 10), editor->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    // An angle delta of 120 is one notch of an ordinary wheel, which makes exactly one step of one
    // pixel.
    QApplication::sendEvent(editor->viewport(), &again);
    EXPECT_EQ(editor->font().pixelSize(), before + 1);
}

TEST_F(CommandWindow, LinksLeadToTheErrorLineAndToHelpPages) {
    fixture::Browser browser;
    QSignalSpy located(editor.get(), &KRN::CommandEditor::signalErrorLocation);
    // The line numbers cover both outcomes: "12" is reported as 11, counted from zero, and "x",
    // which is no number, as -1.
    editor->AppendForendInfo(
        "<a href=\"file:///tmp/scripts/f.m\" data-lineno=\"12\">f.m</a> <a href=\"docref://nosuch\">nosuch</a> "
        "<a href=\"docref://plot\">plot</a> <a href=\"doc://index.html\">index</a> "
        "<a href=\"file:///tmp/g.m\" data-lineno=\"x\">g</a>",
        2);
    const QString text = editor->toPlainText();
    const auto click = [&](const char* word) {
        // The index in the plain text serves as the document position. Searching from the end
        // makes the single letter g hit the last link instead of an earlier letter.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, pointAt(int(text.lastIndexOf(word))));
    };
    click("f.m");
    ASSERT_EQ(located.size(), 1);
    EXPECT_EQ(located[0][0].toString(), "/tmp/scripts/f.m");
    EXPECT_EQ(located[0][1].toInt(), 11);
    click("g");
    ASSERT_EQ(located.size(), 2);
    EXPECT_EQ(located[1][1].toInt(), -1);
    click("nosuch");
    EXPECT_TRUE(browser.opened(0).isEmpty()) << "a name without a row opened a page";
    click("plot");
    click("index");
    // The docref name is looked up in the help database and lands under doc, whereas the doc
    // link's path is used as it stands.
    EXPECT_EQ(browser.opened(2), QStringList({"http://127.0.0.1:8765/doc/plot.html", "http://127.0.0.1:8765/index.html"}));
    // Port 0 and no port at all are separate cases, and neither may open a page, so the count
    // stays at the two from before.
    fixture::setServerPort(0);
    click("plot");
    fixture::setServerPort(std::nullopt);
    click("index");
    EXPECT_EQ(browser.opened(0).size(), 2) << "no port, yet a page opened";
}

TEST_F(CommandWindow, DroppedFilesLoadOrReadInListOrder) {
    QTemporaryDir dir;
    // The quote in the name has to be doubled inside the command's string, or the string would end
    // in the middle of the path.
    const QString mat = dir.path() + "/we\"ird.mat";
    const QString csv = dir.path() + "/table.csv";
    const QString upper = dir.path() + "/Script.M";
    QMimeData mime;
    // The script stands between the two data files, so the commands must keep the list's order
    // while passing over what they do not handle.
    mime.setUrls({QUrl::fromLocalFile(mat), QUrl::fromLocalFile(upper), QUrl::fromLocalFile(csv),
                  QUrl::fromLocalFile(dir.path() + "/notes.doc")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QMimeData plain;
    plain.setText("just text");
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    // The interpreter takes each command and is idle again, so the queue moves on by itself.
    {
        // The flag is changed under the kernel's own mutex, and the inner block releases the lock
        // before the drop, whose commands also go through the kernel.
        std::lock_guard lock(fake::kernel().m);
        fake::kernel().busy = false;
    }
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &drop);
    ASSERT_TRUE(waitUntil([] { return fake::kernel().committed().size() >= 2; }));
    const std::string quoted = (dir.path() + "/we\"\"ird.mat").toStdString();
    EXPECT_EQ(fake::kernel().committed()[0], "load(\"" + quoted + "\");\n");
    EXPECT_EQ(fake::kernel().committed()[1], "readmatrix(\"" + csv.toStdString() + "\");\n");
    // Two commands have already arrived, so this pause is there to catch a third one coming late.
    QTest::qWait(200);
    EXPECT_EQ(fake::kernel().committed().size(), size_t(2)) << "the .M and .doc files did something";
}

namespace {

// A failed ASSERT in here leaves only this helper and not the test that called it. Every line, the
// last one included, ends in a newline.
void writeHistory(const QString& path, const QStringList& lines) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((lines.join('\n') + '\n').toUtf8());
}

}  // namespace

TEST_F(CommandWindow, HistoryListOpensOnTheNewestMatchAndWalksMatchingLines) {
    const QString path = KRN::HistoryView::historyPath();
    writeHistory(path, {"%-- Mon Dec 28 10:00:00 2026 --%", "ab = 1", "x = 2", "abc(3)", "%-- Tue Dec 29 09:00:00 2026 --%",
                        "y = 4", "ab + 5"});
    KRN::HistoryView* list = editor->historyView();
    type("ab");
    key(Qt::Key_Up);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(lastLine(), ">> ab + 5");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(lastLine(), ">> abc(3)") << "the day line or a non-matching line was taken";
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(lastLine(), ">> ab = 1");
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(lastLine(), ">> ab + 5");
    QTest::keyClick(list, Qt::Key_Down);
    // The typed prefix has to be remembered, since the walk has been replacing it in the input.
    EXPECT_EQ(lastLine(), ">> ab") << "Down past the newest match puts the prefix back";
    EXPECT_FALSE(list->isVisible());

    // Without a prefix: Up walks every line and skips the day lines.
    resetInput();
    key(Qt::Key_Up);
    EXPECT_EQ(lastLine(), ">> ab + 5");
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(lastLine(), ">> abc(3)");
    // Any other key closes the list and lands in the input.
    QTest::keyClick(list, Qt::Key_Z);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(lastLine(), ">> abc(3)z");
}

// A long history is highlighted where it is shown: the day lines in view, and those scrolled to.
TEST_F(CommandWindow, HistoryListHighlightsTheLinesInView) {
    QStringList lines;
    // Every fifth line is a day line, so the newest is 2995 and the last line, 2999, is an
    // ordinary command.
    for (int i = 0; i < 3000; ++i) lines << (i % 5 == 0 ? QStringLiteral("%-- day %1 --%").arg(i) : QStringLiteral("x = %1").arg(i));
    writeHistory(KRN::HistoryView::historyPath(), lines);
    KRN::HistoryView* list = editor->historyView();
    key(Qt::Key_Up);
    ASSERT_TRUE(list->isVisible());
    const auto green = [list](int line) {
        const QTextBlock block = list->document()->findBlockByNumber(line);
        const auto formats = block.layout()->formats();
        // A block's length counts its paragraph separator, hence the minus one. The line must
        // carry exactly one format, covering all its text.
        return formats.size() == 1 && formats.first().start == 0 && formats.first().length == block.length() - 1 &&
               formats.first().format.foreground().color() == QColor(QStringLiteral("#6F9F41"));
    };
    EXPECT_TRUE(green(2995)) << "the newest day line, in view at the end";
    EXPECT_TRUE(list->document()->findBlockByNumber(2999).layout()->formats().isEmpty());
    // No event loop turn follows, so the scroll itself has to format the lines it brings into
    // view.
    list->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(green(0)) << "a day line scrolled into view";
    EXPECT_TRUE(green(5));

    // A new font reaches the lines formatted before it, held over from the last open.
    QTest::keyClick(list, Qt::Key_Escape);
    QFont font = list->font();
    font.setPointSize(21);
    // The font is changed while the list is closed, and the file stays the same, so the next open
    // must redo formats it already holds.
    list->SetFont(font);
    resetInput();
    key(Qt::Key_Up);
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(green(2995));
    EXPECT_EQ(list->document()->findBlockByNumber(2995).layout()->formats().first().format.font().pointSize(), 21);
}

// The list keeps what it read and takes in only the lines added since; any other change of the
// file, or a message shown in between, must not leave old lines behind or lose the held ones.
TEST_F(CommandWindow, HistoryListFollowsTheFileFromOpenToOpen) {
    const QString path = KRN::HistoryView::historyPath();
    KRN::HistoryView* list = editor->historyView();
    // Each step writes or appends its bytes, types the prefix and opens the list. It then compares
    // what is shown with the file so far, and after Escape what is left in the input.
    struct Step {
        const char* bytes;
        bool append;
        const char* prefix;
        const char* shown;
        const char* input;
    };
    // Some steps are there for one trap each. "q = 9" and "w = 8" have the same size, so size
    // alone cannot reveal the change. Windows line ends must not show up in the text. The "6"
    // completes an unfinished last line, giving "e = 56". The two messages must be gone again at
    // the next open.
    const Step steps[] = {
        {"%-- Mon Dec 28 10:00:00 2026 --%\nx = 1\n", false, "", "%-- Mon Dec 28 10:00:00 2026 --%\nx = 1", "x = 1"},
        {"%-- Tue Dec 29 09:00:00 2026 --%\n", true, "x", "%-- Mon Dec 28 10:00:00 2026 --%\nx = 1\n%-- Tue Dec 29 09:00:00 2026 --%", "x = 1"},
        {"y = 2\n", true, "", "%-- Mon Dec 28 10:00:00 2026 --%\nx = 1\n%-- Tue Dec 29 09:00:00 2026 --%\ny = 2", "y = 2"},
        {"", true, "zz", "没有匹配的命令", "zz"},
        {"显示('中文')\n", true, "", "%-- Mon Dec 28 10:00:00 2026 --%\nx = 1\n%-- Tue Dec 29 09:00:00 2026 --%\ny = 2\n显示('中文')",
         "显示('中文')"},
        {"q = 9\n", false, "", "q = 9", "q = 9"},
        {"w = 8\n", false, "", "w = 8", "w = 8"},
        {"a = 1\r\nb = 2\r\n", false, "", "a = 1\nb = 2", "b = 2"},
        {"c = 3\r\n", true, "", "a = 1\nb = 2\nc = 3", "c = 3"},
        {"d = 4\ne = 5", false, "", "d = 4\ne = 5", "e = 5"},
        {"6\n", true, "", "d = 4\ne = 56", "e = 56"},
        {"", false, "", "未记录命令", ""},
        {"f = 7\n", true, "", "f = 7", "f = 7"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.bytes);
        QFile file(path);
        ASSERT_TRUE(file.open(step.append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(step.bytes);
        file.close();
        resetInput();
        type(QString::fromUtf8(step.prefix));
        key(Qt::Key_Up);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->toPlainText(), QString::fromUtf8(step.shown));
        QTest::keyClick(list, Qt::Key_Escape);
        // Escape keeps the chosen line in the input. When a message was shown instead, the typed
        // prefix has to be there unchanged.
        EXPECT_EQ(editor->GetInputText(), QString::fromUtf8(step.input));
    }
}

// A list built over an existing file reads it ahead; what it shows is still the file at the open.
TEST_F(CommandWindow, HistoryListBuiltOverAFileShowsTheFileAsItIsAtTheOpen) {
    const QString path = KRN::HistoryView::historyPath();
    const auto write = [&path](const char* bytes, bool append) {
        // The file object closes when the lambda returns, so the bytes are on disk before a view
        // looks at them.
        QFile file(path);
        ASSERT_TRUE(file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const auto shown = [](KRN::HistoryView& view) {
        view.show();
        // The text is taken while the view is visible, straight after show, so the view must have
        // the current file by the time show returns.
        const QString text = view.toPlainText();
        view.hide();
        return text;
    };
    write("a = 1\nb = 2\n", false);
    {
        KRN::HistoryView view;
        QTest::qWait(300);  // long enough to have read the small file
        // The replacement is shorter than the file read ahead, so taking in only added bytes would
        // be wrong. In the second block below the file does just grow, and the early read can be
        // kept.
        write("c = 3\n", false);
        EXPECT_EQ(shown(view), "c = 3") << "the file read ahead was shown, not the file";
        write("d = 4\n", true);
        EXPECT_EQ(shown(view), "c = 3\nd = 4");
    }
    write("a = 1\nb = 2\n", false);
    {
        KRN::HistoryView view;
        QTest::qWait(300);
        write("e = 5\n", true);
        QString sent;
        // Connected before the view is shown, because opening it is what sends the newest line.
        QObject::connect(&view, &KRN::HistoryView::signalSendText, [&sent](const QString& text) { sent = text; });
        EXPECT_EQ(shown(view), "a = 1\nb = 2\ne = 5");
        EXPECT_EQ(sent, "e = 5");
    }
    { KRN::HistoryView never; }  // closed before any open: the read ahead is waited for and dropped
}

// Matches hundreds of lines apart, with an empty line and a day line on the way, in both directions.
TEST_F(CommandWindow, HistoryListWalksToMatchesFarAway) {
    QStringList lines{"%-- Mon Dec 28 10:00:00 2026 --%", "ab first", ""};
    for (int i = 3; i < 999; ++i) lines << (i == 600 ? QStringLiteral("ab middle") : QStringLiteral("x = %1").arg(i));
    lines << "ab last";
    writeHistory(KRN::HistoryView::historyPath(), lines);
    KRN::HistoryView* list = editor->historyView();
    type("ab");
    key(Qt::Key_Up);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(lastLine(), ">> ab last");
    // The third Up has no match left above and stays on the first one. The last Down goes past the
    // newest, restores the prefix and closes the list.
    const std::pair<Qt::Key, const char*> walk[] = {{Qt::Key_Up, ">> ab middle"}, {Qt::Key_Up, ">> ab first"},
                                                    {Qt::Key_Up, ">> ab first"},   {Qt::Key_Down, ">> ab middle"},
                                                    {Qt::Key_Down, ">> ab last"},  {Qt::Key_Down, ">> ab"}};
    for (const auto& [k, shown] : walk) {
        QTest::keyClick(list, k);
        EXPECT_EQ(lastLine(), shown);
    }
    EXPECT_FALSE(list->isVisible());
    // A prefix on no line at all, opened from the far end.
    resetInput();
    type("zz");
    key(Qt::Key_Up);
    EXPECT_EQ(list->toPlainText(), "没有匹配的命令");
    QTest::keyClick(list, Qt::Key_Escape);
}

TEST_F(CommandWindow, AKeyThatCannotLeaveADayLineStaysOnIt) {
    writeHistory(KRN::HistoryView::historyPath(), {"x = 1", "%-- Mon Dec 28 10:00:00 2026 --%", "y = 2"});
    KRN::HistoryView* list = editor->historyView();
    // Only the day line starts with this prefix, so the list opens on block 1. Up finds no other
    // match there, and must neither move to a plain line nor close the list.
    type("%-");
    key(Qt::Key_Up);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->textCursor().blockNumber(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->textCursor().blockNumber(), 1);
    EXPECT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
}

TEST_F(CommandWindow, ShiftUpGathersLinesAndBadPrefixesOrNoFileSayWhy) {
    const QString path = KRN::HistoryView::historyPath();
    QStringList lines{"%-- Mon Dec 28 10:00:00 2026 --%"};
    for (int i = 1; i <= 10; ++i) lines << QString("c%1").arg(i);
    writeHistory(path, lines);
    KRN::HistoryView* list = editor->historyView();
    key(Qt::Key_Up);
    ASSERT_EQ(list->textCursor().blockNumber(), 10);
    // From block 10 three presses extend the selection up to 7. The input receives the lines in
    // file order, not in the order they were picked.
    for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(editor->GetInputText(), "c7\nc8\nc9\nc10");
    EXPECT_EQ(list->selectedLines(), std::set<int>({7, 8, 9, 10}));
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    resetInput();
    // The prefix is plain text: c1 and c10 exist, but no line continues with the parenthesis,
    // which in a search pattern would be an unfinished group.
    type("c1(");
    key(Qt::Key_Up);
    EXPECT_EQ(list->toPlainText(), "没有匹配的命令");
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(editor->GetInputText(), "c1(") << "the message went into the input";
    resetInput();
    // A missing file is reported like an empty one, and the input stays empty.
    QFile::remove(path);
    key(Qt::Key_Up);
    EXPECT_EQ(list->toPlainText(), "未记录命令");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(editor->GetInputText(), "");
}

TEST_F(CommandWindow, FindBarWrapsAndHonoursWholeWords) {
    QTextCursor c(editor->document());
    // The first line takes 8 characters with its newline and the second 7, so the lines start at
    // 0, 8 and 15, the positions expected below.
    c.insertText("abc one\nab two\nabc three\n");
    KRN::SearchMenu* bar = editor->searchMenu();
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar->isVisible());
    Ui_KRNSearchMenu* ui = bar->form();
    EXPECT_FALSE(ui->nextButton->isEnabled());
    EXPECT_FALSE(ui->previousButton->isEnabled());
    QTest::keyClicks(ui->lineEdit, "abc");
    EXPECT_TRUE(ui->nextButton->isEnabled());
    EXPECT_TRUE(ui->previousButton->isEnabled());
    // The search goes on from the cursor, so it is set to the start to make the first hit the one
    // at 0.
    editor->moveCursor(QTextCursor::Start);
    ui->nextButton->click();
    EXPECT_EQ(editor->textCursor().selectionStart(), 0);
    ui->nextButton->click();
    EXPECT_EQ(editor->textCursor().selectionStart(), 15);
    ui->nextButton->click();
    EXPECT_EQ(editor->textCursor().selectionStart(), 0) << "no wrap to the first match";
    ui->previousButton->click();
    EXPECT_EQ(editor->textCursor().selectionStart(), 15) << "no wrap to the last match";

    ui->lineEdit->clear();
    QTest::keyClicks(ui->lineEdit, "ab");
    ui->wordBox->setChecked(true);
    editor->moveCursor(QTextCursor::Start);
    ui->nextButton->click();
    // The letters ab also begin the word at 0, but only at 8 do they stand alone.
    EXPECT_EQ(editor->textCursor().selectionStart(), 8) << "whole word found ab inside abc";
    ui->lineEdit->clear();
    QTest::keyClicks(ui->lineEdit, "zzz");
    editor->moveCursor(QTextCursor::Start);
    // The cursor is put on the second line so that a failed search that wrapped and gave up at the
    // start or the end would show as a move.
    editor->moveCursor(QTextCursor::Down);
    const int at = editor->textCursor().position();
    ui->nextButton->click();
    EXPECT_EQ(editor->textCursor().position(), at);
    ui->lineEdit->selectAll();
    // The field is emptied with a real key press, as a user would do it, and the buttons must
    // follow the text back to disabled.
    QTest::keyClick(ui->lineEdit, Qt::Key_Backspace);
    EXPECT_FALSE(ui->nextButton->isEnabled());
}

TEST_F(CommandWindow, TheWindowsClassesKeepTheirDeclaredNames) {
    EXPECT_STREQ(editor->metaObject()->className(), "KRN::CommandEditor");
    EXPECT_STREQ(editor->metaObject()->superClass()->className(), "EditorBase");
    EXPECT_TRUE(editor->inherits("EditorBase"));
    for (const char* signature : {"signalWriteFont(PUSHBUTTONFLAG)", "signalErrorLocation(QString,int)",
                                  "FontSizeChangedSignal(int)", "SetHideToolTip(bool)", "GetHistoricalText(QString)",
                                  "GetHistoricalKey(QKeyEvent*)", "ZoomChange()", "undo()", "paste()"})
        EXPECT_GE(editor->metaObject()->indexOfMethod(signature), 0) << signature;
    EXPECT_GE(KRN::HistoryView::staticMetaObject.indexOfSignal("signalSendKey(QKeyEvent*)"), 0);
    EXPECT_GE(KRN::SearchMenu::staticMetaObject.indexOfSlot("caseBox_stateChanged(int)"), 0);
    EXPECT_GE(KRN::CommandHighlighter::staticMetaObject.indexOfSlot("slotSetRunStates(bool)"), 0);
    EXPECT_EQ(editor->document()->objectName(), "CommandEditor_Document");
    // A call by name with the text alone is a plain message.
    EXPECT_TRUE(QMetaObject::invokeMethod(editor.get(), "AppendForendInfo", Q_ARG(QString, "hello")));
    EXPECT_TRUE(editor->toPlainText().contains("hello"));
}
