// The canvas written to an image file: PNG, JPEG, BMP and TIFF through Qt's writers, EPS through
// cairo's PostScript surface with a header naming the product and the operating system.
#include <cairo-ps.h>
#include <cairo.h>

#include <cmath>
#include <string>

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <QByteArray>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>

#include <zelvara/zvx/zvx.hpp>

#include "window/canvas_window.hpp"
#include "window/png_writer.hpp"

namespace zelv::graph {

namespace {

// The version the build writes into config/version.ini, else the product's name.
std::string productVersion() {
    // A missing file or key throws and ends in the empty handler, and an empty name falls through,
    // so each of these cases gives the fixed name.
    try {
        boost::property_tree::ptree ini;
        boost::property_tree::ini_parser::read_ini(std::string(zxGetZelvaraRoot()) + "/config/version.ini", ini);
        const std::string version = ini.get<std::string>("Version.Name");
        if (!version.empty()) return version;
    } catch (const std::exception&) {
    }
    return "Zelvara";
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo delivers the document in pieces, and each is added at the end of the array passed as
    // closure.
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
    return CAIRO_STATUS_SUCCESS;
}

// One embedded picture on a page of the image's size in points.
bool encodePostScript(const QImage& image, QByteArray& out) {
    // This format has the 32-bit pixel layout of cairo's RGB24. The image must outlive the cairo
    // picture, which reads these pixels without copying them.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // One pixel becomes one point: an image of 800 x 636 gives a page of 800 x 636 points.
    cairo_surface_t* page = cairo_ps_surface_create_for_stream(&appendBytes, &out, rgb.width(), rgb.height());
    cairo_ps_surface_set_eps(page, 1);
    cairo_surface_t* picture = cairo_image_surface_create_for_data(const_cast<uchar*>(rgb.constBits()), CAIRO_FORMAT_RGB24,
                                                                   rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()));
    cairo_t* cr = cairo_create(page);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    // Cairo keeps the first error in the context, so one check covers the calls above. It has to
    // be read before the context is destroyed.
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    // Finishing writes the rest of the document into out, so the status is read after this and
    // before the surface is destroyed.
    cairo_surface_finish(page);
    const bool finished = cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    return drawn && finished && !out.isEmpty();
}

// "%%Creator: <version> . Operating System: Linux" and "%%Title: <file name>" in place of the
// writer's own creator line.
void rewriteHeader(QByteArray& text, const QString& path) {
    const int creator = static_cast<int>(text.indexOf("%%Creator:"));
    // Without a creator line the text stays as it was, and the export still goes on.
    if (creator < 0) return;
    const int end = static_cast<int>(text.indexOf('\n', creator));
    if (end < 0) return;
    const QByteArray header = QByteArray("%%Creator: ") + QByteArray::fromStdString(productVersion()) +
                              " . Operating System: Linux\n%%Title: " + path.toUtf8();
    // The newline at end is not replaced, so it closes the new title line. The title is the path
    // as passed in.
    text.replace(creator, end - creator, header);
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    // The bytes go to a temporary file that replaces the target only at commit, so a failure
    // leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeImage(const QString& path, const QImage& image, const QByteArray& format, int quality, int compression) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The format is passed explicitly, so it does not depend on a file name.
    QImageWriter writer(&file, format);
    // A value of -1 leaves the writer's default in place, here and for the compression.
    if (quality != -1) writer.setQuality(quality);
    if (compression != -1) writer.setCompression(compression);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

namespace {
// A frame drawn now, and its rows below the header and the toolbars (the canvas's last rows).
struct Frame {
    // A null image means that the grab failed.
    QImage image;
    int top = 0;
    int height = 0;
};
}  // namespace

static Frame grabCanvas(CanvasWindow& window, int barsHeight) {
    const double ratio = window.devicePixelRatioF();
    const int w = static_cast<int>(window.width() * ratio);
    // Counted in device pixels. A window of 800 x 706 with 70 rows of bars at ratio 1.5 needs 1200
    // x 954 pixels.
    const int h = static_cast<int>((window.height() - barsHeight) * ratio);
    if (w <= 0 || h <= 0) return {};
    Frame frame{window.grabFramebuffer(), 0, h};
    // A smaller image would make top negative or the row range too long.
    if (frame.image.isNull() || frame.image.width() < w || frame.image.height() < h) return {};
    // Measured from the bottom, so a fraction lost in rounding falls on the bars' side. In the
    // example above, 1059 - 954 puts the first drawing row at 105.
    frame.top = frame.image.height() - h;
    return frame;
}

QImage CanvasWindow::captureCanvas() {
    const Frame frame = grabCanvas(*this, headerHeight() + toolbarAreaHeight());
    if (frame.image.isNull()) return {};
    // The rows above top hold the bars' area and are left out.
    return frame.image.copy(0, frame.top, frame.image.width(), frame.height).convertToFormat(QImage::Format_RGB888);
}

bool CanvasWindow::exportImage(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Without an extension there is no format to choose, so this fails before anything is drawn.
    if (suffix.isEmpty()) return false;
    if (suffix == "png") {
        // Straight from the frame's rows, without converting the image first.
        const Frame frame = grabCanvas(*this, headerHeight() + toolbarAreaHeight());
        const QByteArray bytes = frame.image.isNull() ? QByteArray() : encodePng(frame.image, frame.top, frame.height);
        // Empty bytes stand for a failed grab or encoding and are tested first, so the target is
        // not opened for them.
        return !bytes.isEmpty() && writeWhole(path, bytes);
    }
    const QImage image = captureCanvas();
    if (image.isNull()) return false;
    if (suffix == "eps") {
        QByteArray text;
        if (!encodePostScript(image, text)) return false;
        rewriteHeader(text, path);
        return writeWhole(path, text);
    }
    const QByteArray format = suffix.toLatin1();
    // Checked before writeImage opens the file, so an unknown extension leaves nothing behind.
    if (!QImageWriter::supportedImageFormats().contains(format)) return false;
    if (suffix == "tif" || suffix == "tiff") return writeImage(path, image, format, -1, 1);
    if (suffix == "jpg" || suffix == "jpeg") return writeImage(path, image, format, 100, -1);
    return writeImage(path, image, format, -1, -1);
}

QString CanvasWindow::exportFileName(const QString& chosen, const QString& selectedFilter) {
    const QString suffix = QFileInfo(chosen).suffix();
    // Takes the extension out of the filter's last part: "PNG file(*.png)" gives "png". A
    // translated filter text must keep that form.
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)\\)"));
    const QRegularExpressionMatch match = pattern.match(selectedFilter);
    if (!match.hasMatch()) return chosen;
    const QString ext = match.captured(1);
    // With the PNG filter, "plot.PNG" stays as it is, while "plot" becomes "plot.png" and
    // "plot.jpg" becomes "plot.jpg.png".
    if (suffix.compare(ext, Qt::CaseInsensitive) == 0) return chosen;
    if (suffix.compare("tiff", Qt::CaseInsensitive) == 0 && ext.compare("tif", Qt::CaseInsensitive) == 0) return chosen;
    return chosen + "." + ext;
}

void CanvasWindow::exportImage() {
    const QString filter = tr("PNG file(*.png);;JPG file(*.jpg);;EPS file(*.eps);;BMP file(*.bmp);;TIFF file(*.tif)");
    QString selected;
    const QString chosen = QFileDialog::getSaveFileName(this, tr("导出图片"), QDir::currentPath(), filter, &selected,
                                                        QFileDialog::DontUseNativeDialog);
    // An empty name means the dialog was cancelled, which is not reported as a failure.
    if (chosen.isEmpty()) return;
    if (!exportImage(exportFileName(chosen, selected)))
        QMessageBox::information(this, tr("导出图片失败"), tr("导出图片失败!"), QMessageBox::Ok);
}

}  // namespace zelv::graph
