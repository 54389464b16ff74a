#pragma once
// The pop-up that asks for the name of a window layout to save.

#include <zelvara/ZxViewBase/zx_pop_up_base.hpp>

#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class EditViewPage : public ZxPopUpBase {
    Q_OBJECT
public:
    explicit EditViewPage(QWidget* parent = nullptr);
    ~EditViewPage() override;

    QString GetValueEdit() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }

signals:
    // The confirmed name; "null" when the field was empty.
    void pushBtnClick(QString name);

public slots:
    void pushSLot();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_nameRow = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
};
