/*
 * Builds a frameless main window as a vertical stack of title bar, tool strip, content area and
 * status strip, with empty host widgets that callers fill afterwards. The constructor creates the
 * widgets, hands the strip holding the window buttons to the frameless helper, then adds the
 * floating title and the host layouts; later steps dereference what earlier ones made. Minimise
 * and maximise clicks go to the helper, and its maximised signal comes back to restyle the
 * maximise button. Showing and resizing both recentre the title, which sits outside the layouts.
 */
#include "zelvara/ZxViewBase/frameless_main_window.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Passing the owner to the layout's constructor installs the layout on that widget, which then
// owns it. A widget takes one layout, so call this once per widget. Zero spacing and margins
// replace the style's defaults, which would leave gaps between the strips.
template <class Layout>
Layout* tightLayout(QWidget* owner, const char* name = nullptr) {
    auto* layout = new Layout(owner);
    if (name) layout->setObjectName(name);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The fixed size pins the button at 52 by 32, so the vertical policy passed in can't stretch it.
// With no focus policy, a click leaves keyboard focus where it was.
QPushButton* windowButton(QWidget* parent, const char* name, QSizePolicy::Policy vertical) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Minimum, vertical);
    button->setFixedSize(52, 32);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

MainWindow::MainWindow(bool resizeEnable, bool drawShadow, bool extraFlag, QWidget* parent)
    : QFramelessMainWindow(parent, resizeEnable, drawShadow, extraFlag) {
    // Must come first: it creates the buttons and host widgets that the steps below dereference.
    setupUi(this);
    // A window that can't be resized keeps just its close button.
    if (!resizeEnable) {
        btnMenu_Min->hide();
        btnMenu_Max->hide();
    }
    initForm();
    // Parented to the window and created after centralwidget, so it is stacked above the title
    // bar. No layout manages it; centerLabelTitle sets its position.
    m_titleLabel = new QLabel("Zelvara", this);
    // The four hosts get their layouts here rather than in setupUi, and the add methods below
    // insert into them.
    m_menuBarLayout = tightLayout<QHBoxLayout>(widgetMenuabr);
    m_statusBarLayout = tightLayout<QHBoxLayout>(widgetStatusBar);
    m_contentLayout = tightLayout<QVBoxLayout>(widgetContent);
    m_toolBarLayout = tightLayout<QHBoxLayout>(widgetToolBar);
}

void MainWindow::setupUi(QMainWindow* window) {
    if (window->objectName().isEmpty()) window->setObjectName("MainWindow");
    window->resize(930, 693);
    centralwidget = new QWidget(window);
    centralwidget->setObjectName("centralwidget");
    verticalLayout = tightLayout<QVBoxLayout>(centralwidget, "verticalLayout");

    widgetTitleBar = new QWidget(centralwidget);
    widgetTitleBar->setObjectName("widgetTitleBar");
    widgetTitleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Minimum and maximum of 35 together fix the height, while QWIDGETSIZE_MAX leaves the width
    // unlimited.
    widgetTitleBar->setMinimumHeight(35);
    widgetTitleBar->setMaximumSize(QWIDGETSIZE_MAX, 35);
    widgetTitleBar->setStyleSheet("background-color: rgb(0, 85, 0);");
    horizontalLayout_3 = tightLayout<QHBoxLayout>(widgetTitleBar, "horizontalLayout_3");

    widget_caption = new QWidget(widgetTitleBar);
    widget_caption->setObjectName("widget_caption");
    horizontalLayout = tightLayout<QHBoxLayout>(widget_caption, "horizontalLayout");
    pushButtonIcon = new QPushButton(widget_caption);
    pushButtonIcon->setObjectName("pushButtonIcon");
    pushButtonIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pushButtonIcon->setFixedSize(25, 25);
    pushButtonIcon->setFlat(true);
    pushButtonIcon->setIcon(QIcon(":/skin/image/logo.png"));
    horizontalLayout->addWidget(pushButtonIcon);
    widgetMenuabr = new QWidget(widget_caption);
    widgetMenuabr->setObjectName("widgetMenuabr");
    widgetMenuabr->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    widgetMenuabr->setMinimumSize(0, 0);
    horizontalLayout->addWidget(widgetMenuabr);
    horizontalLayout_3->addWidget(widget_caption);

    widgetMenu = new QWidget(widgetTitleBar);
    widgetMenu->setObjectName("widgetMenu");
    widgetMenu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    widgetMenu->setMinimumSize(0, 0);
    widgetMenu->setStyleSheet("");
    horizontalLayout_4 = tightLayout<QHBoxLayout>(widgetMenu, "horizontalLayout_4");
    widgetDrag = new QWidget(widgetMenu);
    widgetDrag->setObjectName("widgetDrag");
    horizontalLayout_2 = tightLayout<QHBoxLayout>(widgetDrag, "horizontalLayout_2");
    // Takes up the spare width, which pushes the window buttons to the right end of widgetDrag.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer);
    btnMenu_Min = windowButton(widgetDrag, "btnMenu_Min", QSizePolicy::Expanding);
    btnMenu_Min->setCursor(Qt::ArrowCursor);
    btnMenu_Max = windowButton(widgetDrag, "btnMenu_Max", QSizePolicy::Expanding);
    btnMenu_Close = windowButton(widgetDrag, "btnMenu_Close", QSizePolicy::Minimum);
    btnMenu_Close->setCursor(Qt::ArrowCursor);
    horizontalLayout_2->addWidget(btnMenu_Min);
    horizontalLayout_2->addWidget(btnMenu_Max);
    horizontalLayout_2->addWidget(btnMenu_Close);
    horizontalLayout_4->addWidget(widgetDrag);
    horizontalLayout_3->addWidget(widgetMenu);
    verticalLayout->addWidget(widgetTitleBar);

    widgetToolBar = new QWidget(centralwidget);
    widgetToolBar->setObjectName("widgetToolBar");
    QSizePolicy toolPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    toolPolicy.setVerticalStretch(80);
    widgetToolBar->setSizePolicy(toolPolicy);
    widgetToolBar->setMaximumHeight(80);
    widgetToolBar->setStyleSheet("background-color: rgb(0, 170, 127);");
    verticalLayout->addWidget(widgetToolBar);

    widgetContent = new QWidget(centralwidget);
    widgetContent->setObjectName("widgetContent");
    widgetContent->setStyleSheet("background-color: rgb(170, 255, 127);");
    verticalLayout->addWidget(widgetContent);

    widgetStatusBar = new QWidget(centralwidget);
    widgetStatusBar->setObjectName("widgetStatusBar");
    QSizePolicy statusPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    statusPolicy.setVerticalStretch(35);
    widgetStatusBar->setSizePolicy(statusPolicy);
    widgetStatusBar->setMinimumHeight(35);
    widgetStatusBar->setStyleSheet("background-color: rgb(170, 0, 255);");
    verticalLayout->addWidget(widgetStatusBar);

    window->setCentralWidget(centralwidget);
    retranslateUi(window);
    // Binds the on_btnMenu_..._clicked slots by object name, so the buttons must already be named
    // and parented under the window. Renaming a button object without its slot breaks its click.
    QMetaObject::connectSlotsByName(window);
}

// The "type" property is a tag that style sheet selectors can match, so one rule set can give
// these textless buttons their different looks.
void MainWindow::retranslateUi(QMainWindow* window) {
    window->setWindowTitle(QCoreApplication::translate("MainWindow", "MainWindow"));
    pushButtonIcon->setText(QString());
    btnMenu_Min->setToolTip(QCoreApplication::translate("MainWindow", "最小化"));
    btnMenu_Min->setText(QString());
    btnMenu_Min->setProperty("type", "minsize");
    btnMenu_Max->setText(QString());
    btnMenu_Max->setProperty("type", "maxsize");
    btnMenu_Close->setToolTip(QCoreApplication::translate("MainWindow", "关闭"));
    btnMenu_Close->setText(QString());
    btnMenu_Close->setProperty("type", "close");
}

void MainWindow::initForm() {
    // Runs after retranslateUi and so replaces the title set there; calling retranslateUi again
    // would bring "MainWindow" back.
    setWindowTitle("mainwinddow");
    // The helper receives widgetMenu, the part beside the logo and menu host, not the whole title
    // bar.
    framelessHelper()->setTitleBar(widgetMenu);
    connect(framelessHelper(), &QFramelessHelper::maximizedChanged, this, &MainWindow::maximizedChanged);
}

// Halves the leftover space in both directions: a 60 by 15 label over a 930 by 35 bar lands at
// (435, 10).
void MainWindow::centerLabelTitle() {
    if (!m_titleLabel) return;
    m_titleLabel->move((widgetTitleBar->width() - m_titleLabel->width()) / 2,
                       (widgetTitleBar->height() - m_titleLabel->height()) / 2);
    update();
}

// Inserting the menu bar into the layout also reparents it to widgetMenuabr. Null is ignored.
void MainWindow::addMenuBar(QMenuBar* menubar) {
    if (!menubar) return;
    menubar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_menuBarLayout->setSpacing(0);
    m_menuBarLayout->setContentsMargins(0, 0, 0, 0);
    m_menuBarLayout->addWidget(menubar);
    menubar->adjustSize();
    menubar->setContentsMargins(0, 0, 0, 0);
}

// Repeated calls line widgets up side by side in the strip; null is ignored.
void MainWindow::addStatusBar(QWidget* status) {
    if (status) m_statusBarLayout->addWidget(status);
}

void MainWindow::addToolBar(QWidget* toolbar) {
    if (toolbar) m_toolBarLayout->addWidget(toolbar);
}

void MainWindow::setLogo(QString path) { pushButtonIcon->setIcon(QIcon(path)); }

// Widgets added one after another share the content area from top to bottom.
void MainWindow::addMainContent(QWidget* toolbar) {
    if (toolbar) m_contentLayout->addWidget(toolbar);
}

void MainWindow::maximizedChanged(bool max) {
    btnMenu_Max->setProperty("type", max ? "restore" : "maxsize");
    // Qt doesn't re-evaluate style sheet selectors when a dynamic property changes. Unpolish and
    // polish force it, otherwise the button would keep its previous look.
    btnMenu_Max->style()->unpolish(btnMenu_Max);
    btnMenu_Max->style()->polish(btnMenu_Max);
}

void MainWindow::on_btnMenu_Min_clicked() { framelessHelper()->showMinimized(); }
// Leaves the button's look alone; maximizedChanged updates it once the helper reports the new
// state.
void MainWindow::on_btnMenu_Max_clicked() { framelessHelper()->switchMaximizedNormal(); }
void MainWindow::on_btnMenu_Close_clicked() { close(); }

void MainWindow::resizeEvent(QResizeEvent* event) {
    QFramelessMainWindow::resizeEvent(event);
    centerLabelTitle();
}

void MainWindow::showEvent(QShowEvent* event) {
    centerLabelTitle();
    QFramelessMainWindow::showEvent(event);
}
