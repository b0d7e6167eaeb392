/*
 * Copies the image settings into a draw item, clamping only the fill amount: 1.3 is passed on as
 * 1, while the field keeps its value.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/CanvasRenderer.h"

namespace engine {

void Image::FillDrawItem(DrawItem& item) const {
    item.kind = DrawItem::Kind::Image;
    item.sprite = sprite;
    item.imageType = imageType;
    item.fillMethod = fillMethod;
    item.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
    item.border = border;
    item.preserveAspect = preserveAspect;
}

}  // namespace engine
