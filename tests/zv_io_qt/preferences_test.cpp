// The preferences dialog, its page tree and the language and font page, each case on a scratch
// user data folder.
#include "data_folder_fixture.hpp"
#include "fake_kernel.hpp"
#include "wait_until.hpp"

#include "zelvara/zv_io_qt/preferences/colour_scheme_page.hpp"
#include "zelvara/zv_io_qt/preferences/custom_tab_tree.hpp"
#include "zelvara/zv_io_qt/preferences/font_page_rules.hpp"
#include "zelvara/zv_io_qt/preferences/font_setting_widget.hpp"
#include "zelvara/zv_io_qt/preferences/plugin_dialogue.hpp"
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/spd_log.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

using namespace zv::prefs;

TEST(FontPageRules, SizeBoxPattern) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The edges are 5 and 6 at the bottom, and 69, 70, 71, 72 and 73 at the top: 72 is accepted
    // although 70 and 71 are not. A leading zero, a trailing blank, a sign and a fraction are
    // refused as well.
    const Case cases[] = {{"5", false},  {"6", true},    {"9", true},   {"10", true},  {"14", true},
                          {"65", true},  {"69", true},   {"70", false}, {"71", false}, {"72", true},
                          {"73", false}, {"", false},    {"06", false}, {"14 ", false}, {"-6", false},
                          {"100", false}, {"7.5", false}, {"abc", false}};
    for (const Case& c : cases) EXPECT_EQ(fontSizeAccepted(QString::fromUtf8(c.text)), c.accepted) << c.text;
}

TEST(FontPageRules, PanelKeysAndClasses) {
    // Key order matters as well as content: family, then type, then size.
    EXPECT_EQ(panelKeys(MAIN_MENU_BTN), QStringList({"menuBarFont/Font", "menuBarFont/FontType", "menuBarFont/FontSize"}));
    EXPECT_EQ(panelKeys(COMMON_EDIT_BTN).last(), "commandWidgetFont/EnglishFont");
    // The script editor and the command window have a fourth key for the English family; the other
    // panels have three.
    EXPECT_EQ(panelKeys(SCRIPT_EDIT_BTN).size(), 4);
    EXPECT_EQ(panelKeys(WORK_SPACE_BTN).first(), "workspaceFont/Font");
    EXPECT_EQ(panelKeys(FILE_TREE_BTN).size(), 3);
    EXPECT_EQ(panelKeys(FILE_TREE_BTN).first(), "fileTreeFont/Font");
    // A flag that names no panel gives an empty list, so a caller looping over the keys touches
    // nothing.
    EXPECT_TRUE(panelKeys(CURRENT_SET_BTN).isEmpty());
    EXPECT_TRUE(panelKeys(-1).isEmpty());
    // The position in this array is the panel number, so the loop ties the numbers 0 to 4 to their
    // font classes.
    const FontClass classes[] = {FONT_MENUBAR, FONT_SCRIPT_EDITOR, FONT_COMMAND_WIDGET, FONT_WORKSPACE, FONT_FILETREE};
    for (int panel = 0; panel < 5; ++panel) EXPECT_EQ(panelFontClass(panel), classes[panel]) << panel;
    EXPECT_EQ(int(panelFontClass(5)), 0);
}

TEST(FontPageRules, StoredLanguageSelects) {
    // The position in this list is the index expected below: 0 for zh_CN, 1 for en_US.
    const QStringList codes{"zh_CN", "en_US"};
    struct Case {
        const char* setting;
        bool posix;
        int index;  // -1: the box stays as it is
    };
    // The text is judged by its dots. With one dot, the part before it is looked up and an unknown
    // code leaves the box alone, as with fr_FR.utf8. Without a dot, or with two, an unknown text
    // falls back to index 0, as with fr_FR and a.b.c. A lone c in either case is the POSIX setting
    // and leaves the box alone.
    const Case cases[] = {{"en_US", false, 1},      {"en_US.utf8", false, 1}, {"en_US.gbk", false, 1},
                          {"zh_CN.utf8", false, 0}, {"fr_FR.utf8", false, -1}, {"c", true, -1},
                          {"C", true, -1},          {"a.b.c", false, 0},      {"", false, 0},
                          {"en_US.", false, 1},     {".utf8", false, -1},     {"fr_FR", false, 0}};
    for (const Case& c : cases) {
        const LanguageChoice choice = parseLanguageSetting(QString::fromUtf8(c.setting), codes);
        EXPECT_EQ(choice.posix, c.posix) << c.setting;
        // An empty optional means "leave the box as it is"; -1 stands for it in the table.
        EXPECT_EQ(choice.index.value_or(-1), c.index) << c.setting;
    }
}

TEST(FontPageRules, ChineseUnitsTakeTheChineseFamily) {
    // The range runs from 0x4E00 to 0x9FFF, both ends included. The units just outside, 0x4DFF and
    // 0xA000, are checked below.
    EXPECT_TRUE(takesChineseFamily(QChar(0x4E00)));
    EXPECT_TRUE(takesChineseFamily(QChar(0x9FFF)));
    EXPECT_TRUE(takesChineseFamily(QString::fromUtf8("中")[0]));
    EXPECT_FALSE(takesChineseFamily(QChar(0x4DFF)));
    EXPECT_FALSE(takesChineseFamily(QChar(0xA000)));
    EXPECT_FALSE(takesChineseFamily(QChar('a')));
    // The full-width comma is U+FF0C, outside the range, so Chinese punctuation takes the English
    // family.
    EXPECT_FALSE(takesChineseFamily(QString::fromUtf8("，")[0]));
}

namespace {

class Preferences : public DataFolderFixture {
protected:
    QString fontFile() const { return data.path() + "/fontSetting.ini"; }
    // A missing key gives an empty string, so comparing with a real value also proves that the key
    // was written.
    QString stored(const QString& key) const { return QSettings(fontFile(), QSettings::IniFormat).value(key).toString(); }
    void store(const QString& key, const QString& value) const {
        QSettings s(fontFile(), QSettings::IniFormat);
        s.setValue(key, value);
        // Written out at once, so a page that reads the file next finds the value.
        s.sync();
    }
};

struct FontPage {
    ZxFontSettingWidget page;

    FontPage() {
        page.resize(640, 560);
        // The page is shown because key clicks and visibility checks need a visible widget.
        page.show();
    }
    // The helpers find children by object name and return null for an unknown one. Renaming an
    // object in the page therefore breaks these tests.
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(name); }
    ZxInputBox* box(const char* name) { return page.findChild<ZxInputBox*>(name); }
    ZxInputBox* sizeBox() { return box("fontSizeComboBox_"); }
    EditorBase* preview() { return page.findChild<EditorBase*>("m_previewLabel"); }
    // The page's action buttons are found by their caption, so a changed caption gives null here.
    QPushButton* action(const QString& text) {
        for (auto* container : page.findChildren<ZxPushButtonContainer*>())
            if (container->button->text() == text) return container->button;
        return nullptr;
    }
    // Types into the size box and presses Return there.
    void typeSize(const QString& text) {
        QLineEdit* edit = sizeBox()->GetBaseCombox()->lineEdit();
        edit->setText(text);
        // Setting the text alone commits nothing. The Return key makes the page check the size.
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

// The settings manager is shared by the whole process and is not reset between tests. A test that
// changes the language sets it to zh_CN.utf8 again before it ends.
std::string language() { return zelv::SettingsManager::getInstance().get<std::string>("worker", "language"); }
void setLanguage(const std::string& value) {
    zelv::SettingsManager::getInstance().set<std::string>("worker", "language", value);
}

}  // namespace

TEST_F(Preferences, SizeBoxRefusesWhatThePatternRefuses) {
    FontPage f;
    f.page.InitCurrentSetFontType();
    ASSERT_EQ(f.sizeBox()->GetBoxText(), "14");
    struct Step {
        const char* typed;
        const char* shown;
        int previewPixels;
    };
    // Each row builds on the one before. 70 is refused and the box returns to 14, 72 is taken, 71
    // falls back to 72, 65 is taken, and abc falls back to 65. The preview keeps to the last
    // accepted size throughout.
    const Step steps[] = {{"70", "14", 14}, {"72", "72", 72}, {"71", "72", 72}, {"65", "65", 65}, {"abc", "65", 65}};
    for (const Step& s : steps) {
        f.typeSize(s.typed);
        EXPECT_EQ(f.sizeBox()->GetBoxText(), s.shown) << s.typed;
        EXPECT_EQ(f.preview()->font().pixelSize(), s.previewPixels) << s.typed;
    }
    // Choosing from the list is checked as typing is, also the entry that was chosen last.
    QComboBox* list = f.sizeBox()->GetBaseCombox();
    list->setCurrentIndex(1);
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "7");
    EXPECT_EQ(f.preview()->font().pixelSize(), 7);
    f.typeSize("65");
    list->setCurrentIndex(1);
    // The index may still be 1 from the earlier choice, in which case setting it again reports no
    // change. Emitting activated stands for a user who picks the same entry once more.
    emit list->activated(1);
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "7");
    EXPECT_EQ(f.preview()->font().pixelSize(), 7);
    f.typeSize("65");
    // A refused size typed without Return is never stored by Apply.
    f.sizeBox()->GetBaseCombox()->lineEdit()->setText("70");
    f.action("应用")->click();
    // Apply stores 65, the last accepted size, and not the 70 left in the edit field.
    EXPECT_EQ(stored("scriptEditorFont/FontSize"), "65");
    // Sizes typed are checked, not added to the list.
    EXPECT_EQ(f.sizeBox()->GetBaseCombox()->count(), 22);
}

TEST_F(Preferences, HandEditedTooSmallSizeShowsAndPreviewsTheDefault) {
    FontPage f;
    // Puts the boxes at their defaults before the file is edited behind the page's back.
    f.page.SetDefault();
    store("scriptEditorFont/Font", "JetBrains Mono");
    // 5 lies just below the smallest accepted size, so only a change made outside the page can
    // store it.
    store("scriptEditorFont/FontSize", "5");
    f.page.InitCurrentSetFontType();
    // The box shows the stored text as it is. The preview does not use the stored family either:
    // it falls back to the default family and size together.
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "5");
    EXPECT_EQ(f.preview()->font().family(), "Source Han Sans CN Regular");
    EXPECT_EQ(f.preview()->font().pixelSize(), 14);
    f.typeSize("5");
    // Typing the same 5 is refused, and since it had not been accepted on loading, the box goes to
    // the default 14 and not back to 5.
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "14");
}

TEST_F(Preferences, PanelsWithOneFamilyKeepNoEnglishFont) {
    FontPage f;
    f.page.InitCurrentSetFontType();
    // Loading the page is enough to create the font file, although nothing has been applied.
    ASSERT_TRUE(QFile::exists(fontFile()));
    ZxInputBox* english = f.box("englishFontComboBox_");
    EXPECT_TRUE(english->GetComBoxWidget()->fontCombox()->isEnabled());
    EXPECT_EQ(english->GetBoxText(), "JetBrains Mono");
    f.button("workSpacePushButton_")->click();
    EXPECT_EQ(f.page.currentPushButtonFlag, WORK_SPACE_BTN);
    EXPECT_FALSE(english->GetComBoxWidget()->fontCombox()->isEnabled());
    EXPECT_FALSE(f.page.findChild<QLabel*>("m_englishFontLabel_")->isEnabled());
    // The disabled English box repeats the panel's main family, so it does not show a family left
    // over from an editor panel.
    EXPECT_EQ(english->GetBoxText(), f.box("fontComboBox_")->GetBoxText());
    f.action("应用")->click();
    QSettings s(fontFile(), QSettings::IniFormat);
    // Apply must leave out this key even though the disabled box holds a text. The script editor's
    // own English family stays as it was.
    EXPECT_FALSE(s.contains("workspaceFont/EnglishFont"));
    EXPECT_EQ(s.value("scriptEditorFont/EnglishFont").toString(), "JetBrains Mono");
}

TEST_F(Preferences, RestoreDefaultsRefillsTheBoxesOnly) {
    FontPage f;
    f.button("mainMenuPushButton_")->click();
    // The menu panel loads with 16 and is restored to 14, so the 14 checked below cannot come from
    // reading the stored value again.
    ASSERT_EQ(f.sizeBox()->GetBoxText(), "16");
    // Moves the box off both 16 and 14 before the defaults are restored.
    f.sizeBox()->SetCurrentText("30");
    QFile file(fontFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QSignalSpy recover(&f.page, &ZxFontSettingWidget::SendRecoverDefault);
    f.action("恢复默认")->click();
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "14");
    EXPECT_EQ(f.box("fontComboBox_")->GetBoxText(), "Source Han Sans CN Regular");
    EXPECT_EQ(f.box("fontTypeComboBox_")->GetBoxText(), "常规");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Restoring changes just the boxes. The file keeps its bytes until the user applies.
    EXPECT_EQ(file.readAll(), before);
    // The button does not emit this signal, although its name suggests it.
    EXPECT_EQ(recover.size(), 0);
    // On an editor panel the English family comes back too.
    f.button("commonEditPushButton_")->click();
    f.box("englishFontComboBox_")->SetCurrentText("Other Mono");
    f.action("恢复默认")->click();
    EXPECT_EQ(f.box("englishFontComboBox_")->GetBoxText(), "JetBrains Mono");
}

TEST_F(Preferences, ApplyWritesTheShownPanelAndAnnouncesTheCurrentPanel) {
    FontPage f;
    f.button("commonEditPushButton_")->click();
    // The family names are made up and need not be installed. The test follows the texts from the
    // boxes to the file.
    f.box("fontComboBox_")->SetCurrentText("Han Family");
    f.box("englishFontComboBox_")->SetCurrentText("Mono Family");
    f.box("fontTypeComboBox_")->SetCurrentText("加粗");
    f.typeSize("20");
    QSignalSpy apply(&f.page, &ZxFontSettingWidget::SendApplyClicked);
    QSignalSpy close(&f.page, &ZxFontSettingWidget::SendCloseCustomTabWidget);
    f.action("应用")->click();
    ASSERT_EQ(apply.size(), 1);
    // The signal carries 5, not the number of the panel that was clicked. It is the same value
    // that the signals carry when they are emitted without an argument.
    EXPECT_EQ(apply[0][0].toInt(), 5);
    // Apply keeps the dialog open; the confirm and cancel buttons below each ask for it to be
    // closed.
    EXPECT_EQ(close.size(), 0);
    EXPECT_EQ(stored("commandWidgetFont/Font"), "Han Family");
    EXPECT_EQ(stored("commandWidgetFont/EnglishFont"), "Mono Family");
    EXPECT_EQ(stored("commandWidgetFont/FontType"), "加粗");
    EXPECT_EQ(stored("commandWidgetFont/FontSize"), "20");
    // The script editor's size is still 14, so Apply wrote the shown panel and did not spread its
    // values.
    EXPECT_EQ(stored("scriptEditorFont/FontSize"), "14");
    QSignalSpy confirm(&f.page, &ZxFontSettingWidget::SendConfirmClicked);
    f.action("确定")->click();
    ASSERT_EQ(confirm.size(), 1);
    EXPECT_EQ(confirm[0][0].toInt(), 5);
    EXPECT_EQ(close.size(), 1);
    QSignalSpy cancel(&f.page, &ZxFontSettingWidget::SendCancelClicked);
    f.action("取消")->click();
    EXPECT_EQ(cancel.size(), 1);
    // One request came from confirming and one from cancelling.
    EXPECT_EQ(close.size(), 2);
}

TEST_F(Preferences, EditorZoomMovesTheSizeBoxOnlyWhileItsPanelIsShown) {
    FontPage f;
    f.page.InitCurrentSetFontType();
    QFont zoomed("JetBrains Mono");
    zoomed.setPixelSize(30);
    // Writing through the shared interface is what an editor's zoom does. The page has to pick up
    // the change by itself, because nothing here asks it to reload.
    ZxFontSettingInterface::WriteFontSettingConfig(zoomed, FONT_SCRIPT_EDITOR);
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "30");
    EXPECT_EQ(f.preview()->font().pixelSize(), 30);
    ZxFontSettingInterface::WriteFontSettingConfig(zoomed, FONT_COMMAND_WIDGET);
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "30");
    f.button("workSpacePushButton_")->click();
    // A new size, so that an update reaching the wrong panel would show up as 40 in the workspace
    // panel's box.
    zoomed.setPixelSize(40);
    ZxFontSettingInterface::WriteFontSettingConfig(zoomed, FONT_SCRIPT_EDITOR);
    // The box keeps the workspace size of 14, although the script editor's stored size has
    // changed.
    EXPECT_EQ(f.sizeBox()->GetBoxText(), "14");
}

TEST_F(Preferences, StoredLanguageSelectsTheBoxAndApplyStoresOnlyAChange) {
    FontPage f;
    QComboBox* box = f.box("languageComboBox_")->GetBaseCombox();
    // The box is disabled for the user, but the page and this test can still move it from code.
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->currentText(), "中文");
    setLanguage("en_US");
    f.page.getLanguageSetting();
    EXPECT_EQ(box->currentText(), "英文");
    setLanguage("fr_FR.utf8");
    f.page.getLanguageSetting();
    // The code fr_FR is not in the box, so the earlier choice stays and is not reset to the first
    // entry.
    EXPECT_EQ(box->currentText(), "英文");
    // With the box as loaded, Apply leaves the setting alone.
    f.page.InitCurrentSetFontType();
    f.action("应用")->click();
    // The box shows a language other than the stored one, yet Apply writes nothing, because the
    // choice has not changed since loading.
    EXPECT_EQ(language(), "fr_FR.utf8");

    // A changed choice is stored with its suffix and the notice is shown before Apply announces.
    box->setCurrentIndex(0);
    QSignalSpy apply(&f.page, &ZxFontSettingWidget::SendApplyClicked);
    bool noticeSeen = false;
    // Starts at -1, so a notice that was never seen cannot be mistaken for one seen before any
    // signal.
    int appliedWhenNoticeSeen = -1;
    QTimer closer;
    // If the notice blocks inside Apply, this timer still fires in its event loop, inspects the
    // notice and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* notice = qobject_cast<ZxMessageBox*>(w); notice && notice->isVisible()) {
                noticeSeen = notice->form()->label()->text().contains("重启软件后生效");
                // Records how many apply signals have been sent at this moment. A 0 proves that
                // the notice comes before the announcement.
                appliedWhenNoticeSeen = int(apply.size());
                notice->close();
            }
    });
    closer.start(20);
    f.action("应用")->click();
    closer.stop();
    EXPECT_TRUE(noticeSeen);
    EXPECT_EQ(appliedWhenNoticeSeen, 0);
    EXPECT_EQ(apply.size(), 1);
    // The box entry stands for zh_CN; the suffix .utf8 is added when it is stored.
    EXPECT_EQ(language(), "zh_CN.utf8");
    setLanguage("zh_CN.utf8");
}

TEST_F(Preferences, PosixLanguageOnlyWritesTheDebugLine) {
    // Static, so the folder outlives this test: the logger is a singleton and may keep its file
    // open afterwards.
    static QTemporaryDir logs;
    SLog::DependenceRecord record;
    // The expected line is written at debug level and would be dropped at a higher one.
    record.logLevel = SLog::LogDebug;
    record.logDir = "/Log/";
    record.logFile = "prefs.log";
    SLog::SpdLogLoad::Instance()->InitInstance(SLog::LogToRotatingFile, logs.path().toStdString(), record);
    FontPage f;
    QComboBox* box = f.box("languageComboBox_")->GetBaseCombox();
    setLanguage("en_US.utf8");
    f.page.getLanguageSetting();
    // Moves the box off its first entry, so the check after "c" can tell an untouched box from one
    // reset to the first language.
    ASSERT_EQ(box->currentText(), "英文");
    setLanguage("c");
    f.page.getLanguageSetting();
    EXPECT_EQ(box->currentText(), "英文");
    // An info line flushes the file.
    SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogInfo, "test", "flush", 1, "flush");
    QFile file(logs.path() + "/Log/prefs.log");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text has to match the logged line letter for letter.
    EXPECT_TRUE(file.readAll().contains("getLanguageSetting falid"));
    setLanguage("zh_CN.utf8");
}

TEST_F(Preferences, PreviewGivesEachCharacterItsFamily) {
    FontPage f;
    f.page.InitCurrentSetFontType();
    f.box("fontComboBox_")->SetCurrentText("Han Family");
    f.box("englishFontComboBox_")->SetCurrentText("Mono Family");
    f.page.SetPreViewFont();
    // The text is set after the families, so that it is formatted with the new ones.
    f.preview()->setPlainText(QString::fromUtf8("中a文"));
    // The layout's formats are the ones laid over the text, as a syntax highlighter sets them. The
    // character formats of the document itself would not show them.
    const QList<QTextLayout::FormatRange> ranges = f.preview()->document()->firstBlock().layout()->formats();
    // One slot per character. The ranges are spread over the slots, so the result does not depend
    // on how neighbouring characters are grouped, and an uncovered character leaves its slot
    // empty.
    QStringList families(3);
    for (const QTextLayout::FormatRange& r : ranges)
        for (int i = r.start; i < r.start + r.length && i < 3; ++i)
            families[i] = r.format.fontFamilies().toStringList().value(0);
    EXPECT_EQ(families, QStringList({"Han Family", "Mono Family", "Han Family"}));
}

TEST(FontFamilyPicker, ListsTheFamiliesAndAnnouncesEveryChoice) {
    ZvFontComboBox picker;
    auto* list = picker.findChild<QListWidget*>("m_downListWidget");
    auto* field = picker.findChild<QLineEdit*>("m_currentItemLineEdit");
    ASSERT_TRUE(list && field);
    const QStringList families = QFontDatabase::families();
    ASSERT_EQ(list->count(), families.size());
    EXPECT_TRUE(list->isHidden());
    // A machine without fonts has nothing to choose, so the test ends after the comparison of the
    // counts.
    if (families.isEmpty()) return;
    // The entry is drawn in the family it names, so the list works as a preview.
    EXPECT_EQ(list->item(0)->font().family(), families.first());
    QSignalSpy chosen(&picker, &ZvFontComboBox::currentTextChanged);
    QListWidgetItem* last = list->item(list->count() - 1);
    emit list->itemClicked(last);
    // Choosing the same family twice must announce it twice, so a check for changed text in the
    // picker would break this.
    emit list->itemClicked(last);
    EXPECT_EQ(field->text(), families.last());
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[1][0].toString(), families.last());
    EXPECT_TRUE(list->isHidden());
}

namespace {

// The members below are initialised in the order they are declared, each from one above it, so
// that order must be kept.
struct Dialog {
    ZxCustomSetingDialogue dialog;
    ZxCustomTabWidget* host = dialog.tabWidget();
    CustomTabTree* tree = host->tree();
    QTreeView* view = tree->GetTreeViewPtr();
    QStandardItemModel* model = tree->GetQStandardItemModelPtr();

    // Waits until the window is on screen, so the tree is laid out before click() asks for the
    // position of a row.
    Dialog() {
        dialog.show();
        (void)QTest::qWaitForWindowExposed(&dialog);
    }
    // Without a child number the top-level entry is meant: entry(2) is the third entry and
    // entry(2, 1) its second child.
    QModelIndex entry(int row, int child = -1) const {
        const QModelIndex top = model->index(row, 0);
        return child < 0 ? top : model->index(child, 0, top);
    }
    void click(const QModelIndex& index) {
        // Scrolling comes first, because visualRect() is relative to the viewport and a row
        // outside it could not be hit.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    bool selected(const QModelIndex& index) const { return view->selectionModel()->isSelected(index); }
};

}  // namespace

TEST_F(Preferences, FreshDialogShowsThePluginPage) {
    Dialog d;
    EXPECT_EQ(d.host->titleText(), "插件管理");
    EXPECT_EQ(d.host->currentPage(), d.host->pluginPage());
    EXPECT_TRUE(d.host->pluginPage()->isVisible());
    EXPECT_TRUE(d.selected(d.entry(0)));
    // Opening the dialog loads the plugin list once. The reload test below counts on from this 1.
    EXPECT_EQ(d.host->pluginPage()->loadCount(), 1);
    EXPECT_EQ(d.dialog.GetTitleText(), "设置");
    // The order of these names fixes the row numbers that the other tests pass to entry().
    const QStringList tops{"插件管理", "语言及字体设置", "颜色设置", "智能助手设置", "文件备份"};
    for (int row = 0; row < tops.size(); ++row) EXPECT_EQ(d.entry(row).data().toString(), tops[row]);
    EXPECT_EQ(d.entry(2, 0).data().toString(), "颜色方案");
    EXPECT_EQ(d.entry(2, 1).data().toString(), "颜色自定义");
}

TEST_F(Preferences, PluginEntryReloadsOncePerInterval) {
    Dialog d;
    ZxPluginDialogue* plugins = d.host->pluginPage();
    d.click(d.entry(0));
    d.click(d.entry(0));
    // The load at opening does not hold the gate shut: the first click reloads and makes it 2, and
    // the second falls within the interval and is dropped.
    EXPECT_EQ(plugins->loadCount(), 2);
    // Another page in between: the title follows the click, the content stays.
    d.click(d.entry(1));
    // The cast gives both sides of the comparison the same pointer type.
    ASSERT_EQ(d.host->currentPage(), static_cast<QWidget*>(d.host->fontPage()));
    d.click(d.entry(0));
    EXPECT_EQ(d.host->titleText(), "插件管理");
    // While the gate is closed, the click neither reloads nor switches the page, so the plugin
    // title stands above the font page.
    EXPECT_EQ(d.host->currentPage(), static_cast<QWidget*>(d.host->fontPage()));
    EXPECT_EQ(plugins->loadCount(), 2);
    // The gate opens again after the interval.
    QTest::qWait(1300);
    d.click(d.entry(0));
    // After the wait one click does both again: it reloads the list and brings the page back.
    EXPECT_EQ(plugins->loadCount(), 3);
    EXPECT_EQ(d.host->currentPage(), plugins);
    // ShowPluginPage closes the gate too and moves neither title nor selection.
    QTest::qWait(1300);
    d.click(d.entry(4));
    d.host->ShowPluginPage();
    EXPECT_EQ(plugins->loadCount(), 4);
    EXPECT_EQ(d.host->currentPage(), plugins);
    EXPECT_EQ(d.host->titleText(), "文件备份");
    EXPECT_TRUE(d.selected(d.entry(4)));
    d.click(d.entry(0));
    // This click falls within the interval that ShowPluginPage() started, so the count stays at 4.
    EXPECT_EQ(plugins->loadCount(), 4);
}

TEST_F(Preferences, GroupEntryTogglesAndKeepsTitlePageAndLeaf) {
    Dialog d;
    QSignalSpy tabs(d.tree, &CustomTabTree::changeTab);
    // Children of a collapsed group have no row to click on.
    d.view->expandAll();
    d.click(d.entry(2, 0));
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0][0].toString(), "颜色方案");
    // The second argument is the path from group to leaf joined with "->", the same form
    // showPage() takes.
    EXPECT_EQ(tabs[0][1].toString(), "颜色设置->颜色方案");
    EXPECT_EQ(d.host->titleText(), "颜色方案");
    EXPECT_EQ(d.host->currentPage(), d.host->colorSchemePage());
    EXPECT_EQ(d.tree->lastSelectedLeaf(), d.entry(2, 0));
    // The group is expanded at this point, so the click collapses it. Title and page must stay
    // with the leaf.
    d.click(d.entry(2));
    EXPECT_FALSE(d.view->isExpanded(d.entry(2)));
    EXPECT_EQ(d.host->titleText(), "颜色方案");
    EXPECT_EQ(d.host->currentPage(), d.host->colorSchemePage());
    // The selection goes back to the leaf although its row is now hidden in the collapsed group.
    EXPECT_TRUE(d.selected(d.entry(2, 0)));
    EXPECT_FALSE(d.selected(d.entry(2)));
    // A group click is still announced, with the group's name alone as the path, so a receiver
    // must ignore paths that have no page.
    EXPECT_EQ(tabs.last()[1].toString(), "颜色设置");
    d.click(d.entry(2));
    EXPECT_TRUE(d.view->isExpanded(d.entry(2)));
    d.click(d.entry(2, 1));
    EXPECT_EQ(d.host->titleText(), "颜色自定义");
    EXPECT_EQ(d.host->currentPage(), d.host->userColorPage());
}

TEST_F(Preferences, DefaultIndexSelectsWithoutAnnouncing) {
    Dialog d;
    QSignalSpy tabs(d.tree, &CustomTabTree::changeTab);
    // Starts from the last entry, so each later call has to move the selection.
    d.tree->SetDefaultIndex(4, 0);
    ASSERT_TRUE(d.selected(d.entry(4)));
    // Invoked by name without arguments, the slot selects the first entry. With one argument, as
    // below, it selects that row.
    ASSERT_TRUE(QMetaObject::invokeMethod(d.tree, "SetDefaultIndex"));
    EXPECT_TRUE(d.selected(d.entry(0)));
    EXPECT_FALSE(d.selected(d.entry(4)));
    ASSERT_TRUE(QMetaObject::invokeMethod(d.tree, "SetDefaultIndex", Q_ARG(int, 3)));
    EXPECT_TRUE(d.selected(d.entry(3)));
    EXPECT_FALSE(d.selected(d.entry(0)));
    // None of the three calls announced a page, which is why the title checked next is still the
    // one from opening.
    EXPECT_EQ(tabs.size(), 0);
    EXPECT_EQ(d.host->titleText(), "插件管理");
    // showPage switches without moving the selection.
    d.host->showPage("智能助手设置", QString());
    EXPECT_EQ(d.host->titleText(), "智能助手设置");
    EXPECT_EQ(d.host->currentPage(), d.host->assistantPage());
    d.host->showPage("没有这一页", "没有这一页");
    // An unknown name still becomes the title, while the page last shown stays.
    EXPECT_EQ(d.host->titleText(), "没有这一页");
    EXPECT_EQ(d.host->currentPage(), d.host->assistantPage());
    EXPECT_TRUE(d.selected(d.entry(3)));
}

namespace {

// Counts hide events, so a page that is hidden and shown again at once is noticed. Checking
// isVisible() afterwards would miss it.
struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) ++hides;
        // Returning false passes the event on, so the watched page behaves as it would without the
        // filter.
        return false;
    }
};

}  // namespace

TEST_F(Preferences, ActivatingTheShownPageKeepsItVisible) {
    Dialog d;
    d.click(d.entry(1));
    QWidget* font = d.host->fontPage();
    ASSERT_TRUE(font->isVisible());
    EXPECT_EQ(d.host->fontPage()->currentPushButtonFlag, SCRIPT_EDIT_BTN);
    HideCounter counter;
    font->installEventFilter(&counter);
    d.click(d.entry(1));
    // Calls the switch directly too, so the rule holds for callers that do not go through the
    // tree.
    d.host->setContentWidget(font);
    EXPECT_TRUE(font->isVisible());
    EXPECT_EQ(counter.hides, 0);
    d.click(d.entry(4));
    EXPECT_FALSE(font->isVisible());
    // A real page change is counted, which also proves that the counter was working during the
    // check for 0.
    EXPECT_EQ(counter.hides, 1);
    // Removed before the dialog goes away, so events sent while it closes do not reach the
    // counter.
    font->removeEventFilter(&counter);
}

TEST_F(Preferences, ClosingHidesAndKeepsPagesAndTheInstance) {
    ZxCustomSetingDialogue* one = ZxCustomSetingDialogue::getInstance();
    ASSERT_EQ(ZxCustomSetingDialogue::getInstance(), one);
    // A guarded pointer shows later whether the page outlived the closing and whether it went with
    // the dialog.
    QPointer<ZxFontSettingWidget> font = one->tabWidget()->fontPage();
    one->show();
    one->tabWidget()->showPage("语言及字体设置", "语言及字体设置");
    // Leaves the page in a state other than its first one, so the check after closing can tell a
    // kept page from a rebuilt one.
    font->findChild<QPushButton*>("workSpacePushButton_")->click();
    // The page's cancel asks the dialog to close.
    for (auto* c : font->findChildren<ZxPushButtonContainer*>())
        if (c->button->text() == "取消") c->button->click();
    EXPECT_FALSE(one->isVisible());
    EXPECT_EQ(ZxCustomSetingDialogue::getInstance(), one);
    ASSERT_FALSE(font.isNull());
    EXPECT_EQ(one->tabWidget()->fontPage(), font.data());
    EXPECT_EQ(font->currentPushButtonFlag, WORK_SPACE_BTN);
    one->show();
    EXPECT_EQ(one->tabWidget()->currentPage(), static_cast<QWidget*>(font.data()));
    one->close();
    // Closing only hides the dialog, so the test has to delete the instance itself. Its font page
    // must go with it.
    delete one;
    EXPECT_TRUE(font.isNull());
}

TEST_F(Preferences, DialogDeletesPagesNeverShown) {
    QPointer<QWidget> font, scheme, backup;
    {
        // An inner scope, so the dialog is destroyed while the guarded pointers are still there to
        // be checked.
        ZxCustomSetingDialogue dialog;
        font = dialog.tabWidget()->fontPage();
        scheme = dialog.tabWidget()->colorSchemePage();
        backup = dialog.tabWidget()->backupPage();
        dialog.tabWidget()->showPage("颜色方案", "颜色设置->颜色方案");
        // A page that has not been shown has no parent, so Qt's deletion of children would miss it
        // and the dialog has to delete it itself.
        ASSERT_FALSE(font->parent());
    }
    EXPECT_TRUE(font.isNull());
    EXPECT_TRUE(scheme.isNull());
    EXPECT_TRUE(backup.isNull());
}

TEST(PageTreeFilter, KeepsAParentWhoseDescendantMatches) {
    QStandardItemModel model;
    auto* colours = new QStandardItem("colours");
    auto* scheme = new QStandardItem("scheme");
    // The match sits two levels below the top, so a filter that looks at direct children alone
    // would lose it.
    scheme->appendRow(new QStandardItem("deep match"));
    colours->appendRow(scheme);
    colours->appendRow(new QStandardItem("custom"));
    model.appendRow(new QStandardItem("plugins"));
    model.appendRow(colours);
    QTreeView view;
    // The proxy is given the view because it also expands the rows that lead to a match.
    auto* proxy = new SelectFileSortFilterProxyModel(&view);
    proxy->setSourceModel(&model);
    view.setModel(proxy);
    proxy->setFilterFixedString("match");
    ASSERT_EQ(proxy->rowCount(), 1);
    const QModelIndex top = proxy->index(0, 0);
    EXPECT_EQ(top.data().toString(), "colours");
    // "scheme" stays because of its child, while its sibling "custom" is filtered out.
    ASSERT_EQ(proxy->rowCount(top), 1);
    EXPECT_EQ(proxy->index(0, 0, top).data().toString(), "scheme");
    // The expansion may follow after the filter call has returned, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return view.isExpanded(proxy->index(0, 0)); }, 2000));
    proxy->setFilterFixedString("nothing");
    EXPECT_EQ(proxy->rowCount(), 0);
}

TEST(PreferencesInterfaces, DeclaredMembersKeepTheirSignatures) {
    struct Case {
        const QMetaObject* meta;
        const char* signature;
        QMetaMethod::MethodType type;
        // Code that connects or invokes by name depends on these entries, and the compiler does
        // not notice when one of them changes.
        QMetaMethod::Access access;
    };
    const auto sig = QMetaMethod::Signal;
    const auto slot = QMetaMethod::Slot;
    const auto pub = QMetaMethod::Public;
    const auto priv = QMetaMethod::Private;
    // Qt's meta-object lists a method with default arguments once for each way of calling it. Rows
    // that differ only in missing trailing parameters can therefore belong to one declaration.
    const Case cases[] = {
        {&ZxCustomSetingDialogue::staticMetaObject, "ResponseCloseSettingDialog()", slot, pub},
        {&ZxCustomTabWidget::staticMetaObject, "SendCloseSettingDialog()", sig, pub},
        {&ZxCustomTabWidget::staticMetaObject, "closeSignalView()", sig, pub},
        {&ZxCustomTabWidget::staticMetaObject, "TestBtnClicked()", slot, priv},
        {&ZxCustomTabWidget::staticMetaObject, "setupUi(QWidget*)", slot, priv},
        {&ZxCustomTabWidget::staticMetaObject, "retranslateUi(QWidget*)", slot, priv},
        {&ZxCustomTabWidget::staticMetaObject, "initTree()", slot, priv},
        {&ZxCustomTabWidget::staticMetaObject, "setTitle(QString)", slot, priv},
        {&ZxCustomTabWidget::staticMetaObject, "ResponseCloseSlot()", slot, priv},
        {&CustomTabTree::staticMetaObject, "changeTab(QString,QString)", sig, pub},
        {&CustomTabTree::staticMetaObject, "GetTreeViewPtr()", slot, pub},
        {&CustomTabTree::staticMetaObject, "GetQStandardItemModelPtr()", slot, pub},
        {&CustomTabTree::staticMetaObject, "SetDefaultIndex(int,int)", slot, pub},
        {&CustomTabTree::staticMetaObject, "SetDefaultIndex(int)", slot, pub},
        {&CustomTabTree::staticMetaObject, "SetDefaultIndex()", slot, pub},
        {&ZxFontSettingWidget::staticMetaObject, "SendApplyClicked(PUSHBUTTONFLAG)", sig, pub},
        {&ZxFontSettingWidget::staticMetaObject, "SendApplyClicked()", sig, pub},
        {&ZxFontSettingWidget::staticMetaObject, "SendConfirmClicked()", sig, pub},
        {&ZxFontSettingWidget::staticMetaObject, "SendCancelClicked()", sig, pub},
        {&ZxFontSettingWidget::staticMetaObject, "SendRecoverDefault()", sig, pub},
        {&ZxFontSettingWidget::staticMetaObject, "SendCloseCustomTabWidget()", sig, pub},
        {&ZxFontSettingWidget::staticMetaObject, "ReadIniFile()", slot, pub},
        {&ZxFontSettingWidget::staticMetaObject, "ResponseFontChanged(QString)", slot, pub},
        {&ZxFontSettingWidget::staticMetaObject, "ResponseFontSizeChangedIndex(int)", slot, pub},
        {&ZxFontSettingWidget::staticMetaObject, "ResponseConfigFileFontChanged(FontClass,QString,QString,QString)", slot,
         pub},
        {&ZvFontComboBox::staticMetaObject, "currentTextChanged(QString)", sig, pub},
        {&ZvFontComboBox::staticMetaObject, "CurrentItemClicked(QListWidgetItem*)", slot, priv},
        {&FontChangedSingleClass::staticMetaObject, "SendFontChangedSignal(FontClass,QString,QString,QString)", sig, pub},
        {&PluginMgr::staticMetaObject, "pluginSignal(QString)", sig, pub},
        {&PluginMgr::staticMetaObject, "reloadPlugins()", slot, pub},
        {&PluginMgr::staticMetaObject, "closeWindow()", slot, priv},
        {&ZxPluginDialogue::staticMetaObject, "pluginSignal(QString)", sig, pub},
        {&ZxPluginDialogue::staticMetaObject, "closeSignal()", sig, pub},
        {&SelectFileSortFilterProxyModel::staticMetaObject, nullptr, slot, pub},
    };
    for (const Case& c : cases) {
        // The entry without a signature checks just the base class of the filter model.
        if (!c.signature) {
            EXPECT_STREQ(c.meta->superClass()->className(), "QSortFilterProxyModel");
            continue;
        }
        // Signatures must be in Qt's normalised form, without parameter names or extra blanks;
        // otherwise the lookup gives -1.
        const int at = c.meta->indexOfMethod(c.signature);
        ASSERT_GE(at, 0) << c.meta->className() << "::" << c.signature;
        const QMetaMethod m = c.meta->method(at);
        EXPECT_EQ(m.methodType(), c.type) << c.signature;
        EXPECT_EQ(m.access(), c.access) << c.signature;
        // An index below methodOffset() would mean that the member is inherited and not declared
        // by the class itself.
        EXPECT_EQ(at >= c.meta->methodOffset(), true) << c.signature;
    }
    EXPECT_STREQ(ZxCustomSetingDialogue::staticMetaObject.superClass()->className(), "ZxPopUpBase");
    EXPECT_STREQ(CustomTabTree::staticMetaObject.methodCount() > 0 ? CustomTabTree::staticMetaObject.superClass()->className() : "",
                 "QWidget");
    const int tree = CustomTabTree::staticMetaObject.indexOfMethod("GetTreeViewPtr()");
    // A signature does not contain the return type, so it is compared separately.
    EXPECT_STREQ(CustomTabTree::staticMetaObject.method(tree).typeName(), "QTreeView*");
}

TEST_F(Preferences, SignalsWithoutArgumentCarryTheCurrentPanel) {
    ZxFontSettingWidget page;
    QSignalSpy apply(&page, &ZxFontSettingWidget::SendApplyClicked);
    QSignalSpy confirm(&page, &ZxFontSettingWidget::SendConfirmClicked);
    // The signal is emitted by name without an argument. The spy listens to the full signal and
    // must still receive one argument, the default of 5.
    ASSERT_TRUE(QMetaObject::invokeMethod(&page, "SendApplyClicked"));
    ASSERT_TRUE(QMetaObject::invokeMethod(&page, "SendConfirmClicked"));
    ASSERT_EQ(apply.size(), 1);
    ASSERT_EQ(confirm.size(), 1);
    EXPECT_EQ(apply[0][0].toInt(), 5);
    EXPECT_EQ(confirm[0][0].toInt(), 5);
}
