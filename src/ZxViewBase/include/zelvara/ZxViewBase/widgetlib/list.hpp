/*
 * Supplies the model, delegate and view layers of a Qt item list, one hierarchy for each.
 * SimpleModel holds the rows and hands them out by role, a delegate draws one row at a time
 * through separate background and foreground hooks, and the views join the two. A view is built in
 * two steps: a virtual hook called from the BaseView constructor would run the empty base version,
 * so setupComponents is a separate call for the finished object.
 */
#pragma once
// Flat list rows (text, two icon paths, a caller's value), their delegates, and the list views:
// a rounded list with the library's tooltips and the menu-like list of the list tool button.

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

namespace zelv::widgets::list::delegate {

class BaseDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BaseDelegate(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // MenuItemDelegate overrides just these two hooks, so paint and sizeHint stay those of this
    // class; a change to either of them also reaches the menu rows.
    virtual void paintForeground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    virtual void paintBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

namespace simple {

// Rows laid out for 24 px: an SVG icon 8 px from the left, then the elided text.
class MenuItemDelegate : public BaseDelegate {
    Q_OBJECT
public:
    explicit MenuItemDelegate(QObject* parent = nullptr);
    void paintForeground(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const override;
    void paintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const override;
};

}  // namespace simple
}  // namespace zelv::widgets::list::delegate

namespace zelv::widgets::list::model::data {

class BaseModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit BaseModel(QObject* parent = nullptr);
    // Stores the flag for the whole model and emits no change signal, so attached views are not
    // told of it.
    void setItemSelectable(bool on) { selectable_ = on; }
    void setItemEditable(bool on) { editable_ = on; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool selectable_ = true;
    bool editable_ = true;
};

class SimpleModel : public BaseModel {
    Q_OBJECT
public:
    // Qt::UserRole is 256, so the roles are 257, 258 and 259. A role inserted in the middle shifts
    // those after it.
    enum Role { IconNormalRole = Qt::UserRole + 1, IconDisabledRole, DataRole };
    struct Item {
        QString iconNormal;
        QString iconDisabled;
        QString text;
        QVariant data;
    };

    explicit SimpleModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Rows appended between the two calls of a bracket are announced together.
    void beginReset();
    void endReset();
    // The count comes first because Qt announces an insertion by its first and last row before the
    // rows exist: 3 rows added to 5 are rows 5 to 7.
    void beginBatchAdd(int n);
    void endBatchAdd();

    void addItem(const QString& iconNormal, const QString& iconDisabled, const QString& text,
                 const QVariant& data = QVariant());
    void insertItem(int row, const QString& iconNormal, const QString& iconDisabled, const QString& text,
                    const QVariant& data = QVariant());
    // The second argument is a count, while Qt's own removal call takes the last row: first 2 and
    // n 3 mean rows 2 to 4.
    void removeItems(int first, int n);

private:
    bool validRow(const QModelIndex& index) const;

    std::vector<Item> items_;
    // A plain flag with no depth count, so nested brackets cannot be told apart.
    bool batch_ = false;
};

}  // namespace zelv::widgets::list::model::data

namespace zelv::widgets::list::view {

class BaseView : public QListView {
    Q_OBJECT
public:
    explicit BaseView(QWidget* parent = nullptr);
    // Called by the owner after construction.
    void setupComponents();

    virtual void resetStyleSheet() {}
    virtual void createDataModel() {}
    virtual void createSelectionModel() {}
    virtual void createItemDelegate() {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};

namespace simple {

class SimpleView : public BaseView {
    Q_OBJECT
public:
    explicit SimpleView(QWidget* parent = nullptr);
    model::data::SimpleModel* simpleModel() const { return model_; }
    void createDataModel() override;
    void resetStyleSheet() override;

private:
    // Private, so MenuView's createDataModel has to go through the SimpleView version for
    // simpleModel() to return a model instead of null.
    model::data::SimpleModel* model_ = nullptr;
};

class MenuView : public SimpleView {
    Q_OBJECT
public:
    explicit MenuView(QWidget* parent = nullptr);
    // Stores the limit without asking for a new layout, so set it before the list is sized.
    void setMaxVisibleItems(int n) { max_visible_ = n; }
    int maxVisibleItems() const { return max_visible_; }
    QSize sizeHint() const override;
    void createDataModel() override;
    void createSelectionModel() override;
    void createItemDelegate() override;

private:
    int max_visible_ = 12;
};

}  // namespace simple
}  // namespace zelv::widgets::list::view
