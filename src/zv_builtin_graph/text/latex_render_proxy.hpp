#pragma once
// The client of the formula renderer program: started once as a child process, sent one JSON
// request line per call on its standard input, answered through a temporary result file whose
// path the request names. Calls are synchronous; calls from several threads take turns.
#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelv::graph {

struct LatexTextStyle {
    std::string fontName;
    std::string fontWeight;
    std::string fontSize;
    std::string fontColor;
};

struct RenderedFormula {
    std::string latex;
    QImage image;
    int width = 0;
    int height = 0;
    bool valid = false;
};

class LatexRenderProxy : public QObject {
    Q_OBJECT
public:
    // The installation's renderer program; building it starts the program.
    static LatexRenderProxy& instance();
    explicit LatexRenderProxy(QString program, QString tempDir = QString());
    ~LatexRenderProxy() override;

    // One request for all formulas; empty when anything fails (with a warning in the log). Waits
    // for a call of another thread to end first.
    std::vector<RenderedFormula> render(const std::vector<std::string>& latexList, const LatexTextStyle& style);
    void startProcess();

    bool available = false;
    int lastRequestId = 0;
    QByteArray lineBuffer;
    // Polling steps of 50 ms: the first request after a start waits longer, as the program's
    // page engine starts slowly. A later one waits up to 15 s: on a loaded machine the engine can
    // take over 5 s for a page, and a formula given up on is drawn as nothing.
    int firstPolls = 600;
    int laterPolls = 300;

public slots:
    void handleError(QProcess::ProcessError error);

private:
    // Held through a whole call and by the error handler: the program answers one request at a
    // time, and the cache and pending answers are shared. The handler may run inside a call.
    std::recursive_mutex callMutex_;
    QString program_;
    QString tempDir_;
    QProcess* process_ = nullptr;
    // Programs replaced after a failure; deleted outside their own signals.
    std::vector<QProcess*> retired_;
    void deleteRetired();
    std::map<int, QJsonObject> pendingResults_;
    // Formulas rendered before, by style and text: redraws and repeated labels ask again.
    std::unordered_map<std::string, RenderedFormula> rendered_;
    std::vector<RenderedFormula> request(const std::vector<std::string>& latexList, const LatexTextStyle& style);
    bool firstSinceStart_ = true;
    // Set by a restart after a process error; a second error before any answer starts nothing.
    bool restartedByError_ = false;
};

}  // namespace zelv::graph
