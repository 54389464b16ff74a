/*
 * Holds a flat list of rows in a Qt item model and shows it through a list view. The model keeps
 * the rows, the drop types and the tool tip and edit flags; the widget keeps none of these itself
 * and passes its calls on to the model it points at. Rows travel by value in both directions, so
 * changing the item that Data() or GetData() returns leaves the list as it was until the item is
 * handed back through a setter. The thumbnail badge shares no state with the list types.
 */
#pragma once
// The flat list control: its item model, its view, the list widget, and the thumbnail badge.
#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QLabel;
class QMimeData;
class QPushButton;

struct ZxListItemStr {
    int itemNumber = 0;
    QString itemText;
    QString itemToolTip;
    QIcon itemIcon;
    QVariant itemAlignment;
    QString itemUserText;
    QString itemPath;
};

// Built on QAbstractItemModel and not on QAbstractListModel, so index(), parent() and
// columnCount() have to be supplied here even though the list is flat.
class ZxListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    struct DragData {
        QString mimeType;
        QString payload;
    };

    explicit ZxListModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // Positions outside the list are ignored (an out-of-range insert appends).
    ZxListItemStr GetData(int i) const;
    void NewItem(ZxListItemStr item);
    void InsertItem(int i, ZxListItemStr item);
    void SetModelData(ZxListItemStr item);
    void SetItem(int i, ZxListItemStr item);
    void SetItemText(int i, QString text);
    void SetToolTip(int i, QString text);
    void SetIcon(int i, QIcon icon);
    void SetTextAligin(int i, QVariant alignment);
    void DeleteItem(int i);
    void ClearList();
    void AddDropDataType(QString type) { dropTypes.append(std::move(type)); }
    void SetDragData(QString type, QString payload) const;
    void refrushModel();

    // Mutable so that const methods, SetDragData() among them, can change the list.
    mutable QList<DragData> dragData;
    // Public, but a direct write here emits no model signal, so an attached view would not learn
    // that rows came, went or changed.
    QList<ZxListItemStr> items;
    bool toolTipShow = false;
    bool editEnable = false;
    QStringList dropTypes;

private:
    // Tests the lower bound as well because positions are signed: with 3 rows, 0 to 2 pass while
    // -1 and 3 fail, and in an empty list no position passes.
    bool valid(int i) const { return i >= 0 && i < items.size(); }
};

class ZxListView : public QListView {
    Q_OBJECT

public:
    ZxListView(bool iconMode, bool alternatingRows, QWidget* parent);
    void SetQssStyleSheet(bool iconMode);

signals:
    void ResetHeightSignal(const int& heith);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class ZxList : public QWidget {
    Q_OBJECT

public:
    ZxList(bool iconMode, bool alternatingRows, QWidget* parent = nullptr);
    ~ZxList() override;

    void SetModel(ZxListModel* model);
    int RowCount() const;
    int ColumnCount() const;
    // The inline calls here and below use `model` without a null check, so it has to point to a
    // live model before they run.
    ZxListItemStr Data(int i) const { return model->GetData(i); }
    // Stored in the model, so the setting belongs to that model and not to this widget; the write
    // itself sends no signal to the view.
    void SetToolTipShow(bool on) { model->toolTipShow = on; }
    void SetEditEnable(bool on) { model->editEnable = on; }
    void Resize(int w, int h);
    QStringList mimeTypes() const { return model->mimeTypes(); }
    void NewItem(ZxListItemStr item) { model->NewItem(std::move(item)); }
    void InsertItem(int i, ZxListItemStr item) { model->InsertItem(i, std::move(item)); }
    void SetItem(int i, ZxListItemStr item) { model->SetItem(i, std::move(item)); }
    void SetItemText(int i, QString text) { model->SetItemText(i, std::move(text)); }
    void SetToolTip(int i, QString text) { model->SetToolTip(i, std::move(text)); }
    void SetIcon(int i, QIcon icon) { model->SetIcon(i, std::move(icon)); }
    void SetTextAligin(int i, QVariant alignment) { model->SetTextAligin(i, std::move(alignment)); }
    void DeleteItem(int i) { model->DeleteItem(i); }
    void ClearList() { model->ClearList(); }
    void SetDragData(QString type, QString payload) { model->SetDragData(std::move(type), std::move(payload)); }
    void AddDropDataType(QString type) { model->AddDropDataType(std::move(type)); }
    void SetData(const QList<ZxListItemStr>& list);

    ZxListView* view;
    ZxListModel* model;
};

// A 140 by 34 translucent badge: an icon in a ring and a white caption.
class ZxThumbNail : public QWidget {
    Q_OBJECT

public:
    explicit ZxThumbNail(QWidget* parent = nullptr);

    void setupthumbnail(QIcon icon, QString text);
    void setIconSize(int size);
    QPushButton* iconButton() const { return m_button; }
    QLabel* caption() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initUi();

    // Both children start null, and the getters above return the pointers as they stand.
    QPushButton* m_button = nullptr;
    QLabel* m_label = nullptr;
};
