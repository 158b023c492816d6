#include "engine/reflect/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sg {

SG_REFLECT(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin);
  t.field("anchorMax", &RectTransform::anchorMax);
  t.field("pivot", &RectTransform::pivot);
  t.field("anchoredPosition", &RectTransform::anchoredPosition);
  t.field("sizeDelta", &RectTransform::sizeDelta);
}

SG_REFLECT(Image) {
  t.field("sprite", &Image::sprite);
  t.field("color", &Image::color);
  t.field("fillAmount", &Image::fillAmount);
  t.field("filled", &Image::filled);
  t.field("raycastTarget", &Image::raycastTarget);
}

}  // namespace sg
