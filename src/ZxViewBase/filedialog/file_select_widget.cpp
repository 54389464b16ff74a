/*
 * Assembles the body of the file dialog: an address and search row, a folder tree beside the file
 * listing, and a bottom row with file name, filter and buttons. Its slots mostly pass user input
 * on to the listing or out as signals. The filter's pop-up, the recent search list and the tree's
 * menu are built on first use, so code touching them must allow for null pointers. Removing a tree
 * entry also rewrites the file of saved paths, in which each line is a path known by its last
 * part.
 */
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/state_image_button.hpp"
#include "zelvara/ZxViewBase/zx_file_dialog.hpp"
#include "zelvara/ZxViewBase/zx_file_list.hpp"
#include "zelvara/ZxViewBase/zx_list.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTextStream>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// Applied by MakeFilterPopUp together with the list it styles, not when the combo box is created.
const char* const kComboSheet =
    "QComboBox QAbstractItemView{outline:0px;border:0.5px solid rgba(204, 204, 204, 1);"
    "font-family:\"Source Han Sans CN Regular\";font-size:12px;font-weight:400;"
    "color:rgba(103, 103, 103, 0.6);text-align:left;background-color:#FFFFFF;"
    "selection-background-color:rgba(36, 160, 204, 0.15);selection-color:#676767;}"
    "QComboBox QAbstractItemView::item{min-height:24px;border:none;}"
    "QComboBox QAbstractItemView::item:hover{background-color:rgba(204,204,204,0.2);color:#4D4D4E;}";

// ResponseCheckBoxClicked replaces %1 with the image for the current state.
const char* const kSwitchSheet = "width: 16px;\n    height: 16px;\n    border:none;\n    image:url(%1);";

// The object name is what an id selector in a Qt style sheet matches, so renaming a button here
// also detaches it from any rule written for the old name.
QPushButton* namedButton(const char* name, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The filter drop-down; its pop-up list is made when it first opens.
class FilterCombo : public QComboBox {
public:
    FilterCombo(std::function<void()> firstShow, QWidget* parent)
        : QComboBox(parent), firstShow_(std::move(firstShow)) {}

    void showPopup() override {
        // The exchange empties the member before the callback runs, so it runs at most once, even
        // if it led back here. It must come before the base call, which opens the list the
        // callback installs.
        if (firstShow_) std::exchange(firstShow_, nullptr)();
        QComboBox::showPopup();
    }

private:
    std::function<void()> firstShow_;
};

}  // namespace

ZxFileSelectWidget::ZxFileSelectWidget(QWidget* parent) : ZxFileSelectWidget(parent, true) {}

// listInstallRoot_ is set in the initialiser list because SetUi hands it to the tree. The
// connections follow SetUi, which creates the objects they use.
ZxFileSelectWidget::ZxFileSelectWidget(QWidget* parent, bool listInstallRoot)
    : ZxPopUpBase(POPUPSIZE(6), parent), listInstallRoot_(listInstallRoot) {
    recursiveChecked_ = false;
    SetUi();
    ReadQss();
    connect(vListButton_, &QPushButton::clicked, this, &ZxFileSelectWidget::VListShow);
    connect(hListButton_, &QPushButton::clicked, this, &ZxFileSelectWidget::HListShow);
    connect(searchLineEdit_, &MyLineEdit::LeftClicked, this, &ZxFileSelectWidget::RecentSearchShow);
    connect(searchLineEdit_, &QLineEdit::textEdited, this, &ZxFileSelectWidget::RecentSearchHide);
    // Connected after SetUi has filled the combo box, so the filters added there do not send
    // SendChangeFileNameCombox during construction.
    connect(fileNameCombox_, &QComboBox::currentTextChanged, this, &ZxFileSelectWidget::FileNameComboxChanged);
    connect(content_, &QPushButton::clicked, this, &ZxFileSelectWidget::ResponseContentClicked);
    connect(newFileBtn_, &QPushButton::clicked, this, &ZxFileSelectWidget::CreatFile);
    connect(checkBox_, &QPushButton::clicked, this, &ZxFileSelectWidget::ResponseCheckBoxClicked);
    fileTreeWidget_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fileTreeWidget_, &QWidget::customContextMenuRequested, this, &ZxFileSelectWidget::ShowTreeMenu);
}

void ZxFileSelectWidget::SetUi() {
    // Made inside the frame and styled before its controls exist, so that neither the move into
    // the pop-up nor the style sheet re-polishes every control.
    centerWidget_ = new QWidget(frameWidget());
    centerWidget_->setObjectName(QStringLiteral("centerWidget_"));
    // Needs centerWidget_ to exist already. The constructor's second call finds the same sheet in
    // place and leaves it alone.
    ReadQss();
    searchWidget_ = new QWidget(centerWidget_);
    searchWidget_->setObjectName(QStringLiteral("searchWidget_"));

    // Made in the row that holds it: moving the address bar there would polish it again.
    navigationWidget_ = new QWidget(searchWidget_);
    navigationWidget_->setObjectName(QStringLiteral("zxNavigationWidget_"));
    navigationWidget_->setFixedSize(540, 30);
    navigationLayout_ = new QHBoxLayout(navigationWidget_);
    navigationLayout_->setContentsMargins(0, 0, 0, 0);
    addressBar_ = new ZxCustomNaviAddress(3, navigationWidget_);
    addressBar_->setObjectName(QStringLiteral("zxNavigation_"));
    addressBar_->setFixedSize(540, 30);
    addressBar_->hideOpenBtn();
    navigationLayout_->addWidget(addressBar_);

    newFileBtn_ = namedButton("newFileBtn_", searchWidget_);
    vListButton_ = namedButton("vListButton_", searchWidget_);
    hListButton_ = namedButton("hListButton_", searchWidget_);
    // A button serves as the frame of the search field, so a click beside the line edit still
    // reaches ResponseContentClicked, which moves the focus into it.
    content_ = namedButton("content_", searchWidget_);
    content_->setFixedSize(148, 28);
    searchPushButton_ = namedButton("searchPushButton_", content_);
    searchPushButton_->setIcon(zxSharedIcon(QStringLiteral(":/src/btn_routebar_search_normal_16.svg")));
    searchPushButton_->setIconSize(QSize(20, 20));

    searchLineEdit_ = new MyLineEdit(content_);
    searchLineEdit_->setObjectName(QStringLiteral("searchLineEdit_"));
    searchLineEdit_->setContextMenuPolicy(Qt::NoContextMenu);
    searchLineEdit_->setPlaceholderText(tr("在当前路径下查找"));
    contentLayout_ = new QHBoxLayout(content_);
    contentLayout_->setSpacing(3);
    contentLayout_->setContentsMargins(2, 2, 2, 2);
    contentLayout_->addWidget(searchLineEdit_);
    contentLayout_->addWidget(searchPushButton_);

    searchLayout_ = new QHBoxLayout(searchWidget_);
    searchLayout_->addWidget(navigationWidget_);
    searchLayout_->addWidget(newFileBtn_);
    searchLayout_->addWidget(hListButton_);
    searchLayout_->addWidget(vListButton_);
    searchLayout_->addWidget(content_);

    listAndTreeWidget_ = new QWidget(centerWidget_);
    listAndTreeWidget_->setObjectName(QStringLiteral("listAndTreeWidget_"));
    splitter_ = new QSplitter(Qt::Horizontal, listAndTreeWidget_);
    fileListShowWidget_ = new ZxFileListShowWidget(splitter_);
    fileListShowWidget_->setObjectName(QStringLiteral("zxFileListShowWidget_"));
    fileTreeWidget_ = new ZxTreeWidget(splitter_, listInstallRoot_);
    fileTreeWidget_->setObjectName(QStringLiteral("fileTreeWidget_"));
    fileTreeWidget_->itemDelegate->colorC = QStringLiteral("rgba(36, 160, 199, 0.15)");
    fileTreeWidget_->itemDelegate->rowHeight = 25;

    treeMenu_ = new QMenu(fileTreeWidget_);

    listAndTreeLayout_ = new QHBoxLayout(listAndTreeWidget_);
    listAndTreeLayout_->setContentsMargins(0, 0, 0, 0);
    listAndTreeLayout_->addWidget(splitter_);
    // A splitter adds a widget as soon as it is created with the splitter as parent, so the
    // listing, made first, would stand on the left. insertWidget moves the existing widgets: tree
    // at 0, listing at 1.
    splitter_->insertWidget(0, fileTreeWidget_);
    splitter_->insertWidget(1, fileListShowWidget_);
    // The stretch factors belong to positions, so they are set after the reordering; they favour
    // the listing by 8 to 2.
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 8);

    fileNameWidget_ = new QWidget(centerWidget_);
    fileNameWidget_->setObjectName(QStringLiteral("fileNameWidget_"));
    fileNameRow_ = new QWidget(fileNameWidget_);
    fileNameLabel_ = new QLabel(tr("文件名："), fileNameRow_);
    fileNameLabel_->setObjectName(QStringLiteral("fileNameLabel_"));
    fileNameLineEdit_ = new QLineEdit(fileNameRow_);
    fileNameLineEdit_->setObjectName(QStringLiteral("fileNameLineEdit_"));
    fileNameLineEdit_->setFixedSize(360, 28);
    fileNameLineEdit_->setContextMenuPolicy(Qt::NoContextMenu);
    // The callback only stores this; MakeFilterPopUp runs when the user first opens the list.
    fileNameCombox_ = new FilterCombo([this] { MakeFilterPopUp(); }, fileNameRow_);
    fileNameCombox_->setObjectName(QStringLiteral("fileNameCombox_"));
    fileNameCombox_->setFixedSize(224, 28);
    // QT_TR_NOOP only marks the texts for translation; tr looks them up as they are added.
    for (const char* filter : {QT_TR_NOOP("所有文件 （*.*）"), QT_TR_NOOP("M文件 （*.m）"), QT_TR_NOOP("Txt文件 （*.txt）"),
                               QT_TR_NOOP("CSV文件 （*.csv）"), QT_TR_NOOP("Mat文件 （*.mat）")})
        fileNameCombox_->addItem(tr(filter));

    fileNameRowLayout_ = new QHBoxLayout(fileNameRow_);
    fileNameRowLayout_->setContentsMargins(130, 0, 0, 0);
    fileNameRowLayout_->addWidget(fileNameLabel_);
    fileNameRowLayout_->addSpacing(5);
    fileNameRowLayout_->addWidget(fileNameLineEdit_);
    fileNameRowLayout_->addSpacing(18);
    fileNameRowLayout_->addWidget(fileNameCombox_);

    buttonRow_ = new QWidget(fileNameWidget_);
    addWidget_ = new QWidget(buttonRow_);
    addWidget_->setObjectName(QStringLiteral("addWidget_"));
    // The fixed width keeps its place in the row even while the label and check box are hidden, so
    // showing them later does not shift the two buttons.
    addWidget_->setFixedSize(100, 24);
    addLayout_ = new QHBoxLayout(addWidget_);
    addLayout_->setContentsMargins(0, 0, 0, 0);
    addLayout_->setSpacing(10);
    label_ = new QLabel(tr("递归添加"), addWidget_);
    label_->setObjectName(QStringLiteral("label_"));
    // The recursive option stays hidden until SetADDPathFile shows it with its check box.
    label_->hide();
    checkBox_ = namedButton("checkBox_", addWidget_);
    checkBox_->setCheckable(true);
    checkBox_->setChecked(false);
    checkBox_->hide();
    addLayout_->addWidget(label_);
    addLayout_->addWidget(checkBox_);
    openPushButton_ = namedButton("openPushButton_", buttonRow_);
    openPushButton_->setText(tr("打开"));
    openPushButton_->setFixedSize(80, 24);
    cancelPushButton_ = namedButton("cancelPushButton_", buttonRow_);
    cancelPushButton_->setText(tr("取消"));
    cancelPushButton_->setFixedSize(80, 24);
    buttonRowLayout_ = new QHBoxLayout(buttonRow_);
    buttonRowLayout_->setContentsMargins(520, 8, 0, 0);
    buttonRowLayout_->setSpacing(16);
    buttonRowLayout_->addWidget(addWidget_);
    buttonRowLayout_->addWidget(openPushButton_);
    buttonRowLayout_->addWidget(cancelPushButton_);

    fileNameLayout_ = new QVBoxLayout(fileNameWidget_);
    fileNameLayout_->addWidget(fileNameRow_);
    fileNameLayout_->addWidget(buttonRow_);

    mainLayout_ = new QVBoxLayout(centerWidget_);
    // The listing row gets eight parts of the height and the rows above and below one part each.
    mainLayout_->addWidget(searchWidget_, 1);
    mainLayout_->addWidget(listAndTreeWidget_, 8);
    mainLayout_->addWidget(fileNameWidget_, 1);

    SetCentralWidget(centerWidget_);
    resize(840, 640);
}

// Gives the combo box its own list view and styles it. The view is set before window() is asked,
// because only then does it sit in the combo's pop-up container, whose flags are changed. The test
// against this keeps the flags of the dialog body from being altered.
void ZxFileSelectWidget::MakeFilterPopUp() {
    if (comboView_) return;
    comboView_ = new QListView(fileNameCombox_);
    fileNameCombox_->setView(comboView_);
    fileNameCombox_->setStyleSheet(QString::fromLatin1(kComboSheet));
    if (QWidget* popup = comboView_->window(); popup && popup != this) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        popup->setAttribute(Qt::WA_TranslucentBackground);
    }
}

// Creates the list on first request and fills it from recentSearches_, so searches set earlier are
// not lost. As a ToolTip window it is top-level, which is why RecentSearchShow places it in global
// coordinates.
ZxList* ZxFileSelectWidget::RecentSearchList() {
    if (recentSearchList_) return recentSearchList_;
    recentSearchList_ = new ZxList(false, false, this);
    recentSearchList_->setObjectName(QStringLiteral("recentSearchList_"));
    recentSearchList_->setWindowFlags(Qt::ToolTip);
    connect(recentSearchList_->view, &QAbstractItemView::clicked, this, &ZxFileSelectWidget::SearchSelectThisPath);
    connect(recentSearchList_->view, &QAbstractItemView::viewportEntered, this, &ZxFileSelectWidget::RecentSearchShow);
    fillRecentSearches();
    return recentSearchList_;
}

// The texts are always stored, but the list is refilled only if it exists; otherwise
// RecentSearchList fills it when it is made.
void ZxFileSelectWidget::SetRecentSearches(QStringList newestFirst) {
    recentSearches_ = std::move(newestFirst);
    if (recentSearchList_) fillRecentSearches();
}

void ZxFileSelectWidget::fillRecentSearches() {
    recentSearchList_->ClearList();
    QList<ZxListItemStr> items;
    for (const QString& text : recentSearches_) {
        ZxListItemStr item;
        // Taken before the append, so the numbers run 0, 1, 2 in the order of recentSearches_.
        item.itemNumber = int(items.size());
        item.itemText = text;
        items.append(item);
    }
    recentSearchList_->SetData(items);
}

void ZxFileSelectWidget::ReadQss() {
    QFile file(QStringLiteral(":/zx_file_select.css"));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "zx_file_select.css read error";
        return;
    }
    const QString sheet = QString::fromUtf8(file.readAll());
    // Setting the same sheet again would only re-polish every control.
    if (centerWidget_->styleSheet() != sheet) centerWidget_->setStyleSheet(sheet);
}

void ZxFileSelectWidget::AddComboxItem(QString text) {
    if (!fileNameCombox_->isHidden()) fileNameCombox_->addItem(text);
}

void ZxFileSelectWidget::DeleteComboxItem(QString text) {
    // Runs from the end because removing an item shifts those after it; going forwards, the second
    // of two equal neighbours would be skipped.
    for (int i = fileNameCombox_->count() - 1; i >= 0; --i)
        if (fileNameCombox_->itemText(i) == text) fileNameCombox_->removeItem(i);
}

// Blocks this widget's signals, not the combo box's: clearing still calls FileNameComboxChanged,
// but the signal it emits is held back. The earlier state is restored, so a caller's own block
// survives.
void ZxFileSelectWidget::ClearAllItem() {
    const bool was = blockSignals(true);
    fileNameCombox_->clear();
    blockSignals(was);
}

void ZxFileSelectWidget::ShowNavi() { addressBar_->show(); }

// Creates the action if needed and sets its state, but neither adds it to the menu nor opens the
// menu; ShowTreeMenu does both.
void ZxFileSelectWidget::SetTreeMenuMode(bool enable) {
    // The menu's row is made when the menu is first needed.
    if (!deletePathAction_) {
        deletePathAction_ = new CustomAction(tr("删除路径"), QString(), nullptr, 24);
        deletePathAction_->setParent(treeMenu_);
        connect(deletePathAction_, &QAction::triggered, this, &ZxFileSelectWidget::DeleteItem);
    }
    deletePathAction_->setEnabled(enable);
}

void ZxFileSelectWidget::SetOpenFile(bool open) { openPushButton_->setText(open ? tr("打开") : tr("保存")); }

// With flag false, the first entry is dropped and the entry for all files goes to the end. The
// initial order all, M, Txt, CSV, Mat becomes M, Txt, CSV, Mat, all. It assumes the entry for all
// files stands first.
void ZxFileSelectWidget::SetComboxText(bool flag) {
    if (flag || fileNameCombox_->count() == 0) return;
    fileNameCombox_->removeItem(0);
    fileNameCombox_->addItem(tr("所有文件 （*.*）"));
}

void ZxFileSelectWidget::SetADDPathFile() {
    openPushButton_->setText(tr("添加"));
    checkBox_->show();
    label_->show();
}

void ZxFileSelectWidget::SetADDScript() { openPushButton_->setText(tr("添加")); }

// Stores the opposite and lets the click handler flip it, so the image is updated too. For checked
// = true the member becomes false, then true, and the selected image is set.
void ZxFileSelectWidget::SetCheckBox(bool checked) {
    recursiveChecked_ = !checked;
    ResponseCheckBoxClicked();
}

// The folder in the address bar becomes the parent of the new folder.
void ZxFileSelectWidget::CreatFile() { fileListShowWidget_->CreatFileAtPath(addressBar_->getPath()); }

void ZxFileSelectWidget::ResponseContentClicked() { searchLineEdit_->setFocus(); }

// The button names and views cross over: vListButton_ leads to the icon grid and hListButton_ to
// the table.
void ZxFileSelectWidget::VListShow() { fileListShowWidget_->SetListShow(); }

void ZxFileSelectWidget::HListShow() { fileListShowWidget_->SetTableShow(); }

// Offers earlier searches only while the field is empty; once it holds text, an existing list is
// hidden. Nothing opens if the search file has no content.
void ZxFileSelectWidget::RecentSearchShow() {
    searchLineEdit_->setFocus();
    if (!searchLineEdit_->text().isEmpty()) {
        if (recentSearchList_) recentSearchList_->hide();
        return;
    }
    if (ReadWriteTxt().ReadTxt(WHOLE_SEARCH_PATH).isEmpty()) return;
    ZxList* list = RecentSearchList();
    const QPoint at = content_->mapToGlobal(QPoint(0, 0));
    // Placed directly below the search frame and as wide as it, with a fixed height of 250.
    list->setGeometry(at.x(), at.y() + content_->height(), content_->width(), 250);
    list->show();
}

// Uses the pointer, not RecentSearchList(), so that typing does not create a list just to hide it.
void ZxFileSelectWidget::RecentSearchHide() {
    if (recentSearchList_ && !recentSearchList_->hasFocus()) recentSearchList_->hide();
}

void ZxFileSelectWidget::SelectThisPath(const QModelIndex&) {}

void ZxFileSelectWidget::SearchSelectThisPath(const QModelIndex& index) {
    // The clicked row serves as position in the list's data, which works because
    // fillRecentSearches adds the items in display order.
    searchLineEdit_->setText(RecentSearchList()->Data(index.row()).itemText);
}

void ZxFileSelectWidget::FileNameComboxChanged(QString currentText) { emit SendChangeFileNameCombox(currentText); }

void ZxFileSelectWidget::ResponseCheckBoxClicked() {
    recursiveChecked_ = !recursiveChecked_;
    const char* image =
        recursiveChecked_ ? ":src/select_popup_radio_selected_10.svg" : ":src/select_popup_radio_normal_10.svg";
    checkBox_->setStyleSheet(QString::fromLatin1(kSwitchSheet).arg(QLatin1String(image)));
}

// Offers to delete the entry under the pointer. On empty space, or when the path contains one of
// the fixed names, the action is disabled and no menu opens.
void ZxFileSelectWidget::ShowTreeMenu(const QPoint& pos) {
    const QModelIndex at = fileTreeWidget_->indexAt(pos);
    if (!at.isValid()) {
        SetTreeMenuMode(false);
        return;
    }
    const QString path = fileTreeWidget_->GetPathFromIndex(at);
    for (const char* fixed : {QT_TR_NOOP("此电脑"), QT_TR_NOOP("当前安装目录"), QT_TR_NOOP("桌面")})
        if (path.contains(QCoreApplication::translate("ZxFileDialog", fixed))) {
            SetTreeMenuMode(false);
            return;
        }
    // Has to run before the action is added below, since it is what creates it.
    SetTreeMenuMode(true);
    // Joins the menu on its first use, styled only then.
    if (treeMenu_->actions().isEmpty()) treeMenu_->addAction(deletePathAction_);
    treeMenu_->exec(fileTreeWidget_->viewport()->mapToGlobal(pos));
}

void ZxFileSelectWidget::DeleteItem() {
    QModelIndex current = fileTreeWidget_->currentIndex();
    if (!current.isValid()) return;
    // Read before RemoveItem, after which the index no longer stands for this entry.
    const QString text = fileTreeWidget_->GetCurrentIndexText(current);
    fileTreeWidget_->RemoveItem(current);
    QFile file(WHOLE_COMON_USED_PATH);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text)) return;
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines.append(in.readLine());
    // The item stands for the last line of its name (the one a click opens); only that line goes.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].section(QLatin1Char('/'), -1) == text) {
            // With the lines C:/a/data, D:/b and E:/data, deleting data removes the third line and
            // keeps the first. If no line matches, the same lines are written back.
            lines.removeAt(i);
            break;
        }
    QByteArray out;
    for (const QString& line : lines) out += line.toUtf8() + '\n';
    // Reading has left the position at the end. Emptying the file keeps no old tail when the new
    // content is shorter, and seeking to 0 makes the write start at the beginning.
    file.resize(0);
    file.seek(0);
    file.write(out);
}

void ZxFileSelectWidget::SetCurrentIndex(QString path) {
    if (!path.isEmpty()) fileListShowWidget_->SetCurrentIndex(path);
}

void ZxFileSelectWidget::mousePressEvent(QMouseEvent* event) {
    // A left press that reaches this widget takes the focus from an empty search field; a field
    // with text keeps it.
    if (event->button() == Qt::LeftButton && searchLineEdit_->text().isEmpty()) searchLineEdit_->clearFocus();
    QWidget::mousePressEvent(event);
}
