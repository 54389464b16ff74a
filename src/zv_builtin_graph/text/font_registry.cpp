/*
 * Finds font files through fontconfig and opens them as FreeType faces, from one registry shared
 * by the process. The fontconfig configuration is built on first need and kept; the default font
 * lookup and the family list both read from it. Opened faces come in two kinds: those the caller
 * holds and releases, and those the registry keeps until it is destroyed. Public methods call one
 * another while holding the lock, which works because the mutex is recursive.
 */
#include "text/font_registry.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fontconfig/fontconfig.h>

#include <zelvara/zvx/zvx.hpp>

namespace zelv::graph {

const char* const FontRegistry::defaultFamily = "Source Han Sans CN Regular";

// Bold with italic gives "BoldItalic", italic alone "RegularItalic". listFonts() stores under
// these keys and findFont() looks them up, so both must go through this function.
std::string fontStyleKey(bool bold, bool italic) {
    return std::string(bold ? "Bold" : "Regular") + (italic ? "Italic" : "");
}

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() {
    // A null library makes loadFace() and sharedFace() fail early instead of calling FreeType.
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontRegistry::~FontRegistry() {
    // Faces go before the library that owns them, since FT_Done_FreeType would free them as well.
    // Null entries stand for files that did not open.
    for (auto& [key, face] : shared_)
        if (face) FT_Done_Face(face);
    if (config_) FcConfigDestroy(config_);
    if (library_) FT_Done_FreeType(library_);
}

namespace {

bool isFile(const std::string& path) {
    // With the error code overload a missing or unreadable path yields false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The folder above the one holding this library: the installation root (or the build tree).
std::string libraryRoot() {
    // dladdr maps the address of a function in this library to the library's file.
    // "/opt/app/lib/libx.so" gives "/opt/app" after two parent steps.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&fontStyleKey), &info) == 0 || !info.dli_fname) return {};
    return std::filesystem::path(info.dli_fname).parent_path().parent_path().string();
}

std::string lowered(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The configured root is tried before the one derived from the library's location. An empty result
// means that neither holds the file, and config() then goes on without the mapping.
std::string FontRegistry::configFile() {
    std::string candidates[2];
    if (const char* root = zxGetZelvaraRoot(); root && *root) candidates[0] = std::string(root) + "/config/fonts.conf";
    if (const std::string root = libraryRoot(); !root.empty()) candidates[1] = root + "/config/fonts.conf";
    for (const std::string& c : candidates)
        if (!c.empty() && isFile(c)) return c;
    return {};
}

// Takes no lock itself, so callers must hold it. A failure is not remembered: config_ stays null
// and the next call tries again.
_FcConfig* FontRegistry::config() {
    if (config_) return config_;
    // The system's configuration and fonts plus our family mapping, in a configuration of our own.
    FcConfig* c = FcInitLoadConfig();
    if (!c) return nullptr;
    if (const std::string file = configFile(); !file.empty())
        FcConfigParseAndLoad(c, reinterpret_cast<const FcChar8*>(file.c_str()), FcFalse);
    // The fonts are scanned after our file is loaded, so that font directories it names are
    // included.
    if (!FcConfigBuildFonts(c)) {
        FcConfigDestroy(c);
        return nullptr;
    }
    config_ = c;
    return config_;
}

const std::string& FontRegistry::defaultFontPath() {
    auto held = lock();
    if (defaultFound_) return defaultPath_;
    // Set before the search, so a failed one is not repeated; the path then stays empty and the
    // index 0.
    defaultFound_ = true;
    FcConfig* c = config();
    if (!c) return defaultPath_;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(defaultFamily));
    if (!pattern) return defaultPath_;
    // fontconfig expects both substitutions, in this order, before FcFontMatch. The family mapping
    // takes effect in the first.
    FcConfigSubstitute(c, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(c, pattern, &result)) {
        FcChar8* file = nullptr;
        int index = 0;
        // The string belongs to the match, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            defaultPath_ = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) defaultIndex_ = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return defaultPath_;
}

int FontRegistry::defaultFontIndex() {
    auto held = lock();
    // Called for its side effect: the search fills the index along with the path.
    defaultFontPath();
    return defaultIndex_;
}

// On entry the face must be null or one the caller owns, as it is released even when the new file
// fails to open.
bool FontRegistry::loadFace(FT_Face& face, const std::string& path, int index, unsigned pixelSize) {
    auto held = lock();
    releaseFace(face);
    if (!library_ || path.empty()) return false;
    if (FT_New_Face(library_, path.c_str(), index, &face) != 0) {
        face = nullptr;
        return false;
    }
    // Width 0 means the same as the height. The minimum of 1 keeps a requested size of 0 from
    // making both zero.
    FT_Set_Pixel_Sizes(face, 0, std::max(1u, pixelSize));
    return true;
}

// The registry keeps ownership: passing the result to releaseFace() would leave a dangling pointer
// in shared_.
FT_Face FontRegistry::sharedFace(const std::string& path, int index) {
    auto held = lock();
    if (!library_ || path.empty()) return nullptr;
    const auto key = std::make_pair(path, index);
    if (const auto it = shared_.find(key); it != shared_.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &face) != 0) face = nullptr;
    // A file that does not open is remembered too, so it is not read again.
    shared_.emplace(key, face);
    return face;
}

void FontRegistry::releaseFace(FT_Face& face) {
    if (!face) return;
    auto held = lock();
    FT_Done_Face(face);
    face = nullptr;
}

void FontRegistry::listFonts() {
    auto held = lock();
    FcConfig* c = config();
    if (!c) {
        listed = false;
        return;
    }
    // An empty pattern matches every font; the object set names the properties that the results
    // will carry.
    FcPattern* all = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_CHARSET,
                                            static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(c, all, objects);
    FcCharSet* ascii = FcCharSetCreate();
    for (FcChar32 ch = 32; ch <= 126; ++ch) FcCharSetAddChar(ascii, ch);
    if (set) {
        for (int k = 0; k < set->nfont; ++k) {
            FcPattern* font = set->fonts[k];
            FcChar8 *file = nullptr, *family = nullptr, *style = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
                FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch ||
                FcPatternGetString(font, FC_STYLE, 0, &style) != FcResultMatch)
                continue;
            int index = 0, weight = 0, slant = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            FcCharSet* chars = nullptr;
            const bool coversAscii =
                FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && chars && FcCharSetIsSubset(ascii, chars);
            // A font can carry several family names, for instance one per language, and each gets
            // its own entry. Style, weight and slant are read at the same position, falling back
            // to the first value.
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
                FcChar8* nthFile = file;
                FcChar8* nthStyle = style;
                FcPatternGetString(font, FC_FILE, n, &nthFile);
                FcPatternGetString(font, FC_STYLE, n, &nthStyle);
                if (FcPatternGetInteger(font, FC_WEIGHT, n, &weight) != FcResultMatch)
                    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
                if (FcPatternGetInteger(font, FC_SLANT, n, &slant) != FcResultMatch)
                    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
                FontFileEntry e;
                e.family = reinterpret_cast<const char*>(family);
                e.style = nthStyle ? reinterpret_cast<const char*>(nthStyle) : "";
                e.fullName = e.family + "-" + e.style;
                e.file = reinterpret_cast<const char*>(nthFile);
                e.index = index;
                const std::string s = lowered(e.style);
                // 200 is fontconfig's bold weight. A demibold of 180 still counts as bold when its
                // style says "SemiBold", because the lowered name contains "bold".
                e.bold = s.find("bold") != std::string::npos || weight > 199;
                e.italic = s.find("italic") != std::string::npos || s.find("oblique") != std::string::npos || slant != 0;
                e.coversAscii = coversAscii;
                // When two fonts share family and key, the later one in the set replaces the
                // earlier.
                families[e.family][fontStyleKey(e.bold, e.italic)] = e;
            }
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(ascii);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    // An empty result leaves the flag false, so findFont() lists again at its next call.
    listed = !families.empty();
}

// The pointer refers into the families map and stays valid while that entry is not erased.
const FontFileEntry* FontRegistry::findFont(const std::string& family, bool bold, bool italic) {
    auto held = lock();
    if (!listed) listFonts();
    const auto f = families.find(family);
    if (f == families.end()) return nullptr;
    const auto s = f->second.find(fontStyleKey(bold, italic));
    return s == f->second.end() ? nullptr : &s->second;
}

}  // namespace zelv::graph
