/*
 * Checks a dock widget with a custom title bar and a menu whose entries are switched on and off
 * with the dock state. The first test walks one docker through maximised, docked, floating and
 * hidden, and compares the whole menu after each step, so the order of the calls matters. The
 * others use the title bar alone or through its docker, for height, text, menu position, style
 * sheet and signal.
 */
#include "zelvara/ZxViewBase/zv_docker.hpp"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// One expected menu row. The text is held as UTF-8 bytes and becomes a QString only when compared.
struct MenuState {
    const char* text;
    bool enabled;
};

void expectMenu(const ZvDocker& docker, const std::vector<MenuState>& expected) {
    const QList<QAction*> actions = docker.menu()->actions();
    // Guards the indexing below. A failed assert leaves only this helper, so the calling test goes
    // on with its next step.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(expected[i].text));
        EXPECT_EQ(actions[i]->isEnabled(), expected[i].enabled);
    }
}

TEST(ZvDocker, MenuEntriesFollowTheState) {
    QMainWindow window;
    // The window is the parent and deletes the docker, so the test must not.
    auto* docker = new ZvDocker(&window, "变量");
    window.addDockWidget(Qt::LeftDockWidgetArea, docker);
    window.show();
    expectMenu(*docker, {{"悬浮", true}, {"停靠", false}, {"隐藏", true}, {"最大化", true}});
    EXPECT_EQ(docker->titleBar()->objectName(), "titlebar");
    EXPECT_EQ(docker->titleBarWidget(), docker->titleBar());
    EXPECT_EQ(docker->titleBar()->titleLabel()->text(), "变量");

    docker->set_docker_max();
    EXPECT_TRUE(docker->isFloating());
    // Maximised here means floating at the size of the primary screen, which is why both the
    // floating and the maximise entries are disabled in the next check.
    EXPECT_EQ(docker->size(), QGuiApplication::primaryScreen()->size());
    expectMenu(*docker, {{"悬浮", false}, {"停靠", true}, {"隐藏", true}, {"最大化", false}});

    docker->set_docker_dock();
    EXPECT_FALSE(docker->isFloating());
    expectMenu(*docker, {{"悬浮", true}, {"停靠", false}, {"隐藏", true}, {"最大化", true}});

    docker->set_docker_fly();
    EXPECT_TRUE(docker->isFloating());
    expectMenu(*docker, {{"悬浮", false}, {"停靠", true}, {"隐藏", true}, {"最大化", true}});

    docker->set_docker_hide();
    EXPECT_TRUE(docker->isHidden());
    // Hidden from the floating state, yet floating, docking and maximising are all offered, so the
    // docker can come back in any of the three ways.
    expectMenu(*docker, {{"悬浮", true}, {"停靠", true}, {"隐藏", false}, {"最大化", true}});
}

TEST(ZvDockerTitleBar, HeightTitleAndMenuPlace) {
    ZvDocker docker(nullptr, "标题");
    ZvDockerTitleBar* bar = docker.titleBar();
    EXPECT_EQ(bar->height(), 30);
    docker.set_height(40);
    // Equal minimum and maximum pin the height, so a layout cannot stretch or shrink the bar.
    EXPECT_EQ(bar->minimumHeight(), 40);
    EXPECT_EQ(bar->maximumHeight(), 40);
    docker.set_title("新标题");
    EXPECT_EQ(bar->titleLabel()->text(), "新标题");
    docker.resize(300, 200);
    docker.show();
    QPushButton* button = bar->menuButton();
    // The menu belongs at the button's lower left corner in global coordinates. The docker is
    // shown first so that the button has its final place.
    EXPECT_EQ(bar->menuPos(), button->mapToGlobal(QPoint(0, button->height())));
}

TEST(ZvDockerTitleBar, StyleSheetFileIsAppendedOnlyWhenItOpens) {
    ZvDockerTitleBar bar(nullptr, "t");
    bar.setStyleSheet("QLabel{color:red;}");
    bar.loadStyleSheet("/nonexistent/zv-docker/style.css");
    EXPECT_EQ(bar.styleSheet(), "QLabel{color:red;}");
    bar.loadStyleSheet(":/style/style.css");
    // The file's text follows the existing sheet directly, with no separator, and the earlier
    // rules are kept.
    EXPECT_TRUE(bar.styleSheet().startsWith("QLabel{color:red;}QPushButton#pushButton_menu"));
    EXPECT_TRUE(bar.styleSheet().contains("cadetblue"));
}

TEST(ZvDockerTitleBar, MenuButtonEmitsShowMenu) {
    ZvDockerTitleBar bar(nullptr, "t");
    int shown = 0;
    QObject::connect(&bar, &ZvDockerTitleBar::show_menu, [&] { ++shown; });
    bar.menuButton()->click();
    EXPECT_EQ(shown, 1);
}

}  // namespace
