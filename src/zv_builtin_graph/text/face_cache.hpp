#pragma once
// Faces of the TeX-subset text renderer: opened once per family, weight, angle, covered character
// and size, on the font registry's FreeType library and under its lock.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace zelv::graph {

// name:weight:angle:character, then the size.
using FaceKey = std::pair<std::string, double>;
FaceKey faceKeyOf(const std::string& name, const std::string& weight, const std::string& angle,
                  unsigned long character, double size);

class FaceCache {
public:
    static FaceCache& instance();
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;

    // A face with one reference for the caller (release it with FT_Done_Face), or null. Character 0
    // asks for the family, another one for a font of the family covering it. Without a match the
    // registry's default font is used.
    FT_Face findFace(const std::string& name, const std::string& weight, const std::string& angle,
                     unsigned long character, double size);
    void releaseFace(FT_Face face);
    static void faceFinalizer(void* object);
    // Files opened so far (each key opens its file once).
    int opened = 0;
    std::size_t size() const { return faces_.size(); }

private:
    FaceCache();
    ~FaceCache();

    std::map<FaceKey, FT_Face> faces_;
};

// A renderer's font: the description and the face it holds (one reference of it).
struct FontState {
    FontState() = default;
    FontState(const FontState& other);
    FontState& operator=(const FontState& other);
    ~FontState();
    // The held face, loaded on first use; null for an empty name or when none is found.
    FT_Face face();
    // Releases the held face.
    void release();

    std::string fontName;
    std::string fontWeight;
    std::string fontAngle;
    double fontSize = 0;
    FT_Face heldFace = nullptr;
};

// The installed fonts: "family", "angle", "weight" and "suitable" (covers ASCII), one entry per font.
std::map<std::string, std::vector<std::string>> listSystemFonts();

}  // namespace zelv::graph
