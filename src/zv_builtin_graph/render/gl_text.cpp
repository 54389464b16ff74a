// Text and images on the GL surface: pixel rectangles blended in at a raster position of the
// current space.
#include <algorithm>
#include <array>
#include <cmath>

#include <GL/gl.h>

#include "render/draw_target.hpp"
#include "text/script_raster.hpp"
#include "text/text_raster.hpp"

namespace zelv::graph {

namespace {

// Rows bottom-up as glDrawPixels reads them.
void drawPixelsAt(double x, double y, int width, int height, const std::vector<std::uint8_t>& rgbaTopDown) {
    // The input must hold width * height * 4 bytes, as the loop below copies that many without
    // checking the size.
    if (width <= 0 || height <= 0) return;
    std::vector<std::uint8_t> flipped(rgbaTopDown.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Source row r lands in row height - 1 - r: with 3 rows, 0 and 2 change places and 1 stays.
    for (int r = 0; r < height; ++r)
        std::copy_n(rgbaTopDown.begin() + static_cast<long>(r * row), row,
                    flipped.begin() + static_cast<long>((height - 1 - r) * row));
    // The depth test is restored at the end, but blending and its function remain set.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The position passes through the current matrices and becomes the lower left corner of the
    // rectangle. If it is clipped, GL marks it invalid and the whole rectangle is skipped.
    glRasterPos3d(x, y, 0);
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (valid) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    }
    if (depth) glEnable(GL_DEPTH_TEST);
}

// Gives each pixel the same colour and lets the coverage set its opacity.
void drawCoverage(const TextBitmap& bitmap, const std::array<double, 4>& colour, double x, double y) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    std::vector<std::uint8_t> rgba(bitmap.coverage.size() * 4);
    // Colour channels are rounded, so 0.5 becomes 128. The opacity below is cut off instead: full
    // coverage 255 at alpha 0.5 gives 127.
    const auto channel = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    const std::uint8_t r = channel(colour[0]), g = channel(colour[1]), b = channel(colour[2]);
    for (std::size_t k = 0; k < bitmap.coverage.size(); ++k) {
        rgba[4 * k] = r;
        rgba[4 * k + 1] = g;
        rgba[4 * k + 2] = b;
        rgba[4 * k + 3] = static_cast<std::uint8_t>(bitmap.coverage[k] * std::clamp(colour[3], 0.0, 1.0));
    }
    drawPixelsAt(x, y, bitmap.width, bitmap.height, rgba);
}

}  // namespace

void GlDrawTarget::drawText(const std::vector<std::string>& lines, const GraphFont& font,
                            const std::array<double, 4>& colour, double x, double y, double rotation) {
    // The text is rasterised upright and the finished bitmap turned, so x and y place the lower
    // left corner of the turned bitmap, not of the text itself.
    drawCoverage(rotateBitmap(rasterizeText(lines, font), rotation), colour, x, y);
}

void GlDrawTarget::drawScriptText(const std::string& line, const GraphFont& font, const std::array<double, 4>& colour,
                                  double x, double y, double rotation) {
    drawCoverage(rotateBitmap(rasterizeScriptText(line, font), rotation), colour, x, y);
}

void GlDrawTarget::drawImage(int width, int height, const std::vector<std::uint32_t>& pixels, double x, double y,
                             double rotation) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
    // Each channel (alpha, red, green, blue) is turned as a text raster is: exact for quarter
    // turns, resampled for other angles.
    const std::size_t n = static_cast<std::size_t>(width) * height;
    // A rotation that is not finite is treated as none. Whole turns such as 720 also take this
    // direct path without resampling.
    if (!std::isfinite(rotation) || std::fmod(rotation, 360.0) == 0) {
        std::vector<std::uint8_t> rgba(n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t p = pixels[i];
            // Pixels are packed as alpha, red, green, blue from the high byte down: 0x80FF4000
            // becomes 255, 64, 0, 128.
            rgba[4 * i] = static_cast<std::uint8_t>(p >> 16);
            rgba[4 * i + 1] = static_cast<std::uint8_t>(p >> 8);
            rgba[4 * i + 2] = static_cast<std::uint8_t>(p);
            rgba[4 * i + 3] = static_cast<std::uint8_t>(p >> 24);
        }
        drawPixelsAt(x, y, width, height, rgba);
        return;
    }
    std::array<TextBitmap, 4> channels;
    for (int k = 0; k < 4; ++k) {
        TextBitmap& c = channels[static_cast<std::size_t>(k)];
        c.width = width;
        c.height = height;
        c.coverage.resize(n);
        // Gives 24, 16, 8 and 0, which puts alpha in channel 0 and red, green and blue in 1 to 3.
        const int shift = 24 - 8 * k;
        for (std::size_t i = 0; i < n; ++i) c.coverage[i] = static_cast<std::uint8_t>(pixels[i] >> shift);
        c = rotateBitmap(c, rotation);
    }
    const TextBitmap& alpha = channels[0];
    // Turning can change the bitmap's size, so the result is sized from a turned channel. All four
    // started at one size and turned by one angle, which lets alpha's size serve for the others.
    std::vector<std::uint8_t> rgba(alpha.coverage.size() * 4);
    for (std::size_t i = 0; i < alpha.coverage.size(); ++i) {
        rgba[4 * i] = channels[1].coverage[i];
        rgba[4 * i + 1] = channels[2].coverage[i];
        rgba[4 * i + 2] = channels[3].coverage[i];
        rgba[4 * i + 3] = alpha.coverage[i];
    }
    drawPixelsAt(x, y, alpha.width, alpha.height, rgba);
}

}  // namespace zelv::graph
