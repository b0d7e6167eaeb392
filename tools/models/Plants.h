#pragma once
// Plant models: the plant units of the catalogue (with the "idle" and
// "walk" clips every unit has) and the board's man-eating flower, whose
// "idle", "atk" (lunge and snap) and "die" (wilt and sink) clips the duel
// plays.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Model.h"
#include "tools/models/Animals.h"

namespace models {

// Nothing when the catalogue name is not one of the plant units.
std::optional<engine::Model::Parts> BuildPlantUnit(std::string_view name, const std::string& modelName,
                                                   const ClipLengths& clips, Detail detail);
// Only ever a board piece: the Board cut, or the Far one.
engine::Model::Parts BuildManEatingFlower(const ClipLengths& clips, Detail detail = Detail::Board);

}  // namespace models
