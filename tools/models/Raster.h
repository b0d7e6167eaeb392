#pragma once
// A small software rasteriser for the unit icons and silhouettes: an
// orthographic three-quarter view, z-buffered, flat lit with a soft key
// light and a warm ambient, drawn at several samples a pixel and averaged
// down, on a transparent background.
#include <string>

#include "engine/image/Png.h"
#include "engine/render/Model.h"

namespace models {

struct IconView {
    int size = 256;        // output width and height
    int supersample = 4;   // samples per pixel along each axis
    float yawDeg = -32;    // turns the model so its left flank shows
    float pitchDeg = 18;   // tips its top toward the viewer
    float margin = 0.07f;  // empty border, as a share of the size
    // The pose drawn: a clip and the time into it; none is the bind pose.
    std::string clip;
    float clipTime = 0;
    // When set, the picture is framed to hold this pose as well as the one
    // drawn, so pictures of one model in several poses line up.
    std::string frameClip;
    float frameTime = 0;
};

// The model in its pose (the bind pose unless the view names a clip), in
// its own colours.
engine::ImageRgba RenderIcon(const engine::Model& model, const IconView& view = {});
// The same view as one flat dark colour; alpha is the coverage.
engine::ImageRgba RenderSilhouette(const engine::Model& model, const IconView& view = {});

}  // namespace models
