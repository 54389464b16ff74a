/*
 * Provides a frameless pop-up window that draws its own shadow, and the title bar that works its
 * minimise, maximise and close buttons. The title bar sits in the window's frame but acts on the
 * window given to SetTopWidget. Its mouse handlers ignore press, move and release, so the same
 * drag goes on to the pop-up, which turns it into a move, a resize or a snap to a screen edge.
 * Exec shows the window and blocks in a nested event loop until closeEvent ends that loop.
 * Buttons, status row and snap preview can be made late, so use their accessors rather than the
 * fields.
 */
#include "zelvara/ZxViewBase/zx_pop_up_base.hpp"

#include "zelvara/ZxViewBase/frame_geometry.hpp"
#include "zelvara/ZxViewBase/state_image_button.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHoverEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Width in pixels of the shadow band round the frame. The window margins, the centring in ShowPop,
// the fallback press offset and the painted band all use it, so they stay in step when it changes.
constexpr int kShadow = 30;

// Frame size without the shadow, and the x the title is centred on: half the width in the listed
// classes, such as 140 for 280.
struct SizeClass {
    int width, height, centre;
};

// Indexed by the enum's number, so the rows must keep the order of POPUPSIZE. A value outside 0 to
// 5 gets the 600 by 400 fallback instead of reading past the table.
const SizeClass& sizeClass(POPUPSIZE type) {
    static const SizeClass classes[] = {{280, 140, 140}, {380, 240, 190}, {600, 406, 300},
                                        {680, 486, 340}, {840, 646, 420}, {480, 686, 240}};
    static const SizeClass other{600, 400, 0};
    const int i = static_cast<int>(type);
    return i >= 0 && i <= 5 ? classes[i] : other;
}

// The whole content of a style-sheet resource, or nothing with `failure` written when it cannot be read.
QString readSheet(const QString& path, const char* failure) {
    // A null string counts as the failure; text that is empty but not null passes without a
    // message. The caller gets the null string either way and sets no rules with it.
    QString text = zxSharedText(path);
    if (text.isNull()) qDebug() << failure;
    return text;
}

// XS and S share one sheet and the other sizes share the second, so changing between two sizes of
// the same group yields identical text, which SetStyleAndSizeForDifferentOS uses to skip a polish.
QString popUpSheet(POPUPSIZE type) {
    const bool small = type == XS || type == S;
    return readSheet(small ? ":/zx_pop_up_base/zx_pop_up_base_XS_S_ubuntu.css"
                           : ":/zx_pop_up_base/zx_pop_up_base_M_L_XL_QF_ubuntu.css",
                     "zx_pop_up_base.qss read error");
}

// New hints of the same window type. Until the native window exists they are only read at its
// creation, and setWindowFlags would reparent the window onto itself and re-polish every styled
// child on the way.
void setHints(QWidget* window, Qt::WindowFlags flags) {
    // Overriding merely stores the flags, which is enough before the native window exists. Once it
    // exists, setWindowFlags has to rebuild it, and that hides a visible window: the caller must
    // show it again.
    if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created) &&
        (flags & Qt::WindowType_Mask) == (window->windowFlags() & Qt::WindowType_Mask))
        window->overrideWindowFlags(flags);
    else
        window->setWindowFlags(flags);
}

// Sheet rules that select on a dynamic property are matched when the widget is polished, so a
// changed property has no visible effect until this runs.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Sent straight to the widget and repainted at once, because the window is about to change state
// or close and the pointer's real leave may not arrive in time to clear the hover look.
void sendLeave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    widget->repaint();
}

// Rounds to the nearest pixel rather than truncating: 10.6 becomes 11.
QPoint rounded(const QPointF& p) { return p.toPoint(); }

// Order is normal, hover, pressed, as makeMax and SetMaxButtonStyle expect. These show while the
// window has its normal size; kRestoreIcons takes their place while it is maximised.
const char* const kMaxIcons[] = {"btn_titlebar_maximize_normal_16_ubuntu.svg",
                                 "btn_titlebar_maximize_hover_16_ubuntu.svg",
                                 "btn_titlebar_maximize_press_16_ubuntu.svg"};
const char* const kRestoreIcons[] = {"btn_titlebar_windowing_normal_16_ubuntu.svg",
                                     "btn_titlebar_windowing_hover_16_ubuntu.svg",
                                     "btn_titlebar_windowing_press_16_ubuntu.svg"};

QString titleImage(const QString& name) { return QStringLiteral(":/zx_title_base/Resources/") + name; }

// The title bar's buttons paint their state images themselves; the sheet gives their size.
ZxStateImageButton* imageButton(QWidget* parent, const char* name, const char* normal, const char* hover,
                                const char* pressed) {
    // A null hover or pressed name is passed on as a null string, not as the bare resource folder
    // that titleImage would build from it. The logo relies on this.
    auto* button = new ZxStateImageButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setStateImages(titleImage(normal), hover ? titleImage(hover) : QString(),
                           pressed ? titleImage(pressed) : QString());
    return button;
}

}  // namespace

// ---- title bar ----

ZxTitleBase::ZxTitleBase(POPUPSIZE type, QWidget* parent) : ZxTitleBase(type, EnableOptions(15), parent) {}

// Builds the bar from left to right: logo, centre spacer, title, expanding spacer, buttons. The
// click handlers are not connected here for buttons made now; SetTopWidget does that once there is
// a window to act on.
ZxTitleBase::ZxTitleBase(POPUPSIZE type, EnableOptions made, QWidget* parent) : QWidget(parent), m_type(type) {
    setAttribute(Qt::WA_StyledBackground);
    // Styled before the children exist, so none of them is polished twice.
    setStyleSheet(readSheet(":/zx_title_base/zx_title_base_ubuntu.css", "zx_title_base_xs.qss read error"));
    if (made.testFlag(MinButton)) makeMin();
    if (made.testFlag(MaxButton)) makeMax();
    m_close = imageButton(this, "TitleBaseClose", "btn_titlebar_close_normal_16_ubuntu.svg",
                          "btn_titlebar_close_hover_16_ubuntu.svg", "btn_titlebar_close_press_16_ubuntu.svg");
    if (made.testFlag(Logo)) makeLogo();
    m_title = new QLabel(this);
    m_title->setObjectName(tr("TitleBaseTitle"));
    m_close->setFocusPolicy(Qt::NoFocus);

    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 0, 8, 0);
    // This zero-width item holds index 0, so the logo belongs at index 1. logoButton inserts a
    // late logo at that fixed index; keep the two in step.
    m_layout->addSpacing(0);
    if (m_logo) m_layout->addWidget(m_logo);
    m_layout->addSpacing(0);
    // A first guess that holds until a title is set, for example 140 - 50 = 90 for XS.
    // SetUbuntuCenterTitle then replaces it with a width based on the measured text.
    m_centreSpacer = new QSpacerItem(sizeClass(type).centre - 50, 24, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_layout->addItem(m_centreSpacer);
    m_layout->addWidget(m_title);
    m_rightSpacer = new QSpacerItem(0, 24, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_layout->addItem(m_rightSpacer);
    // The buttons have a layout of their own, so a late one can be inserted by its place among the
    // buttons without counting the items of the whole bar.
    m_buttonLayout = new QHBoxLayout;
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    if (m_min) m_buttonLayout->addWidget(m_min);
    if (m_max) m_buttonLayout->addWidget(m_max);
    m_buttonLayout->addWidget(m_close);
    m_layout->addLayout(m_buttonLayout);
}

void ZxTitleBase::makeMin() {
    auto* min = imageButton(this, "TitleBaseMin", "btn_titlebar_minimize_normal_16_ubuntu.svg",
                            "btn_titlebar_minimize_hover_16_ubuntu.svg", "btn_titlebar_minimize_press_16_ubuntu.svg");
    min->setStateImage(ZxStateImageButton::Disabled, titleImage("btn_titlebar_minimize_disable_16_ubuntu.svg"));
    min->setFocusPolicy(Qt::NoFocus);
    m_min = min;
    // Connects here just when the bar already has its window. Otherwise SetTopWidget makes the
    // connection; doing both would run the slot twice for one click.
    if (m_topWidget) connect(m_min, &QPushButton::clicked, this, &ZxTitleBase::ShowMini);
}

void ZxTitleBase::makeMax() {
    m_max = imageButton(this, "TitleBaseMax", kMaxIcons[0], kMaxIcons[1], kMaxIcons[2]);
    m_max->setFocusPolicy(Qt::NoFocus);
    m_max->setProperty("normal", true);
    // The same split as in makeMin matters more here: two connections would maximise and restore
    // again on a single click.
    if (m_topWidget) connect(m_max, &QPushButton::clicked, this, &ZxTitleBase::ShowTransition);
}

void ZxTitleBase::makeLogo() {
    m_logo = imageButton(this, "TitleBaseLogo", "logo_icon_titlebar_logo_normal_16.svg", nullptr, nullptr);
    // The logo is a picture, not something to click, and it starts hidden so that it takes no room
    // and leaves the title's centring alone.
    m_logo->setEnabled(false);
    m_logo->hide();
}

// A button made after the bar: put where it would have been, shown as it would have been.
void ZxTitleBase::placeLate(QPushButton* button, EnableOption option) {
    // A child added to a visible parent stays hidden until shown, hence the explicit show. If the
    // bar is not visible yet, the button simply appears along with it.
    if (!m_options.testFlag(option) || option == Logo)
        button->hide();
    else if (isVisible())
        button->show();
}

// Const for callers, yet it makes the button on the first call. It goes to index 0, left of the
// maximise and close buttons, whichever of them exist.
QPushButton* ZxTitleBase::minButton() const {
    if (!m_min) {
        auto* self = const_cast<ZxTitleBase*>(this);
        self->makeMin();
        m_buttonLayout->insertWidget(0, m_min);
        self->placeLate(m_min, MinButton);
    }
    return m_min;
}

QPushButton* ZxTitleBase::maxButton() const {
    if (!m_max) {
        auto* self = const_cast<ZxTitleBase*>(this);
        self->makeMax();
        // Taking the place of the close button pushes that one to the right. With minimise and
        // close present, close is at index 1, so the order becomes minimise, maximise, close.
        m_buttonLayout->insertWidget(m_buttonLayout->indexOf(m_close), m_max);
        self->placeLate(m_max, MaxButton);
    }
    return m_max;
}

// A logo made here stays hidden, since makeLogo hides it and placeLate is not called for it.
QPushButton* ZxTitleBase::logoButton() const {
    if (!m_logo) {
        auto* self = const_cast<ZxTitleBase*>(this);
        self->makeLogo();
        m_layout->insertWidget(1, m_logo);
    }
    return m_logo;
}

void ZxTitleBase::SetTopWidget(QWidget* widget) {
    if (m_topWidget) {
        // Null receiver and slot drop every connection of the clicked signal, including those made
        // by other code, not just the bar's own. Without this a second call would leave each
        // button connected twice.
        for (QPushButton* b : {m_min, m_max, m_close})
            if (b) disconnect(b, &QPushButton::clicked, nullptr, nullptr);
    }
    m_topWidget = widget;
    // A null widget leaves the bar detached: its buttons do nothing and the mouse handlers stop
    // moving a window.
    if (!widget) return;
    if (m_min) connect(m_min, &QPushButton::clicked, this, &ZxTitleBase::ShowMini);
    if (m_max) connect(m_max, &QPushButton::clicked, this, &ZxTitleBase::ShowTransition);
    connect(m_close, &QPushButton::clicked, this, &ZxTitleBase::CloseSlot);
}

void ZxTitleBase::SetTitleText(const QString& text) {
    m_title->setText(text);
    SetUbuntuCenterTitle();
}

QString ZxTitleBase::GetTitleText() const { return m_title->text(); }

void ZxTitleBase::SetEnableOptions(QFlags<ZxTitleBase::EnableOption> options) {
    // Stored before the buttons are touched, because minButton and maxButton may make one now, and
    // placeLate reads these options to decide whether it shows.
    m_options = options;
    // A hidden widget takes no room in its layout.
    // A button not made yet is made only to be shown.
    if (m_min || options.testFlag(MinButton)) minButton()->setVisible(options.testFlag(MinButton));
    if (m_max || options.testFlag(MaxButton)) maxButton()->setVisible(options.testFlag(MaxButton));
    m_close->setVisible(options.testFlag(CloseButton));
    // Hidden whatever the options say, so the Logo flag has no effect on visibility here.
    if (m_logo) m_logo->hide();
}

// Makes the button if need be, so the enabled state is not lost. Enabling does not reveal it:
// whether it shows still depends on the options.
void ZxTitleBase::SetMaxBtnEnable(bool enable) { maxButton()->setEnabled(enable); }
void ZxTitleBase::SetMinBtnEnable(bool enable) { minButton()->setEnabled(enable); }
void ZxTitleBase::SetCloseBtnEnable(bool enable) { m_close->setEnabled(enable); }

// From now on the title is centred on half of this width instead of the size class's centre; 600
// gives 300. The title moves at the next SetUbuntuCenterTitle, not at this call.
void ZxTitleBase::SetSelfWidth(int width) {
    m_fixedWidth = true;
    m_width = width;
}

int ZxTitleBase::GetCenterSpace(POPUPSIZE type) { return m_fixedWidth ? m_width / 2 : sizeClass(type).centre; }

int ZxTitleBase::centreSpacerWidth() const { return m_centreSpacer->sizeHint().width(); }

void ZxTitleBase::setCentreSpacerWidth(int width) {
    // A spacer does not tell its layout about a new size, so without the invalidate below the
    // title would stay where it was.
    m_centreSpacer->changeSize(width, 24, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_layout->invalidate();
}

// Places the title by the width of the spacer on its left. For XS and a text 60 wide: 140 - 30 - 8
// = 102, where 8 is the layout's left margin, so the text runs from about 110 to 170 around 140.
// Must run again whenever the text or the centre changes.
void ZxTitleBase::SetUbuntuCenterTitle() {
    const double textWidth = QFontMetrics(m_title->font()).horizontalAdvance(m_title->text());
    setCentreSpacerWidth(static_cast<int>(GetCenterSpace(m_type) - textWidth * 0.5 - 8));
}

// Takes bare file names from the title bar's resource folder, in the order normal, hover, pressed,
// not full paths.
void ZxTitleBase::SetMaxButtonStyle(QString iconRegularName, QString iconHoverName, QString iconPressName) {
    // Chosen images are sheet rules on the button itself (callers read them back); the button's
    // own images would paint twice.
    const QString rule = QStringLiteral(
        "QPushButton#TitleBaseMax%1{width:24px;height:24px;"
        "background-color:transparent;border:none;"
        "image:url(:/zx_title_base/Resources/%2);}");
    // The cast holds because makeMax creates the button through imageButton. The call also
    // guarantees that m_max is set for the line below.
    static_cast<ZxStateImageButton*>(maxButton())->setStateImages(QString(), QString(), QString());
    m_max->setStyleSheet(rule.arg("", iconRegularName) + rule.arg(":hover", iconHoverName) +
                         rule.arg(":pressed", iconPressName));
}

// The colon turns the argument into a resource path, so pass it with a leading slash and no colon:
// "/a/b.svg" becomes ":/a/b.svg".
void ZxTitleBase::SetLogo(QString path) {
    static_cast<ZxStateImageButton*>(logoButton())->setStateImage(ZxStateImageButton::Normal, ":" + path);
}

// The hover look is driven by a property, so setting it to false needs the repolish to show. Does
// nothing until the bar has a window.
void ZxTitleBase::cancelCloseButtonHoverState() {
    if (!m_topWidget) return;
    m_close->setProperty("hover", false);
    repolish(m_close);
}

// The label is made once and then reused. It stands right of the title, and since
// SetUbuntuCenterTitle measures the title alone, a file name does not shift the centring.
void ZxTitleBase::setFileName(QString name) {
    if (!m_fileName) {
        m_fileName = new QLabel(this);
        m_fileName->setObjectName("lableFileName_");
        m_fileName->setStyleSheet("color:rgba(103,103,103,1);font-size:10px;font-weight:400;");
        m_layout->insertWidget(m_layout->indexOf(m_title) + 1, m_fileName);
    }
    m_fileName->setText(" " + name);
    // Needed for a label hidden by hideFileName, and for a new one added while the bar is already
    // on screen.
    m_fileName->show();
}

void ZxTitleBase::hideFileName() {
    if (!m_fileName) return;
    m_fileName->clear();
    m_fileName->hide();
}

void ZxTitleBase::setNormalProperty(bool normal) {
    maxButton()->setProperty("normal", normal);
    repolish(m_max);
}

// Toggles between maximised and normal size. Both ways change the margins before the window state,
// so the window is laid out with the right shadow from the start, and both report the new state
// last through MaxBtnClicked.
void ZxTitleBase::ShowTransition() {
    if (!m_topWidget) return;
    sendLeave(maxButton());
    if (m_topWidget->isMaximized()) {
        m_topWidget->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
        setNormalProperty(true);
        m_topWidget->showNormal();
        // Set when a drag snapped or previewed a snap. The window then returns to the geometry it
        // had when that drag began, and the flag is used up so that later restores follow the
        // window system's own geometry.
        if (m_restore) {
            m_topWidget->setGeometry(m_restoreGeometry);
            m_restore = false;
        }
        SetUbuntuCenterTitle();
        SetMaxButtonStyle(kMaxIcons[0], kMaxIcons[1], kMaxIcons[2]);
        emit MaxBtnClicked(false);
        return;
    }
    m_topWidget->setContentsMargins(0, 0, 0, 0);
    setNormalProperty(false);
    // Must be read before maximising, while it still is the normal geometry. mouseMoveEvent takes
    // the size from it when a maximised window is dragged off.
    m_normalGeometry = m_topWidget->geometry();
    m_topWidget->showMaximized();
    // While maximised the title is centred on the screen under the cursor, not on the size class.
    // A screen 1920 wide and a text 60 wide give (1920 - 60) / 2 - 68 = 862. With no screen there,
    // the spacer keeps its width.
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        const int textWidth = QFontMetrics(m_title->font()).horizontalAdvance(m_title->text());
        setCentreSpacerWidth((screen->geometry().width() - textWidth) / 2 - 68);
    }
    SetMaxButtonStyle(kRestoreIcons[0], kRestoreIcons[1], kRestoreIcons[2]);
    emit MaxBtnClicked(true);
}

void ZxTitleBase::ShowMini() {
    sendLeave(minButton());
    if (m_topWidget) m_topWidget->showMinimized();
}

void ZxTitleBase::TitleMinBtnClickSlot() { showMinimized(); }

void ZxTitleBase::CloseSlot() {
    if (!m_topWidget) return;
    // In this mode the click is just announced and the window stays open; whoever listens to
    // CloseSignal decides what happens.
    if (m_closeEmitsSignal) {
        emit CloseSignal();
        return;
    }
    sendLeave(m_close);
    m_topWidget->close();
}

void ZxTitleBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_topWidget) {
        m_pressing = true;
        // The press point within the window, so the first move does not shift it.
        const QPoint local = rounded(event->position());
        // The offset is measured from the window's corner, since that is what move() sets. If the
        // bar is not inside the window, the shadow width stands in for the bar's position: (10, 5)
        // becomes (40, 35).
        m_pressOffset = m_topWidget->isAncestorOf(this) ? mapTo(m_topWidget, local) : local + QPoint(kShadow, kShadow);
    }
    // Ignoring passes the press up to the pop-up, which needs it to record the start of a move or
    // resize.
    event->ignore();
}

void ZxTitleBase::mouseMoveEvent(QMouseEvent* event) {
    event->ignore();
    if (m_noMove) {
        m_pressing = false;
        return;
    }
    if (!m_pressing || !m_topWidget) return;
    const QPoint global = rounded(event->globalPosition());
    // Dragging a maximised window restores it first and puts it under the cursor: at cursor x 900
    // and width 660 its left edge goes to 900 - 330 = 570. The move itself goes on with the next
    // event.
    if (m_topWidget->isMaximized()) {
        setNormalProperty(false);
        m_topWidget->showNormal();
        // Valid once ShowTransition has maximised the window; before that the size chosen by
        // showNormal stands.
        if (m_normalGeometry.isValid()) m_topWidget->resize(m_normalGeometry.size());
        m_topWidget->move(global.x() - m_topWidget->width() / 2, global.y() - height() / 2);
        m_pressOffset = geometry().center();
        SetUbuntuCenterTitle();
        SetMaxButtonStyle(kMaxIcons[0], kMaxIcons[1], kMaxIcons[2]);
        return;
    }
    setNormalProperty(true);
    // Cursor minus press offset: (500, 300) with offset (40, 35) puts the window at (460, 265).
    m_topWidget->move(global - m_pressOffset);
}

void ZxTitleBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_topWidget) m_pressing = false;
    event->ignore();
}

void ZxTitleBase::mouseDoubleClickEvent(QMouseEvent* event) {
    // Acts just when the maximise option is on, so windows without that button cannot be maximised
    // by a double click on the bar.
    if (event->button() == Qt::LeftButton && m_options.testFlag(MaxButton)) ShowTransition();
    event->accept();
}

// A resize does not centre the title anew; the spacer keeps its last width until
// SetUbuntuCenterTitle or ShowTransition changes it.
void ZxTitleBase::resizeEvent(QResizeEvent*) {}

// ---- pop-up ----

ZxPopUpBase::ZxPopUpBase(POPUPSIZE type, QWidget* parent) : ZxPopUpBase(type, ZxTitleBase::EnableOptions(15), parent) {}

// The order matters: flags and sheet first, then the frame and its children, then the size, which
// needs the frame. SetTopWidget comes last, when the buttons to connect exist.
ZxPopUpBase::ZxPopUpBase(POPUPSIZE type, ZxTitleBase::EnableOptions titleButtons, QWidget* parent)
    : QWidget(parent), m_type(type) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Styled before the children exist; SetStyleAndSizeForDifferentOS keeps the same text.
    setStyleSheet(popUpSheet(type));
    // Lets the desktop show through where the shadow is thin. Has to be set before the native
    // window is created.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_MouseTracking);
    // Reserves the band that paintEvent fills with the shadow. The layout respects these margins,
    // so the frame starts at (30, 30).
    setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    setWindowIcon(zxSharedIcon(":/zx_title_base/Resources/logo_icon_titlebar_logo_normal_16.svg"));

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QWidget(this);
    m_frame->setObjectName("MainWidgetBase");
    m_frame->setContentsMargins(1, 0, 1, 1);
    outer->addWidget(m_frame);

    m_mainLayout = new QVBoxLayout(m_frame);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_titleBar = new ZxTitleBase(type, titleButtons, m_frame);
    m_titleBar->setObjectName("TitleWidgetBase");
    m_central = new QWidget(m_frame);
    m_central->setObjectName("CentralWidgetBase");
    // The content takes all height the title bar leaves over. SetCentralWidget gives its
    // replacement the same policy.
    m_central->setSizePolicy(m_central->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    m_mainLayout->addWidget(m_titleBar);
    m_mainLayout->addWidget(m_central);

    SetStyleAndSizeForDifferentOS(type);
    SetPopUpWidgetModal(false);

    m_titleBar->SetTopWidget(this);
    connect(m_titleBar, &ZxTitleBase::showmin, this, &ZxPopUpBase::TitleMinBtnClickSlot);
    connect(m_titleBar, &ZxTitleBase::CloseSignal, this, &ZxPopUpBase::TitleCloseBtnClickSlot);
    connect(m_titleBar, &ZxTitleBase::MaxBtnClicked, this, [this](bool maxed) { emit MaxButtonClicked(maxed); });
}

// The preview is a window without a parent, so Qt does not free it with this one.
ZxPopUpBase::~ZxPopUpBase() { delete m_frost; }

QSize ZxPopUpBase::GetSizeWithType(POPUPSIZE type) {
    const SizeClass& c = sizeClass(type);
    return QSize(c.width, c.height);
}

// The minimum is set on the frame, not the window, which is larger by the shadow on both sides: XS
// asks for 280 by 140, and the window for at least 340 by 200.
void ZxPopUpBase::SetStyleAndSizeForDifferentOS(POPUPSIZE type) {
    m_frame->setMinimumSize(GetSizeWithType(type));
    // The same text again would only re-polish every child.
    const QString sheet = popUpSheet(type);
    if (sheet != styleSheet()) setStyleSheet(sheet);
}

void ZxPopUpBase::ShowPop() {
    QRect screen;
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos()))
        screen = s->geometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        screen = primary->geometry();
    const QSize size = GetSizeWithType(m_type);
    // Centres the frame rather than the window, so the shadow is taken off. XS on a 1920 by 1080
    // screen at the origin goes to (790, 440), which puts the frame at (820, 470).
    move(screen.x() + (screen.width() - size.width()) / 2 - kShadow,
         screen.y() + (screen.height() - size.height()) / 2 - kShadow);
    show();
}

// Blocks until the window closes, then returns the 0 passed by closeEvent. That says nothing about
// the user's choice: a subclass keeps its own result, as ZxMessageBox does with m_result. The
// modality is set before showing because Qt does not apply a change to a visible window.
int ZxPopUpBase::Exec() {
    setWindowModality(Qt::ApplicationModal);
    ShowPop();
    m_loop = new QEventLoop(this);
    return m_loop->exec();
}

// Takes the place of the current content, which is deleted at once: pointers to it are invalid
// afterwards, and the new widget must be a different one. A null widget leaves the present content
// in place.
void ZxPopUpBase::SetCentralWidget(QWidget* widget) {
    if (!widget) return;
    if (m_central) {
        m_mainLayout->removeWidget(m_central);
        delete m_central;
    }
    m_central = widget;
    widget->setSizePolicy(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // Index 1 is the slot right below the title bar. The layout also makes the frame the widget's
    // parent, and so its owner.
    m_mainLayout->insertWidget(1, widget);
    widget->setFocus(Qt::OtherFocusReason);
    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
}

QString ZxPopUpBase::GetTitleText() const { return m_titleBar->GetTitleText(); }

void ZxPopUpBase::SetTitleText(const QString& text) {
    m_titleBar->SetTitleText(text);
    // The window is frameless, so this title is not drawn on it; it is the one the desktop shows,
    // in a task list for instance.
    setWindowTitle(text);
}

// This and the calls below pass straight to the title bar, which holds the state; the pop-up keeps
// no copy that could disagree with it.
QFlags<ZxTitleBase::EnableOption> ZxPopUpBase::GetEnableOptions() const { return m_titleBar->GetEnableOptions(); }
void ZxPopUpBase::SetEnableOptions(QFlags<ZxTitleBase::EnableOption> o) { m_titleBar->SetEnableOptions(o); }
void ZxPopUpBase::SetMaxBtnEnable(bool enable) { m_titleBar->SetMaxBtnEnable(enable); }
void ZxPopUpBase::SetMinBtnEnable(bool enable) { m_titleBar->SetMinBtnEnable(enable); }
void ZxPopUpBase::SetCloseBtnEnable(bool enable) { m_titleBar->SetCloseBtnEnable(enable); }
void ZxPopUpBase::SetCloseSlotUserFlag(bool flag) { m_titleBar->SetCloseSlotUserFlag(flag); }
void ZxPopUpBase::SetSelfWidth(int width) { m_titleBar->SetSelfWidth(width); }
void ZxPopUpBase::SetLogo(QString path) { m_titleBar->SetLogo(path); }
void ZxPopUpBase::ShowTransition() { m_titleBar->ShowTransition(); }
void ZxPopUpBase::SetNomove(bool noMove) { m_titleBar->SetNoMove(noMove); }
void ZxPopUpBase::setFileName(QString name) { m_titleBar->setFileName(name); }
void ZxPopUpBase::hideFileName() { m_titleBar->hideFileName(); }

// Going modal also puts the window on top, and changing the flags hides a visible window, so call
// this before showing. Going back to non-modal leaves the on-top hint in place. Exec replaces
// either modality with an application-wide one.
void ZxPopUpBase::SetPopUpWidgetModal(bool modal) {
    if (!modal) {
        setWindowModality(Qt::NonModal);
        return;
    }
    setWindowModality(Qt::WindowModal);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

// Qt stacks siblings this way, so the widget must have the same parent as this one.
void ZxPopUpBase::ShowUnderWidget(QWidget* widget) {
    if (widget) stackUnder(widget);
}

// Sets the hints without showing anything; call it before ShowPop or Exec, while the change is
// still cheap.
void ZxPopUpBase::ShowTop() { setHints(this, windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint); }
void ZxPopUpBase::ShowBottom() {
    setHints(this, windowFlags() | Qt::WindowStaysOnBottomHint | Qt::FramelessWindowHint);
}

// With cursor changes turned off the arrow stays, and since mousePressEvent reads the mode from
// the cursor, borders then move the window instead of resizing it.
void ZxPopUpBase::setCursorShape(Qt::CursorShape shape) {
    if (m_cursorChangeable) setCursor(shape);
}

// Snapping and staying inside the parent exclude each other, and the latter wins: while it is on,
// this call is ignored.
void ZxPopUpBase::SetMoveTopShowMax(bool snap) {
    if (!m_keepInsideParent) m_snap = snap;
}

// Without a parent, or with false, nothing changes; false does not lift a limit set earlier.
void ZxPopUpBase::SetUnenableMoveParentWidget(bool keepInside) {
    if (parentWidget() && keepInside) {
        m_keepInsideParent = true;
        m_snap = false;
    }
}

void ZxPopUpBase::SetUnableMoveOut(QWidget* parent) {
    if (!parent) return;
    // Both rectangles are compared as they stand, so they must share a coordinate system, as two
    // top-level windows do.
    setGeometry(zelv::frames::keptInside(geometry(), QRect(parent->pos(), parent->size())));
}

// The snap preview, made on first use.
QWidget* ZxPopUpBase::frostWidget() const {
    if (!m_frost) {
        auto* frost = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        frost->setWindowOpacity(0.5);
        frost->hide();
        const_cast<ZxPopUpBase*>(this)->m_frost = frost;
    }
    return m_frost;
}

void ZxPopUpBase::ShowFrostWidget(int type) {
    // A null rectangle means that this kind has no snap area, and then no preview is made.
    // m_screen must be current, which updateScreenUnder sees to during a drag.
    const QRect target = zelv::frames::popupSnapRect(type, m_screen);
    if (target.isNull()) return;
    QWidget* frost = frostWidget();
    frost->setGeometry(target);
    frost->show();
}

void ZxPopUpBase::HideFrostWidget() {
    // Does not go through frostWidget, which would create the preview just to hide it.
    if (m_frost) m_frost->hide();
}

// Made on first use: most pop-ups never show a status text, and the row would only be made,
// polished and laid out for nothing.
QWidget* ZxPopUpBase::statusWidget() const {
    // The row and its three labels are made together, so a set m_status means that the labels are
    // set too.
    if (m_status) return m_status;
    auto* self = const_cast<ZxPopUpBase*>(this);
    self->m_status = new QWidget(m_frame);
    m_status->setObjectName("StatusWidgetBase");
    auto* statusLayout = new QHBoxLayout(m_status);
    self->m_statusLeft = new QLabel(m_status);
    m_statusLeft->setObjectName("statusLeftLabel_");
    self->m_statusCenter = new QLabel(m_status);
    m_statusCenter->setObjectName("statusCenterLabel_");
    self->m_statusRight = new QLabel(m_status);
    m_statusRight->setObjectName("statusRightLabel_");
    statusLayout->addWidget(m_statusLeft);
    statusLayout->addWidget(m_statusCenter);
    statusLayout->addWidget(m_statusRight);
    // A child made after its parent was shown stays hidden unless shown.
    if (m_frame->isVisible()) m_status->show();
    return m_status;
}

void ZxPopUpBase::SetStatusLeftText(QString text) {
    // Called for its side effect: the label pointer is not valid until the row has been made. The
    // other two setters do the same.
    statusWidget();
    m_statusLeft->setText(text);
    m_statusLeft->setAlignment(Qt::AlignLeft);
}

void ZxPopUpBase::SetStatusCenterText(QString text) {
    statusWidget();
    m_statusCenter->setText(text);
    m_statusCenter->setAlignment(Qt::AlignHCenter);
}

void ZxPopUpBase::SetStatusRightText(QString text) {
    statusWidget();
    m_statusRight->setText(text);
    m_statusRight->setAlignment(Qt::AlignRight);
}

// Squeezes the row to no height instead of hiding it. Setting a text afterwards does not bring the
// height back.
void ZxPopUpBase::hideStatusBar() { statusWidget()->setFixedHeight(0); }

bool ZxPopUpBase::event(QEvent* event) {
    // Hovering prepares the next press: the region found here is what a resize later uses, and the
    // cursor set here tells mousePressEvent whether to move or resize.
    if (event->type() == QEvent::HoverMove) {
        const QPoint cursor = mapToGlobal(static_cast<QHoverEvent*>(event)->position()).toPoint();
        const auto hover = zelv::frames::popupHoverRegion(cursor, QRect(pos(), size()), m_hoverMargin);
        // A resize in progress keeps its region and cursor; away from every border both reset.
        if (hover.region == zelv::frames::RegionNone || m_pressShape == 0) {
            m_region = hover.region;
            setCursorShape(hover.cursor);
        }
    }
    return QWidget::event(event);
}

void ZxPopUpBase::mousePressEvent(QMouseEvent* event) {
    QWidget* child = childAt(event->position().toPoint());
    // A click on empty space or on something that takes no focus ends editing elsewhere, so a text
    // field does not keep the keyboard.
    if (!child || child->focusPolicy() == Qt::NoFocus) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
    if (m_followMouse && event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_lastCursor = m_pressCursor = rounded(event->globalPosition());
        // The fixed base for the whole drag. The title bar gets it as well, so that a restore
        // after a snap returns to where the window was before the drag.
        m_pressGeometry = geometry();
        m_titleBar->SetRestoreGeometry(m_pressGeometry);
    }
    // Decides what the drag does: 0 is the arrow and means move, and a different shape means
    // resize. It is frozen here, so a cursor change during the drag cannot switch the mode.
    m_pressShape = cursor().shape();
}

// A point outside all screens keeps the last screen. Where screens overlap, as when mirrored, the
// last in the list wins.
void ZxPopUpBase::updateScreenUnder(QPoint cursor) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(cursor)) m_screen = screen->geometry();
}

void ZxPopUpBase::updateShadowMargins() {
    // At the left edge of the desktop, x of 0 or less, the left shadow is dropped so that the
    // frame itself touches the edge.
    if (x() > 0)
        setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    else
        setContentsMargins(0, kShadow, kShadow, kShadow);
}

void ZxPopUpBase::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is on, so moves also arrive with no button held; m_pressed tells a drag from
    // those.
    if (m_followMouse && m_pressed) {
        const QPoint global = rounded(event->globalPosition());
        updateScreenUnder(global);
        m_lastCursor = global;
        // Geometry follows the whole drag since the press, so a title bar that also
        // moved the window and a resize held at the minimum never add up.
        const QPoint delta = global - m_pressCursor;
        if (m_pressShape != 0) {
            // Takes the larger value per direction: a hint of 340 by 200 with a set minimum of 400
            // by 0 gives 400 by 200.
            const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
            setGeometry(zelv::frames::popupResizedGeometry(m_pressGeometry, m_region, delta, minimum));
        } else {
            move(m_pressGeometry.topLeft() + delta);
            // Runs after the move, pulling the window back if it went over the parent's border.
            if (m_keepInsideParent) SetUnableMoveOut(parentWidget());
            if (m_snap) {
                const int kind = zelv::frames::popupSnapKind(m_lastCursor, m_screen);
                if (kind != 0) {
                    m_titleBar->SetRestoreFlag(true);
                    ShowFrostWidget(kind);
                } else {
                    HideFrostWidget();
                }
            }
        }
    }
    updateShadowMargins();
    QWidget::mouseMoveEvent(event);
}

void ZxPopUpBase::mouseReleaseEvent(QMouseEvent* event) {
    // Kept in a local because the flag is cleared before the snap is decided.
    const bool wasPressed = m_pressed;
    if (m_followMouse) m_pressed = false;
    if (m_snap && wasPressed && m_pressShape == 0) {
        // Uses the last position seen while dragging, not that of the release, so the outcome
        // matches the preview the user was looking at.
        const int kind = zelv::frames::popupSnapKind(m_lastCursor, m_screen);
        HideFrostWidget();
        // Kind 1 maximises. The other kinds take the rectangle that ShowFrostWidget used, so the
        // window lands exactly on the preview. The restore flag lets ShowTransition bring back the
        // size from before the drag.
        if (kind == 1) {
            m_titleBar->SetRestoreFlag(true);
            showMaximized();
        } else if (kind != 0) {
            m_titleBar->SetRestoreFlag(true);
            setGeometry(zelv::frames::popupSnapRect(kind, m_screen));
        }
    }
    QWidget::mouseReleaseEvent(event);
}

namespace {

// The band of 30 nested rounded rectangles filled one over another.
QImage nestedShadow(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath path;
    // The path keeps its earlier rectangles, and under this rule each new one flips what lies
    // inside it. Every pass thus fills alternate rings, and the faint layers add up towards the
    // frame.
    path.setFillRule(Qt::OddEvenFill);
    for (int i = 0; i < kShadow; ++i) {
        const int d = kShadow - i;
        // Fades outwards: i = 0 gives 3, i = 5 gives 2, i = 15 gives 1, and from i = 21 on it is
        // 0. The divisor must stay a floating value, or the alpha would be 3 throughout, and it
        // has to follow kShadow.
        const int alpha = static_cast<int>(3 * (1 - i / 30.0));
        path.addRoundedRect(d, d, size.width() - 2 * d, size.height() - 2 * d, 12, 12);
        painter.fillPath(path, QColor(1, 2, 3, alpha));
    }
    painter.end();
    return image;
}

// Drawn once per widget size. Filling the growing path at full size cost over 100 ms, so a larger
// band is stretched from one drawn on a small square: past the corners' arcs every row and column
// of the band repeats, and inside it the colour is uniform.
const QImage& popupShadow(QSize size) {
    // Shared by all pop-ups. The returned reference holds until the next call, which may clear or
    // regrow the table, so draw with it at once.
    static QHash<QPair<int, int>, QImage> cache;
    const QPair<int, int> key(size.width(), size.height());
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) return *found;
    // Dragging a border asks for a new size at nearly every step; the cap keeps those images from
    // piling up.
    if (cache.size() >= 16) cache.clear();
    constexpr int edge = kShadow + 12 + 2;  // the band, the corner radius and a margin
    // With edge 44 this is 89: two edges and one middle pixel, which is the one that gets
    // repeated. A size not above 89 both ways has nothing to stretch and is drawn directly.
    constexpr int side = 2 * edge + 1;
    const int w = size.width(), h = size.height();
    if (w <= side || h <= side) return *cache.insert(key, nestedShadow(size));
    const QImage tile = nestedShadow(QSize(side, side));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Maps a row of the full image to one of the tile. For length 340: 10 stays 10, 200 becomes
    // the middle row 44, and 339 becomes 339 - 251 = 88, the tile's last.
    const auto sourceOf = [](int at, int length) {
        return at < edge ? at : at >= length - edge ? at - (length - side) : edge;
    };
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(tile.constScanLine(sourceOf(y, h)));
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Left edge, repeated middle pixel, right edge: 44, w - 88 and 44 pixels. Together they
        // cover the row, which they must, as the new image starts with undefined content.
        std::copy(src, src + edge, dst);
        std::fill(dst + edge, dst + w - edge, src[edge]);
        std::copy(src + edge + 1, src + side, dst + w - edge);
    }
    return *cache.insert(key, image);
}

}  // namespace

void ZxPopUpBase::paintEvent(QPaintEvent*) {
    {
        // Makes the style sheet's background apply to this subclass. The block ends this painter
        // before the next one starts, since a widget can have one active painter at a time.
        QStyleOption option;
        option.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.drawImage(0, 0, popupShadow(size()));
}

// Every way of closing ends up here, so this is what releases Exec. exit() merely asks the loop to
// return, so CloseSignal's direct receivers run before Exec does.
void ZxPopUpBase::closeEvent(QCloseEvent* event) {
    if (m_loop) {
        m_loop->exit(0);
        // Cleared so that a second close does not touch a finished loop. The loop is not deleted
        // here because its exec() is still running; it goes with the window, its parent.
        m_loop = nullptr;
    }
    emit CloseSignal();
    QWidget::closeEvent(event);
}

void ZxPopUpBase::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
