#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// One running texraster and a scratch folder for its result files.
class Session {
public:
    Session() {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(TEXRASTER_PROGRAM), {});
        EXPECT_TRUE(process.waitForStarted(10000));
    }
    ~Session() {
        if (process.state() == QProcess::Running) {
            process.closeWriteChannel();
            if (!process.waitForFinished(10000)) process.kill();
        }
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void send(const QByteArray& line) {
        process.write(line + '\n');
        process.waitForBytesWritten(10000);
    }
    // The result file's text once it ends in a line feed; empty after the time-out.
    QByteArray await(const QString& file, int ms = 60000) {
        for (int waited = 0; waited < ms; waited += 20) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray text = f.readAll();
                if (text.endsWith('\n')) return text;
            }
            QThread::msleep(20);
        }
        return {};
    }
    QJsonObject request(const QJsonObject& body, const char* file) {
        QJsonObject o = body;
        o.insert(QStringLiteral("outputPath"), path(file));
        send(QJsonDocument(o).toJson(QJsonDocument::Compact));
        return QJsonDocument::fromJson(await(path(file))).object();
    }

    QTemporaryDir dir;
    QProcess process;
};

QJsonObject renderBody(int id, const QStringList& formulas, const QJsonObject& font) {
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("latexList"), QJsonArray::fromStringList(formulas));
    if (!font.isEmpty()) o.insert(QStringLiteral("font"), font);
    return o;
}

QJsonObject fontOf(const char* name, const char* size, const char* colour) {
    QJsonObject f;
    f.insert(QStringLiteral("fontName"), QString::fromUtf8(name));
    f.insert(QStringLiteral("fontWeight"), QStringLiteral("normal"));
    f.insert(QStringLiteral("fontSize"), QString::fromUtf8(size));
    f.insert(QStringLiteral("fontColor"), QString::fromUtf8(colour));
    return f;
}

QImage imageOf(const QJsonValue& entry) {
    const QByteArray png = QByteArray::fromBase64(entry.toObject().value(QStringLiteral("data")).toString().toLatin1());
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

bool rowBlank(const QImage& im, int y) {
    for (int x = 0; x < im.width(); ++x)
        if (qAlpha(im.pixel(x, y))) return false;
    return true;
}
bool columnBlank(const QImage& im, int x) {
    for (int y = 0; y < im.height(); ++y)
        if (qAlpha(im.pixel(x, y))) return false;
    return true;
}
bool tight(const QImage& im) {
    return !rowBlank(im, 0) && !rowBlank(im, im.height() - 1) && !columnBlank(im, 0) &&
           !columnBlank(im, im.width() - 1);
}

TEST(TexrasterProtocol, ExitAsFirstLineEndsWithStatusZeroAndWritesNothing) {
    Session s;
    s.send(R"({"command":"exit","id":1,"latexList":["x"],"outputPath":")" + s.path("r.json").toUtf8() + "\"}");
    ASSERT_TRUE(s.process.waitForFinished(20000));
    EXPECT_EQ(s.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(s.process.exitCode(), 0);
    EXPECT_TRUE(QDir(s.dir.path()).entryList(QDir::Files).isEmpty());
}

// Requests without formulas never start the page engine.
TEST(TexrasterProtocol, RequestsWithoutFormulas) {
    Session s;
    // An empty list still answers; compact text, one line.
    EXPECT_EQ(QJsonDocument(s.request(renderBody(7, {}, {}), "a.json")).toJson(QJsonDocument::Compact),
              R"({"id":7,"results":[],"success":true})");
    QFile a(s.path("a.json"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll().count('\n'), 1);

    // Missing, fractional and out-of-range ids answer -1; a list that is not an array is empty.
    const char* ids[] = {R"("latexList":[])", R"("id":3.5)", R"("id":4294967296)", R"("id":"5")"};
    for (const char* body : ids) {
        SCOPED_TRACE(body);
        QFile::remove(s.path("b.json"));
        s.send("{" + QByteArray(body) + R"(,"outputPath":")" + s.path("b.json").toUtf8() + "\"}");
        const QJsonObject o = QJsonDocument::fromJson(s.await(s.path("b.json"))).object();
        EXPECT_EQ(o.value(QStringLiteral("id")).toInt(0), -1);
        EXPECT_TRUE(o.value(QStringLiteral("success")).toBool());
        EXPECT_TRUE(o.value(QStringLiteral("results")).toArray().isEmpty());
    }

    // Lines that are not JSON objects are dropped; another "command" is a request.
    s.send("not json");
    s.send("[1,2]");
    s.send("");
    QJsonObject other = renderBody(9, {}, {});
    other.insert(QStringLiteral("command"), QStringLiteral("draw"));
    EXPECT_EQ(s.request(other, "c.json").value(QStringLiteral("id")).toInt(), 9);

    // A second answer into one file replaces the first.
    s.request(renderBody(10, {}, {}), "d.json");
    s.send(QJsonDocument(renderBody(11, {}, {})).toJson(QJsonDocument::Compact).chopped(1) + R"(,"outputPath":")" +
           s.path("d.json").toUtf8() + "\"}");
    // Requests are answered in order: once the next one is, the second answer is in place.
    s.request(renderBody(12, {}, {}), "e.json");
    QFile d(s.path("d.json"));
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QByteArray text = d.readAll();
    EXPECT_EQ(text.count('\n'), 1);
    EXPECT_EQ(QJsonDocument::fromJson(text).object().value(QStringLiteral("id")).toInt(), 11);

    // The input ending ends the program with status 0.
    s.process.closeWriteChannel();
    ASSERT_TRUE(s.process.waitForFinished(20000));
    EXPECT_EQ(s.process.exitCode(), 0);
}

// One program start for every case that lays formulas out. Run as root here, this also shows the
// program starting and answering without the engine's sandbox.
TEST(TexrasterRender, FormulasInOneSession) {
    Session s;
    if (geteuid() == 0) SCOPED_TRACE("running as root");

    // The first request is answered after the engine's start.
    const QJsonObject red = s.request(renderBody(1, {"x^2+\\alpha"}, fontOf("JetBrains Mono", "20", "rgb(255, 0, 0)")), "red.json");
    ASSERT_EQ(red.value(QStringLiteral("results")).toArray().size(), 1);
    {
        const QJsonObject e = red.value(QStringLiteral("results")).toArray()[0].toObject();
        const QImage im = imageOf(e);
        ASSERT_FALSE(im.isNull());
        EXPECT_EQ(e.value(QStringLiteral("width")).toInt(), im.width());
        EXPECT_EQ(e.value(QStringLiteral("height")).toInt(), im.height());
        EXPECT_TRUE(tight(im));
        int clear = 0, painted = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QRgb p = im.pixel(x, y);
                if (qAlpha(p) == 0) {
                    ++clear;
                    continue;
                }
                ++painted;
                ASSERT_EQ(qRed(p), 255);
                ASSERT_EQ(qGreen(p), 0);
                ASSERT_EQ(qBlue(p), 0);
            }
        EXPECT_GT(clear, 0);
        EXPECT_GT(painted, 0);
    }

    // Empty, erroneous and plain formulas; the answers keep the request's order and text.
    const QStringList mixed = {"x", "", "\\frac{a", "y_{1}", QString::fromUtf8("α²+é")};
    const QJsonArray results = s.request(renderBody(2, mixed, fontOf("JetBrains Mono", "16", "rgb(0,0,0)")), "mixed.json")
                                   .value(QStringLiteral("results")).toArray();
    ASSERT_EQ(results.size(), mixed.size());
    for (int k = 0; k < mixed.size(); ++k) {
        SCOPED_TRACE(mixed[k].toStdString());
        const QJsonObject e = results[k].toObject();
        EXPECT_EQ(e.value(QStringLiteral("latex")).toString(), mixed[k]);
        const QImage im = imageOf(e);
        if (mixed[k].isEmpty()) {
            EXPECT_EQ(e.value(QStringLiteral("width")).toInt(), 0);
            EXPECT_EQ(e.value(QStringLiteral("height")).toInt(), 0);
            EXPECT_EQ(e.value(QStringLiteral("data")).toString(), QString());
        } else {
            // The syntax error gives the error display, not a missing image.
            ASSERT_FALSE(im.isNull());
            EXPECT_TRUE(tight(im));
        }
    }

    // A formula too large to rasterise gives no image, and the next one is still answered.
    const QJsonArray huge = s.request(renderBody(5, {"x", "y"}, fontOf("JetBrains Mono", "800000", "rgb(0,0,0)")), "huge.json")
                                .value(QStringLiteral("results")).toArray();
    ASSERT_EQ(huge.size(), 2);
    EXPECT_EQ(huge[0].toObject().value(QStringLiteral("width")).toInt(), 0);
    EXPECT_EQ(huge[1].toObject().value(QStringLiteral("data")).toString(), QString());

    // Special characters reach the layout as written: each pair lays out alike.
    const QStringList pairs = {"a<b", "a\\lt b", "f'", "f^{\\prime}", "a\nb", "ab", "\\{x\\}", "\\lbrace x\\rbrace",
                               "\"", "\\text{\"}"};
    const QJsonArray paired = s.request(renderBody(3, pairs, fontOf("JetBrains Mono", "16", "rgb(0,0,0)")), "pairs.json")
                                  .value(QStringLiteral("results")).toArray();
    ASSERT_EQ(paired.size(), pairs.size());
    for (int k = 0; k + 1 < pairs.size(); k += 2) {
        SCOPED_TRACE(pairs[k].toStdString());
        const QImage a = imageOf(paired[k]), b = imageOf(paired[k + 1]);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.size(), b.size());
    }

    // An unknown family is set in KaTeX_Main; a font value the page refuses falls back to its
    // default (black for the colour); a font object without members gives empty values.
    QJsonObject numericSize;
    numericSize.insert(QStringLiteral("fontSize"), 20);
    const std::vector<std::pair<QJsonObject, const char*>> fonts = {
        {fontOf("KaTeX_Main", "16", "rgb(0,0,0)"), "main.json"},
        {fontOf("No Such Family 123", "16", "rgb(0,0,0)"), "unknown.json"},
        {fontOf("JetBrains Mono", "16", "rgb(0,0,255)}"), "brace.json"},
        {fontOf("JetBrains Mono", "16", "<b>blue"), "angle.json"},
        {numericSize, "numeric.json"},
        {fontOf("JetBrains Mono", "10", "rgb(0,0,0)"), "ten.json"},
        {fontOf("JetBrains Mono", "40}", "rgb(0,0,0)"), "size.json"},
    };
    std::vector<QImage> images;
    for (const auto& [font, file] : fonts) {
        SCOPED_TRACE(file);
        const QJsonArray r = s.request(renderBody(4, {"abc", "x"}, font), file).value(QStringLiteral("results")).toArray();
        ASSERT_EQ(r.size(), 2);
        images.push_back(imageOf(r[0]));
        ASSERT_FALSE(images.back().isNull());
    }
    EXPECT_EQ(images[0], images[1]);
    EXPECT_NE(images[5].size(), images[0].size());
    EXPECT_EQ(images[6], images[5]);
    for (int k : {2, 3}) {
        const QImage& im = images[k];
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (qAlpha(im.pixel(x, y))) {
                    ASSERT_EQ(im.pixel(x, y) & 0xffffff, 0u) << k;
                }
    }
}

}  // namespace
