#pragma once
// The game's resources, found under the roots of Paths::AssetsDirs(): the
// first root holding a file of the asked kind wins, and folder listings join
// every root.
//
// A resource is addressed by its path without extension, relative to the
// resource root, with `\` and `/` alike: "UIPrefab\UIPlay", "Data/UnlockInfo".
// Resource names come from data files, so a path is normalised first (runs of
// separators collapse, "." segments drop, a trailing separator drops) and a
// path with a ".." segment, an absolute path ("/x", "C:\x") or a NUL byte is
// refused with one log line: nothing outside the resource root is ever read.
//
// Kinds and the files behind them (extensions tried in this order):
//   Text      .json, .txt, .bytes      raw text tables
//   Template  .json                    an object template (see Template.h): a
//                                      JSON file whose root is an object with a
//                                      "components", "children" or "template"
//                                      member; any other JSON file is a table
//   Image     .png                     size read from the PNG header; pixels are
//                                      decoded by the window backend
//   Audio     .wav, .ogg               existence and file path
//   Font      .ttf, .otf, .ttc         existence and file path
//   Model     .glb, .gltf              existence and file path (glTF 2.0)
//
// Loaded texts, parsed JSON documents and image headers are cached by file
// path until ClearCache(). A missing or malformed resource logs one line
// naming it (and line and column for malformed JSON) the first time it is
// asked for, not on every call; the query functions (Exists, FilePath, List)
// never log about a missing resource.
//
// Main thread only: nothing here locks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

enum class ResourceKind { Text, Template, Image, Audio, Font, Model };

struct ImageInfo {
    int width = 0;
    int height = 0;
    std::string path;  // the file on disk
};

class Resources {
  public:
    using Kind = ResourceKind;

    // The canonical form of a resource path ("a/b/c"), "" for the root, or
    // nothing for a refused path (logged once).
    static std::optional<std::string> NormalizePath(std::string_view path);

    // The text of the first of Data/X.json, Data/X.txt, Data/X.bytes that exists.
    static std::optional<std::string> LoadText(std::string_view path);
    // The parsed document of a .json resource (text table or template).
    static std::optional<JsonValue> LoadJson(std::string_view path);
    // Width and height of a .png resource, from its header.
    static std::optional<ImageInfo> LoadImage(std::string_view path);
    // File path of an audio clip or a font, logging once when it is missing.
    static std::optional<std::string> AudioClipPath(std::string_view path);
    static std::optional<std::string> FontPath(std::string_view path);
    static std::optional<std::string> ModelPath(std::string_view path);

    // Whether a resource of any kind (or of the given kind) exists at the path.
    static bool Exists(std::string_view path);
    static bool Exists(std::string_view path, Kind kind);
    // The file behind a resource of the kind, or nothing; never logs a miss.
    static std::optional<std::string> FilePath(std::string_view path, Kind kind);

    // Resource paths (no extension, "/" separated, folder included) of the
    // resources of a kind directly in a folder, sorted by name, each once.
    // "" is the resource root. A missing folder gives an empty list.
    static std::vector<std::string> List(std::string_view folder, Kind kind);

    // Forgets cached texts, documents and image headers, and which problems
    // were already reported (so they are reported again).
    static void ClearCache();

    // Logs a line as an error unless the same line was already logged since
    // the last ClearCache(). For problems found in resource files, which are
    // asked for again and again and should not flood the log.
    static void LogOnce(std::string line);

    // Width and height from the first bytes of a PNG file (signature and
    // IHDR chunk); nothing when they are not a PNG header.
    static std::optional<ImageInfo> ParsePngHeader(std::string_view bytes);
};

}  // namespace engine
