/*
 * Reads the particle value types from text or JSON and writes ranges and bursts as text. Each
 * reader assigns its target last, so a FieldError leaves the old value in place. The JSON reader
 * of the simulation space goes through the text one, so both accept the same two words.
 */
#include "engine/particles/particle_settings.h"

namespace sg {

namespace {
// Equal ends pass and make a constant range; `source` is the value as written, quoted back in the
// message.
FloatRange checked(float lo, float hi, const std::string& source) {
  if (lo > hi) throw FieldError("expected [min, max] with min <= max, got " + source);
  return {lo, hi};
}
}  // namespace

std::string FieldTraits<FloatRange>::toText(const FloatRange& r) {
  // A constant range is written as one number, which fromText() reads back as equal ends.
  return r.min == r.max ? formatNumber(r.min) : formatNumber(r.min) + "," + formatNumber(r.max);
}

void FieldTraits<FloatRange>::fromText(FloatRange& r, std::string_view text) {
  if (text.find(',') == std::string_view::npos) return void(r = FloatRange(finiteFloat(parseNumber(text))));
  auto n = parseNumberList(text, 2, "a number or min,max");
  r = checked(n[0], n[1], "`" + std::string(text) + "`");
}

void FieldTraits<FloatRange>::fromJson(FloatRange& r, const nlohmann::json& j, ValueContext&) {
  if (j.is_number()) return void(r = FloatRange(finiteFloat(j.get<double>())));
  auto n = jsonNumberList(j, 2, 2, "a number or [min, max]");
  r = checked(n[0], n[1], shortJson(j));
}

std::string FieldTraits<ParticleBurst>::toText(const ParticleBurst& b) {
  return formatNumber(b.time) + ":" + std::to_string(b.count);
}

void FieldTraits<ParticleBurst>::fromJson(ParticleBurst& b, const nlohmann::json& j, ValueContext&) {
  if (!j.is_object() || !j.contains("time") || !j.contains("count"))
    throw FieldError("expected a burst { \"time\": s, \"count\": n }, got " + shortJson(j));
  // An extra key is an error, so a misspelt one is not silently ignored.
  for (auto& [key, value] : j.items())
    if (key != "time" && key != "count") throw FieldError("unknown key `" + key + "` in burst (expected time, count)");
  // A time past the system's duration is accepted here, but runCycle() emits nothing for it.
  if (!j["time"].is_number() || j["time"].get<double>() < 0)
    throw FieldError("burst `time` must be zero or more seconds, got " + shortJson(j["time"]));
  // Compared as long long before the narrowing to int, so 3000000000 meets the limit instead of
  // wrapping. A 5.0 is refused too, being held as a floating-point number.
  if (!j["count"].is_number_integer() || j["count"].get<long long>() < 0 || j["count"].get<long long>() > 100000)
    throw FieldError("burst `count` must be a whole number from 0 to 100000, got " + shortJson(j["count"]));
  b = {finiteFloat(j["time"].get<double>()), j["count"].get<int>()};
}

void FieldTraits<SimulationSpace>::fromText(SimulationSpace& s, std::string_view text) {
  if (text == "world") s = SimulationSpace::World;
  else if (text == "local") s = SimulationSpace::Local;
  else throw FieldError("expected \"world\" or \"local\", got `" + std::string(text) + "`");
}

void FieldTraits<SimulationSpace>::fromJson(SimulationSpace& s, const nlohmann::json& j, ValueContext&) {
  if (!j.is_string()) throw FieldError("expected \"world\" or \"local\", got " + shortJson(j));
  fromText(s, j.get<std::string>());
}

}  // namespace sg
