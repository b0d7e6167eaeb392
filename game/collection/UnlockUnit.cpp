#include "game/collection/UnlockUnit.h"

#include <charconv>

namespace pawtrove {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

int UnlockUnit::NumericId() const {
    if (Id.empty()) return 0;
    for (char c : Id)
        if (c < '0' || c > '9') return 0;
    int v = 0;
    auto [p, ec] = std::from_chars(Id.data(), Id.data() + Id.size(), v);
    if (ec != std::errc() || p != Id.data() + Id.size()) return 0;
    return v;
}

bool UnlockUnit::TryParseHtmlColor(const std::string& text, engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    float ch[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = float(hi * 16 + lo) / 255.f;
    }
    out = {ch[0], ch[1], ch[2], 1.f};
    return true;
}

bool UnlockUnit::TryGetTipColor(engine::Color& out) const {
    return TryParseHtmlColor(TipColor, out);
}

void ReadFields(const engine::JsonValue& v, UnlockUnit& out) {
    int n = 0;
    if (v.Read("UnlockType", n)) out.UnlockType = UnlockType(n);
    if (v.Read("UnitType", n)) out.UnitType = UnitType(n);
    v.Read("Id", out.Id);
    v.Read("Value", out.Value);
    v.Read("Unlocked", out.Unlocked);
    v.Read("TipColor", out.TipColor);
}

void ReadFields(const engine::JsonValue& v, UnlockUnits& out) {
    v.ReadArray("Units", out.Units);
}

}  // namespace pawtrove
