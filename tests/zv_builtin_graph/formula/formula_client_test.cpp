#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

#include "objects/graphics_lock.hpp"
#include "text/latex_render_proxy.hpp"

namespace zelv::graph {
namespace {

std::vector<std::string>* capturedWarnings = nullptr;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && capturedWarnings) capturedWarnings->push_back(text.toStdString());
}

// A fake renderer program: answers each request line as FAKE_MODE says, logs the lines it reads.
const char* const fakeProgram = R"(#!/usr/bin/python3
import sys, json, os, time
mode = os.environ.get('FAKE_MODE', 'echo')
log = os.environ.get('FAKE_LOG')
png = os.environ.get('FAKE_PNG', '')
if log:
    with open(log, 'a') as f: f.write('start\n')
if mode == 'die': os.kill(os.getpid(), 9)
for line in sys.stdin:
    if log:
        with open(log, 'a') as f: f.write(line)
    try: req = json.loads(line)
    except ValueError: continue
    if req.get('command') == 'exit': break
    res = {'id': req.get('id', -1), 'success': True, 'results': [
        {'latex': t, 'width': 3, 'height': 2, 'data': 'not a png' if t == 'bad' else png} for t in req.get('latexList', [])]}
    text = json.dumps(res, ensure_ascii=False) + '\n'
    if mode == 'silent': continue
    if mode == 'slow': time.sleep(1.0)
    if mode == 'twolines':
        text += json.dumps({'id': req['id'] + 1, 'success': True, 'results': []}) + '\n' + '{"id":'
    if mode == 'pieces':
        with open(req['outputPath'], 'w') as f:
            f.write(text[:len(text) // 2]); f.flush(); time.sleep(0.3); f.write(text[len(text) // 2:])
        continue
    with open(req['outputPath'], 'w') as f: f.write(text)
    if mode == 'crash': os.kill(os.getpid(), 9)
)";

class FormulaClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("texraster");
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fakeProgram);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QImage im(3, 2, QImage::Format_ARGB32);
        im.fill(qRgba(255, 0, 0, 128));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        im.save(&buffer, "PNG");
        qputenv("FAKE_PNG", png.toBase64());
        qputenv("FAKE_LOG", dir.filePath("requests.log").toUtf8());
        qputenv("FAKE_MODE", "echo");
        QDir().mkpath(dir.filePath("tmp"));
        capturedWarnings = &warnings;
        previous = qInstallMessageHandler(captureWarning);
    }
    void TearDown() override {
        qInstallMessageHandler(previous);
        capturedWarnings = nullptr;
    }
    std::unique_ptr<LatexRenderProxy> client(const char* mode) {
        qputenv("FAKE_MODE", mode);
        auto c = std::make_unique<LatexRenderProxy>(program, dir.filePath("tmp"));
        c->firstPolls = 100;
        return c;
    }
    QByteArray rawLog() {
        QFile f(dir.filePath("requests.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The request lines the fakes read, without their start marks.
    QByteArray requestLog() { return rawLog().replace("start\n", ""); }
    QStringList leftFiles() { return QDir(dir.filePath("tmp")).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString program;
    std::vector<std::string> warnings;
    QtMessageHandler previous = nullptr;
    LatexTextStyle style{"Font", "normal", "13.3333", "rgb(0,0,0)"};
};

// An answer written in pieces is read once its line is whole, not at its first byte.
TEST_F(FormulaClient, AnAnswerWrittenInPiecesIsReadWhole) {
    auto c = client("pieces");
    const std::vector<RenderedFormula> r = c->render({"x^2", "y"}, style);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].valid);
    EXPECT_EQ(r[1].latex, "y");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FormulaClient, RequestsCarryIdsFormulasAndStyle) {
    auto c = client("echo");
    ASSERT_TRUE(c->available);
    const std::vector<RenderedFormula> r = c->render({"x^2", "bad", "\xce\xb1"}, style);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].latex, "x^2");
    EXPECT_TRUE(r[0].valid);
    EXPECT_EQ(r[0].width, 3);
    EXPECT_EQ(r[0].height, 2);
    EXPECT_EQ(qAlpha(r[0].image.pixel(0, 0)), 128);
    // Data that does not decode stays in the list as an invalid element.
    EXPECT_FALSE(r[1].valid);
    EXPECT_EQ(r[1].width, 0);
    EXPECT_EQ(r[2].latex, "\xce\xb1");
    // An empty list is sent as an empty array; its empty answer is no failure.
    EXPECT_TRUE(c->render({}, style).empty());
    EXPECT_TRUE(warnings.empty());
    const QList<QByteArray> lines = requestLog().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("{\"font\":{\"fontColor\":\"rgb(0,0,0)\",\"fontName\":\"Font\",\"fontSize\":\"13.3333\","
                                    "\"fontWeight\":\"normal\"},\"id\":1,\"latexList\":[\"x^2\",\"bad\",\"\xce\xb1\"],\"outputPath\":\""))
        << lines[0].toStdString();
    EXPECT_NE(lines[1].indexOf("\"id\":2,\"latexList\":[],"), -1) << lines[1].toStdString();
    EXPECT_TRUE(leftFiles().isEmpty());
    // The exit line on destruction.
    c.reset();
    for (int k = 0; k < 100 && !requestLog().endsWith("{\"command\":\"exit\"}\n"); ++k) QThread::msleep(20);
    EXPECT_TRUE(requestLog().endsWith("{\"command\":\"exit\"}\n"));
}

TEST_F(FormulaClient, RenderedFormulasAreAskedForOnce) {
    auto c = client("echo");
    ASSERT_TRUE(c->available);
    ASSERT_EQ(c->render({"x^2"}, style).size(), 1u);
    // Asked again, with one new formula beside it: only the new one is sent, the answer keeps
    // the order asked for.
    const std::vector<RenderedFormula> r = c->render({"y", "x^2"}, style);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].latex, "y");
    EXPECT_EQ(r[1].latex, "x^2");
    EXPECT_TRUE(r[1].valid);
    ASSERT_EQ(c->render({"x^2", "y"}, style).size(), 2u);
    // Another style is another image; an invalid answer is asked for again.
    LatexTextStyle red = style;
    red.fontColor = "red";
    ASSERT_EQ(c->render({"x^2"}, red).size(), 1u);
    ASSERT_EQ(c->render({"bad"}, style).size(), 1u);
    ASSERT_EQ(c->render({"bad"}, style).size(), 1u);
    const QList<QByteArray> lines = requestLog().split('\n');
    ASSERT_EQ(lines.size(), 6);  // five requests and the empty rest
    EXPECT_NE(lines[1].indexOf("\"latexList\":[\"y\"]"), -1) << lines[1].toStdString();
    EXPECT_NE(lines[2].indexOf("\"fontColor\":\"red\""), -1) << lines[2].toStdString();
}

TEST_F(FormulaClient, FailuresBeforeSendingAndTheIdsTheyUse) {
    // No program: the start fails, the request uses no id.
    LatexRenderProxy none(dir.filePath("missing/texraster"), dir.filePath("tmp"));
    EXPECT_FALSE(none.available);
    // A formula that did not come may come at the next frame: a kept frame is not shown again.
    const std::uint64_t epoch = zelv::graph::graphicsMutex.epoch();
    EXPECT_TRUE(none.render({"x"}, style).empty());
    EXPECT_GT(zelv::graph::graphicsMutex.epoch(), epoch);
    EXPECT_EQ(none.lastRequestId, 0);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "启动 texraster 失败");
    EXPECT_EQ(warnings[1], "启动 texraster 失败");
    EXPECT_EQ(warnings[2], "子进程不可用");

    // No temporary file: the id is used up and the program is not asked.
    warnings.clear();
    qputenv("FAKE_MODE", "echo");
    LatexRenderProxy noTemp(program, dir.filePath("no/such/folder"));
    EXPECT_TRUE(noTemp.render({"x"}, style).empty());
    EXPECT_EQ(noTemp.lastRequestId, 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("Failed to open result file:", 0), 0u) << warnings[0];
    EXPECT_EQ(noTemp.render({"x"}, {}).size(), 0u);
    EXPECT_EQ(noTemp.lastRequestId, 2);
}

TEST_F(FormulaClient, ResultLinesBeyondThePendingOneStayBuffered) {
    auto c = client("twolines");
    ASSERT_EQ(c->render({"a"}, style).size(), 1u);
    // The second line and the unfinished tail wait for the next call.
    EXPECT_TRUE(c->lineBuffer.startsWith("{\"id\": 2,") || c->lineBuffer.startsWith("{\"id\":2,"))
        << c->lineBuffer.toStdString();
    EXPECT_TRUE(c->lineBuffer.endsWith("\n{\"id\":"));
    // Request 2 takes the buffered line (no results) before its own file's lines; the tail of the
    // first file is joined to the front of the second file's text.
    EXPECT_TRUE(c->render({"b"}, style).empty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(c->lineBuffer.startsWith("{\"id\":{\"id\""));
    EXPECT_TRUE(leftFiles().isEmpty());
}

TEST_F(FormulaClient, TimeOutsDeleteTheResultFile) {
    auto c = client("silent");
    c->firstPolls = 2;
    c->laterPolls = 2;
    EXPECT_TRUE(c->render({"a"}, style).empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "渲染超时或失败");
    EXPECT_TRUE(leftFiles().isEmpty());
}

TEST_F(FormulaClient, FirstRequestAfterAStartWaitsLonger) {
    // Each answer takes a second: the first request's wait covers it, a later one's does not.
    auto c = client("slow");
    c->laterPolls = 4;
    EXPECT_EQ(c->render({"a"}, style).size(), 1u);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(c->render({"b"}, style).empty());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(leftFiles().isEmpty());
}

TEST_F(FormulaClient, ProgramLostBetweenCallsIsRestarted) {
    // The fake ends itself after every answer.
    auto c = client("crash");
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // A new formula each time: one rendered before would not be asked for again.
        const std::vector<RenderedFormula> r = c->render({"a" + std::to_string(k)}, style);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_TRUE(r[0].valid);
        QThread::msleep(200);
    }
    EXPECT_EQ(c->lastRequestId, 3);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FormulaClient, ProgramFailingAtOnceIsNotRestartedInALoop) {
    auto c = client("die");
    c->firstPolls = 2;
    c->laterPolls = 2;
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(c->render({"a"}, style).empty());
        // With events delivered, each death reports its error at once.
        for (int t = 0; t < 25; ++t) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
        }
    }
    // The start of the client, then per request at most its own start and one restart.
    const qsizetype starts = rawLog().count("start\n");
    EXPECT_GE(starts, 2);
    EXPECT_LE(starts, 7);
    EXPECT_EQ(c->lastRequestId, 3);
}

TEST_F(FormulaClient, BuiltProgramAnswers) {
    LatexRenderProxy c(QStringLiteral(TEXRASTER_PROGRAM), dir.filePath("tmp"));
    ASSERT_TRUE(c.available);
    const std::vector<RenderedFormula> r = c.render({"x_{1}^{2}", ""}, {"JetBrains Mono", "normal", "16", "rgb(0, 0, 255)"});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].valid);
    EXPECT_GT(r[0].width, 5);
    EXPECT_FALSE(r[1].valid);
    QRgb strongest = 0;
    const QImage im = r[0].image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (qAlpha(im.pixel(x, y)) > qAlpha(strongest)) strongest = im.pixel(x, y);
    EXPECT_GT(qAlpha(strongest), 128);
    EXPECT_EQ(strongest & 0xffffff, 0x0000ffu);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(leftFiles().isEmpty());
}

}  // namespace
}  // namespace zelv::graph
