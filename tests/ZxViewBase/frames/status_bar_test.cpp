/*
 * Drives three widgets through their public calls and checks what a user would see: a status bar
 * with delayed progress hiding and three placement areas, a banner that centres itself in its
 * parent and hides on a timer, and a round image that follows the mouse. Timing is tested in real
 * time with QTest::qWait, which also runs the event loop the widgets' timers depend on. The waits
 * are therefore part of each check, and shortening one can make its test pass or fail for the
 * wrong reason.
 */
#include "zelvara/ZxViewBase/zx_progress.hpp"
#include "zelvara/ZxViewBase/zx_status_bar.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QIcon redIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

TEST(StatusBarWidget, ProgressHidesHalfASecondAfterDoneUnlessAReportFollows) {
    StatusBarWidget bar(nullptr, "statusbar");
    EXPECT_EQ(bar.objectName(), "startusBar");
    bar.resize(800, 24);
    bar.show();
    ZxProgressWidget* progress = bar.progressWidget();
    EXPECT_TRUE(progress->isHidden());

    bar.HideStatusProgress();  // nothing to hide
    bar.SetStatusBarProgress("正在读取", 10);
    EXPECT_FALSE(progress->isHidden());
    EXPECT_EQ(bar.GetProgressBar()->value(), 10);

    // The next report comes 200 ms after this call and the check 500 ms later, about 700 ms in
    // all. A hide still pending from here would have fired at about 500 ms, so a visible widget
    // shows that the second report cancelled it.
    bar.HideStatusProgress();
    QTest::qWait(200);
    bar.SetStatusBarProgress("正在读取", 40);
    QTest::qWait(500);
    EXPECT_FALSE(progress->isHidden());
    EXPECT_EQ(bar.GetProgressBar()->value(), 40);

    // With no report following, the widget must still be there right after the call and gone after
    // 650 ms, which leaves 150 ms of slack over the half second.
    bar.HideStatusProgress();
    EXPECT_FALSE(progress->isHidden());
    QTest::qWait(650);
    EXPECT_TRUE(progress->isHidden());
}

TEST(StatusBarWidget, AlertIconAndTextReplaceEachOther) {
    StatusBarWidget bar(nullptr, "statusbar");
    bar.SetStatusBarText("就绪");
    EXPECT_EQ(bar.textLabel()->text(), "就绪");
    // The label holds either a text or a pixmap. The icon's one pixmap is 16 by 16, so that is the
    // size expected back.
    bar.SetStatusBarAlertIcon(redIcon());
    EXPECT_TRUE(bar.textLabel()->text().isEmpty());
    EXPECT_EQ(bar.textLabel()->pixmap().size(), QSize(16, 16));
    bar.SetStatusBarText("完成");
    EXPECT_EQ(bar.textLabel()->text(), "完成");
    EXPECT_TRUE(bar.textLabel()->pixmap().isNull());
}

TEST(StatusBarWidget, CentreWidgetAndAreas) {
    StatusBarWidget bar(nullptr, "statusbar");
    bar.resize(800, 24);
    bar.UpdateCenterWidget();  // no centre widget yet
    auto* centre = new QWidget;
    centre->resize(100, 18);
    bar.SetCenterWidget(centre);
    EXPECT_EQ(centre->parentWidget(), &bar);
    bar.UpdateCenterWidget();
    // Centred both ways: (800 - 100) / 2 = 350 and (24 - 18) / 2 = 3.
    EXPECT_EQ(centre->pos(), QPoint(350, 3));

    auto* left = new QLabel("左");
    auto* right = new QLabel("右");
    // A null widget must be ignored without disturbing the additions that follow.
    bar.addWidget(nullptr, STATUS_LEFT);
    bar.addWidget(left, STATUS_LEFT);
    bar.addWidget(right, STATUS_RIGHT);
    auto* stray = new QLabel("x");
    // The bar is expected to take no widget for this value, so stray keeps no parent and the test
    // has to delete it itself.
    bar.addWidget(stray, static_cast<STATUS>(5));
    EXPECT_EQ(left->parentWidget(), bar.leftArea());
    EXPECT_EQ(right->parentWidget(), bar.rightArea());
    EXPECT_EQ(stray->parentWidget(), nullptr);
    delete stray;
}

TEST(zxPromptWidget, SecondContentReplacesTheLinesAndRestartsTheTime) {
    QWidget window;
    window.resize(1000, 700);
    window.show();
    auto* banner = new zxPromptWidget(&window);
    EXPECT_EQ(banner->size(), QSize(666, 62));
    banner->UpdateContent({{"已保存", 0}, {"3 个错误", 1}});
    ASSERT_EQ(banner->lineLabels().size(), 2);
    EXPECT_EQ(banner->lineLabels()[1]->objectName(), "striking_info");
    EXPECT_EQ(banner->lineLabels()[0]->objectName(), "normal_info");
    EXPECT_TRUE(banner->isVisible());
    // The banner is centred across the window, (1000 - 666) / 2 = 167, and sits 5 pixels from the
    // top.
    EXPECT_EQ(banner->pos(), QPoint(500 - 333, 5));
    EXPECT_TRUE(banner->hideTimer().isActive());

    // This second tells a restarted timer from the old one: 4250 below is 5000 plus 5% less these
    // 1000 ms, so more than 4500 ms left can only come from a restart.
    QTest::qWait(1000);
    banner->UpdateContent({{"新内容", 0}});
    // Runs deletions still queued by deleteLater; otherwise findChildren could count labels
    // already taken out of the banner.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(banner->lineLabels().size(), 1);
    EXPECT_EQ(banner->lineLabels()[0]->text(), "新内容");
    EXPECT_EQ(banner->findChildren<QLabel*>().size(), 1);
    EXPECT_TRUE(banner->hideTimer().isActive());
    // A coarse timer may run up to 5% early; the first one had at most 4250 ms left.
    EXPECT_GT(banner->hideTimer().remainingTime(), 4500);

    banner->closeButton()->click();
    EXPECT_FALSE(banner->isVisible());
}

TEST(zxPromptWidget, ShortFlashHidesAndParentlessBannerStaysPut) {
    QWidget window;
    window.resize(1000, 700);
    window.show();
    auto* banner = new zxPromptWidget(&window);
    banner->SetContent({{"提示", 0}});
    banner->ShowFlash(50);
    EXPECT_TRUE(banner->isVisible());
    QTest::qWait(200);
    EXPECT_FALSE(banner->isVisible());

    zxPromptWidget loose;
    loose.move(40, 60);
    // Without a parent there is nothing to centre in, so the position set by move must stay.
    loose.UpdatePos();
    EXPECT_EQ(loose.pos(), QPoint(40, 60));
}

class RoundHeadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* name : {"head.svg", "head_hover.svg", "head_click.svg"}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                "height=\"8\"/>");
        }
    }
    // A press is sent together with its release, so the click image checked afterwards has to
    // outlast the release.
    void send(RoundHead& head, QEvent::Type type) {
        if (type == QEvent::MouseButtonPress) {
            QTest::mousePress(&head, Qt::LeftButton);
            QTest::mouseRelease(&head, Qt::LeftButton);
            return;
        }
        QEvent event(type);
        QApplication::sendEvent(&head, &event);
    }
    QTemporaryDir dir;
};

TEST_F(RoundHeadTest, StatusControlSwapsTheImageOnlyWhenOn) {
    const QString base = QDir(dir.path()).absoluteFilePath("head.svg");
    struct Step {
        QEvent::Type type;
        const char* on;
    } steps[] = {
        {QEvent::Enter, "head_hover.svg"}, {QEvent::MouseButtonPress, "head_click.svg"}, {QEvent::Leave, "head.svg"}};
    RoundHead off;
    off.SetImage(base);
    RoundHead on;
    on.SetImage(base);
    on.SetStatusContrl(true);
    on.resize(32, 32);
    on.show();
    off.show();
    // Both heads get the same events in order, and each step starts from the image the last one
    // left. The final Leave must bring back the base image after the click image.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.on);
        send(off, s.type);
        send(on, s.type);
        EXPECT_EQ(off.loadedImage(), base);
        EXPECT_EQ(on.loadedImage(), QDir(dir.path()).absoluteFilePath(s.on));
    }
}

}  // namespace
