/*
 * Declares a panel header that reports to its owner by signals and does not act on the panel
 * itself. The constructor's style, path flag and title type select what the header looks like,
 * with separate build steps for the titled form, the compact form and the menu. The path text is
 * stored apart from the label that displays it, and a resize handler lets the header react to a
 * new width.
 */
#pragma once
// The bar on top of a docked panel: a title, the elided path of what the panel shows and a "more" button
// whose menu asks the owner to hide the panel.

#include <QString>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QIcon;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;

enum TypeTitle : int { CompactTitle = 0, NormalTitle = 1 };

class ZxWidgetHeader : public QWidget {
    Q_OBJECT

public:
    // The parent comes last, so passing one means spelling out the three arguments before it.
    ZxWidgetHeader(QString style = QString(), bool hasPath = false, TypeTitle type = NormalTitle,
                   QWidget* parent = nullptr);
    ~ZxWidgetHeader() override;

    void setMoreButtonIcon(const QIcon& icon);
    void setFoldButtonIcon(const QIcon& icon);
    void hideFoldButton();
    void setCenterWidget(QWidget* widget);
    void setTitleText(const QString& text);
    void SetFlagStyle(bool focus);
    QString ElideText(QString text);

    // Like the getters below, returns the pointer unchecked: a part that has not been built comes
    // back as null.
    QPushButton* moreButton() const { return m_moreButton; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* widgetArea() const { return m_widgetArea; }
    QLabel* pathLabel() const { return m_pathLabel; }
    QWidget* outline() const { return m_outline; }
    QMenu* menu() const { return m_menu; }
    QString pathText() const { return m_pathText; }

signals:
    void hidePannalSiganl();
    void ClickStatusFocusSignal();

public slots:
    void setMoreBtnStyle(bool status);
    void SetPathTileText(QString str);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildTitled();
    void BuildCompact();
    void BuildMenu();
    void FitPath();

    QString m_style;
    bool m_hasPath = false;
    // The one plain member without an initial value, so the constructor has to set it.
    TypeTitle m_type;
    QPushButton* m_moreButton = nullptr;
    QPushButton* m_foldButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    QWidget* m_widgetArea = nullptr;
    QLabel* m_pathLabel = nullptr;
    QSpacerItem* m_spacer = nullptr;
    QHBoxLayout* m_innerLayout = nullptr;
    QBoxLayout* m_centerLayout = nullptr;
    QWidget* m_outline = nullptr;
    QHBoxLayout* m_outerLayout = nullptr;
    QMenu* m_menu = nullptr;
    QString m_pathText;
};
