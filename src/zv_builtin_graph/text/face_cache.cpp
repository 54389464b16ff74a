/*
 * Font descriptions are resolved to files through fontconfig, opened with FreeType and shared by
 * reference count. `FontState` asks `FaceCache` for a face when it first needs one and gives its
 * reference back on release, while the map keeps a reference of its own. Each cached face carries
 * a heap copy of its key, which lets the finalizer find the map entry when FreeType destroys the
 * face. Map and reference counts change under the font registry's lock, which `face()` and
 * `release()` take themselves, so the copy operations call them before locking.
 */
#include "text/face_cache.hpp"

#include <cstdio>

#include <fontconfig/fontconfig.h>

#include <zelvara/zv_core/core_bridge.hpp>

#include "objects/graph_message.hpp"
#include "plotting/handle_args.hpp"
#include "text/font_registry.hpp"
#include "ticks/ticks.hpp"

namespace zelv::graph {

// "serif", "bold", "italic", character 0 and size 12 give {"serif:bold:italic:0", 12}. Sizes are
// compared exactly, so 12 and 12.5 are separate faces and sizing one leaves the other alone.
FaceKey faceKeyOf(const std::string& name, const std::string& weight, const std::string& angle,
                  unsigned long character, double size) {
    char code[32];
    std::snprintf(code, sizeof code, "%lu", character);
    return {name + ":" + weight + ":" + angle + ":" + code, size};
}

FaceCache& FaceCache::instance() {
    static FaceCache cache;
    return cache;
}

FaceCache::FaceCache() {
    // The registry (and its FreeType library) outlives the cache.
    FontRegistry::instance();
    FcInit();
}

FaceCache::~FaceCache() {
    auto lock = FontRegistry::instance().lock();
    std::map<FaceKey, FT_Face> faces;
    // Emptying the member first means that no lookup can find a face whose reference is being
    // dropped.
    faces.swap(faces_);
    for (auto& [key, face] : faces) {
        // Faces still held elsewhere outlive the cache: they must not call back into it.
        delete static_cast<FaceKey*>(face->generic.data);
        face->generic.data = nullptr;
        face->generic.finalizer = nullptr;
        FT_Done_Face(face);
    }
}

// FreeType calls this with the face when its last reference goes. It takes no lock itself: the
// `FT_Done_Face` calls here are made with the registry's lock held.
void FaceCache::faceFinalizer(void* object) {
    auto face = static_cast<FT_Face>(object);
    auto* key = static_cast<FaceKey*>(face->generic.data);
    if (!key) return;
    auto& faces = instance().faces_;
    // The entry is erased only if it still refers to this face, and before `key` is deleted, since
    // the lookup reads it.
    if (auto it = faces.find(*key); it != faces.end() && it->second == face) faces.erase(it);
    delete key;
    face->generic.data = nullptr;
}

// Detaches the face from the cache and drops one reference. Other holders keep a usable face, but
// the next `findFace` for the key opens the file again.
void FaceCache::releaseFace(FT_Face face) {
    if (!face) return;
    auto lock = FontRegistry::instance().lock();
    if (auto* key = static_cast<FaceKey*>(face->generic.data)) {
        if (auto it = faces_.find(*key); it != faces_.end() && it->second == face) faces_.erase(it);
        delete key;
    }
    // The key is gone, so the finalizer must not see it when the call below destroys the face.
    face->generic.data = nullptr;
    face->generic.finalizer = nullptr;
    FT_Done_Face(face);
}

FT_Face FaceCache::findFace(const std::string& name, const std::string& weight, const std::string& angle,
                            unsigned long character, double size) {
    FontRegistry& registry = FontRegistry::instance();
    auto lock = registry.lock();
    const FaceKey key = faceKeyOf(name, weight, angle, character, size);
    if (auto it = faces_.find(key); it != faces_.end()) {
        // The extra reference belongs to the caller; the one held by the map stays.
        FT_Reference_Face(it->second);
        return it->second;
    }
    if (!registry.library()) return nullptr;
    std::string path;
    int index = 0;
    bool asked = false;
    // "*" with character 0 goes straight to the registry's default font, without a search or a
    // message. "*" with a character is still searched, so that a font covering it can be found.
    if (character != 0 || name != "*") {
        asked = true;
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // Just the exact text "bold" selects the bold weight; other texts, the empty one included,
        // mean regular. Angles likewise fall back to roman.
        FcPatternAddInteger(pattern, FC_WEIGHT, weight == "bold" ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT,
                            angle == "italic" ? FC_SLANT_ITALIC : angle == "oblique" ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, size);
        FcCharSet* charset = nullptr;
        if (character != 0) {
            charset = FcCharSetCreate();
            FcCharSetAddChar(charset, static_cast<FcChar32>(character));
            FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        }
        // Both substitutions have to precede `FcFontMatch`: they apply the configured aliases and
        // fill in properties left open. The match is the closest font known, which may belong to
        // another family.
        if (FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
            FcDefaultSubstitute(pattern);
            FcResult result;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* file = nullptr;
                // `file` points into `match`, so the path is copied before the pattern is
                // destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                    path = reinterpret_cast<const char*>(file);
                // Selects the face within a collection file, and stays 0 if the pattern has no
                // index.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                FcPatternDestroy(match);
            }
        }
        if (charset) FcCharSetDestroy(charset);
        FcPatternDestroy(pattern);
    }
    // Path and index are replaced together, since an index is meaningful only for its own file.
    if (path.empty()) {
        if (asked) write_to_cout_flush(msg::tr("没有匹配的字体，使用默认字体。\n"));
        path = registry.defaultFontPath();
        index = registry.defaultFontIndex();
    }
    if (path.empty()) {
        write_to_cout_flush(msg::tr("没有找到默认字体。\n"));
        return nullptr;
    }
    FT_Face face = nullptr;
    // A nonzero result is an error. Nothing is cached then, so a later call repeats the search.
    if (FT_New_Face(registry.library(), path.c_str(), index, &face) != 0) {
        write_to_cout_flush(msg::tr("加载字体失败。\n"));
        return nullptr;
    }
    ++opened;
    face->generic.data = new FaceKey(key);
    face->generic.finalizer = &FaceCache::faceFinalizer;
    // The new face starts with one reference and now has two: one for the map, one for the caller.
    FT_Reference_Face(face);
    faces_[key] = face;
    return face;
}

FontState::FontState(const FontState& other)
    : fontName(other.fontName), fontWeight(other.fontWeight), fontAngle(other.fontAngle), fontSize(other.fontSize) {
    // Copying may load the source's face, which is why constness is cast away. Both states then
    // share one face, each with its own reference.
    if (FT_Face f = const_cast<FontState&>(other).face()) {
        auto lock = FontRegistry::instance().lock();
        FT_Reference_Face(f);
        heldFace = f;
    }
}

FontState& FontState::operator=(const FontState& other) {
    // Without this test, self-assignment would release the face and then have to look it up again.
    if (this == &other) return *this;
    fontName = other.fontName;
    fontWeight = other.fontWeight;
    fontAngle = other.fontAngle;
    fontSize = other.fontSize;
    // Releasing first is fine even when both states hold the same face, because the other state's
    // reference keeps it alive.
    release();
    FT_Face f = other.heldFace;
    if (!f && !other.fontName.empty()) f = const_cast<FontState&>(other).face();
    if (f) {
        auto lock = FontRegistry::instance().lock();
        FT_Reference_Face(f);
        heldFace = f;
    }
    return *this;
}

FontState::~FontState() { release(); }

void FontState::release() {
    if (!heldFace) return;
    auto lock = FontRegistry::instance().lock();
    FT_Done_Face(heldFace);
    heldFace = nullptr;
}

FT_Face FontState::face() {
    // A held face is returned even if the name or size has changed since; call `release()` after
    // such a change to have the new description loaded.
    if (heldFace) return heldFace;
    if (fontName.empty()) return nullptr;
    heldFace = FaceCache::instance().findFace(fontName, fontWeight, fontAngle, 0, fontSize);
    if (heldFace) {
        auto lock = FontRegistry::instance().lock();
        // FreeType takes sizes in 1/64 units: 12.5 becomes 800. Width 0 copies the height, and
        // resolution 0 means 72 dpi, where a point equals a pixel. If sizing fails, the face is
        // still kept and returned.
        if (FT_Set_Char_Size(heldFace, 0, static_cast<FT_F26Dot6>(fontSize * 64), 0, 0) != 0) {
            std::string text = msg::tr("不能设置字体尺寸大小，%s\n");
            const auto at = text.find("%s");
            if (at != std::string::npos) text.replace(at, 2, trimTrailingZeros(formatNumber(fontSize)));
            write_to_cout_flush(text);
        }
    } else {
        write_to_cout_flush(msg::tr("不能加载对应的字体。\n"));
    }
    return heldFace;
}

std::map<std::string, std::vector<std::string>> listSystemFonts() {
    static std::map<std::string, std::vector<std::string>> table;
    auto lock = FontRegistry::instance().lock();
    // The fonts are listed once per process, so later installations don't appear. If fontconfig
    // returns no set, the table stays empty and the next call tries again.
    if (!table.empty()) return table;
    FcInit();
    // An empty pattern matches every font; the object set limits which properties are fetched.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SLANT, FC_WEIGHT, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set) return table;
    FcCharSet* ascii = FcCharSetCreate();
    for (FcChar32 c = 32; c <= 126; ++c) FcCharSetAddChar(ascii, c);
    // The four lists run in parallel: index i describes the same font in each, so a missing
    // property is stored as "unknown" or "false" rather than skipped.
    std::vector<std::string> family, angle, weight, suitable;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* name = nullptr;
        family.push_back(FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name
                             ? std::string(reinterpret_cast<const char*>(name))
                             : std::string("unknown"));
        int slant = 0;
        angle.push_back(FcPatternGetInteger(font, FC_SLANT, 0, &slant) != FcResultMatch ? "unknown"
                        : slant == FC_SLANT_ITALIC || slant == FC_SLANT_OBLIQUE ? "italic"
                                                                                : "normal");
        int w = 0;
        // Demibold counts as bold, while other weights, even heavier ones such as black, are
        // reported as "normal".
        weight.push_back(FcPatternGetInteger(font, FC_WEIGHT, 0, &w) != FcResultMatch ? "unknown"
                         : w == FC_WEIGHT_BOLD || w == FC_WEIGHT_DEMIBOLD        ? "bold"
                                                                                 : "normal");
        FcCharSet* cs = nullptr;
        // "true" needs all 95 printable ASCII characters, 32 to 126; lacking a single one gives
        // "false".
        suitable.push_back(FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                                   FcCharSetIsSubset(ascii, cs)
                               ? "true"
                               : "false");
    }
    FcCharSetDestroy(ascii);
    FcFontSetDestroy(set);
    table["family"] = std::move(family);
    table["angle"] = std::move(angle);
    table["weight"] = std::move(weight);
    table["suitable"] = std::move(suitable);
    return table;
}

}  // namespace zelv::graph
