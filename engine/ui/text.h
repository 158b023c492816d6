// text.h — a UI label: a string drawn in the game's font (Comfortaa) at a size in reference
// pixels, tinted by its colour, wrapped at its rectangle's width and aligned inside it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"

namespace sg {

// Where the text sits in its rectangle. Scene files name it: "UpperLeft" ... "LowerRight".
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The largest size a scene may give a text, in reference pixels: far above any label, far
// below glyphs that would take a frame to draw.
inline constexpr int kMaxFontSize = 1000;

class Text : public Component {
 public:
  std::string text;
  Color color{0.2f, 0.2f, 0.25f, 1};
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // wrap at the rectangle's width

  // For click bindings and code alike: a button can change a label.
  void setText(const std::string& value) { text = value; }
};

template <>
struct FieldTraits<TextAnchor> {
  static std::string toText(TextAnchor a);
  static void fromText(TextAnchor& a, std::string_view text);
  static void fromJson(TextAnchor& a, const nlohmann::json& j, ValueContext&);
  static void copy(TextAnchor& d, TextAnchor s, const CopyMap&) { d = s; }
};

}  // namespace sg
