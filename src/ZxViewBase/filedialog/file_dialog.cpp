/*
 * Runs the file dialogs: ZxPublicFileDialog creates a ZxFileDialog per mode, which wires the parts
 * of one ZxFileSelectWidget pop-up to its slots. GetOpenPath, GetSavePath and GetAddPath reset the
 * results, fill the filters and wait in Exec; OpenFileSlot stores the outcome in selectedPaths and
 * savePath and sets accepted, without which the caller gets an empty result. The address bar's
 * openDir signal leads to ResponsePathChanged, which moves currentPath, the file model and both
 * views together. Stored folders and recent searches are read during construction, so their two
 * global paths should be set before a dialog is created.
 */
#include "zelvara/ZxViewBase/zx_file_dialog.hpp"

#include "zelvara/ZxViewBase/zx_file_list.hpp"
#include "zelvara/ZxViewBase/zx_list.hpp"
#include "zelvara/ZxViewBase/zx_navi_address.hpp"
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

const char* const kFolderIcon = ":/src/icon_navbar_ fileopen_normal_16.svg";

// Hidden folders are left out because QDir::Hidden is not set. ResponseForItemExpanded pairs
// entries with tree items by position, so every listing has to use this same order.
QFileInfoList subFolders(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::LocaleAware);
}

ZxTreeItem* commonItem(const QString& text) {
    auto* item = new ZxTreeItem;
    item->SetData(0, text);
    item->SetImage(QString::fromLatin1(kFolderIcon));
    return item;
}

// Appends one folder item per entry below the item at `parent`.
void appendFolders(ZxItemModel* model, const QModelIndex& parent, const QFileInfoList& entries) {
    // An invalid index carries a null pointer, so the test below also covers a parent that does
    // not exist.
    auto* item = static_cast<ZxTreeItem*>(parent.internalPointer());
    if (entries.isEmpty() || !item) return;
    // Taken before the insertion, because the new rows start here: with 3 children and 2 entries,
    // rows 3 and 4 are filled.
    const int first = item->ChildCount();
    model->insertRows(first, int(entries.size()), parent);
    for (int i = 0; i < entries.size(); ++i)
        if (ZxTreeItem* c = item->Child(first + i)) {
            c->SetData(0, entries[i].fileName());
            c->SetImage(QString::fromLatin1(kFolderIcon));
        }
}

// The resolved path of a listed folder: its parent's resolved path and its name, unless it is a link.
QString resolvedChild(const QFileInfo& entry, const QString& parentResolved) {
    // A link can lead anywhere and has to be resolved on disk; a broken one gives an empty string,
    // which searchIn skips. For a real folder joining the strings saves that lookup.
    if (entry.isSymLink()) return entry.canonicalFilePath();
    return parentResolved + QLatin1Char('/') + entry.fileName();
}

// The recursive walk of GetIteratePath: each folder listed once with readdir, names only, a stat
// only for links and entries of unknown type. The same folders, order and paths as listing each
// folder with QDir::Dirs | QDir::NoDotAndDotDot.
struct FolderWalk {
    struct SubFolder {
        // The bytes as the file system gave them. System calls use these, because decoding to
        // QString and back need not reproduce an unusual name.
        QByteArray native;
        QString name;
        QString key;  // the name in lower case: QDir's default order
        bool link;
    };
    // Refers to the dialog's own selectedPaths, so the walk adds straight to the result.
    QList<QString>& out;
    QSet<QString> taken;          // paths selected before the walk
    std::vector<QString> onWalk;  // resolved folders the walk is inside
    int links;                    // how many of them were reached through a link
    void run(const QString& path, const QByteArray& native, const QString& resolved, bool viaLink);
    static bool listSubFolders(const QByteArray& native, std::vector<SubFolder>& out);
};

// Adds each sub-folder just before entering it, so parents precede their contents: a, a/b, a/b/c,
// d. A folder that cannot be opened ends its branch but stays in the list, since its parent has
// already added it.
void FolderWalk::run(const QString& path, const QByteArray& native, const QString& resolved, bool viaLink) {
    // The listing is complete and its directory closed before the recursion starts, so a deep tree
    // does not hold one open directory per level.
    std::vector<SubFolder> children;
    if (!listSubFolders(native, children)) return;
    onWalk.push_back(resolved);
    // The bool counts as 0 or 1, and the same amount is taken off at the end of this call.
    links += viaLink;
    // Only the walk's first folder can end with a '/' ("/" or "a//").
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    const QByteArray nativePrefix = native.endsWith('/') ? native : native + '/';
    for (const SubFolder& child : children) {
        const QString& name = child.name;
        QString childPath = prefix + name;
        // The walk's own paths are distinct; only a path selected before it can come twice.
        if (taken.isEmpty() || !taken.contains(childPath)) out.append(childPath);
        const QByteArray childNative = nativePrefix + child.native;
        QString childResolved;
        if (child.link) {
            // With a null buffer realpath allocates the result itself, which is why it is released
            // with free. On failure childResolved stays empty.
            if (char* real = ::realpath(childNative.constData(), nullptr)) {
                childResolved = QFile::decodeName(real);
                std::free(real);
            }
        } else {
            childResolved = resolved + QLatin1Char('/') + name;
        }
        // The path is already in the result at this point; the two tests only decide about going
        // deeper. A link a/b/up that leads back to a is therefore listed once but not entered,
        // which keeps the walk finite.
        if (childResolved.isEmpty()) continue;
        // Below real folders only, a real sub-folder's resolved path is longer than every one on the walk.
        if ((child.link || links > 0) && std::find(onWalk.cbegin(), onWalk.cend(), childResolved) != onWalk.cend())
            continue;
        run(childPath, childNative, childResolved, child.link);
    }
    links -= viaLink;
    // Only the folders between the start and the current one may be on the stack; left in place,
    // this entry would block a later link to the same folder from another branch.
    onWalk.pop_back();
}

// Fills out with the visible sub-folders and returns false only if the directory cannot be opened;
// an empty folder gives true and no entries.
bool FolderWalk::listSubFolders(const QByteArray& native, std::vector<SubFolder>& out) {
    DIR* dir = ::opendir(native.constData());
    if (!dir) return false;
    // Lets fstatat look names up relative to the open directory, so no full path has to be built
    // for each entry. The descriptor belongs to dir and is closed with it.
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;  // hidden, "." and ".."
        unsigned char type = e->d_type;
        struct stat st;
        if (type == DT_UNKNOWN) {
            // Not following links here is what lets a link be recognised as one; otherwise it
            // would be taken for its target and miss the loop check in run.
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            // Whatever is neither folder nor link becomes DT_REG, which both branches below
            // ignore.
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_LNK) {  // a link counts when it leads to a folder
            // Flags of 0 follow the link, so a broken link fails here and is skipped.
            if (::fstatat(fd, e->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode)) continue;
            out.push_back({QByteArray(e->d_name), {}, {}, true});
        } else if (type == DT_DIR) {
            out.push_back({QByteArray(e->d_name), {}, {}, false});
        }
    }
    ::closedir(dir);
    // Names are decoded and lowered once per entry, not again in each comparison of the sort.
    for (SubFolder& f : out) {
        f.name = QFile::decodeName(f.native);
        f.key = f.name.toLower();
    }
    // QDir's NoSort falls back to its default, Name | IgnoreCase; the same unstable sort of the same
    // directory order keeps names that differ only in case where QDir puts them.
    std::sort(out.begin(), out.end(), [](const SubFolder& a, const SubFolder& b) { return a.key.compare(b.key) < 0; });
    return true;
}

}  // namespace

ZxFileDialog::ZxFileDialog(DIALOG type, QWidget* parent) : QWidget(parent), dialogType(type) {
    readWriteTxt = new ReadWriteTxt;
    // The tree gets its places from InitFileTree, so the select widget does not list a folder first.
    selectWidget = new ZxFileSelectWidget(nullptr, false);
    selectWidget->SetPopUpWidgetModal(false);
    selectWidget->setFollowMouseMove(false);
    selectWidget->SetMouseHover(false);
    selectWidget->SetUnenableMoveParentWidget(false);
    selectWidget->SetMoveTopShowMax(false);

    // These pointers are borrowed from selectWidget, which the destructor deletes. They have to be
    // set before CustomFileDialog, InitFileTree and the connections below, which all use them.
    fileTree = selectWidget->fileTreeWidget_;
    fileListWidget = selectWidget->fileListShowWidget_;
    tableView = fileListWidget->tableView_;
    listView = fileListWidget->listView_;
    searchButton = selectWidget->searchPushButton_;
    searchEdit = selectWidget->searchLineEdit_;
    addressBar = selectWidget->addressBar_;
    cancelButton = selectWidget->cancelPushButton_;
    openButton = selectWidget->openPushButton_;
    filterCombo = selectWidget->fileNameCombox_;
    recursiveCheck = selectWidget->checkBox_;
    fileNameEdit = selectWidget->fileNameLineEdit_;
    fileModel = fileListWidget->model_;

    CustomFileDialog(type);
    fileNameEdit->installEventFilter(this);
    ReadRecentSearchPath();
    InitFileTree();

    connect(addressBar, &ZxCustomNaviAddress::openDir, this, &ZxFileDialog::ResponsePathChanged);
    connect(fileTree, &QAbstractItemView::clicked, this, &ZxFileDialog::RealTimeChanged);
    connect(fileListWidget, &ZxFileListShowWidget::CurrentPathChanged, this,
            &ZxFileDialog::ResponseListItemDoubleClickSlot);
    connect(fileListWidget, &ZxFileListShowWidget::DoubleClicked, this, &ZxFileDialog::OpenFileSlot);
    connect(searchButton, &QPushButton::clicked, this, &ZxFileDialog::SearchPushButtonSlot);
    connect(searchEdit, &QLineEdit::textChanged, this, &ZxFileDialog::SearchPushButtonSlot);
    connect(searchEdit, &QLineEdit::editingFinished, this, &ZxFileDialog::ResponseSearchLineEditFinish);
    connect(searchEdit, &MyLineEdit::foucusOutSignal, selectWidget, &ZxFileSelectWidget::RecentSearchHide);
    connect(openButton, &QPushButton::clicked, this, &ZxFileDialog::OpenFileSlot);
    connect(cancelButton, &QPushButton::clicked, this, &ZxFileDialog::closeDialogue);
    connect(selectWidget, &ZxFileSelectWidget::SendChangeFileNameCombox, this, &ZxFileDialog::FilterCatalog);
    selectWidget->SetEnableOptions(ZxTitleBase::CloseButton);
    connect(fileListWidget, &ZxFileListShowWidget::SendNewCommonUsedPath, this, &ZxFileDialog::NewCommonUsedPath);
    tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The connection belongs to the view's present selection model. A later setModel on the view
    // would install a new one, and selection changes would no longer arrive here.
    connect(tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZxFileDialog::ResponseSelectChanged);
    connect(listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZxFileDialog::ResponseSelectChanged);
    // After a stored folder is deleted the tree is rebuilt as a whole instead of removing a single
    // item.
    connect(fileListWidget, &ZxFileListShowWidget::SendDeletePath, this, &ZxFileDialog::InitFileTree);
}

ZxFileDialog::~ZxFileDialog() {
    // The pop-up has no parent: it goes with its dialog.
    delete selectWidget;
    delete readWriteTxt;
}

// Adapts the pop-up to one mode. The caption of the open button is more than decoration:
// OpenFileSlot compares it to decide what a click means, so a changed caption also changes
// behaviour.
void ZxFileDialog::CustomFileDialog(DIALOG type) {
    auto onlyFolders = [this] {
        // Hiding the combo box has a second effect: OpenFileSlot then works with an empty suffix.
        filterCombo->hide();
        fileNameEdit->setFixedSize(613, 28);
        fileModel->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    switch (type) {
    case OPEN:
        selectWidget->SetTitleText(tr("打开"));
        selectWidget->SetOpenFile(true);
        break;
    case OPEN_ONLY_DIR:
        selectWidget->SetTitleText(tr("打开"));
        selectWidget->SetOpenFile(true);
        onlyFolders();
        break;
    case SAVE:
        selectWidget->SetTitleText(tr("保存"));
        selectWidget->SetOpenFile(false);
        break;
    case SAVE_AS:
        selectWidget->SetTitleText(tr("另存为"));
        selectWidget->SetOpenFile(false);
        break;
    case ADD_PATH:
        selectWidget->SetTitleText(tr("添加路径"));
        selectWidget->SetADDPathFile();
        onlyFolders();
        break;
    case ADD_SCRIPT:
        selectWidget->SetTitleText(tr("添加脚本"));
        selectWidget->SetADDScript();
        break;
    case DATA_OUT_VAR:
        selectWidget->SetTitleText(tr("导出变量"));
        openButton->setText(tr("导出"));
        break;
    case DATA_OUT_WORKSPACE:
        selectWidget->SetTitleText(tr("保存工作区"));
        selectWidget->SetOpenFile(false);
        break;
    case DATA_OUT_WORKSPACE_VAR:
        selectWidget->SetTitleText(tr("导出变量"));
        selectWidget->SetOpenFile(false);
        break;
    case DATA_IN:
        selectWidget->SetTitleText(tr("导入数据"));
        openButton->setText(tr("导入"));
        break;
    }
}

QList<QString> ZxFileDialog::GetOpenPath(QString path, QList<QString> filters) {
    selectedPaths.clear();
    // Set to true only by OpenFileSlot, so every other way of closing the dialog counts as
    // cancelling.
    accepted = false;
    ClearAllItem();
    for (const QString& f : filters) AddComboxItem(f);
    selectWidget->ReadQss();
    if (!path.isEmpty()) {
        fileModel->setResolveSymlinks(true);
        // When openDir arrives from this, ResponsePathChanged sets currentPath but leaves
        // setRootPath to a timer, which cannot fire before the event loop runs.
        addressBar->openPath(path);
        // The folder is read while the window is being shown, not only once its loop runs.
        if (!currentPath.isEmpty()) fileModel->setRootPath(currentPath);
    }
    selectWidget->Exec();
    // The selection slot fills selectedPaths while the user browses, so after a cancel it may
    // still hold paths that must not be returned.
    if (!accepted) selectedPaths.clear();
    return selectedPaths;
}

QString ZxFileDialog::GetSavePath(QString fileName, QList<QString> filters, QString path) {
    savePath.clear();
    accepted = false;
    ClearAllItem();
    for (const QString& f : filters) AddComboxItem(f);
    // Without a path the dialog starts in the process's working directory.
    addressBar->openPath(path.isEmpty() ? QDir::currentPath() : path);
    selectWidget->ReadQss();
    // The name goes in after the folder has been opened, because ResponseSelectChanged rewrites
    // this field when a selection changes.
    fileNameEdit->setText(fileName);
    nameBackup = fileName;
    // With the whole name selected and focused, typing replaces the suggestion at once.
    fileNameEdit->selectAll();
    fileNameEdit->setFocus(Qt::OtherFocusReason);
    selectWidget->Exec();
    if (accepted) return savePath;
    savePath.clear();
    return QString();
}

QList<QString> ZxFileDialog::GetAddPath(QList<QString> filters) {
    selectedPaths.clear();
    accepted = false;
    ClearAllItem();
    for (const QString& f : filters) AddComboxItem(f);
    addressBar->openPath(QCoreApplication::applicationDirPath());
    selectWidget->Exec();
    // Only the first selected folder is expanded. Its sub-folders are added behind the paths
    // already chosen, which keep their places at the front.
    if (!accepted) selectedPaths.clear();
    else if (selectWidget->recursiveChecked_ && !selectedPaths.isEmpty()) GetIteratePath(selectedPaths.first());
    return selectedPaths;
}

void ZxFileDialog::GetIteratePath(QString folder) {
    // An empty canonical path means the folder does not exist, and selectedPaths then stays as it
    // is.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if (resolved.isEmpty()) return;
    // The set is a snapshot taken before the walk writes to the same list, so a sub-folder the
    // user had also selected does not appear twice.
    FolderWalk walk{selectedPaths, QSet<QString>(selectedPaths.cbegin(), selectedPaths.cend()), {}, 0};
    const QString path = QDir(folder).path();
    walk.run(path, QFile::encodeName(path), resolved, false);
}

void ZxFileDialog::ChangeTitleName(QString title) { selectWidget->SetTitleText(title); }

void ZxFileDialog::SetCheckBox(bool on) { selectWidget->SetCheckBox(on); }

void ZxFileDialog::AddComboxItem(QString text) { selectWidget->AddComboxItem(text); }

void ZxFileDialog::DeleteComboxItem(QString text) { selectWidget->DeleteComboxItem(text); }

void ZxFileDialog::ClearAllItem() { selectWidget->ClearAllItem(); }

void ZxFileDialog::Show() { selectWidget->show(); }

void ZxFileDialog::EnterPathQuick(QString path) { addressBar->setPath(path); }

QString ZxFileDialog::TransComboBoxTextToSuffix() { return zxfile::filterSuffix(filterCombo->currentText()); }

// Makes name filters apply to folders as well. With AllDirs the model lets every folder through
// whatever its name; with Dirs a folder has to match, which is what searchFiles needs.
void ZxFileDialog::TransAllDirToDir() {
    QDir::Filters f = fileModel->filter();
    if (!(f & QDir::AllDirs)) return;
    f &= ~QDir::Filters(QDir::AllDirs);
    fileModel->setFilter(f | QDir::Dirs);
}

// Reverses TransAllDirToDir: while browsing, folders have to stay reachable under a filter such as
// *.txt. Nothing happens if AllDirs is already set or if the model shows no folders at all.
void ZxFileDialog::TransDirToAllDir() {
    QDir::Filters f = fileModel->filter();
    if (!(f & QDir::Dirs) || (f & QDir::AllDirs)) return;
    f &= ~QDir::Filters(QDir::Dirs);
    fileModel->setFilter(f | QDir::AllDirs);
}

void ZxFileDialog::FilterCatalog(QString currentText) {
    const QString pattern = zxfile::filterPattern(currentText);
    // Comes before the new pattern so that the pattern restricts files only.
    TransDirToAllDir();
    fileModel->setNameFilters(QStringList{pattern});
}

void ZxFileDialog::ResponsePathChanged(QString path) {
    // Switching folders can change the selection, and ResponseSelectChanged then overwrites the
    // name field. The text is saved here and put back at the end for the save modes, so a typed
    // name survives browsing.
    nameBackup = fileNameEdit->text();
    TransDirToAllDir();
    currentPath = path;
    // Delayed until control is back in the event loop, so the views switch first. Passing this as
    // context cancels the call if the dialog is destroyed in the meantime, and path is captured by
    // value because the parameter is gone by then.
    QTimer::singleShot(0, this, [this, path] { fileModel->setRootPath(path); });
    const QModelIndex root = fileModel->index(path);
    listView->setRootIndex(root);
    tableView->setRootIndex(root);
    selectWidget->SetCurrentIndex(path);
    if (dialogType == SAVE || dialogType == SAVE_AS) fileNameEdit->setText(nameBackup);
}

void ZxFileDialog::ResponseListItemDoubleClickSlot(QString path) {
    nameBackup = fileNameEdit->text();
    currentPath = path;
    addressBar->openPath(currentPath);
    if (dialogType == SAVE || dialogType == SAVE_AS) fileNameEdit->setText(nameBackup);
}

// Rebuilds selectedPaths and the name field from the whole selection on each change, not from the
// difference the signal carries.
void ZxFileDialog::ResponseSelectChanged() {
    nameBackup = fileNameEdit->text();
    selectedPaths.clear();
    QString names;
    // Table and list each have a selection model of their own, so only the one on display is
    // asked.
    QAbstractItemView* view = tableView->isHidden() ? listView : tableView;
    const QModelIndexList picked = view->selectionModel()->selectedIndexes();
    for (const QModelIndex& index : picked) {
        // A selected table row yields one index per column; counting column 0 alone gives one path
        // per row.
        if (index.column() != 0) continue;
        const QString p = fileModel->filePath(index);
        if (!selectedPaths.contains(p)) selectedPaths.append(p);
        // With the recursive option on show only the paths are collected: names stays empty, and
        // neither dirIndex nor the button's caption changes.
        if (!recursiveCheck->isHidden()) continue;
        if (QFileInfo(p).isDir()) {
            dirSelected = true;
            if (dialogType == ADD_SCRIPT || dialogType == DATA_IN) selectWidget->SetOpenFile(true);
            // Kept as a persistent index because it is used later, in OpenFileSlot; a plain
            // QModelIndex could go stale once the model's rows change.
            dirIndex = QPersistentModelIndex(index);
        } else {
            names += fileModel->data(index, Qt::DisplayRole).toString() + QLatin1Char(';');
            // Brings back the accepting caption after a folder was selected, so that OpenFileSlot
            // takes the next click as a choice of files.
            if (dialogType == DATA_IN) openButton->setText(tr("导入"));
            else if (dialogType == ADD_SCRIPT) openButton->setText(tr("添加"));
            dirSelected = false;
        }
    }
    // Removes the last separator: "a.m;b.m;" becomes "a.m;b.m". On an empty string chop does
    // nothing.
    names.chop(1);
    // Selecting a folder as the target must not wipe the name typed for the file. With several
    // items selected, dirSelected reflects the last one handled.
    if ((dialogType == SAVE || dialogType == SAVE_AS) && dirSelected) names = nameBackup;
    fileNameEdit->setText(names);
}

// Handles the open button, Enter in the name field and a double click reported by the list. It
// either enters a folder and leaves the dialog open, or stores the result and closes.
void ZxFileDialog::OpenFileSlot() {
    const QString dirPath = dirIndex.isValid() ? fileModel->filePath(dirIndex) : QString();
    // Translated in selectWidget's context, as in ShowFileName and acceptCaption; the comparisons
    // below need exactly the text the button shows.
    const QString open = selectWidget->tr("打开");
    // In these two modes the open caption means that a folder is selected, so the click goes into
    // it and nothing is accepted yet.
    if ((dialogType == ADD_SCRIPT || dialogType == DATA_IN) && openButton->text() == open) {
        addressBar->openPath(dirPath);
        return;
    }
    savePath.clear();
    // Must be set before closeDialogue, since the functions waiting in Exec read it as soon as
    // they continue.
    accepted = true;
    const QString suffix = filterCombo->isHidden() ? QString() : TransComboBoxTextToSuffix();
    const QString name = fileNameEdit->text().isEmpty() ? fileNameEdit->placeholderText() : fileNameEdit->text();
    const QString folder = addressBar->getPath();
    if (openButton->text() != open) {
        // A selected folder takes precedence over the one in the address bar: with /data open and
        // its sub-folder b selected, the base is /data/b.
        const QString base = !dirPath.isEmpty() && QFileInfo(dirPath).isDir() ? dirPath : folder;
        savePath = zxfile::saveTarget(base, name, suffix);
    } else if (dialogType == OPEN_ONLY_DIR) {
        // Stays empty if no folder was selected, and the check further down then adds nothing.
        savePath = dirPath;
    }
    // Importing and adding scripts return the selected files; the name field, which then holds
    // their names joined by ";", names a file only when nothing is selected.
    const bool picksFiles = dialogType == ADD_SCRIPT || dialogType == DATA_IN;
    if (picksFiles && !selectedPaths.isEmpty()) savePath.clear();
    // Keeps empty strings and duplicates out of the returned list.
    if (!savePath.isEmpty() && !selectedPaths.contains(savePath)) selectedPaths.append(savePath);
    closeDialogue();
}

// Depends on the title currently shown, so a title set through ChangeTitleName can change the
// caption.
QString ZxFileDialog::acceptCaption() const {
    return selectWidget->GetTitleText() == tr("打开文件") ? selectWidget->tr("打开") : selectWidget->tr("保存");
}

void ZxFileDialog::ShowFileName(const QModelIndex& index) {
    if (fileModel->isDir(index)) {
        dirSelected = true;
        openButton->setText(selectWidget->tr("打开"));
        return;
    }
    fileNameEdit->setText(fileModel->data(index, Qt::DisplayRole).toString());
    openButton->setText(acceptCaption());
    dirSelected = false;
}

void ZxFileDialog::responseSlots(QString path) {
    if (dirSelected) openButton->setText(acceptCaption());
    else emit OpenFilePath(path);
}

// Serves both accepting and cancelling; only the accepted flag tells the two apart afterwards.
void ZxFileDialog::closeDialogue() {
    selectWidget->close();
    selectWidget->RecentSearchHide();
}

bool ZxFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileNameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Returning true
        // consumes the key, so the line edit does not handle it a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenFileSlot();
            return true;
        }
    }
    return false;
}

// ---- navigation tree

void ZxFileDialog::InitFileTree() {
    ZxItemModel* model = fileTree->itemModel;
    // This function also runs again whenever a stored folder is deleted, so it has to start from
    // an empty model.
    model->ClearData();
    model->iconMode = 2;
    model->SetRootItemData(QString());
    struct Place {
        const char* text;
        const char* image;
    };
    // The order here is the row order in the tree, and the code after the loop relies on 此电脑 being
    // row 1. The table is built once, so it holds marked source texts, and tr looks up the
    // translation on each run.
    static const Place places[] = {
        {QT_TR_NOOP("桌面"), ":/src/icon_syspopup_desktop_normal_16.svg"},
        {QT_TR_NOOP("此电脑"), ":/src/icon_syspopup_computer_normal_16.svg"},
        {QT_TR_NOOP("当前安装目录"), ":/src/icon_syspopup_disk_normal_16.png"},
    };
    for (const Place& p : places) {
        auto* item = new ZxTreeItem;
        item->SetData(0, tr(p.text));
        item->SetImage(QString::fromLatin1(p.image));
        model->AppendTopLevelItem(item);
    }
    appendFolders(model, model->index(1, 0), subFolders(QDir::rootPath()));

    // Collects the stored folders that still exist. Each is shown by its last name only, so
    // /data/work appears as work.
    QStringList kept;
    for (const QString& line : readWriteTxt->ReadTxt(WHOLE_COMON_USED_PATH)) {
        if (!IsValidPath(line)) continue;
        NewCommonUsedPath(line.section(QLatin1Char('/'), -1), line);
        kept.append(line);
    }
    if (!WHOLE_COMON_USED_PATH.isEmpty()) {
        // Writing the file anew from kept removes the folders that are gone, so they are not
        // checked again next time.
        readWriteTxt->ClearTxt(WHOLE_COMON_USED_PATH);
        for (const QString& line : kept) readWriteTxt->WriteTxt(WHOLE_COMON_USED_PATH, line);
    }
    fileTree->setExpandsOnDoubleClick(true);
    // The function can run several times for one tree; without UniqueConnection each run would add
    // another call per expansion.
    connect(fileTree, &QTreeView::expanded, this, &ZxFileDialog::ResponseForItemExpanded, Qt::UniqueConnection);
}

// Top-level items are unique by text, because TransPathToSystemPath has nothing but that text to
// find a stored folder again.
void ZxFileDialog::NewCommonUsedPath(QString fileName, QString) {
    ZxItemModel* model = fileTree->itemModel;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->GetTopLevelItem(r)->Data(0).toString() == fileName) return;
    model->AppendTopLevelItem(commonItem(fileName));
}

bool ZxFileDialog::IsValidPath(QString path) { return !path.isEmpty() && QFile::exists(path); }

// Turns a tree path such as /此电脑/usr/lib into a path on disk, here /usr/lib. The text before the
// first slash is empty, so parts[1] is the top-level label, and an unknown label gives an empty
// string.
QString ZxFileDialog::TransPathToSystemPath(QString treePath) {
    const QStringList parts = treePath.split(QLatin1Char('/'));
    if (parts.size() < 2) return QString();
    const QString top = parts[1];
    if (top == tr("此电脑")) {
        if (parts.size() <= 2) return QStringLiteral("/");
        return QString(treePath).remove(QLatin1Char('/') + top);
    }
    if (top == tr("当前安装目录")) {
        // Skips the slash and the label: for /当前安装目录/bin that is 1 + 6 characters, which leaves
        // /bin.
        return QCoreApplication::applicationDirPath() + treePath.mid(1 + top.size());
    }
    // Folders below a place keep the rest of the tree path, so a sub-folder opens itself.
    const QString rest = treePath.mid(1 + top.size());
    if (top == tr("桌面")) return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + rest;
    const QStringList lines = readWriteTxt->ReadTxt(WHOLE_COMON_USED_PATH);
    // Searches from the end, so the line stored last wins when two folders share their last name.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].section(QLatin1Char('/'), -1) == top) return lines[i] + rest;
    return QString();
}

void ZxFileDialog::RealTimeChanged(QModelIndex index) {
    nameBackup = fileNameEdit->text();
    auto* item = static_cast<ZxTreeItem*>(index.internalPointer());
    if (!item) return;
    const QString path = TransPathToSystemPath(item->GetPath());
    // An earlier search may have left the model matching folders against its pattern; this lets
    // all of them through again.
    TransDirToAllDir();
    if (path != QLatin1String("/")) {
        fileModel->setResolveSymlinks(true);
        fileModel->setReadOnly(false);
        fileListWidget->SetPathShow(path);
        addressBar->openPath(path);
    } else {
        fileListWidget->SetPathShow(QDir::rootPath());
        addressBar->openPath(QDir::rootPath());
    }
    if (dialogType == SAVE || dialogType == SAVE_AS) fileNameEdit->setText(nameBackup);
}

// Loads the tree one level ahead: the expanded item's children already exist, and each of them now
// gets its own sub-folders, so it can be expanded in turn.
void ZxFileDialog::ResponseForItemExpanded(const QModelIndex& index) {
    auto* item = static_cast<ZxTreeItem*>(index.internalPointer());
    if (!item) return;
    const QString text = item->Data(0).toString();
    // The grandparent test singles out top-level items, so a deeper folder that merely has the
    // same text as one of these places is still loaded.
    if (!item->parentItem || (item->parentItem->parentItem == nullptr &&
                              (text == tr("此电脑") || text == tr("当前安装目录"))))
        return;
    const QString folder = TransPathToSystemPath(item->GetPath());
    if (folder.isEmpty()) return;
    // Entry i is taken to be child i, which holds as long as the folder lists the same names as
    // when its children were added.
    const QFileInfoList entries = subFolders(folder + QLatin1Char('/'));
    ZxItemModel* model = fileTree->itemModel;
    for (int i = 0; i < entries.size(); ++i) {
        ZxTreeItem* child = item->Child(i);
        // Children that were filled earlier are passed over, otherwise expanding the item again
        // would add their folders twice.
        if (!child || child->ChildCount() > 0) continue;
        // absolutePath gives the containing folder without the entry's own name, so the name is
        // added here.
        appendFolders(model, model->index(i, 0, index),
                      subFolders(entries[i].absolutePath() + QLatin1Char('/') + entries[i].fileName()));
    }
}

// ---- search

void ZxFileDialog::searchFiles(const QModelIndex&, const QString& searchString) {
    if (!fileModel) return;
    TransAllDirToDir();
    const QString suffix = TransComboBoxTextToSuffix();
    // For the text ab and a suffix of .txt the pattern is *ab*.txt. This narrows what the model
    // shows and does not walk sub-folders, unlike SearchFilePath.
    fileModel->setNameFilters(QStringList{QLatin1Char('*') + searchString + QLatin1Char('*') + suffix});
}

void ZxFileDialog::SearchPushButtonSlot() {
    const QModelIndex root = fileModel->setRootPath(currentPath);
    const QString text = searchEdit->text();
    if (!text.isEmpty()) {
        // The slot also runs on every change of the text. Storing only on a button click keeps the
        // partial inputs a, ab and abc out of the history.
        if (sender() == searchButton) readWriteTxt->WriteTxt(WHOLE_SEARCH_PATH, text);
        ReadRecentSearchPath();
        searchFiles(root, text);
    } else if (!filterCombo->currentText().isEmpty()) {
        // Once the search text is cleared, the pattern of the chosen file type takes over again.
        FilterCatalog(filterCombo->currentText());
    }
}

void ZxFileDialog::ResponseSearchLineEditFinish() {
    const QModelIndex root = fileModel->setRootPath(currentPath);
    const QString text = searchEdit->text();
    // QLineEdit reports the end of editing on Enter and on loss of focus. By then textChanged has
    // already filtered the list, so storing the text is the main addition here.
    readWriteTxt->WriteTxt(WHOLE_SEARCH_PATH, text);
    ReadRecentSearchPath();
    if (text.isEmpty()) fileListWidget->SetPathShow(currentPath);
    searchFiles(root, text);
}

void ZxFileDialog::ReadRecentSearchPath() {
    const QStringList lines = readWriteTxt->ReadTxt(WHOLE_SEARCH_PATH);
    QStringList newestFirst;
    // Goes backwards from the last line and stops after 10: of 12 lines, indexes 11 down to 2 are
    // taken. The index is signed, so the loop also ends properly for an empty file.
    for (qsizetype i = lines.size() - 1; i >= 0 && newestFirst.size() < 10; --i) newestFirst.append(lines[i]);
    selectWidget->SetRecentSearches(std::move(newestFirst));
}

ZxList* ZxFileDialog::RecentSearchList() { return selectWidget->RecentSearchList(); }

void ZxFileDialog::SearchFilePath(const QString& folder, const QString& name) {
    QSet<QString> onWalk;
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist is not searched, though the address bar is still asked to open
    // it. Matches are added behind whatever searchResults already holds.
    if (!resolved.isEmpty()) searchIn(folder, resolved, name, onWalk);
    addressBar->openPath(folder);
}

// Walks depth first for entries whose name equals name exactly, including case. onWalk holds the
// resolved folders from the start down to the current one.
void ZxFileDialog::searchIn(const QString& folder, const QString& resolved, const QString& name,
                            QSet<QString>& onWalk) {
    onWalk.insert(resolved);
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::LocaleAware);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == name) {
            // Records the folder that contains the match, so /a/b/x.txt is stored as /a/b. The
            // continue means that a matching folder is not searched itself.
            searchResults.append({entry.path(), QString::fromLatin1(kFolderIcon)});
            continue;
        }
        if (!entry.isDir()) continue;
        // Comparing resolved paths catches a link that leads back to a folder on the walk, which
        // would otherwise recurse without end.
        const QString childResolved = resolvedChild(entry, resolved);
        if (!childResolved.isEmpty() && !onWalk.contains(childResolved))
            searchIn(entry.filePath(), childResolved, name, onWalk);
    }
    // Taken out on the way back, so the same folder can still be searched when a link in another
    // branch leads to it.
    onWalk.remove(resolved);
}

// ---- entry points

ZxFileDialog* ZxPublicFileDialog::zxOpenFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxOpenOnlyDirDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxSaveFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxSaveAsFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxAddPathFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxAddScriptFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxDataOutVarFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxDataOutWorkSpaceFileDialog = nullptr;
ZxFileDialog* ZxPublicFileDialog::zxDataInFileDialog = nullptr;

namespace {

// Each slot holds at most one dialog, which stays alive after its result was returned. The next
// request for that slot deletes it, so a pointer obtained earlier must not be used after that.
ZxFileDialog* replace(ZxFileDialog*& slot, DIALOG mode) {
    if (slot) {
        slot->closeDialogue();
        delete slot;
        // Keeps the static member from pointing at the deleted dialog while the new one is being
        // constructed.
        slot = nullptr;
    }
    slot = new ZxFileDialog(mode, nullptr);
    return slot;
}

}  // namespace

ZxFileDialog* ZxPublicFileDialog::GetInstanceOpen(QString title) {
    ZxFileDialog* d = replace(zxOpenFileDialog, OPEN);
    // An empty title keeps the one CustomFileDialog chose for the mode.
    if (!title.isEmpty()) d->ChangeTitleName(title);
    return d;
}
ZxFileDialog* ZxPublicFileDialog::GetInstanceOpenOnlyDir() { return replace(zxOpenOnlyDirDialog, OPEN_ONLY_DIR); }
ZxFileDialog* ZxPublicFileDialog::GetInstanceSave() { return replace(zxSaveFileDialog, SAVE); }
ZxFileDialog* ZxPublicFileDialog::GetInstanceSaveAs() { return replace(zxSaveAsFileDialog, SAVE_AS); }
ZxFileDialog* ZxPublicFileDialog::GetInstanceAddPath() { return replace(zxAddPathFileDialog, ADD_PATH); }
ZxFileDialog* ZxPublicFileDialog::GetInstanceAddScript() { return replace(zxAddScriptFileDialog, ADD_SCRIPT); }
ZxFileDialog* ZxPublicFileDialog::GetInstanceDataOutVar() { return replace(zxDataOutVarFileDialog, DATA_OUT_VAR); }
ZxFileDialog* ZxPublicFileDialog::GetInstanceDataOutWorkSpace(int withVariables) {
    // Both variants share one slot, so asking for one also destroys a dialog of the other.
    return replace(zxDataOutWorkSpaceFileDialog, withVariables != 0 ? DATA_OUT_WORKSPACE_VAR : DATA_OUT_WORKSPACE);
}
ZxFileDialog* ZxPublicFileDialog::GetInstanceDataIn() { return replace(zxDataInFileDialog, DATA_IN); }

QStringList ZxPublicFileDialog::GetOpenPath(QString path, QStringList filters, QString title) {
    // The paths are returned by value, so the caller's list stays valid when the dialog is
    // replaced later.
    return GetInstanceOpen(title)->GetOpenPath(path, filters);
}
QStringList ZxPublicFileDialog::GetOpenOnlyDirPath(QString path, QStringList filters) {
    return GetInstanceOpenOnlyDir()->GetOpenPath(path, filters);
}
QString ZxPublicFileDialog::GetSavePath(QString fileName, QStringList filters, QString path) {
    return GetInstanceSave()->GetSavePath(fileName, filters, path);
}
QString ZxPublicFileDialog::GetSaveAsPath(QString fileName, QStringList filters, QString path) {
    return GetInstanceSaveAs()->GetSavePath(fileName, filters, path);
}
QStringList ZxPublicFileDialog::GetAddPath(QStringList filters, bool recursive) {
    ZxFileDialog* d = GetInstanceAddPath();
    // Has to come before GetAddPath, which returns only after the dialog has closed and by then
    // has already read the option.
    d->SetCheckBox(recursive);
    return d->GetAddPath(filters);
}
QStringList ZxPublicFileDialog::GetAddScriptPath(QStringList filters) {
    return GetInstanceAddScript()->GetAddPath(filters);
}
QString ZxPublicFileDialog::GetDataOutVarPath(QString fileName, QStringList filters) {
    // An empty path makes GetSavePath start in the working directory.
    return GetInstanceDataOutVar()->GetSavePath(fileName, filters, QString());
}
QString ZxPublicFileDialog::GetDataOutWorkSpacePath(QString fileName, QStringList filters, int withVariables) {
    return GetInstanceDataOutWorkSpace(withVariables)->GetSavePath(fileName, filters, QString());
}
QStringList ZxPublicFileDialog::GetDataInPath(QString path, QStringList filters) {
    return GetInstanceDataIn()->GetOpenPath(path, filters);
}

// Takes UTF-8; null clears the path, and InitFileTree then skips rewriting the file. A dialog that
// already exists keeps its tree until InitFileTree runs again.
void ZxPublicFileDialog::SetCommonUsedPath(const char* path) {
    WHOLE_COMON_USED_PATH = path ? QString::fromUtf8(path) : QString();
}
// Unlike the stored folders, this path is also read again with each search, so a change reaches
// dialogs that already exist.
void ZxPublicFileDialog::SetSearchPath(const char* path) {
    WHOLE_SEARCH_PATH = path ? QString::fromUtf8(path) : QString();
}
