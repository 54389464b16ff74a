#pragma once
// The folder listing of the file dialog (its model, views, delegates and context menu), the search
// field, the line-list files of common folders and recent searches, and the naming rules of saved
// files, new folders and pasted copies.
#include <QFileSystemModel>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <functional>

class CustomAction;
class QHBoxLayout;
class QListView;
class QMenu;
class QMimeData;

// Paths of the common-used-folders file and of the recent-searches file; empty until set.
extern QString WHOLE_COMON_USED_PATH;
extern QString WHOLE_SEARCH_PATH;

// Line-list text files: one entry per line, each written line ends with "\n".
class ReadWriteTxt {
public:
    // Every line in order, empty lines included; none when the file cannot be read.
    QStringList ReadTxt(QString path);
    // Appends the line unless it is empty, a single blank or already in the file.
    bool WriteTxt(QString path, QString text);
    // Leaves the file existing and empty.
    void ClearTxt(QString path);
    // The path without its last "/"-separated part, with a trailing "/"; "" without any "/".
    QString cdUp(QString path);
};

namespace zxfile {
// Bytes as "1.50 KB": two decimals, units up to TB.
QString formatSize(qint64 bytes);
// The pattern of a filter text "label （pattern）"; a text without "（" is its own pattern.
QString filterPattern(const QString& filterText);
// The suffix a filter adds to a typed name: ".m" for "M文件 （*.m）", "" for "*.*".
QString filterSuffix(const QString& filterText);
// folder + "/" + name + suffix, where a name already ending in the suffix keeps its own.
QString saveTarget(const QString& folder, const QString& name, const QString& suffix);
// base, else "base (1)", "base (2)" ... : the first that `taken` does not claim.
QString numberedName(const QString& base, const std::function<bool(const QString&)>& taken);
// The name of a pasted copy: "a.tar.gz" gives "a-副本.tar.gz", "Makefile" "Makefile-副本.".
QString copyName(const QString& fileName);
// The icon resource of a listed entry, by its exact (case-sensitive) suffix.
QString entryIcon(bool isDir, const QString& suffix);
}  // namespace zxfile

class ZxFileListShowModel : public QFileSystemModel {
    Q_OBJECT
public:
    explicit ZxFileListShowModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void SetTableOrListMode(bool tableMode);
    QString formatSize(qint64 bytes) const { return zxfile::formatSize(bytes); }
    QPixmap GetPixMap(QString svgPath) const;
    // Plain members: the views keep the base model's flags, drop actions and drag data.
    Qt::ItemFlags flags(const QModelIndex& index);
    Qt::DropActions supportedDropActions();
    QStringList mimeTypes();
    QMimeData* mimeData(const QModelIndexList& indexes);
    using QFileSystemModel::flags;
    using QFileSystemModel::mimeData;
    using QFileSystemModel::mimeTypes;
    using QFileSystemModel::supportedDropActions;

    int iconSize = 20;
    bool tableMode = true;

signals:
    void dataDroppedSignal(QStringList path);

private:
    // Rendered icons by path and size: every visible row asks again on each paint.
    mutable QHash<QPair<QString, int>, QPixmap> pixmaps_;
};

class CustomItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CustomItemDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int hoverRow = -1;
};

// A table view whose own delegate tints the row under the mouse.
class CustomTableView : public QTableView {
    Q_OBJECT
public:
    explicit CustomTableView(QWidget* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;
    CustomItemDelegate* hoverDelegate = nullptr;
};

// Edits names in place and refuses a name another entry of the folder shows.
class FileSystemShowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    FileSystemShowDelegate(QFileSystemModel* model, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QFileSystemModel* fileSystemModel = nullptr;
};

class MyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MyLineEdit(QWidget* parent = nullptr);
signals:
    void RightClicked(QPoint pos);
    void LeftClicked();
    void foucusOutSignal();
    void foucusInSignal();
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class ZxFileListShowWidget : public QWidget {
    Q_OBJECT
public:
    explicit ZxFileListShowWidget(QWidget* parent = nullptr);
    ~ZxFileListShowWidget() override;
    void SetupUi();
    void SetStyle();
    // Enables the context menu's rows (made here on first use) for a click on empty space or a row.
    void SetMenuMode(bool emptySpace);
    void SetPathShow(QString path);
    void SetCurrentIndex(QString path);
    // The view the user sees: the table unless it is hidden.
    QAbstractItemView* visibleView() const;
    // The context menu at `pos` of `view`'s viewport.
    void ShowContextMenu(QAbstractItemView* view, const QPoint& pos);

    ZxFileListShowModel* model_ = nullptr;
    QListView* listView_ = nullptr;
    CustomTableView* tableView_ = nullptr;
    QHBoxLayout* layout_ = nullptr;
    QMenu* menu_ = nullptr;
    // The context menu's rows, null until the menu is first needed.
    CustomAction* newAction_ = nullptr;
    CustomAction* renameAction_ = nullptr;
    CustomAction* deleteAction_ = nullptr;
    CustomAction* copyAction_ = nullptr;
    CustomAction* pasteAction_ = nullptr;
    CustomAction* saveCommonPathAction_ = nullptr;
    bool tableMode_ = true;
    QList<QPersistentModelIndex> copiedItems_;
    FileSystemShowDelegate* delegate_ = nullptr;

signals:
    void CurrentPathChanged(QString path);
    void SendNewCommonUsedPath(QString fileName, QString path);
    void SendDeletePath();
    void DoubleClicked();

public slots:
    void OnListViewDoubleClicked(const QModelIndex& index);
    void SetTableShow();
    void SetListShow();
    void CreatFileAtPath(QString path);
    void DeleteRow();
    void CreateFolder();
    void Rename();
    void Copy();
    void Paste();
    void SaveCommonUsedPath();

protected:
    void mousePressEvent(QMouseEvent*) override {}

private:
    void MakeMenuRows();
};
