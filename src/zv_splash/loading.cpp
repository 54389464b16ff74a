#include "loading.hpp"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

// The pictures and style sheet are compiled in; referencing them keeps them linked from the static library.
static void init_splash_resources() { Q_INIT_RESOURCE(splash); }

loading::loading() : QSplashScreen(QPixmap()) {
    init_splash_resources();
    background_.load(":/loading/background.png");

    if (objectName().isEmpty()) setObjectName("loading");
    setFixedSize(window_width, window_height);

    slider_ = new QWidget(this);
    slider_->setObjectName("widget_slider");
    slider_->setFixedSize(139, 4);
    slider_->move(0, 200);

    auto* track = new QWidget(this);
    track->setObjectName("widget_horizental");
    track->setFixedSize(width(), 4);
    track->move(0, 200);

    auto* logo = new QWidget(this);
    logo->setObjectName("vessar_logo");
    logo->setMinimumSize(128, 24);
    logo->setMaximumSize(128, 24);
    logo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    logo->setStyleSheet("image: url(:/loading/logo.png);");
    logo->move(20, 12);

    auto* line = new VerticalLine(this);
    line->setFixedSize(1, 28);
    line->setStyleSheet("background-color: rgba(250, 250, 250, 204)");
    line->move(156, 12);

    year_ = new QLabel(QString::number(QDate::currentDate().year()), this);
    year_->setObjectName("year");
    year_->move(170, 10);

    version_ = new QLabel(tr("未知版本类型"), this);
    version_->setObjectName("version");
    version_->move(170, 30);

    auto* first = new QLabel(tr("数值计算"), this);
    first->setObjectName("text");
    first->move(65, 102);
    auto* second = new QLabel(tr("自由探索"), this);
    second->setObjectName("text");
    second->move(200, 102);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(":/loading/background.png")
                                              .scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    setPalette(pal);

    slider_->setFixedSize(139, 4);
    setObjectName("loadpage");
    QFile style(":/loading/loadingStyle.qss");
    if (style.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromLatin1(style.readAll()));

    timer_ = new QTimer();
    connect(timer_, &QTimer::timeout, this, &loading::moveSlider);
    timer_->start(5);
}

loading::~loading() {
    delete timer_;
}

void loading::set_version_text(const QString& text) { version_->setText(text); }

void loading::closeLoading() {
    close();
    QApplication::exit(0);
}

void loading::moveSlider() {
    const QPoint at = slider_->pos();
    slider_->move(at.x() + 2, at.y());
    // Past the right edge: re-enter from the left.
    if (at.x() >= window_width) slider_->move(at.x() - width() - slider_->width(), at.y());
}

void loading::mousePressEvent(QMouseEvent* event) { event->ignore(); }

void loading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::transparent);

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    QColor shadow(0, 0, 0);
    for (int i = 0; i < 30; ++i) {
        shadow.setAlpha(static_cast<int>(3 * (1 - i / 30.0)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(shadow));
        const int d = 30 - i;
        path.addRoundedRect(QRect(d, d, width() - 2 * d, height() - 2 * d), 15, 15, Qt::AbsoluteSize);
        painter.drawPath(path);
    }

    if (!background_.isNull()) {
        const QPixmap scaled = background_.scaled(window_width, window_height, Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation);
        painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }
}
