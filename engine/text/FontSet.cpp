/*
 * Finds, opens and caches font faces, strings them into fallback chains and renders single glyphs
 * to bitmaps. Chain resolves a font resource to a path, passes it to Open, then adds the default
 * faces through OpenDefault. Opened faces stay in faces_ until the FontSet is destroyed, so the
 * raw pointers in chains_ remain good while chains are dropped and rebuilt. The language only
 * decides which face of the CJK collection the default chain takes, so SetLanguage belongs before
 * Chain.
 */
#include "engine/text/FontSet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct DefaultFont {
    const char* resource;    // where tools/fonts puts it
    const char* systemPath;  // where Debian installs it
    bool cjk;                // a collection whose face follows the language
};

// Rounded bold first, so Latin, Greek and Cyrillic get the game's look; the
// Noto faces cover the scripts it lacks.
constexpr DefaultFont kDefaultChain[] = {
    {"Fonts/Comfortaa-Bold", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", false},
    {"Fonts/NotoSans-Bold", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", false},
    {"Fonts/NotoSansArabic-Bold", "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", false},
    {"Fonts/NotoSansHebrew-Bold", "/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf", false},
    {"Fonts/NotoSansThai-Bold", "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf", false},
    {"Fonts/NotoSansCJK-Bold", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", true},
};

// Brings language tags to one form for comparing: "zh_Hant_TW" becomes "zh-hant-tw". The cast is
// needed because tolower is undefined for negative char values.
std::string LowerTag(std::string_view tag) {
    std::string s(tag);
    for (char& c : s) c = c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Glyph 0 is the font's missing-character glyph, so a mapping to it counts as not having the
// character.
bool FontFace::Has(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(hbFont, codePoint, &glyph) && glyph != 0;
}

FontSet::FontSet() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("Text: FreeType did not start; no glyph will be drawn");
        lib = nullptr;
    }
    ft_ = lib;
}

FontSet::~FontSet() {
    // FreeType faces go before the library that made them and before the blob whose bytes they
    // read.
    for (auto& [name, face] : faces_) {
        if (face->ftFace) FT_Done_Face(face->ftFace);
        hb_font_destroy(face->hbFont);
        hb_face_destroy(face->hbFace);
        hb_blob_destroy(face->blob);
    }
    if (ft_) FT_Done_FreeType(ft_);
}

int FontSet::CjkFaceIndex(std::string_view language) {
    const std::string tag = LowerTag(language);
    // Matches a whole subtag: "ja" and "ja-jp" pass for "ja", while "jam" does not.
    auto is = [&](std::string_view prefix) {
        return tag == prefix || (tag.size() > prefix.size() && tag.compare(0, prefix.size(), prefix) == 0 &&
                                 tag[prefix.size()] == '-');
    };
    if (is("ja")) return 0;
    if (is("ko")) return 1;
    if (is("zh")) {
        // "zh-Hant-HK" and "zh-TW" give 3; "zh-CN" and plain "zh" fall through to 2.
        for (std::string_view trad : {"-hant", "-tw", "-hk", "-mo"})
            if (tag.find(trad) != std::string::npos) return 3;
        return 2;
    }
    return 2;
}

void FontSet::SetLanguage(std::string_view language) {
    const int index = CjkFaceIndex(language);
    // Going from "en" to "fr" keeps index 2 and the built chains. A real change, such as to "ja",
    // empties chains_, so a reference returned by Chain must not be kept across this call.
    if (index != cjkIndex_) {
        cjkIndex_ = index;
        chains_.clear();
    }
}

FontFace* FontSet::Open(const std::string& path, int index) {
    const std::string key = path + "#" + std::to_string(index);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        failed_.insert(key);
        Log::Warning("Text: cannot read the font file " + path);
        return nullptr;
    }
    if (index >= int(hb_face_count(blob))) {
        // Recording the key first also ends the recursion: a file without any face arrives here
        // with index 0, and the nested call then finds the key in failed_ and returns null.
        failed_.insert(key);
        Log::Warning("Text: " + path + " has no face " + std::to_string(index) + "; using face 0");
        hb_blob_destroy(blob);
        return Open(path, 0);
    }
    auto face = std::make_unique<FontFace>();
    face->id = nextId_++;
    face->path = path;
    face->index = index;
    face->blob = blob;
    face->hbFace = hb_face_create(blob, unsigned(index));
    face->unitsPerEm = int(std::max(1u, hb_face_get_upem(face->hbFace)));
    face->hbFont = hb_font_create(face->hbFace);
    // Shaping in font units: the result scales linearly to any pixel size,
    // so a text is shaped once however many sizes best fit tries.
    hb_font_set_scale(face->hbFont, face->unitsPerEm, face->unitsPerEm);
    // HarfBuzz gives the descender as a negative number, hence the flipped sign: -200 in a
    // 1000-unit font becomes 0.2. Without extents the defaults in FontFace stay.
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(face->hbFont, &extents)) {
        const float em = float(face->unitsPerEm);
        face->ascender = float(extents.ascender) / em;
        face->descender = float(-extents.descender) / em;
        face->lineGap = float(extents.line_gap) / em;
    }
    if (ft_) {
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob, &length);
        FT_Face ftFace = nullptr;
        // FreeType reads the blob's memory in place, so the blob has to outlive ftFace. On failure
        // the face can still shape text, but Rasterize returns false for it.
        if (FT_New_Memory_Face(ft_, reinterpret_cast<const FT_Byte*>(data), FT_Long(length), FT_Long(index),
                               &ftFace) == 0)
            face->ftFace = ftFace;
        else
            Log::Warning("Text: FreeType cannot open " + key + "; its glyphs will not be drawn");
    }
    FontFace* raw = face.get();
    faces_[key] = std::move(face);
    return raw;
}

FontFace* FontSet::OpenDefault(size_t entry) {
    const DefaultFont& font = kDefaultChain[entry];
    const int index = font.cjk ? cjkIndex_ : 0;
    if (auto path = Resources::FilePath(font.resource, ResourceKind::Font)) return Open(*path, index);
    std::error_code ec;
    if (std::filesystem::exists(font.systemPath, ec)) return Open(font.systemPath, index);
    if (reported_.insert(font.resource).second)
        Log::Warning(std::string("Text: font ") + font.resource + " not found under " +
                     Paths::AssetsDirsText() + " nor at " + font.systemPath +
                     "; some characters may not show");
    return nullptr;
}

const std::vector<FontFace*>& FontSet::Chain(std::string_view font) {
    if (auto it = chains_.find(font); it != chains_.end()) return it->second;
    std::vector<FontFace*> chain;
    if (!font.empty()) {
        auto path = Resources::FilePath(font, ResourceKind::Font);
        FontFace* face = path ? Open(*path, 0) : nullptr;
        if (face)
            chain.push_back(face);
        else if (reported_.insert(std::string(font)).second)
            Log::Warning("Text: font \"" + std::string(font) + "\" not found; using the default fonts");
    }
    // Open returns the same pointer for the same path and index, so a requested font that is also
    // a default is listed once, at the front.
    for (size_t i = 0; i < std::size(kDefaultChain); ++i)
        if (FontFace* face = OpenDefault(i);
            face && std::find(chain.begin(), chain.end(), face) == chain.end())
            chain.push_back(face);
    if (chain.empty() && reported_.insert("#none").second)
        Log::Error("Text: no font could be opened; text will not show");
    return chains_.emplace(std::string(font), std::move(chain)).first->second;
}

bool FontSet::Rasterize(const FontFace& face, uint32_t glyph, int pixelSize, GlyphBitmap& out) {
    if (!face.ftFace) return false;
    FT_Face ftFace = face.ftFace;
    if (FT_Set_Pixel_Sizes(ftFace, 0, FT_UInt(pixelSize)) != 0) return false;
    // Light hinting snaps vertically only, so the bitmaps keep the advances
    // HarfBuzz measured.
    if (FT_Load_Glyph(ftFace, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
    const FT_Bitmap& bitmap = ftFace->glyph->bitmap;
    // Glyphs the font stores as monochrome or colour bitmaps do not come out as 8-bit gray and are
    // refused.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.pixels = bitmap.buffer;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.pitch = bitmap.pitch;
    // With a pitch of -16 and 10 rows the top row starts 144 bytes in; the pitch stays negative,
    // so adding it steps down one row.
    if (out.pitch < 0) {
        // Bottom-up rows: start at the top one.
        out.pixels = bitmap.buffer + ptrdiff_t(-bitmap.pitch) * (out.height - 1);
    }
    out.bearingX = ftFace->glyph->bitmap_left;
    out.bearingY = ftFace->glyph->bitmap_top;
    return true;
}

}  // namespace engine
