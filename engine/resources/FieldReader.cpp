/*
 * Turns the JSON fields of a component into typed members. Numbers, vectors and masks are read
 * into locals and checked first, so a member is never left half written. Rejected values go
 * through Problem, which builds the log line.
 */
#include "engine/resources/FieldReader.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"

namespace engine {

void FieldReader::Number(std::string_view key, float& out) {
    JsonValue v = f_.Get(key);
    if (v.IsNull()) return;
    float x;
    if (v.Read(x) && std::isfinite(x))
        out = x;
    else
        Problem(key, std::string("must be a number, not ") + v.TypeName());
}

void FieldReader::Vector(std::string_view key, Vec2& out) {
    JsonValue v = f_.Get(key);
    if (v.IsNull()) return;
    float x, y;
    if (v.IsArray() && v.Size() == 2 && v[0].Read(x) && v[1].Read(y) && std::isfinite(x) && std::isfinite(y))
        out = {x, y};
    else
        Problem(key, "must be [x, y]");
}

void FieldReader::Vector(std::string_view key, Vec3& out) {
    JsonValue v = f_.Get(key);
    if (v.IsNull()) return;
    float e[3];
    bool ok = v.IsArray() && v.Size() == 3;
    // The loop stops at the first bad element, and a wrong array size skips it entirely.
    for (size_t i = 0; ok && i < 3; ++i) ok = v[i].Read(e[i]) && std::isfinite(e[i]);
    if (ok)
        out = {e[0], e[1], e[2]};
    else
        Problem(key, "must be [x, y, z]");
}

void FieldReader::Colour(std::string_view key, Color& out) {
    JsonValue v = f_.Get(key);
    if (v.IsNull()) return;
    if (v.IsString()) {
        if (!ParseHexColor(v.AsString(), out)) Problem(key, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    // Alpha starts at 1, so a three-channel array gives an opaque colour.
    float ch[4] = {1, 1, 1, 1};
    bool ok = v.IsArray() && (v.Size() == 3 || v.Size() == 4);
    for (size_t i = 0; ok && i < v.Size(); ++i) ok = v[i].Read(ch[i]);
    if (!ok) {
        Problem(key, "must be [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"");
        return;
    }
    // This reports but does not return: [2, 0.5, 0] is logged and stored as (1, 0.5, 0, 1).
    if (!std::all_of(ch, ch + 4, [](float c) { return c >= 0 && c <= 1; }))
        Problem(key, "has channels outside 0..1 (clamped)");
    for (float& c : ch) c = std::clamp(c, 0.0f, 1.0f);
    out = {ch[0], ch[1], ch[2], ch[3]};
}

void FieldReader::Mask(std::string_view key, uint32_t& out) {
    JsonValue v = f_.Get(key);
    if (v.IsNull()) return;
    // 64 bits hold both -1 and 4294967295, which no single 32-bit type can.
    int64_t bits;
    if (v.Read(bits) && bits >= -1 && bits <= int64_t(0xFFFFFFFF))
        out = bits == -1 ? 0xFFFFFFFFu : uint32_t(bits);
    else
        Problem(key, "must be a layer mask (0..4294967295, or -1 for every layer)");
}

// The template path is part of the line, so the same mistake is reported once per template,
// however often it is instantiated.
void FieldReader::Problem(std::string_view key, const std::string& what) const {
    Resources::LogOnce(ctx_.TemplatePath() + ": " + type_ + " \"" + std::string(key) + "\" " + what);
}

}  // namespace engine
