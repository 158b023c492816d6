// measure_scenario_commands.cpp — scenario checks that measure instead of compare:
// `expect-range REF MIN MAX` (a number, or each part of a vector, lies within the bounds), and
// `resources-mark` with `expect-resources-flat OBJECTS KB` for long runs that must not grow:
// live scene objects, scheduled calls and routines, and heap bytes in use.
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scenario/scenario_commands.h"
#include "engine/scenario/scenario_number.h"
#include "engine/scene/scene.h"

#if defined(__SANITIZE_ADDRESS__)
// From the AddressSanitizer runtime (its header is not always installed): malloc's own
// counters do not see the sanitizer's allocator.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace sg {

namespace {

// Splits at commas and gives all the numbers or nothing: one unreadable part rejects the whole
// text. For "1.5,-2" the first comma is at 3, so the second part starts at 4 and the result is
// {1.5, -2}.
std::optional<std::vector<double>> numbersIn(const std::string& text) {
  std::vector<double> out;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto read = readScenarioNumber(part, kAnyScenarioNumber);
    if (!read) return std::nullopt;
    out.push_back(read.value);
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

// Looks at the two bounds only, words 1 and 2. Word 0 is a reference whose value is known when the
// command runs.
std::optional<std::string> checkBounds(const std::vector<std::string>& a) {
  for (std::size_t i = 1; i < 3; ++i)
    if (!numbersIn(a[i])) return "the " + std::string(i == 1 ? "lower" : "upper") + " bound `" + a[i] + "` is not a number";
  return std::nullopt;
}

// A bound written as one number holds for every part of the value.
double part(const std::vector<double>& bound, std::size_t i) { return bound.size() == 1 ? bound[0] : bound.at(i); }

// Bytes currently handed out by the allocator, not the memory the process holds, so freed blocks
// kept for reuse do not count as growth.
std::size_t heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
  return static_cast<std::size_t>(mallinfo().uordblks);  // the browser's libc has the older call only
#else
  return mallinfo2().uordblks;
#endif
}

struct Resources {
  std::size_t objects = 0;
  std::size_t scheduled = 0;
  std::size_t heapBytes = 0;
};

// Counts the objects of the persistent scene and, if one is open, the active scene. Mark and check
// both use this function, so their figures are comparable.
Resources measure(Engine& engine) {
  Resources r;
  auto count = [&](const Scene& s) { s.visit([&](GameObject&) { ++r.objects; }); };
  count(engine.world().persistentScene());
  if (const Scene* s = engine.scenes().active()) count(*s);
  r.scheduled = engine.world().scheduler().pendingCount();
  r.heapBytes = heapBytesInUse();
  return r;
}

// Empty until resources-mark runs; a later mark replaces the earlier one, and checks compare with
// the latest.
std::optional<Resources> gMark;

// Initialising this constant registers the command during static initialisation, before main. The
// value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool gRangeCommand = ScenarioCommands::add(
    {"expect-range", ScenarioCommand::Phase::Check, 3, 3, "expect-range REF MIN MAX", checkBounds,
     [](ScenarioContext& ctx, const std::vector<std::string>& a) {
       std::string actual = ctx.resolve(a[0]).text();
       auto value = numbersIn(actual);
       // Dereferenced below without a test, which relies on checkBounds having accepted both words
       // beforehand.
       auto lo = numbersIn(a[1]), hi = numbersIn(a[2]);
       if (!value) throw ScenarioFailure(a[0] + " is " + actual + ", not a number");
       // Sizes are compared first because part() indexes the bound by the value's part number. A
       // value of "1,2,3" takes bounds of one or three numbers; two are refused with a message.
       for (const auto* bound : {&*lo, &*hi})
         if (bound->size() != 1 && bound->size() != value->size())
           throw ScenarioFailure(a[0] + " is " + actual + ", which has " + std::to_string(value->size()) +
                                 " parts; the bounds must have 1 or as many");
       // Both ends are inclusive. For the value "2,5" with bounds 0 and 4, part 0 passes and part
       // 1 fails because 5 > 4.
       for (std::size_t i = 0; i < value->size(); ++i)
         if ((*value)[i] < part(*lo, i) || (*value)[i] > part(*hi, i))
           throw ScenarioFailure(a[0] + " is " + actual + ", expected between " + a[1] + " and " + a[2]);
     }});

[[maybe_unused]] const bool gMarkCommand = ScenarioCommands::add(
    {"resources-mark", ScenarioCommand::Phase::Check, 0, 0, "resources-mark", {},
     [](ScenarioContext& ctx, const std::vector<std::string>&) { gMark = measure(ctx.engine()); }});

[[maybe_unused]] const bool gFlatCommand = ScenarioCommands::add(
    {"expect-resources-flat", ScenarioCommand::Phase::Check, 2, 2, "expect-resources-flat OBJECTS KB",
     [](const std::vector<std::string>& a) -> std::optional<std::string> {
       // Each allowance must be a single number of zero or more, so a list such as "1,2" is
       // refused.
       for (const auto& word : a)
         if (auto n = numbersIn(word); !n || n->size() != 1 || (*n)[0] < 0)
           return "`" + word + "` is not a number of objects or kilobytes";
       return std::nullopt;
     },
     [](ScenarioContext& ctx, const std::vector<std::string>& a) {
       if (!gMark) throw ScenarioFailure("no resources-mark before this line");
       Resources now = measure(ctx.engine());
       const Resources& then = *gMark;
       // The counts are unsigned, so going from 10 to 8 would wrap to a huge number if subtracted
       // directly. Shrinking counts as no growth.
       auto grew = [](std::size_t from, std::size_t to) { return to > from ? static_cast<double>(to - from) : 0.0; };
       std::string seen = "objects " + std::to_string(then.objects) + " -> " + std::to_string(now.objects) +
                          ", scheduled " + std::to_string(then.scheduled) + " -> " + std::to_string(now.scheduled) +
                          ", heap " + std::to_string(then.heapBytes / 1024) + " KB -> " +
                          std::to_string(now.heapBytes / 1024) + " KB";
       // Printed on success too, so a long run shows its figures even when it stays within the
       // limits.
       std::cout << "resources: " << seen << std::endl;
       double objects = scenarioNumber(a[0], kAnyScenarioNumber), kilobytes = scenarioNumber(a[1], kAnyScenarioNumber);
       // The first allowance applies to objects and to scheduled calls separately. With 5 allowed,
       // objects 100 -> 104 and scheduled 3 -> 8 pass, while scheduled 3 -> 9 fails. Heap growth
       // is compared in bytes, not in the rounded KB of the message.
       if (grew(then.objects, now.objects) > objects || grew(then.scheduled, now.scheduled) > objects ||
           grew(then.heapBytes, now.heapBytes) > kilobytes * 1024)
         throw ScenarioFailure("grew: " + seen + " (allowed " + a[0] + " objects or calls, " + a[1] + " KB)");
     }});

}  // namespace

}  // namespace sg
