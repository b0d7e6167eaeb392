#pragma once
// The unit models: every animal and plant of the unit catalogue, each a
// distinct species built from a small kit of parametric parts (bodies,
// heads, ears, snouts, legs, tails, beaks; stripes and spots as face
// colours) with its own palette. About one unit tall, standing on y = 0,
// facing +z, within a 0.9 x 0.9 footprint, with "idle" and "walk" clips.
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Model.h"
#include "tools/models/MeshKit.h"

namespace models {

// Clip name -> length in seconds, as the unit's template's Animator gives them.
using ClipLengths = std::map<std::string, float, std::less<>>;

// The model of a unit, chosen by its catalogue name ("Red Fox"); a name the
// kit does not know gets a species picked from the id, so a new catalogue
// entry still gets a model. The board and the zoo draw the Board cut; the
// icons and silhouettes render from the Fine one.
engine::Model::Parts BuildUnit(std::string_view id, std::string_view name, const ClipLengths& clips,
                               Detail detail);

// Scales the model uniformly to `height` (or less, to keep within
// `footprint` on x and z) and moves it to stand on y = 0 centred on x and z.
void FitToSize(engine::Model::Parts& parts, float height, float footprint);

}  // namespace models
