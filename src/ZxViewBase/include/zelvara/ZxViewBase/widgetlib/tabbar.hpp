#pragma once
// The widget library's tab bar (own close marks, hover tracking, in-place renaming), the decorators
// that put a searchable tab list and a "new tab" button beside it, and a tab widget over it.

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QTabBar>

#include "zelvara/ZxViewBase/zv_tab_data.hpp"

#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStyleOptionTab;
class QVBoxLayout;
class ZvTabList;

namespace zelv::widgets::edit::line {
class InplaceEdit;
}

namespace zelv::widgets::tabbar {

class BaseTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit BaseTabBar(QWidget* parent = nullptr);

    void setCreateTabContextMenuCallback(std::function<QMenu*(int)> callback) { tab_menu_ = std::move(callback); }
    void setCreateEmptyContextMenuCallback(std::function<QMenu*()> callback) { empty_menu_ = std::move(callback); }
    // Opens the editor over the tab; the callback gets the entered text when editing ends.
    void editTabText(int index, std::function<void(const QString&)> callback);

    edit::line::InplaceEdit* editor() const { return editor_; }
    int hoveredTab() const { return hovered_; }
    bool overCloseMark() const { return over_close_; }
    const QPixmap& floatingTabPicture() const { return floating_; }
    QRect paintedTabRect(int index) const;
    QRect paintedCloseRect(int index) const;
    // The mark drawn inside a close rectangle: k = (width - 12) / 2 cut from every side.
    static QRect closeMarkRect(const QRect& closeRect);

    virtual void resetStyleSheet();
    virtual void paintBackground(QPainter* painter, QStyleOptionTab& option);
    virtual void paintTabForeground(QPainter* painter, QStyleOptionTab& option);
    virtual void paintTabCloseIcon(QPainter* painter, QStyleOptionTab& option);

signals:
    void tabInsertedAt(int index);
    void tabRemovedAt(int index);
    void layoutChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;

private:
    struct TabArea {
        QRect tab;
        QRect close;
    };
    void setupComponents();
    void updateHover();
    void grabMovingTab(int index);

    int hovered_ = -1;
    QList<TabArea> areas_;
    bool over_close_ = false;
    QPixmap floating_;
    edit::line::InplaceEdit* editor_;
    std::function<QMenu*(int)> tab_menu_;
    std::function<QMenu*()> empty_menu_;
};

class CreatableTabBar : public BaseTabBar {
    Q_OBJECT
public:
    explicit CreatableTabBar(QWidget* parent = nullptr);

private:
    void setupComponents() {}
};

class ShadowQMovableTabWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QPixmap pixmap_;
};

namespace decorator {

// A pop-up button before the bar opens a searchable list of the tabs; an entry selects its tab.
class SearchableDecorator : public QWidget {
    Q_OBJECT
public:
    explicit SearchableDecorator(QWidget* parent = nullptr);
    ~SearchableDecorator() override;

    BaseTabBar* tabBar() const { return bar_; }
    QPushButton* popupButton() const { return popup_; }
    ZvTabList* tabList() const { return list_; }
    const QList<TabInfo>& tabRecords() const { return records_; }
    void resetStyleSheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QHBoxLayout* decoratorLayout() const { return layout_; }

private:
    struct RecordCells;
    void setupComponents();
    void openList();
    void chooseTab(const TabInfo& info);

    QPushButton* popup_;
    QList<TabInfo> records_;
    // Text and icon cells the records point at; the list's rows read them until the next rebuild.
    std::vector<std::unique_ptr<RecordCells>> cells_;
    ZvTabList* list_;
    BaseTabBar* bar_;
    QHBoxLayout* layout_;
};

// Adds a "new tab" button that floats right of the last tab.
class CreateableDecorator : public SearchableDecorator {
    Q_OBJECT
public:
    explicit CreateableDecorator(QWidget* parent = nullptr);

    void adjustTabWidgetCreationButtonPosition();
    // Each call adds one more connection to the button's clicks.
    void setTabCreationCallback(std::function<void()> callback);
    QPushButton* creationButton() const { return creation_; }
    QWidget* spacer() const { return spacer_; }
    // Both sheets' rules hold: the creation button's and the searchable decorator's.
    void resetStyleSheet();

private:
    void setupComponents();

    QWidget* spacer_;
    QPushButton* creation_;
};

}  // namespace decorator
}  // namespace zelv::widgets::tabbar

namespace zelv::widgets::tabwidget {

// Pages under a searchable tab bar, kept in step with the tabs.
class BaseTabWidget : public QFrame {
    Q_OBJECT
public:
    explicit BaseTabWidget(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& text);
    int addTab(QWidget* page, const QIcon& icon, const QString& text);
    int insertTab(int index, QWidget* page, const QString& text);
    int insertTab(int index, QWidget* page, const QIcon& icon, const QString& text);
    int count() const;
    QWidget* widget(int index) const;
    QString tabText(int index) const;
    tabbar::BaseTabBar* tabBar() const;
    QStackedWidget* stackedWidget() const { return pages_; }
    tabbar::decorator::SearchableDecorator* decorator() const { return decorator_; }
    void setCurrentIndex(int index);
    void showPrevTab();
    void showNextTab();
    // The page is taken out at once and deleted after the current event.
    void removeTab(int index);
    void removeCurrentTab();
    void removeOtherTabs(int keep);
    void clear();

    virtual void resetStyleSheet();

private:
    void setupComponents();

    tabbar::decorator::SearchableDecorator* decorator_;
    QStackedWidget* pages_;
    QVBoxLayout* layout_;
};

}  // namespace zelv::widgets::tabwidget
