// The command window against the fake kernel: prompts, keys, the request list and the output drain.
#include "fake_kernel.hpp"

#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/command_highlighter.hpp"
#include "wait_until.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/interactive_module.hpp>

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a reset fake kernel, its own data folder and a visible editor. Tests act from
// two sides: type() and enter() play the user, while output() and complete() emit the module's
// signals as a running command would. Output for a running request is buffered and drawn later, so
// tests call drain() or wait before they compare text.
class CommandEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, so the fake is installed by the first test
        // and kept for the rest; the comma expression merely gives the variable a value.
        static const bool installed = (fake::install(), true);
        (void)installed;
        // The reset has to come before the editor is built, because the constructor picks its
        // prompt and run state from the kernel.
        fake::kernel().reset();
        // A failed assertion here leaves editor null and skips the test body. TearDown still runs,
        // and resetting an empty pointer does nothing.
        ASSERT_TRUE(data.isValid());
        fake::setDataDir(data.path().toStdString());
        zelv::bridge::SetOldStateIn(false);
        editor = std::make_unique<KRN::CommandEditor>();
        editor->resize(600, 300);
        editor->show();
    }
    void TearDown() override { editor.reset(); }

    QString text() const { return editor->toPlainText(); }
    QString lastLine() const { return editor->document()->lastBlock().text(); }
    void type(const QString& s) { QTest::keyClicks(editor.get(), s); }
    void enter() { QTest::keyClick(editor.get(), Qt::Key_Return); }
    InteractiveModule* module() { return Communicate::getInteractInstance(); }
    // Takes the id from the newest queued request, so call it after enter() and before complete().
    // It returns -1 when nothing is queued, which is also the id used for output that belongs to
    // no request.
    int lastRequestId() {
        const auto queue = module()->GetInteractiveStructQueue();
        return queue.isEmpty() ? -1 : queue.last()->requestId;
    }
    void output(int request, int channel, const QString& text) {
        // The record takes the channel before the request, the reverse of this helper's own
        // parameters.
        InteractiveStruct record(channel, request, -1, -1, 0, text);
        emit module()->signalSendInteractiveStruct(record);
    }
    void complete(int request) { emit module()->signalCompleteNumber(request); }
    // Runs the output timer until the buffer is empty.
    void drain() {
        // qWait runs the event loop so the output timer can fire. The loop gives up after 200
        // waits of 12 ms, about 2.4 s, without failing; the caller's text comparison then reports
        // what is left.
        for (int i = 0; i < 200 && !editor->outputBuffer().isEmpty(); ++i) QTest::qWait(12);
    }

    QTemporaryDir data;
    // Declared after data, so the editor is destroyed before the temporary folder is deleted even
    // if TearDown did not run.
    std::unique_ptr<KRN::CommandEditor> editor;
};

// The run states seen in these tests are 0 at the normal prompt, 1 at the K prompt, 2 while an
// answer is awaited and 3 while a command runs. A set app value suppresses the prompt text, even
// when uprompt holds one, and still gives state 2.
TEST_F(CommandEditorTest, PromptFollowsTheInterpreterState) {
    struct Case {
        bool isUprompt;
        int app, debug;
        const char* uprompt;
        const char* shown;
        int runState;
    };
    const Case cases[] = {
        {false, 0, 0, "", ">> ", 0},
        {false, 0, 1, "", "K>> ", 1},
        {true, 0, 0, "name? ", "name? ", 2},
        {true, 1, 0, "name? ", "", 2},
        {false, 1, 0, "", "", 2},
    };
    for (const Case& c : cases) {
        {
            // The lock covers only the setup and ends before the editor is built, so the
            // constructor can read the kernel without meeting a mutex that this thread still
            // holds.
            std::lock_guard lock(fake::kernel().m);
            fake::kernel().isUprompt = c.isUprompt;
            fake::kernel().app = c.app;
            fake::kernel().debug = c.debug;
            fake::kernel().uprompt = c.uprompt;
        }
        // The fixture's editor was built from the reset state, so each row needs a new one.
        KRN::CommandEditor fresh;
        EXPECT_EQ(fresh.toPlainText(), QString::fromUtf8(c.shown)) << c.shown;
        EXPECT_EQ(fresh.runState(), c.runState) << c.shown;
        // Input begins right after the prompt, which means position 0 when no prompt is shown.
        EXPECT_EQ(fresh.inputStart(), fresh.toPlainText().size());
    }
}

TEST_F(CommandEditorTest, EnterOnEmptyInputWhileAnsweringSendsOneSpace) {
    {
        std::lock_guard lock(fake::kernel().m);
        // Set before the editor is built, so it starts in state 2 with no prompt.
        fake::kernel().app = 1;
    }
    KRN::CommandEditor answering;
    answering.show();
    QTest::keyClick(&answering, Qt::Key_Return);
    EXPECT_EQ(answering.runState(), 3);
    // The line reaches the kernel some time after the key press, so the test polls for it instead
    // of checking at once.
    ASSERT_TRUE(waitUntil([] { return fake::kernel().committed().size() == 1; }));
    EXPECT_EQ(fake::kernel().committed()[0], " \n");
}

TEST_F(CommandEditorTest, TypingInTheOutputLandsAtTheLastInputPosition) {
    type("abc");
    QTest::keyClick(editor.get(), Qt::Key_Left);
    // The prompt takes positions 0 to 2, so after abc and one step left the cursor is at 5,
    // between b and c. The editor must remember this place when the cursor is later put into the
    // output.
    const int inputPos = editor->textCursor().position();
    QTextCursor c = editor->textCursor();
    c.setPosition(0);
    editor->setTextCursor(c);
    type("X");
    // X goes to the remembered position 5 and not to 0 where the cursor stood, and the cursor ends
    // behind it at 6.
    EXPECT_EQ(lastLine(), ">> abXc");
    EXPECT_EQ(editor->textCursor().position(), inputPos + 1);
    // Backspace right behind the prompt leaves the prompt alone.
    c.setPosition(editor->inputStart());
    editor->setTextCursor(c);
    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    EXPECT_EQ(lastLine(), ">> abXc");
}

TEST_F(CommandEditorTest, LinesReachTheInterpreterOrTheDesktopAndAllReachTheHistory) {
    QSignalSpy pathtool(editor.get(), &KRN::CommandEditor::signalOpenPathManagement);
    type("pathtool");
    enter();
    EXPECT_EQ(pathtool.count(), 1);
    // The desktop handles this command itself, so a new prompt is there at once without any reply
    // from the kernel.
    EXPECT_EQ(lastLine(), ">> ");
    type("quit;");
    enter();
    ASSERT_TRUE(waitUntil([] { return fake::kernel().committed().size() == 1; }));
    // Being the first committed line also proves that pathtool never went to the kernel, although
    // the history below holds both.
    EXPECT_EQ(fake::kernel().committed()[0], "quit;\n");
    EXPECT_EQ(editor->runState(), 3);

    QFile history(KRN::CommandEditor::historyPath());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(history.readAll()).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("%-- ") && lines[0].endsWith(" --%")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "pathtool");
    EXPECT_EQ(lines[2], "quit;");
    // The stamp line is written once and shared by both commands, not repeated for each.
    EXPECT_EQ(lines.filter("%--").size(), 1);
}

TEST_F(CommandEditorTest, CtrlCWhileIdleKeepsTheLineAndStartsAFreshPrompt) {
    type("half typed");
    QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(text(), ">> half typed\n>> ");
    // The text is now 17 characters long and input starts at 17, so the abandoned line belongs to
    // the output and can no longer be edited.
    EXPECT_EQ(editor->inputStart(), text().size());
    EXPECT_TRUE(fake::kernel().committed().empty());
}

TEST_F(CommandEditorTest, RunningRequestShowsItsOutputByChannelAndIdThenPrompts) {
    type("disp(1)");
    enter();
    const int id = lastRequestId();
    ASSERT_GE(id, 0);
    output(id, 0, "1\n");
    // Channel 3 is dropped even though its request id matches; channels 0 and 1 are shown.
    output(id, 3, "never shown\n");
    output(id, 1, "warn\n");
    // Completion arrives while output is still buffered. The prompt must wait for that output,
    // which is why it comes last in the expected text.
    complete(id);
    drain();
    EXPECT_EQ(text(), ">> disp(1)\n1\nwarn\n>> ");
    EXPECT_EQ(editor->runState(), 0);
    // The warning is drawn orange.
    QTextCursor c(editor->document());
    // charFormat() describes the character before the cursor, so one is added to land behind the
    // w.
    c.setPosition(text().indexOf("warn") + 1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(230, 81, 0));
}

TEST_F(CommandEditorTest, TheFinishedRequestsPromptNeedsNoTimerTick) {
    type("x = 1;");
    enter();
    const int id = lastRequestId();
    ASSERT_GE(id, 0);
    output(id, 0, "shown\n");
    complete(id);
    // Posted events only: no timer fires here.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    EXPECT_EQ(text(), ">> x = 1;\nshown\n>> ");
    EXPECT_EQ(editor->runState(), 0);
}

// A pass is limited both by characters and by lines, and whichever limit is met first ends it. The
// two texts below each reach a different one.
TEST_F(CommandEditorTest, LongOutputArrivesInChunksOnSuccessivePasses) {
    type("x");
    enter();
    const int id = lastRequestId();
    // Each pass of the drain is one insertion; a timer that fires between two passes shows that
    // the event loop ran between them.
    QList<int> sizes;
    int beats = 0;
    QList<int> beatsAtPass;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++beats; });
    // An interval of 0 fires on each turn of the event loop, so the counter works as a clock for
    // those turns.
    beat.start(0);
    // The third argument of contentsChange is the number of characters added, which gives the size
    // of a pass.
    QObject::connect(editor->document(), &QTextDocument::contentsChange, editor.get(), [&](int, int, int added) {
        sizes << added;
        beatsAtPass << beats;
    });
    const auto drainOf = [&](const QString& text) {
        sizes.clear();
        beatsAtPass.clear();
        // Counts characters before the output, so the loop below can tell from the growth alone
        // when the whole text has arrived.
        const int start = editor->document()->characterCount();
        output(id, 0, text);
        EXPECT_EQ(editor->outputBuffer().size(), 1) << "drawn before the event loop ran";
        for (int i = 0; i < 1000 && editor->document()->characterCount() - start < text.size(); ++i) QTest::qWait(2);
        EXPECT_EQ(beatsAtPass.size(), sizes.size());
        // The beat count must rise strictly between passes. Equal counts would mean that two
        // chunks were inserted in one go while the window could not respond.
        for (int i = 1; i < beatsAtPass.size(); ++i) EXPECT_GT(beatsAtPass[i], beatsAtPass[i - 1]) << "pass " << i;
        return sizes;
    };
    // One line without breaks meets only the character limit of 100000, leaving 50000 for the
    // third pass.
    EXPECT_EQ(drainOf(QString(250000, 'a')), (QList<int>{100000, 100000, 50000}));

    // Short lines: a pass carries at most 3000 of them, and none is lost or reordered.
    QString lines;
    // Each line is a digit and a line break, two characters, so 3000 lines make a pass of 6000 and
    // the last 1500 make 3000. The cycling digits reveal lost or swapped lines.
    for (int i = 0; i < 7500; ++i) lines += QStringLiteral("%1\n").arg(i % 10);
    const int start = text().size();
    EXPECT_EQ(drainOf(lines), (QList<int>{6000, 6000, 3000}));
    EXPECT_EQ(text().mid(start, lines.size()), lines);
}

// Output of a running command goes in past the highlighter; it must end up formatted as the
// highlighter's own walk over the change would leave it: the first line when the throttle lets a
// change through, nothing while it holds back. The reference is a document of the same name whose
// highlighter sees the change.
TEST_F(CommandEditorTest, RunningOutputIsFormattedAsTheThrottledHighlighterWouldFormatIt) {
    type("x");
    enter();
    ASSERT_EQ(editor->runState(), 3);
    EditorBase reference;
    reference.document()->setObjectName(QStringLiteral("CommandEditor_Document"));
    auto* lexer = new LexerVezado(&reference);
    auto* highlighter = new KRN::CommandHighlighter(reference.document());
    lexer->SetHighlighter(highlighter);
    reference.SetLexer(lexer);
    highlighter->slotSetRunStates(false);
    // Starting from the same text keeps the block numbers equal, which the comparison by block
    // below relies on.
    reference.setPlainText(text());
    const QString link = "<a href=\"file:///t.m\" data-lineno=3>t.m line 3</a>";
    // The samples cover quotes and comments, blank lines, a block comment open across lines, text
    // with no line break that the next insertion continues, and a link in front of quoted text.
    const QString cases[] = {
        "x = 'abc' % note\ny = 'd' % e\n",
        "\n   5\n\n",
        "a = 1; /* open\nstill 'q'\nclose */ 'r'\n",
        "s = 'no line end'",
        link + " 'q' % c\nz = 'w'\n",
    };
    // As the window shows it (a link element is its text, marked as an anchor), in one edit that
    // the highlighter walks unless its throttle holds it back.
    const auto insertShown = [&reference, highlighter](const QString& t) {
        const bool held = highlighter->holdsBack();
        // The slot is private to QSyntaxHighlighter, so it can be reached only through the string
        // form of connect and disconnect, and the signatures must match exactly.
        if (held) QObject::disconnect(reference.document(), SIGNAL(contentsChange(int,int,int)), highlighter,
                                      SLOT(_q_reformatBlocks(int,int,int)));
        QTextCursor c(reference.document());
        c.movePosition(QTextCursor::End);
        // The edit block merges the separate insertions into one contentsChange, so the
        // highlighter sees a single change, just as it would for one append.
        c.beginEditBlock();
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        const QRegularExpression element("<a href=(.+?)>(.*?)</a>");
        qsizetype at = 0;
        for (auto it = element.globalMatch(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            c.insertText(t.mid(at, m.capturedStart() - at), QTextCharFormat());
            c.insertText(m.captured(2), anchor);
            // at marks the end of the last link handled; the text between there and the next match
            // is inserted plain, and the rest follows after the loop.
            at = m.capturedEnd();
        }
        c.insertText(t.mid(at), QTextCharFormat());
        c.endEditBlock();
        // Reconnect only after endEditBlock has sent the change. Connected any earlier, the
        // highlighter would walk the edit that it is meant to miss.
        if (held) QObject::connect(reference.document(), SIGNAL(contentsChange(int,int,int)), highlighter,
                                   SLOT(_q_reformatBlocks(int,int,int)));
    };
    for (const QString& output : cases) {
        // Both throttles let the next change through, and hold back the one right after it.
        for (int i = 0; i < 300 && (editor->highlighter()->holdsBack() || highlighter->holdsBack()); ++i)
            QTest::qWait(10);
        ASSERT_FALSE(editor->highlighter()->holdsBack() || highlighter->holdsBack());
        // Starts at the current last block, because output may continue that line instead of
        // opening a new one.
        const int from = editor->document()->blockCount() - 1;
        editor->appendOutput(output, 0);
        // Sampled between the two appends: true means the first went through and closed the
        // throttle, so the second is held back. If either side has reopened by then, the two
        // documents took different paths and the comparison is skipped.
        const bool oursHeld = editor->highlighter()->holdsBack();
        editor->appendOutput(output, 0);
        insertShown(output);
        const bool theirsHeld = highlighter->holdsBack();
        insertShown(output);
        if (!oursHeld || !theirsHeld) GTEST_SKIP() << "a stall outlasted the throttle between two changes";
        ASSERT_EQ(text(), reference.toPlainText()) << output.toStdString();
        for (int b = from; b < editor->document()->blockCount(); ++b) {
            const QTextBlock ours = editor->document()->findBlockByNumber(b);
            const QTextBlock theirs = reference.document()->findBlockByNumber(b);
            // The user state carries an open comment from one line to the next, so a difference
            // here would spread to later lines.
            EXPECT_EQ(ours.userState(), theirs.userState()) << output.toStdString() << " line " << b;
            const auto formats = [](const QTextBlock& block) {
                // QSyntaxHighlighter keeps its formats in the block's layout and not in the text's
                // character formats, so this is the place to compare.
                return block.layout() ? block.layout()->formats() : QList<QTextLayout::FormatRange>();
            };
            EXPECT_EQ(formats(ours), formats(theirs)) << output.toStdString() << " line " << b;
        }
    }
    // Something was formatted at all, or the comparison proves nothing.
    int formatted = 0;
    for (QTextBlock b = editor->document()->begin(); b.isValid(); b = b.next())
        formatted += b.layout() && !b.layout()->formats().isEmpty() ? 1 : 0;
    EXPECT_GE(formatted, 3);
}

TEST_F(CommandEditorTest, ALinkAcrossTheCutStaysWhole) {
    type("x");
    enter();
    const QString link = "<a href=\"file:///t.m\" data-lineno=3>t.m line 3</a>";
    // The link's markup is 50 characters long and starts at 99990, so a plain cut at 100000 would
    // split it after 10. The pass has to run on to 100040 and leave just the 20 trailing letters.
    const QString big = QString(99990, 'b') + link + QString(20, 'c');
    output(lastRequestId(), 0, big);
    // Polls in short steps and stops once the first entry shrinks, so the remainder is examined
    // before the next pass takes it.
    for (int i = 0; i < 100 && editor->outputBuffer().first().result.size() == big.size(); ++i) QTest::qWait(2);
    ASSERT_FALSE(editor->outputBuffer().isEmpty());
    EXPECT_EQ(editor->outputBuffer().first().result, QString(20, 'c'));
    EXPECT_TRUE(text().contains("t.m line 3"));
    QTextCursor c(editor->document());
    c.setPosition(text().indexOf("t.m line 3") + 1);
    // The stored address is everything between the equals sign and the closing bracket, including
    // the quotes and the line number attribute.
    EXPECT_EQ(c.charFormat().anchorHref(), "\"file:///t.m\" data-lineno=3");
}

TEST_F(CommandEditorTest, ClcFromARunningScriptClearsAfterTheOutputBeforeIt) {
    type("s");
    enter();
    const int id = lastRequestId();
    output(id, 0, "before\n");
    clear_cmd_window();
    QCoreApplication::processEvents();
    output(id, 0, "after\n");
    complete(id);
    drain();
    // The clear takes effect between the two outputs: it removes the earlier text and the command
    // line itself, and spares what was sent later.
    EXPECT_EQ(text(), "after\n>> ");
}

TEST_F(CommandEditorTest, TwoOutstandingRequestsNeedBothCompletions) {
    int first = -1, second = -1;
    editor->ForwardAndGetInstruction("a", &first);
    editor->ForwardAndGetInstruction("b", &second);
    ASSERT_EQ(second, first + 1);
    complete(first);
    // Waits about 120 ms so that a prompt shown too early would have time to appear before the
    // check.
    for (int i = 0; i < 10; ++i) QTest::qWait(12);
    EXPECT_EQ(editor->runState(), 3);
    EXPECT_FALSE(text().endsWith(">> "));
    output(second, 0, "Sim_debugger step\n");
    complete(second);
    drain();
    EXPECT_EQ(editor->runState(), 0);
    // Output beginning with Sim_debugger is swallowed, yet its request still completes and brings
    // the prompt back.
    EXPECT_FALSE(text().contains("Sim_debugger"));
    EXPECT_TRUE(text().endsWith(">> "));
}

TEST_F(CommandEditorTest, IdleOutputGoesAboveThePromptAndKeepsTheInput) {
    type("typed");
    output(-1, 0, "from a timer");
    // With no command running, the text is there without a drain. It lacks a line break, so one is
    // added to keep the prompt on its own line.
    EXPECT_EQ(text(), "from a timer\n>> typed");
    // The input start moves along with the prompt, from 3 to 16. Without that shift, typing would
    // go into the wrong place.
    EXPECT_EQ(editor->inputStart(), text().size() - 5);
    type("!");
    EXPECT_EQ(lastLine(), ">> typed!");
}

TEST_F(CommandEditorTest, PreloadKeepsTheFirstLineUntilThePrompt) {
    char first[] = "plot(x)";
    char second[] = "other";
    EXPECT_TRUE(cmd_preload(first));
    // Only one line can be pending: a second one is refused instead of replacing the first, and so
    // is a null pointer. The next prompt then shows the first line as its input.
    EXPECT_FALSE(cmd_preload(second));
    EXPECT_FALSE(cmd_preload(nullptr));
    editor->AddRunPrompt(QString());
    EXPECT_EQ(lastLine(), ">> plot(x)");
}

TEST(CommandEditorLiteral, FolderTextCannotEndTheLiteral) {
    // Each quote inside the text is doubled and the whole is wrapped in quotes, so the interpreter
    // reads the folder name as one string and the delete in it stays plain text.
    EXPECT_EQ(KRN::CommandEditor::quotedLiteral("/tmp/a'; delete('x"), "'/tmp/a''; delete(''x'");
    EXPECT_EQ(KRN::CommandEditor::quotedLiteral(""), "''");
}

}  // namespace
