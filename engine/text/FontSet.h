#pragma once
// The fonts behind the text engine: font files opened once (HarfBuzz for
// shaping and coverage, FreeType for glyph bitmaps, both reading the same
// mapped bytes), and the fallback chains built from them.
//
// A chain is an ordered list of faces; a character is drawn with the first
// face that has it. Font files are resolved as font resources
// (Resources::FontPath) and, for the default chain, also straight from the
// system's font folder, so text still shows when the generated fonts are
// missing. A missing font is logged once.
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

// One face of one font file. Metrics are in ems (font units / units per em).
struct FontFace {
    uint32_t id = 0;
    std::string path;
    int index = 0;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;  // scaled to font units
    FT_FaceRec_* ftFace = nullptr;
    int unitsPerEm = 1000;
    float ascender = 0.8f;   // above the baseline
    float descender = 0.2f;  // below the baseline, positive
    float lineGap = 0;

    bool Has(char32_t codePoint) const;
    // "path#index"
    std::string Name() const { return path + "#" + std::to_string(index); }
};

// A glyph bitmap, borrowed from FreeType until the next Rasterize call.
struct GlyphBitmap {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    int bearingX = 0, bearingY = 0;
};

class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Chooses the CJK face and forgets chains built for another language.
    void SetLanguage(std::string_view language);

    // The chain for a font resource path (empty: the default chain alone).
    // Never empty unless no font at all could be opened.
    const std::vector<FontFace*>& Chain(std::string_view font);

    // Renders a glyph at a pixel size into coverage bytes. False when the
    // face cannot render it (the caller draws nothing).
    bool Rasterize(const FontFace& face, uint32_t glyph, int pixelSize, GlyphBitmap& out);

    // The face index of the CJK collection for a language tag: Japanese 0,
    // Korean 1, Simplified Chinese 2, Traditional Chinese 3.
    static int CjkFaceIndex(std::string_view language);

  private:
    FontFace* Open(const std::string& path, int index);
    FontFace* OpenDefault(size_t entry);

    FT_LibraryRec_* ft_ = nullptr;
    int cjkIndex_ = 2;
    uint32_t nextId_ = 1;
    std::map<std::string, std::unique_ptr<FontFace>> faces_;  // by "path#index"
    std::set<std::string> failed_;                            // files that did not open
    std::map<std::string, std::vector<FontFace*>, std::less<>> chains_;
    std::set<std::string, std::less<>> reported_;  // unknown font names logged
};

}  // namespace engine
