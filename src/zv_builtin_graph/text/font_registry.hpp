#pragma once
// The process's one owner of fontconfig and the FreeType library: font files by family and style,
// the default font, and faces opened at a pixel size. FreeType and fontconfig are used from the
// interpreter and the GUI thread; every call on them holds `lock()`.
#include <map>
#include <mutex>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

struct _FcConfig;

namespace zelv::graph {

struct FontFileEntry {
    std::string family;
    std::string style;
    std::string fullName;
    std::string file;
    // The face of the file (font collections hold several).
    int index = 0;
    bool bold = false;
    bool italic = false;
    // The character set holds every character from 32 to 126.
    bool coversAscii = false;
};

class FontRegistry {
public:
    static FontRegistry& instance();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock<std::recursive_mutex>(mutex_); }
    // Null when FreeType did not initialise.
    FT_Library library() const { return library_; }
    // The file and face that fontconfig matches for the default family; computed on first use.
    const std::string& defaultFontPath();
    int defaultFontIndex();
    // Releases a face already held, opens the file's face `index` and sets its pixel height;
    // false (and no face) when the file does not open.
    bool loadFace(FT_Face& face, const std::string& path, int index, unsigned pixelSize);
    void releaseFace(FT_Face& face);
    // A face kept open for measurement (null when the file does not open); the caller holds
    // `lock()` while using it and sets its pixel size each time.
    FT_Face sharedFace(const std::string& path, int index);
    // The entry of the exact family and the style key "Regular"/"Bold" (+ "Italic"); null when
    // none. Lists the fonts first while no list was built.
    const FontFileEntry* findFont(const std::string& family, bool bold, bool italic);
    void listFonts();
    // The configuration file mapping the default families, under the installation root.
    static std::string configFile();

    static const char* const defaultFamily;

    bool listed = false;
    std::map<std::string, std::map<std::string, FontFileEntry>> families;

private:
    FontRegistry();
    ~FontRegistry();
    _FcConfig* config();

    std::recursive_mutex mutex_;
    std::map<std::pair<std::string, int>, FT_Face> shared_;
    FT_Library library_ = nullptr;
    _FcConfig* config_ = nullptr;
    bool defaultFound_ = false;
    std::string defaultPath_;
    int defaultIndex_ = 0;
};

// "Regular" or "Bold", followed by "Italic" for italic faces.
std::string fontStyleKey(bool bold, bool italic);

}  // namespace zelv::graph
