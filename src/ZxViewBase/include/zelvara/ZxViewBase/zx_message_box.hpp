#pragma once
// The styled modal message box: a title, a message and up to three buttons in a pop-up frame.
#include "zelvara/ZxViewBase/zx_pop_up_base.hpp"

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class ZxPushButtonContainer;

namespace ZxMessageBoxSatus {
// Fixed underlying types: a caller may pass a kind or button outside the list.
enum MESSAGE_TPYE : int { INFORMATION = 0, WARNING = 1, ERROR_MSG = 2 };
enum DEFAULT_SELECTED_BTN : int { CANCEL_BTN = 0, CONFIRM_BTN = 1, CLOSE_BTN = 2 };
}  // namespace ZxMessageBoxSatus

class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    // With `looksFromSheet` the buttons have no sheets of their own: their "look" property picks
    // their rules from the form's sheet (see ZxMessageBox::information).
    Form(QWidget* parent, bool looksFromSheet);

    void setText(const QString& text);
    QWidget* getOkBtn() const;
    QWidget* getCancelBtn() const;
    QWidget* getCloseBtn() const;
    void setConfirmBtnText(const QString& text);
    void setCancelBtnText(const QString& text);
    void setCloseBtnText(const QString& text);
    void setOkBtnIcon(const QString& path);
    void setCancelBtnIcon(const QString& path);
    QHBoxLayout* getQHBoxLayout() const { return m_row; }
    void removeBtn(ZxPushButtonContainer* container);
    void RemoveSpacer();

    ZxPushButtonContainer* okContainer() const { return m_ok; }
    ZxPushButtonContainer* cancelContainer() const { return m_cancel; }
    ZxPushButtonContainer* closeContainer() const { return m_close; }
    QLabel* label() const { return m_label; }
    QWidget* buttonBar() const { return m_bar; }
    // Which button Enter clicks: 0 confirm, 1 cancel, 2 close, 3 none.
    int enterTarget() const { return m_enterTarget; }
    void setEnterTarget(int target) { m_enterTarget = target; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_row = nullptr;
    ZxPushButtonContainer* m_ok = nullptr;
    ZxPushButtonContainer* m_cancel = nullptr;
    ZxPushButtonContainer* m_close = nullptr;
    QLabel* m_label = nullptr;
    QSpacerItem* m_spacer = nullptr;
    int m_enterTarget = 3;
    QWidget* m_bar = nullptr;
};

class ZxMessageBox : public ZxPopUpBase {
    Q_OBJECT

public:
    explicit ZxMessageBox(QWidget* parent = nullptr);

    // The result code of the last box closed: 0 confirm, 1 cancel, 2 close, 3 any other way.
    static int status;

    static int information(const QString& title, const QString& text,
                           ZxMessageBoxSatus::MESSAGE_TPYE type = ZxMessageBoxSatus::INFORMATION, bool confirm = true,
                           bool showCancel = true, bool showClose = true, const QString& confirmText = QString(),
                           const QString& cancelText = QString(), const QString& closeText = QString(),
                           QWidget* parent = nullptr, bool wide = false,
                           ZxMessageBoxSatus::DEFAULT_SELECTED_BTN defaultButton = ZxMessageBoxSatus::CONFIRM_BTN);

    Form* form() const { return m_form; }
    // This box's own result code.
    int result() const { return m_result; }

private slots:
    void myAccept();
    void myRejct();
    void MyClose();
    QString getStyleSheet(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ZxMessageBox(QWidget* parent, bool looksFromSheet);
    void finish(int code);

    Form* m_form = nullptr;
    int m_result = 3;
};
