/*
 * Registers the fields and operations of the UI components for reflection, and converts text
 * alignments to and from their names. The registered strings are what scenes and click bindings
 * refer to, so a C++ member can be renamed freely, while changing its string breaks content that
 * uses it. Both alignment directions share one name table, and JSON values go through the same
 * lookup as plain text.
 */
#include <array>
#include <cmath>
#include <string>

#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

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

SG_REFLECT(Canvas) {
  // Canvas::scaleFactor divides by both sides and throws unless they are above 0.
  t.field("referenceResolution", &Canvas::referenceResolution).positive();
  t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.field("keepOnScreen", &Canvas::keepOnScreen);
  t.field("widestShape", &Canvas::widestShape);
  t.field("sortingOrder", &Canvas::sortingOrder);
  t.field("wholeScreen", &Canvas::wholeScreen);
}

SG_REFLECT(Text) {
  t.field("text", &Text::text);
  t.field("color", &Text::color);
  t.field("fontSize", &Text::fontSize).within(1, kMaxFontSize);
  t.field("alignment", &Text::alignment);
  t.field("wrap", &Text::wrap);
  t.op("SetText", &Text::setText);
}

SG_REFLECT(Button) {
  t.field("interactable", &Button::interactable);
  t.field("onClick", &Button::onClick);
  t.op("Click", &Button::click);
}

SG_REFLECT(Slider) {
  t.field("value", &Slider::value);
  t.field("maxValue", &Slider::maxValue);
  t.op("SetValue", &Slider::setValue);
}

namespace {
// The order must match TextAnchor, since a name's index is the enum value: MiddleCenter is 4 in
// both.
constexpr std::array<const char*, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

std::string FieldTraits<TextAnchor>::toText(TextAnchor a) { return kAnchorNames.at(static_cast<std::size_t>(a)); }

// The match is exact, case included. On failure the target keeps its old value and the error lists
// the known names.
void FieldTraits<TextAnchor>::fromText(TextAnchor& a, std::string_view text) {
  for (std::size_t i = 0; i < kAnchorNames.size(); ++i)
    if (text == kAnchorNames[i]) return void(a = static_cast<TextAnchor>(i));
  std::string known;
  for (const char* n : kAnchorNames) known += (known.empty() ? "" : ", ") + std::string(n);
  throw FieldError("unknown alignment `" + std::string(text) + "` (known: " + known + ")");
}

// Only names are accepted: a number is refused, even one that is a valid enum value.
void FieldTraits<TextAnchor>::fromJson(TextAnchor& a, const nlohmann::json& j, ValueContext&) {
  if (!j.is_string()) throw FieldError("expected an alignment name such as \"MiddleCenter\", got " + shortJson(j));
  fromText(a, j.get<std::string>());
}

}  // namespace sg
