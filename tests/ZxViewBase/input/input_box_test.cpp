/*
 * Tests the input box that wraps either a text box or a combo box, depending on its type. The
 * tests go through the outer widget's own calls and signals and reach into the inner widget to see
 * the effect. A type it does not know gives a sized but empty box whose setters do nothing. The
 * folder chooser blocks its caller, so answerChooser() has to be set up before the click that
 * opens it.
 */
#include "input_fixture.hpp"

#include "zelvara/ZxViewBase/input_box.hpp"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using S = BaseInputBoxWidget;

class Facade : public InputWindow {
protected:
    // The height comes before the width in the constructor. host() hands the box over to the
    // window.
    ZxInputBox* make(ZxInputBox::InputBoxType type) { return host(new ZxInputBox(nullptr, type, 24, 120)); }
};

// The outer size is 4 pixels larger each way: 120 + 4 = 124 and 24 + 4 = 28. The value 3 has no
// inner widget but must get the same size and style sheet.
TEST_F(Facade, EveryTypeIsSizedFromHeightAndWidth) {
    struct Case {
        ZxInputBox::InputBoxType type;
        bool line, combo;
    } cases[] = {{ZxInputBox::PlainInput, true, false},        {ZxInputBox::DirectoryInput, true, false},
                 {ZxInputBox::SearchInput, true, false},       {ZxInputBox::EditableComboInput, false, true},
                 {ZxInputBox::SelectComboInput, false, true},  {ZxInputBox::FontComboInput, false, true},
                 {ZxInputBox::CountLabelInput, true, false},   {static_cast<ZxInputBox::InputBoxType>(3), false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        ZxInputBox box(nullptr, c.type, 24, 120);
        EXPECT_EQ(box.size(), QSize(124, 28));
        EXPECT_EQ(box.minimumHeight(), 28);
        EXPECT_EQ(box.maximumHeight(), 28);
        EXPECT_EQ(box.GetLineEditWdiget() != nullptr, c.line);
        EXPECT_EQ(box.GetComBoxWidget() != nullptr, c.combo);
        if (c.line) {
            // The text box is checked by its maximum height alone, the combo box by its full size.
            EXPECT_EQ(box.GetLineEditWdiget()->maximumHeight(), 28);
        }
        if (c.combo) {
            EXPECT_EQ(box.GetComBoxWidget()->size(), QSize(124, 28));
        }
        EXPECT_TRUE(box.styleSheet().contains("m_inputBoxLineEdit"));
    }
}

TEST_F(Facade, SearchClearButtonFollowsTheText) {
    ZxInputBox* box = make(ZxInputBox::SearchInput);
    QPushButton* button = box->GetLineEditWdiget()->rightButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "m_searchButton");
    // The button has no QIcon of its own, so its visibility is the thing to follow: hidden while
    // the text is empty, shown once something is typed.
    EXPECT_TRUE(button->icon().isNull());
    EXPECT_TRUE(button->isHidden());
    BaseLineEdit* edit = box->GetBaseLineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    EXPECT_FALSE(button->isHidden());
    QSignalSpy changed(box, &ZxInputBox::SigTextChanged);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(box->GetBoxText(), "");
    EXPECT_TRUE(button->isHidden());
    // The number of signals is left open, and the last one must carry the final text.
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toString(), "");
    // Clearing has to be an edit that can be undone. QLineEdit::setText() would wipe the undo
    // history, and "abc" could not come back.
    edit->undo();
    EXPECT_EQ(box->GetBoxText(), "abc");
}

TEST_F(Facade, SelectComboWithoutItemsShowsTheHintAndTakesNoTyping) {
    ZxInputBox* box = make(ZxInputBox::SelectComboInput);
    BaseCombox* combo = box->GetBaseCombox();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->GetHintInfoLabel()->text(), "请输入");
    EXPECT_FALSE(combo->GetHintInfoLabel()->isHidden());
    combo->setFocus();
    // The box has the focus, so the keys do arrive. They must neither enter text nor fill the
    // empty list.
    QTest::keyClicks(combo, "typed");
    EXPECT_EQ(box->GetBoxText(), "");
    box->SetDropDownBoxContent({"one", "two"});
    // Filling the list selects its first row, which is also what makes the hint disappear.
    EXPECT_EQ(box->GetBoxText(), "one");
    EXPECT_TRUE(combo->GetHintInfoLabel()->isHidden());
}

TEST_F(Facade, CountLabelStartsAtZeroOfZero) {
    ZxInputBox* box = make(ZxInputBox::CountLabelInput);
    EXPECT_EQ(box->GetLineEditWdiget()->rightLabel()->text(), "0/0");
    EXPECT_EQ(box->GetBaseLineEdit()->placeholderText(), "请输入");
    // The count is plain label text that a caller can replace.
    box->GetLineEditWdiget()->SetLabelText("2/10");
    EXPECT_EQ(box->GetLineEditWdiget()->rightLabel()->text(), "2/10");
}

TEST_F(Facade, UnknownTypeIsAnEmptyBox) {
    ZxInputBox* box = make(static_cast<ZxInputBox::InputBoxType>(42));
    EXPECT_EQ(box->GetBaseLineEdit(), nullptr);
    EXPECT_EQ(box->GetBaseCombox(), nullptr);
    EXPECT_TRUE(box->findChildren<BaseInputBoxWidget*>().isEmpty());
    // None of these calls may touch an inner widget, since there is none. The box itself also
    // stays enabled after SetBoxEnable(false).
    box->SetCurrentText("x");
    box->SetPlaceholderText("y");
    box->SetBoxEnable(false);
    box->SetDropDownBoxContent({"a"});
    box->SetSerachBoxCloseButtonVis(true);
    EXPECT_EQ(box->GetBoxText(), "");
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(Facade, EnableSwitchesTheFrameOfEitherKind) {
    for (ZxInputBox::InputBoxType type : {ZxInputBox::PlainInput, ZxInputBox::EditableComboInput}) {
        SCOPED_TRACE(int(type));
        ZxInputBox* box = make(type);
        // The two kinds have unrelated pointer types in this expression, so one branch is cast to
        // the common base to give the conditional a single type.
        BaseInputBoxWidget* frame = box->GetLineEditWdiget()
                                        ? static_cast<BaseInputBoxWidget*>(box->GetLineEditWdiget())
                                        : box->GetComBoxWidget();
        QWidget* editor = box->GetBaseLineEdit() ? static_cast<QWidget*>(box->GetBaseLineEdit())
                                                 : box->GetBaseCombox();
        box->SetBoxEnable(false);
        EXPECT_EQ(frame->state(), S::Disabled);
        EXPECT_FALSE(editor->isEnabled());
        box->SetBoxEnable(true);
        EXPECT_EQ(frame->state(), S::Normal);
        EXPECT_TRUE(editor->isEnabled());
        // Created after the enabling calls, so it records what SetCurrentText() causes and nothing
        // earlier.
        QSignalSpy changed(box, &ZxInputBox::SigTextChanged);
        box->SetCurrentText("t");
        EXPECT_EQ(box->GetBoxText(), "t");
        ASSERT_GE(changed.count(), 1);
        EXPECT_EQ(changed.last().at(0).toString(), "t");
    }
}

// Answers the folder chooser once it is up: `answer` gets the dialog.
void answerChooser(std::function<void(QFileDialog*)> answer) {
    // Polls every 20 ms, because the dialog appears later, inside the event loop that the click
    // starts. The answer is captured by copy, as this function has returned by then.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before answering, so that events handled during the answer cannot trigger a
            // second one. deleteLater() is needed because the timer is still sending its signal.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(20);
}

TEST_F(Facade, DirectoryChooserWritesAChoiceAndKeepsTheTextWhenCancelled) {
    ZxInputBox* box = make(ZxInputBox::DirectoryInput);
    LineEditWidget* line = box->GetLineEditWdiget();
    ASSERT_TRUE(line->hasRightButton());
    box->SetCurrentText("/typed/path");
    // Armed first: the click does not return until the dialog is closed.
    answerChooser([](QFileDialog* d) { d->reject(); });
    QTest::mouseClick(line->rightButton(), Qt::LeftButton);
    EXPECT_EQ(box->GetBoxText(), "/typed/path");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Capturing by reference is fine here, because the click below runs the answer before dir goes
    // out of scope.
    answerChooser([&](QFileDialog* d) {
        d->setDirectory(dir.path());
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(line->rightButton(), Qt::LeftButton);
    // The temporary folder may be reached through a symbolic link, so both paths are resolved
    // before they are compared.
    EXPECT_EQ(QDir(box->GetBoxText()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

}  // namespace
