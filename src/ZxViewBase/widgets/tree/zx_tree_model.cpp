#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QCollator>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>

// ---- items

ZxTreeItem::ZxTreeItem(ZxTreeItem*) {}

ZxTreeItem::~ZxTreeItem() { qDeleteAll(children); }

void ZxTreeItem::SetData(int, const QVariant& value) { data = value; }

QVariant ZxTreeItem::Data(int) const { return data; }

int ZxTreeItem::IndexInParent() const {
    if (!parentItem) return -1;
    return int(parentItem->children.indexOf(const_cast<ZxTreeItem*>(this)));
}

ZxTreeItem* ZxTreeItem::Child(int row) const {
    return row >= 0 && row < children.size() ? children.at(row) : nullptr;
}

void ZxTreeItem::AppendChild(ZxTreeItem* child) {
    if (!child) return;
    child->parentItem = this;
    children.append(child);
}

ZxTreeItem* ZxTreeItem::TakeChild(int row) {
    if (row < 0 || row >= children.size()) return nullptr;
    return children.takeAt(row);
}

bool ZxTreeItem::RemoveChild(int row) {
    if (row < 0 || row >= children.size()) return false;
    delete children.takeAt(row);
    return true;
}

bool ZxTreeItem::RemoveChildren() {
    qDeleteAll(children);
    children.clear();
    return true;
}

QString ZxTreeItem::GetPath() const {
    QString path = data.toString();
    for (const ZxTreeItem* a = parentItem; a; a = a->parentItem) path = a->data.toString() + "/" + path;
    return path;
}

// ---- model

ZxItemModel::ZxItemModel() : rootItem(new ZxTreeItem(nullptr)) {
    textFont.setFamily(QStringLiteral(" Source Han Sans CN Regular"));
    textFont.setPixelSize(14);
    textFont.setWeight(QFont::Bold);
}

ZxItemModel::~ZxItemModel() { delete rootItem; }

namespace {

ZxTreeItem* itemOf(const QModelIndex& index) { return static_cast<ZxTreeItem*>(index.internalPointer()); }

ZxTreeItem* newItem(const QString& name, ZxTreeItem* parent) {
    auto* item = new ZxTreeItem(parent);
    item->SetData(0, name);
    parent->AppendChild(item);
    return item;
}

QString dirSlash(const QString& folder) { return folder + QLatin1Char('/'); }

}  // namespace

QModelIndex ZxItemModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent)) return {};
    ZxTreeItem* p = parent.isValid() ? itemOf(parent) : rootItem;
    ZxTreeItem* child = p ? p->Child(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ZxItemModel::parent(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    ZxTreeItem* p = itemOf(index)->parentItem;
    if (!p || p == rootItem) return {};
    return createIndex(p->IndexInParent(), 0, p);
}

int ZxItemModel::rowCount(const QModelIndex& parent) const {
    ZxTreeItem* p = parent.isValid() ? itemOf(parent) : rootItem;
    return p ? p->ChildCount() : 0;
}

int ZxItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ZxItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    ZxTreeItem* item = itemOf(index);
    switch (role) {
    case Qt::DisplayRole: return item->Data(0);
    case Qt::DecorationRole: return GetDrawPixmap(item);
    case Qt::FontRole: return textFont;
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: return QColor::fromString(QStringLiteral("transparent"));
    case Qt::ForegroundRole: return QColor::fromString(textColor);
    case Qt::SizeHintRole: return itemSizeHint;
    default: return {};
    }
}

bool ZxItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.isValid() && itemOf(index) && role == Qt::DisplayRole) itemOf(index)->SetData(0, value);
    return false;
}

QVariant ZxItemModel::headerData(int, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return rootItem->Data(0);
    return {};
}

bool ZxItemModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    return QAbstractItemModel::setHeaderData(section, orientation, value, role);
}

QStringList ZxItemModel::mimeTypes() const { return dropDataTypes; }

QMimeData* ZxItemModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* mime = new QMimeData;
    for (const DragData& d : dragDataList) mime->setData(d.type, d.data.toUtf8());
    return mime;
}

bool ZxItemModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) { return false; }

bool ZxItemModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (!parent.isValid() || count <= 0 || !itemOf(parent)) return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) itemOf(parent)->AppendChild(new ZxTreeItem(nullptr));
    endInsertRows();
    return false;
}

bool ZxItemModel::insertColumns(int column, int count, const QModelIndex& parent) {
    return QAbstractItemModel::insertColumns(column, count, parent);
}

bool ZxItemModel::removeRows(int row, int, const QModelIndex& parent) {
    ZxTreeItem* p = parent.isValid() ? itemOf(parent) : rootItem;
    if (!p || !p->Child(row)) return false;
    beginRemoveRows(parent, row, row);
    p->RemoveChild(row);
    endRemoveRows();
    return false;
}

bool ZxItemModel::removeColumns(int column, int count, const QModelIndex& parent) {
    return QAbstractItemModel::removeColumns(column, count, parent);
}

Qt::ItemFlags ZxItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void ZxItemModel::SetTextFontFamily(QString family) {
    if (!family.isEmpty()) textFont.setFamily(family);
}

void ZxItemModel::SetTextFontPixelSize(int size) {
    if (size > 0) textFont.setPixelSize(size);
}

void ZxItemModel::SetTextFontPointSize(int size) {
    if (size > 0) textFont.setPointSize(size);
}

void ZxItemModel::SetTextFontBold(bool bold) { textFont.setWeight(bold ? QFont::Bold : QFont::Normal); }

void ZxItemModel::SetTextFontItalic(bool italic) { textFont.setItalic(italic); }

void ZxItemModel::AppendTopLevelItem(QString text) {
    const int n = rootItem->ChildCount();
    beginInsertRows({}, n, n);
    newItem(text, rootItem);
    endInsertRows();
}

void ZxItemModel::AppendTopLevelItem(QList<QString> texts) {
    if (texts.isEmpty()) return;
    const int n = rootItem->ChildCount();
    beginInsertRows({}, n, n + int(texts.size()) - 1);
    for (const QString& t : texts) newItem(t, rootItem);
    endInsertRows();
}

void ZxItemModel::AppendTopLevelItem(ZxTreeItem* item) {
    if (!item) return;
    const int n = rootItem->ChildCount();
    beginInsertRows({}, n, n);
    rootItem->AppendChild(item);
    endInsertRows();
}

void ZxItemModel::ClearData() {
    beginResetModel();
    rootItem->RemoveChildren();
    endResetModel();
}

void ZxItemModel::Update() {
    beginResetModel();
    endResetModel();
}

void ZxItemModel::SetDragData(QString type, QString data) const {
    for (DragData& d : dragDataList) {
        if (d.type == type) {
            d.data = std::move(data);
            return;
        }
    }
    dragDataList.append({std::move(type), std::move(data)});
}

QVariant ZxItemModel::GetDrawPixmap(ZxTreeItem* item) const {
    QPixmap pixmap;
    if (item && iconMode == 0) {
        const QIcon icon = iconProvider.icon(QFileInfo(item->GetPath()));
        if (!icon.isNull()) {
            const QSize actual = icon.actualSize(QSize(20, 20));
            pixmap = icon.pixmap(actual).scaled(20, 20, Qt::KeepAspectRatio, Qt::FastTransformation);
        }
    } else if (item && iconMode == 2) {
        if (pixmap.load(item->image)) pixmap = pixmap.scaled(20, 20, Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    return QIcon(pixmap);
}

// ---- folders

namespace {

// The code point at `i` of `s`, stepping `i` past it; a lone surrogate reads as "?", as the UTF-8
// encoding behind the C collation's keys writes it.
char32_t nextCodePoint(const QString& s, qsizetype& i) {
    const char16_t c = s.at(i++).unicode();
    if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s.at(i).unicode()))
        return QChar::surrogateToUcs4(c, s.at(i++).unicode());
    return QChar::isSurrogate(c) ? U'?' : char32_t(c);
}

bool codePointLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextCodePoint(a, i), y = nextCodePoint(b, j);
        if (x != y) return x < y;
    }
    return i == a.size() && j < b.size();
}

// Locale order, the order of the collator's sort keys. The C collation's keys are the UTF-8 bytes,
// i.e. code point order, compared here without building them. Other locales compare directly up
// to a few thousand names (a key costs more than the comparisons it saves there) and through keys
// beyond.
void localeSort(QStringList& names) {
    if (names.size() < 2) return;
    const QCollator collator;
    if (collator.locale().language() == QLocale::C) {
        std::stable_sort(names.begin(), names.end(), codePointLess);
        return;
    }
    if (names.size() <= 16384) {
        std::stable_sort(names.begin(), names.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        return;
    }
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) keys.emplace_back(collator.sortKey(names.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto& k : keys) sorted.append(names.at(k.second));
    names = std::move(sorted);
}

// What an entry is, as the directory iterator's default filter sees it: hidden entries (a leading
// ".", "." and ".." among them), broken links and entries that are neither a file, a folder nor a
// link are left out; a link to a folder is a folder, a link to anything else a file.
enum class Kind { Skip, Folder, File };

Kind kindOf(int dirFd, const dirent* e) {
    if (e->d_name[0] == '.') return Kind::Skip;
    unsigned char type = e->d_type;
    struct stat st;
    if (type == DT_UNKNOWN) {
        if (fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Skip;
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    switch (type) {
    case DT_DIR: return Kind::Folder;
    case DT_REG: return Kind::File;
    case DT_LNK:
        if (fstatat(dirFd, e->d_name, &st, 0) != 0) return Kind::Skip;
        return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
    default: return Kind::Skip;
    }
}

// Folders and files of one folder in one read of the directory, in directory order; a file is kept
// only if `keepFile` accepts its name's bytes.
template <class KeepFile>
void readFolder(const QString& folder, QStringList& folders, QStringList& files, KeepFile keepFile) {
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) return;
    const int fd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        const Kind kind = kindOf(fd, e);
        if (kind == Kind::Skip) continue;
        const QByteArrayView name(e->d_name);
        if (kind == Kind::File && !keepFile(name)) continue;
        QString text = QFile::decodeName(name.toByteArray());
        // A name that does not decode is left out: its text names no entry.
        if (!std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; }) &&
            QFile::encodeName(text) != name)
            continue;
        (kind == Kind::Folder ? folders : files).append(std::move(text));
    }
    closedir(dir);
}

// Folders and files of one folder, each kind in locale order.
void listBoth(const QString& folder, QStringList& folders, QStringList& files) {
    readFolder(folder, folders, files, [](QByteArrayView) { return true; });
    localeSort(folders);
    localeSort(files);
}

}  // namespace

QStringList ZxItemModel::ListFolder(const QString& folder, bool folders) {
    QStringList dirs, files;
    listBoth(folder, dirs, files);
    return folders ? dirs : files;
}

void ZxItemModel::fillFolder(ZxTreeItem* item, const QString& folder) {
    QStringList dirs, files;
    listBoth(folder, dirs, files);
    for (const QString& d : dirs) newItem(d, item);
    for (const QString& f : files) newItem(f, item);
}

void ZxItemModel::InitDirpath(QString path) {
    beginResetModel();
    rootPath = path;
    rootItem->RemoveChildren();
    rootItem->SetData(0, path);
    QStringList folders, files;
    listBoth(path, folders, files);
    for (const QString& d : folders) fillFolder(newItem(d, rootItem), dirSlash(path) + d);
    for (const QString& f : files) newItem(f, rootItem);
    endResetModel();
}

void ZxItemModel::UpdateItemChild(const QModelIndex& index) {
    ZxTreeItem* item = index.isValid() ? itemOf(index) : nullptr;
    if (!item) return;
    const QString path = item->GetPath();
    const QStringList folders = ListFolder(path, true);
    for (int i = 0; i < folders.size(); ++i) {
        ZxTreeItem* child = item->Child(i);
        if (child && child->ChildCount() == 0) fillFolder(child, dirSlash(path) + folders.at(i));
    }
}

void ZxItemModel::FileTreeAppendTopLevelItem(QList<QString>& paths) {
    for (const QString& p : paths) {
        AppendTopLevelItem(p);
        ZxTreeItem* item = rootItem->Child(rootItem->ChildCount() - 1);
        fillFolder(item, item->GetPath());
    }
}

namespace {

// Builds the subtree of `folder` below `parent`; `onWalk` holds the canonical folders between the
// walk's start and here, so a link back into one of them is listed but not entered.
void buildTree(const QString& folder, ZxTreeItem* parent, QSet<QString>& onWalk) {
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        ZxTreeItem* item = newItem(info.fileName(), parent);
        if (!info.isDir()) continue;
        const QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty() || onWalk.contains(canonical)) continue;
        onWalk.insert(canonical);
        buildTree(info.filePath(), item, onWalk);
        onWalk.remove(canonical);
    }
}

}  // namespace

void ZxItemModel::traverseDirectory(const QString& path, ZxTreeItem* parent) {
    if (!parent) return;
    beginResetModel();
    QSet<QString> onWalk;
    const QString start = QFileInfo(path).canonicalFilePath();
    if (!start.isEmpty()) {
        onWalk.insert(start);
        buildTree(path, parent, onWalk);
    }
    endResetModel();
}

void ZxItemModel::searchFile(QString text) {
    if (text.isEmpty()) {
        InitDirpath(rootPath);
        return;
    }
    beginResetModel();
    QStringList folders, files;
    listBoth(rootPath, folders, files);
    rootItem->RemoveChildren();
    rootItem->SetData(0, rootPath);
    const QString rootCanonical = QFileInfo(rootPath).canonicalFilePath();
    // Listed names decode, so one holds the text only if its bytes hold the text's; a text that
    // does not encode (half a surrogate pair) is matched on the decoded names alone.
    const QByteArray needle = QFile::encodeName(text);
    const bool byteFilter = QFile::decodeName(needle) == text;
    for (const QString& d : folders) {
        if (!d.contains(text)) continue;
        const QString folder = dirSlash(rootPath) + d;
        ZxTreeItem* item = newItem(d, rootItem);
        // A link back to the root is a match by name only; its content is the root's own.
        if (QFileInfo(folder).canonicalFilePath() == rootCanonical) continue;
        QStringList subs, subFiles;
        // Names whose bytes cannot hold the text are dropped before they are decoded; the ones
        // left are checked on their text.
        readFolder(folder, subs, subFiles, [&](QByteArrayView name) {
            return !byteFilter || memmem(name.data(), size_t(name.size()), needle.constData(), size_t(needle.size()));
        });
        subFiles.removeIf([&text](const QString& f) { return !f.contains(text); });
        localeSort(subs);
        localeSort(subFiles);
        for (const QString& sub : subs) newItem(sub, item);
        for (const QString& f : subFiles) newItem(f, item);
    }
    for (const QString& f : files)
        if (f.contains(text)) newItem(f, rootItem);
    endResetModel();
}

QModelIndex ZxItemModel::GetIndexFromPath(QString path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return {};
    // Only the root's own prefix is cut: the same text further down names an entry.
    QString root = rootItem->Data(0).toString();
    while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
    if (root == QLatin1String("/")) root.clear();
    if (!path.startsWith(root + QLatin1Char('/'))) return {};
    QStringList parts = path.mid(root.size()).split(QLatin1Char('/'));
    parts.removeFirst();
    if (parts.isEmpty() || (parts.size() == 1 && parts.first().isEmpty())) return {};
    QModelIndex current;
    ZxTreeItem* item = rootItem;
    while (!parts.isEmpty()) {
        int found = -1;
        for (int i = 0; i < item->ChildCount(); ++i) {
            if (item->Child(i)->Data(0).toString() == parts.first()) {
                found = i;
                break;
            }
        }
        if (found < 0) return parts.size() == 1 ? current : QModelIndex();
        current = index(found, 0, current);
        item = item->Child(found);
        parts.removeFirst();
    }
    return current;
}

void ZxItemModel::SortItem(QList<ZxTreeItem*>& items, QString folder, bool folders) {
    if (items.size() < 2) return;
    const QStringList entries = ListFolder(folder, folders);
    for (qsizetype p = 0; p + 1 < items.size() && p < entries.size(); ++p) {
        if (items.at(p)->Data(0).toString() == entries.at(p)) continue;
        for (qsizetype q = p + 1; q < items.size(); ++q) {
            if (items.at(q)->Data(0).toString() == entries.at(p)) {
                items.swapItemsAt(p, q);
                break;
            }
        }
    }
}

void ZxItemModel::sortChildren(ZxTreeItem* parent, const QModelIndex& parentIndex) {
    const int n = parent->ChildCount();
    if (n == 0) return;
    QList<ZxTreeItem*> folderItems;
    QList<ZxTreeItem*> fileItems;
    beginRemoveRows(parentIndex, 0, n - 1);
    for (int r = n - 1; r >= 0; --r) {
        ZxTreeItem* child = parent->TakeChild(r);
        (QFileInfo(child->GetPath()).isDir() ? folderItems : fileItems).append(child);
    }
    endRemoveRows();
    // Taken in reverse; back to child order before matching against the listing.
    std::reverse(folderItems.begin(), folderItems.end());
    std::reverse(fileItems.begin(), fileItems.end());
    const QString path = parent->GetPath();
    SortItem(folderItems, path, true);
    SortItem(fileItems, path, false);
    beginInsertRows(parentIndex, 0, n - 1);
    for (ZxTreeItem* c : folderItems) parent->AppendChild(c);
    for (ZxTreeItem* c : fileItems) parent->AppendChild(c);
    endInsertRows();
}

void ZxItemModel::SortTopLevelItem() { sortChildren(rootItem, {}); }

void ZxItemModel::SortChildItem(const QModelIndex& index) {
    if (index.isValid() && itemOf(index)) sortChildren(itemOf(index), index);
}
