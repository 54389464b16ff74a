// Preloaded into a desktop process (LD_PRELOAD), it times the start and the output of a transcript
// window from inside the GUI thread and writes the figures to a file. Environment:
//   ZV_PROBE_OUT     file the figures go to (key value lines)
//   ZV_PROBE_EDITOR  object name of the QPlainTextEdit that holds the prompt and the output
//   ZV_PROBE_LINES   lines the output command prints (0: time the start only)
//   ZV_PROBE_QUIT    line typed at the end; empty quits the application
// Times are seconds since the epoch; the caller sets ZV_PROBE_T0 to the launch time.
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

struct Figures {
    double pauseStart = -1, pauseEnd = -1, shown = -1, prompt = -1, accepted = -1, outSent = -1, outDone = -1;
    double startGap = 0, outputGap = 0;
} figures;

bool probing = false;
QString editorName;
int outputLines = 0;
QString quitLine;
QString outFile;

void typeLine(QWidget* target, const QString& line) {
    for (const QChar c : line)
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c)));
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
}

class Probe : public QObject {
public:
    Probe() : QObject(qApp) {
        qApp->installEventFilter(this);
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_heartbeat, &QTimer::timeout, this, [this] { beat(); });
        m_heartbeat.start(16);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(5);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (figures.shown < 0 && event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && static_cast<QWidget*>(watched)->width() >= 1000)
            figures.shown = now();
        return false;
    }

private:
    void beat() {
        const double t = now();
        if (m_lastBeat > 0 && (figures.shown > 0 || figures.pauseEnd > 0)) {
            const double gap = t - m_lastBeat;
            if (m_state == 2) figures.outputGap = std::max(figures.outputGap, gap);
            else if (m_state < 2) figures.startGap = std::max(figures.startGap, gap);
        }
        m_lastBeat = t;
    }

    QPlainTextEdit* editor() {
        if (!m_editor)
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == editorName && qobject_cast<QPlainTextEdit*>(w)) {
                    m_editor = static_cast<QPlainTextEdit*>(w);
                    break;
                }
        return m_editor;
    }

    bool atPrompt(QPlainTextEdit* e) const {
        return e->document()->lastBlock().text() == QLatin1String(">> ") && e->isVisible();
    }

    void poll() {
        QPlainTextEdit* e = editor();
        if (!e || m_state > 2) return;
        const int blocks = e->document()->blockCount();
        if (m_state == 0 && atPrompt(e)) {
            figures.prompt = now();
            m_blocks = blocks;
            typeLine(e, QStringLiteral("x = 1;"));
            m_state = 1;
        } else if (m_state == 1 && atPrompt(e) && blocks > m_blocks) {
            figures.accepted = now();
            if (outputLines > 0) {
                m_blocks = blocks;
                figures.outSent = now();
                typeLine(e, QStringLiteral("for k = 1:%1, disp(k); end").arg(outputLines));
                m_state = 2;
            } else {
                finish(e);
            }
        } else if (m_state == 2 && atPrompt(e) && blocks > m_blocks + outputLines / 2) {
            // The last number printed, maybe followed by blank lines before the prompt.
            QTextBlock last = e->document()->lastBlock().previous();
            for (int i = 0; i < 3 && last.isValid() && last.text().trimmed().isEmpty(); ++i) last = last.previous();
            if (last.text().trimmed() == QString::number(outputLines)) {
                figures.outDone = now();
                finish(e);
            }
        }
    }

    void finish(QPlainTextEdit* e) {
        m_state = 3;
        QFile file(outFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&file);
            out.setRealNumberPrecision(16);
            out << "pause_start " << figures.pauseStart << "\npause_end " << figures.pauseEnd << "\nshown "
                << figures.shown << "\nprompt " << figures.prompt << "\naccepted " << figures.accepted
                << "\nout_sent " << figures.outSent << "\nout_done " << figures.outDone << "\nstart_gap "
                << figures.startGap << "\noutput_gap " << figures.outputGap << "\n";
        }
        if (quitLine.isEmpty()) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        else typeLine(e, quitLine);
    }

    QTimer m_heartbeat, m_poll;
    double m_lastBeat = -1;
    QPlainTextEdit* m_editor = nullptr;
    int m_state = 0;
    int m_blocks = 0;
};

// Made on the GUI thread's first event loop, the pause's or the application's.
void startProbe() {
    static bool started = false;
    if (!probing || started || !qApp || QThread::currentThread() != qApp->thread()) return;
    started = true;
    new Probe;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->width() >= 1000 && figures.shown < 0) figures.shown = now();
}

struct Loader {
    Loader() {
        const char* out = std::getenv("ZV_PROBE_OUT");
        if (!out) return;
        probing = true;
        outFile = QString::fromLocal8Bit(out);
        editorName = QString::fromLocal8Bit(std::getenv("ZV_PROBE_EDITOR"));
        const char* lines = std::getenv("ZV_PROBE_LINES");
        outputLines = lines ? std::atoi(lines) : 0;
        const char* quit = std::getenv("ZV_PROBE_QUIT");
        quitLine = quit ? QString::fromLocal8Bit(quit) : QString();
        // The start page runs unprobed.
        char exe[4096];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0 && QString::fromLocal8Bit(exe, n).endsWith(QLatin1String("/zv_splash"))) probing = false;
    }
} loader;

}  // namespace

// A nested loop that runs before the frame shows is the start page's pause; its span is recorded.
int QEventLoop::exec(ProcessEventsFlags flags) {
    using Exec = int (*)(QEventLoop*, ProcessEventsFlags);
    static const Exec real =
        reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "_ZN10QEventLoop4execE6QFlagsINS_17ProcessEventsFlagEE"));
    startProbe();
    const double start = now();
    const int rc = real(this, flags);
    const double end = now();
    if (probing && figures.shown < 0 && end - start > 1.0 && qApp && QThread::currentThread() == qApp->thread()) {
        figures.pauseStart = start;
        figures.pauseEnd = end;
    }
    return rc;
}

int QApplication::exec() {
    using Exec = int (*)();
    static const Exec real = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    startProbe();
    return real();
}
