#pragma once
// The pop-up that asks for a layout's name when a layout is saved or renamed.

#include <zelvara/ZxViewBase/zx_pop_up_base.hpp>

#include <QString>

class QLabel;
class ZxInputBox;
class ZxPushButtonContainer;

class LayoutPopWidget : public ZxPopUpBase {
    Q_OBJECT
public:
    LayoutPopWidget(const QString& title, POPUPSIZE type = XS, QWidget* parent = nullptr);

    void setInputBoxText(const QString& text);
    ZxInputBox* inputBox() const { return m_input; }
    ZxPushButtonContainer* okButton() const { return m_ok; }
    ZxPushButtonContainer* cancelButton() const { return m_cancel; }

signals:
    // The entered name, unchecked: the receivers judge it.
    void sigClickedConfirm(const QString& name);

private:
    QLabel* m_label = nullptr;
    ZxInputBox* m_input = nullptr;
    ZxPushButtonContainer* m_ok = nullptr;
    ZxPushButtonContainer* m_cancel = nullptr;
};
