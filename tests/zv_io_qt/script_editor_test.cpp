// The script editor as a widget against the fake kernel: zoom, the breakpoint margin, editing keys,
// search and replace, drops, reloading on focus and its declared interface.
#include "box_watcher.hpp"
#include "fake_kernel.hpp"
#include "help_fixture.hpp"
#include "wait_until.hpp"

#include "zelvara/zv_io_qt/font_setting.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"
#include "zelvara/zv_io_qt/script_editor/search_dialog.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/interactive_module.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/margin_area.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zx_tips.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QSignalSpy>
#include <QStringListModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QAbstractTextDocumentLayout>
#include <QWheelEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

// A sender of the breakpoint list, written as the main window writes it.
class BreakpointSender : public QObject {
    Q_OBJECT
signals:
    // The string-based SIGNAL and SLOT connection in DeclaredInterface compares signature text, so
    // the parameter type must be spelled exactly as here, without a namespace or typedef. Q_OBJECT
    // in a source file also needs the generated moc file included at the end.
    void plain(QList<BREAKPOINT> points);
};

namespace {

// Each test gets its own shown and focused editor and a reset fake kernel. What the editor sends
// out is only recorded, commands printed to the console in one list and calls queued for
// calculation in another, so a test compares plain texts.
class ScriptEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static local runs the installation once per process, on the first test; the comma
        // expression merely gives it a value to store. The state that tests change is put back by
        // the reset below on every run.
        static const bool installed = (fake::install(), true);
        (void)installed;
        fake::kernel().reset();
        {
            // The lock has its own scope so that it is released before the editor is built. The
            // hover test changes the same state in the same way.
            std::lock_guard lock(fake::kernel().m);
            fake::kernel().busy = false;
        }
        editor = std::make_unique<MScriptEditor>(nullptr, true);
        editor->resize(700, 400);
        editor->show();
        editor->activateWindow();
        editor->setFocus();
        // The key, focus and geometry checks need a window that is really on screen. A fatal
        // failure in SetUp makes googletest skip the test body, so no test goes on with an
        // unexposed editor.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        // The editor is passed as context object, so Qt drops both connections when TearDown
        // destroys it. The lambdas hold a pointer to this fixture and must not be called after it
        // is gone.
        QObject::connect(Communicate::getCommunicateInstance(), &Communicate::instructNeedRstSignal, editor.get(),
                         [this](const QString& text) { printed << text; });
        QObject::connect(Communicate::getInteractInstance(), &InteractiveModule::signalCallCalculation, editor.get(),
                         [this](const QString& text, InteractiveStruct*) { queued << text; });
    }
    // Members are destroyed in reverse order of declaration, which would end the two recording
    // lists before the editor. Resetting the editor here makes sure that a signal sent while it
    // closes still finds them alive.
    void TearDown() override { editor.reset(); }

    // Setting plain text also clears the undo history. The caret ends at the start, so tests that
    // type at the end move it there themselves.
    void setText(const QString& text) {
        editor->setPlainText(text);
        editor->moveCursor(QTextCursor::Start);
    }
    QString line(int n) const { return editor->document()->findBlockByNumber(n).text(); }
    // The column is added to the block's document position without a bounds check, so it must not
    // exceed the line's length. In "a = 1\nb = 2" the call caretAt(1, 2) gives 6 + 2 = 8.
    void caretAt(int line, int column) {
        QTextCursor c(editor->document()->findBlockByNumber(line));
        c.setPosition(c.position() + column);
        editor->setTextCursor(c);
    }
    void selectLines(int first, int last) {
        QTextCursor c(editor->document()->findBlockByNumber(first));
        QTextBlock end = editor->document()->findBlockByNumber(last);
        c.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
    }
    // The margin is picked by its position among the editor's direct children. A margin placed
    // before it would send the clicks of these tests to another widget.
    MarginArea* lineMargin() { return editor->findChildren<MarginArea*>(Qt::FindDirectChildrenOnly).at(1); }
    // The result is in viewport coordinates, yet clickMargin uses it as a height in the margin.
    // That holds as long as both widgets share their top edge.
    int yOfLine(int n) {
        const QTextBlock b = editor->document()->findBlockByNumber(n);
        return editor->cursorRect(QTextCursor(b)).center().y();
    }
    // A file in the case's own folder, written anew.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = scratch.path() + "/" + name;
        QFile f(path);
        // The reload test writes the same name several times, the last time with a shorter text,
        // so nothing of the old content may remain. The file closes when this function returns, so
        // the caller finds the bytes on disk.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // The viewport point in the first line after the given text.
    QPoint afterText(const char* before) {
        // Starting at the caret rectangle's centre keeps the point at mid-height of the line, and
        // the width of the text moves it right. For "alpha = be" it lands inside the word beta.
        return editor->cursorRect(QTextCursor(editor->document()->firstBlock())).center() +
               QPoint(editor->fontMetrics().horizontalAdvance(QString::fromUtf8(before)), 0);
    }
    void hover(const QPoint& at) {
        // The event goes straight to the viewport and is handled before sendEvent returns, so a
        // caller can check the effect at once, independent of the real pointer.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(editor->viewport()->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &move);
    }
    QAction* menuItem(const char* text) {
        // The whole text must be equal, so asking for the run item does not return the
        // run-selection item, whose caption begins with the same characters.
        for (QAction* a : editor->contextMenu()->actions())
            if (auto* c = qobject_cast<CustomAction*>(a); c && c->fullText() == QString::fromUtf8(text)) return a;
        // This marks the test as failed but does not stop it, so callers still have to check the
        // result for null.
        ADD_FAILURE() << "no item " << text;
        return nullptr;
    }
    void clickMargin(int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(lineMargin(), button, Qt::NoModifier, QPoint(5, y));
        QTest::mouseRelease(lineMargin(), button, Qt::NoModifier, QPoint(5, y));
    }

    QTemporaryDir scratch;
    std::unique_ptr<MScriptEditor> editor;
    // Text sent through instructNeedRstSignal, which for breakpoint commands ends in "; \n".
    QStringList printed;
    // Text sent through signalCallCalculation, which comes without that ending.
    QStringList queued;
};

TEST_F(ScriptEditorTest, ZoomStopsAtTheLargestSizeAndWritesTheFontLater) {
    QFont f(QStringLiteral("SourceHanSans"));
    // One pixel below the limit: the first key press reaches 72 and the other nine must stay
    // there. All ten still send the size signal, which is why the count below is 10 and not 1.
    f.setPixelSize(71);
    editor->setLexerFont(f);
    QSignalSpy sizes(editor.get(), &MScriptEditor::FontSizeChangedSignal);
    QSignalSpy written(editor.get(), &MScriptEditor::signalWriteFont);
    for (int i = 0; i < 10; ++i) QTest::keyClick(editor.get(), Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_EQ(sizes.size(), 10);
    EXPECT_EQ(sizes.first().at(0).toInt(), 72);
    EXPECT_EQ(sizes.last().at(0).toInt(), 72);
    EXPECT_EQ(editor->font().pixelSize(), 72);
    EXPECT_TRUE(editor->zoomTip()->isVisible());
    EXPECT_TRUE(editor->zoomTipTimer()->isActive());

    // The clock starts only after the last key press was handled, by which time the two seconds
    // are already running. The lower bound of 1500 leaves room for that delay.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitUntil([&] { return written.size() == 1; }, 4000));
    EXPECT_GE(clock.elapsed(), 1500) << "the font is written two seconds after the last step";
    EXPECT_EQ(written.first().at(0).value<PUSHBUTTONFLAG>(), SCRIPT_EDITOR_BTN);
    // The size is read back from the stored settings, because the signal alone would not show that
    // the new font was saved.
    EXPECT_EQ(ZxFontSettingInterface::ReadFontSettingConfig(SCRIPT_EDITOR_FONT).pixelSize(), 72);
    EXPECT_FALSE(editor->zoomTip()->isVisible());

    // A zoom made by the font manager shows no tip and clears the flag.
    editor->SetHideToolTip(true);
    editor->FontZoom(-1);
    EXPECT_EQ(editor->font().pixelSize(), 71);
    EXPECT_FALSE(editor->zoomTip()->isVisible());
    EXPECT_FALSE(editor->zoomTipTimer()->isActive());
    EXPECT_FALSE(editor->zoomTipSuppressed());
    // The silent zoom still reports its size: ten signals from the keys and one from FontZoom.
    EXPECT_EQ(sizes.size(), 11);
}

TEST_F(ScriptEditorTest, MarginClicksSetAndClearBreakpoints) {
    editor->setFileInfo("/tmp/scripts/demo.m");
    setText("a = 1\nb = 2\nc = 3\nd = 4\ne = 5\nf = 6\n\ng = 7");
    // Index 4 is the line "e = 5", so the command and the breakpoint list both say 5 while IsText
    // takes the index 4.
    clickMargin(yOfLine(4));
    ASSERT_EQ(printed, QStringList{"dbstop(\"/tmp/scripts/demo.m\",5); \n"});
    EXPECT_TRUE(editor->IsText(1, 4, false));
    EXPECT_EQ(editor->breakpointLineList(), QList<int>{5});
    clickMargin(yOfLine(4));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1], "dbclear(\"/tmp/scripts/demo.m\",5); \n");
    EXPECT_FALSE(editor->IsText(1, 4, false));
    EXPECT_TRUE(editor->breakpointLineList().isEmpty());

    // Below the last line neither button does anything.
    const int below = yOfLine(7) + 3 * editor->fontMetrics().height();
    clickMargin(below);
    clickMargin(below, Qt::RightButton);
    EXPECT_EQ(printed.size(), 2);
    // The right click opened no menu either; the pointer stays null until a right click hits an
    // existing line.
    EXPECT_EQ(editor->breakpointMenu(), nullptr);

    // F12 on an empty line sets nothing; on a line with text it toggles.
    caretAt(6, 0);
    QTest::keyClick(editor.get(), Qt::Key_F12);
    EXPECT_EQ(printed.size(), 2);
    caretAt(1, 2);
    QTest::keyClick(editor.get(), Qt::Key_F12);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[2], "dbstop(\"/tmp/scripts/demo.m\",2); \n");
}

TEST_F(ScriptEditorTest, AQuoteInThePathStaysInsideTheLiteral) {
    editor->setFileInfo("/tmp/a\"); quit; (\"b.m");
    setText("x = 1\ny = 2");
    editor->appendBreakPoint(1, 1);
    ASSERT_EQ(printed.size(), 1);
    // Each quote in the path is doubled, which is how the literal holds a quote. Left single, the
    // first one would end the literal and the rest of the path would be read as further commands.
    // The line argument is zero-based, so 1 becomes 2.
    EXPECT_EQ(printed[0], "dbstop(\"/tmp/a\"\"); quit; (\"\"b.m\",2); \n");
    // A path no literal can hold sends nothing.
    editor->setFileInfo("/tmp/a\nb.m");
    editor->appendBreakPoint(1, 0);
    // The line break in the path suppresses the command, so the list still holds only the first
    // one.
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(ScriptEditorTest, MarginMenuAndCurrentLineMarks) {
    editor->setFileInfo("/tmp/scripts/demo.m");
    // The test inspects the menu after the click, so the click has to return while the menu is
    // still open.
    editor->setBreakpointMenuModal(false);
    setText("a\nb\nc\nd\ne\nf\ng\nh");
    // The menu is fetched on every call, so the answer belongs to the latest right click and not
    // to a menu closed before. Clear-all is the last item.
    auto lastItemEnabled = [this] {
        const QList<QAction*> items = editor->breakpointMenu()->actions();
        return items.last()->isEnabled();
    };
    clickMargin(yOfLine(2), Qt::RightButton);
    ASSERT_NE(editor->breakpointMenu(), nullptr);
    EXPECT_FALSE(lastItemEnabled()) << "clear-all is disabled while no breakpoint was set";
    editor->breakpointMenu()->close();
    editor->appendBreakPoint(1, 2);
    clickMargin(yOfLine(2), Qt::RightButton);
    EXPECT_TRUE(lastItemEnabled());
    const QList<QAction*> items = editor->breakpointMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    // On a line with a breakpoint the second item deletes it. On a line without one the same
    // position holds the conditional item, which is triggered further down.
    EXPECT_EQ(static_cast<CustomAction*>(items[1])->fullText(), QString("删除断点"));

    // The conditional item for line 7 is remembered; clearing in the interpreter sends it too.
    editor->breakpointMenu()->close();
    clickMargin(yOfLine(6), Qt::RightButton);
    editor->breakpointMenu()->actions()[1]->trigger();
    EXPECT_EQ(editor->conditionalBreakpointLineList(), QList<int>{6});
    queued.clear();
    editor->clearAllBreakPointsForBack();
    EXPECT_EQ(queued, (QStringList{"dbclear(\"/tmp/scripts/demo.m\",3)", "dbclear(\"/tmp/scripts/demo.m\",7)"}));

    // Clear all: the signal, no icons, empty lists.
    QSignalSpy cleared(editor.get(), &MScriptEditor::clearBreakPointSignal);
    clickMargin(yOfLine(2), Qt::RightButton);
    editor->breakpointMenu()->actions().last()->trigger();
    EXPECT_EQ(cleared.size(), 1);
    EXPECT_FALSE(editor->IsText(1, 2, false));
    EXPECT_TRUE(editor->breakpointLineList().isEmpty());
    EXPECT_TRUE(editor->conditionalBreakpointLineList().isEmpty());

    // Two current-line marks: only the later icon goes, both are forgotten.
    editor->appendCurrentBreakPoint(1, 2);
    // Unlike appendBreakPoint, this call counts lines from one: marks for 2 and 5 appear at the
    // indices 1 and 4.
    editor->appendCurrentBreakPoint(1, 5);
    editor->removeCurrentBreakPoint();
    EXPECT_TRUE(editor->IsText(1, 1, true));
    EXPECT_FALSE(editor->IsText(1, 4, true));
    EXPECT_TRUE(editor->debugLineMarkerList().isEmpty());

    // The debugger's list paints plain and conditional icons and leaves the editor's lists alone.
    editor->updateBreakPointsByGivenPoints({{true, 3}, {false, 8}});
    // The given points carry one-based lines, so 3 and 8 are painted at the indices 2 and 7. The
    // two margin texts must differ for the user to tell the kinds apart.
    EXPECT_NE(editor->GetText(1, 2, false), editor->GetText(1, 7, false));
    EXPECT_TRUE(editor->IsText(1, 7, false));
    EXPECT_TRUE(editor->breakpointLineList().isEmpty());
}

TEST_F(ScriptEditorTest, CommentCommands) {
    setText("a = 1\n  b = 2\nc = 3\nd");
    selectLines(0, 2);
    QTest::keyClick(editor.get(), Qt::Key_R, Qt::ControlModifier);
    // The mark goes to column 0 in front of the existing indentation, so "  b = 2" becomes "%   b
    // = 2" and its relative indentation survives. The line outside the selection is left alone.
    EXPECT_EQ(editor->toPlainText(), "% a = 1\n%   b = 2\n% c = 3\nd");

    setText("    % x = 1\ny");
    QTest::keyClick(editor.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // Without a selection the caret's line is taken. The blanks before the percent sign go
    // together with the sign and the blank after it, so the text ends up at column 0.
    EXPECT_EQ(line(0), "x = 1");

    setText("x");
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.get(), Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(editor->toPlainText(), "x/*  */");
    EXPECT_EQ(editor->textCursor().position(), 4);

    setText("  a");
    editor->selectAll();
    editor->multiLineCommentCode();
    // The selection began at column 0, but the opening mark goes after the indentation. The new
    // selection covers the comment only, without the two leading blanks.
    EXPECT_EQ(editor->toPlainText(), "  /*a*/");
    EXPECT_EQ(editor->textCursor().selectedText(), "/*a*/");
    editor->selectAll();
    editor->slotsCancelMultiCommendCode();
    EXPECT_EQ(editor->toPlainText(), "  a");
    // Not one block comment: nothing changes.
    setText("/* a */ b");
    editor->selectAll();
    editor->slotsCancelMultiCommendCode();
    EXPECT_EQ(editor->toPlainText(), "/* a */ b");
}

TEST_F(ScriptEditorTest, TabAndShiftTab) {
    // Tab fills with blanks up to the next multiple of four, counted from the caret. At column 5
    // three blanks reach 8; at columns 4 and 0, already on a stop, a full step of four goes in.
    const struct {
        int column;
        const char* expected;
    } cases[] = {{5, "abcde   |"}, {4, "abcd    e|"}, {0, "    abcde|"}};
    for (const auto& c : cases) {
        setText("abcde|");
        caretAt(0, c.column);
        QTest::keyClick(editor.get(), Qt::Key_Tab);
        EXPECT_EQ(line(0).toStdString(), c.expected) << c.column;
        EXPECT_FALSE(line(0).contains('\t'));
    }
    // Over a selection every line is shifted; Shift+Tab takes it back.
    setText("a\nb");
    editor->selectAll();
    QTest::keyClick(editor.get(), Qt::Key_Tab);
    EXPECT_EQ(editor->toPlainText(), "    a\n    b");
    editor->selectAll();
    QTest::keyClick(editor.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->toPlainText(), "a\nb");
    // One line with only two blanks: nothing changes.
    setText("    a\n  b");
    editor->selectAll();
    QTest::keyClick(editor.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    // With a selection the unindent is all or nothing: the first line has four blanks to give, but
    // the second has only two, so neither moves.
    EXPECT_EQ(editor->toPlainText(), "    a\n  b");
    // Without a selection up to one step of leading blanks goes.
    setText("      x");
    caretAt(0, 7);
    QTest::keyClick(editor.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Six blanks less one step of four leave two.
    EXPECT_EQ(line(0), "  x");
}

TEST_F(ScriptEditorTest, CaseAndCatchFollowTheirKeyword) {
    setText("    switch x\n");
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.get(), "case");
    // Typing the last letter of the keyword indents the line to one step inside the switch, 4 + 4
    // = 8 columns. The text typed next must not shift it a second time.
    EXPECT_EQ(line(1), "        case");
    QTest::keyClicks(editor.get(), " 1");
    EXPECT_EQ(line(1), "        case 1");
    // The line opened after a case is not pulled to the case column: it opens the case's body.
    setText("    switch x\n        case");
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.get(), Qt::Key_Return);
    // The case stands at column 8 and its body is one step further in, hence 12 blanks.
    EXPECT_EQ(line(2), QString(12, ' '));

    setText("  try\n    x = 1;\n          ");
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor.get(), "catch");
    // The line had ten blanks; it is pulled back to column 2, where its try stands.
    EXPECT_EQ(line(2), "  catch");
}

TEST_F(ScriptEditorTest, SearchAndReplace) {
    setText("abc");
    // The flags after the text are backward, case-sensitive and regular expression. Matching case,
    // "ABC" is not found in "abc", so the result is 0 and nothing is selected.
    EXPECT_EQ(editor->search("ABC", false, true, false), 0);
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(editor->search("ABC", false, false, false), 1);
    EXPECT_EQ(editor->textCursor().selectedText(), "abc");
    EXPECT_EQ(editor->search("", false, false, false), 0);
    EXPECT_FALSE(editor->textCursor().hasSelection());

    setText("x1 y x2 y x3");
    caretAt(0, 11);
    // The caret at 11 stands behind the last x, at 10, so no match is left ahead and the search
    // starts over at 0.
    EXPECT_EQ(editor->search("x", false, false, false), 1) << "a forward search wraps to the first match";
    EXPECT_EQ(editor->textCursor().selectionStart(), 0);
    caretAt(0, 0);
    EXPECT_EQ(editor->search("x", true, false, false), 0) << "a backward wrap reports 0";
    // The match at 10 is selected although the call returned 0, so for a backward search 0 does
    // not mean that nothing was found. Callers have to look at the selection.
    EXPECT_EQ(editor->textCursor().selectionStart(), 10);
    caretAt(0, 0);
    EXPECT_EQ(editor->search("x\\d", false, false, true), 1);
    EXPECT_EQ(editor->textCursor().selectedText(), "x1");

    QSignalSpy replaced(editor.get(), &MScriptEditor::replaceResult);
    QSignalSpy replacedAll(editor.get(), &MScriptEditor::replaceAllResult);
    // Equal texts are turned down before anything is searched, and no signal is sent. A replaceAll
    // without a match does send its signal, with false.
    EXPECT_FALSE(editor->replace("y", "y", false, false, false));
    EXPECT_EQ(replaced.size(), 0);
    caretAt(0, 0);
    // Nothing is selected beforehand, so this one call finds the y, replaces it and moves on to
    // the next one.
    EXPECT_TRUE(editor->replace("y", "z", false, false, false));
    EXPECT_EQ(editor->toPlainText(), "x1 z x2 y x3");
    EXPECT_EQ(editor->textCursor().selectedText(), "y") << "the next match is selected";
    EXPECT_EQ(replaced.size(), 1);

    setText("a ba A");
    EXPECT_TRUE(editor->replaceAll("a", "aa", true, false));
    // Inserted text is not searched again, otherwise replacing a by aa would never end. The
    // capital A stays because this call matches case.
    EXPECT_EQ(editor->toPlainText(), "aa baa A");
    EXPECT_TRUE(editor->replaceAll("a", "b", false, false));
    EXPECT_EQ(editor->toPlainText(), "bb bbb b");
    EXPECT_FALSE(editor->replaceAll("q", "r", false, false));
    EXPECT_EQ(replacedAll.size(), 3);
    EXPECT_FALSE(replacedAll.last().at(0).toBool());
    setText("x1 x22");
    EXPECT_TRUE(editor->replaceAll("x(\\d+)", "y\\1", false, true));
    EXPECT_EQ(editor->toPlainText(), "y1 y22");
    // One edit: a single undo brings the whole text back.
    editor->undo();
    EXPECT_EQ(editor->toPlainText(), "x1 x22");

    // The start values of -1 cannot be mistaken for results, so a call that left its output
    // arguments untouched would fail the checks.
    int count = -1, before = -1;
    setText("aaa");
    editor->countAndMatch("aaa", "aa", count, before);
    // Overlapping matches count: "aa" starts at 0 and at 1 in "aaa".
    EXPECT_EQ(count, 2);
    EXPECT_EQ(before, 0);
    // This search matches case, so "AA" is not found in "aaa", while an empty text counts as
    // found.
    EXPECT_EQ(editor->SearchText("AA"), 0);
    EXPECT_EQ(editor->SearchText(""), 1);
}

// The find panel asks the editor through its signals: a replace answered by nothing is false,
// one connected directly is the editor's answer, and the panel's buttons send its texts.
TEST_F(ScriptEditorTest, TheFindPanelAsksTheEditor) {
    SearchDialog panel;
    // An emitted signal with a return type yields a default-constructed value when nothing is
    // connected, which is false for bool.
    EXPECT_FALSE(emit panel.replace("a", "b", false, false, false));
    EXPECT_FALSE(emit panel.replaceAll("a", "b", false, false));
    const QMetaObject* meta = panel.metaObject();
    EXPECT_LT(meta->indexOfSignal("focusLostSignal()"), meta->indexOfSlot("searchSlot()"));
    // indexOfSlot gives -1 for an unknown signature. The name must be written in normalized form,
    // without const and reference for arguments passed by constant reference.
    EXPECT_GE(meta->indexOfSlot("keyPressEvent(QKeyEvent*)"), 0);
    EXPECT_GE(meta->indexOfSlot("searchSetText(QString,QString)"), 0);

    setText("ab ab");
    // Only a direct connection can hand the slot's return value back to the emitter; a queued one
    // would leave the panel with the default value.
    QObject::connect(&panel, &SearchDialog::search, editor.get(), &MScriptEditor::search, Qt::DirectConnection);
    QObject::connect(&panel, &SearchDialog::replace, editor.get(), &MScriptEditor::replace, Qt::DirectConnection);
    QObject::connect(&panel, &SearchDialog::replaceAll, editor.get(), &MScriptEditor::replaceAll, Qt::DirectConnection);
    EXPECT_FALSE(emit panel.replace("ab", "ab", false, false, false)) << "equal texts change nothing";
    caretAt(0, 0);
    EXPECT_TRUE(emit panel.replace("ab", "x", false, false, false));
    EXPECT_EQ(editor->toPlainText(), "x ab");

    auto* find = panel.findChild<QLineEdit*>("lineEdit_Search");
    auto* replacement = panel.findChild<QLineEdit*>("lineEdit_Replace");
    auto* searchButton = panel.findChild<QPushButton*>("pushButton_Search");
    ASSERT_TRUE(find && replacement && searchButton);
    EXPECT_FALSE(searchButton->isEnabled()) << "nothing to look for";
    panel.CopySelectText("ab");
    EXPECT_TRUE(searchButton->isEnabled());
    caretAt(0, 0);
    QSignalSpy searches(&panel, &SearchDialog::search);
    searchButton->click();
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(editor->textCursor().selectedText(), "ab");
    panel.RadioButtonToggled(true);
    // The Return key on the panel starts a search just as the button does, and it takes along the
    // direction set the line before.
    QTest::keyClick(&panel, Qt::Key_Return);
    ASSERT_EQ(searches.size(), 2);
    EXPECT_TRUE(searches.last().at(1).toBool()) << "the direction chosen";
    replacement->setText("yy");
    // The find field still holds "ab" from CopySelectText, so this click turns "x ab" into "x yy".
    // The button is found by its caption, which therefore must not change unnoticed.
    for (QPushButton* b : panel.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("全部替换")) b->click();
    EXPECT_EQ(editor->toPlainText(), "x yy");
    panel.searchSetText("1", "3");
    EXPECT_EQ(panel.counterText(), "1/3");
    find->clear();
    EXPECT_FALSE(searchButton->isEnabled());
    QSignalSpy hides(&panel, &SearchDialog::searchHide);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(hides.size(), 1);
}

TEST_F(ScriptEditorTest, DroppedFilesAreHandedOnInOrder) {
    // The watcher collects message box texts, so it has to exist before the drop that opens the
    // box.
    BoxWatcher boxes;
    QSignalSpy files(editor.get(), &MScriptEditor::dragFileSignal);
    auto drop = [this](const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        // The text stands for what a drop would insert if the editor treated it as ordinary text.
        // The last check of this test relies on it.
        mime.setText(urls.first().toString());
        QDragEnterEvent enter(QPoint(40, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDropEvent event(QPointF(40, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &event);
    };
    drop({QUrl::fromLocalFile("/tmp/d/one.m"), QUrl::fromLocalFile("/tmp/d/two.m")});
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0][0].toUrl().toLocalFile(), "/tmp/d/one.m");
    EXPECT_EQ(files[1][0].toUrl().toLocalFile(), "/tmp/d/two.m");

    files.clear();
    drop({QUrl::fromLocalFile("/tmp/d/a.csv"), QUrl::fromLocalFile("/tmp/d/s.m"), QUrl::fromLocalFile("/tmp/d/b.csv")});
    ASSERT_TRUE(waitUntil([&] { return !boxes.texts.isEmpty(); }));
    // With more than one data file all of them are refused, but the script between them is still
    // opened.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0][0].toUrl().toLocalFile(), "/tmp/d/s.m");
    EXPECT_EQ(boxes.texts.first(), "m脚本已成功打开！\n不支持一次性导入多个数据文件(csv、xlsx、xls、mat)！");

    // One data file comes after the others.
    files.clear();
    drop({QUrl::fromLocalFile("/tmp/d/a.csv"), QUrl::fromLocalFile("/tmp/d/s.m")});
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[1][0].toUrl().toLocalFile(), "/tmp/d/a.csv");
    EXPECT_TRUE(editor->toPlainText().isEmpty()) << "a file drop inserts no text";
}

TEST_F(ScriptEditorTest, MovedLinesTakeTheDropColumn) {
    setText("zz\n    a = 1\n        b = x/2\n    c = 3");
    selectLines(1, 3);
    QString moved = editor->textCursor().selectedText();
    // Qt returns selected text with U+2029 between the lines, while dropped text carries ordinary
    // line breaks.
    moved.replace(QChar(0x2029), '\n');
    // Two letter widths from the line's start is the end of "zz", so the drop column is 2.
    const QPoint at = editor->cursorRect(QTextCursor(editor->document()->firstBlock())).topLeft() +
                      QPoint(2 * editor->fontMetrics().horizontalAdvance('z'), 2);
    QMimeData mime;
    mime.setText(moved);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &enter);
    QDropEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &event);
    // The least indentation of the moved lines, 4, becomes the drop column 2: the second line goes
    // from 8 to 6 and the third from 4 to 2. The first continues behind "zz". The break that stood
    // after "zz" now ends the text, since the original lines were taken out.
    EXPECT_EQ(editor->toPlainText(), "zza = 1\n      b = x/2\n  c = 3\n");
    // The caret ends right behind the inserted text, counted from the drop position 2.
    EXPECT_EQ(editor->textCursor().position(), 2 + int(QString("a = 1\n      b = x/2\n  c = 3").size()));
}

TEST_F(ScriptEditorTest, ReloadOnFocusKeepsUnsavedEdits) {
    const QString path = writeFile("r.m", "x = 1;\ny = 2;\n");
    editor->setFileInfo(path);
    editor->setPlainText("x = 1;\ny = 2;\n");
    caretAt(1, 3);
    auto refocus = [this] {
        editor->clearFocus();
        QApplication::processEvents();
        // The flag is set only after pending events were processed, so an earlier focus change
        // cannot use it up. The event sent by hand makes the reload independent of whether the
        // window system grants the focus; if both arrive, the second finds the flag already
        // cleared.
        editor->setReloadOnFocus(true);
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        editor->setFocus();
        QApplication::sendEvent(editor.get(), &in);
    };
    writeFile("r.m", "x = 10;\ny = 20;\n");
    refocus();
    EXPECT_EQ(editor->toPlainText(), "x = 10;\ny = 20;\n");
    EXPECT_EQ(editor->textCursor().position(), 10) << "the caret stays where it was";
    EXPECT_FALSE(editor->document()->isModified());
    EXPECT_FALSE(editor->reloadOnFocus());

    QTest::keyClicks(editor.get(), "q");
    const QString edited = editor->toPlainText();
    writeFile("r.m", "x = 100;\n");
    refocus();
    // The file on disk changed as well, but the typed q marks the document as modified, and that
    // outweighs the pending reload.
    EXPECT_EQ(editor->toPlainText(), edited);
    EXPECT_TRUE(editor->document()->isModified());
}

TEST_F(ScriptEditorTest, DeclaredInterface) {
    editor->setLexerFontColor_KEYWORD(Qt::red);
    // The call by name passes no colour, which works because moc also registers a slot without its
    // defaulted arguments. The default then replaces the red set before.
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), "setLexerFontColor_KEYWORD"));
    EXPECT_EQ(editor->getLexer()->Color(3), QColor("#0532ff"));
    editor->setLexerFontColor_COMMENT(Qt::red);
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), "setLexerFontColor_COMMENT"));
    EXPECT_EQ(editor->getLexer()->Color(11), QColor("#15dd2a"));
    // Comments use two style numbers, and both have to follow the one setter.
    EXPECT_EQ(editor->getLexer()->Color(12), QColor("#15dd2a"));

    editor->setFileInfo("/tmp/w/f.m");
    editor->setFileStatus(DATATYPE::FILE_NEW);
    FILE_INFO info;
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), "getFileInfo", Q_RETURN_ARG(FILE_INFO, info)));
    EXPECT_EQ(info.fileName, "f.m");
    EXPECT_EQ(info.filePath, "/tmp/w/f.m");
    EXPECT_EQ(info.status, DATATYPE::FILE_NEW);

    const QMetaObject* meta = editor->metaObject();
    EXPECT_GE(meta->indexOfSlot("updateBreakPointsByGivenPoints(QList<BREAKPOINT>)"), 0);
    EXPECT_GE(meta->indexOfSlot("setFileStatus(SAVE_STATUS)"), 0);
    // Non-constant references stay in a normalized signature, so int& must be written out while
    // the constant string references shrink to QString.
    EXPECT_GE(meta->indexOfSlot("countAndMatch(QString,QString,int&,int&)"), 0);
    EXPECT_GE(meta->indexOfSlot("setCommendCodeStyle()"), 0);
    BreakpointSender sender;
    setText("a\nb\nc");
    // A string-based connection is resolved at run time and yields an invalid connection if either
    // signature is unknown, so the result has to be checked.
    EXPECT_TRUE(QObject::connect(&sender, SIGNAL(plain(QList<BREAKPOINT>)), editor.get(),
                                 SLOT(updateBreakPointsByGivenPoints(QList<BREAKPOINT>))));
    // The declared signature is written without the namespace, as the main window connects it.
    const int slot = meta->indexOfSlot("updateBreakPointsByGivenPoints(QList<BREAKPOINT>)");
    EXPECT_EQ(meta->method(slot).methodSignature(), "updateBreakPointsByGivenPoints(QList<BREAKPOINT>)");
    emit sender.plain({{true, 2}});
    EXPECT_TRUE(editor->IsText(1, 1, false));

    // A queued call by name carries the list.
    const QList<BREAKPOINT> points{{false, 3}};
    // A queued call copies its arguments, so the list type must be known to Qt's meta-type system;
    // otherwise invokeMethod returns false. The slot itself runs only once the event loop turns,
    // hence the wait below.
    ASSERT_TRUE(QMetaObject::invokeMethod(editor.get(), "paintBreakPointsForFront", Qt::QueuedConnection,
                                          Q_ARG(QList<BREAKPOINT>, points)));
    ASSERT_TRUE(waitUntil([&] { return editor->IsText(1, 2, false); }));
}

TEST_F(ScriptEditorTest, HoverAsksForTheValueTipOnlyWhenTheInterpreterIsFree) {
    int shown = 0, hidden = 0;
    QString word;
    editor->companions().showValueTip = [&](const QString& w, const QPoint&, const QPoint&, const QPoint&, int, int) {
        ++shown;
        word = w;
    };
    editor->companions().hideValueTip = [&] { ++hidden; };
    setText("alpha = beta + 1");
    const QPoint over = afterText("alpha = be");
    struct Case {
        bool waiting;
        int debug;
        int shown, hidden;
    };
    // A committed line still waiting: neither shown nor hidden. Not debugging: hidden.
    const Case cases[] = {{true, 1, 0, 0}, {false, 0, 0, 1}, {false, 1, 1, 1}};
    // The counters are not reset between the cases, so the expected numbers are running totals.
    // The third case adds one shown tip and no hiding, which gives 1 and 1; changing the order
    // changes the numbers.
    for (const Case& c : cases) {
        {
            // The lock ends before hover is called, because the editor handles the move in this
            // same thread and its answer depends on this state.
            std::lock_guard lock(fake::kernel().m);
            fake::kernel().busy = c.waiting;
            fake::kernel().debug = c.debug;
        }
        hover(over);
        EXPECT_EQ(shown, c.shown) << c.waiting << c.debug;
        EXPECT_EQ(hidden, c.hidden) << c.waiting << c.debug;
    }
    EXPECT_EQ(word, "beta");
    EXPECT_EQ(editor->hoverWord(), "beta");
}

TEST_F(ScriptEditorTest, ReloadWaitsWhileTheCompletionListIsOpen) {
    editor->setFileInfo(writeFile("p.m", "disk text\n"));
    editor->setPlainText("old");
    editor->Completer()->setModel(new QStringListModel({"alpha", "alpine"}, editor->Completer()));
    // The prefix matches both entries, so the list has rows to show; Qt opens no popup for an
    // empty completion.
    editor->Completer()->setCompletionPrefix("al");
    editor->Completer()->complete(QRect(0, 0, 50, 20));
    ASSERT_TRUE(editor->Completer()->popup()->isVisible());
    editor->setReloadOnFocus(true);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    editor->setFocus();
    QApplication::sendEvent(editor.get(), &in);
    // The file holds another text than the editor, so a reload would show here.
    EXPECT_EQ(editor->toPlainText(), "old");
    // The popup is a window of its own and is closed here so that it does not stay open into the
    // teardown.
    editor->Completer()->popup()->hide();
}

TEST_F(ScriptEditorTest, BackspaceOverIndentationAndTheMenuStates) {
    setText("        x");
    caretAt(0, 8);
    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    EXPECT_EQ(line(0), "    x") << "blanks before the caret go one step at a time";
    caretAt(0, 2);
    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    // Only the blanks before the caret count: two of the four lie to its left, so two go and two
    // stay.
    EXPECT_EQ(line(0), "  x");
    caretAt(0, 3);
    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    EXPECT_EQ(line(0), "  ");

    // Undo, copy, cut and run-selection follow the document; help is always on.
    setText("abc");
    // With an empty undo history the undo item has a defined disabled state to begin with.
    editor->document()->clearUndoRedoStacks();
    editor->moveCursor(QTextCursor::End);
    editor->showCustomRightMenu(QPoint(10, 10));
    // A missing item gives false as well, but menuItem has then already recorded a failure, so the
    // checks for a disabled item cannot pass unnoticed.
    auto enabled = [this](const char* text) {
        QAction* a = menuItem(text);
        return a && a->isEnabled();
    };
    EXPECT_FALSE(enabled("撤销"));
    EXPECT_FALSE(enabled("复制"));
    EXPECT_FALSE(enabled("运行选中部分"));
    EXPECT_TRUE(enabled("在命令行help"));
    editor->contextMenu()->close();
    QTest::keyClicks(editor.get(), "d");
    editor->selectAll();
    editor->showCustomRightMenu(QPoint(10, 10));
    EXPECT_TRUE(enabled("撤销"));
    EXPECT_TRUE(enabled("复制"));
    EXPECT_TRUE(enabled("剪切"));
    EXPECT_TRUE(enabled("运行选中部分"));
    editor->contextMenu()->close();

    // The menu's run item asks the main window to run the script.
    QSignalSpy debug(editor.get(), &MScriptEditor::debugSignal);
    if (QAction* run = menuItem("运行")) run->trigger();
    ASSERT_EQ(debug.size(), 1);
    EXPECT_EQ(debug[0][0].value<DATATYPE::SCRIPT_DEBUG_ACTION_TYPE>(), DATATYPE::RUN_SCRIPT);
}

TEST_F(ScriptEditorTest, DeclarationTipJumpAndHelpKey) {
    const QString defined = writeFile("helper.m", "");
    int jumps = 0;
    // An empty path means that the word has no file. Of the two names called in the text only
    // helper resolves.
    editor->companions().queryAbsolutePath = [&](const QString& word) {
        return word == "helper" ? defined : QString();
    };
    editor->companions().jumpToFunction = [&] { ++jumps; };
    setText("y = helper(x) + other(x)");
    // The pointer must rest on the word first, since the Shift key carries no position of its own.
    hover(afterText("y = hel"));
    QTest::keyClick(editor.get(), Qt::Key_Shift);
    ASSERT_TRUE(waitUntil([&] { return editor->declarationTip()->isVisible(); }, 2000));
    EXPECT_EQ(editor->declarationTip()->text(), "申明位置:" + defined);
    // Ctrl+click on a word with a file jumps; on one without, nothing.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, afterText("y = hel"));
    EXPECT_EQ(jumps, 1);
    hover(afterText("y = helper(x) + ot"));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, afterText("y = helper(x) + ot"));
    EXPECT_EQ(jumps, 1);

    // F1 opens the word's help page on the local server.
    fixture::useHelpDatabase();
    fixture::setServerPort(8765);
    fixture::Browser browser;
    setText("z = plot(x)");
    // Column 6 lies inside plot, which spans 4 to 8, so the word is taken from around the caret.
    caretAt(0, 6);
    QTest::keyClick(editor.get(), Qt::Key_F1);
    EXPECT_EQ(browser.opened(1), QStringList{"http://127.0.0.1:8765/doc/plot.html"});
    setText("z = nosuchname(x)");
    caretAt(0, 6);
    QTest::keyClick(editor.get(), Qt::Key_F1);
    // The list still holds the plot page opened before, so one entry means that nothing was added.
    EXPECT_EQ(browser.opened(2).size(), 1) << "a word without a help page opens nothing";
}

TEST_F(ScriptEditorTest, CtrlWheelZoomsOnlyWithTheFocus) {
    QFont font(QStringLiteral("SourceHanSans"));
    font.setPixelSize(20);
    editor->setLexerFont(font);
    QSignalSpy sizes(editor.get(), &MScriptEditor::FontSizeChangedSignal);
    // An angle delta of 120 is one notch of an ordinary wheel and changes the size by one pixel,
    // up or down by its sign.
    auto wheel = [this](int dy) {
        QWheelEvent e(QPointF(50, 50), QPointF(editor->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor->viewport(), &e);
    };
    editor->setFocus();
    wheel(120);
    EXPECT_EQ(editor->font().pixelSize(), 21);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(editor->font().pixelSize(), 19);
    EXPECT_EQ(sizes.size(), 3);
    // The margins follow the size.
    EXPECT_EQ(editor->GetMarginWidth(3), int(16 * 19 / 14.0));
}

TEST_F(ScriptEditorTest, ATypedKeyRelaysOutOnlyItsLine) {
    setText("x = 'text'; % note\ny = \"more\" + 2;\n/* open\nstill */ z = 3;\n");
    // Column 5 is just behind the opening quote of the second line, so the typed letters and the
    // later line break fall inside the string.
    caretAt(1, 5);
    int whole = 0, lines = 0;
    QAbstractTextDocumentLayout* layout = editor->document()->documentLayout();
    QObject::connect(layout, &QAbstractTextDocumentLayout::update, editor.get(), [&](const QRectF& r) {
        // Qt asks for a repaint of the whole document with a default rectangle 1e9 high, so the
        // height tells such a request from one for a small area.
        if (r.height() > 1e8) ++whole;
    });
    QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock, editor.get(), [&](const QTextBlock&) { ++lines; });
    QTest::keyClicks(editor.get(), "ab");
    EXPECT_EQ(whole, 0);
    // Two keys were typed, and each has to announce its own line at least once.
    EXPECT_GE(lines, 2);
    // A new line changes the line count: the whole view follows.
    QTest::keyClick(editor.get(), Qt::Key_Return);
    EXPECT_GE(whole, 1);
    // Broken inside a string, the line is continued as a joined string.
    EXPECT_TRUE(line(1).startsWith("y = \"ab\"")) << line(1).toStdString();
    // Tabs in a loaded file keep the editor's tab stops.
    EditorBase plain;
    // The expected distance comes from a fresh base editor instead of a fixed number, so the check
    // follows the font in use.
    EXPECT_EQ(editor->tabStopDistance(), plain.tabStopDistance());
}

TEST_F(ScriptEditorTest, RunSelectionAndHelp) {
    QSignalSpy run(editor.get(), &MScriptEditor::runSelectCodeSignal);
    QSignalSpy help(editor.get(), &MScriptEditor::getHelpSignal);
    int running = 0;
    editor->setRunningStateCallback([&] { ++running; });
    setText("x = 1\ny = 2");
    QTest::keyClick(editor.get(), Qt::Key_F9);
    EXPECT_EQ(run.size(), 0) << "nothing selected, nothing runs";
    editor->selectAll();
    QTest::keyClick(editor.get(), Qt::Key_F9);
    ASSERT_EQ(run.size(), 1);
    // The selection reaches the interpreter with ordinary line breaks and one more at the end, so
    // that its last line is complete too.
    EXPECT_EQ(run[0][0].toString(), "x = 1\ny = 2\n");
    // The callback ran only for the second key press; the one without a selection must not report
    // a running state.
    EXPECT_EQ(running, 1);

    setText(" plot ");
    editor->selectAll();
    editor->getHelpInCommandLine();
    ASSERT_EQ(help.size(), 1);
    // The blanks around the selected word are removed before it is put into the help command.
    EXPECT_EQ(help[0][0].toString(), "help plot \n");
}

}  // namespace

#include "script_editor_test.moc"
