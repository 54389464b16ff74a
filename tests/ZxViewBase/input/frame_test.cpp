/*
 * Checks how the input frame reacts to state requests, and how the text box and combo box with
 * such a frame follow it. The first tests use a bare frame: the transition rule as a table, then
 * the look that pointer events and setState() leave behind, read back by look(). The LineBox and
 * ComboBox tests put a sized widget into the fixture's active window, since focus changes need
 * one, and compare state, icons, text and logged messages.
 */
#include "input_fixture.hpp"

#include "zelvara/ZxViewBase/input_box.hpp"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using S = BaseInputBoxWidget;

// A request is not simply taken over. Focused ignores Hovered and Unhovered, so the pointer cannot
// take the focus look away, and Disabled gives way to Normal alone. Error is weaker: Error with
// Hovered gives Hovered, while Disabled with Error stays Disabled.
TEST(FrameStates, TransitionTable) {
    struct Case {
        S::State current, requested, next;
    } cases[] = {
        {S::Normal, S::Hovered, S::Hovered},      {S::Hovered, S::Unhovered, S::Unhovered},
        {S::Normal, S::Focused, S::Focused},      {S::Focused, S::Hovered, S::Focused},
        {S::Focused, S::Unhovered, S::Focused},   {S::Focused, S::Normal, S::Normal},
        {S::Focused, S::Error, S::Error},         {S::Disabled, S::Hovered, S::Disabled},
        {S::Disabled, S::Error, S::Disabled},     {S::Disabled, S::Focused, S::Disabled},
        {S::Disabled, S::Unhovered, S::Disabled}, {S::Disabled, S::Normal, S::Normal},
        {S::Error, S::Hovered, S::Hovered},       {S::Normal, S::Disabled, S::Disabled},
        {S::Error, S::Error, S::Error},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::nextState(c.current, c.requested), c.next) << c.current << "->" << c.requested;
}

void enter(QWidget* w) {
    // sendEvent() delivers the event before it returns, so an event on the stack is enough and the
    // real pointer need not move.
    QEnterEvent event(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(w, &event);
}

void leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

// What the frame shows: "ring" for the hover ring, else the frame label's border and background.
QString look(const BaseInputBoxWidget& box) {
    // isHidden() reads the label's own flag. isVisible() would be false for both labels here,
    // because the boxes passed in are not shown on screen.
    if (!box.overlayLabel()->isHidden()) {
        EXPECT_TRUE(box.frameLabel()->isHidden());
        return box.overlayLabel()->styleSheet().contains("rgba(21, 61, 147, 0.4)") ? "ring" : "?";
    }
    const QString sheet = box.frameLabel()->styleSheet();
    // With the ring hidden, its label must also have lost the ring's style.
    EXPECT_EQ(box.overlayLabel()->styleSheet(), "border: none;");
    // Cuts the colour out between "solid " and the next semicolon. The background is the whole
    // rest of the sheet, so it must come last and without a semicolon: "solid #CCCCCC; background:
    // #F5F5F5" gives "#CCCCCC/#F5F5F5".
    const QString border = sheet.section("solid ", 1).section(';', 0, 0);
    const QString background = sheet.section("background: ", 1);
    return border + "/" + background;
}

// Hovering over an error replaces it: Error and "e" show the ring, and "el" ends in the plain grey
// border, not in red.
TEST(FrameStates, PointerAndOwnerDriveTheLook) {
    struct Case {
        const char* name;
        S::State start;
        const char* steps;  // e enter, l leave, E error, N normal
        const char* look;
    } cases[] = {
        {"disabled ignores the pointer", S::Disabled, "e", "#CCCCCC/#F5F5F5"},
        {"disabled ignores error", S::Disabled, "eE", "#CCCCCC/#F5F5F5"},
        {"normal leaves disabled", S::Disabled, "eEN", "#CCCCCC/#ffffff"},
        {"focused stays blue", S::Focused, "el", "#153D93/#ffffff"},
        {"hover ring", S::Normal, "e", "ring"},
        {"ring gone after leave", S::Normal, "el", "#CCCCCC/#ffffff"},
        {"error under the pointer", S::Error, "e", "ring"},
        {"error gone after hover", S::Error, "el", "#CCCCCC/#ffffff"},
        {"error shown", S::Normal, "E", "#F74F4F/#ffffff"},
    };
    // Each case gets a new box, so no state carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseInputBoxWidget box;
        box.setState(c.start);
        // Walks the string up to its terminating zero. For "eEN" from Disabled, the enter and the
        // error change nothing, and N then gives the grey border on white.
        for (const char* p = c.steps; *p; ++p) {
            switch (*p) {
            case 'e': enter(&box); break;
            case 'l': leave(&box); break;
            case 'E': box.setState(S::Error); break;
            case 'N': box.setState(S::Normal); break;
            }
        }
        EXPECT_EQ(look(box), c.look);
    }
}

// Counts paint events and passes them on, so the frame still draws itself while it is measured.
class PaintCounter : public BaseInputBoxWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        BaseInputBoxWidget::paintEvent(event);
    }
};

TEST(FrameStates, SameStateDoesNotRepaint) {
    PaintCounter box;
    box.resize(100, 30);
    box.show();
    // A window that is not exposed gets no paint events, and the steps that expect a repaint would
    // then fail.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The pointer may rest over the new window; start from a state it cannot change.
    box.setState(S::Error);
    // Lets the paints caused by showing the window and by the first setState() run out, so they
    // are not counted in the first step.
    QTest::qWait(50);
    // The steps build on each other: each state is requested twice in a row, and the second
    // request must not paint. The leading Error repeats the state set above.
    const struct {
        S::State state;
        bool paints;
    } steps[] = {{S::Error, false}, {S::Normal, true}, {S::Normal, false}, {S::Focused, true},
                 {S::Focused, false}};
    for (const auto& s : steps) {
        box.paints = 0;
        box.setState(s.state);
        QTest::qWait(30);
        // Qt may merge several updates into one paint event, so the test asks whether there was a
        // paint, not how many.
        EXPECT_EQ(box.paints > 0, s.paints) << s.state;
    }
    // The frame label is inset by 2 pixels on each side, 100 - 4 = 96 and 30 - 4 = 26, which
    // leaves a margin for the ring. The overlay covers the whole box.
    EXPECT_EQ(box.frameLabel()->geometry(), QRect(2, 2, 96, 26));
    EXPECT_EQ(box.overlayLabel()->geometry(), QRect(0, 0, 100, 30));
}

class LineBox : public InputWindow {
protected:
    // The box is created without a parent. host() adds it to the window's layout, which makes the
    // window its owner, so tests must not delete it.
    LineEditWidget* make(LineEditWidget::LineEditWidgetForm form, const QString& left = QString(),
                         const QString& right = QString()) {
        auto* box = new LineEditWidget(nullptr, left, right, form);
        box->SetLineEditWidgetProperty(200, 24, 12, 2);
        return host(box);
    }
};

TEST_F(LineBox, RightLabelReadsSUntilSet) {
    LineEditWidget* box = make(LineEditWidget::OnlyRightLabel);
    ASSERT_NE(box->rightLabel(), nullptr);
    EXPECT_EQ(box->rightLabel()->text(), "S");
    box->SetLabelText("3/10");
    EXPECT_EQ(box->rightLabel()->text(), "3/10");
    // make() asks for 24, and the box is 4 pixels higher, as much as the frame label's inset at
    // top and bottom.
    EXPECT_EQ(box->height(), 28);
}

TEST_F(LineBox, TextButtonKeepsItsSize) {
    LineEditWidget* box = make(LineEditWidget::OnlyRightTextButton);
    ASSERT_TRUE(box->hasRightButton());
    box->SetButtonText("a much longer button text");
    EXPECT_EQ(box->rightButton()->text(), "a much longer button text");
    // A longer text must not widen the button and take room from the editor.
    EXPECT_EQ(box->rightButton()->size(), QSize(16, 16));
    MessageLog log;
    box->SetButtonIcon(":/src/search_grey.svg");
    // An icon is refused on the text button form and the refusal is logged. The text is matched
    // literally, so message and test must change together.
    EXPECT_TRUE(log.contains("SetButtonIcon Faild: layoutform = 4"));
}

TEST_F(LineBox, FocusSwapsTheIconsAndTurnsTheFrameBlue) {
    QLineEdit* other = host(new QLineEdit);
    LineEditWidget* box =
        make(LineEditWidget::LeftIconRightIcon, ":/src/search_grey.svg", ":/src/close_normal_16.svg");
    // The right side gets no focus icon, so its image has to stay the same when the focus arrives.
    box->SetFoucsIconPath(":/src/search_blue.svg", QString());
    const QImage normal = QIcon(":/src/search_grey.svg").pixmap(16, 16).toImage();
    const QImage focused = QIcon(":/src/search_blue.svg").pixmap(16, 16).toImage();
    // If the resources failed to load, both images would be empty and equal, and the comparisons
    // below would prove nothing.
    ASSERT_NE(normal, focused);
    const QImage rightBefore = box->rightButton()->icon().pixmap(16, 16).toImage();
    // Puts the focus elsewhere first, so that the next setFocus() is a real change and sends a
    // focus event.
    other->setFocus();

    box->GetBaseLineEdit()->setFocus();
    EXPECT_EQ(box->state(), S::Focused);
    EXPECT_EQ(box->leftLabel()->pixmap().toImage(), focused);
    EXPECT_EQ(box->rightButton()->icon().pixmap(16, 16).toImage(), rightBefore);

    other->setFocus();
    EXPECT_EQ(box->state(), S::Normal);
    EXPECT_EQ(box->leftLabel()->pixmap().toImage(), normal);
}

TEST_F(LineBox, MissingRightIconGivesNoButton) {
    // Must exist before make(), because the warning is written while the box is being built.
    MessageLog log;
    LineEditWidget* box = make(LineEditWidget::OnlyRightIcon, QString(), "/nonexistent/icon.svg");
    EXPECT_TRUE(log.contains("Mode OnlyRightIcon << Icon is Null << IconPath: /nonexistent/icon.svg"));
    EXPECT_FALSE(box->hasRightButton());
    // rightButton() still returns a button, but it is not part of the row. Callers have to ask
    // hasRightButton(), not test the pointer.
    ASSERT_NE(box->rightButton(), nullptr);
    EXPECT_EQ(box->rowLayout()->indexOf(box->rightButton()), -1);
    QSignalSpy clicked(box, &LineEditWidget::SigButtonClicked);
    // click() works on an enabled button even if it is not visible, so the count of 0 shows that
    // its clicks are not passed on.
    box->rightButton()->click();
    EXPECT_EQ(clicked.count(), 0);
    box->SetButtonIcon(":/src/search_grey.svg");
    EXPECT_TRUE(log.contains("SetButtonIcon Faild: layoutform = 2 false"));
}

TEST_F(LineBox, RightButtonClickLeavesTheBoxFocused) {
    QLineEdit* other = host(new QLineEdit);
    LineEditWidget* box = make(LineEditWidget::OnlyRightIcon, QString(), ":/src/fileopen_grey.svg");
    ASSERT_TRUE(box->hasRightButton());
    // The button cannot take the focus itself, yet after the click the focus must have moved from
    // the other field into the editor.
    EXPECT_EQ(box->rightButton()->focusPolicy(), Qt::NoFocus);
    other->setFocus();
    QSignalSpy clicked(box, &LineEditWidget::SigButtonClicked);
    QTest::mouseClick(box->rightButton(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(box->state(), S::Focused);
    EXPECT_TRUE(box->GetBaseLineEdit()->hasFocus());
}

TEST_F(LineBox, PasswordEchoTakesTheSmallDots) {
    LineEditWidget* box = make(LineEditWidget::OnlyLineEdit);
    BaseLineEdit* edit = box->GetBaseLineEdit();
    EXPECT_EQ(edit->font().pixelSize(), 12);
    // The echo mode also changes the font: 12 pixels drop to 8 for the password dots and must come
    // back with the normal echo.
    box->SetEchoMode(QLineEdit::Password);
    EXPECT_EQ(box->GetEchoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->font().pixelSize(), 8);
    box->SetEchoMode(QLineEdit::Normal);
    EXPECT_EQ(edit->font().pixelSize(), 12);
}

TEST_F(LineBox, DisabledIgnoresErrorUntilNormal) {
    LineEditWidget* box = make(LineEditWidget::OnlyLineEdit);
    box->SetInputLineState(S::Disabled);
    EXPECT_FALSE(box->GetBaseLineEdit()->isEnabled());
    // Follows the same rule as the transition table: the error is dropped, not kept for later, so
    // the next Normal ends in Normal.
    box->SetInputLineState(S::Error);
    EXPECT_EQ(box->state(), S::Disabled);
    box->SetInputLineState(S::Normal);
    EXPECT_TRUE(box->GetBaseLineEdit()->isEnabled());
    EXPECT_EQ(box->state(), S::Normal);
}

TEST_F(LineBox, BuildingTwiceKeepsOneEditor) {
    LineEditWidget* box = make(LineEditWidget::OnlyLineEdit);
    box->SetLineEditText("kept");
    BaseLineEdit* edit = box->GetBaseLineEdit();
    // A second call must reuse the editor. A new one would lose the text and leave callers with a
    // stale pointer.
    box->SetLineEditWidgetProperty(100, 24, 12, 2);
    EXPECT_EQ(box->GetBaseLineEdit(), edit);
    // Catches a second editor that was created but is not the one returned.
    EXPECT_EQ(box->findChildren<BaseLineEdit*>().size(), 1);
    EXPECT_EQ(box->GetLineEditText(), "kept");
}

class ComboBox : public InputWindow {
protected:
    ComBoxWidget* make(ComBoxWidget::ComBoxWidgetFrom form, bool editable = true) {
        auto* box = new ComBoxWidget(nullptr, form);
        box->SetComBoxWidgetProperty(200, 24, editable);
        return host(box);
    }
};

TEST_F(ComboBox, OpenListKeepsTheFocusLook) {
    QLineEdit* other = host(new QLineEdit);
    ComBoxWidget* box = make(ComBoxWidget::NormalComBox);
    BaseCombox* combo = box->GetBaseCombox();
    box->SetComBoxContent(QList<QString>{"a", "b"});
    other->setFocus();
    combo->setFocus();
    ASSERT_EQ(box->state(), S::Focused);
    EXPECT_TRUE(combo->property("highlight").toBool());

    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    // Sent by hand, so the check does not depend on whether the platform reports a focus loss when
    // the list opens. The reason marks it as caused by a popup, and the look must survive it.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(combo, &out);
    EXPECT_EQ(box->state(), S::Focused);
    EXPECT_TRUE(combo->property("highlight").toBool());

    // With the list closed, losing the focus counts again and clears both the state and the
    // property.
    combo->hidePopup();
    other->setFocus();
    EXPECT_EQ(box->state(), S::Normal);
    EXPECT_FALSE(combo->property("highlight").toBool());
}

TEST_F(ComboBox, IconListsMustMatchAndMissingIconsAreSkipped) {
    ComBoxWidget* box = make(ComBoxWidget::NormalComBox);
    {
        // The recorded lines are static and are cleared by the destructor. This block ends the
        // first log, so the second starts empty.
        MessageLog log;
        // Two icons for three texts: the whole call is rejected and no row is added, not even the
        // two that would match.
        box->SetComBoxContent({":/src/search_grey.svg", ":/src/search_blue.svg"}, {"a", "b", "c"});
        EXPECT_TRUE(log.contains("输入数据不符合要求"));
        EXPECT_EQ(box->GetBaseCombox()->count(), 0);
    }
    MessageLog log;
    box->SetComBoxContent({":/src/search_grey.svg", "/nonexistent/x.svg", ":/src/search_blue.svg"},
                          {"a", "b", "c"});
    EXPECT_TRUE(log.contains("icon not exist , path:/nonexistent/x.svg"));
    // Here the lengths match and just the row with the missing file is left out. "c" moves up to
    // row 1 and keeps its own icon.
    ASSERT_EQ(box->GetBaseCombox()->count(), 2);
    EXPECT_EQ(box->GetBaseCombox()->itemText(0), "a");
    EXPECT_EQ(box->GetBaseCombox()->itemText(1), "c");
    EXPECT_FALSE(box->GetBaseCombox()->itemIcon(1).isNull());
}

TEST_F(ComboBox, FontFormTakesNoContentAndReportsTheFamily) {
    ComBoxWidget* box = make(ComBoxWidget::FontComBox);
    ASSERT_EQ(box->GetBaseCombox(), nullptr);
    BaseFontCombox* fonts = box->fontCombox();
    ASSERT_NE(fonts, nullptr);
    const int count = fonts->count();
    // The font list belongs to the form, so both content calls must leave it unchanged, and the
    // calls must cope with GetBaseCombox() being null.
    box->SetComBoxContent(QList<QString>{"x"});
    box->SetComBoxContent({":/src/search_grey.svg"}, {"x"});
    box->SetPlaceholderText("hint");
    EXPECT_EQ(fonts->count(), count);
    // Without any font the index below would be -1 and the family empty.
    ASSERT_GT(count, 0);
    const QString family = fonts->itemText(count - 1);
    fonts->setCurrentIndex(count - 1);
    EXPECT_EQ(box->GetCurrentText(), family);
}

// The combo box has the focus when it is disabled.
TEST_F(ComboBox, DisabledBoxIgnoresThePointer) {
    ComBoxWidget* box = make(ComBoxWidget::NormalComBox);
    box->GetBaseCombox()->setFocus();
    ASSERT_EQ(box->state(), S::Focused);
    // Qt takes the focus away from a widget that gets disabled, and losing the focus normally
    // leads to Normal, the one request that ends Disabled. The box must still end up Disabled.
    box->SetComBoxEnable(false);
    EXPECT_EQ(box->state(), S::Disabled);
    EXPECT_FALSE(box->GetBaseCombox()->isEnabled());
    enter(box);
    EXPECT_EQ(box->state(), S::Disabled);
    box->SetComBoxEnable(true);
    EXPECT_EQ(box->state(), S::Normal);
    EXPECT_TRUE(box->GetBaseCombox()->isEnabled());
    // The width is whatever the layout gave, so this pins the height.
    EXPECT_EQ(box->size(), QSize(box->width(), 28));
}

}  // namespace
