#pragma once
// Registers the canvas components with the template registry, so object
// templates can create them by type name: RectTransform, Canvas, Image,
// Text, CanvasGroup, Mask, Button, GridLayoutGroup, ScrollRect. Call once at
// start-up (again is harmless).
//
// Fields are named as the members are (camelCase). Vectors are arrays
// ([x, y]), colours [r, g, b] or [r, g, b, a] with channels 0..1, or
// "#RRGGBB" / "#RRGGBBAA"; borders and padding [left, bottom, right, top];
// enums by name ("Filled", "Radial360", "MiddleCenter", "FixedColumnCount").
// Node fields (ScrollRect content, viewport) are paths inside the template.
// A field of the wrong kind or an unknown name is reported once, naming the
// template, component and field, and keeps its default.

namespace engine {

void RegisterUiComponents();

}  // namespace engine
