/*
 * Keeps the process-wide list of enabled lights and the ambient colour behind RenderSettings, and
 * derives a light's direction from its node.
 */
#include "engine/scene3d/Light.h"

#include <algorithm>

#include "engine/core/Globals.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

std::vector<Light*>& LiveLights() {
    static std::vector<Light*> lights;
    return lights;
}

struct AmbientLight {
    Color color = RenderSettings::DefaultAmbientLight();
};

Color& Ambient() {
    static Global<AmbientLight> ambient{"engine::RenderSettings ambient"};
    return ambient->color;
}

}  // namespace

Light::~Light() {
    std::erase(LiveLights(), this);
}

void Light::OnEnable() {
    // Erasing first keeps a light listed once, at its latest enabling.
    std::erase(LiveLights(), this);
    LiveLights().push_back(this);
}

void Light::OnDisable() {
    std::erase(LiveLights(), this);
}

std::vector<Light*> Light::ActiveLights() {
    // Returned by value, so enabling or disabling lights does not disturb a caller's loop.
    return LiveLights();
}

Vec3 Light::Direction() const {
    Node* node = GetNode();
    if (!node) return {0, 0, 1};
    Vec3 d = Normalized(node->WorldMatrix().TransformVector({0, 0, 1}));
    // A zero-scaled node has no direction, so +Z keeps the result at unit length.
    return d.Length() > 0 ? d : Vec3{0, 0, 1};
}

Color RenderSettings::AmbientLight() {
    return Ambient();
}
void RenderSettings::SetAmbientLight(Color color) {
    Ambient() = color;
}

}  // namespace engine
