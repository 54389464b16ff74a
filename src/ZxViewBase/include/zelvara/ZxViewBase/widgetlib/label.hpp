#pragma once
// The widget library's labels: plain, icon, elided text at 10 and 12 px, and the error label.

#include <QIcon>
#include <QLabel>

namespace zelv::widgets::label {

class BaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit BaseLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    BaseLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // Applies the label's object name and sheet; the owner calls it once the label is in place.
    virtual void resetStyleSheet() {}
};

namespace image {

class IconLabel : public BaseLabel {
    Q_OBJECT
public:
    explicit IconLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void setIcon(const QIcon& icon, const QSize& size, QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off);
};

}  // namespace image

namespace text {

// Paints its text elided to the contents width; the default mode never elides.
class ElidableLabel : public BaseLabel {
    Q_OBJECT
public:
    explicit ElidableLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ElidableLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return elide_mode_; }
    void setTextFlag(Qt::TextFlag flag);
    Qt::TextFlag textFlag() const { return text_flag_; }
    // Room above and below the glyphs: a tenth of the height on each side, plus two pixels.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode elide_mode_ = Qt::ElideNone;
    Qt::TextFlag text_flag_ = Qt::TextShowMnemonic;
};

// The styled variants differ only in object name and sheet.
#define ZV_STYLED_LABEL(Name, Base)                                                    \
    class Name : public Base {                                                         \
        Q_OBJECT                                                                       \
    public:                                                                            \
        explicit Name(QWidget* parent = nullptr, Qt::WindowFlags flags = {});          \
        Name(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {}); \
        void resetStyleSheet() override;                                               \
    };

ZV_STYLED_LABEL(Minor10Label, ElidableLabel)
ZV_STYLED_LABEL(Normal10Label, ElidableLabel)
ZV_STYLED_LABEL(Normal12Label, ElidableLabel)

}  // namespace text

namespace validate {
ZV_STYLED_LABEL(ErrorLabel, BaseLabel)
}  // namespace validate

#undef ZV_STYLED_LABEL

}  // namespace zelv::widgets::label
