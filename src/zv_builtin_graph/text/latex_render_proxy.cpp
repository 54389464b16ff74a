/*
 * Renders formulas by talking to a child process and caches the results. A call looks up each
 * formula, sends the unknown ones in a single request and merges the answer back by position. The
 * request writes a JSON line to the program's input, then polls a temporary file for the reply. A
 * failing program is replaced, at most once between successful answers unless a request finds none
 * running. One recursive mutex covers rendering and error handling, as the error signal can arrive
 * in the middle of a call.
 */
#include "text/latex_render_proxy.hpp"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>

#include <zelvara/zvx/zvx.hpp>

#include "objects/graphics_lock.hpp"

namespace zelv::graph {

LatexRenderProxy& LatexRenderProxy::instance() {
    static LatexRenderProxy proxy(QString::fromUtf8(zxGetZelvaraRoot()) + QStringLiteral("/bin/texraster"));
    return proxy;
}

// Starting blocks for up to 5 seconds. An empty directory argument selects the system's temporary
// directory.
LatexRenderProxy::LatexRenderProxy(QString program, QString tempDir)
    : program_(std::move(program)), tempDir_(tempDir.isEmpty() ? QDir::tempPath() : std::move(tempDir)) {
    startProcess();
}

LatexRenderProxy::~LatexRenderProxy() {
    // Asks the program to end, but waits only for the command to be written, at most a second. A
    // program still running afterwards is not deleted, since the QProcess destructor would kill it
    // and wait.
    if (process_ && process_->state() == QProcess::Running) {
        QTextStream out(process_);
        out << "{\"command\":\"exit\"}\n";
        out.flush();
        process_->waitForBytesWritten(1000);
    }
    if (process_) retired_.push_back(process_);
    process_ = nullptr;
    deleteRetired();
}

void LatexRenderProxy::deleteRetired() {
    // At process exit the proxy may be destroyed on another thread than the one that started
    // its programs; those are left to the exit, as is a program still running.
    // Never destroyed, so the programs stay reachable until the process ends.
    static auto* leftToExit = new std::vector<QProcess*>;
    for (QProcess* p : retired_) {
        if (p->thread() == QThread::currentThread() && p->state() == QProcess::NotRunning)
            delete p;
        else
            leftToExit->push_back(p);
    }
    retired_.clear();
}

void LatexRenderProxy::startProcess() {
    if (process_) {
        // It may be the object whose signal is being handled.
        process_->disconnect(this);
        // The old object is only set aside; request() and the destructor delete it later.
        retired_.push_back(process_);
        process_ = nullptr;
    }
    process_ = new QProcess;
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // The merged output is never read; dropping it keeps the pipe from filling.
    process_->setStandardOutputFile(QProcess::nullDevice());
    // A direct connection runs the handler at once in the emitting thread, inside QProcess's own
    // wait calls, without needing an event loop.
    connect(process_, &QProcess::errorOccurred, this, &LatexRenderProxy::handleError, Qt::DirectConnection);
    process_->start(program_, QStringList(), QIODevice::ReadWrite);
    // Makes the next request use the longer wait.
    firstSinceStart_ = true;
    if (process_->waitForStarted(5000)) {
        available = true;
    } else {
        available = false;
        qWarning("启动 texraster 失败");
    }
}

void LatexRenderProxy::handleError(QProcess::ProcessError error) {
    std::lock_guard lock(callMutex_);
    // No restart here: startProcess() would fail the same way and come back into this handler.
    if (error == QProcess::FailedToStart) {
        available = false;
        return;
    }
    // Keeps a program that crashes at each start from being restarted endlessly.
    if (restartedByError_) return;
    restartedByError_ = true;
    startProcess();
    available = true;
}

namespace {

// The style is part of the key, so the same formula in another colour or size is rendered anew.
std::string cacheKey(const std::string& latex, const LatexTextStyle& style) {
    std::string key;
    for (const std::string* part : {&style.fontName, &style.fontWeight, &style.fontSize, &style.fontColor}) {
        key += *part;
        key += '\x1f';
    }
    return key + latex;
}

constexpr std::size_t maxRendered = 4096;

}  // namespace

std::vector<RenderedFormula> LatexRenderProxy::render(const std::vector<std::string>& latexList,
                                                      const LatexTextStyle& style) {
    std::lock_guard lock(callMutex_);
    std::vector<RenderedFormula> out(latexList.size());
    std::vector<std::string> missing;
    std::vector<std::size_t> where;
    // With only b cached, the list a, b, c gives missing = {a, c} and where = {0, 2}.
    for (std::size_t i = 0; i < latexList.size(); ++i) {
        const auto hit = rendered_.find(cacheKey(latexList[i], style));
        if (hit != rendered_.end()) {
            out[i] = hit->second;
        } else {
            missing.push_back(latexList[i]);
            where.push_back(i);
        }
    }
    // An empty list does not return here; it still goes to the program.
    if (missing.empty() && !latexList.empty()) return out;
    std::vector<RenderedFormula> fresh = request(missing, style);
    // Answers are matched by position, so a differing count makes all of them unusable for the
    // cache and the merge.
    const bool whole = fresh.size() == missing.size();
    // A formula that did not come is asked for again at the next frame, which may then differ.
    if (!whole || std::any_of(fresh.begin(), fresh.end(), [](const RenderedFormula& f) { return !f.valid; }))
        graphicsMutex.noteChange();
    if (whole) {
        // The cache is emptied as a whole, not trimmed: 4000 entries plus 100 new ones exceed
        // 4096, leaving just the new. Hits for this call were already copied to out.
        if (rendered_.size() + fresh.size() > maxRendered) rendered_.clear();
        for (std::size_t k = 0; k < fresh.size(); ++k)
            if (fresh[k].valid) rendered_.emplace(cacheKey(missing[k], style), fresh[k]);
    }
    // Nothing from before: the program's answer as it came.
    if (where.size() == latexList.size()) return fresh;
    // Cached formulas are not returned alone; the call fails as a whole.
    if (!whole) return {};
    for (std::size_t k = 0; k < fresh.size(); ++k) out[where[k]] = std::move(fresh[k]);
    return out;
}

std::vector<RenderedFormula> LatexRenderProxy::request(const std::vector<std::string>& latexList,
                                                       const LatexTextStyle& style) {
    deleteRetired();
    // Notices a program that ended since the last call (its error signal restarts it).
    if (process_ && process_->state() == QProcess::Running) process_->waitForFinished(0);
    if (!process_ || process_->state() != QProcess::Running) {
        // A start made by a request allows one more restart through the error handler.
        restartedByError_ = false;
        startProcess();
    }
    if (!process_ || process_->state() != QProcess::Running) {
        qWarning("子进程不可用");
        return {};
    }
    const int id = ++lastRequestId;
    QJsonArray list;
    for (const std::string& latex : latexList) list.append(QString::fromStdString(latex));
    QJsonObject font;
    font.insert(QStringLiteral("fontName"), QString::fromStdString(style.fontName));
    font.insert(QStringLiteral("fontWeight"), QString::fromStdString(style.fontWeight));
    font.insert(QStringLiteral("fontSize"), QString::fromStdString(style.fontSize));
    font.insert(QStringLiteral("fontColor"), QString::fromStdString(style.fontColor));
    QJsonObject request;
    request.insert(QStringLiteral("id"), id);
    request.insert(QStringLiteral("latexList"), list);
    request.insert(QStringLiteral("font"), font);

    // Created with mode 0600 under a unique name.
    QTemporaryFile file(QDir(tempDir_).filePath(QStringLiteral("latexCash.json.XXXXXX")));
    if (!file.open()) {
        qWarning("Failed to open result file: %s", qPrintable(file.fileTemplate()));
        return {};
    }
    // The program may run in another working directory, so it gets an absolute path.
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    request.insert(QStringLiteral("outputPath"), path);
    // An empty object marks the id as awaited; reply lines with other ids are skipped below.
    pendingResults_[id] = QJsonObject();

    // Compact JSON holds no raw line breaks, so the newline marks the end of the request.
    process_->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    process_->waitForBytesWritten(30000);

    // Each step sleeps 50 ms, so 600 polls give up after about 30 seconds and 300 after about 15.
    const int polls = firstSinceStart_ ? firstPolls : laterPolls;
    firstSinceStart_ = false;
    // The program may write its answer in pieces: wait for a whole line, not just a first byte.
    QByteArray answer;
    for (int k = 0;; ++k) {
        // Every poll reads the file again from its start, so answer holds everything written so
        // far, not just the newest piece.
        file.seek(0);
        answer = file.readAll();
        if (answer.contains('\n')) break;
        if (k >= polls) break;
        QThread::msleep(50);
    }
    lineBuffer += answer;
    file.close();
    file.remove();

    for (qsizetype nl; (nl = lineBuffer.indexOf('\n')) >= 0;) {
        const QByteArray line = lineBuffer.left(nl);
        lineBuffer.remove(0, nl + 1);
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (!doc.isObject()) continue;
        const QJsonObject o = doc.object();
        const QJsonValue v = o.value(QStringLiteral("id"));
        const double d = v.isDouble() ? v.toDouble() : -1;
        // Accepts whole numbers only: 3.5 truncates to 3, which differs, and gives -1, as does a
        // missing or non-numeric id.
        const int lineId = d == double(int(d)) ? int(d) : -1;
        if (lineId >= 0 && pendingResults_.count(lineId)) {
            pendingResults_[lineId] = o;
            // Lines after the match stay in the buffer for the next call.
            break;
        }
    }

    auto it = pendingResults_.find(id);
    if (it == pendingResults_.end() || it->second.isEmpty()) {
        qWarning("渲染超时或失败");
        if (it != pendingResults_.end()) pendingResults_.erase(it);
        return {};
    }
    const QJsonObject result = it->second;
    pendingResults_.erase(it);
    // A real answer shows that the program works, so a later error may restart it again.
    restartedByError_ = false;

    std::vector<RenderedFormula> out;
    const QJsonValue results = result.value(QStringLiteral("results"));
    if (!results.isArray()) return out;
    for (const QJsonValue& e : results.toArray()) {
        const QJsonObject o = e.toObject();
        RenderedFormula f;
        const QByteArray png = QByteArray::fromBase64(o.value(QStringLiteral("data")).toString().toLatin1());
        f.image = QImage::fromData(png, "PNG");
        f.latex = o.value(QStringLiteral("latex")).toString().toStdString();
        // An entry whose image does not decode is kept as invalid with size 0, so the positions
        // still match the request.
        f.valid = !f.image.isNull();
        f.width = f.valid ? f.image.width() : 0;
        f.height = f.valid ? f.image.height() : 0;
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace zelv::graph
