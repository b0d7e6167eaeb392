/*
 * Copies catalogue JSON into unit records and interprets their id and colour text. Reading does
 * not validate; the loader does that afterwards.
 */
#include "game/collection/UnlockUnit.h"

#include <charconv>

namespace pawtrove {

int UnlockUnit::NumericId() const {
    if (Id.empty()) return 0;
    // Needed because from_chars alone would accept a leading minus sign.
    for (char c : Id)
        if (c < '0' || c > '9') return 0;
    int v = 0;
    auto [p, ec] = std::from_chars(Id.data(), Id.data() + Id.size(), v);
    // Catches digit runs too large for an int.
    if (ec != std::errc() || p != Id.data() + Id.size()) return 0;
    return v;
}

bool UnlockUnit::TryParseHtmlColor(const std::string& text, engine::Color& out) {
    // The catalogue's colours are opaque: "#RRGGBB" only.
    return text.size() == 7 && engine::ParseHexColor(text, out);
}

bool UnlockUnit::TryGetTipColor(engine::Color& out) const {
    return TryParseHtmlColor(TipColor, out);
}

void ReadFields(const engine::JsonValue& v, UnlockUnit& out) {
    int n = 0;
    // The number is cast unchecked, so values outside the enum survive; a missing key keeps the
    // default.
    if (v.Read("UnlockType", n)) out.UnlockType = UnlockType(n);
    if (v.Read("UnitType", n)) out.UnitType = UnitType(n);
    v.Read("Id", out.Id);
    v.Read("Value", out.Value);
    v.Read("Unlocked", out.Unlocked);
    v.Read("TipColor", out.TipColor);
    v.Read("Name", out.Name);
}

void ReadFields(const engine::JsonValue& v, UnlockUnits& out) {
    v.ReadArray("Units", out.Units);
}

}  // namespace pawtrove
