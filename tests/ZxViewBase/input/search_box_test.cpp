/*
 * Sends key presses, clicks, focus changes and hover events to a search box in a test window and
 * checks the signals and the clear-button state that follow. The fixture puts the box beside a
 * plain line edit, so a test can move the focus in and out. Two signals carry the typed text:
 * startSeachTable goes out from the first character, startSearchSig only from the second. Some
 * tests also use the shared Communicate object, either firing its signals at the boxes or watching
 * the highlight requests sent through it. A spy counts only from its construction, so its place in
 * a test decides which steps it sees.
 */
#include "input_fixture.hpp"

#include "zelvara/ZxViewBase/communicate.hpp"
#include "zelvara/ZxViewBase/search_box.hpp"

#include <QEnterEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace {

class SearchBox : public InputWindow {
protected:
    void SetUp() override {
        InputWindow::SetUp();
        box = host(new SearchCompBase);
        other = host(new QLineEdit);
        // Keep the focus elsewhere at the start, so that a later focus on the box is a real change
        // and sends a focus-in event.
        other->setFocus();
    }
    SearchCompBase* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SearchBox, LongSearchStartsAtTheSecondCharacter) {
    QSignalSpy search(box, &SearchCompBase::startSearchSig);
    QSignalSpy table(box, &SearchCompBase::startSeachTable);
    box->lineEdit()->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_A);
    EXPECT_EQ(search.count(), 0);
    ASSERT_GT(table.count(), 0);
    EXPECT_EQ(table.last().at(0).toString(), "a");

    // Drop the signals caused by "a", so the table checks below see only the second key.
    table.clear();
    QTest::keyClick(box->lineEdit(), Qt::Key_B);
    ASSERT_GT(search.count(), 0);
    EXPECT_EQ(search.last().at(0).toString(), "ab");
    ASSERT_GT(table.count(), 0);
    EXPECT_EQ(table.last().at(0).toString(), "ab");
}

TEST_F(SearchBox, DeletingTheLastCharacterHidesTheListAndFiltersWithNothing) {
    box->lineEdit()->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_A);
    // Created after the first key, the spies see only the backspace. The table filter still gets a
    // signal, now with an empty text, while no long search starts.
    QSignalSpy hide(box, &SearchCompBase::hideListSig);
    QSignalSpy table(box, &SearchCompBase::startSeachTable);
    QSignalSpy search(box, &SearchCompBase::startSearchSig);
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_GE(hide.count(), 1);
    ASSERT_GE(table.count(), 1);
    EXPECT_EQ(table.last().at(0).toString(), "");
    EXPECT_EQ(search.count(), 0);
}

TEST_F(SearchBox, FocusShowsTheClearButtonOnlyWithText) {
    struct Case {
        const char* text;
        bool button;
        int searches;  // startSearchSig on focus
    } cases[] = {{"", false, 0}, {"x", true, 0}, {"xy", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases share one box, so take its focus away first; a box that already had it would
        // get no new focus-in.
        other->setFocus();
        box->lineEdit()->setText(c.text);
        // Start from a hidden button, so that a visible one can only come from the focus. With
        // "xy" the focus also starts one search, with "x" none.
        box->clearButton()->hide();
        QSignalSpy table(box, &SearchCompBase::startSeachTable);
        QSignalSpy search(box, &SearchCompBase::startSearchSig);
        box->GetFocus();
        ASSERT_TRUE(box->lineEdit()->hasFocus());
        // isHidden reads the button's own hide flag, so the check does not depend on the parent
        // being visible.
        EXPECT_EQ(!box->clearButton()->isHidden(), c.button);
        EXPECT_EQ(search.count(), c.searches);
        if (c.button) {
            ASSERT_GE(table.count(), 1);
            EXPECT_EQ(table.last().at(0).toString(), c.text);
        } else {
            EXPECT_EQ(table.count(), 0);
        }
    }
}

TEST_F(SearchBox, ClearButtonEmptiesTheFieldAndHidesItself) {
    box->lineEdit()->setText("abc");
    box->GetFocus();
    ASSERT_FALSE(box->clearButton()->isHidden());
    QSignalSpy table(box, &SearchCompBase::startSeachTable);
    QTest::mouseClick(box->clearButton(), Qt::LeftButton);
    EXPECT_EQ(box->lineEdit()->text(), "");
    EXPECT_TRUE(box->clearButton()->isHidden());
    ASSERT_GE(table.count(), 1);
    EXPECT_EQ(table.last().at(0).toString(), "");
}

TEST_F(SearchBox, TabClicksAndSplitterFocusDropEveryBoxsFocus) {
    SearchCompBase* second = host(new SearchCompBase);
    const std::function<void()> hubSignals[] = {
        [] { emit Communicate::getCommunicateInstance()->TabWidgetClicked(); },
        [] { emit Communicate::getCommunicateInstance()->SPlitterGetFocusSignal(1, 2); }};
    for (const auto& fire : hubSignals) {
        // Each box takes the focus in turn, and both must send hideListSig, including the one that
        // did not have it.
        for (SearchCompBase* b : {box, second}) {
            b->GetFocus();
            ASSERT_TRUE(b->lineEdit()->hasFocus());
            QSignalSpy hideFirst(box, &SearchCompBase::hideListSig);
            QSignalSpy hideSecond(second, &SearchCompBase::hideListSig);
            fire();
            EXPECT_FALSE(b->lineEdit()->hasFocus());
            EXPECT_GE(hideFirst.count(), 1);
            EXPECT_GE(hideSecond.count(), 1);
        }
    }
}

TEST_F(SearchBox, FocusInAndOutHighlightTheOwnersArea) {
    struct Case {
        bool set;
        Communicate::HighLight area;
    } cases[] = {{false, Communicate::LibraryBrowser}, {true, Communicate::Canvas}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.area));
        // The first case sets no area and so checks the default. It has to stay first, because the
        // box is shared and keeps an area once it is set.
        if (c.set) box->SetHighLightArea(c.area);
        QSignalSpy spy(Communicate::getCommunicateInstance(), &Communicate::HighLightWidget);
        box->GetFocus();
        other->setFocus();
        // Exactly one signal for focus in, carrying true, and then one for focus out, carrying
        // false.
        ASSERT_EQ(spy.count(), 2);
        EXPECT_EQ(spy.at(0).at(0).value<Communicate::HighLight>(), c.area);
        EXPECT_TRUE(spy.at(0).at(1).toBool());
        EXPECT_EQ(spy.at(1).at(0).value<Communicate::HighLight>(), c.area);
        EXPECT_FALSE(spy.at(1).at(1).toBool());
    }
}

TEST_F(SearchBox, PointerShowsTheClearButtonOverText) {
    struct Case {
        const char* text;
        bool focused;
        bool afterEnter, afterLeave;
    } cases[] = {{"", false, false, false}, {"ab", false, true, false}, {"ab", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << c.focused);
        other->setFocus();
        box->lineEdit()->setText(c.text);
        if (c.focused) box->GetFocus();
        // Set the starting state by hand. The unfocused "ab" starts hidden, appears on enter and
        // goes on leave; with focus the button stays through both.
        box->clearButton()->setVisible(c.focused && *c.text);
        QEnterEvent in(QPointF(3, 3), QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)));
        // sendEvent delivers the event before it returns, so neither a real pointer nor an event
        // loop is needed.
        QApplication::sendEvent(box, &in);
        EXPECT_EQ(!box->clearButton()->isHidden(), c.afterEnter);
        QEvent out(QEvent::Leave);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(!box->clearButton()->isHidden(), c.afterLeave);
    }
}

TEST_F(SearchBox, SheetOfTheBundleIsApplied) {
    EXPECT_TRUE(box->styleSheet().contains("QPushButton#searchclose"));
    EXPECT_EQ(box->outline()->height(), 24);
    // A path with no sheet behind it must leave the earlier sheet in place.
    box->initStyle("/nonexistent/sheet.css");
    EXPECT_TRUE(box->styleSheet().contains("QPushButton#searchclose"));
}

}  // namespace
