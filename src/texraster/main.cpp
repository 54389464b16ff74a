// texraster: one render request per line of standard input (a JSON object), each answered by one
// JSON line written into the file the request names. Ends with status 0 at the end of the input
// or on {"command":"exit"}. Needs no display: the off-screen platform unless one is chosen.
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "latex_pdf_render.hpp"
#include "request.hpp"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web engine refuses to start its sandbox as root.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        texraster::Request request;
        switch (texraster::parseRequest(line, request)) {
            case texraster::LineKind::Ignored: continue;
            case texraster::LineKind::Exit: line.clear(); goto done;
            case texraster::LineKind::Render: break;
        }
        std::vector<texraster::LatexResult> results;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            results = texraster::renderLatexListSync(request.latexList, request.font);
            loop.quit();
        });
        loop.exec();
        texraster::writeResultFile(request, results);
    }
done:
    texraster::LaTeXPdfRender::destroyInstance();
    app.reset();
    return 0;
}
