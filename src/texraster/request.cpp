/*
 * Translates between JSON text and the renderer's types. parseRequest sorts an input line into
 * ignored, exit or render and fills a Request; once its formulas are rendered, writeResultFile
 * turns the results into one JSON line through resultLine and writes it to the path the request
 * named.
 */
#include "request.hpp"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace texraster {

namespace {

QString textMember(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

}  // namespace

LineKind parseRequest(const std::string& line, Request& out) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return LineKind::Ignored;
    const QJsonObject o = doc.object();
    const QJsonValue command = o.value(QLatin1String("command"));
    if (command.isString() && command.toString() == QLatin1String("exit")) return LineKind::Exit;

    // Clears what an earlier line left in out; a line that is ignored or asks for an exit leaves
    // it untouched.
    out = Request{};
    const QJsonValue id = o.value(QLatin1String("id"));
    if (id.isDouble()) {
        const double d = id.toDouble();
        // JSON numbers are read as doubles: 7.0 is taken as 7, while 7.5 or 1e10 fails the test
        // and the id stays -1.
        if (std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            out.id = int(d);
    }
    const QJsonValue list = o.value(QLatin1String("latexList"));
    if (list.isArray()) {
        // An entry that is not a string becomes an empty formula rather than being dropped, so
        // results keep the positions of the request.
        for (const QJsonValue& v : list.toArray()) out.latexList.push_back(v.isString() ? v.toString().toStdString() : std::string());
    }
    const QJsonValue font = o.value(QLatin1String("font"));
    if (font.isObject()) {
        // Each member comes from the object alone: a missing one is empty text, not the default.
        const QJsonObject f = font.toObject();
        // Without a font object the LatexFont defaults stay; empty text set here also passes
        // acceptedFont and is not replaced by them.
        out.font.fontName = textMember(f, "fontName");
        out.font.fontWeight = textMember(f, "fontWeight");
        out.font.fontSize = textMember(f, "fontSize");
        out.font.fontColor = textMember(f, "fontColor");
    }
    const QJsonValue path = o.value(QLatin1String("outputPath"));
    if (path.isString()) out.outputPath = path.toString().toStdString();
    return LineKind::Render;
}

QByteArray resultLine(int id, const std::vector<LatexResult>& results) {
    QJsonArray list;
    for (const LatexResult& r : results) {
        QByteArray png;
        // A formula without an image keeps its entry, with width and height 0 and empty data.
        if (!r.image.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            r.image.save(&buffer, "PNG");
        }
        QJsonObject e;
        e.insert(QStringLiteral("latex"), QString::fromStdString(r.latex));
        e.insert(QStringLiteral("width"), r.image.isNull() ? 0 : r.image.width());
        e.insert(QStringLiteral("height"), r.image.isNull() ? 0 : r.image.height());
        e.insert(QStringLiteral("data"), QString::fromLatin1(png.toBase64()));
        list.append(e);
    }
    QJsonObject o;
    o.insert(QStringLiteral("id"), id);
    o.insert(QStringLiteral("success"), true);
    o.insert(QStringLiteral("results"), list);
    // Compact output holds no line breaks, so the newline added here is the only one and ends the
    // record.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

bool writeResultFile(const Request& request, const std::vector<LatexResult>& results) {
    if (request.outputPath.empty()) return false;
    QFile file(QString::fromStdString(request.outputPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(resultLine(request.id, results));
    file.flush();
    file.close();
    return true;
}

}  // namespace texraster
