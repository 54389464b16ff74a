// The preferences dialog beside plain Qt: its first opening, which builds every page, against a
// QDialog with a QTreeWidget and a QStackedWidget holding the same pages; and a page switch by a
// click in each tree.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_zv_io_qt_preferences_bench; with --cold-dialog or
// --cold-plain it opens one side once in a fresh process (for whole-process pairs) and prints that time.
#include "desktop_bench.hpp"

#include <zelvara/zv_io_qt/preferences/colour_scheme_page.hpp>
#include <zelvara/zv_io_qt/preferences/font_setting_widget.hpp>
#include <zelvara/zv_io_qt/preferences/plugin_dialogue.hpp>
#include <zelvara/zv_io_qt/preferences/setting_dialogue.hpp>
#include <zelvara/zv_io_qt/preferences/user_colour_page.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using desktop_bench::median;
using desktop_bench::ms;
using desktop_bench::settle;

// The same pages as the dialog's: plug-in page, font page, two colour pages, assistant, backup.
struct PlainDialog : QDialog {
    QTreeWidget* tree = new QTreeWidget(this);
    QStackedWidget* stack = new QStackedWidget(this);

    PlainDialog() {
        resize(840, 646);
        auto* row = new QHBoxLayout(this);
        tree->setHeaderHidden(true);
        tree->setFixedWidth(200);
        row->addWidget(tree);
        row->addWidget(stack);
        auto page = [this](const QString& text, QWidget* widget, QTreeWidgetItem* parent = nullptr) {
            auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
            item->setData(0, Qt::UserRole, widget ? stack->addWidget(widget) : -1);
            return item;
        };
        page("插件管理", new ZxPluginDialogue);
        page("语言及字体设置", new ZxFontSettingWidget);
        QTreeWidgetItem* colours = page("颜色设置", nullptr);
        page("颜色方案", new ZxDefaultColorSetting, colours);
        page("颜色自定义", new ZxSelfDefine, colours);
        page("智能助手设置", new QWidget);
        page("文件备份", new QWidget);
        connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
            const int at = item->data(0, Qt::UserRole).toInt();
            if (at >= 0) stack->setCurrentIndex(at);
        });
    }
};

template <class Make>
double firstOpening(Make make) {
    QElapsedTimer t;
    t.start();
    auto* dialog = make();
    dialog->show();
    (void)QTest::qWaitForWindowExposed(dialog);
    settle();
    const double took = ms(t);
    delete dialog;
    settle();
    return took;
}

// Switches between the plug-in page and the font page by clicks in the tree; time per switch.
double switchPages(QAbstractItemView* view, const QModelIndex& a, const QModelIndex& b, int switches) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < switches; ++i) {
        const QModelIndex to = i % 2 ? a : b;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(to).center());
        settle();
    }
    return ms(t) / switches;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    desktop_bench::answerDataFolder(home);
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "--cold-dialog" || mode == "--cold-plain") {
        const double took = mode == "--cold-dialog" ? firstOpening([] { return new ZxCustomSetingDialogue; })
                                                    : firstOpening([] { return new PlainDialog; });
        std::printf("%s first opening in a fresh process (ms): %.1f\n", argv[1] + 7, took);
        return 0;
    }
    const int runs = 15;

    // The very first opening of the process also loads fonts and style sheets for both sides.
    const double coldOurs = firstOpening([] { return new ZxCustomSetingDialogue; });
    const double coldPlain = firstOpening([] { return new PlainDialog; });
    std::vector<double> ours, plain;
    for (int r = 0; r < runs; ++r) {
        ours.push_back(firstOpening([] { return new ZxCustomSetingDialogue; }));
        plain.push_back(firstOpening([] { return new PlainDialog; }));
    }
    std::printf("first opening (ms): cold dialog %.1f | cold plain %.1f; median of %d: dialog %.1f | plain %.1f | "
                "ratio %.2f\n",
                coldOurs, coldPlain, runs, median(ours), median(plain), median(ours) / median(plain));

    const int switches = 40;
    std::vector<double> oursSwitch, plainSwitch;
    {
        ZxCustomSetingDialogue dialog;
        dialog.show();
        (void)QTest::qWaitForWindowExposed(&dialog);
        QTreeView* view = dialog.tabWidget()->tree()->GetTreeViewPtr();
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < 5; ++r)
            oursSwitch.push_back(switchPages(view, model->index(0, 0), model->index(1, 0), switches));
    }
    {
        PlainDialog dialog;
        dialog.show();
        (void)QTest::qWaitForWindowExposed(&dialog);
        QAbstractItemModel* model = dialog.tree->model();
        for (int r = 0; r < 5; ++r)
            plainSwitch.push_back(switchPages(dialog.tree, model->index(0, 0), model->index(1, 0), switches));
    }
    std::printf("page switch, plug-ins <-> fonts (ms per switch, median of 5 x %d): dialog %.2f | plain %.2f | "
                "ratio %.2f\n",
                switches, median(oursSwitch), median(plainSwitch), median(oursSwitch) / median(plainSwitch));
    return 0;
}
