/*
 * Splits styling from construction: the inline constructors only pass the parent on, and the look
 * comes from a separate resetStyleSheet call. Check boxes and radio buttons get parallel bases
 * because they derive from different Qt classes.
 */
#pragma once
// Styled check boxes and radio buttons of forms; the exclusive variants grey their text while unchecked.

#include <QCheckBox>
#include <QRadioButton>

namespace zelv::widgets::checkbox {

class BaseCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit BaseCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
    // Pure virtual, so each concrete box must bring its own style; the constructor cannot call it,
    // as the derived part does not exist yet.
    virtual void resetStyleSheet() = 0;
};

class NormalCheckBox : public BaseCheckBox {
    Q_OBJECT
public:
    explicit NormalCheckBox(QWidget* parent = nullptr) : BaseCheckBox(parent) {}
    void resetStyleSheet() override;
};

// Adds no exclusivity of its own: unlike radio buttons, check boxes are not auto-exclusive by
// default in Qt.
class ExclusiveCheckBox : public BaseCheckBox {
    Q_OBJECT
public:
    explicit ExclusiveCheckBox(QWidget* parent = nullptr) : BaseCheckBox(parent) {}
    void resetStyleSheet() override;
};

}  // namespace zelv::widgets::checkbox

namespace zelv::widgets::radio {

class BaseRadio : public QRadioButton {
    Q_OBJECT
public:
    explicit BaseRadio(QWidget* parent = nullptr) : QRadioButton(parent) {}
    virtual void resetStyleSheet() = 0;
};

class NormalRadio : public BaseRadio {
    Q_OBJECT
public:
    explicit NormalRadio(QWidget* parent = nullptr) : BaseRadio(parent) {}
    void resetStyleSheet() override;
};

class ExclusiveRadio : public BaseRadio {
    Q_OBJECT
public:
    explicit ExclusiveRadio(QWidget* parent = nullptr) : BaseRadio(parent) {}
    void resetStyleSheet() override;
};

}  // namespace zelv::widgets::radio
