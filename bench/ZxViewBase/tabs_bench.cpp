// The tab strip against a plain QTabBar over a QStackedWidget doing the same in one run: adding 200 tabs with
// a content widget each, switching among them in a scattered order (hidden tabs included), and closing the
// current tab until none is left. Each operation is timed with the event processing that follows it (layout
// and paint), in a 1000-pixel wide shown window. Run under an X server: tests/support/with_xvfb.sh
// bench/bench_ZxViewBase_tabs_bench
#include "zelvara/ZxViewBase/zv_tab.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTabs = 200;

struct Figures {
    double median = 0, max = 0, total = 0;
};

// Times `step(i)` for i = 0 .. kTabs - 1, each followed by the event processing it causes.
Figures timeSteps(const std::function<void(int)>& step) {
    std::vector<double> ms;
    for (int i = 0; i < kTabs; ++i) {
        QElapsedTimer t;
        t.start();
        step(i);
        QApplication::processEvents();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    Figures f;
    for (double v : ms) f.total += v;
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.max = ms.back();
    return f;
}

QString title(int i) { return QString("script_%1.m").arg(i); }

int scattered(int i) { return (i * 73 + 11) % kTabs; }

struct Round {
    Figures add, change, close;
};

Round ours() {
    ZvTab tab;
    tab.resize(1000, 600);
    tab.show();
    (void)QTest::qWaitForWindowExposed(&tab);
    Round r;
    r.add = timeSteps([&](int i) {
        tab.AddTab(TabInfo(nullptr, new QString(title(i)), new QString("/work/" + title(i)), new QWidget, 2));
    });
    r.change = timeSteps([&](int i) { tab.HighLightInfo(tab.GetTabInfo(scattered(i))); });
    r.close = timeSteps([&](int) { tab.RemoveTab(tab.GetCurrentHighLightTabInfo()); });
    return r;
}

Round peer() {
    QWidget window;
    auto* bar = new QTabBar(&window);
    auto* stack = new QStackedWidget(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(stack);
    bar->setTabsClosable(true);
    bar->setExpanding(false);
    QObject::connect(bar, &QTabBar::currentChanged, stack, &QStackedWidget::setCurrentIndex);
    window.resize(1000, 600);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    Round r;
    r.add = timeSteps([&](int i) {
        auto* content = new QWidget;
        const int at = stack->addWidget(content);
        bar->insertTab(at, title(i));
        bar->setTabToolTip(at, "/work/" + title(i));
        bar->setCurrentIndex(at);
    });
    r.change = timeSteps([&](int i) { bar->setCurrentIndex(scattered(i)); });
    r.close = timeSteps([&](int) {
        const int at = bar->currentIndex();
        QWidget* content = stack->widget(at);
        bar->removeTab(at);
        stack->removeWidget(content);
        delete content;
    });
    return r;
}

void print(const char* what, const Figures& a, const Figures& b) {
    std::printf(
        "%-28s ZvTab median %.3f max %.3f total %.1f | QTabBar median "
        "%.3f max %.3f total %.1f | "
        "ratio of totals %.2f\n",
        what, a.median, a.max, a.total, b.median, b.max, b.total, a.total / b.total);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Warm both sides once: style sheets, fonts and icons are read on first use.
    ours();
    peer();
    const Round a = ours();
    const Round b = peer();
    std::printf("%d tabs, per operation with its event processing (ms):\n", kTabs);
    print("add one tab", a.add, b.add);
    print("switch to a scattered tab", a.change, b.change);
    print("close the current tab", a.close, b.close);
    std::vector<double> build;
    for (int i = 0; i < kTabs; ++i) {
        QElapsedTimer t;
        t.start();
        auto* item = new ZvTabItem(nullptr, TabInfo(nullptr, new QString(title(i)), new QString(title(i)), nullptr, 2));
        build.push_back(double(t.nsecsElapsed()) / 1e6);
        delete item;
    }
    std::sort(build.begin(), build.end());
    std::printf("  reference: one tab item built alone (median of %d, ms) %.3f\n", kTabs, build[build.size() / 2]);
    return 0;
}
