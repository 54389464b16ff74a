/*
 * Keeps a tree of ZxTreeItem nodes and presents it to Qt's model/view classes. ZxItemModel wraps
 * the nodes under rootItem, whose children are the top-level rows, and also holds the folder, drag
 * and font state. ZxTreeView adds branch drawing and double-click handling, TreeDelegate paints
 * and edits the rows, and ZxTreeWidget ties a model and a delegate to the view. The nodes know
 * nothing of the model, so a change made directly on a node reaches no view until the model
 * announces it.
 */
#pragma once
// The one-column tree control: its items, its item model with folder loading, its view and its
// delegate.
#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QFont>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVariant>

class QMimeData;

// A node that owns its children in row order; its text is the value's text.
class ZxTreeItem {
public:
    explicit ZxTreeItem(ZxTreeItem* parent = nullptr);
    ~ZxTreeItem();
    // A copy would hold the same child pointers, and two owners would then delete the same
    // children.
    ZxTreeItem(const ZxTreeItem&) = delete;
    ZxTreeItem& operator=(const ZxTreeItem&) = delete;

    // There is a single `data` field, so the column cannot choose between several stored values.
    void SetData(int column, const QVariant& value);
    QVariant Data(int column = 0) const;
    void SetImage(QString path) { image = std::move(path); }
    // Sets the back pointer only. Neither the old nor the new parent's `children` list is touched,
    // so the caller has to keep list and pointer in step.
    void SetParent(ZxTreeItem* parent) { parentItem = parent; }
    int IndexInParent() const;
    int ChildCount() const { return int(children.size()); }
    ZxTreeItem* Child(int row) const;
    // An item has no link to its model. For a tree that a view already shows, the call belongs
    // between the model's beginInsertRows and endInsertRows, or the view keeps outdated row
    // counts.
    void AppendChild(ZxTreeItem* child);
    // Hands the child back to the caller; its parent pointer is left as it was.
    ZxTreeItem* TakeChild(int row);
    bool RemoveChild(int row);
    bool RemoveChildren();
    // The texts of the ancestors, outermost first, each followed by "/", then the item's text.
    QString GetPath() const;

    QString image;
    QVariant data;
    ZxTreeItem* parentItem = nullptr;
    QList<ZxTreeItem*> children;
};

class ZxItemModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct DragData {
        QString type;
        QString data;
    };

    ZxItemModel();
    ~ZxItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetTextFontFamily(QString family);
    void SetTextFontPixelSize(int size);
    void SetTextFontPointSize(int size);
    void SetTextFontBold(bool bold);
    void SetTextFontItalic(bool italic);
    void AppendTopLevelItem(QString text);
    void AppendTopLevelItem(QList<QString> texts);
    void AppendTopLevelItem(ZxTreeItem* item);
    // Row numbers count the children of rootItem; the root itself is not among them.
    ZxTreeItem* GetTopLevelItem(int row) const { return rootItem->Child(row); }
    // Writes straight into the node and emits no change signal here, so a view is not told about
    // the new text.
    void SetRootItemData(QString text) { rootItem->SetData(0, text); }
    void ClearData();
    void Update();
    // Appends without looking for duplicates: adding the same type twice lists it twice.
    void AddDropDataType(QString type) { dropDataTypes.append(std::move(type)); }
    // Const although it changes state, which works because dragDataList is mutable.
    void SetDragData(QString type, QString data) const;
    QVariant GetDrawPixmap(ZxTreeItem* item) const;

    // Folder operations; items carry names only, paths come from the item chain.
    void InitDirpath(QString path);
    void UpdateItemChild(const QModelIndex& index);
    void FileTreeAppendTopLevelItem(QList<QString>& paths);
    void traverseDirectory(const QString& path, ZxTreeItem* parent);
    void searchFile(QString text);
    QModelIndex GetIndexFromPath(QString path);
    void SortItem(QList<ZxTreeItem*>& items, QString folder, bool folders);
    void SortTopLevelItem();
    void SortChildItem(const QModelIndex& index);

    // Entries of one kind in `folder`, without "." and "..", hidden and system entries, in
    // locale-aware name order.
    static QStringList ListFolder(const QString& folder, bool folders);

    // Has no initial value here, so a constructor must set it before inline methods such as
    // GetTopLevelItem follow the pointer.
    ZxTreeItem* rootItem;
    QStringList dropDataTypes;
    // Mutable so that const methods such as SetDragData can change it.
    mutable QList<DragData> dragDataList;
    QFileIconProvider iconProvider;
    QFont textFont;
    QString textColor = QStringLiteral("rgba(1,2,3,0.10)");
    QSize itemSizeHint{100, 22};
    int iconMode = 0;
    QString rootPath;

private:
    void sortChildren(ZxTreeItem* parent, const QModelIndex& parentIndex);
    void fillFolder(ZxTreeItem* item, const QString& folder);
};

// Has no Q_OBJECT macro, so it cannot declare signals or slots and qobject_cast cannot target it.
// ZxTreeWidget, which needs signals, carries the macro itself.
class ZxTreeView : public QTreeView {
public:
    explicit ZxTreeView(QWidget* parent = nullptr);

    void UpdateNodeHeight(const QModelIndex& index);

    QString collapsedIcon;
    QString expandedIcon;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

class TreeDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TreeDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    QString colorA = QStringLiteral("gray");
    QString colorB = QStringLiteral("blue");
    QString colorC = QStringLiteral("red");
    QString colorD = QStringLiteral("green");
    QString colorE = QStringLiteral("black");
    int editorLeftMargin = 14;
    int editorRightMargin = 0;
    int rowHeight = 0;

signals:
    // Const so that the const setModelData is able to emit it. The name hides the
    // commitData(QWidget*) signal inherited from QAbstractItemDelegate, so
    // &TreeDelegate::commitData means this one, and the inherited signal has to be named through
    // its base class.
    void commitData(const QString& var) const;
};

class ZxTreeWidget : public ZxTreeView {
    Q_OBJECT

public:
    explicit ZxTreeWidget(QWidget* parent = nullptr);
    // `listInstallRoot` false starts with an empty model, for owners that fill it themselves.
    ZxTreeWidget(QWidget* parent, bool listInstallRoot);
    ~ZxTreeWidget() override;

    // The parent is a non-const reference, so even for top-level rows the caller passes a named,
    // invalid QModelIndex instead of a temporary.
    QModelIndex GetIndex(int row, int column, QModelIndex& parent) const;
    void SetModel(ZxItemModel* model);
    void SetDelegate(TreeDelegate* delegate);
    // A second name for SetDelegate. Qt's own setItemDelegate, with a small s, is a different
    // method and leaves the itemDelegate field as it was.
    void SetItemDelegate(TreeDelegate* delegate) { SetDelegate(delegate); }
    void SetItemEdit();
    void RemoveItem(QModelIndex& index);
    void UpdateModel();
    void InsertRows(QList<QString>& names, QModelIndex& parent);
    QString GetCurrentIndexText(const QModelIndex& index);
    void SetVerticalScroll(int width);
    void openFolder(QString path);
    void refreshTree();
    QString GetPathFromIndex(const QModelIndex& index);
    // The keys are plain QModelIndex values, which hold only until the model's structure changes;
    // use the map before rows are added, removed or reset.
    void getExpandedItems(const QModelIndex& parent, QMap<QModelIndex, bool>* map);

    ZxItemModel* itemModel = nullptr;
    // Hides the inherited itemDelegate() method, which therefore needs its QAbstractItemView::
    // prefix when called on this class.
    TreeDelegate* itemDelegate = nullptr;
    QString folderPath;

signals:
    void commitDataSignal(const QString& value);
    void expandDir(const QString& path);

public slots:
    void ResponseForItemExpanded(const QModelIndex& index);
    void searchText(const QString& text);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
