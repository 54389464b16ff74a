/*
 * Drives message boxes with clicks and key presses and compares their codes, texts, sizes and
 * pixels with the expected ones. Opening a box through information() blocks until the box closes,
 * so a test first queues a step with whenShown() and then makes the call. The step runs inside the
 * box's event loop, inspects the box and closes it, after which the call returns the code. The
 * static status carries that code too and is shared between boxes. Form and the late title buttons
 * are tested without that loop.
 */
#include "zelvara/ZxViewBase/zx_buttons.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ZxMessageBoxSatus;

// Runs `step` on the box titled `title` (any box when empty) once its modal loop runs; the step must close it.
void whenShown(std::function<void(ZxMessageBox*)> step, const QString& title = QString()) {
    // The zero timer fires on the next pass of an event loop, which here is the one inside the
    // blocking call that follows. The step and title are captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [step, title] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<ZxMessageBox*>(w);
                box && box->isVisible() && (title.isEmpty() || box->GetTitleText() == title)) {
                // QApplication::focusWidget() reports only a widget in the active window, so the
                // box is activated before a step sets or checks focus.
                QApplication::setActiveWindow(box);
                step(box);
                // Stops at the first match: the step has closed the box, so neither it nor the
                // other listed widgets are looked at again.
                return;
            }
        // Reached when no visible box carries the title; the failure is recorded and the step does
        // not run.
        ADD_FAILURE() << "no message box shown";
    });
}

void closeByTitleBar(ZxMessageBox* box) { box->titleBar()->closeButton()->click(); }

// Queues the step, then blocks in information() and returns its code. The confirm button is
// requested in every case, and its text and the close button's text are passed empty, which leaves
// them at the defaults. Steps may capture a caller's locals by reference because the caller is
// still waiting here.
int show(MESSAGE_TPYE kind, const QString& title, std::function<void(ZxMessageBox*)> step,
         DEFAULT_SELECTED_BTN button = CONFIRM_BTN, bool cancel = true, bool close = true, bool wide = false,
         const QString& cancelText = QString()) {
    whenShown(step);
    return ZxMessageBox::information(title, "内容", kind, true, cancel, close, "", cancelText, "", nullptr, wide,
                                     button);
}

TEST(ZxMessageBox, TitleByKindAndTheTitleBarCloseReturnsThree) {
    // Kinds 0, 1 and 2 replace the caller's title with a fixed one, so kind 0 with "自定义" shows
    // "提示". Kind 7 is none of these and keeps the title it was given.
    struct Case {
        int kind;
        const char* title;
        const char* shown;
    } cases[] = {{0, "自定义", "提示"}, {1, "", "警告"}, {2, "x", "报错"}, {7, "我的标题", "我的标题"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QString shown;
        const int result = show(static_cast<MESSAGE_TPYE>(c.kind), c.title, [&](ZxMessageBox* box) {
            shown = box->GetTitleText();
            EXPECT_EQ(box->windowTitle(), box->GetTitleText());
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            closeByTitleBar(box);
        });
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        // The title bar's close has its own code, 3, apart from the 0, 1 and 2 of the three
        // buttons.
        EXPECT_EQ(result, 3);
        EXPECT_EQ(ZxMessageBox::status, 3);
    }
}

TEST(ZxMessageBox, ButtonsTextsAndCodes) {
    struct Case {
        int which;  // 0 confirm, 1 cancel, 2 close
        int code;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        QStringList texts;
        const int result = show(INFORMATION, "", [&](ZxMessageBox* box) {
            Form* form = box->form();
            QWidget* buttons[] = {form->getOkBtn(), form->getCancelBtn(), form->getCloseBtn()};
            // The texts are read before the click, because the click ends the box.
            for (QWidget* b : buttons) texts << qobject_cast<QPushButton*>(b)->text();
            qobject_cast<QPushButton*>(buttons[c.which])->click();
        });
        EXPECT_EQ(texts, (QStringList{"确认", "取消", "关闭"}));
        EXPECT_EQ(result, c.code);
        EXPECT_EQ(ZxMessageBox::status, c.code);
    }
    QStringList custom;
    // Calls information() directly, since show() can pass on a custom text for the cancel button
    // only.
    whenShown([&](ZxMessageBox* box) {
        Form* form = box->form();
        for (QWidget* b : {form->getOkBtn(), form->getCancelBtn(), form->getCloseBtn()})
            custom << qobject_cast<QPushButton*>(b)->text();
        qobject_cast<QPushButton*>(form->getCloseBtn())->click();
    });
    // The three texts go to confirm, cancel and close in that order; the close button is the one
    // clicked, hence the 2.
    const int result = ZxMessageBox::information("", "内容", INFORMATION, true, true, true, "保存", "放弃", "稍后");
    EXPECT_EQ(custom, (QStringList{"保存", "放弃", "稍后"}));
    EXPECT_EQ(result, 2);
}

// The box's buttons take their looks from the form's sheet; each must draw as a button under the
// look's own sheet, in every state the sheets style, for each default button.
TEST(ZxMessageBox, ButtonsDrawAsUnderTheirOwnSheets) {
    // QImage equality also compares the format, so both grabs are brought to the same one before
    // they are compared.
    const auto image = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
    struct Case {
        // The value 5 names none of the three buttons, yet confirm is still drawn filled. Only the
        // look falls back this way: EnterClicksTheDefaultTarget shows that Enter then has no
        // target.
        DEFAULT_SELECTED_BTN button;
        int filled;  // 0 confirm, 1 cancel, 2 close; 3 none
    } cases[] = {{CONFIRM_BTN, 0}, {CANCEL_BTN, 1}, {CLOSE_BTN, 2}, {static_cast<DEFAULT_SELECTED_BTN>(5), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        show(
            INFORMATION, "",
            [&](ZxMessageBox* box) {
                Form* form = box->form();
                QWidget* buttons[] = {form->getOkBtn(), form->getCancelBtn(), form->getCloseBtn()};
                for (int i = 0; i < 3; ++i) {
                    SCOPED_TRACE(i);
                    auto* shown = qobject_cast<QPushButton*>(buttons[i]);
                    // The reference button never receives focus, so focus is taken from the shown
                    // one to keep a focus look out of the comparison.
                    shown->clearFocus();
                    QWidget holder;
                    // The reference carries the look's own sheet: filled for the default button,
                    // grey border for the other two. It also gets the same text and size, so that
                    // any differing pixel comes from the styling.
                    ZxPushButton own(shown->text(), i == c.filled ? PUSH_FILLED : PUSH_GRAY_BORDER, &holder);
                    own.setFixedSize(shown->size());
                    holder.resize(shown->size());
                    holder.show();
                    // The states build on each other in this order: normal, pressed, disabled. The
                    // last one lifts the button before disabling it, so that a pressed look cannot
                    // leak into the disabled image.
                    const std::function<void(QPushButton*)> states[] = {
                        [](QPushButton*) {}, [](QPushButton* b) { b->setDown(true); },
                        [](QPushButton* b) { b->setDown(false), b->setEnabled(false); }};
                    for (const auto& state : states) {
                        state(shown);
                        state(&own);
                        EXPECT_EQ(image(shown), image(&own));
                    }
                    EXPECT_EQ(shown->font().pixelSize(), 12);
                }
                // All three buttons are disabled by now and would ignore a click, so the box is
                // closed from its title bar.
                closeByTitleBar(box);
            },
            c.button);
    }
}

TEST(ZxMessageBox, EnterClicksTheDefaultTarget) {
    const int cancelled = show(
        INFORMATION, "",
        [](ZxMessageBox* box) {
            auto* cancel = qobject_cast<QPushButton*>(box->form()->getCancelBtn());
            cancel->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), cancel);
            QTest::keyClick(cancel, Qt::Key_Return);
            // If Enter did not close the box, this ends the loop anyway. The code is then 3
            // instead of 1, so the test fails instead of waiting forever.
            if (box->isVisible()) closeByTitleBar(box);
        },
        CANCEL_BTN);
    EXPECT_EQ(cancelled, 1);

    const int none = show(
        INFORMATION, "",
        [](ZxMessageBox* box) {
            // A target of 3 stands for no button: Enter on the focused cancel button leaves the
            // box open. The 3 returned afterwards comes from the title bar's close.
            EXPECT_EQ(box->form()->enterTarget(), 3);
            auto* cancel = qobject_cast<QPushButton*>(box->form()->getCancelBtn());
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
            EXPECT_TRUE(box->isVisible());
            closeByTitleBar(box);
        },
        static_cast<DEFAULT_SELECTED_BTN>(5));
    EXPECT_EQ(none, 3);
}

TEST(Form, AnchorsShowOnlyTheirLinkText) {
    // The anchors vary in quoting (double, single, none), letter case, spaces around the equals
    // sign and a line break inside the link text. Markup other than anchors stays in the text, as
    // the bold case shows.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"请看 <a href=\"https://example.org/a\">此页面</a> 了解", "请看 此页面 了解"},
        {"<A class='x' HREF = 'p.html' target=_blank>一\n二</A>!", "一\n二!"},
        {"<a href=plain.html>链接</a> 与 <a href=\"b\">另一个</a>", "链接 与 另一个"},
        {"没有链接 <b>粗体</b>", "没有链接 <b>粗体</b>"},
    };
    Form form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.label()->text(), QString::fromUtf8(c.shown));
    }
}

// The message label keeps the heights it was asked for; each change to what it lays out must give
// the height a fresh label with the same settings gives.
TEST(Form, MessageHeightFollowsEveryChangeOfTheLabel) {
    const QString text = "一段较长的消息文字，在窄的宽度下会换成好几行显示出来。";
    struct Case {
        const char* change;
        std::function<void(QLabel*)> apply;
    } cases[] = {
        {"text", [](QLabel* l) { l->setText(l->text() + "再加上一句更长的话，让它多出一行或两行。"); }},
        {"font", [](QLabel* l) { QFont f = l->font(); f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() * 2 : 24); l->setFont(f); }},
        {"margin", [](QLabel* l) { l->setMargin(20); }},
        {"indent", [](QLabel* l) { l->setIndent(80); }},
        {"contents margins", [](QLabel* l) { l->setContentsMargins(0, 30, 60, 0); }},
        {"word wrap", [](QLabel* l) { l->setWordWrap(false); }},
        {"rich text", [](QLabel* l) { l->setText("<h1>" + l->text() + "</h1>"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Form form;
        QLabel* label = form.label();
        label->setText(text);
        QLabel fresh;
        // A plain QLabel does not wrap by default, so wrapping is turned on to match the form's
        // label.
        fresh.setWordWrap(true);
        fresh.setText(text);
        const int width = 160;
        // Asking at 160 here and at 200 below makes the label store heights before the change.
        // Without these calls an outdated height could not show up in the final checks.
        ASSERT_EQ(label->heightForWidth(width), fresh.heightForWidth(width));
        const int before = fresh.heightForWidth(width);
        (void)label->heightForWidth(width + 40);
        c.apply(label);
        c.apply(&fresh);
        ASSERT_NE(fresh.heightForWidth(width), before);  // the change matters at this width
        EXPECT_EQ(label->heightForWidth(width), fresh.heightForWidth(width));
        EXPECT_EQ(label->heightForWidth(width + 40), fresh.heightForWidth(width + 40));
    }
}

TEST(ZxMessageBox, WideLayoutSizesTheButtonsByTheirTexts) {
    // Uses the family and pixel size the expected widths are based on. Should the family be
    // missing, Qt substitutes a font, so the advances are measured at run time and not written as
    // constants.
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(12);
    const QString cancelText = "稍后";
    const int width = QFontMetrics(font).horizontalAdvance(cancelText);
    const int closeWidth = QFontMetrics(font).horizontalAdvance("关闭");
    show(
        INFORMATION, "",
        [&](ZxMessageBox* box) {
            Form* form = box->form();
            // The container is 48 wider than the text for cancel but 32 wider for close, and each
            // button is 4 narrower than its container. A text 24 wide gives 72 and 68 for cancel,
            // 56 and 52 for close.
            EXPECT_EQ(form->cancelContainer()->size(), QSize(width + 48, 28));
            EXPECT_EQ(form->getCancelBtn()->width(), width + 44);
            EXPECT_EQ(form->closeContainer()->size(), QSize(closeWidth + 32, 28));
            EXPECT_EQ(form->getCloseBtn()->width(), closeWidth + 28);
            EXPECT_EQ(box->width(), 600);
            EXPECT_EQ(form->label()->size(), QSize(560, 48));
            EXPECT_FALSE(form->label()->wordWrap());
            closeByTitleBar(box);
        },
        CONFIRM_BTN, true, true, true, cancelText);
}

TEST(ZxMessageBox, OnlyConfirmLeftStandsAtTheRight) {
    show(
        INFORMATION, "",
        [](ZxMessageBox* box) {
            Form* form = box->form();
            EXPECT_TRUE(form->cancelContainer()->isHidden());
            EXPECT_TRUE(form->closeContainer()->isHidden());
            ZxPushButtonContainer* ok = form->okContainer();
            EXPECT_TRUE(ok->isVisible());
            const int barWidth = form->buttonBar()->width();
            EXPECT_GT(ok->x(), barWidth / 2);
            // QRect::right() is x + width - 1, so the container's last pixel column must lie
            // within 24 pixels of the bar's end.
            EXPECT_GE(ok->geometry().right(), barWidth - 24);
            // An index of -1 means the cancel container has left the layout and is not merely
            // hidden, so it cannot hold space there.
            EXPECT_EQ(form->getQHBoxLayout()->indexOf(form->cancelContainer()), -1);
            closeByTitleBar(box);
        },
        CONFIRM_BTN, false, false);
}

// The box's title bar makes its minimise, maximise and logo buttons only when asked for: one made
// late stands where it would have stood, shows only when the options show it, and works.
TEST(ZxMessageBox, TitleButtonsMadeLateStandInPlaceAndWork) {
    ZxMessageBox box;
    box.show();
    ZxTitleBase* bar = box.titleBar();
    QPushButton* close = bar->closeButton();
    // This count has to come before maxButton(), logoButton() and minButton() are called, since
    // those calls make the buttons. The single child is the close button.
    EXPECT_EQ(bar->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    QPushButton* max = bar->maxButton();
    EXPECT_EQ(bar->maxButton(), max);
    EXPECT_FALSE(max->isVisible());
    EXPECT_EQ(max->focusPolicy(), Qt::NoFocus);
    // The "normal" property is true while the window is not maximised; the click further down
    // turns it to false.
    EXPECT_TRUE(max->property("normal").toBool());
    EXPECT_FALSE(bar->logoButton()->isVisible());
    EXPECT_FALSE(bar->logoButton()->isEnabled());

    box.SetEnableOptions(ZxTitleBase::EnableOptions(15));
    QPushButton* min = bar->minButton();
    // Lets the layout place the newly shown buttons before their x positions are compared.
    QApplication::processEvents();
    ASSERT_TRUE(min->isVisible() && max->isVisible() && close->isVisible());
    EXPECT_FALSE(bar->logoButton()->isVisible());
    EXPECT_LT(min->x(), max->x());
    EXPECT_LT(max->x(), close->x());
    EXPECT_GT(min->x(), bar->titleLabel()->geometry().right());

    int maxed = 0;
    // A maximise adds 1 and a restore takes away 10, so a total of 1 means one maximise signal and
    // nothing else.
    QObject::connect(&box, &ZxPopUpBase::MaxButtonClicked, [&](bool on) { maxed += on ? 1 : -10; });
    max->click();
    EXPECT_EQ(maxed, 1);
    EXPECT_FALSE(max->property("normal").toBool());

    // A bar that makes every button at once keeps them hidden by the same options.
    ZxPopUpBase popup(XS);
    popup.SetEnableOptions(ZxTitleBase::EnableOptions(9));
    popup.show();
    EXPECT_FALSE(popup.titleBar()->minButton()->isVisible());
    EXPECT_FALSE(popup.titleBar()->maxButton()->isVisible());
    EXPECT_TRUE(popup.titleBar()->closeButton()->isVisible());
}

TEST(ZxMessageBox, ABoxOpenedWhileTheFirstClosesKeepsTheFirstResult) {
    int inner = -1;
    // Clicking confirm on the outer box emits CloseSignal, whose handler opens a second box and
    // blocks until it ends with 1. The shared status has then been used by the inner box, yet the
    // outer call must still return its own 0.
    whenShown([&](ZxMessageBox* outer) {
        QObject::connect(outer, &ZxPopUpBase::CloseSignal, [&] {
            // The outer box may still be visible at this point, so the step is tied to the title
            // that a WARNING box shows.
            whenShown([](ZxMessageBox* box) { qobject_cast<QPushButton*>(box->form()->getCancelBtn())->click(); },
                      "警告");
            inner = ZxMessageBox::information("", "里面", WARNING);
        });
        qobject_cast<QPushButton*>(outer->form()->getOkBtn())->click();
    });
    const int outer = ZxMessageBox::information("", "外面", INFORMATION);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
}

}  // namespace
