// Copies the chosen system fonts into <generated root>/Fonts/. A font that
// is not installed is reported and skipped: the game then falls back to the
// next font of its chain, which is better than a build that stops.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct FontFile {
    const char* source;
    const char* name;  // file name under Fonts/
};

// Bold throughout: the game's screens use one weight, a rounded bold for
// Latin, Greek and Cyrillic (package fonts-comfortaa) and Noto for the rest
// (fonts-noto-core, fonts-noto-cjk).
constexpr FontFile kFonts[] = {
    {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "Comfortaa-Bold.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", "NotoSans-Bold.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", "NotoSansArabic-Bold.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf", "NotoSansHebrew-Bold.ttf"},
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf", "NotoSansThai-Bold.ttf"},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "NotoSansCJK-Bold.ttc"},
};

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    if (!std::filesystem::exists(b, ec)) return false;
    if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec) return false;
    // Same size and not older: the copy made last time.
    return std::filesystem::last_write_time(b, ec) >= std::filesystem::last_write_time(a, ec) && !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pawtrove-fonts <generated root>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(argv[1]) / "Fonts";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "pawtrove-fonts: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    int missing = 0;
    for (const FontFile& font : kFonts) {
        const fs::path source = font.source;
        const fs::path target = dir / font.name;
        if (!fs::exists(source, ec)) {
            std::fprintf(stderr,
                         "pawtrove-fonts: %s is not installed; the text falls back to the next font\n",
                         font.source);
            ++missing;
            continue;
        }
        if (SameFile(source, target)) continue;
        // Through a temporary name, so a running game never opens half a font.
        const fs::path temp = target.string() + ".tmp";
        fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(temp, target, ec);
        if (ec) {
            std::fprintf(stderr, "pawtrove-fonts: cannot copy %s to %s: %s\n", font.source, target.c_str(),
                         ec.message().c_str());
            fs::remove(temp, ec);
            return 1;
        }
    }
    return missing == int(std::size(kFonts)) ? 1 : 0;
}
