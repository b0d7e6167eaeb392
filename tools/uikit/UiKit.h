#pragma once
// The UI kit: every image the 2D screens are built from (panels, buttons,
// bars, tabs, icons, reward effects), drawn at build time into the generated
// resource root under "Sprites/UI/". tools/uikit/README.md is the catalogue
// for screen builders: names, sizes, slice borders and intended use.
//
// Images are drawn 1 pixel = 1 canvas unit at the 720 x 1280 reference
// resolution, so a slice border can be given to an Image as it stands here.
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Png.h"
#include "tools/uikit/SdfRaster.h"

namespace pawtrove::uikit {

enum class SpriteKind {
    Sliced,  // nine-slice source: the middle row and column stretch
    Icon,    // drawn as it is, transparent around its shape
    Effect,  // soft glows and bursts: transparent around, no hard outline
    Fill,    // flat opaque block for tinting (overlays)
};

struct UiSprite {
    std::string_view name;  // file name under Sprites/UI/, no extension
    int width = 0;
    int height = 0;
    SpriteKind kind = SpriteKind::Icon;
    SliceBorder border;     // Sliced only: left, bottom, right, top
    bool tintable = false;  // grey only, so an Image colour tints it exactly
    std::string_view use;   // one line for the catalogue
};

class UiKit {
  public:
    static constexpr std::string_view kFolder = "Sprites/UI";

    // Every image of the kit, in catalogue order.
    static const std::vector<UiSprite>& Catalogue();
    static const UiSprite* Find(std::string_view name);

    // Draws one image at its catalogue size.
    static engine::ImageRgba Render(const UiSprite& sprite);

    // Writes every image as <root>/Sprites/UI/<name>.png. Stops at the first
    // file it cannot write: false, with the path and the reason in *error.
    static bool WriteAll(const std::string& root, std::string* error = nullptr);

    // One picture of the whole kit for looking over: every image on a
    // checkerboard (so transparency shows), each nine-slice image also
    // stretched wide and tall beside it.
    static engine::ImageRgba ContactSheet();

    // The command line: `pawtrove-uikit ROOT [--contact FILE]`. 0 when all is
    // written, 1 when a file cannot be written, 2 on a usage error; each
    // problem one line on stderr.
    static int Run(const std::vector<std::string>& args);
};

}  // namespace pawtrove::uikit
