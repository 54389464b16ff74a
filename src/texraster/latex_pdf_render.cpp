/*
 * Turns LaTeX formulas into tinted images by way of a web page and a PDF. renderLatexListSync
 * escapes a formula and queues it; processNext loads its page, onLoadFinished measures and prints
 * that page, onPdfReady rasterises, tints and trims the PDF, and finishCurrent hands the image
 * over and starts the next task. One web page serves the whole queue, so busy_ admits one task at
 * a time. Failed steps also go through finishCurrent, with a null image, or the queue would stall.
 */
#include "latex_pdf_render.hpp"

#include <QBuffer>
#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <cmath>

namespace texraster {

std::string escapeForScript(const std::string& latex) {
    std::string out;
    out.reserve(latex.size() + 8);
    for (char c : latex) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '<': out += "\\u003C"; break;
            default: out += c;
        }
    }
    return out;
}

namespace {

// Pixels per side of the laid-out page; the fine rendering is 300/96 times as large.
constexpr int maxSide = 4096;

// The font name lands both in a style rule and in single-quoted script text, the other values in
// the style rule, so a character that could end either one rejects the value. Empty text passes.
bool acceptedValue(const QString& v) {
    for (QChar c : v) {
        switch (c.unicode()) {
            case '<': case '>': case '{': case '}': case ';': case '\\': case '"': case '\'':
            case '\n': case '\r':
                return false;
            default: break;
        }
    }
    return true;
}

// Markers: %1 font name, %2 size in pixels, %3 colour, %4 weight, %5 the escaped formula. The
// script measures a sample in the wanted font with monospace as fallback; a width equal to plain
// monospace is taken to mean the font is missing, and KaTeX_Main is used. The body is then sized
// to the formula plus 4 pixels, and onLoadFinished measures that body.
const char* const pageTemplate = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<link rel="stylesheet" href="qrc:/katex/katex.min.css">
<script defer src="qrc:/katex/katex.min.js"></script>
<style>
html, body { margin:0; padding:0; padding-left: 4px; background: transparent; overflow: visible; width: max-content; height: max-content; }
#formula { display:inline-block; font-family: '%1', 'KaTeX_Main', serif; font-size: %2px; color: %3; font-weight: %4; white-space: normal; letter-spacing: normal; }
</style>
</head>
<body>
<div id="formula"></div>
<script>
function fontAvailable(name) {
  var ctx = document.createElement('canvas').getContext('2d');
  var text = 'abcdefghijklmnopqrstuvwxyz0123456789';
  ctx.font = '72px monospace';
  var base = ctx.measureText(text).width;
  ctx.font = "72px '" + name + "', monospace";
  return ctx.measureText(text).width !== base;
}
document.addEventListener('DOMContentLoaded', function() {
  var el = document.getElementById('formula');
  var family = fontAvailable('%1') ? '%1' : 'KaTeX_Main';
  el.style.fontFamily = "'" + family + "', serif";
  katex.render("%5", el, { throwOnError: false, displayMode: true });
  var r = el.getBoundingClientRect();
  document.body.style.width = (r.width + 4) + 'px';
  document.body.style.height = (r.height + 4) + 'px';
  console.log(getComputedStyle(el).fontFamily);
});
</script>
</body>
</html>
)";

}  // namespace

LatexFont acceptedFont(const LatexFont& font) {
    const LatexFont defaults;
    LatexFont out;
    out.fontName = acceptedValue(font.fontName) ? font.fontName : defaults.fontName;
    out.fontWeight = acceptedValue(font.fontWeight) ? font.fontWeight : defaults.fontWeight;
    out.fontSize = acceptedValue(font.fontSize) ? font.fontSize : defaults.fontSize;
    out.fontColor = acceptedValue(font.fontColor) ? font.fontColor : defaults.fontColor;
    return out;
}

QString buildFormulaPage(const std::string& escaped, const LatexFont& font) {
    const LatexFont f = acceptedFont(font);
    // One pass, so markers inside the values are kept as they are.
    const QString values[5] = {f.fontName, f.fontSize, f.fontColor, f.fontWeight, QString::fromUtf8(escaped)};
    const QString tpl = QString::fromUtf8(pageTemplate);
    QString out;
    out.reserve(tpl.size() + 256);
    for (qsizetype i = 0; i < tpl.size(); ++i) {
        // A percent sign not followed by 1 to 5 is copied as it stands; %3 takes values[2], the
        // colour.
        if (tpl[i] == u'%' && i + 1 < tpl.size() && tpl[i + 1] >= u'1' && tpl[i + 1] <= u'5') {
            out += values[tpl[i + 1].unicode() - '1'];
            ++i;
        } else {
            out += tpl[i];
        }
    }
    return out;
}

QImage trimTransparent(const QImage& image) {
    if (image.isNull()) return {};
    const QImage img = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    auto counts = [&](int x, int y) { return qAlpha(reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]) != 0; };
    auto columnCounts = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (counts(x, y)) return true;
        return false;
    };
    int left = 0;
    while (left < w && !columnCounts(left)) ++left;
    // No column counts, so the image is wholly transparent; past this point the row scans are sure
    // to meet a pixel.
    if (left == w) return {};
    int right = w - 1;
    while (right > left && !columnCounts(right)) --right;
    auto rowCounts = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (counts(x, y)) return true;
        return false;
    };
    int top = 0;
    while (top < h && !rowCounts(top)) ++top;
    int bottom = h - 1;
    while (bottom > top && !rowCounts(bottom)) --bottom;
    // Both bounds are inclusive, hence the + 1: columns 3 to 6 give a width of 4.
    return img.copy(left, top, right - left + 1, bottom - top + 1);
}

QColor parseCssColor(const QString& text) {
    static const QRegularExpression rgb(
        QStringLiteral(R"(^\s*rgb\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\)\s*$)"));
    const QRegularExpressionMatch m = rgb.match(text);
    if (m.hasMatch()) {
        auto channel = [&](int k) { return std::min(255, m.captured(k).toInt()); };
        return QColor(channel(1), channel(2), channel(3));
    }
    QColor named(text.trimmed());
    return named.isValid() ? named : QColor(0, 0, 0);
}

QImage tintByGrey(const QImage& image, const QColor& color) {
    if (image.isNull()) return {};
    // Premultiplied channels never exceed alpha, so adding 255 minus alpha puts the pixel over
    // white without passing 255.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_ARGB32);
    const int r = color.red(), g = color.green(), b = color.blue();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // The pixel over white, then its grey level.
            const int under = 255 - qAlpha(in[x]);
            const int grey = qGray(qRed(in[x]) + under, qGreen(in[x]) + under, qBlue(in[x]) + under);
            // Opaque black has grey 0 and gets alpha 255, an empty pixel has grey 255 and gets
            // alpha 0, and black at alpha 128 keeps 128.
            o[x] = qRgba(r, g, b, 255 - grey);
        }
    }
    return out;
}

namespace {
LaTeXPdfRender* theRender = nullptr;
}

LaTeXPdfRender& LaTeXPdfRender::instance() {
    if (!theRender) theRender = new LaTeXPdfRender;
    return *theRender;
}

void LaTeXPdfRender::destroyInstance() {
    delete theRender;
    theRender = nullptr;
}

LaTeXPdfRender::LaTeXPdfRender() : page_(new QWebEnginePage(this)) {
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(page_, &QWebEnginePage::loadFinished, this, &LaTeXPdfRender::onLoadFinished);
}

// Must run in the renderer's own thread, since queue_ and busy_ have no lock; renderLatexListSync
// posts the call there when it is in another thread.
void LaTeXPdfRender::enqueue(RenderTask task) {
    queue_.push_back(std::move(task));
    processNext();
}

void LaTeXPdfRender::processNext() {
    if (busy_ || queue_.empty()) return;
    RenderTask task = std::move(queue_.front());
    queue_.pop_front();
    currentLatex_ = std::move(task.latex);
    currentFont_ = acceptedFont(task.font);
    currentDone_ = std::move(task.done);
    busy_ = true;
    // The page is set in black because tintByGrey turns darkness into alpha; a light colour would
    // come out nearly transparent. The requested colour stays in currentFont_ for onPdfReady.
    LatexFont pageFont = currentFont_;
    pageFont.fontColor = QStringLiteral("rgb(0,0,0)");
    // The page's origin is the resource folder: from a null origin the web fonts are refused.
    page_->setHtml(buildFormulaPage(currentLatex_, pageFont), QUrl(QStringLiteral("qrc:/katex/")));
}

void LaTeXPdfRender::onLoadFinished(bool ok) {
    if (!busy_) return;
    if (!ok) {
        finishCurrent(QImage());
        return;
    }
    page_->runJavaScript(
        QStringLiteral("(function(){var r=document.body.getBoundingClientRect();"
                       "return {width:Math.ceil(r.width),height:Math.ceil(r.height)};})()"),
        [this](const QVariant& v) {
            const QVariantMap m = v.toMap();
            const int width = m.value(QStringLiteral("width")).toInt();
            const int height = m.value(QStringLiteral("height")).toInt();
            // A formula too large to rasterise (a huge font size) gives no image.
            if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
                finishCurrent(QImage());
                return;
            }
            // A CSS pixel is 1/96 inch and a point 1/72, so 200 pixels make 150 points. At the
            // maxSide limit, 4096 pixels make 3072 points and a fine rendering 12800 pixels wide.
            const int pointWidth = (width * 72) / 96;
            const int pointHeight = (height * 72) / 96;
            // The pixel counts are used as points here, so the paper is 4/3 the size of its
            // content: 200 pixels are 150 points of content on 200 points of paper. onPdfReady
            // makes up for this in its target size.
            const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
            QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point,
                               QMarginsF(0, 0, 0, 0));
            page_->printToPdf(
                [this, pointWidth, pointHeight](const QByteArray& pdf) {
                    if (pdf.isEmpty())
                        finishCurrent(QImage());
                    else
                        onPdfReady(pdf, pointWidth, pointHeight);
                },
                layout);
        });
}

void LaTeXPdfRender::onPdfReady(const QByteArray& pdf, int pointWidth, int pointHeight) {
    auto* buffer = new QBuffer(this);
    buffer->setData(pdf);
    buffer->open(QIODevice::ReadOnly);
    QPdfDocument doc;
    // The document reads from the buffer, so the buffer stays open and alive until doc.close()
    // below.
    doc.load(buffer);
    QImage result;
    if (doc.status() == QPdfDocument::Status::Ready) {
        const QColor color = parseCssColor(currentFont_.fontColor);
        const QSize coarseSize(int((pointWidth * 96) / 72.0), int((pointHeight * 96) / 72.0));
        const QSize fineSize(int((pointWidth * 300) / 72.0), int((pointHeight * 300) / 72.0));
        const QImage coarse = doc.render(0, coarseSize);
        if (!coarse.isNull()) {
            const QImage coarseTrim = trimTransparent(tintByGrey(coarse, color));
            const QImage fineTrim = trimTransparent(tintByGrey(doc.render(0, fineSize), color));
            // A blank page trims to null; the result then stays null and the formula is reported
            // as not valid.
            if (!coarseTrim.isNull() && !fineTrim.isNull()) {
                // A 200-point sheet renders to 200 coarse pixels, so ink 150 points wide covers
                // 150; times 96/72 that is 200, its width in the web page. The same ink is about
                // 468 pixels wide in the fine image.
                const QSize target(int(coarseTrim.width() / 72.0 * 96.0), int(coarseTrim.height() / 72.0 * 96.0));
                result = fineTrim.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
            }
        }
    }
    doc.close();
    buffer->deleteLater();
    finishCurrent(result);
}

void LaTeXPdfRender::finishCurrent(const QImage& image) {
    // The callback is moved out and busy_ cleared before the call, since the callback may enqueue
    // another task and so start the next one. The processNext below then returns at once because
    // busy_ is set again.
    auto done = std::move(currentDone_);
    currentDone_ = nullptr;
    busy_ = false;
    if (done) done(QImage(image));
    processNext();
}

std::vector<LatexResult> renderLatexListSync(const std::vector<std::string>& latexList, const LatexFont& font) {
    std::vector<LatexResult> results;
    if (latexList.empty()) return results;
    LaTeXPdfRender& render = LaTeXPdfRender::instance();
    for (const std::string& latex : latexList) {
        QEventLoop loop;
        QImage image;
        bool finished = false;
        // The callback writes to locals of this iteration by reference, so the wait below must
        // last until it has run.
        RenderTask task{escapeForScript(latex), font, [&image, &loop, &finished](const QImage& done) {
                            image = done;
                            finished = true;
                            loop.quit();
                        }};
        if (QThread::currentThread() == render.thread()) {
            render.enqueue(std::move(task));
        } else {
            QMetaObject::invokeMethod(&render, [&render, t = std::move(task)]() mutable { render.enqueue(std::move(t)); },
                                      Qt::QueuedConnection);
        }
        // The task may finish before the loop runs (a synchronous failure).
        if (!finished) loop.exec();
        LatexResult r;
        r.latex = latex;
        r.image = image;
        // A failed formula still yields an entry, with its original text, size 0 and valid false,
        // so indexes match the list.
        r.valid = !image.isNull();
        r.width = r.valid ? image.width() : 0;
        r.height = r.valid ? image.height() : 0;
        results.push_back(std::move(r));
    }
    return results;
}

}  // namespace texraster
