// The splash window: background picture, logo, year, version text, two slogans and a running slider.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>
#include <QWidget>

class VerticalLine : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class loading : public QSplashScreen {
    Q_OBJECT
public:
    static constexpr int window_width = 380;
    static constexpr int window_height = 240;

    loading();
    ~loading() override;

    void set_version_text(const QString& text);
    QWidget* slider() const { return slider_; }

public slots:
    void closeLoading();
    void moveSlider();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_ = nullptr;
    QWidget* slider_ = nullptr;
    QTimer* timer_ = nullptr;
    QPixmap background_;
    QLabel* year_ = nullptr;
};
