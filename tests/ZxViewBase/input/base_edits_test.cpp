/*
 * Drives the line edit and the combo boxes through their context menus, keys and hint label.
 * createContextMenu() builds a menu without showing it; rows() turns that menu into one string,
 * and expectMenus() runs the same table over the line edit and the combo box. Key tests that
 * depend on focus get a window from InputWindow. The clipboard is shared by the whole process, so
 * tests fill or clear it before they depend on its content.
 */
#include "input_fixture.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/input_box.hpp"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The menu's rows: "|" for a separator, else the entry text, with "-" after a disabled entry.
QStringList rows(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << "|";
            continue;
        }
        auto* custom = qobject_cast<CustomAction*>(a);
        // CustomAction keeps its label in getText(), so that is read in place of the plain action
        // text.
        out << (custom ? custom->getText() : a->text()) + (a->isEnabled() ? "" : "-");
    }
    return out;
}

QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (auto* custom = qobject_cast<CustomAction*>(a); custom && custom->getText() == text) return a;
    // Null means there is no such entry; separators and plain actions are skipped.
    return nullptr;
}

struct MenuCase {
    // The order is that of the SetContextMenuOptions parameters, which differs from the menu:
    // there copy stands before cut.
    bool on[7];  // undo, redo, cut, copy, paste, delete, select all
    const char* rows;
};

// Separators are not merged when a group is empty: delete alone still follows two of them, and the
// row without undo and redo still opens with one. In an empty box with an empty clipboard every
// entry is disabled except select all.
const MenuCase kMenuCases[] = {
    {{false, false, false, false, false, false, false}, ""},
    {{false, false, false, false, false, true, false}, "|,|,删除-"},
    {{true, true, true, true, true, true, true}, "撤销-,恢复-,|,复制-,剪切-,粘贴-,全选,|,删除-"},
    {{false, false, true, true, false, false, true}, "|,复制-,剪切-,全选"},
};

template <class Box>
void expectMenus(Box& box) {
    // Paste depends on the clipboard, and the table expects it disabled.
    QGuiApplication::clipboard()->clear();
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.rows);
        box.SetContextMenuOptions(c.on[0], c.on[1], c.on[2], c.on[3], c.on[4], c.on[5], c.on[6]);
        std::unique_ptr<QMenu> menu(box.createContextMenu());
        EXPECT_EQ(rows(menu.get()).join(","), c.rows);
        // A menu without entries is itself disabled.
        EXPECT_EQ(menu->isEnabled(), QString(c.rows) != "");
    }
}

TEST(BaseLineEdit, SwitchesChooseTheMenuEntries) {
    BaseLineEdit edit;
    expectMenus(edit);
    // A read-only field keeps its full menu.
    edit.setReadOnly(true);
    edit.SetContextMenuOptions(true, true, true, true, true, true, true);
    std::unique_ptr<QMenu> menu(edit.createContextMenu());
    // Seven entries and two separators.
    EXPECT_EQ(menu->actions().size(), 9);
}

TEST(BaseLineEdit, EntriesFollowTheFieldAndTheClipboardAtTheClick) {
    BaseLineEdit edit;
    edit.setText("abc");
    edit.setSelection(1, 1);
    QGuiApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(edit.createContextMenu());
    // Undo is disabled although the field has text, because setText clears the undo history. Copy,
    // cut and delete are enabled by the selected "b".
    EXPECT_EQ(rows(menu.get()).join(","), "撤销-,恢复-,|,复制,剪切,粘贴-,全选,|,删除");
    QGuiApplication::clipboard()->setText("later");
    // An entry's state is fixed when the menu is built; a later clipboard change shows only in a
    // new menu.
    EXPECT_FALSE(entry(menu.get(), "粘贴")->isEnabled());

    std::unique_ptr<QMenu> second(edit.createContextMenu());
    ASSERT_TRUE(entry(second.get(), "粘贴")->isEnabled());
    entry(second.get(), "删除")->trigger();
    EXPECT_EQ(edit.text(), "ac");
    // A new menu is needed here, since the earlier ones were built before there was anything to
    // undo.
    std::unique_ptr<QMenu> third(edit.createContextMenu());
    entry(third.get(), "撤销")->trigger();
    EXPECT_EQ(edit.text(), "abc");
}

TEST(BaseLineEdit, RightClickShowsTheMenuWhileOpen) {
    BaseLineEdit edit;
    edit.SetContextMenuOptions(false, false, false, false, false, false, false);
    edit.show();
    bool shownFlag = false, popupEnabled = true;
    int popupRows = -1;
    // The right click does not return until the menu closes, so the checks run from a timer while
    // it is open. The timer must also close the menu, or sendEvent below would not come back.
    QTimer::singleShot(50, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            shownFlag = edit.contextMenuPopuped();
            popupEnabled = menu->isEnabled();
            popupRows = static_cast<int>(menu->actions().size());
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    EXPECT_TRUE(shownFlag);
    EXPECT_FALSE(popupEnabled);
    // The start value was -1, so 0 proves that a menu was found and was empty.
    EXPECT_EQ(popupRows, 0);
    EXPECT_FALSE(edit.contextMenuPopuped());
}

class LineEditKeys : public InputWindow {
protected:
    void SetUp() override {
        InputWindow::SetUp();
        edit = host(new BaseLineEdit);
        // Created after edit, so it comes next in the tab order.
        next = host(new QLineEdit);
        edit->setFocus();
    }
    BaseLineEdit* edit = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(LineEditKeys, EnterReportsTheTextAndDropsTheFocus) {
    for (const char* text : {"", "abc"}) {
        SCOPED_TRACE(text);
        edit->setText(text);
        // Enter takes the focus away, so the second round has to set it again.
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        QSignalSpy enter(edit, &BaseLineEdit::SigEnterKeyPress);
        QSignalSpy out(edit, &BaseLineEdit::SigFocusOut);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(enter.count(), 1);
        EXPECT_EQ(enter.at(0).at(0).toString(), text);
        EXPECT_FALSE(edit->hasFocus());
        // At least one: the field may report the loss of focus more than once.
        EXPECT_GE(out.count(), 1);
    }
}

TEST_F(LineEditKeys, TabInsertsNothingAndLeavesTheField) {
    edit->setText("ab");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_TRUE(next->hasFocus());
}

// Alone in its window the field has nowhere to pass the focus; it still lets it go.
TEST(BaseLineEdit, TabLeavesALoneField) {
    BaseLineEdit edit;
    edit.show();
    edit.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for activation
    // before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_EQ(edit.text(), "");
    EXPECT_FALSE(edit.hasFocus());
}

TEST_F(LineEditKeys, ShortcutSwitchStopsCopyCutUndoRedoButNotPaste) {
    struct Case {
        bool shortcuts;
        bool copied, undone;
    } cases[] = {{true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcuts);
        edit->clear();
        edit->SetShortcutkeysEnable(c.shortcuts);
        // Typed rather than set, because setText would leave nothing to undo.
        QTest::keyClicks(edit, "xy");
        // With a known old value, the clipboard reads "xy" only if the copy really took place.
        QGuiApplication::clipboard()->setText("old");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text() == "xy", c.copied);
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text() != "xy", c.undone);
        edit->clear();
        QGuiApplication::clipboard()->setText("pasted");
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The same result is expected in both rounds: paste by keyboard works whatever the switch
        // says.
        EXPECT_EQ(edit->text(), "pasted");
    }
}

TEST(BaseCombox, MenuOnlyForAWritableField) {
    struct Case {
        bool editable, readOnly;
        bool entries;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    // Unlike the line edit, which keeps its entries when read-only, the combo box offers an empty
    // and disabled menu unless its text can be changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.editable << c.readOnly);
        BaseCombox box;
        box.addItems({"a", "b"});
        box.setEditable(c.editable);
        // lineEdit() is null for a box that is not editable, so readOnly may be set only in cases
        // that are editable too.
        if (c.readOnly) box.lineEdit()->setReadOnly(true);
        std::unique_ptr<QMenu> menu(box.createContextMenu());
        EXPECT_EQ(menu->isEnabled(), c.entries);
        EXPECT_EQ(menu->actions().isEmpty(), !c.entries);
    }
    BaseCombox box;
    box.setEditable(true);
    expectMenus(box);
}

// Cut takes the selection only; the rest of the field stays.
TEST(BaseCombox, CutMovesTheSelectionToTheClipboard) {
    BaseCombox box;
    box.setEditable(true);
    box.setEditText("abc");
    box.lineEdit()->setSelection(1, 1);
    std::unique_ptr<QMenu> menu(box.createContextMenu());
    QAction* cut = entry(menu.get(), "剪切");
    ASSERT_TRUE(cut && cut->isEnabled());
    cut->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "b");
    EXPECT_EQ(box.currentText(), "ac");
}

TEST(BaseCombox, HintShowsExactlyWhileTheTextIsEmpty) {
    BaseCombox box;
    // The hint is set before the box becomes editable, so it has to survive the creation of the
    // inner line edit.
    box.SetHintInfo("请输入");
    box.setEditable(true);
    // The box is not shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_FALSE(box.GetHintInfoLabel()->isHidden());
    EXPECT_EQ(box.GetHintInfoLabel()->text(), "请输入");
    const struct {
        const char* text;
        bool hint;
    } steps[] = {{"x", false}, {"", true}, {"yz", false}, {"", true}};
    for (const auto& s : steps) {
        box.setEditText(s.text);
        EXPECT_EQ(!box.GetHintInfoLabel()->isHidden(), s.hint) << s.text;
    }
    // The last step left the text empty and the hint showing, so it is the switch alone that hides
    // it here.
    box.SetHintState(false);
    EXPECT_TRUE(box.GetHintInfoLabel()->isHidden());
}

TEST(BaseCombox, EnterReportsIndexAndText) {
    struct Case {
        bool items;
        // -1 is the current index of a box without items; the typed text is still reported with
        // it.
        int index;
        const char* text;
    } cases[] = {{false, -1, "typed"}, {true, 1, "b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BaseCombox box;
        box.setEditable(true);
        if (c.items) {
            box.addItems({"a", "b"});
            box.setCurrentIndex(1);
        } else {
            box.setEditText("typed");
        }
        QSignalSpy enter(&box, &BaseCombox::SigEnterKeyPress);
        QTest::keyClick(&box, Qt::Key_Return);
        ASSERT_EQ(enter.count(), 1);
        EXPECT_EQ(enter.at(0).at(0).toInt(), c.index);
        EXPECT_EQ(enter.at(0).at(1).toString(), c.text);
    }
}

TEST(BaseFontCombox, OnlyKeypadEnterIsReported) {
    BaseFontCombox box;
    EXPECT_EQ(box.contextMenuPolicy(), Qt::NoContextMenu);
    QSignalSpy enter(&box, &BaseFontCombox::SigEnterKeyPress);
    // Qt has separate codes for the main Return key and the keypad Enter key, and this box reacts
    // to the second alone. BaseCombox above does report Return.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 0);
    QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(enter.count(), 1);
    // As with BaseCombox, the second signal argument is the text.
    EXPECT_EQ(enter.at(0).at(1).toString(), box.currentText());
}

}  // namespace
