/*
 * Checks the floating tips: a small label, a tip with title and text, and a card with optional
 * title and link, together with PlaceFloatingTip, which keeps a tip on the screen. The label and
 * the card are installed as event filters on a watched widget: Enter starts a static show timer,
 * its timeout shows the tip, and Leave cancels or hides it. The tests send these events directly
 * and wait in real time, so the waits are chosen around the delays. Where a hover is to end in a
 * visible tip, the pointer is first put at the screen centre, because the position is computed
 * from it.
 */
#include "zelvara/ZxViewBase/zx_tips.hpp"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

TEST(ZxTiplable, SizesOneLineAndWrappedTexts) {
    QWidget marker;
    ZxTiplable tip("帮助", &marker);
    const QFontMetrics fm(tip.label()->tipFont());
    // The width is the text plus 18 pixels, and the height is one ascent plus one line spacing per
    // line; the same formula is used for the wrapped texts below.
    EXPECT_EQ(tip.size(), QSize(fm.horizontalAdvance("帮助") + 18, fm.ascent() + fm.lineSpacing()));

    const QString longLine = QString("很长的说明文字").repeated(6);
    ASSERT_GT(fm.horizontalAdvance(longLine), 220);
    tip.SetToolTipText(longLine);
    // Text wider than 220 pixels stops the growth, so the width is 220 + 18. The lines are broken
    // at 212, a little narrower than that.
    EXPECT_EQ(tip.width(), 238);
    const QStringList lines = tip.label()->Lines(fm, longLine, 212);
    ASSERT_GE(lines.size(), 2);
    for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l), 212) << l.toStdString();
    EXPECT_EQ(lines.join(""), longLine);  // nothing lost
    EXPECT_EQ(tip.height(), fm.ascent() + fm.lineSpacing() * int(lines.size()));

    // Parts separated by "\n", one of them wrapped: every line counted once, so none overlaps.
    const QString mixed = "第一行\n" + longLine + "\n";
    tip.SetToolTipText(mixed);
    // The wrapped part gives lines.size() lines. The two extra are the first line and the empty
    // part after the final line break, which still takes up a line.
    EXPECT_EQ(tip.height(), fm.ascent() + fm.lineSpacing() * (int(lines.size()) + 2));
    EXPECT_TRUE(tip.label()->splitTextByWidth(fm, "", 100).isEmpty());
}

TEST(PlaceFloatingTip, StaysOnTheScreenUnderThePointer) {
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    const QSize size(118, 30);
    // With room on the screen the tip goes to pointer plus offset: 5 + 10 = 15 and 5 + 15 = 20.
    EXPECT_EQ(PlaceFloatingTip(size, s.topLeft() + QPoint(5, 5), {10, 15}), s.topLeft() + QPoint(15, 20));
    // Pointer plus offset would run past the corner, so the tip is pushed back by its own size,
    // 118 by 30, from the right and bottom edges.
    EXPECT_EQ(PlaceFloatingTip(size, s.bottomRight() - QPoint(2, 2), {10, 15}),
              QPoint(s.right() - 118, s.bottom() - 30));
    // A point that lies on no screen gives no position at all instead of a clamped one, so callers
    // must check the result before using it.
    EXPECT_FALSE(PlaceFloatingTip(size, QPoint(-100000, -100000), {10, 15}).has_value());
}

TEST(ZxTiplable, ShowsAfterOneSecondOfHoverOnly) {
    QWidget marker;
    ZxTiplable tip("帮助", &marker);
    marker.installEventFilter(&tip);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(&marker, &enter);
    QTest::qWait(300);
    QCoreApplication::sendEvent(&marker, &leave);
    // 300 + 900 ms exceeds the one-second delay, so a timer that Leave had failed to stop would
    // have shown the tip by now.
    QTest::qWait(900);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(ZxTiplable::ShowTimer()->isActive());

    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
    QCoreApplication::sendEvent(&marker, &enter);
    EXPECT_TRUE(ZxTiplable::ShowTimer()->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isVisible(); }, 1500));
    QCoreApplication::sendEvent(&marker, &leave);
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace

#include <QTextEdit>
#include <QTextDocument>

namespace {

TEST(ZxTipWidget, HoverOffsetsAboveAndBelowThePointer) {
    ZxTipWidget tip("标题", "说明文字");
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(s.center());
    struct Case {
        bool above;
        QPoint offset;
    } cases[] = {{true, {-15, -45}}, {false, {0, 18}}};
    for (const Case& c : cases) {
        tip.SetTipUpCorsor(c.above);
        EXPECT_EQ(tip.hoverOffset(), c.offset);
        // The position is computed from the current pointer on each call, so the cursor must not
        // move between the two sides of this comparison.
        EXPECT_EQ(tip.HoverPosition(), QCursor::pos() + c.offset) << c.above;
    }
}

TEST(ZxTipWidget, TitleWithoutTextRoundsTheTitleBox) {
    ZxTipWidget tip;
    tip.SetTitleAText("标题", "");
    tip.UpdateTip();
    EXPECT_TRUE(tip.textBox()->isHidden());
    EXPECT_FALSE(tip.titleBox()->isHidden());
    const QString sheet = tip.titleBox()->styleSheet();
    for (const char* corner : {"border-top-left-radius: 4px", "border-top-right-radius: 4px",
                               "border-bottom-left-radius: 4px", "border-bottom-right-radius: 4px"})
        EXPECT_TRUE(sheet.contains(corner)) << corner;
    // With no text box below it, the title box keeps its bottom border and rounds all four
    // corners. When both are present, the text box drops its top border instead, as checked at the
    // end.
    EXPECT_FALSE(sheet.contains("border-bottom: 0px"));
    EXPECT_EQ(tip.height(), qRound(tip.titleBox()->document()->size().height()) + 7);
    EXPECT_FALSE(tip.isVisible());

    // No title: the text turns 12 px and stays so once a title is set.
    ZxTipWidget plain;
    plain.SetTitleAText("", "说明");
    EXPECT_EQ(plain.textBox()->font().pixelSize(), 12);
    plain.SetTitleAText("标题", "说明");
    EXPECT_EQ(plain.textBox()->font().pixelSize(), 12);
    EXPECT_TRUE(plain.textBox()->styleSheet().contains("border-top: 0px"));
}

}  // namespace

#include <QDesktopServices>
#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QUrl>

namespace {

// Records the URLs handed to the desktop services.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // The handler is looked up by slot name, so open must be a slot of a Q_OBJECT class; that is
    // why the moc output is included at the end. While an instance lives, https links end up in
    // its list and not in a browser.
    UrlCatcher() { QDesktopServices::setUrlHandler("https", this, "open"); }
    // The registration is global and refers to this object, so it has to go before the object
    // does.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("https"); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

void centrePointer() { QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center()); }

// Three seconds leave one second of slack over the two-second show delay.
bool waitShown(Zx_ToolTipWidget& tip) {
    return QTest::qWaitFor([&] { return tip.isVisible(); }, 3000);
}

TEST(Zx_ToolTipWidget, ShowsAfterTwoSecondsOfHoverAndHidesOnLeaveOrClick) {
    centrePointer();
    QWidget watched;
    Zx_ToolTipWidget tip("提示内容");
    watched.installEventFilter(&tip);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);

    QCoreApplication::sendEvent(&watched, &enter);
    QTest::qWait(300);
    QCoreApplication::sendEvent(&watched, &leave);
    EXPECT_FALSE(Zx_ToolTipWidget::ShowTimer()->isActive());  // nothing left waiting
    // 300 + 2000 ms is past the show delay, so a start that Leave had not cancelled would be
    // visible here.
    QTest::qWait(2000);
    EXPECT_FALSE(tip.isVisible());

    QCoreApplication::sendEvent(&watched, &enter);
    QTest::qWait(1500);
    EXPECT_FALSE(tip.isVisible());
    ASSERT_TRUE(waitShown(tip));
    // The tip sits at the pointer plus (5, 10), kept on the screen by the same helper the small
    // label's test uses.
    EXPECT_EQ(tip.pos(), *PlaceFloatingTip(tip.size(), QCursor::pos(), {5, 10}));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes to the watched widget and not to the tip; the tip sees it as event filter and
    // hides at once.
    QCoreApplication::sendEvent(&watched, &press);
    EXPECT_FALSE(tip.isVisible());

    QCoreApplication::sendEvent(&watched, &enter);
    ASSERT_TRUE(waitShown(tip));
    QCoreApplication::sendEvent(&watched, &leave);
    EXPECT_FALSE(tip.isVisible());
}

TEST(Zx_ToolTipWidget, CardSizesForTitleAndLink) {
    // minCard is the least card height for each shape. The card is otherwise as tall as its
    // documents plus 11: a content of 25 and no title gives 36, above the minimum of 28.
    struct Case {
        const char* title;
        const char* link;
        int minCard;
    } cases[] = {{"", "", 28}, {"标题", "", 48}, {"标题", "https://example.org/help", 106}};
    for (const Case& c : cases) {
        Zx_ToolTipWidget tip("一行内容", c.title, c.link);
        tip.show();  // the measuring pass of a first show
        tip.SetSizeForText();
        tip.hide();
        tip.SetSizeForText();
        const int ch = qRound(tip.contentBox()->document()->size().height());
        // An empty title is recognised by its first character being the terminator and adds no
        // height.
        const int th = *c.title ? qRound(tip.titleBox()->document()->size().height()) : 0;
        EXPECT_GE(tip.background()->height(), c.minCard) << c.title << c.link;
        EXPECT_EQ(tip.background()->height(), std::max(ch + th + 11, c.minCard)) << c.title << c.link;
        // The tip is 2 pixels wider and 4 taller than its card.
        EXPECT_EQ(tip.size(), tip.background()->size() + QSize(2, 4)) << c.title << c.link;
        EXPECT_EQ(tip.titleBox()->isHidden(), !*c.title);
        EXPECT_EQ(tip.linkButton()->isHidden(), !*c.link);
        if (*c.link) {
            EXPECT_GE(tip.width(), 156);
            // The link button is right-aligned at a fixed height: it covers rows 80 to 97, which
            // the minimum card height of 106 leaves room for.
            EXPECT_EQ(tip.linkButton()->geometry(), QRect(tip.background()->width() - 80, 80, 80, 18));
        }
    }
}

TEST(Zx_ToolTipWidget, WrapCapsTheContentWidth) {
    const QString longLine = QString("很长的提示内容").repeated(8);
    Zx_ToolTipWidget wrapped(longLine, "", "", true);
    Zx_ToolTipWidget oneLine(longLine, "", "", false);
    // Both tips go through the same show, measure, hide and measure sequence, so the wrap flag is
    // the only difference between them.
    for (Zx_ToolTipWidget* tip : {&wrapped, &oneLine}) {
        tip->show();
        tip->SetSizeForText();
        tip->hide();
        tip->SetSizeForText();
    }
    const QFontMetrics fm(oneLine.contentBox()->font());
    ASSERT_GT(fm.horizontalAdvance(longLine), 300);
    EXPECT_EQ(wrapped.contentBox()->width(), 272);
    // Two font heights less 2 pixels separate one line from several: at a font height of 17 the
    // mark is 32, above a single line and below two.
    EXPECT_GT(qRound(wrapped.contentBox()->document()->size().height()), 2 * fm.height() - 2);
    // Without wrapping the box is as wide as the whole text plus 12 pixels, however long the text
    // is.
    EXPECT_EQ(oneLine.contentBox()->width(), fm.horizontalAdvance(longLine) + 12);
    EXPECT_LT(qRound(oneLine.contentBox()->document()->size().height()), 2 * fm.height() - 2);

    // Lines of a multi-line text are measured one by one.
    Zx_ToolTipWidget twoLines("短\n短");
    EXPECT_EQ(twoLines.SetEditFixedSize(twoLines.contentBox(), "短\n短"),
              QFontMetrics(twoLines.contentBox()->font()).horizontalAdvance("短") + 12);
}

TEST(Zx_ToolTipWidget, LinkKeepsItOpenForThePointer) {
    centrePointer();
    QWidget watched;
    Zx_ToolTipWidget tip("内容", "标题", "https://example.org/help");
    watched.installEventFilter(&tip);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QEnterEvent intoTip(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));

    // Into the tooltip within 50 ms: stays; leaving the tooltip then hides it.
    QCoreApplication::sendEvent(&watched, &enter);
    ASSERT_TRUE(waitShown(tip));
    QCoreApplication::sendEvent(&watched, &leave);
    // With a link, leaving the watched widget only starts a short delay, so the pointer has time
    // to reach the tip.
    EXPECT_TRUE(tip.isVisible());
    QCoreApplication::sendEvent(&tip, &intoTip);
    // 150 ms is well past the 50 ms delay, so the tip can still be visible only if entering it
    // cancelled the pending hide.
    QTest::qWait(150);
    EXPECT_TRUE(tip.isVisible());
    // Leaving the tip itself has no such delay: it must be hidden as soon as sendEvent returns.
    QCoreApplication::sendEvent(&tip, &leave);
    EXPECT_FALSE(tip.isVisible());

    // Not followed into it: hidden after the 50 ms delay.
    QCoreApplication::sendEvent(&watched, &enter);
    ASSERT_TRUE(waitShown(tip));
    QCoreApplication::sendEvent(&watched, &leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip.isVisible(); }, 500));
}

TEST(Zx_ToolTipWidget, LinkOpensOnlyValidUrls) {
    UrlCatcher catcher;
    Zx_ToolTipWidget good("内容", "标题", "https://example.org/help?page=1");
    // click works although the tip was never shown, and the handler runs within the call, so no
    // waiting is needed before the check.
    good.linkButton()->click();
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl("https://example.org/help?page=1"));
    // The opening bracket starts an IPv6 host that is never closed, so QUrl rejects the string and
    // nothing reaches the handler.
    Zx_ToolTipWidget bad("内容", "标题", "https://[bad");
    bad.linkButton()->click();
    EXPECT_EQ(catcher.urls.size(), 1);
}

// Counts the tooltip requests that reach the widget's own handler, where Qt shows its tooltip.
class ToolTipCounter : public QWidget {
public:
    int requests = 0;

protected:
    // Event filters run before event, so a request that a filter consumes is not counted here.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) ++requests;
        return QWidget::event(event);
    }
};

TEST(Zx_ToolTipWidget, QtToolTipOfTheWatchedWidgetNeverShows) {
    ToolTipCounter watched;
    watched.setToolTip("普通提示");
    Zx_ToolTipWidget tip("内容");
    watched.installEventFilter(&tip);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
    QCoreApplication::sendEvent(&watched, &help);
    EXPECT_EQ(watched.requests, 0);
    watched.removeEventFilter(&tip);
    QCoreApplication::sendEvent(&watched, &help);
    EXPECT_EQ(watched.requests, 1);  // the counter sees what the filter would have kept away
}

TEST(Zx_ToolTipWidget, ResetKeepsTheBuiltShapeAndColours) {
    Zx_ToolTipWidget plain("内容");
    plain.show();
    // A title, a link and wrapping are passed to a tip built without them. Only the content
    // changes: title and link stay hidden and the wrap mode stays as constructed. The call also
    // hides the tip.
    plain.ResetContentText("新内容", "新标题", "https://example.org", true);
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(plain.contentBox()->toPlainText(), "新内容");
    EXPECT_TRUE(plain.titleBox()->isHidden());
    EXPECT_TRUE(plain.linkButton()->isHidden());
    EXPECT_EQ(plain.contentBox()->lineWrapMode(), QTextEdit::NoWrap);
    plain.SetTextColor("#ff0000");
    EXPECT_TRUE(plain.contentBox()->styleSheet().contains("color: #ff0000"));

    Zx_ToolTipWidget titled("内容", "标题");
    titled.SetTextColor("#00ff00");
    EXPECT_TRUE(titled.titleBox()->styleSheet().contains("color: #00ff00"));
    // In a titled card the text colour also colours the content's border, so both change together.
    EXPECT_TRUE(titled.contentBox()->styleSheet().contains("border-left: 1px solid #00ff00"));
    titled.ResetContentText("内容", "标题");  // back to the default look
    EXPECT_TRUE(titled.titleBox()->styleSheet().contains("color: #4d4d4e"));
}

TEST(Zx_ToolTipWidget, HidesByItselfAndKeepsNoTimerWhileHidden) {
    centrePointer();
    Zx_ToolTipWidget tip("内容");
    tip.ShowToolTipWidget();
    ASSERT_TRUE(waitShown(tip));
    // The timer pointer is tested for null first, and the fatal assertion stops the test before
    // the later lines use it.
    ASSERT_TRUE(tip.autoHideTimer() && tip.autoHideTimer()->isActive());
    QTest::qWait(1000);
    tip.hide();
    EXPECT_FALSE(tip.autoHideTimer()->isActive());
    // A second show counts its two seconds from itself.
    tip.show();
    // 1000 + 1300 ms is more than two seconds since the first show but less since the second, so a
    // countdown left over from the first would have hidden the tip already.
    QTest::qWait(1300);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip.isVisible(); }, 1500));
    EXPECT_FALSE(tip.autoHideTimer()->isActive());
    EXPECT_FALSE(Zx_ToolTipWidget::ShowTimer()->isActive());
    EXPECT_FALSE(Zx_ToolTipWidget::HideTimer()->isActive());
}


// The card's shadow, painted by the tooltip, looks as the toolkit's drop-shadow effect drew it on the
// card: the same card in a window of the same size, compared pixel by pixel without the texts (the
// blur differs by a few levels in a shadow of at most 24; a missing shadow differs by all of it).
TEST(Zx_ToolTipWidget, PaintedShadowMatchesTheDropShadowEffect) {
    for (const auto& [content, title, link] : {std::tuple<QString, QString, QString>{"一行内容", "", ""},
                                               {"内容\n第二行内容", "标题", ""},
                                               {"内容", "标题", "https://example.org/help"}}) {
        Zx_ToolTipWidget tip(content, title, link);
        tip.SetSizeForText();
        // The child widgets are hidden only after the card has been sized, so both images have the
        // same geometry but show just the card and its shadow.
        for (QWidget* w : std::initializer_list<QWidget*>{tip.contentBox(), tip.titleBox(), tip.linkButton()}) w->hide();
        QWidget reference;
        reference.setAttribute(Qt::WA_TranslucentBackground);
        reference.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        reference.setFixedSize(tip.size());
        // card is declared after its parent reference and is therefore destroyed first, so the
        // parent does not delete a stack object.
        QLabel card(&reference);
        card.setStyleSheet(tip.background()->styleSheet());
        card.setGeometry(tip.background()->geometry());
        auto* effect = new QGraphicsDropShadowEffect(&card);
        effect->setColor(QColor(1, 2, 3, 40));
        effect->setBlurRadius(10);
        effect->setOffset(1, 2);
        card.setGraphicsEffect(effect);
        // In premultiplied form a fully transparent pixel has zero in all channels, so leftover
        // colour under zero alpha cannot count as a difference.
        const QImage want = reference.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage got = tip.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(got.size(), want.size());
        int worst = 0, shadowed = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) {
                const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                // Keeps the largest difference of any single channel over all pixels, so one wrong
                // spot is enough to fail and is not averaged away.
                worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                // Counts reference pixels outside the card that are not transparent. Without this,
                // two images that both lack a shadow would match and the comparison would prove
                // nothing.
                if (!tip.background()->geometry().contains(x, y) && qAlpha(b) > 0) ++shadowed;
            }
        EXPECT_GT(shadowed, 0) << "the reference draws no shadow outside the card";
        EXPECT_LE(worst, 8) << title.toStdString() << " " << link.toStdString();
    }
}

}  // namespace

#include "tips_test.moc"
