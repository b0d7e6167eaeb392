#pragma once
// Writes a model as a binary glTF 2.0 file (.glb): one buffer, one buffer
// view per accessor, vertex colours as COLOR_0, one mesh per node that has
// geometry, every clip as an animation with LINEAR samplers. The output is
// a pure function of the model, byte for byte, so generated assets are
// reproducible.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Model.h"

namespace models {

std::vector<uint8_t> EncodeGlb(const engine::Model::Parts& model);
// Atomic (temporary file renamed into place); false with the reason in *error.
bool WriteFileAtomic(const std::string& path, const void* bytes, size_t size, std::string* error = nullptr);

}  // namespace models
