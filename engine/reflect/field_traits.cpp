/*
 * Holds the checked parsing and formatting that the field types share: numbers, comma lists, JSON
 * lists and colours. Input that does not fit throws FieldError, so a caller that gets a result may
 * use it without testing it again. List parsing passes each entry through finiteFloat, and colours
 * given as lists go through jsonNumberList.
 */
#include "engine/reflect/field_traits.h"

#include <charconv>
#include <cstdlib>

namespace sg {

std::string shortJson(const nlohmann::json& v) {
  constexpr std::size_t kLimit = 60;
  if (v.is_array() || v.is_object()) {
    // Shallow small values print as they are; anything else by its kind.
    bool shallow = v.size() <= 8;
    // Nesting counts even in a small value: [[1, 2]] prints as "a list of 1 entries".
    for (auto& e : v)
      if (e.is_array() || e.is_object()) shallow = false;
    if (!shallow) return std::string(v.is_array() ? "a list of " : "an object of ") + std::to_string(v.size()) + " entries";
  }
  std::string text = v.dump();
  return text.size() > kLimit ? text.substr(0, kLimit) + "..." : text;
}

// Whole numbers print without a decimal point; others get six significant digits, so 0.1f prints
// as 0.1 and 1234567.5 as 1.23457e+06. Infinity and NaN fail the first test and never reach the
// cast to long long.
std::string formatNumber(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

float finiteFloat(double d) {
  // The test must come before the cast: converting a double beyond float's range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw FieldError("the number " + formatNumber(d) + " is out of range for this field");
  return static_cast<float>(d);
}

void checkNumberInRange(double v, double min, double max) {
  // NaN fails both comparisons and so is refused too.
  if (v >= min && v <= max) return;
  throw FieldError("the number " + formatNumber(v) + " is out of range for this field (allowed " + formatNumber(min) +
                   " to " + formatNumber(max) + ")");
}

double parseNumber(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end pointer catches `3x`. It also
  // accepts `inf` and `nan` and turns 1e999 into infinity, which isfinite refuses.
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
    throw FieldError("expected a number, got `" + s + "`");
  return v;
}

std::vector<float> parseNumberList(std::string_view text, std::size_t count, const char* what) {
  std::vector<float> out;
  std::size_t start = 0;
  // With <=, a trailing comma still yields an empty last part, so "1,2," is refused by parseNumber
  // rather than read as two numbers.
  while (start <= text.size()) {
    auto comma = text.find(',', start);
    auto part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    out.push_back(finiteFloat(parseNumber(part)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (out.size() != count) throw FieldError(std::string("expected ") + what + ", got `" + std::string(text) + "`");
  return out;
}

std::vector<float> jsonNumberList(const nlohmann::json& v, std::size_t min, std::size_t max, const char* what) {
  if (!v.is_array() || v.size() < min || v.size() > max) throw FieldError(std::string("expected ") + what + ", got " + shortJson(v));
  std::vector<float> out;
  for (auto& n : v) {
    if (!n.is_number()) throw FieldError(std::string("expected ") + what + ", got " + shortJson(v));
    out.push_back(finiteFloat(n.get<double>()));
  }
  return out;
}

Color parseColor(const nlohmann::json& v) {
  if (v.is_string()) {
    // "#rrggbb" or "#rrggbbaa", as art tools write them
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      unsigned value = 0;
      auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
      if (ec == std::errc() && p == s.data() + s.size()) {
        // Six digits get an opaque alpha, so both forms unpack alike: #ff8000 becomes 0xff8000ff,
        // which gives 1, 0.502, 0, 1.
        if (s.size() == 7) value = (value << 8) | 0xff;
        return {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                (value & 0xff) / 255.0f};
      }
    }
    throw FieldError("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + shortJson(v));
  }
  auto n = jsonNumberList(v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

}  // namespace sg
