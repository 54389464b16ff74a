// The widget library's labels (styles, elision, size hints) and its shared tooltip.
#include "zelvara/ZxViewBase/widgetlib/label.hpp"
#include "zelvara/ZxViewBase/widgetlib/tooltip.hpp"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zelv::widgets;

TEST(WidgetLabels, StyledLabelsTakeTheirNameAndSheet) {
    struct Case {
        std::unique_ptr<label::BaseLabel> label;
        const char* name;
        const char* colour;
    };
    Case cases[] = {
        {std::make_unique<label::text::Minor10Label>("m"), "minor10Label", "#9a9a9a"},
        {std::make_unique<label::text::Normal10Label>("n"), "normal10Label", "#4d4d4e"},
        {std::make_unique<label::text::Normal12Label>("n"), "normal12Label", "#4d4d4e"},
        {std::make_unique<label::validate::ErrorLabel>("e"), "errorLabel", "#cc4141"},
    };
    for (Case& c : cases) {
        EXPECT_TRUE(c.label->styleSheet().isEmpty());  // the owner restyles, not the constructor
        c.label->resetStyleSheet();
        EXPECT_EQ(c.label->objectName(), QString::fromLatin1(c.name));
        EXPECT_TRUE(c.label->styleSheet().contains(QString::fromLatin1(c.colour))) << c.name;
        // The sheet selects by object name, so a label whose name and selector disagree would stay
        // unstyled.
        EXPECT_TRUE(c.label->styleSheet().contains(QStringLiteral("#") + c.name)) << c.name;
    }
}

TEST(WidgetLabels, SizeHintAddsATenthAboveAndBelow) {
    // A pixmap fixes QLabel's own hint height h; ours is h + 2 * (h / 10) + 2.
    struct Case {
        int h, expected;
    };
    // The tenth is an integer division: 14 gives 14 + 2 * 1 + 2 = 18, 9 gives 9 + 0 + 2 = 11 and
    // 30 gives 30 + 6 + 2 = 38. Height 0 stands for a label without a pixmap, where the sum is
    // worked out from the hint of QLabel instead.
    for (const Case c : {Case{14, 18}, Case{9, 11}, Case{30, 38}, Case{0, 2}}) {
        label::text::ElidableLabel label;
        QPixmap pixmap(10, c.h);
        pixmap.fill(Qt::black);
        if (c.h > 0) label.setPixmap(pixmap);
        const QSize base = label.QLabel::sizeHint();
        if (c.h > 0) {
            ASSERT_EQ(base.height(), c.h);
        }
        EXPECT_EQ(label.sizeHint().height(), c.h > 0 ? c.expected : base.height() + 2 * (base.height() / 10) + 2);
        EXPECT_EQ(label.sizeHint().width(), base.width());
    }
}

QImage render(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32);
    // A white ground lets dark text be found by its grey value.
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

// Returns the index of the rightmost column with a dark pixel, not the number of such columns, and
// -1 for a blank image.
int inkColumns(const QImage& img) {
    int right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) right = x;
    return right;
}

TEST(WidgetLabels, ElisionFollowsTheMode) {
    const QString text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    label::text::ElidableLabel label(text);
    // Far too narrow for the text, so eliding must visibly change the picture.
    label.resize(60, 20);
    const QImage plain = render(label);
    label.setElideMode(Qt::ElideRight);
    const QImage elided = render(label);
    EXPECT_NE(plain, elided);
    // Elided text ends in an ellipsis within the width; the unelided text runs to the edge.
    EXPECT_GE(inkColumns(plain), 55);
    EXPECT_LT(inkColumns(elided), 60);
    // Qt's own elision for the same width ends in an ellipsis, which confirms that the text does
    // not fit.
    const QString expected = label.fontMetrics().elidedText(text, Qt::ElideRight, label.contentsRect().width());
    EXPECT_TRUE(expected.endsWith(QChar(0x2026)));
}

TEST(WidgetTooltip, TheSameTextReusesTheWindowAndAnotherReplacesIt) {
    tooltip::SimpleTooltip::showTooltip("abc", QPoint(100, 100), 3000);
    // A QPointer turns null when its object is destroyed, which is how the replacement is verified
    // below.
    QPointer<tooltip::SimpleTooltip> first = tooltip::SimpleTooltip::current();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->tooltip(), QStringLiteral("abc"));
    // The window appears 20 pixels below the given point, which keeps x.
    EXPECT_EQ(first->pos(), QPoint(100, 120));
    // Lets the timer run down to about 2700 ms; the larger remaining time after the second call
    // can then only come from a restart.
    QTest::qWait(300);
    const int left = first->timer()->remainingTime();
    tooltip::SimpleTooltip::showTooltip("abc", QPoint(10, 10), 3000);
    EXPECT_EQ(tooltip::SimpleTooltip::current(), first.data());
    EXPECT_GT(first->timer()->remainingTime(), left);  // restarted
    EXPECT_EQ(first->pos(), QPoint(10, 30));

    tooltip::SimpleTooltip::showTooltip("other", QPoint(10, 10), 3000);
    EXPECT_NE(tooltip::SimpleTooltip::current(), first.data());
    EXPECT_EQ(tooltip::SimpleTooltip::current()->tooltip(), QStringLiteral("other"));
    // Deferred deletion normally waits for the event loop. Sending these events explicitly
    // destroys the replaced window now, so the next check need not wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);  // the old window is gone

    tooltip::SimpleTooltip::hideTooltip();
    // Hiding keeps the object as the current one, so it can still be asked for its visibility.
    EXPECT_FALSE(tooltip::SimpleTooltip::current()->isVisible());
}

TEST(WidgetTooltip, ClosesByItselfAfterItsTime) {
    tooltip::SimpleTooltip::showTooltip("timed", QPoint(0, 0), 3000);
    tooltip::SimpleTooltip* tip = tooltip::SimpleTooltip::current();
    ASSERT_TRUE(tip);
    QTest::qWait(2700);
    EXPECT_TRUE(tip->isVisible());
    // Of the 3000 ms about 300 remain at this point; waiting up to 1500 more leaves room for a
    // slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }, 1500));
    EXPECT_EQ(tooltip::SimpleTooltip::current(), tip);  // closed, not destroyed
}

}  // namespace
