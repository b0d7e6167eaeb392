#pragma once
// Registers the 3D components with the template registry, so object
// templates can create them by type name: MeshRenderer, Camera, Light,
// BoxCollider, SphereCollider, Rigidbody, Animator, ParticleSystem. Call once
// at start-up (again is harmless).
//
// Fields are named as the members are (camelCase); vectors are [x, y, z];
// colours [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" /
// "#RRGGBBAA"; enums by name ("DepthOnly"; a Light's kind is "lightType":
// "Directional", as "type" names the component). The Animator
// reads "clips" and "default" (see Animator.h). A field of the wrong kind or
// an unknown name is reported once, naming the template, component and
// field, and keeps its default.

namespace engine {

void RegisterScene3dComponents();

}  // namespace engine
