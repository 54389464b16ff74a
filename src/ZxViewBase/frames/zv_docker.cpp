/*
 * Provides a dock widget with its own title bar and a popup menu for floating, docking, hiding and
 * maximising it. A click on the title bar's menu button is turned into a signal, the dock answers
 * by opening the menu below that button, and the chosen action runs a slot that changes the dock
 * and then updates which actions are enabled. The title bar knows nothing of the dock, so it can
 * be restyled or reused by itself. Setters on the dock simply forward to the title bar.
 */
#include "zelvara/ZxViewBase/zv_docker.hpp"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// Shared by the title bar's default icon and the four menu actions.
const char* const kDockerIcon = ":/docker/Resources/icon.png";

// Draws the style sheet background and border that a QWidget subclass with its own paintEvent has
// to paint itself. Call it from paintEvent, since a widget may be painted on only there.
void paintStyledBackground(QWidget* widget) {
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

}  // namespace

ZvDockerTitleBar::ZvDockerTitleBar(QWidget* parent, const QString& title) : QWidget(parent) {
    // Set before setupUi, whose resize to 854 by 25 is therefore bounded to a height of 30.
    setFixedHeight(30);
    setupUi(this);
    setObjectName("ZvDockerTitleBar");
    // Has to follow setupUi, because retranslateUi fills the label with placeholder text.
    label_title->setText(title);
    // Connected by hand, since the slot's name doesn't follow the on_object_signal pattern that
    // connectSlotsByName looks for.
    connect(pushButton_menu, &QPushButton::clicked, this, &ZvDockerTitleBar::menuButton_clicked);
    setAttribute(Qt::WA_StyledBackground);
    outline->setObjectName("outline");
}

void ZvDockerTitleBar::setupUi(QWidget* form) {
    if (form->objectName().isEmpty()) form->setObjectName("ZvDockerTitleBar");
    form->resize(854, 25);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    outline = new QWidget(form);
    outline->setObjectName("outline");
    horizontalLayout = new QHBoxLayout(outline);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    pushButton_icon = new QPushButton(outline);
    pushButton_icon->setObjectName("pushButton_icon");
    pushButton_icon->setFlat(true);
    pushButton_icon->setIcon(QIcon(kDockerIcon));
    pushButton_icon->setIconSize(QSize(16, 16));
    horizontalLayout->addWidget(pushButton_icon);
    // This spacer and its twin after the label share the spare width equally, keeping the title
    // midway between the two buttons.
    leftSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(leftSpacer);
    label_title = new QLabel(outline);
    label_title->setObjectName("label_title");
    horizontalLayout->addWidget(label_title);
    rightSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(rightSpacer);
    pushButton_menu = new QPushButton(outline);
    pushButton_menu->setObjectName("pushButton_menu");
    pushButton_menu->setFlat(true);
    horizontalLayout->addWidget(pushButton_menu);
    verticalLayout->addWidget(outline);

    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

// Overwrites the title with the placeholder, so any later call must be followed by set_title.
void ZvDockerTitleBar::retranslateUi(QWidget* form) {
    form->setWindowTitle(QCoreApplication::translate("ZvDockerTitleBar", "Form"));
    label_title->setText(QCoreApplication::translate("ZvDockerTitleBar", "TextLabel"));
    pushButton_icon->setText(QString());
    pushButton_menu->setText(QString());
}

void ZvDockerTitleBar::set_Icon(const QString& path) { pushButton_icon->setIcon(QIcon(path)); }
void ZvDockerTitleBar::set_title(const QString& title) { label_title->setText(title); }
void ZvDockerTitleBar::set_menu_Icon(const QString& path) { pushButton_menu->setIcon(QIcon(path)); }
void ZvDockerTitleBar::set_title_font(const QFont& font) { label_title->setFont(font); }
void ZvDockerTitleBar::set_height(const int& height) { setFixedHeight(height); }

// The button's position is relative to outline, yet it is mapped from the title bar. That works
// because outline fills the bar with zero margins and both origins coincide. With the bar at
// global (100, 200) and the button at (800, 0), 30 high, the menu opens at (900, 230).
QPoint ZvDockerTitleBar::menuPos() const {
    const QPoint belowButton = pushButton_menu->pos() + QPoint(0, pushButton_menu->height());
    return mapToGlobal(belowButton);
}

void ZvDockerTitleBar::menuButton_clicked() { emit show_menu(); }

// Appends to the current sheet, so repeated calls accumulate rules. A file that can't be opened
// leaves the style as it was. Bytes are read as Latin-1, so multi-byte UTF-8 characters would come
// out garbled.
void ZvDockerTitleBar::loadStyleSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    setStyleSheet(styleSheet() + QString::fromLatin1(file.readAll()));
    file.close();
}

void ZvDockerTitleBar::paintEvent(QPaintEvent*) { paintStyledBackground(this); }

ZvDocker::ZvDocker(QWidget* parent, const QString& title) : QDockWidget(parent, Qt::WindowFlags()) {
    // Created without a parent, so the destructor has to delete it. The actions are children of
    // the dock and are freed with it.
    m_menu = new QMenu;
    m_titleBar = new ZvDockerTitleBar(this, title);
    m_titleBar->setObjectName("titlebar");
    setTitleBarWidget(m_titleBar);

    const QIcon icon(kDockerIcon);
    m_fly = new QAction(icon, tr("悬浮"), this);
    m_dock = new QAction(icon, tr("停靠"), this);
    m_hide = new QAction(icon, tr("隐藏"), this);
    m_max = new QAction(icon, tr("最大化"), this);
    m_menu->addAction(m_fly);
    m_menu->addAction(m_dock);
    m_menu->addAction(m_hide);
    m_menu->addAction(m_max);
    // Matches a dock that starts out docked: everything but docking is on offer. The four actions
    // must exist by now.
    setActionStates(true, false, true, true);

    connect(m_fly, &QAction::triggered, this, &ZvDocker::set_docker_fly);
    connect(m_dock, &QAction::triggered, this, &ZvDocker::set_docker_dock);
    connect(m_hide, &QAction::triggered, this, &ZvDocker::set_docker_hide);
    connect(m_max, &QAction::triggered, this, &ZvDocker::set_docker_max);
    connect(m_titleBar, &ZvDockerTitleBar::show_menu, this, &ZvDocker::show_menu_slot);
}

ZvDocker::~ZvDocker() { delete m_menu; }

void ZvDocker::set_Icon(const QString& path) { m_titleBar->set_Icon(path); }
void ZvDocker::set_title(const QString& title) { m_titleBar->set_title(title); }
void ZvDocker::set_menu_Icon(const QString& path) { m_titleBar->set_menu_Icon(path); }
void ZvDocker::set_title_font(const QFont& font) { m_titleBar->set_title_font(font); }
void ZvDocker::set_height(const int& height) { m_titleBar->set_height(height); }

void ZvDocker::setActionStates(bool fly, bool dock, bool hide, bool max) {
    m_fly->setEnabled(fly);
    m_dock->setEnabled(dock);
    m_hide->setEnabled(hide);
    m_max->setEnabled(max);
}

// Blocks in the menu's own event loop until it closes, so the chosen action's slot has run by the
// time this returns.
void ZvDocker::show_menu_slot() { m_menu->exec(m_titleBar->menuPos()); }

void ZvDocker::set_docker_fly() {
    setFloating(true);
    setActionStates(false, true, true, true);
}

void ZvDocker::set_docker_dock() {
    setFloating(false);
    setActionStates(true, false, true, true);
}

// Hiding leaves the floating flag untouched, so both floating and docking stay enabled.
void ZvDocker::set_docker_hide() {
    setHidden(true);
    setActionStates(true, true, false, true);
}

// Floats first, because a docked widget's size is dictated by the main window's layout. The size
// comes from the primary screen; with no screen the current size stays. Floating is disabled as it
// already holds.
void ZvDocker::set_docker_max() {
    setFloating(true);
    if (QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->size());
    setActionStates(false, true, true, false);
}

void ZvDocker::paintEvent(QPaintEvent*) { paintStyledBackground(this); }
