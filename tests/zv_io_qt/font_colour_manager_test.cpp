// The font and colour managers of the main window against a scratch user data folder: what each
// panel gets from fontSetting.ini and the colour files, and what is stored or left alone.
#include "colour_fixture.hpp"
#include "wait_until.hpp"

#include "zelvara/zv_io_qt/colour_manager.hpp"
#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/font_manager.hpp"
#include "zelvara/zv_io_qt/font_setting.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/custom_menubar.hpp>
#include <zelvara/ZxViewBase/lexer.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/ZxViewBase/zx_widget_header.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QMenu>
#include <QSettings>

#include <memory>

namespace {

// The family expected both in a freshly written font file and wherever a stored size can't be
// used.
constexpr const char* kFallback = "Source Han Sans CN Regular";

// Gives each test its own main window on top of the colour fixture. Tests change the stored
// settings, call one of the window's or managers' entry points, then read fonts and colours back
// from the live widgets and lexers.
class Managers : public ColourFixture {
protected:
    // The base fixture goes first so that its setup is in place when the window is constructed.
    void SetUp() override {
        ColourFixture::SetUp();
        window = std::make_unique<MainWindows>();
    }
    void TearDown() override {
        // The window goes before the base fixture tears down; left to the unique_ptr, it would
        // live until the fixture object itself is destroyed, which is after TearDown.
        window.reset();
        ColourFixture::TearDown();
    }

    // Opens a tab whose text mixes Chinese characters in a comment with ASCII code, so
    // highlighting has both scripts to split into separate ranges. The raw pointer is the same
    // widget the tab holds.
    MScriptEditor* addEditor(const QString& name = QStringLiteral("demo.m")) {
        auto* editor = new MScriptEditor(nullptr);
        editor->setPlainText(QStringLiteral("x = 1; % 中文\ny = 'a';\n"));
        window->getScriptTab()->AddTab(TabInfo(nullptr, new QString(name), new QString(name), editor, 0));
        return editor;
    }
    // Without an english argument the EnglishFont key is not touched, so a value already in the
    // group stays in force.
    static void writeFont(const QString& group, const QString& family, const QString& size,
                          const QString& english = QString()) {
        QSettings s(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
        s.setValue(group + "/Font", family);
        s.setValue(group + "/FontType", QString());
        s.setValue(group + "/FontSize", size);
        if (!english.isEmpty()) s.setValue(group + "/EnglishFont", english);
        // Pushes the values to disk now, so the manager finds them on its next read.
        s.sync();
    }
    // A file that can't be opened gives an empty array, so two reads of a missing file compare
    // equal.
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Lexer* cmdLexer() const { return window->getCommandEditor()->GetLexer(); }
    QFont workspaceFont() const { return window->getWorkSpaceWidget()->font(); }

    std::unique_ptr<MainWindows> window;
};

// Nothing is written or applied here: the defaults must already be on disk and in the lexer once
// SetUp has returned.
TEST_F(Managers, FreshFolderGetsTheDefaultFontsAndTheClassicalColours) {
    QSettings s(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
    EXPECT_EQ(s.value("menuBarFont/FontSize").toString(), "16");
    EXPECT_EQ(s.value("menuBarFont/Font").toString(), kFallback);
    for (const char* group : {"scriptEditorFont", "commandWidgetFont", "fileTreeFont", "workspaceFont"})
        EXPECT_EQ(s.value(QString(group) + "/FontSize").toString(), "14") << group;
    EXPECT_EQ(s.value("scriptEditorFont/EnglishFont").toString(), "JetBrains Mono");
    EXPECT_EQ(s.value("commandWidgetFont/EnglishFont").toString(), "JetBrains Mono");
    // Only the script editor and the command window store a second family for English text; the
    // file tree has a single one.
    EXPECT_FALSE(s.contains("fileTreeFont/EnglishFont"));
    EXPECT_FALSE(s.childGroups().contains("linenumFont"));
    EXPECT_EQ(readFlag(), "0");
    // Style 16 carries the verification colour and style 11 the comment colour; later tests change
    // both through those keys.
    EXPECT_EQ(cmdLexer()->Color(16), QColor("#BA4219"));
    EXPECT_EQ(cmdLexer()->Color(11), QColor("#6F9F41"));
}

TEST_F(Managers, SizesOfFiveOrLessOrNoNumberGiveTheFallbackFont) {
    struct Case {
        const char* size;
        const char* family;
        int pixels;
    };
    // The limit lies between 5, the largest size refused, and 6, the smallest accepted. A refused
    // size discards the stored family as well: DejaVu Serif at 5 becomes the fallback family at 14
    // pixels, while at 6 it is kept.
    const Case cases[] = {{"5", kFallback, 14}, {"abc", kFallback, 14}, {"", kFallback, 14}, {"6", "DejaVu Serif", 6},
                          {"30", "DejaVu Serif", 30}};
    for (const Case& c : cases) {
        writeFont("workspaceFont", "DejaVu Serif", c.size);
        window->RealTimeChangefont(WORKSPACE_BTN);
        EXPECT_EQ(workspaceFont().family(), c.family) << c.size;
        EXPECT_EQ(workspaceFont().pixelSize(), c.pixels) << c.size;
    }
}

TEST_F(Managers, CurrentCategoryReappliesOnlyThatPanelAndOutOfRangeAppliesNothing) {
    MScriptEditor* editor = addEditor();
    // Applies the stored fonts once, so the values remembered below are settled before the file
    // changes.
    window->RealTimeChangefont(SCRIPT_EDITOR_BTN);
    const int editorPixels = editor->GetLexer()->Font(14).pixelSize();
    const QFont tree = window->getNaviTreeWidget()->font();
    const QFont cmdFont = cmdLexer()->DefaultFont();
    // Four panels now have 22 waiting in the file, so any panel reapplied by mistake would show
    // it.
    for (const char* group : {"scriptEditorFont", "commandWidgetFont", "fileTreeFont", "workspaceFont"})
        writeFont(group, "DejaVu Serif", "22", "DejaVu Sans Mono");

    // These numbers name no category. The workspace is checked straight away, and the tree, editor
    // and command window at the end, against the fonts remembered above.
    for (int flag : {6, 7, 100, -1}) window->RealTimeChangefont(PUSHBUTTONFLAG(flag));
    EXPECT_NE(workspaceFont().pixelSize(), 22);

    // CURRENT_BTN names no panel itself; it stands for the category last given to SetFlag, here
    // the workspace.
    window->fontManager()->SetFlag(WORKSPACE_BTN);
    window->RealTimeChangefont(CURRENT_BTN);
    EXPECT_EQ(workspaceFont().pixelSize(), 22);
    EXPECT_EQ(window->getNaviTreeWidget()->font(), tree);
    EXPECT_EQ(editor->GetLexer()->Font(14).pixelSize(), editorPixels);
    EXPECT_EQ(cmdLexer()->DefaultFont(), cmdFont);
}

// Style 15 takes the Chinese family and style 14 the English one in both places, but the remaining
// styles differ. Style 3 becomes DejaVu Sans Mono at 20 in an editor and DejaVu Serif at 18 in the
// command window.
TEST_F(Managers, ScriptAndCommandFontsSplitChineseAndEnglishTheirOwnWay) {
    MScriptEditor* first = addEditor("a.m");
    MScriptEditor* second = addEditor("b.m");
    writeFont("scriptEditorFont", "DejaVu Serif", "20", "DejaVu Sans Mono");
    writeFont("commandWidgetFont", "DejaVu Serif", "18", "DejaVu Sans Mono");
    window->RealTimeChangefont(SCRIPT_EDITOR_BTN);
    window->RealTimeChangefont(COMMAND_WIDGET_BTN);
    for (MScriptEditor* e : {first, second}) {
        EXPECT_EQ(e->GetLexer()->Font(15).family(), "DejaVu Serif");
        EXPECT_EQ(e->GetLexer()->Font(14).family(), "DejaVu Sans Mono");
        // Every other style takes the English family in an editor.
        EXPECT_EQ(e->GetLexer()->Font(3).family(), "DejaVu Sans Mono");
        EXPECT_EQ(e->GetLexer()->Font(3).pixelSize(), 20);
        // Changing the font must not leave an editor with its signals blocked.
        EXPECT_FALSE(e->signalsBlocked());
    }
    EXPECT_EQ(cmdLexer()->Font(15).family(), "DejaVu Serif");
    EXPECT_EQ(cmdLexer()->Font(14).family(), "DejaVu Sans Mono");
    EXPECT_EQ(cmdLexer()->Font(3).family(), "DejaVu Serif");
    EXPECT_EQ(cmdLexer()->Font(3).pixelSize(), 18);
}

// The ranges the manager rewrites, at once in a shown editor and on showing in a hidden one, are
// those a full highlighting pass with the same fonts gives.
TEST_F(Managers, RewrittenRangesMatchAFullHighlightingPassShownOrNot) {
    MScriptEditor* shown = addEditor("a.m");
    MScriptEditor* hidden = addEditor("b.m");
    ZvTab* tabs = window->getScriptTab();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Brings the first tab to the front, since the second was added after it; the asserts below
    // make sure one editor is visible and the other isn't.
    tabs->HighLightInfo(tabs->GetTabData().first());
    QApplication::processEvents();
    ASSERT_TRUE(shown->isVisible());
    ASSERT_FALSE(hidden->isVisible());

    writeFont("scriptEditorFont", "DejaVu Serif", "21", "DejaVu Sans Mono");
    window->RealTimeChangefont(SCRIPT_EDITOR_BTN);
    const QFont chinese = shown->GetLexer()->Font(15), english = shown->GetLexer()->Font(14);
    MScriptEditor reference(nullptr);
    reference.setPlainText(shown->toPlainText());
    // The reference takes the English font for the lexer as a whole first, then styles 15 and 14
    // on their own, which is the split expected of an editor above.
    reference.setLexerFont(english);
    reference.GetLexer()->SetFont(chinese, 15);
    reference.GetLexer()->SetFont(english, 14);

    // Walks both documents block by block and compares start, length and format of each range. It
    // returns false when no range was found at all, so two documents without highlighting don't
    // pass as equal.
    auto sameRanges = [&](MScriptEditor* editor) {
        bool any = false;
        for (QTextBlock a = editor->document()->begin(), b = reference.document()->begin(); a.isValid() && b.isValid();
             a = a.next(), b = b.next()) {
            const auto got = a.layout()->formats(), want = b.layout()->formats();
            if (got.size() != want.size()) return false;
            for (qsizetype i = 0; i < got.size(); ++i) {
                if (got[i].start != want[i].start || got[i].length != want[i].length || got[i].format != want[i].format)
                    return false;
                any = true;
            }
        }
        return any;
    };
    EXPECT_TRUE(sameRanges(shown));
    // The hidden editor must still differ here; otherwise the last check couldn't show that being
    // shown is what brings its ranges up to date.
    EXPECT_FALSE(sameRanges(hidden));
    tabs->HighLightInfo(tabs->GetTabData().last());
    QApplication::processEvents();
    ASSERT_TRUE(hidden->isVisible());
    EXPECT_TRUE(sameRanges(hidden));
}

TEST_F(Managers, WholeFontFromAFileWithOnlyTheMenuBarGivesTheRestTheFallback) {
    // The test supplies its own menu bar, so there is a menu whose font can be read.
    auto* bar = new CustomMenubar(window.get());
    auto* menu = new QMenu(bar);
    bar->addMenuBtn(QStringLiteral("文件"), menu);
    window->setMenuBar(bar);
    MScriptEditor* editor = addEditor();
    QTemporaryDir other;
    const QString path = other.filePath("only_menu.ini");
    {
        // The inner scope destroys the QSettings object, which writes the file out before
        // SetWholeFont reads it.
        QSettings s(path, QSettings::IniFormat);
        s.setValue("menuBarFont/Font", "DejaVu Serif");
        s.setValue("menuBarFont/FontSize", "19");
    }
    window->SetWholeFont(path);
    EXPECT_EQ(menu->font().pixelSize(), 19);
    EXPECT_EQ(menu->font().family(), "DejaVu Serif");
    EXPECT_EQ(workspaceFont().family(), kFallback);
    EXPECT_EQ(workspaceFont().pixelSize(), 14);
    EXPECT_EQ(window->getNaviTreeWidget()->font().pixelSize(), 14);
    // Even the English style gets the fallback family, not the JetBrains Mono a fresh settings
    // file names.
    EXPECT_EQ(editor->GetLexer()->Font(14).family(), kFallback);
    EXPECT_EQ(cmdLexer()->Font(3).pixelSize(), 14);
}

// Zooming acts on the front editor only while the focus value is 0. From a start of 14, one plus
// gives 15 and two minuses then give 13, while the other tab stays at 14 and the font file keeps
// its exact bytes.
TEST_F(Managers, PlusAndMinusZoomOnlyTheFocusedEditorWithoutStoringIt) {
    MScriptEditor* first = addEditor("a.m");
    MScriptEditor* current = addEditor("b.m");
    window->RealTimeChangefont(SCRIPT_EDITOR_BTN);
    window->getScriptTab()->HighLightInfo(window->getScriptTab()->GetTabData().last());
    ASSERT_EQ(window->getScriptTab()->GetCurrentHighLightTabInfo().widget(), current);
    const int start = current->GetLexer()->Font(14).pixelSize();
    const QByteArray stored = bytesOf(ZxFontSettingInterface::FilePath());

    // None of these values is the script editor (0) or the command window (4), so four plus steps
    // must leave the editor's size alone.
    for (int focus : {1, 2, 5, 6}) {
        window->SetWindowFocusFlag(focus);
        window->RealTimeFontPlus();
    }
    EXPECT_EQ(current->GetLexer()->Font(14).pixelSize(), start);

    window->SetWindowFocusFlag(0);
    window->RealTimeFontPlus();
    EXPECT_EQ(current->GetLexer()->Font(14).pixelSize(), start + 1);
    // Once the zoom is done, the tip timer is idle and the tip is no longer held back.
    EXPECT_FALSE(current->zoomTipTimer()->isActive());
    EXPECT_FALSE(current->zoomTipSuppressed());
    EXPECT_EQ(first->GetLexer()->Font(14).pixelSize(), start);
    window->RealTimeFontMinus();
    window->RealTimeFontMinus();
    EXPECT_EQ(current->GetLexer()->Font(14).pixelSize(), start - 1);
    EXPECT_EQ(bytesOf(ZxFontSettingInterface::FilePath()), stored);
}

// Focus value 4 is the command window. Unlike the editor's zoom, which shows at once, this one
// takes effect only when events are next handled, so callers can't read the new size right after
// the call.
TEST_F(Managers, PlusOnTheCommandWindowZoomsOnALaterPass) {
    window->SetWindowFocusFlag(4);
    const int start = cmdLexer()->Font(3).pixelSize();
    window->RealTimeFontPlus();
    EXPECT_EQ(cmdLexer()->Font(3).pixelSize(), start);  // posted, not yet handled
    EXPECT_TRUE(waitUntil([&] { return cmdLexer()->Font(3).pixelSize() == start + 1; }));
}

TEST_F(Managers, ProductSchemeIsAppliedAndStoredInBothGroups) {
    MScriptEditor* editor = addEditor();
    const ColorType product = zaio::colour::productScheme();
    window->colourManager()->ResponseDefaultColorClicked(product);
    for (const char* group : {zaio::colour::kBaseGroup, zaio::colour::kSavedGroup}) {
        QSettings s(zaio::colour::userFilePath(), QSettings::IniFormat);
        s.beginGroup(group);
        // The exact count catches stray keys as well as missing ones.
        EXPECT_EQ(s.childKeys().size(), 9) << group;
        s.endGroup();
        const ColorType got = zaio::colour::readGroup(zaio::colour::userFilePath(), group, QString());
        // Each element pairs a file key with a member pointer into ColorType, so one loop compares
        // the fields and names the key that differs.
        for (const auto& e : zaio::colour::elements()) EXPECT_EQ(got.*e.field, product.*e.field) << group << e.key;
    }
    EXPECT_EQ(editor->GetLexer()->Color(3), QColor(product.keywordColor));
    EXPECT_EQ(cmdLexer()->Color(3), QColor(product.keywordColor));
}

TEST_F(Managers, MissingVerificationColourFallsBackEverywhere) {
    MScriptEditor* editor = addEditor();
    zaio::colour::writeGroup(zaio::colour::userFilePath(), zaio::colour::kBaseGroup, zaio::colour::productScheme());
    // The full scheme is written first and one key then taken out, so just the verification colour
    // is missing.
    zaio::colour::removeValue(zaio::colour::userFilePath(), "baseColor/verificationColor");
    window->colourManager()->ResponseSelfDefineColor();
    EXPECT_EQ(editor->GetLexer()->Color(16), QColor("#BA4219"));
    EXPECT_EQ(cmdLexer()->Color(16), QColor("#BA4219"));
    // The comment colour still comes from the stored product scheme; the classical one would be
    // #6F9F41. One missing key doesn't throw away the rest.
    EXPECT_EQ(editor->GetLexer()->Color(11), QColor("#91CD56"));
    MScriptEditor* later = addEditor("later.m");
    // An editor opened afterwards is coloured through a separate call, which has to reach the same
    // fallback.
    window->colourManager()->RealTimeSetCurrentTabScriptColor(later);
    EXPECT_EQ(later->GetLexer()->Color(16), QColor("#BA4219"));
}

TEST_F(Managers, RecoveredColoursChangeTheScreenButNoFileAndVariablesOnlyInEditors) {
    MScriptEditor* editor = addEditor();
    // Blocked beforehand to show that the manager puts back the state it found; unblocking
    // regardless would pass with an ordinary editor but fail here.
    editor->blockSignals(true);
    const QColor commandVariable = cmdLexer()->Color(9);
    const QByteArray user = bytesOf(zaio::colour::userFilePath());
    const QByteArray scheme = bytesOf(zaio::colour::schemeFilePath());
    ColorType colours = zaio::colour::classicalScheme();
    colours.varColor = "#123456";
    colours.commentColor = "#654321";
    window->colourManager()->ResponseRecoverDefaultColor(colours);
    EXPECT_EQ(editor->GetLexer()->Color(9), QColor("#123456"));
    // Style 9 is the variable colour: editors take the new #123456 while the command window keeps
    // the one remembered above. The comment colour, style 11, changes in both.
    EXPECT_EQ(cmdLexer()->Color(9), commandVariable);
    EXPECT_EQ(cmdLexer()->Color(11), QColor("#654321"));
    EXPECT_TRUE(editor->signalsBlocked());
    EXPECT_EQ(bytesOf(zaio::colour::userFilePath()), user);
    EXPECT_EQ(bytesOf(zaio::colour::schemeFilePath()), scheme);
}

}  // namespace

namespace {

QString panelMark(QWidget* panel) { return panel->property("focusStatus").toString(); }

// The marking of a panel's header, or "" for a panel without one.
QString headerMark(QWidget* panel) {
    // The mark sits on a widget inside the header, not on the header itself, so the first
    // descendant that has the property is used.
    auto* header = panel->findChild<ZxWidgetHeader*>();
    if (!header) return QString();
    for (QWidget* w : header->findChildren<QWidget*>())
        if (w->property("focusStatus").isValid()) return w->property("focusStatus").toString();
    // Matches neither "focus" nor "nofocus", so a header nobody marked fails the comparison and
    // isn't taken for an unfocused one.
    return QStringLiteral("unmarked");
}

// Value 6 belongs to none of the listed panels, so it must leave all five at "nofocus". The
// assistant panel, 5, is checked without its header.
TEST_F(Managers, FocusValuesMarkExactlyTheirPanelAndHeader) {
    const std::pair<int, CenterWidget*> panels[] = {{0, window->getScriptWidget()},
                                                    {1, window->getWorkSpaceWidget()},
                                                    {2, window->getNaviTreeWidget()},
                                                    {4, window->getCommandWidget()},
                                                    {5, window->getAssistantWidget()}};
    for (int value : {0, 1, 2, 4, 5, 6}) {
        window->SetWindowFocusFlag(value);
        EXPECT_EQ(window->focusValue(), value);
        for (const auto& [own, panel] : panels) {
            const char* want = own == value ? "focus" : "nofocus";
            EXPECT_EQ(panelMark(panel), want) << value << " panel " << own;
            if (own != 5) {
                EXPECT_EQ(headerMark(panel), want) << value << " header " << own;
            }
        }
    }
    // 3 names no panel: the marking of 4 stays.
    window->SetWindowFocusFlag(4);
    // The focus value and the marks part ways here: the value becomes 3 while the command window
    // is still drawn as focused.
    window->SetWindowFocusFlag(3);
    EXPECT_EQ(window->focusValue(), 3);
    EXPECT_EQ(panelMark(window->getCommandWidget()), "focus");
}

// The signals are emitted by hand in place of real clicks. The order matters: once the focus is at
// 4, the following steps must leave it there, until the last signal moves it to 0.
TEST_F(Managers, DockClicksMoveTheFocusByPanelTitle) {
    emit window->GetDockWidget()->SigClickedContent(MainWindows::workspaceTitle());
    EXPECT_EQ(window->focusValue(), 1);
    emit window->GetDockWidget()->SigClickedContent(MainWindows::commandTitle());
    EXPECT_EQ(window->focusValue(), 4);
    // A title that belongs to no known panel is ignored.
    emit window->GetDockWidget()->SigClickedContent(QStringLiteral("其他"));
    EXPECT_EQ(window->focusValue(), 4);
    emit window->getCommandEditor()->SignalClickArea();
    EXPECT_EQ(window->focusValue(), 4);
    // The tab signal moves the focus to the script panel only when it carries true.
    emit window->getScriptTab()->TabClickFocusSignal(false);
    EXPECT_EQ(window->focusValue(), 4);
    emit window->getScriptTab()->TabClickFocusSignal(true);
    EXPECT_EQ(window->focusValue(), 0);
    EXPECT_EQ(panelMark(window->getScriptWidget()), "focus");
}

}  // namespace
