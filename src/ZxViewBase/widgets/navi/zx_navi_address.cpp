/*
 * Implements a folder address bar that shows the path as a row of clickable segments, or as a text
 * box for typing. A segment can drop down a list of its subfolders; a click on the segment or on a
 * list entry ends in setPath, which rebuilds the segments, stores the folder among the recent ones
 * and emits openDir. Back, forward and up pick a path and pass it to openPath, while
 * openPathWithoutSignal rebuilds the bar and feeds the back stack. The input box, recent list and
 * menu rows are made on first use, so code that needs them calls their make methods first.
 */
#include "zelvara/ZxViewBase/zx_navi_address.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/input_box.hpp"
#include "zelvara/ZxViewBase/state_image_button.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpacerItem>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    return QString::fromUtf8(file.readAll());
}

// These are tool windows, not Qt::Popup, so Qt does not close them on a click outside. The lists
// instead watch for focus loss in focusOutEvent().
const Qt::WindowFlags kPopupFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
                                    Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint;

const char* const kComputerName = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

// Removes one trailing slash at most, so "/home/" becomes "/home" and the root "/" becomes an
// empty string.
QString chopSlash(QString path) {
    if (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

}  // namespace

// ---- small pieces

CustomListWidget::CustomListWidget(bool styled, QWidget* parent) : QListWidget(parent) {
    setWindowFlags(kPopupFlags);
    if (styled) setStyleSheet(readText(QStringLiteral(":/listwidgetStyle.css")));
}

void CustomListWidget::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    emit listHideSignal();
}

void CustomListWidget::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    // The list must become the active window to hold keyboard focus; without focus it would never
    // get the focus-out event that closes it.
    activateWindow();
}

// The argument is ignored and the widget has no parent, so whoever creates it must also delete it;
// Base does so through a unique_ptr.
ShadowList::ShadowList(QWidget*) : QWidget(nullptr) {
    setWindowFlags(kPopupFlags);
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_list = new CustomListWidget(true, this);
    m_layout->addWidget(m_list);
    auto* shadow = new QGraphicsDropShadowEffect(m_list);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(1, 2, 3, 51));
    shadow->setBlurRadius(10);
    m_list->setGraphicsEffect(shadow);
    setContentsMargins(4, 4, 2, 2);
}

void ShadowList::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Listeners are told while the window is still up; Base uses the signal to turn its arrow back
    // to the right.
    emit listHideSignal();
    hide();
}

void ShadowList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit lsitFocusMoveSignal();
}

CustomLineEdit::CustomLineEdit(QLineEdit* parent) : QLineEdit(parent) {}

void CustomLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit lineEditFocusOutSignal();
}

CustomWidget::CustomWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void CustomWidget::mousePressEvent(QMouseEvent* event) {
    // Sent on a single left press, whatever the signal's name suggests; the bar uses it to switch
    // to the text box.
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    QWidget::mousePressEvent(event);
}

void CustomWidget::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends the painter before the base handler runs, as a widget may have just
        // one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(204, 204, 204), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect(), 4, 4, Qt::AbsoluteSize);
    }
    QWidget::paintEvent(event);
}

// ---- segment

Base::Base(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    m_arrowOpen = false;
    m_shadowList = std::make_unique<ShadowList>(this);
    m_pathButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_pathButton->adjustSize();
    m_pathButton->setFixedHeight(24);
    QFont font(QStringLiteral("Source Han Sans CN Regular"));
    font.setPixelSize(12);
    m_pathButton->setFont(font);
    m_pathButton->setIconSize(QSize(12, 12));
    m_iconButton->setIconSize(QSize(12, 12));
    m_pathList = m_shadowList->GetListPtr();
    m_pathList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pathList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pathList->setMaximumWidth(180);
    connect(m_pathList, &QListWidget::clicked, this, &Base::listWidgetClickedSlot);
    connect(m_shadowList.get(), &ShadowList::listHideSignal, this, &Base::setHoriIcon);
    connect(m_iconButton, &QPushButton::clicked, this, &Base::iconClickedSlot);
    connect(m_pathButton, &QPushButton::clicked, this, &Base::pathClickedSlot);
    // The style sheets set in setHoriIcon() and segmentListSwitch() select the arrow by this name,
    // so a rename has to be made in them too.
    m_iconButton->setObjectName(QStringLiteral("pushButton_icon"));
    m_pathButton->setObjectName(QStringLiteral("pushButton_path"));
    m_pathList->setObjectName(QStringLiteral("pathList"));
}

Base::~Base() = default;

void Base::setupUi(QWidget* widget) {
    if (widget->objectName().isEmpty()) widget->setObjectName(QStringLiteral("Base"));
    widget->resize(77, 24);
    m_layout = new QHBoxLayout(widget);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 6);
    m_pathButton = new QPushButton(widget);
    m_pathButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pathButton->setFlat(true);
    m_layout->addWidget(m_pathButton);
    m_layout->addSpacing(0);
    m_iconButton = new QPushButton(widget);
    m_iconButton->setProperty("icon", QStringLiteral("default"));
    m_iconButton->setFixedSize(28, 18);
    m_iconButton->setIcon(zxSharedIcon(QStringLiteral(":/src/right_10.svg")));
    m_iconButton->setIconSize(QSize(16, 16));
    m_iconButton->setFlat(true);
    m_layout->addWidget(m_iconButton);
}

// Up to 15 characters are shown whole; longer text is cut to 12 plus three dots, which is again
// 15. The tooltip takes m_path as it stands now, so the path has to be set before the text.
void Base::setText(const QString& text) {
    const QFontMetrics fm(m_pathButton->font());
    if (text.size() <= 15) {
        m_pathButton->setText(text);
        m_pathButton->setToolTip(m_path);
        m_pathButton->setFixedWidth(fm.horizontalAdvance(text.left(12)));
    } else if (text == QLatin1String(kComputerName)) {
        const QString name = QCoreApplication::translate("Base", "此电脑");
        m_pathButton->setText(name);
        m_pathButton->setToolTip(name);
        m_pathButton->setFixedWidth(70);
    } else {
        const QString shortened = text.left(12) + QStringLiteral("...");
        m_pathButton->setText(shortened);
        m_pathButton->setToolTip(m_path);
        m_pathButton->setFixedWidth(fm.horizontalAdvance(shortened));
    }
    m_text = text;
}

void Base::SetIconProperty(const char* name, const QString& value) { m_iconButton->setProperty(name, value); }

// Besides the icon, this drops the highlighted sheet that segmentListSwitch() put on the arrow.
// m_arrowOpen is not touched.
void Base::setHoriIcon() {
    m_iconButton->setIcon(zxSharedIcon(QStringLiteral(":/src/right_10.svg")));
    m_iconButton->clearFocus();
    m_iconButton->update();
    m_iconButton->setStyleSheet(QStringLiteral("QPushButton#pushButton_icon{border: none;width: 24px;height: 24px;}"));
}

void Base::hideTextBtn() { m_pathButton->hide(); }

void Base::hideBtn() {
    if (QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) m_iconButton->hide();
}

void Base::pathClickedSlot() { emit changePath(m_path); }

void Base::iconClickedSlot() {
    // The list was hidden when it lost focus, so a click with the flag still set merely puts the
    // arrow back.
    if (m_arrowOpen) {
        m_iconButton->setIcon(zxSharedIcon(QStringLiteral(":/src/right_10.svg")));
        m_iconButton->setIconSize(QSize(13, 13));
        m_arrowOpen = false;
        return;
    }
    m_iconButton->setIcon(zxSharedIcon(QStringLiteral(":/src/down_10.svg")));
    m_iconButton->setIconSize(QSize(13, 13));
    m_arrowOpen = true;
    // Lets pending events run, the repaint of the arrow among them, before a folder that may be
    // slow to read is listed.
    QCoreApplication::processEvents();
    const QIcon folderIcon = zxSharedIcon(QStringLiteral(":/src/btn_navbar_openfile_normal_16.svg"));
    // Without a path the segment stands for the whole computer and lists mounted volumes; with one
    // it lists the subfolders, at most 422 pixels high.
    if (m_path.isEmpty()) {
        m_pathList->clear();
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            m_pathList->addItem(new QListWidgetItem(folderIcon, volume.rootPath()));
    } else {
        m_pathList->setMaximumHeight(422);
        m_pathList->clear();
        for (const QString& d : QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            m_pathList->addItem(new QListWidgetItem(folderIcon, d));
    }
    const int n = m_pathList->count();
    const int r = n > 0 ? m_pathList->sizeHintForRow(0) : 0;
    // The height follows the row count while it fits under the maximum: five rows of 24 pixels
    // give 6 * 24 - 18 = 126, and the shadow window below gets 126 + 8 = 134.
    if ((n + 1) * r <= m_pathList->maximumHeight()) m_pathList->setFixedHeight((n + 1) * r - 18);
    m_shadowList->move(m_iconButton->mapToGlobal(QPoint(0, 0)) + QPoint(11, 17));
    if (m_path.isEmpty()) m_pathList->setFocus();
    m_shadowList->setFixedHeight(m_pathList->height() + 8);
    // The list is not shown here. The bar answers this signal in segmentListSwitch(), which shows
    // this segment's list and hides those of the others.
    emit hidePathListWidget();
}

void Base::listWidgetClickedSlot(const QModelIndex& index) {
    const QString name = index.data(Qt::DisplayRole).toString();
    // An empty path becomes ".", and the "./" it leaves in front is stripped further down, so the
    // volume "C:/" comes out unchanged. With "/home/user/" and the entry docs the result is
    // "/home/user/docs"; the root is handled apart to avoid "//docs".
    const QString base = QDir::cleanPath(m_path.isEmpty() ? QStringLiteral(".") : m_path);
    QString path = base == QLatin1String("/") ? "/" + name : base + "/" + name;
    m_iconButton->setIcon(zxSharedIcon(QStringLiteral(":/src/right_12px.png")));
    // Hidden before the signal, because changePath leads to setPath(), which schedules this
    // segment for deletion.
    m_shadowList->hide();
    if (path.startsWith(QLatin1String("./"))) path.remove(0, 2);
    emit changePath(path);
}

// ---- bar

namespace {

// A bar button's icon, with its own image when disabled; made once per process.
QIcon navIcon(const QString& normal, const QString& disabled) {
    if (disabled.isEmpty()) return zxSharedIcon(normal);
    static QHash<QString, QIcon> icons;
    const QString key = normal + QLatin1Char('\n') + disabled;
    auto it = icons.constFind(key);
    if (it == icons.constEnd()) {
        QIcon icon(normal);
        icon.addFile(disabled, QSize(), QIcon::Disabled);
        it = icons.insert(key, icon);
    }
    return *it;
}

QPushButton* navButton(QWidget* parent, const char* name, const QString& normal, const QString& disabled) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(20, 20);
    b->setFlat(true);
    b->setIconSize(QSize(18, 18));
    b->setIcon(navIcon(normal, disabled));
    b->setStyleSheet(QStringLiteral("QPushButton:hover{background:rgba(204, 204, 204, 0.2);}"
                                    "QPushButton:pressed{background:rgba(24, 77, 149, 0.1);}"));
    return b;
}

}  // namespace

ZxCustomNaviAddress::ZxCustomNaviAddress(int lv, QWidget* parent) : QWidget(parent) {
    // Styled before its children exist: each is polished once, when first shown.
    styleText = readText(QStringLiteral(":/naviaddressStyle.css"));
    setStyleSheet(styleText);
    setupUi(this);
    setFixedHeight(30);
    setObjectName(QStringLiteral("ZxCustomNaviAddress"));
    contentLayout = new QHBoxLayout;
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    spacer = new QSpacerItem(20, 40, QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentLayout->addItem(spacer);
    content->setLayout(contentLayout);

    // The recent folders belong to the user, never to the installation tree.
    const QString data = zelv::utils::path::AppDataPath();
    // With no data directory iniPath stays empty, and the methods that read, write or clear the
    // recent folders then do nothing.
    if (!data.isEmpty()) iniPath = data + QStringLiteral("/dirsconfig.ini");
    // The input box, the path list and the menu's rows are made when first needed. The box's edit
    // takes its place in the tab order after the bar's own controls, as if made here.
    for (QWidget* w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) inputBoxTabAnchor = w;
    menu = new ZvMenu(this);
    menu->setWindowFlag(Qt::FramelessWindowHint);

    content->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(content, &QWidget::customContextMenuRequested, this, &ZxCustomNaviAddress::showMenu);
    connect(content, &CustomWidget::doubleClicked, this, &ZxCustomNaviAddress::displayEdit);
    connect(upButton, &QPushButton::clicked, this, &ZxCustomNaviAddress::cdUpSlot);
    connect(backButton, &QPushButton::clicked, this, &ZxCustomNaviAddress::goBack);
    connect(forwardButton, &QPushButton::clicked, this, &ZxCustomNaviAddress::goForward);
    connect(openButton, &QPushButton::clicked, this, &ZxCustomNaviAddress::openDialogueSlot);
    connect(recentButton, &QPushButton::clicked, this, &ZxCustomNaviAddress::recentDirsSlot);

    levels = lv;
}

ZxCustomNaviAddress::~ZxCustomNaviAddress() {
    // The spacer is owned by whichever layout holds it, or by nobody while segments are rebuilt.
    if (contentLayout->indexOf(spacer) < 0) delete spacer;
}

void ZxCustomNaviAddress::setupUi(QWidget* widget) {
    mainLayout = new QHBoxLayout(widget);
    mainLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    pathContentWidget = new QWidget(widget);
    pathContentWidget->setObjectName(QStringLiteral("widget_pathContent"));
    pathContentWidget->setStyleSheet(QStringLiteral("background-color:#F7F7F7;"));
    buttonLayout = new QHBoxLayout(pathContentWidget);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout"));
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    backButton = navButton(pathContentWidget, "pushButton_back", ":/src/btn_sysPopup_left_normal_16.svg",
                           ":/src/btn_sysPopup_left_disabled_16.svg");
    forwardButton = navButton(pathContentWidget, "pushButton_pre", ":/src/btn_sysPopup_right_normal_16.svg",
                              ":/src/btn_sysPopup_right_disabled_16.svg");
    upButton = navButton(pathContentWidget, "pushButton_search", ":/src/btn_sysPopup_up_normal_16.svg",
                         ":/src/btn_sysPopup_up_disabled_16.svg");
    openButton = navButton(pathContentWidget, "pushButton_open", ":/src/btn_navbar_openfile_normal_16.svg", QString());
    buttonLayout->addSpacing(8);
    buttonLayout->addWidget(backButton);
    buttonLayout->addSpacing(11);
    buttonLayout->addWidget(forwardButton);
    buttonLayout->addSpacing(6);
    buttonLayout->addWidget(upButton);
    buttonLayout->addSpacing(7);
    buttonLayout->addWidget(openButton);
    buttonLayout->addSpacing(14);
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);

    content = new CustomWidget(widget);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedHeight(24);
    content->setMinimumWidth(120);

    recentButton = new QPushButton(widget);
    recentButton->setObjectName(QStringLiteral("pushButton_recent"));
    recentButton->setFixedSize(20, 20);
    recentButton->setFlat(true);
    recentButton->setIcon(zxSharedIcon(QStringLiteral(":/src/btn_workspace_down_normal_16.svg")));
    recentButton->setIconSize(QSize(18, 18));

    mainLayout->addWidget(pathContentWidget);
    mainLayout->addWidget(content);
    mainLayout->addWidget(recentButton);
}

// Segments can be discarded from within their own signal, when a click on one calls setPath().
// deleteLater() lets that emission finish, and hide() takes them off the screen meanwhile.
void ZxCustomNaviAddress::discardSegments() {
    for (Base* s : segments) {
        contentLayout->removeWidget(s);
        s->deleteLater();
        s->hide();
    }
    segments.clear();
}

// "/home/user/" is stored as "/home/user". The signal comes last, so listeners find currentPath
// and the segments already updated. The back stack is left alone here; openPathWithoutSignal()
// fills it.
void ZxCustomNaviAddress::setPath(const QString& path) {
    discardSegments();
    const QString p = QDir::fromNativeSeparators(chopSlash(path));
    currentPath = p;
    createPathDirect(p);
    // Tests the path as passed in, because the root has already become an empty string in p.
    upButton->setEnabled(!path.isEmpty() && QDir(path) != QDir::root() && path != QLatin1String("/"));
    writeRecentDirs(p);
    emit openDir(p);
}

void ZxCustomNaviAddress::openPathWithoutSignal(const QString& path) {
    discardSegments();
    const QString p = QDir::fromNativeSeparators(chopSlash(path));
    // A path already on top of the stack is not added again, so reopening the folder goBack() has
    // just uncovered leaves the history unchanged.
    pushBackPathStack(p);
    currentPath = p;
    createPathDirect(p);
    writeRecentDirs(p);
}

void ZxCustomNaviAddress::createPathDirect(const QString& path) {
    // removeItem() takes the spacer out without deleting it, so the same object can go back in
    // behind the new segments.
    if (contentLayout->indexOf(spacer) >= 0) contentLayout->removeItem(spacer);
    QStringList parts = path.split(QLatin1Char('/'));
    // An absolute path starts with a slash, so the first part is empty: "/home/user" splits into
    // an empty part, home and user, and two remain. An empty path leaves none, and the bar then
    // has no segments.
    parts.removeFirst();
    const int n = int(parts.size());
    segments.clear();
    // Keeps the last parts only: with levels 3 and five parts, i runs from 2 to 4.
    for (int i = std::max(0, n - levels); i < n; ++i) {
        // The full path is built from the first part on, including parts with no segment of their
        // own, so a click leads to the right folder.
        QString full = QStringLiteral("/");
        for (int k = 0; k <= i; ++k) full += parts.at(k) + QLatin1Char('/');
        auto* seg = new Base(content);
        seg->setFixedHeight(30);
        seg->GetIconBtn()->setIconSize(QSize(13, 13));
        seg->setPath(full);
        seg->setText(parts.at(i).isEmpty() ? QCoreApplication::translate("ZxCustomNaviAddress", "此电脑")
                                           : QStringLiteral("  ") + parts.at(i));
        contentLayout->addWidget(seg);
        segments.append(seg);
        connect(seg, &Base::changePath, this, [this](QString p) { setPath(chopSlash(p)); });
        connect(seg, &Base::hidePathListWidget, this, [this, seg] { segmentListSwitch(seg); });
    }
    contentLayout->addItem(spacer);
}

// Keeps one list open at a time: the sender's is shown and given focus, so that losing it closes
// the list, and the other segments go back to a plain right arrow.
void ZxCustomNaviAddress::segmentListSwitch(Base* sender) {
    for (Base* s : segments) {
        if (s == sender) {
            s->getShadowListPtr()->show();
            s->getShadowListPtr()->setFocus();
            s->GetIconBtn()->setIcon(zxSharedIcon(QStringLiteral(":/src/down_10.svg")));
            s->SetArrowStaus(true);
            s->SetIconProperty("icon", QStringLiteral("clicked"));
            s->GetIconBtn()->setStyleSheet(QStringLiteral(
                "QPushButton#pushButton_icon{border: none;width: 24px;height: 24px;opacity: 1;border-radius: 2px;"
                "background: rgba(197, 216, 235, 0.6);}"));
        } else {
            s->getShadowListPtr()->hide();
            s->getShadowListPtr()->clearFocus();
            s->GetIconBtn()->setIcon(zxSharedIcon(QStringLiteral(":/src/right_10.svg")));
            s->SetArrowStaus(false);
            s->SetIconProperty("icon", QStringLiteral("unclicked"));
            s->GetIconBtn()->setStyleSheet(
                QStringLiteral("QPushButton#pushButton_icon{border: none;width: 24px;height: 24px;}"));
        }
        s->GetIconBtn()->setIconSize(QSize(13, 13));
    }
}

// The top of the stack is the current folder, so Back needs at least two entries. After /a the
// button is off, after /a/b it is on, and a repeat of /a/b adds nothing.
void ZxCustomNaviAddress::pushBackPathStack(const QString& path) {
    if (backStack.isEmpty()) {
        backStack.append(path);
        backButton->setEnabled(false);
    } else if (backStack.last() == path) {
        backButton->setEnabled(backStack.size() > 1);
    } else {
        backStack.append(path);
        backButton->setEnabled(true);
    }
}

void ZxCustomNaviAddress::pushForwardPathStack(const QString& path) {
    if (forwardStack.isEmpty() || forwardStack.last() != path) forwardStack.append(path);
    forwardButton->setEnabled(true);
}

// With /a, /b and /c stacked, /c moves to the forward stack and /b is opened but stays on the
// stack as the current folder.
void ZxCustomNaviAddress::goBack() {
    displayNormal();
    if (backStack.size() <= 1) return;
    pushForwardPathStack(backStack.takeLast());
    openPath(backStack.last());
}

void ZxCustomNaviAddress::goForward() {
    displayNormal();
    if (forwardStack.isEmpty()) return;
    const QString p = QDir::fromNativeSeparators(forwardStack.takeLast());
    openPath(p);
    // Adds nothing if opening the folder has already put it on top of the stack, so it is not
    // recorded twice.
    pushBackPathStack(p);
    forwardButton->setEnabled(!forwardStack.isEmpty());
}

void ZxCustomNaviAddress::cdUpSlot() {
    displayNormal();
    if (currentPath.isEmpty() || QDir(currentPath) == QDir::root()) {
        upButton->setEnabled(false);
        return;
    }
    // currentPath has to be without a trailing slash: the parent of "/home/user" is "/home",
    // whereas "/home/user/" would give "/home/user" again.
    currentPath = QFileInfo(currentPath).absolutePath();
    openPath(currentPath);
}

void ZxCustomNaviAddress::openDialogueSlot() { emit openInDialog(currentPath); }

// Edit mode is read from the layout rather than kept in a flag, so it also holds while
// recentDirsSlot() has the box in place.
bool ZxCustomNaviAddress::isEditMode() const { return inputBox && mainLayout->indexOf(inputBox) >= 0; }

void ZxCustomNaviAddress::makeInputBox() {
    if (inputBox) return;
    inputBox = new ZxInputBox(this, ZxInputBox::PlainInput, 24, 120);
    inputBox->hide();
    inputBox->setContextMenuPolicy(Qt::NoContextMenu);
    if (BaseLineEdit* edit = inputBox->GetBaseLineEdit()) {
        // setTabOrder() needs both widgets in one window, so the anchor is used only while it
        // still shares the bar's window.
        if (inputBoxTabAnchor && inputBoxTabAnchor->window() == window()) QWidget::setTabOrder(inputBoxTabAnchor, edit);
        connect(edit, &QLineEdit::returnPressed, this, &ZxCustomNaviAddress::typedPath);
        // Losing focus drops what was typed and brings the segments back; Enter is what makes the
        // text count.
        connect(edit, &BaseLineEdit::SigFocusOut, this, &ZxCustomNaviAddress::displayNormal);
    }
}

void ZxCustomNaviAddress::displayEdit() {
    makeInputBox();
    // The widgets are taken out and added again to fix their order, box first and recent button
    // last. removeWidget() neither hides nor deletes, which is why content is hidden by hand.
    content->hide();
    mainLayout->removeWidget(recentButton);
    mainLayout->removeWidget(content);
    mainLayout->removeWidget(inputBox);
    mainLayout->addWidget(inputBox);
    mainLayout->addWidget(recentButton);
    inputBox->show();
    inputBox->SetCurrentText(currentPath == QLatin1String(kComputerName)
                                 ? QCoreApplication::translate("ZxCustomNaviAddress", "此电脑")
                                 : currentPath);
    if (BaseLineEdit* edit = inputBox->GetBaseLineEdit()) {
        edit->selectAll();
        edit->setFocus();
    }
}

// Can be called in either mode, since in normal mode it just puts content and button back in the
// same order; the navigation slots start with it.
void ZxCustomNaviAddress::displayNormal() {
    BaseLineEdit* edit = inputBox ? inputBox->GetBaseLineEdit() : nullptr;
    // The edit's own context menu takes the focus away; without this check the box would vanish as
    // soon as that menu opened.
    if (edit && edit->contextMenuPopuped()) return;
    if (inputBox) {
        inputBox->hide();
        mainLayout->removeWidget(inputBox);
    }
    mainLayout->removeWidget(recentButton);
    mainLayout->removeWidget(content);
    mainLayout->addWidget(content);
    mainLayout->addWidget(recentButton);
    content->show();
}

void ZxCustomNaviAddress::typedPath() {
    const QString text = inputBox->GetBoxText().trimmed();
    // Text that is not an existing folder is dropped without a message, and the bar returns to the
    // path it had.
    if (!text.isEmpty() && QFileInfo(text).isDir()) setPath(text);
    displayNormal();
}

void ZxCustomNaviAddress::writeRecentDirs(const QString& dir) {
    if (iniPath.isEmpty()) return;
    const QString folder = chopSlash(dir);
    QSettings settings(iniPath, QSettings::IniFormat);
    QStringList list = settings.value(QStringLiteral("Group/Array")).toStringList();
    // A known folder keeps its place, so the list stays in order of first visit.
    if (settings.childGroups().contains(QStringLiteral("Group")) && list.contains(folder)) return;
    list.append(folder);
    settings.setValue(QStringLiteral("Group/Array"), list);
}

QStringList ZxCustomNaviAddress::readRecentDirs() {
    if (iniPath.isEmpty()) return {};
    QSettings settings(iniPath, QSettings::IniFormat);
    return settings.value(QStringLiteral("Group/Array")).toStringList();
}

void ZxCustomNaviAddress::clearPaths() {
    if (iniPath.isEmpty()) return;
    QSettings settings(iniPath, QSettings::IniFormat);
    // Empties the whole settings file, not just the recent list, so other values stored there
    // would go too.
    settings.clear();
}

void ZxCustomNaviAddress::recentDirsSlot() {
    makeInputBox();
    makePathList();
    pathList->clear();
    const QIcon icon(QStringLiteral(":/src/btn_navbar_openfile_normal_16.svg"));
    for (const QString& d : readRecentDirs()) {
        const QFileInfo info(d);
        // Folders that no longer exist are passed over in the display but stay in the file.
        if (info.isDir()) pathList->addItem(new QListWidgetItem(icon, info.absoluteFilePath()));
    }
    mainLayout->removeWidget(recentButton);
    mainLayout->removeWidget(content);
    mainLayout->removeWidget(inputBox);
    mainLayout->addWidget(inputBox);
    mainLayout->addWidget(recentButton);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    inputBox->show();
    inputBox->SetCurrentText(currentPath);
    if (contentLayout->indexOf(spacer) >= 0) contentLayout->removeItem(spacer);
    // The list is a window of its own, so its place is given in screen coordinates, 7 pixels below
    // the box.
    pathList->move(inputBox->mapToGlobal(QPoint(0, 0)) + QPoint(0, inputBox->height() + 7));
    pathList->resize(inputBox->width(), 250);
    pathList->show();
    pathList->setFocus();
}

void ZxCustomNaviAddress::makeMenuRows() {
    if (copyAction) return;
    copyAction = new CustomAction(QCoreApplication::translate("ZxCustomNaviAddress", "复制路径"), QString(), menu, 24);
    editAction = new CustomAction(QCoreApplication::translate("ZxCustomNaviAddress", "编辑路径"), QString(), menu, 24);
    clearAction = new CustomAction(QCoreApplication::translate("ZxCustomNaviAddress", "清空历史记录"), QString(), menu, 24);
    menu->addAction(copyAction);
    menu->addAction(editAction);
    // Reads currentPath at the time of the click, not when the row was made.
    connect(copyAction, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(currentPath); });
    connect(editAction, &QAction::triggered, this, &ZxCustomNaviAddress::displayEdit);
    connect(clearAction, &QAction::triggered, this, &ZxCustomNaviAddress::clearPaths);
}

void ZxCustomNaviAddress::makePathList() {
    if (pathList) return;
    pathList = new CustomListWidget(true, this);
    pathList->setObjectName(QStringLiteral("pathList"));
    pathList->hide();
    connect(pathList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        openPath(item->text());
        displayNormal();
        pathList->hide();
    });
    connect(pathList, &CustomListWidget::listHideSignal, this, [this] {
        displayNormal();
        pathList->hide();
    });
}

ZvMenu* ZxCustomNaviAddress::getNaviAddressMenuPtr() {
    // Made before the menu is handed out, so entries a caller appends come after these rows.
    makeMenuRows();
    return menu;
}

void ZxCustomNaviAddress::showMenu(const QPoint& pos) {
    makeMenuRows();
    menu->popup(content->mapToGlobal(pos));
}

void ZxCustomNaviAddress::hideDownListBtn() { recentButton->hide(); }

void ZxCustomNaviAddress::hideOpenBtn() { openButton->hide(); }

void ZxCustomNaviAddress::removeClearAct() {
    if (clearAction) menu->removeAction(clearAction);
}

// Collects files below folder whose name contains text, matching case; folder names are not
// compared. A missing folder gives an empty list, and hidden entries are left out because
// QDir::Hidden is not asked for.
QStringList ZxCustomNaviAddress::findFiles(const QString& folder, const QString& text) {
    QStringList out;
    QDir dir(folder);
    if (!dir.exists()) return out;
    // A link back into the walk is not entered again.
    QStringList onWalk{QFileInfo(folder).canonicalFilePath()};
    std::function<void(const QString&)> walk = [&](const QString& f) {
        for (const QFileInfo& info : QDir(f).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (info.isDir()) {
                const QString c = info.canonicalFilePath();
                // onWalk holds just the folders from the start down to the current one. A link in
                // /a/b that points to /a is skipped because /a is on that way, while a folder
                // reached by two separate routes is searched twice.
                if (c.isEmpty() || onWalk.contains(c)) continue;
                onWalk.append(c);
                walk(info.filePath());
                onWalk.removeLast();
            } else if (info.fileName().contains(text)) {
                out.append(info.absoluteFilePath());
            }
        }
    };
    walk(folder);
    return out;
}
