#pragma once
// The records of the collection catalogue ("Data/UnlockInfo"): one object
// with a "Units" array, each unit keyed exactly as its fields are named.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace pawtrove {

// How a unit is won. Stored as its number in the catalogue, so a unit may
// carry a value outside the two named ones; no list holds such a unit.
enum class UnlockType { Level = 1, Coin = 10 };

// Carried in the data only; no rule of the collection looks at it.
enum class UnitType { Animal = 1, Plant = 5 };

struct UnlockUnit {
    // 0 until read: a unit without the key is neither kind.
    pawtrove::UnlockType UnlockType = pawtrove::UnlockType(0);
    pawtrove::UnitType UnitType = pawtrove::UnitType::Animal;
    // Decimal digits ("01003"); also names the icon, silhouette and zoo model.
    std::string Id;
    // For Level units: the level whose first pass unlocks it.
    int Value = 0;
    // Run-time only: whatever the file holds is replaced from the saved progress.
    bool Unlocked = false;
    // The unit's name in English, as the catalogue spells it; may be empty.
    std::string Name;
    // "#RRGGBB": the board's hint marks while this animal is selected.
    std::string TipColor = "#000000";

    // The Id read as a whole number (the zoo's occupancy marker); 0 when it
    // is not a run of decimal digits that fits an int.
    int NumericId() const;
    // TipColor as an opaque colour; false (and `out` untouched) unless it is
    // a hash sign and six hexadecimal digits.
    bool TryGetTipColor(engine::Color& out) const;
    // The same check for any text.
    static bool TryParseHtmlColor(const std::string& text, engine::Color& out);
};

struct UnlockUnits {
    std::vector<UnlockUnit> Units;
};

// JSON reading (found by argument-dependent lookup from JsonValue::Read).
void ReadFields(const engine::JsonValue& v, UnlockUnit& out);
void ReadFields(const engine::JsonValue& v, UnlockUnits& out);

}  // namespace pawtrove
