/*
 * Finds extension-less resource names under the asset roots and returns their text, parsed JSON,
 * PNG size or file path. A request is normalised, then searched for on disk root by root, and the
 * loaders fill caches keyed by the file that was found. The search runs again on each request; the
 * caches save only reading and parsing. The template test parses the file, so even a query about a
 * template can leave its document cached. Caches and already reported problems share one state,
 * which ClearCache empties together.
 */
#include "engine/resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct State {
    // Keyed by file path on disk, so a change of resource root never serves
    // a file of the old one.
    std::unordered_map<std::string, std::string> texts;
    std::unordered_map<std::string, JsonValue> documents;
    std::unordered_set<std::string> malformed;  // files whose parse failed (not re-read)
    // Holds successful header reads only: a file that is not a PNG is read again on the next
    // request, though its complaint is logged once.
    std::unordered_map<std::string, ImageInfo> images;
    std::unordered_set<std::string> reported;
};

State& S() {
    static engine::Global<State> state{"engine::Resources"};
    return *state;
}

struct KindFiles {
    const char* label;
    std::vector<std::string_view> extensions;
};

// The order inside each table is Locate's search order, so moving an extension changes which file
// wins when several share a name. The tables are static because callers keep references to them.
const KindFiles& FilesOf(ResourceKind kind) {
    static const KindFiles text{"text", {".json", ".txt", ".bytes"}};
    static const KindFiles tmpl{"template", {".json"}};
    static const KindFiles image{"image", {".png"}};
    static const KindFiles audio{"audio clip", {".wav", ".ogg"}};
    static const KindFiles font{"font", {".ttf", ".otf", ".ttc"}};
    static const KindFiles model{"model", {".glb", ".gltf"}};
    switch (kind) {
        case ResourceKind::Text:
            return text;
        case ResourceKind::Template:
            return tmpl;
        case ResourceKind::Image:
            return image;
        case ResourceKind::Audio:
            return audio;
        case ResourceKind::Font:
            return font;
        case ResourceKind::Model:
            return model;
    }
    return text;
}

std::string ExtensionList(const KindFiles& files) {
    std::string out;
    for (size_t i = 0; i < files.extensions.size(); ++i) {
        if (i > 0) out += i + 1 == files.extensions.size() ? " or " : ", ";
        out += files.extensions[i];
    }
    return out;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string InRoot(const std::string& root, const std::string& normalized) {
    if (normalized.empty()) return root;
    return root + "/" + normalized;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// With a limit, the buffer is cut back to what was really read: a 10-byte file asked for 24 gives
// 10 bytes, and the caller judges whether that is enough. Reaching the end early sets the stream's
// eof and fail bits but not the bad bit, so only bad() counts as a failed read.
std::optional<std::string> ReadFile(const std::string& file, size_t maxBytes = SIZE_MAX) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    if (maxBytes == SIZE_MAX) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        bytes.resize(maxBytes);
        in.read(bytes.data(), std::streamsize(maxBytes));
        bytes.resize(size_t(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool LooksLikeTemplate(const JsonValue& root) {
    return root.IsObject() && (root.Has("components") || root.Has("children") || root.Has("template"));
}

// The parsed document of a .json file, cached; a malformed file is reported
// once and remembered, so it is not parsed again and again.
std::optional<JsonValue> ParsedFile(const std::string& file) {
    State& s = S();
    if (auto it = s.documents.find(file); it != s.documents.end()) return it->second;
    if (s.malformed.count(file)) return std::nullopt;
    std::optional<std::string> text;
    // Text that LoadText already cached is parsed instead of reading the disk again; text read
    // here is not added to that cache.
    if (auto it = s.texts.find(file); it != s.texts.end())
        text = it->second;
    else
        text = ReadFile(file);
    // An unreadable file is not put in malformed, so a later call tries the disk again.
    if (!text) {
        Resources::LogOnce(file + ": cannot read the file");
        return std::nullopt;
    }
    JsonError err;
    std::optional<JsonValue> doc = ParseJson(*text, &err);
    if (!doc) {
        s.malformed.insert(file);
        Resources::LogOnce(err.ToString(file));
        return std::nullopt;
    }
    s.documents.emplace(file, *doc);
    return doc;
}

// Roots are the outer loop, so root order beats extension order: with X.bytes in the first root
// and X.json in the second, a Text lookup returns X.bytes. An empty path names the root folder,
// which is no resource, so it gives nothing.
std::optional<std::string> Locate(const std::string& normalized, ResourceKind kind) {
    if (normalized.empty()) return std::nullopt;
    for (const std::string& root : Paths::AssetsDirs()) {
        const std::string base = InRoot(root, normalized);
        for (std::string_view ext : FilesOf(kind).extensions) {
            std::string file = base + std::string(ext);
            if (!IsFile(file)) continue;
            // For templates the first .json file found settles the search: a plain table or a
            // malformed file ends it with nothing, and later roots are not tried.
            if (kind == ResourceKind::Template) {
                auto doc = ParsedFile(file);
                if (!doc || !LooksLikeTemplate(*doc)) return std::nullopt;
            }
            return file;
        }
    }
    return std::nullopt;
}

// Locates a resource for loading; a miss is reported once.
std::optional<std::string> LocateOrReport(std::string_view path, ResourceKind kind,
                                          std::string* normalizedOut = nullptr) {
    std::optional<std::string> normalized = Resources::NormalizePath(path);
    if (!normalized) return std::nullopt;
    if (normalizedOut) *normalizedOut = *normalized;
    const KindFiles& files = FilesOf(kind);
    if (normalized->empty()) {
        Resources::LogOnce(std::string("Resources: empty ") + files.label + " path");
        return std::nullopt;
    }
    std::optional<std::string> file = Locate(*normalized, kind);
    if (!file && kind != ResourceKind::Template) {
        Resources::LogOnce(std::string("Resources: missing ") + files.label + " " + Quoted(*normalized) +
                           " (no " + ExtensionList(files) + " file under " + Paths::AssetsDirsText() + ")");
    }
    return file;
}

// Most significant byte first: 00 00 01 00 gives 256. The uint8_t casts stop a signed char such as
// 0x89 from spreading its sign over the upper bits. The caller must make sure that at + 3 is
// inside the view.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

}  // namespace

// Rebuilds the path segment by segment, so UIPrefab\.//UIPlay/ becomes UIPrefab/UIPlay and "."
// becomes the empty string. The absolute-path checks run on the raw text, because splitting would
// drop a leading separator and make "/x" look like "x".
std::optional<std::string> Resources::NormalizePath(std::string_view path) {
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        std::string shown(path);
        for (char& c : shown)
            if (c == '\0') c = '?';
        LogOnce("Resources: refused resource path " + Quoted(shown) + ": " + why);
        return std::nullopt;
    };
    if (path.find('\0') != std::string_view::npos) return refuse("it contains a NUL byte");
    if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
        return refuse("absolute paths are not resource paths");
    // Matches a letter and a colon whether or not a slash follows, so "C:x" is refused as well as
    // "C:\x".
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return refuse("absolute paths are not resource paths");

    std::string out;
    out.reserve(path.size());
    size_t i = 0;
    while (i < path.size()) {
        size_t end = path.find_first_of("/\\", i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(i, end - i);
        i = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return refuse("\"..\" segments are not allowed");
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::string> file = LocateOrReport(path, Kind::Text);
    if (!file) return std::nullopt;
    State& s = S();
    // The file was just located on disk, so a deleted file is a miss even while its text is
    // cached.
    if (auto it = s.texts.find(*file); it != s.texts.end()) return it->second;
    std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        LogOnce(*file + ": cannot read the file");
        return std::nullopt;
    }
    s.texts.emplace(*file, *text);
    return text;
}

std::optional<JsonValue> Resources::LoadJson(std::string_view path) {
    std::optional<std::string> normalized = NormalizePath(path);
    if (!normalized) return std::nullopt;
    if (!normalized->empty()) {
        // The first root with the file decides, even when it does not parse: ParsedFile has then
        // reported why, and later roots are not tried. Unlike a Template lookup, this accepts JSON
        // of any shape.
        for (const std::string& root : Paths::AssetsDirs()) {
            std::string file = InRoot(root, *normalized) + ".json";
            if (IsFile(file)) return ParsedFile(file);
        }
    }
    LogOnce("Resources: missing JSON resource " + Quoted(*normalized) + " (no .json file under " +
            Paths::AssetsDirsText() + ")");
    return std::nullopt;
}

std::optional<ImageInfo> Resources::LoadImage(std::string_view path) {
    std::optional<std::string> file = LocateOrReport(path, Kind::Image);
    if (!file) return std::nullopt;
    State& s = S();
    if (auto it = s.images.find(*file); it != s.images.end()) return it->second;
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, 4 of width and 4 of height.
    std::optional<std::string> head = ReadFile(*file, 24);
    if (!head) {
        LogOnce(*file + ": cannot read the file");
        return std::nullopt;
    }
    std::optional<ImageInfo> info = ParsePngHeader(*head);
    if (!info) {
        LogOnce(*file + ": not a PNG image (bad signature or header)");
        return std::nullopt;
    }
    info->path = *file;
    s.images.emplace(*file, *info);
    return info;
}

std::optional<std::string> Resources::AudioClipPath(std::string_view path) {
    return LocateOrReport(path, Kind::Audio);
}

std::optional<std::string> Resources::FontPath(std::string_view path) {
    return LocateOrReport(path, Kind::Font);
}

std::optional<std::string> Resources::ModelPath(std::string_view path) {
    return LocateOrReport(path, Kind::Model);
}

bool Resources::Exists(std::string_view path) {
    std::optional<std::string> normalized = NormalizePath(path);
    if (!normalized) return false;
    // Template is left out because a template is a .json file, which the Text lookup already
    // finds.
    for (Kind kind : {Kind::Text, Kind::Image, Kind::Audio, Kind::Font, Kind::Model})
        if (Locate(*normalized, kind)) return true;
    return false;
}

bool Resources::Exists(std::string_view path, Kind kind) {
    return FilePath(path, kind).has_value();
}

// Goes to Locate directly, so a miss is silent; a refused path or, for templates, a JSON file that
// fails to parse is still reported.
std::optional<std::string> Resources::FilePath(std::string_view path, Kind kind) {
    std::optional<std::string> normalized = NormalizePath(path);
    if (!normalized) return std::nullopt;
    return Locate(*normalized, kind);
}

std::vector<std::string> Resources::List(std::string_view folder, Kind kind) {
    std::optional<std::string> normalized = NormalizePath(folder);
    if (!normalized) return {};
    const KindFiles& files = FilesOf(kind);
    // The set sorts the names and merges duplicates: X.json and X.txt, or the same file in two
    // roots, give one entry X.
    std::set<std::string> stems;
    for (const std::string& root : Paths::AssetsDirs()) {
        const std::string dir = InRoot(root, *normalized);
        std::error_code ec;
        // A missing folder sets ec, which skips the loop and moves on to the next root; an error
        // while stepping ends this folder but keeps the names found so far.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code statError;
            if (!it->is_regular_file(statError)) continue;
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.') continue;  // editor and VCS droppings
            for (std::string_view ext : files.extensions) {
                // The size test keeps the subtraction from wrapping and demands a non-empty stem.
                // The comparison is case-sensitive.
                if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
                    continue;
                if (kind == Kind::Template) {
                    auto doc = ParsedFile(it->path().string());
                    if (!doc || !LooksLikeTemplate(*doc)) break;
                }
                stems.insert(name.substr(0, name.size() - ext.size()));
                break;
            }
        }
    }
    std::vector<std::string> out;
    out.reserve(stems.size());
    for (const std::string& stem : stems)
        out.push_back(normalized->empty() ? stem : *normalized + "/" + stem);
    return out;
}

void Resources::ClearCache() {
    State& s = S();
    s.texts.clear();
    s.documents.clear();
    // Forgetting these files is what lets a corrected one be parsed again without a restart.
    s.malformed.clear();
    s.images.clear();
    s.reported.clear();
}

void Resources::LogOnce(std::string line) {
    if (S().reported.insert(line).second) Log::Error(line);
}

std::optional<ImageInfo> Resources::ParsePngHeader(std::string_view bytes) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // The length test comes first, since the reads below reach up to byte 23.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature) return std::nullopt;
    // The first chunk must be IHDR, 13 bytes long, starting with width and height.
    if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    uint32_t width = BigEndian32(bytes, 16);
    uint32_t height = BigEndian32(bytes, 20);
    // PNG limits both to 2^31 - 1; zero is not a valid size either.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    ImageInfo info;
    info.width = int(width);
    info.height = int(height);
    return info;
}

}  // namespace engine
