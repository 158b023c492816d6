/*
 * Turns argv into launch options in three stages: flags are declared with their checks, CLI11
 * parses them, and values that depend on one another are settled afterwards. Simple flags write
 * straight into the result, while those that need a default, a conversion or a test for being
 * given land in locals first. Help, version, the command list and refused input come back as empty
 * options with an exit code. In the last stage the log's default place needs the data folder, and
 * the vehicle check needs the content folder.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <regex>

#include "engine/reflect/field_traits.h"
#include "platform/daily_rewards/calendar_date.h"
#include "engine/core/engine.h"
#include "engine/scenario/scenario_commands.h"
#include "game/state/vehicle_table.h"

namespace sg {

namespace {

// What SDL can make a window or a render target of.
constexpr int kMaxScreenSide = 16384;

// NaN and infinity pass CLI11's number checks; a clock or limit needs a real number.
CLI::Validator finiteNumber(bool zeroAllowed) {
  return CLI::Validator(
      [zeroAllowed](std::string& v) -> std::string {
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        // The end pointer must reach the last character, so "5s" is refused rather than read as 5.
        // An empty string parses as 0 with nothing left over, which is why it is tested by itself;
        // "1e999" overflows to infinity and fails isfinite.
        if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(d) || d < 0 || (!zeroAllowed && d == 0))
          return zeroAllowed ? "expected zero or a positive number of seconds, got " + v
                             : "expected a positive number of seconds, got " + v;
        return {};
      },
      zeroAllowed ? "SECONDS>=0" : "SECONDS>0");
}

// A simulated frame shorter than this would leave game time all but standing still.
constexpr double kMinFixedDt = 1e-4;

CLI::Validator atLeastSeconds(double minimum) {
  return CLI::Validator(
      [minimum](std::string& v) -> std::string {
        // Relies on finiteNumber having run first: trailing text is not looked for here, and NaN
        // compares false with the minimum and would pass.
        double d = std::strtod(v.c_str(), nullptr);
        if (d < minimum) return "expected at least " + formatNumber(minimum) + " s a frame, got " + v;
        return {};
      },
      "SECONDS>=" + formatNumber(minimum));
}

// An empty value must not get through, because an empty string is how the code after parsing
// recognises a flag that was not given.
const CLI::Validator kNotEmpty(
    [](std::string& v) { return v.empty() ? std::string("must not be empty") : std::string(); }, "NOT EMPTY");

// The platform's own place for saved data: an app's private storage on a phone, and on the
// desktop the same folder as ever ($XDG_DATA_HOME or ~/.local/share, then sparkle-garage), so
// no saved progress moves.
std::filesystem::path defaultDataDir() {
#ifdef __EMSCRIPTEN__
  // In a browser the page's own saved-progress folder, where saves have always been kept:
  // IndexedDB (or memory, where the browser keeps nothing), set up by web/pre.js.
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) return std::filesystem::path(home) / "sparkle-garage";
#endif
  // SDL hands back a string the caller must release, or null on failure; the path copies the text
  // before the string is freed.
  if (char* pref = SDL_GetPrefPath("", "sparkle-garage")) {
    std::filesystem::path dir = std::filesystem::path(pref).parent_path();  // without the trailing '/'
    SDL_free(pref);
    return dir;
  }
  return "sparkle-garage-data";
}
}  // namespace

ParseOutcome parseCommandLine(int argc, char** argv) {
  LaunchOptions o;
  CLI::App app{"Sparkle Garage: wash, polish and drive cars and planes.", "sparkle-garage"};
  app.set_version_flag("--version", std::string("sparkle-garage ") + SG_VERSION);
  app.add_flag("--headless", o.headless, "Run with no window and no sound device, drawing offscreen");
  // Checks run in the order added, and only on a value that was given, so the default 0 still
  // means no fixed step while 0 on the command line is refused.
  app.add_option("--fixed-dt", o.fixedDt, "Simulated clock: advance S seconds every frame")->check(finiteNumber(false))->check(atLeastSeconds(kMinFixedDt));
  app.add_option("--start-scene", o.startScene, "Open this scene first (build index or name)");
  std::string dataDir, logFile, script, contentDir;
  app.add_option("--data-dir", dataDir, "Folder for the saved settings and the log")->check(kNotEmpty);
  app.add_option("--log-file", logFile, "Write the log to FILE (default: the data folder's sparkle-garage.log)")
      ->check(kNotEmpty);
  auto* scriptOption = app.add_option("--script", script, "Play a scenario file, then quit (exit 0 passed, 1 failed, 2 unreadable)")
      ->check(CLI::ExistingFile);
  // Together with --script this is a parse error. The lower bound of 1 keeps a given count apart
  // from the default 0, which means no monkey run.
  app.add_option("--monkey", o.monkeyEvents,
                 "Play N seeded random events over every scene of the build list, report what broke, then quit")
      ->check(CLI::Range(1L, 100000000L))
      ->excludes(scriptOption);
  app.add_option("--content-dir", contentDir, "Read scenes from DIR, and prefabs from DIR before the game's own")
      ->check(CLI::ExistingDirectory);
  // Whether a seed was given is asked of the option itself, since 0 is a valid seed and could not
  // mark its absence.
  std::uint32_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "Seed for the random numbers (default: drawn from the device, so two starts differ)");
  app.add_flag("--offline", o.offline, "Report no internet connection");
  app.add_option("--max-seconds", o.maxSeconds, "Quit after S seconds of game time")->check(finiteNumber(true));
  int category = -1, vehicle = -1;
  auto* cat = app.add_option("--category", category, "Preset the chosen vehicle category (0-3)")->check(CLI::Range(0, 3));
  auto* veh = app.add_option("--vehicle", vehicle, "Preset the chosen vehicle of the category")->check(CLI::NonNegativeNumber);
  std::string size;
  app.add_option("--size", size, "Window (or headless target) size in pixels, WxH")
      ->check(CLI::Validator(
          [](std::string& v) {
            // Two to five digits without a leading zero allow 10 to 99999, so stoi below cannot
            // overflow. "9x720" fails here, while "20000x720" matches and is stopped by the limit
            // of 16384.
            if (!std::regex_match(v, std::regex("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}"))) return std::string("expected WxH, e.g. 1280x720");
            auto x = v.find('x');
            if (std::stoi(v.substr(0, x)) > kMaxScreenSide || std::stoi(v.substr(x + 1)) > kMaxScreenSide)
              return "at most " + std::to_string(kMaxScreenSide) + " pixels a side, got " + v;
            return std::string();
          },
          "WxH"));
  app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
  app.add_flag("--mute", o.mute, "Play no sound");
  app.add_flag("--reduced-motion", o.reducedMotion, "Report that the player asked for less motion (calm mode comes on by itself)");
  app.add_flag("--debug-log", o.debugLog, "Also log debug lines");
  bool listCommands = false;
  app.add_flag("--list-scenario-commands", listCommands, "Print every scenario command with its arguments, then quit");
  app.add_option("--draw-every", o.drawEvery,
                 "Headless: draw every Nth frame as a window would (default 0: only when a screenshot is taken)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--date", o.calendarDate, "Fix the reward calendar's today (YYYY-MM-DD)")
      ->check(CLI::Validator(
          [](std::string& v) {
            return CalendarDate::parse(v) ? std::string() : "expected a real date YYYY-MM-DD, e.g. 2026-12-24";
          },
          "YYYY-MM-DD"))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // a later day replaces an earlier one

  // The help and version exceptions derive from ParseError, so they must be caught before it, or
  // asking for help would exit with 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "sparkle-garage: " << e.what() << "\n" << app.help();
    return {std::nullopt, 2};
  }
  if (listCommands) {
    for (const ScenarioCommand* command : ScenarioCommands::all()) std::cout << command->usage << "\n";
    return {std::nullopt, 0};
  }
  o.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
  o.logFile = logFile.empty() ? o.dataDir / "sparkle-garage.log" : std::filesystem::path(logFile);
  o.script = script;
  o.contentDir = contentDir;
  if (*seedOption) o.seed = seed;
  if (*cat) o.category = category;
  if (*veh) {
    // A station shows the chosen entry of its category's list: the index must be one of them.
    // The vehicle table is the content's own, as the scenes are, or else the game's.
    auto chosen = static_cast<VehicleCategory>(*cat ? category : 0);
    std::filesystem::path tableDir = EngineOptions{}.contentDir;
    // A content folder holding only scenes has no vehicle table, so the default folder's table is
    // counted instead.
    if (!o.contentDir.empty() && std::filesystem::exists(o.contentDir / VehicleTable::kFile)) tableDir = o.contentDir;
    int count = 0;
    try {
      count = VehicleTable::read(tableDir).count(chosen);
    } catch (const VehicleTableError& e) {
      std::cerr << "sparkle-garage: " << e.what() << "\n";
      return {std::nullopt, 2};
    }
    // Indexes start at 0: with 5 vehicles, 4 is the last accepted and 5 is refused. Negative
    // values were already stopped by the option's check.
    if (vehicle >= count) {
      std::cerr << "sparkle-garage: --vehicle " << vehicle << ": category " << static_cast<int>(chosen) << " has "
                << count << " vehicles (0-" << count - 1 << ")\n"
                << app.help();
      return {std::nullopt, 2};
    }
    o.vehicle = vehicle;
  }
  // The check has already fixed the form, so the x is there and both halves are numbers: 1280x720
  // splits at position 4 into 1280 and 720. Without the flag the struct's defaults stay.
  if (!size.empty()) {
    auto x = size.find('x');
    o.width = std::stoi(size.substr(0, x));
    o.height = std::stoi(size.substr(x + 1));
  }
  return {o, 0};
}

}  // namespace sg
