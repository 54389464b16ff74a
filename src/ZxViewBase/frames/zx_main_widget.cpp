/*
 * Implements a frameless top-level window that does its own edge resizing, title strip dragging
 * and rounded corners. The base widget filters its own events, works out which border the pointer
 * is on, and either sets a resize cursor or applies a new geometry during a drag. The strips act
 * on their parent window for moving, minimising and maximising, and the main window also routes
 * their events through the base filter so that borders they cover still work. Cursor changes are
 * signalled back to the strips, which stop moving the window while a vertical resize cursor is
 * shown.
 */
#include "zelvara/ZxViewBase/zx_main_widget.hpp"

#include "zelvara/ZxViewBase/custom_menubar.hpp"
#include "zelvara/ZxViewBase/frame_geometry.hpp"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Edge values cross between the two enums by plain integer casts, in calculateCursorPosition and
// in mouseMove. If the numbers drifted apart, a drag would resize the wrong side, so a mismatch
// stops the build.
static_assert(int(FramelessWidget::Left) == int(zelv::frames::EdgeLeft) &&
              int(FramelessWidget::Top) == int(zelv::frames::EdgeTop) &&
              int(FramelessWidget::Right) == int(zelv::frames::EdgeRight) &&
              int(FramelessWidget::Bottom) == int(zelv::frames::EdgeBottom) &&
              int(FramelessWidget::TopLeft) == int(zelv::frames::EdgeTopLeft) &&
              int(FramelessWidget::TopRight) == int(zelv::frames::EdgeTopRight) &&
              int(FramelessWidget::BottomLeft) == int(zelv::frames::EdgeBottomLeft) &&
              int(FramelessWidget::BottomRight) == int(zelv::frames::EdgeBottomRight));

// Rounds to the nearest pixel rather than truncating: 10.6 becomes 11.
QPoint rounded(const QPointF& p) { return p.toPoint(); }

bool maximisedOrFullScreen(const QWidget* w) { return w && (w->isMaximized() || w->isFullScreen()); }

// The order is regular, hover, pressed, as setZoomImages passes the entries on by index.
const char* const kZoomIn[] = {"Button_WindowZoomIn_Regular_22.svg", "Button_WindowZoomIn_Hovering_22.svg",
                               "Button_WindowZoomIn_Pressing_22.svg"};
const char* const kZoomOut[] = {"Button_WindowZoomOut_Regular_22.svg", "Button_WindowZoomOut_Hovering_22.svg",
                                "Button_WindowZoomOut_Pressing_22.svg"};

}  // namespace

// ---- frameless widget ----

FramelessWidget::FramelessWidget(QWidget* parent) : QWidget(parent) {
    // Mouse tracking and hover events report the pointer with no button held, which the edge
    // cursor depends on.
    setAttribute(Qt::WA_MouseTracking);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_Hover);
    // The widget filters itself, so eventFilter sees its events before its own handlers do.
    installEventFilter(this);
    // Serves as a store for the geometry during a resize. It has no parent and is deleted in the
    // destructor.
    m_holder = new QRubberBand(QRubberBand::Rectangle);
    connect(this, &FramelessWidget::showMax, this, &QWidget::showMaximized);
}

FramelessWidget::~FramelessWidget() {
    delete m_statusBar.data();
    delete m_holder;
}

// The point and the frame must both be in global coordinates; callers pair a global pointer
// position with frameGeometry(). The result is written to the last argument.
void FramelessWidget::calculateCursorPosition(const QPoint& pos, const QRect& frame,
                                              QFlags<FramelessWidget::Edge>& edge) {
    edge = QFlags<Edge>(zelv::frames::framelessEdge(pos, frame, m_borderWidth));
}

// Three situations: a maximised or full-screen window drops any resize cursor, a held button
// freezes the current one so that a fast drag can't change it, and otherwise the edge under the
// pointer picks it.
void FramelessWidget::updateCursorShape(const QPoint& pos) {
    if (isFullScreen() || isMaximized()) {
        if (m_cursorOverridden) {
            unsetCursor();
            m_cursorOverridden = false;
        }
    } else if (!m_pressing) {
        calculateCursorPosition(pos, frameGeometry(), m_hoveredEdges);
        // Assumed true for the edge branches and taken back in the last one, when the pointer is
        // on no border.
        m_cursorOverridden = true;
        if (m_hoveredEdges & (Top | Bottom)) {
            setCursor(Qt::SizeVerCursor);
        } else if (m_hoveredEdges & (Left | Right)) {
            setCursor(Qt::SizeHorCursor);
        } else if (m_hoveredEdges & (TopLeft | BottomRight)) {
            qDebug() << "---------Edge::SizeFDiagCursor";
            setCursor(Qt::SizeFDiagCursor);
        } else if (m_hoveredEdges & (TopRight | BottomLeft)) {
            qDebug() << "---------Edge::SizeBDiagCursor";
            setCursor(Qt::SizeBDiagCursor);
        } else {
            unsetCursor();
            m_cursorOverridden = false;
        }
    }
    const int shape = cursor().shape();
    // Pointer moves arrive constantly, so the signal is sent just when the shape differs from the
    // last one reported.
    if (shape != m_lastShape) {
        m_lastShape = shape;
        emit CursorShapeChanged(static_cast<Qt::CursorShape>(shape));
    }
}

void FramelessWidget::mousePress(QMouseEvent* event) {
    // Taking the focus and dropping it at once removes it from whichever child had it, for example
    // ending text entry. This happens for any mouse button, before the left-button check.
    setFocus(Qt::OtherFocusReason);
    clearFocus();
    if (event->button() != Qt::LeftButton || isFullScreen() || isMaximized()) return;
    m_pressing = true;
    calculateCursorPosition(rounded(event->globalPosition()), frameGeometry(), m_pressedEdges);
    // Seeds the stored geometry that mouseMove resizes from. A press away from the borders skips
    // this, and mouseMove then does nothing until release.
    if (m_pressedEdges != None) m_holder->setGeometry(frameGeometry());
}

void FramelessWidget::mouseMove(QMouseEvent* event) {
    if (!m_pressing) {
        updateCursorShape(rounded(event->globalPosition()));
        return;
    }
    if (m_pressedEdges == None) return;
    const QSize minimum(minimumWidth(), minimumHeight());
    // The new rectangle is computed from the stored geometry, the pressed edges and the pointer,
    // then saved back so that the next move continues from it.
    const QRect next = zelv::frames::framelessDragGeometry(m_holder->frameGeometry(), int(m_pressedEdges),
                                                           rounded(event->globalPosition()), minimum, geometry());
    setGeometry(next);
    m_holder->setGeometry(next);
}

// The pressed edges keep their old value, which does no harm: mouseMove looks at them only while
// m_pressing is set, and setting it recomputes them.
void FramelessWidget::mouseRealese(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressing = false;
}

// During a resize the pointer can slip outside the window, so the cursor is kept until the button
// is released.
void FramelessWidget::mouseLeave(QEvent*) {
    if (m_pressing) return;
    unsetCursor();
    m_cursorOverridden = false;
}

// Hover positions are local, while updateCursorShape compares against the global frame, hence the
// mapping.
void FramelessWidget::mouseHover(QHoverEvent* event) { updateCursorShape(mapToGlobal(event->position()).toPoint()); }

// Needs a stored geometry, so it makes sense after a press on a border has filled m_holder.
void FramelessWidget::UpdateFramlssWindow() {
    const QRect g = m_holder->frameGeometry();
    setGeometry(g);
    m_holder->setGeometry(g);
}

// Also receives events from the strips that MainWidget registers, and handles them without looking
// at which object they came from.
bool FramelessWidget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
            mouseMove(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
            mousePress(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            mouseRealese(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Leave:
            mouseLeave(event);
            break;
        case QEvent::HoverMove:
            mouseHover(static_cast<QHoverEvent*>(event));
            break;
        // Does no work here, but skips the default branch, so the check below applies to this
        // event too.
        case QEvent::LayoutRequest:
            break;
        default:
            return QWidget::eventFilter(watched, event);
    }
    // While a resize cursor is shown the event is swallowed. A press on the border then starts a
    // resize and doesn't also reach the window's handlers or begin a strip drag.
    if (m_cursorOverridden) return true;
    return QWidget::eventFilter(watched, event);
}

// ---- title and menu strips ----

zxMenuBar::zxMenuBar(QWidget* parent) : QFrame(parent) {
    // Has to precede initConnect, which connects the buttons created here.
    initUi();
    initConnect();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void zxMenuBar::initUi() {
    m_logo = new QPushButton(this);
    m_logo->setObjectName("menubar_icon");
    m_menuButtons = new CustomMenubar(this);
    m_menuButtons->setObjectName("menubar_bar");
    m_menuButtons->setFixedHeight(32);
    m_min = new QPushButton(this);
    m_min->setObjectName("menubar_minbutton");
    m_max = new QPushButton(this);
    // SetMaxButtonStyle selects the button by this object name, so the two must change together.
    m_max->setObjectName("menubar_maxbutton");
    m_max->setFocusPolicy(Qt::NoFocus);
    m_close = new QPushButton(this);
    m_close->setObjectName("menubar_closebutton");
    for (QPushButton* b : {m_min, m_max, m_close}) b->setIconSize(QSize(20, 20));
    m_min->setStyleSheet("border:none;");
    m_close->setStyleSheet("border:none;");
    m_max->setStyleSheet("border:none");
    m_area0 = new QWidget(this);
    m_area0->setLayout(new QHBoxLayout);
    m_area0->layout()->setContentsMargins(0, 0, 0, 0);
    m_area1 = new QWidget(this);
    m_area1->setLayout(new QHBoxLayout);
    m_area1->layout()->setContentsMargins(0, 0, 0, 0);

    m_hLayout = new QHBoxLayout;
    m_hLayout->setContentsMargins(20, 0, 12, 0);
    m_hLayout->addWidget(m_logo);
    m_hLayout->addSpacing(24);
    m_hLayout->addWidget(m_menuButtons);
    m_hLayout->addWidget(m_area0);
    // The stretch separates the sides: the logo, menus and m_area0 stay left, m_area1 and the
    // window buttons go right.
    m_hLayout->addStretch();
    m_hLayout->addWidget(m_area1);
    m_hLayout->addWidget(m_min);
    m_hLayout->addWidget(m_max);
    m_hLayout->addWidget(m_close);
    m_vLayout = new QVBoxLayout(this);
    m_vLayout->setContentsMargins(0, 0, 0, 0);
    m_vLayout->setSpacing(0);
    // Adding the row here gives it an owner; until then it is a free-standing layout.
    m_vLayout->addLayout(m_hLayout);
}

void zxMenuBar::initConnect() {
    connect(m_min, &QPushButton::clicked, this, &zxMenuBar::showMin);
    connect(m_max, &QPushButton::clicked, this, &zxMenuBar::showMax);
    connect(m_close, &QPushButton::clicked, this, &zxMenuBar::closeWin);
}

// Records the text and marks it changed without touching the visible label, which SetTitleName
// handles.
void zxMenuBar::addText(const QString& text) {
    m_text = text;
    m_titleChanged = true;
}

void zxMenuBar::showMin() {
    if (QWidget* p = parentWidget()) p->showMinimized();
}

void zxMenuBar::closeWin() {
    if (QWidget* p = parentWidget()) p->close();
}

// Pass true when the window is, or is about to be, maximised; the button then gets the kZoomOut
// pictures.
void zxMenuBar::setZoomImages(bool zoomOut) {
    const char* const* names = zoomOut ? kZoomOut : kZoomIn;
    SetMaxButtonStyle(names[0], names[1], names[2]);
}

// Acts on the parent directly and reports the state just entered, true meaning maximised. Without
// a parent there is nothing to toggle and no signal.
void zxMenuBar::showMax() {
    // The button's NoFocus policy blocks focus by click or Tab but not this explicit call, which
    // takes focus away from any other widget.
    m_max->setFocus(Qt::OtherFocusReason);
    QWidget* p = parentWidget();
    if (!p) return;
    if (p->isMaximized()) {
        p->showNormal();
        setZoomImages(false);
        emit showMaxWriteIni_signal(false);
    } else {
        p->showMaximized();
        setZoomImages(true);
        emit showMaxWriteIni_signal(true);
    }
}

// The first position fills the left area, the second the right one. Null widgets and other
// position values are ignored.
void zxMenuBar::addWidget(QWidget* widget, ORITATION where) {
    if (!widget || (where != ORITATION_FIRST && where != ORITATION_SECOND)) return;
    QWidget* area = where == ORITATION_FIRST ? m_area0 : m_area1;
    area->layout()->addWidget(widget);
}

void zxMenuBar::addMenu(const QString& text, QMenu* menu) {
    if (menu) m_menuButtons->addMenuBtn(text, menu);
}

void zxMenuBar::addBarAction(QAction* action) {
    if (action) m_menuButtons->addAction(action);
}

// Fixes both button and icon at 98 by 20. A custom setLogoSize must come afterwards or it is
// overwritten, and it changes the icon size alone.
void zxMenuBar::setLogo(QIcon& icon) {
    m_logoIcon = icon;
    m_logo->setIcon(icon);
    m_logo->setFixedSize(98, 20);
    m_logo->setIconSize(QSize(98, 20));
}

void zxMenuBar::setLogoSize(QSize& size) { m_logo->setIconSize(size); }
void zxMenuBar::hideLogoButton() { m_logo->hide(); }

void zxMenuBar::setMinButtonIcon(QIcon& icon) {
    m_minIcon = icon;
    m_min->setIcon(icon);
}

void zxMenuBar::setMaxButtonIcon(QIcon& icon) {
    m_maxIcon = icon;
    m_max->setIcon(icon);
}

void zxMenuBar::setCloseButtonIcon(QIcon& icon) {
    m_closeIcon = icon;
    m_close->setIcon(icon);
}

void zxMenuBar::setMiniButtonIconSize(QSize& size) { m_min->setIconSize(size); }
void zxMenuBar::setMaxButtonIconSize(QSize& size) { m_max->setIconSize(size); }
void zxMenuBar::setCloseButtonIconSize(QSize& size) { m_close->setIconSize(size); }

// The main window uses this on its menu strip, leaving the window buttons to the strip above.
void zxMenuBar::SetUbuntuHideMinMaxCloseTitle(bool hide) {
    for (QPushButton* b : {m_min, m_max, m_close}) b->setVisible(!hide);
}

// Replaces the whole sheet given in initUi. The plain rule also matches while hovered or pressed,
// so its left margin stays in force there and the button doesn't jump. The three names are
// substituted in one pass, so a percent sign in a name isn't expanded again.
void zxMenuBar::SetMaxButtonStyle(QString iconRegularName, QString iconHoverName, QString iconPressName) {
    m_max->setStyleSheet(QString("QPushButton#menubar_maxbutton{border:none;width:22px;height:22px;margin-left:14px;"
                                 "image:url(:pic/%1);}"
                                 "QPushButton#menubar_maxbutton:hover{border:none;width:22px;height:22px;"
                                 "image:url(:pic/%2);}"
                                 "QPushButton#menubar_maxbutton:pressed{border:none;width:22px;height:22px;"
                                 "image:url(:pic/%3);}")
                             .arg(iconRegularName, iconHoverName, iconPressName));
}

void zxMenuBar::SetTitleName(QString title) {
    // Created on first use, so a strip without a title has no label, and UpdateTitleLabel checks
    // for that.
    if (!m_titleLabel) {
        m_titleLabel = new QLabel(this);
        m_titleLabel->setObjectName("menubar_title");
    }
    m_titleLabel->setText(title);
    // The size must fit the new text before centring, which uses the label's width. The explicit
    // show is needed because a child added to a visible parent starts hidden.
    m_titleLabel->adjustSize();
    m_titleLabel->show();
    UpdateTitleLabel();
}

// No layout manages the label, so it is placed again on resize and show. In an 800 by 38 strip, a
// 120 by 18 label goes to (340, 10).
void zxMenuBar::UpdateTitleLabel() {
    if (!m_titleLabel) return;
    m_titleLabel->move((width() - m_titleLabel->width()) / 2, (height() - m_titleLabel->height()) / 2);
}

// Bounds are inclusive: a widget 800 wide accepts x from 0 to 799. A null widget contains nothing.
bool zxMenuBar::isPointInDragnWidget(const QWidget* widget, const QPoint& pos) {
    return widget && pos.x() >= 0 && pos.x() <= widget->width() - 1 && pos.y() >= 0 && pos.y() <= widget->height() - 1;
}

void zxMenuBar::mousePressEvent(QMouseEvent* event) {
    // Returning here leaves the event accepted, so a press on a strip without dragging doesn't
    // travel on to the window.
    if (!m_dragFlag) return;
    const QPoint local = rounded(event->position());
    if (event->button() == Qt::LeftButton && isPointInDragnWidget(this, local)) {
        // Both start at the press point. m_pressGlobal then stays put, while m_lastCursor follows
        // the pointer.
        m_lastCursor = m_pressGlobal = rounded(event->globalPosition());
        m_pressLocal = local;
        m_pressing = true;
    }
    QFrame::mousePressEvent(event);
}

void zxMenuBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragFlag) return;
    // Set while the vertical resize cursor is shown, so moving the pointer doesn't drag the window
    // at the same time.
    if (m_mouseEventClose) {
        event->accept();
        return;
    }
    QWidget* p = parentWidget();
    if (m_pressing && p) {
        const QPoint global = rounded(event->globalPosition());
        // Movement since the previous event, not since the press: from (500, 20) to (510, 25) a
        // window at (100, 100) moves to (110, 105).
        const QPoint d = global - m_lastCursor;
        m_lastCursor = global;
        if (maximisedOrFullScreen(p)) {
            p->showNormal();
            // Dragging a maximised window restores it at its minimum size.
            p->resize(p->minimumSize());
            if (QGuiApplication::screenAt(m_pressGlobal)) {
                QCursor::setPos(m_pressGlobal);
                // Handles pending events before the window is placed, and may therefore re-enter
                // this handler.
                QCoreApplication::processEvents();
                // Puts the top edge's midpoint at the press point: pressed at x 960 with a width
                // of 800, the window starts at x 560.
                p->move(m_pressGlobal.x() - p->width() / 2, m_pressGlobal.y());
                // The cursor is back at the press point: later moves count from there.
                m_lastCursor = m_pressGlobal;
            }
            setZoomImages(false);
            emit showMaxWriteIni_signal(false);
            // m_moveFlag blocks plain moving but not the restore above.
            repaint();
        } else if (m_moveFlag) {
            p->move(p->pos() + d);
            repaint();
        }
    }
    QFrame::mouseMoveEvent(event);
}

void zxMenuBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragFlag) return;
    if (event->button() == Qt::LeftButton) m_pressing = false;
    // Ignoring the release lets it go on to the parent window, which keeps a pressed state of its
    // own.
    event->ignore();
}

void zxMenuBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_dragFlag || m_mouseEventClose) return;
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // Read before any signal goes out, since a slot connected to doubleClicked may change the
    // window state. This method doesn't resize the window; it swaps the pictures and reports the
    // expected new state.
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    setZoomImages(!maximised);
    emit doubleClicked();
    emit showMaxWriteIni_signal(!maximised);
}

void zxMenuBar::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    UpdateTitleLabel();
}

void zxMenuBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    UpdateTitleLabel();
}

// ---- main frame ----

MainWidget::MainWidget(QWidget* parent, QToolBar* toolBar, QMenuBar*) : FramelessWidget(parent) {
    setWindowFlags(Qt::FramelessWindowHint);
    // Comes before anything that can change the size, because resizeEvent uses the status bar and
    // prompt without null checks. The menu bar argument is ignored.
    InitUi(toolBar);
    InitConnect();
    setMinimumSize(m_normalWidth, m_normalHeight);
    setAttribute(Qt::WA_MouseTracking);
    QFile sheet(":css/black.css");
    // If the resource can't be opened, the window keeps its default look.
    if (sheet.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

void MainWidget::InitUi(QToolBar* toolBar) {
    setObjectName("mainwindow");
    // The upper strip carries the window buttons and is the one used for dragging; its logo and
    // menus are hidden.
    m_titleBar = new zxMenuBar(this);
    m_titleBar->setObjectName("menubarUbuntu");
    m_titleBar->hideLogoButton();
    m_titleBar->getMenuBar()->hide();
    m_titleBar->setFixedHeight(38);
    m_titleBar->setStyleSheet(" background-color: #EBEBEB;");
    m_titleBar->SetDragFlag(true);
    // The strips cover the window's top border, so their mouse events are sent through the base
    // filter to keep edge detection working there.
    m_titleBar->installEventFilter(this);

    m_menuBar = new zxMenuBar(this);
    m_menuBar->setObjectName("menubar");
    m_menuBar->setFixedHeight(30);
    // Replaces the 30 set just above, so the strip ends up 32 high.
    m_menuBar->setFixedHeight(32);
    m_menuBar->SetUbuntuHideMinMaxCloseTitle(true);
    m_menuBar->SetDragFlag(false);
    m_menuBar->installEventFilter(this);

    // A tool bar supplied by the caller becomes a child of this window when the layout takes it.
    m_toolBar = toolBar ? toolBar : new QToolBar(this);
    m_toolBar->setObjectName("toolbar");
    m_toolBar->setMovable(true);

    m_centre = new QWidget(this);
    m_centreLayout = new QVBoxLayout(m_centre);
    m_centreLayout->setContentsMargins(0, 0, 0, 0);

    m_statusBarWidget = new StatusBarWidget(this, "statusbar");
    m_statusBarWidget->setFixedHeight(24);
    m_statusBarWidget->SetStatusBarText("");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar, 0, Qt::AlignTop);
    layout->addWidget(m_menuBar, 0, Qt::AlignTop);
    layout->addWidget(m_toolBar);
    // The other rows have a stretch of 0, so spare height goes to the centre.
    layout->addWidget(m_centre, 10);
    layout->addWidget(m_statusBarWidget, 0, Qt::AlignBottom);

    // Kept out of the layout so it can float over the content; resizeEvent has it update its
    // position.
    m_prompt = new zxPromptWidget(this);
    m_prompt->hide();
}

// The upper strip's buttons need no connection here, because their slots act on parentWidget(),
// which is this window.
void MainWidget::InitConnect() {
    connect(m_menuBar, &zxMenuBar::showMin_signal, this, &MainWidget::TitleMinBtnClickSlot);
    connect(m_menuBar, &zxMenuBar::showMax_signal, this, &MainWidget::TitleMaxBtnClickSlot);
    connect(m_menuBar, &zxMenuBar::doubleClicked, this, &MainWidget::TitleMaxBtnClickSlot);
    connect(m_menuBar, &zxMenuBar::closeWin_signal, this, &MainWidget::TitleCloseBtnClickSlot);
    connect(this, &FramelessWidget::forbidMove, m_menuBar, &zxMenuBar::setMoveFlag);
    connect(this, &FramelessWidget::CursorShapeChanged, this, &MainWidget::UpdateMenuBarMoveEvent);
}

// Successive widgets are stacked downwards in the centre area; null is ignored.
void MainWidget::zxAddMainWindow(QWidget* widget) {
    if (widget) m_centreLayout->addWidget(widget);
}

void MainWidget::zxAddMenu(const QString& text, QMenu* menu) { m_menuBar->addMenu(text, menu); }
void MainWidget::zxAddMenuWidget(QWidget* widget) { m_menuBar->addWidget(widget, ORITATION_FIRST); }

void MainWidget::zxAddQWidget(QWidget* widget) {
    if (widget) m_toolBar->addWidget(widget);
}

void MainWidget::zxAddTitle(QString& title) { m_menuBar->addText(title); }
void MainWidget::setMinButtonIcon(QIcon& icon) { m_menuBar->setMinButtonIcon(icon); }
void MainWidget::setMaxButtonIcon(QIcon& icon) { m_menuBar->setMaxButtonIcon(icon); }
void MainWidget::setCloseButtonIcon(QIcon& icon) { m_menuBar->setCloseButtonIcon(icon); }

// The same update also runs from resizeEvent, so the attached widget is refreshed when the window
// changes size.
void MainWidget::AttachCenterWidget(QWidget* widget) {
    m_statusBarWidget->SetCenterWidget(widget);
    m_statusBarWidget->UpdateCenterWidget();
}

void MainWidget::ResponseProgressUpdate(const QString& description, int val) {
    if (m_statusBarWidget) m_statusBarWidget->SetStatusBarProgress(description, val);
}

void MainWidget::ResponseHideProgress() {
    if (m_statusBarWidget) m_statusBarWidget->HideStatusProgress();
}

void MainWidget::ResponseUpdatePrompt(const QList<PromptContent>& contents) {
    if (!m_prompt) return;
    m_prompt->UpdateContent(contents);
    // Brings the prompt above sibling widgets that may have been added since it was created.
    m_prompt->raise();
}

void MainWidget::TitleMinBtnClickSlot() { showMinimized(); }

void MainWidget::TitleMaxBtnClickSlot() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWidget::TitleCloseBtnClickSlot() { close(); }

// Blocks dragging and double clicks on both strips while the cursor shows a vertical resize; any
// other shape enables them again.
void MainWidget::UpdateMenuBarMoveEvent(Qt::CursorShape shape) {
    const bool vertical = shape == Qt::SizeVerCursor;
    m_menuBar->SetMouseEventClose(vertical);
    m_titleBar->SetMouseEventClose(vertical);
}

void MainWidget::Slot_DealScreenChange(const QRect&) {
    // Waits 50 ms before updating. Passing this as context cancels the call if the window is
    // destroyed first.
    QTimer::singleShot(50, this, [this] { UpDateShadowWidget(); });
}

// Pixels in color1 stay visible and those in color0 are cut away, which rounds the corners by 15.
// A maximised window uses radius 0 so that it fills the screen's corners. The mask has the
// window's exact size, so it must be rebuilt after a resize or newly gained area would be clipped.
void MainWidget::createMask() {
    QBitmap bitmap(size());
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    const int radius = isMaximized() ? 0 : 15;
    painter.drawRoundedRect(bitmap.rect(), radius, radius);
    // The painter has to let go of the bitmap before it is used as a mask.
    painter.end();
    setMask(bitmap);
}

// Fills the status bar's centre with a sample zoom strip. Its contents need 20 + 5 + 35 + 5 + 20 =
// 85 of the 100 pixels, and the buttons aren't connected to anything.
void MainWidget::showTest() {
    auto* strip = new QWidget;
    strip->setFixedSize(100, 18);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto* minus = new QPushButton("-");
    minus->setFixedWidth(20);
    auto* percent = new QLabel("100%");
    percent->setFixedWidth(35);
    auto* plus = new QPushButton("+");
    plus->setFixedWidth(20);
    layout->addWidget(minus);
    layout->addWidget(percent);
    layout->addWidget(plus);
    AttachCenterWidget(strip);
}

void MainWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressing = true;
        m_pressGlobal = rounded(event->globalPosition());
        m_pressGeometry = geometry();
        // Hands the strip the geometry held at the moment of the press.
        m_menuBar->SetNormalRect(m_pressGeometry);
    }
    FramelessWidget::mousePressEvent(event);
    // Comes after the base call, which may ignore the event, so that the press ends here.
    event->accept();
}

void MainWidget::mouseReleaseEvent(QMouseEvent* event) {
    m_pressing = false;
    FramelessWidget::mouseReleaseEvent(event);
}

void MainWidget::mouseMoveEvent(QMouseEvent* event) { FramelessWidget::mouseMoveEvent(event); }

void MainWidget::paintEvent(QPaintEvent* event) {
    event->accept();
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // Ended explicitly because two painters can't be active on one widget, and the base handler
    // may open its own.
    painter.end();
    FramelessWidget::paintEvent(event);
}

void MainWidget::resizeEvent(QResizeEvent* event) {
    FramelessWidget::resizeEvent(event);
    createMask();
    m_statusBarWidget->UpdateCenterWidget();
    m_prompt->UpdatePos();
}

void MainWidget::showEvent(QShowEvent* event) {
    FramelessWidget::showEvent(event);
    createMask();
}

void MainWidget::changeEvent(QEvent* event) {
    FramelessWidget::changeEvent(event);
    // Maximising or restoring changes the corner radius, so the mask is rebuilt on the state
    // change itself and not just on resize.
    if (event->type() == QEvent::WindowStateChange) createMask();
}
