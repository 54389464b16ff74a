/*
 * Shows one folder as a table or as an icon grid and lets the user open, create, rename, copy,
 * paste and delete entries. Both views share one model and one root folder; switching mode only
 * hides one and shows the other, and most commands work on whichever view is not hidden. Commands
 * arrive from the context menu, from window shortcuts or from the owner, and signals report
 * navigation, deletion and newly saved paths. Copy leaves both remembered indexes and clipboard
 * text behind, and Paste needs the two together.
 */
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/zx_file_list.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextStream>

ZxFileListShowWidget::ZxFileListShowWidget(QWidget* parent) : QWidget(parent) {
    // Styled before its children exist: each is polished once, when first shown.
    SetStyle();
    SetupUi();
}

ZxFileListShowWidget::~ZxFileListShowWidget() {
    // The views go before the model and delegate they use.
    delete tableView_;
    delete listView_;
    tableView_ = nullptr;
    listView_ = nullptr;
}

// Builds the model first, since the delegate and both views take it. The views start in table
// mode, with the icon view hidden.
void ZxFileListShowWidget::SetupUi() {
    model_ = new ZxFileListShowModel(this);
    // Entries that fail a name filter are left out of the listing instead of being shown greyed
    // out.
    model_->setNameFilterDisables(false);
    // AllDirs lists folders whatever the name filters say, so a filter such as *.m still leaves
    // the way into subfolders open.
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // A read-only model would refuse the setData call by which the delegate renames.
    model_->setReadOnly(false);

    listView_ = new QListView(this);
    listView_->setObjectName(QStringLiteral("listView_"));
    listView_->setSpacing(5);
    tableView_ = new CustomTableView(this);
    tableView_->setObjectName(QStringLiteral("tableView_"));

    delegate_ = new FileSystemShowDelegate(model_, this);
    listView_->setItemDelegate(delegate_);
    tableView_->setItemDelegate(delegate_);

    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(tableView_);
    layout_->addWidget(listView_);
    listView_->hide();

    menu_ = new QMenu(this);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(listView_),
                                    static_cast<QAbstractItemView*>(tableView_)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The lambda carries the view along because the position is relative to that view's
        // viewport and ShowContextMenu must look up the entry there.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { ShowContextMenu(view, pos); });
    }
    tableView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableMode_ = true;
    setAcceptDrops(true);

    listView_->setModel(model_);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setAcceptDrops(true);
    listView_->setDragEnabled(true);
    listView_->setDropIndicatorShown(true);
    listView_->setDragDropMode(QAbstractItemView::DragDrop);
    listView_->setAlternatingRowColors(false);
    listView_->setViewMode(QListView::IconMode);
    listView_->setMovement(QListView::Snap);
    listView_->setResizeMode(QListView::Adjust);
    // With this set the view may measure one item and use the result for the rest. It holds
    // because the model gives the same 80 by 80 size hint for each entry.
    listView_->setUniformItemSizes(true);
    listView_->setFrameShape(QFrame::NoFrame);

    tableView_->setModel(model_);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_->setAcceptDrops(true);
    tableView_->setDragEnabled(true);
    tableView_->setDropIndicatorShown(true);
    tableView_->setDragDropMode(QAbstractItemView::DragDrop);
    tableView_->setShowGrid(false);
    tableView_->verticalHeader()->hide();
    // Without clicks or moves the columns keep the order the model's data() and headerData()
    // assume; the user can still drag their widths.
    tableView_->horizontalHeader()->setSectionsClickable(false);
    tableView_->horizontalHeader()->setSectionsMovable(false);
    tableView_->setFrameShape(QFrame::NoFrame);
    tableView_->setWordWrap(false);
    // Widths for name, date, type and size, 588 pixels in total. They can be set only after
    // setModel, because the header has no sections before that.
    const int widths[] = {226, 159, 120, 83};
    for (int c = 0; c < 4; ++c) tableView_->setColumnWidth(c, widths[c]);
    tableView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tableView_->horizontalHeader()->setStyleSheet(QStringLiteral("background-color:#FFFFFF;"));
    tableView_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);

    // setModel gives a view a new selection model, so these connections have to follow it; made
    // earlier, they would hang on an object no longer in use.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(listView_),
                                    static_cast<QAbstractItemView*>(tableView_)}) {
        connect(view, &QAbstractItemView::doubleClicked, this, &ZxFileListShowWidget::OnListViewDoubleClicked);
        // With nothing selected, the shown folder is current.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [view](const QItemSelection& selected, const QItemSelection&) {
                    // CreateFolder takes its parent folder from the current index, which is why
                    // the root becomes current here. NoUpdate leaves the selection untouched, and
                    // DeleteRow refuses to act on the root.
                    if (selected.isEmpty())
                        view->selectionModel()->setCurrentIndex(view->rootIndex(), QItemSelectionModel::NoUpdate);
                });
    }

    const struct {
        QKeySequence keys;
        void (ZxFileListShowWidget::*slot)();
    } shortcuts[] = {{QKeySequence(Qt::Key_Delete), &ZxFileListShowWidget::DeleteRow},
                     {QKeySequence(Qt::CTRL | Qt::Key_C), &ZxFileListShowWidget::Copy},
                     {QKeySequence(Qt::CTRL | Qt::Key_V), &ZxFileListShowWidget::Paste}};
    for (const auto& s : shortcuts) {
        auto* shortcut = new QShortcut(s.keys, this);
        // Window context makes the keys work while the focus is in another widget of the same
        // window, such as the folder tree.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, s.slot);
    }
}

// Creates the menu's actions once; they are made together, so testing the first is enough. Each
// row holds the address of the member that receives its action. The key texts given here bind
// nothing: the working shortcuts are set up in SetupUi.
void ZxFileListShowWidget::MakeMenuRows() {
    if (newAction_) return;
    struct Row {
        const char* text;
        QString right;
        CustomAction** action;
        void (ZxFileListShowWidget::*slot)();
    };
    const Row rows[] = {
        {QT_TR_NOOP("新建"), QString(), &newAction_, &ZxFileListShowWidget::CreateFolder},
        {QT_TR_NOOP("重命名"), QString(), &renameAction_, &ZxFileListShowWidget::Rename},
        {QT_TR_NOOP("复制"), QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText), &copyAction_,
         &ZxFileListShowWidget::Copy},
        {QT_TR_NOOP("粘贴"), QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText), &pasteAction_,
         &ZxFileListShowWidget::Paste},
        {QT_TR_NOOP("删除"), QStringLiteral("Delete"), &deleteAction_, &ZxFileListShowWidget::DeleteRow},
        {QT_TR_NOOP("保存为常用路径"), QString(), &saveCommonPathAction_, &ZxFileListShowWidget::SaveCommonUsedPath},
    };
    for (const Row& r : rows) {
        *r.action = new CustomAction(tr(r.text), r.right, nullptr, 24);
        (*r.action)->setParent(this);
        connect(*r.action, &QAction::triggered, this, r.slot);
    }
}

void ZxFileListShowWidget::SetStyle() {
    QFile file(QStringLiteral(":/zx_file_list_show_widget.css"));
    if (!file.open(QIODevice::ReadOnly)) return;
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

// Tests isHidden and not isVisible, because before the window is first shown neither view is
// visible while the explicit hide already tells them apart. If both are hidden it still returns
// the icon view, so DeleteRow checks that case itself.
QAbstractItemView* ZxFileListShowWidget::visibleView() const {
    if (!tableView_->isHidden()) return tableView_;
    return listView_;
}

void ZxFileListShowWidget::ShowContextMenu(QAbstractItemView* view, const QPoint& pos) {
    const QModelIndex at = view->indexAt(pos);
    if (at.isValid()) {
        SetMenuMode(false);
        // Has to come after SetMenuMode, which creates the action and enables it for any entry;
        // this narrows it to folders.
        saveCommonPathAction_->setEnabled(model_->isDir(at));
    } else {
        SetMenuMode(true);
    }
    // The rows are made and join the menu on its first use, which a dialog closed without a
    // context menu never needs.
    if (menu_->actions().isEmpty())
        for (QAction* a : {newAction_, renameAction_, copyAction_, pasteAction_, deleteAction_, saveCommonPathAction_})
            menu_->addAction(a);
    menu_->exec(view->viewport()->mapToGlobal(pos));
}

// Sets which commands make sense. On empty space only creating and pasting are enabled; on an
// entry those two are off and renaming, copying, deleting and saving the path are on.
void ZxFileListShowWidget::SetMenuMode(bool emptySpace) {
    MakeMenuRows();
    newAction_->setEnabled(emptySpace);
    renameAction_->setEnabled(!emptySpace);
    copyAction_->setEnabled(!emptySpace);
    pasteAction_->setEnabled(emptySpace);
    deleteAction_->setEnabled(!emptySpace);
    saveCommonPathAction_->setEnabled(!emptySpace);
}

// Moves both views, the hidden one too, so that switching mode keeps the folder. It emits nothing,
// so an owner that sets the path gets no CurrentPathChanged back.
void ZxFileListShowWidget::SetPathShow(QString path) {
    model_->setRootPath(path);
    const QModelIndex root = model_->index(path);
    listView_->setRootIndex(root);
    tableView_->setRootIndex(root);
}

void ZxFileListShowWidget::SetCurrentIndex(QString path) {
    if (path.isEmpty()) return;
    // Current, not selected: a folder made current is no choice of the user's.
    visibleView()->selectionModel()->setCurrentIndex(model_->index(path), QItemSelectionModel::NoUpdate);
}

// Folders are entered here and announced with their path. For other entries only DoubleClicked
// goes out, without a path.
void ZxFileListShowWidget::OnListViewDoubleClicked(const QModelIndex& index) {
    const QString path = model_->filePath(index);
    if (QFileInfo(path).isDir()) {
        model_->setResolveSymlinks(true);
        model_->setReadOnly(false);
        SetPathShow(path);
        emit CurrentPathChanged(path);
    } else {
        emit DoubleClicked();
    }
}

// Keeps the hidden view, the model's mode and tableMode_ in step; SetListShow is its mirror image.
void ZxFileListShowWidget::SetTableShow() {
    listView_->hide();
    tableView_->show();
    model_->SetTableOrListMode(true);
    tableMode_ = true;
}

void ZxFileListShowWidget::SetListShow() {
    listView_->show();
    tableView_->hide();
    model_->SetTableOrListMode(false);
    tableMode_ = false;
}

// Makes the path current so that CreateFolder uses it as parent. An empty path changes nothing,
// and the index already current is used.
void ZxFileListShowWidget::CreatFileAtPath(QString path) {
    SetCurrentIndex(path);
    CreateFolder();
}

void ZxFileListShowWidget::CreateFolder() {
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(tableView_),
                                    static_cast<QAbstractItemView*>(listView_)}) {
        if (view->isHidden()) continue;
        const QModelIndex current = view->currentIndex();
        if (!current.isValid()) continue;
        // The slash is part of the translated text, so a translation must keep it or the new name
        // would be glued to the parent's.
        const QString base = QFileInfo(model_->filePath(current)).absoluteFilePath() + tr("/新建文件夹");
        const QString name =
            zxfile::numberedName(base, [](const QString& candidate) { return QFileInfo::exists(candidate); });
        QDir().mkdir(name);
        const QModelIndex made = model_->index(name);
        // If mkdir failed, the path does not exist and the model has no index for it, so no editor
        // is opened.
        if (!made.isValid()) continue;
        view->scrollTo(made);
        view->edit(made);
        if (QWidget* editor = view->indexWidget(made)) editor->setContextMenuPolicy(Qt::NoContextMenu);
        // Editors opened by edit() are children of the viewport; this turns off the line edit's
        // own context menu.
        for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>())
            editor->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void ZxFileListShowWidget::Rename() {
    QAbstractItemView* view = visibleView();
    QModelIndex current = view->currentIndex();
    if (!current.isValid()) return;
    // The current cell may lie in the date, type or size column, but the delegate renames through
    // column 0 only.
    if (view == tableView_ && current.column() != 0) current = current.sibling(current.row(), 0);
    view->edit(current);
    for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>())
        editor->setContextMenuPolicy(Qt::NoContextMenu);
}

void ZxFileListShowWidget::DeleteRow() {
    const int answer = ZxMessageBox::information(tr("提示"), tr("是否删除所选文件？删除后将无法找回！"),
                                                 ZxMessageBoxSatus::INFORMATION, true, true, false);
    if (answer != 0) return;
    if (tableView_->isHidden() && listView_->isHidden()) return;
    QAbstractItemView* view = visibleView();
    const QModelIndex current = view->currentIndex();
    // Guards the shown folder itself, which is current when nothing is picked. The second test
    // compares column 0 because the current index may sit in another column.
    if (!current.isValid() || current == view->rootIndex() ||
        current.siblingAtColumn(0) == view->rootIndex().siblingAtColumn(0))
        return;
    const QString path = model_->filePath(current);
    const QFileInfo info(path);
    // A link is removed itself, never the folder it names.
    if (info.isDir() && !info.isSymLink()) QDir(path).removeRecursively();
    else QFile::remove(path);
    emit SendDeletePath();
}

void ZxFileListShowWidget::Copy() {
    copiedItems_.clear();
    QAbstractItemView* view = visibleView();
    // A selected table row covers four cells, so two chosen files would give eight indexes;
    // selectedRows(0) gives one for each row.
    const QModelIndexList picked = view == tableView_ ? view->selectionModel()->selectedRows(0)
                                                      : view->selectionModel()->selectedIndexes();
    // Persistent indexes follow their entries when the model inserts or removes rows and turn
    // invalid once an entry is gone, which Paste tests.
    for (const QModelIndex& i : picked) copiedItems_.append(QPersistentModelIndex(i));
    QStringList lines;
    for (const QPersistentModelIndex& i : copiedItems_) lines.append(model_->fileInfo(i).absoluteFilePath());
    auto* data = new QMimeData;
    data->setText(lines.join(QLatin1Char('\n')));
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void ZxFileListShowWidget::Paste() {
    if (copiedItems_.isEmpty()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText()) return;
    // Splitting at either character and skipping empty parts handles both line endings: a\r\nb
    // gives a and b, with no blank path between.
    const QStringList sources =
        data->text().split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QPersistentModelIndex& item : copiedItems_) {
        if (!item.isValid()) continue;
        const QFileInfo info = model_->fileInfo(item);
        const QString target = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        for (const QString& source : sources)
            QFile::copy(source, target + QLatin1Char('/') + zxfile::copyName(QFileInfo(source).fileName()));
    }
}

void ZxFileListShowWidget::SaveCommonUsedPath() {
    const QModelIndex current = visibleView()->currentIndex();
    if (!current.isValid()) return;
    const QString name = model_->data(current.siblingAtColumn(0), Qt::DisplayRole).toString();
    const QFileInfo info = model_->fileInfo(current);
    const QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // ReadWrite creates the file when it does not exist yet, so the first save finds no lines and
    // goes on to write.
    QFile file(WHOLE_COMON_USED_PATH);
    if (file.open(QIODevice::ReadWrite | QIODevice::Text)) {
        QTextStream in(&file);
        // Saved folders are told apart by their last path part: if D:/work/data is stored, another
        // folder named data is not added and no signal goes out.
        while (!in.atEnd())
            if (in.readLine().section(QLatin1Char('/'), -1) == name) return;
        // Closed before WriteTxt is given the same path, so that two handles are not open on it at
        // once.
        file.close();
    }
    if (ReadWriteTxt().WriteTxt(WHOLE_COMON_USED_PATH, dir)) emit SendNewCommonUsedPath(name, dir);
}
