/*
 * Provides the parts a file listing is built from: a file system model with its own columns, texts
 * and icons, delegates for row tinting and in-place renaming, and a line edit that reports clicks
 * and focus loss. Views ask the model for each cell, and its icons come through a pixmap cache
 * keyed by path and size. SetTableOrListMode switches alignment and icon size. A rename runs from
 * the editor through setModelData into the model's setData, which renames on disk unless the model
 * is read-only.
 */
#include "zelvara/ZxViewBase/zx_file_list.hpp"

#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QAbstractFileIconProvider>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmapCache>
#include <QSize>
#include <QSvgRenderer>
#include <QUrl>

namespace {

// The listing draws its own icons for files and folders and its own type column, so the base
// model's icon of those is never shown and its type text only has to stay stable and non-empty
// (an entry whose gathered details equal the bare ones it was added with is never made visible).
// Files share the type text of their suffix; other entries get the full lookups.
class ListingIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    // Returning an empty icon spares the platform lookup for entries that data() decorates itself.
    // Both use the same isFile or isDir test, so change them together.
    QIcon icon(const QFileInfo& info) const override {
        if (info.isFile() || info.isDir()) return QIcon();
        return QAbstractFileIconProvider::icon(info);
    }
    QString type(const QFileInfo& info) const override {
        const bool dir = info.isDir();
        // Files without a suffix leave here, before the cache, because their empty suffix would
        // collide with the key for folders. With a.txt and then b.txt, the second finds the text
        // stored under txt.
        if (info.isRoot() || (!dir && (!info.isFile() || info.suffix().isEmpty())))
            return QAbstractFileIconProvider::type(info);
        const QString key = dir ? QString() : info.suffix();
        // QFileSystemModel gathers file details on a worker thread and one provider serves all
        // models, so the hash is used under this lock.
        QMutexLocker lock(&mutex_);
        auto it = types_.constFind(key);
        if (it == types_.cend()) it = types_.insert(key, QAbstractFileIconProvider::type(info));
        return *it;
    }

private:
    mutable QMutex mutex_;
    mutable QHash<QString, QString> types_;  // by suffix; the empty key is for folders
};

}  // namespace

ZxFileListShowModel::ZxFileListShowModel(QObject* parent) : QFileSystemModel(parent) {
    // setIconProvider does not take ownership; a static provider stays valid for each model and
    // lets them share its type cache.
    static ListingIconProvider provider;
    setIconProvider(&provider);
}

// The column order is name, date, type, size, unlike the base model's name, size, type, date. It
// must stay in step with the titles in headerData and the widths set by the widget.
QVariant ZxFileListShowModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || index.column() < 0 || !index.model()) return QFileSystemModel::data(index, role);
    const QFileInfo fi = fileInfo(index);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            if (fi.isFile() && fi.suffix() == QLatin1String("lnk")) return fi.fileName();
            return QFileSystemModel::data(index, role);
        case 1: return QLocale().toString(fi.fileTime(QFileDevice::FileModificationTime), QLocale::ShortFormat);
        case 2:
            if (fi.isDir()) return tr("文件夹");
            return fi.suffix().isEmpty() ? tr("未知格式") : fi.suffix();
        case 3: return fi.isDir() ? QString() : formatSize(size(index));
        default: return QFileSystemModel::data(index, role);
        }
    case Qt::DecorationRole:
        if (index.column() == 0 && (fi.isFile() || fi.isDir()))
            return GetPixMap(zxfile::entryIcon(fi.isDir(), fi.suffix()));
        return QFileSystemModel::data(index, role);
    case Qt::ToolTipRole: return fi.fileName();
    case Qt::TextAlignmentRole: return int(tableMode ? Qt::AlignVCenter : Qt::AlignCenter);
    case Qt::SizeHintRole: return QSize(80, 80);
    default: return QFileSystemModel::data(index, role);
    }
}

QVariant ZxFileListShowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        static const char* const titles[] = {QT_TR_NOOP("名称"), QT_TR_NOOP("修改日期"), QT_TR_NOOP("类型"),
                                             QT_TR_NOOP("大小")};
        if (section >= 0 && section < 4) return tr(titles[section]);
    }
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return int(Qt::AlignLeft);
    return QFileSystemModel::headerData(section, orientation, role);
}

void ZxFileListShowModel::SetTableOrListMode(bool table) {
    // The size is part of the key in GetPixMap, so changing mode needs no clearing: the 20 and 40
    // pixel versions are kept side by side.
    tableMode = table;
    iconSize = table ? 20 : 40;
}

// Looks in the model's own hash, then in QPixmapCache, and renders only when both miss.
// QPixmapCache may drop entries at its size limit; the hash keeps them as long as the model lives.
QPixmap ZxFileListShowModel::GetPixMap(QString svgPath) const {
    const QPair<QString, int> key(svgPath, iconSize);
    if (auto it = pixmaps_.constFind(key); it != pixmaps_.cend()) return *it;
    // Rendered once per process while the shared cache keeps it; each model keeps its own too.
    const QString shared = QStringLiteral("zx-file-icon:%1:").arg(iconSize) + svgPath;
    QPixmap pixmap;
    if (!QPixmapCache::find(shared, &pixmap)) {
        QSvgRenderer renderer(svgPath);
        pixmap = QPixmap(iconSize, iconSize);
        // A new pixmap has undefined content, so it is cleared first. A path without a valid SVG
        // then yields a transparent icon, cached like any other.
        pixmap.fill(Qt::transparent);
        if (renderer.isValid()) {
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(0, 0, iconSize, iconSize));
        }
        QPixmapCache::insert(shared, pixmap);
    }
    pixmaps_.insert(key, pixmap);
    return pixmap;
}

Qt::ItemFlags ZxFileListShowModel::flags(const QModelIndex& index) {
    Qt::ItemFlags f = QFileSystemModel::flags(index);
    if (index.isValid()) f |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return f;
}

Qt::DropActions ZxFileListShowModel::supportedDropActions() { return Qt::CopyAction | Qt::MoveAction; }

QStringList ZxFileListShowModel::mimeTypes() { return {QStringLiteral("text/uri-list")}; }

QMimeData* ZxFileListShowModel::mimeData(const QModelIndexList& indexes) {
    QList<QUrl> urls;
    for (const QModelIndex& i : indexes)
        if (i.isValid()) urls.append(QUrl::fromLocalFile(filePath(i)));
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

// ---- delegates and line edit

CustomItemDelegate::CustomItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// The tint is laid over the finished cell, so it must stay almost transparent (alpha 9 of 255) to
// keep the text readable.
void CustomItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (index.row() != hoverRow) return;
    painter->save();
    painter->fillRect(option.rect, QColor(24, 77, 149, 9));
    painter->restore();
}

CustomTableView::CustomTableView(QWidget* parent) : QTableView(parent) {
    // A view does not own its delegate; the parent given here frees it, and the pointer stays
    // valid even if another delegate is set later.
    hoverDelegate = new CustomItemDelegate(this);
    setItemDelegate(hoverDelegate);
    viewport()->installEventFilter(this);
}

bool CustomTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Over empty space indexAt gives row -1, which matches no cell. The whole viewport is
            // repainted because both the old and the new row change.
            hoverDelegate->hoverRow = indexAt(at).row();
            viewport()->update();
        } else if (event->type() == QEvent::Wheel) {
            viewport()->update();
        }
    }
    return QTableView::eventFilter(watched, event);
}

FileSystemShowDelegate::FileSystemShowDelegate(QFileSystemModel* model, QObject* parent)
    : QStyledItemDelegate(parent), fileSystemModel(model) {}

QWidget* FileSystemShowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    if (index.column() != 0) return QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = new QLineEdit(parent);
    edit->setText(index.model() ? index.data(Qt::DisplayRole).toString() : QString());
    return edit;
}

void FileSystemShowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (index.column() != 0 || !edit) return QStyledItemDelegate::setEditorData(editor, index);
    edit->setText(index.data(Qt::DisplayRole).toString());
}

// Renames column 0 only if the text changed and no sibling already shows the new name. With a and
// b in the folder, renaming a to b shows the message and leaves both alone. The comparison is
// case-sensitive.
void FileSystemShowDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (index.column() != 0 || !edit || !model) return QStyledItemDelegate::setModelData(editor, model, index);
    const QString newName = edit->text();
    const QString oldName = model->data(index, Qt::EditRole).toString();
    if (newName == oldName) return;
    const QModelIndex parent = index.parent();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        if (model->index(r, 0, parent).data(Qt::DisplayRole).toString() != newName) continue;
        ZxMessageBox::information(QString(), QCoreApplication::translate("FileSystemShowDelegate", "文件名冲突！"),
                                  ZxMessageBoxSatus::INFORMATION, true, false, false);
        return;
    }
    model->setData(index, newName, Qt::EditRole);
}

MyLineEdit::MyLineEdit(QWidget* parent) : QLineEdit(parent) {}

// The signal goes out before the base class handles the press, so directly connected slots still
// see the old cursor and selection.
void MyLineEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit RightClicked(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton) emit LeftClicked();
    QLineEdit::mousePressEvent(event);
}

void MyLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit foucusOutSignal();
}
