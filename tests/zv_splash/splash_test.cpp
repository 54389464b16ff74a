/*
 * Checks the splash window's children and texts, the path of its slider and its reaction to a
 * mouse press, with a fresh window in each test. The main function creates the QApplication that
 * the widgets depend on before it runs the tests, and it chooses the offscreen platform only if
 * the environment names none.
 */
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "loading.hpp"

namespace {

QLabel* label(const loading& w, const char* name) { return w.findChild<QLabel*>(name); }

TEST(Splash, ChildrenAndTexts) {
    loading w;
    EXPECT_EQ(w.objectName(), "loadpage");
    EXPECT_EQ(w.size(), QSize(380, 240));
    ASSERT_NE(label(w, "year"), nullptr);
    EXPECT_EQ(label(w, "year")->text(), QString::number(QDate::currentDate().year()));
    ASSERT_NE(label(w, "version"), nullptr);
    EXPECT_EQ(label(w, "version")->text(), "未知版本类型");
    w.set_version_text("V");
    EXPECT_EQ(label(w, "version")->text(), "V");
    EXPECT_EQ(w.findChildren<QLabel*>("text").size(), 2);
    EXPECT_NE(w.findChild<QWidget*>("widget_horizental"), nullptr);
    EXPECT_FALSE(w.styleSheet().isEmpty()) << "style sheet resource not linked";
}

TEST(Splash, SliderWrapsAfterTheRightEdge) {
    loading w;
    QWidget* s = w.slider();
    ASSERT_EQ(s->pos(), QPoint(0, 200));
    // Each call moves the slider 2 pixels, so 190 calls reach x = 380. Only the next call wraps
    // it, to -139.
    for (int i = 0; i < 190; ++i) w.moveSlider();
    EXPECT_EQ(s->pos(), QPoint(380, 200));
    w.moveSlider();
    EXPECT_EQ(s->pos(), QPoint(-139, 200));
    w.moveSlider();
    EXPECT_EQ(s->pos(), QPoint(-137, 200));
}

TEST(Splash, ClickDoesNotHide) {
    loading w;
    w.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    EXPECT_TRUE(w.isVisible());
}

}  // namespace

int main(int argc, char** argv) {
    // No display needed: the window is drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the platform variable while this object is constructed, so it has to be set
    // beforehand.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
