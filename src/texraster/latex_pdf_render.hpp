#pragma once
// Formulas laid out by the page's layout script in an off-screen web page, printed to PDF and
// rasterised: a coarse rendering at 96/72 pixels per point gives the trimmed size, a fine one at
// 300/72, scaled down to it, the smooth edges. The page is laid out black on white, so alpha is
// taken from the grey level and every pixel gets the requested colour.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QWebEnginePage;

namespace texraster {

struct LatexFont {
    QString fontName = QStringLiteral("JetBrains Mono");
    QString fontWeight = QStringLiteral("normal");
    QString fontSize = QStringLiteral("10");
    QString fontColor = QStringLiteral("rgb(0,0,0)");
};

struct RenderTask {
    std::string latex;
    LatexFont font;
    std::function<void(const QImage&)> done;
};

struct LatexResult {
    std::string latex;
    QImage image;
    int width = 0;
    int height = 0;
    bool valid = false;
};

class LaTeXPdfRender : public QObject {
    Q_OBJECT
public:
    // Created on first use in the calling thread; destroyed before the application object.
    static LaTeXPdfRender& instance();
    static void destroyInstance();

    void enqueue(RenderTask task);
    void processNext();
    void onLoadFinished(bool ok);
    void onPdfReady(const QByteArray& pdf, int pointWidth, int pointHeight);
    void finishCurrent(const QImage& image);

private:
    LaTeXPdfRender();

    QWebEnginePage* page_;
    bool busy_ = false;
    std::deque<RenderTask> queue_;
    std::string currentLatex_;
    LatexFont currentFont_;
    std::function<void(const QImage&)> currentDone_;
};

// Blocks, running local event loops, until every formula is rendered; one result per formula in
// order. An empty list returns at once without creating the renderer.
std::vector<LatexResult> renderLatexListSync(const std::vector<std::string>& latexList, const LatexFont& font);

// The formula as the contents of a double-quoted script string that cannot end the script element.
std::string escapeForScript(const std::string& latex);
// A font value is used when it holds none of < > { } ; \ quotes or line breaks, else the default.
LatexFont acceptedFont(const LatexFont& font);
QString buildFormulaPage(const std::string& escaped, const LatexFont& font);
// The smallest copy holding every pixel whose alpha is not 0; null when there is none.
QImage trimTransparent(const QImage& image);
// A rendering of the black-on-white page as `color` with alpha 255 minus the grey level.
QImage tintByGrey(const QImage& image, const QColor& color);
// "rgb(r, g, b)", "#rrggbb" or a colour name; black for anything else.
QColor parseCssColor(const QString& text);

}  // namespace texraster
