/*
 * Plays a parsed script against the engine and supplies the core commands such a script can use.
 * The commands enter one shared table during static initialisation; ScenarioCommands::check tests
 * a line against that table, and ScenarioRunner::run later looks up each line's command and calls
 * it with itself as the context. Waiting commands push the game on through frame(), while checks
 * look at the log, scene, field or setting as it stands. A command reports failure by throwing,
 * and run turns the first exception into an exit status. The check must come before the run,
 * because commands index their arguments relying on it.
 */
#include "engine/scenario/scenario_runner.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <iostream>
#include <map>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/did_you_mean.h"
#include "engine/reflect/field_traits.h"
#include "engine/scenario/scenario_number.h"

namespace sg {

namespace {

// Built on first use, so a static initialiser in another source file can add commands whatever
// order the files are initialised in. A map also keeps its entries in place, so pointers handed
// out by find stay valid as more are added.
std::map<std::string, ScenarioCommand>& commands() {
  static std::map<std::string, ScenarioCommand> table;
  return table;
}

std::vector<ScenarioCommands::ScreenPointProvider>& screenPointProviders() {
  static std::vector<ScenarioCommands::ScreenPointProvider> providers;
  return providers;
}

// Commands that come with the input and rendering systems: named here so that a build
// without them says so instead of calling them unknown.
const std::vector<std::string> kLaterCommands = {"tap", "press", "move", "release", "drag", "sweep", "key", "screenshot"};

// An absent optional argument takes the fallback: `until-log done` has one argument, so seconds(a,
// 1, 30) gives 30.
double seconds(const std::vector<std::string>& args, std::size_t i, double fallback) {
  return args.size() > i ? scenarioNumber(args[i], {0, kMaxScenarioSeconds}) : fallback;
}

// Counts matching lines, not matches: a line holding the text twice adds one. Lines before the
// last `mark` are left out.
std::size_t countLines(const ScenarioRunner& runner, const std::string& text) {
  const auto& lines = log::history();
  std::size_t n = 0;
  for (std::size_t i = runner.logStart(); i < lines.size(); ++i)
    if (lines[i].text.find(text) != std::string::npos) ++n;
  return n;
}

// The log mark belongs to ScenarioRunner, not to the context interface. The cast is unchecked, so
// commands using it must be run with a ScenarioRunner, as run() does.
ScenarioRunner& self(ScenarioContext& ctx) { return static_cast<ScenarioRunner&>(ctx); }

std::optional<std::string> checkInteger(const std::string& word, const char* what) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise refuse a good number. The parsed value is dropped; only the end pointer and errno
  // matter here.
  errno = 0;
  std::strtoll(word.c_str(), &end, 10);
  if (word.empty() || end != word.c_str() + word.size()) return std::string(what) + " must be a whole number, got `" + word + "`";
  if (errno == ERANGE) return std::string(what) + " `" + word + "` does not fit a stored setting (64-bit)";
  return std::nullopt;
}

std::optional<std::string> checkCount(const std::string& word) {
  if (auto bad = checkInteger(word, "the count")) return bad;
  // word[0] exists because checkInteger has already refused an empty word. Looking at the sign
  // refuses `-0` as well.
  if (word[0] == '-') return "the count must not be negative, got `" + word + "`";
  return std::nullopt;
}

// Tests only how the reference is written. Whether its names exist is found out when the line
// runs, since the objects may appear later in the game.
std::optional<std::string> checkRef(const std::string& word) {
  if (word.empty() || (word[0] != '@' && word[0] != '#')) return "`" + word + "` is not a reference (@Type.Field or #Name)";
  // List indices are checked now, not when the line runs.
  for (std::size_t open = word.find('['); open != std::string::npos; open = word.find('[', open + 1)) {
    auto close = word.find(']', open);
    // A missing `]` yields empty digits and so meets the same refusal as `[]`. Nine digits at most
    // keeps the index within a 32-bit int: `[12]` passes, `[-1]` and `[1234567890]` do not.
    std::string digits = close == std::string::npos ? "" : word.substr(open + 1, close - open - 1);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
      return "`" + word + "`: a list index must be a whole number from 0, written [N]";
  }
  return std::nullopt;
}

// Advances frame by frame until `done` holds, failing after `limit` seconds of game time.
void advanceUntil(ScenarioContext& ctx, double limit, const std::function<bool()>& done,
                  const std::function<std::string()>& describe) {
  // A frame always comes before the first test, so callers that accept a condition already true
  // test it themselves first. A limit of 0 gives no frames and fails at once. The description is
  // built after the last frame, so it can report the final state.
  int frames = ctx.framesFor(limit);
  for (int i = 0; i < frames; ++i) {
    ctx.frame();
    if (done()) return;
  }
  throw ScenarioFailure(describe() + " within " + formatNumber(limit) + " s");
}

// Each entry lists name, phase, fewest and most arguments, usage, read-time check and action, in
// the field order of ScenarioCommand. An empty `{}` check means that only the argument count is
// tested. The bool result exists so that a namespace-level constant can trigger the call.
bool registerCoreCommands() {
  using P = ScenarioCommand::Phase;
  auto add = [](ScenarioCommand c) { ScenarioCommands::add(std::move(c)); };
  auto secondsAt = [](std::size_t i) {
    // The position is captured by value because the returned check lives on in the table after
    // this function ends.
    return [i](const std::vector<std::string>& a) -> std::optional<std::string> {
      return a.size() > i ? checkSeconds(a[i], "the time limit") : std::nullopt;
    };
  };

  // `wait 0` runs no frame itself, yet the first scene still opens, because run() starts the game
  // before any Time command.
  add({"wait", P::Time, 1, 1, "wait S", [](auto& a) { return checkSeconds(a[0], "the wait"); },
       [](ScenarioContext& ctx, auto& a) {
         for (int i = 0, n = ctx.framesFor(seconds(a, 0, 0)); i < n; ++i) ctx.frame();
       }});
  add({"until-log", P::Time, 1, 2, "until-log TEXT [S]", secondsAt(1), [](ScenarioContext& ctx, auto& a) {
         // Only lines logged after this point count, whatever `mark` says. Text logged while the
         // first scene opened is already behind it, since the game starts before this action is
         // called.
         std::size_t from = log::history().size();
         advanceUntil(
             ctx, seconds(a, 1, 30),
             [&] {
               const auto& lines = log::history();
               for (std::size_t i = from; i < lines.size(); ++i)
                 if (lines[i].text.find(a[0]) != std::string::npos) return true;
               return false;
             },
             [&] { return "no log line containing \"" + a[0] + "\" appeared"; });
       }});
  add({"until-scene", P::Time, 1, 2, "until-scene N|NAME [S]", secondsAt(1), [](ScenarioContext& ctx, auto& a) {
         auto& scenes = ctx.engine().scenes();
         auto isOpen = [&] { return scenes.activeName() == a[0] || std::to_string(scenes.activeIndex()) == a[0]; };
         // A scene that is already open satisfies the line without running a frame.
         if (isOpen()) return;
         advanceUntil(ctx, seconds(a, 1, 30), isOpen, [&] {
           return "scene " + a[0] + " did not open (open: \"" + scenes.activeName() + "\" " +
                  std::to_string(scenes.activeIndex()) + ")";
         });
       }});
  add({"until-field", P::Time, 2, 3, "until-field REF VALUE [S]",
       [](auto& a) -> std::optional<std::string> {
         if (auto bad = checkRef(a[0])) return bad;
         return a.size() > 2 ? checkSeconds(a[2], "the time limit") : std::nullopt;
       },
       [](ScenarioContext& ctx, auto& a) {
         // Shared by both lambdas: holds() stores the latest value or resolve error here, and the
         // failure message quotes it.
         std::string last = "nothing";
         auto holds = [&] {
           try {
             last = ctx.resolve(a[0]).text();
           } catch (const ScenarioFailure& e) {
             // A reference that names nothing counts as "not yet", so a script can wait for an
             // object that appears during the limit.
             last = e.what();
             return false;
           }
           return scenarioValuesEqual(last, a[1]);
         };
         if (holds()) return;
         advanceUntil(ctx, seconds(a, 2, 30), holds,
                      [&] { return a[0] + " did not become " + a[1] + " (last seen: " + last + ")"; });
       }});

  add({"expect-log", P::Check, 1, 1, "expect-log TEXT", {}, [](ScenarioContext& ctx, auto& a) {
         if (countLines(self(ctx), a[0]) == 0) throw ScenarioFailure("no log line contains \"" + a[0] + "\"");
       }});
  add({"expect-no-log", P::Check, 1, 1, "expect-no-log TEXT", {}, [](ScenarioContext& ctx, auto& a) {
         const auto& lines = log::history();
         for (std::size_t i = self(ctx).logStart(); i < lines.size(); ++i)
           if (lines[i].text.find(a[0]) != std::string::npos) throw ScenarioFailure("log line: " + lines[i].text);
       }});
  add({"expect-log-count", P::Check, 2, 2, "expect-log-count TEXT N", [](auto& a) { return checkCount(a[1]); },
       [](ScenarioContext& ctx, auto& a) {
         std::size_t n = countLines(self(ctx), a[0]);
         // The count is exact, not a minimum: two matching lines fail an expected count of 1.
         if (std::to_string(n) != a[1])
           throw ScenarioFailure(std::to_string(n) + " log lines contain \"" + a[0] + "\", expected " + a[1]);
       }});
  add({"expect-scene", P::Check, 1, 1, "expect-scene N|NAME", {}, [](ScenarioContext& ctx, auto& a) {
         auto& s = ctx.engine().scenes();
         if (s.activeName() != a[0] && std::to_string(s.activeIndex()) != a[0])
           throw ScenarioFailure("the open scene is \"" + s.activeName() + "\" (" + std::to_string(s.activeIndex()) + ")");
       }});
  // One body registers both commands; each action keeps its own copy of wantActive.
  for (bool wantActive : {true, false}) {
    add({wantActive ? "expect-active" : "expect-inactive", P::Check, 1, 1,
         wantActive ? "expect-active TARGET" : "expect-inactive TARGET", [](auto& a) { return checkRef(a[0]); },
         [wantActive](ScenarioContext& ctx, auto& a) {
           GameObject* o = nullptr;
           try {
             o = ctx.resolve(a[0]).targetObject();
           } catch (const ScenarioFailure&) {
             // `#Name` finds active objects only: naming nothing is "inactive" when that is expected.
             if (!wantActive && a[0][0] == '#' && a[0].find('.') == std::string::npos) return;
             // Anything else that cannot be resolved, such as a missing `@Type.Field`, fails both
             // commands with the original message.
             throw;
           }
           // A reference can resolve and still lead to no object; that fails even when inactive is
           // expected.
           if (!o) throw ScenarioFailure(a[0] + " names no object");
           if (o->activeInHierarchy() != wantActive)
             throw ScenarioFailure(o->path() + " is " + (o->activeInHierarchy() ? "active" : "inactive"));
         }});
  }
  add({"expect-field", P::Check, 2, 2, "expect-field REF VALUE", [](auto& a) { return checkRef(a[0]); },
       [](ScenarioContext& ctx, auto& a) {
         std::string actual = ctx.resolve(a[0]).text();
         if (!scenarioValuesEqual(actual, a[1])) throw ScenarioFailure(a[0] + " is " + actual + ", expected " + a[1]);
       }});
  add({"expect-pref", P::Check, 2, 2, "expect-pref KEY VALUE", [](auto& a) { return checkInteger(a[1], "the value"); },
       [](ScenarioContext& ctx, auto& a) {
         auto v = ctx.engine().store().getInt(a[0]);
         if (std::to_string(v) != a[1]) throw ScenarioFailure("setting " + a[0] + " is " + std::to_string(v) + ", expected " + a[1]);
       }});
  add({"print", P::Check, 1, 1, "print REF", [](auto& a) { return checkRef(a[0]); }, [](ScenarioContext& ctx, auto& a) {
         // Goes to standard output rather than the log, while failure messages go to standard
         // error.
         std::cout << a[0] << " = " << ctx.resolve(a[0]).text() << std::endl;
       }});
  add({"mark", P::Check, 0, 0, "mark", {}, [](ScenarioContext& ctx, auto&) { self(ctx).markLog(); }});

  add({"set-field", P::Setup, 2, 2, "set-field REF VALUE", [](auto& a) { return checkRef(a[0]); },
       [](ScenarioContext& ctx, auto& a) {
         // Resolving stays outside the try because its failure already carries a full message;
         // only errors from set() get the "cannot set" wording.
         Resolved r = ctx.resolve(a[0]);
         try {
           r.set(a[1]);
         } catch (const std::exception& e) {
           throw ScenarioFailure("cannot set " + a[0] + " to " + a[1] + ": " + e.what());
         }
       }});
  // std::stoll covers the same 64-bit range that checkInteger accepted, so a checked word converts
  // without throwing.
  add({"set-pref", P::Setup, 2, 2, "set-pref KEY VALUE", [](auto& a) { return checkInteger(a[1], "the value"); },
       [](ScenarioContext& ctx, auto& a) { ctx.engine().store().setInt(a[0], std::stoll(a[1])); }});
  add({"network", P::Setup, 1, 1, "network on|off", checkOnOff,
       [](ScenarioContext& ctx, auto& a) { ctx.engine().app().setReachabilityOverride(a[0] == "on"); }});
  // Asks for the scene and, unlike openFirstScene, does not call applyPending itself.
  add({"open-scene", P::Setup, 1, 1, "open-scene N|NAME", {}, [](ScenarioContext& ctx, auto& a) {
         if (!ctx.engine().scenes().openIndexOrName(a[0])) throw ScenarioFailure("scene " + a[0] + " is not in the build list");
       }});
  return true;
}

// The initialiser is what matters: it fills the table without any caller having to ask. The value
// itself is never read.
[[maybe_unused]] const bool gCoreCommands = registerCoreCommands();

}  // namespace

bool ScenarioCommands::add(ScenarioCommand command) {
  // The name is copied first because the command holding it is moved in the next call. Adding a
  // name again replaces the earlier command, and pointers already returned by find then see the
  // new one.
  std::string name = command.name;
  commands().insert_or_assign(name, std::move(command));
  return true;
}

const ScenarioCommand* ScenarioCommands::find(const std::string& name) {
  auto it = commands().find(name);
  return it == commands().end() ? nullptr : &it->second;
}

std::optional<std::string> ScenarioCommands::check(const ScenarioLine& line) {
  const ScenarioCommand* c = find(line.command);
  if (!c) {
    // Reached only while the name is unregistered; once the input or rendering code adds `tap`,
    // find succeeds and this list no longer matters.
    if (std::find(kLaterCommands.begin(), kLaterCommands.end(), line.command) != kLaterCommands.end())
      return "`" + line.command + "` is not available yet in this build";
    std::vector<std::string> known;
    for (const auto& [name, command] : commands()) known.push_back(name);
    return "unknown command `" + line.command + "`" + didYouMean(line.command, known);
  }
  // The count must be tested before the command's own check, which reads entries such as a[0]
  // without looking at the size.
  if (line.args.size() < c->minArgs || line.args.size() > c->maxArgs) return "usage: " + c->usage;
  if (c->check) return c->check(line.args);
  return std::nullopt;
}

std::vector<const ScenarioCommand*> ScenarioCommands::all() {
  std::vector<const ScenarioCommand*> list;
  for (const auto& [name, command] : commands()) list.push_back(&command);
  return list;
}

void ScenarioCommands::addScreenPointProvider(ScreenPointProvider provider) {
  screenPointProviders().push_back(std::move(provider));
}

// The first provider that returns a point wins, so the order of registration is the order of
// priority.
std::optional<Vec2> ScenarioCommands::screenPointOf(GameObject& object) {
  for (auto& p : screenPointProviders())
    if (auto point = p(object)) return point;
  return std::nullopt;
}

std::optional<std::string> checkOnOff(const std::vector<std::string>& a) {
  if (a[0] != "on" && a[0] != "off") return "expected on or off, got `" + a[0] + "`";
  return std::nullopt;
}

std::optional<std::string> checkSeconds(const std::string& word, const char* what) {
  // Reads with the widest upper bound so that a value that is merely too long gets its own
  // message: 90000 is read, then refused against 86400, while `abc` gets the "must be seconds"
  // text.
  auto read = readScenarioNumber(word, {0, std::numeric_limits<double>::max()});
  if (read.fault == NumberFault::TooNearZero) return checkScenarioNumber(word, what, {0, kMaxScenarioSeconds});
  if (!read) return std::string(what) + " must be seconds (a decimal number), got `" + word + "`";
  if (read.value > kMaxScenarioSeconds)
    return std::string(what) + " of " + word + " s is longer than a scenario may run (" + formatNumber(kMaxScenarioSeconds) + " s)";
  return std::nullopt;
}

bool parsesAsNumber(const std::string& word) {
  return static_cast<bool>(readScenarioNumber(word, kAnyScenarioNumber));
}

int ScenarioContext::framesFor(double seconds) const {
  if (!(seconds > 0)) return 0;
  // Rounds up to whole frames, less a small allowance so that rounding error adds none. At 1/60 s
  // per frame, 0.05 s is 3 frames even if the division gives slightly over 3, and 0.051 s (3.06)
  // is 4.
  double frames = std::ceil(seconds / frameDelta() - 1e-6);
  // Read-time checks bound seconds; a frame count past int is still never wrapped.
  if (!(frames < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  // A tiny positive time can round to 0 after the allowance is taken off; it still gets one frame.
  return std::max(1, static_cast<int>(frames));
}

ScenarioRunner::ScenarioRunner(Engine& engine, ScenarioScript script, ScenarioRunOptions options)
    : engine_(engine), script_(std::move(script)), options_(std::move(options)) {}

double ScenarioRunner::frameDelta() const {
  // Without a simulated clock the step is taken as 1/60 s, so framesFor still has a length to
  // divide by.
  auto* sim = dynamic_cast<const SimulatedClock*>(&const_cast<Engine&>(engine_).clock());
  return sim ? sim->frameDelta() : 1.0 / 60.0;
}

// The history size is the index of the next line to be logged, so everything logged so far is
// skipped.
void ScenarioRunner::markLog() { logStart_ = log::history().size(); }

void ScenarioRunner::startGameIfNeeded() {
  if (started_) return;
  started_ = true;
  openFirstScene(engine_, options_.startScene);
}

void ScenarioRunner::frame() {
  startGameIfNeeded();
  // After the game asks to quit, frames do nothing: a wait runs out without effect, and an until
  // command fails unless its condition already holds.
  if (engine_.app().quitRequested()) return;
  engine_.frame();
  // Tested after the frame, with 1e-9 s of slack for rounding in the summed time. A limit of 0
  // turns the test off.
  if (options_.maxSeconds > 0 && engine_.time().gameTime > options_.maxSeconds + 1e-9)
    throw ScenarioFailure("the game ran past --max-seconds " + formatNumber(options_.maxSeconds));
}

Resolved ScenarioRunner::resolve(const std::string& ref) {
  try {
    return resolveReference(ref, engine_.world(), engine_.scenes());
  } catch (const ReferenceError& e) {
    // The type must change because until-field and expect-inactive catch ScenarioFailure alone; a
    // ReferenceError would pass them and end the run.
    throw ScenarioFailure(e.what());
  }
}

Vec2 ScenarioRunner::screenPoint(const std::string& target) {
  // The first character decides: `320,240` is read as a point, while `@` and `#` go through the
  // reference resolver.
  if (!target.empty() && target[0] != '@' && target[0] != '#') {
    auto n = parseNumberList(target, 2, "X,Y");
    return {n[0], n[1]};
  }
  GameObject* o = resolve(target).targetObject();
  if (!o) throw ScenarioFailure(target + " names no object");
  if (auto p = ScenarioCommands::screenPointOf(*o)) return *p;
  throw ScenarioFailure(target + " (" + o->path() + ") has no point on the screen in this build");
}

int ScenarioRunner::run() {
  for (const ScenarioLine& line : script_.lines) {
    const ScenarioCommand* command = ScenarioCommands::find(line.command);
    if (!command) {
      std::cerr << scenarioMessage(script_.file, line, "unknown command") << std::endl;
      return 2;
    }
    // Setup and Check lines do not start the game, so those before the first Time or Input line
    // run with no first scene opened. Later Setup lines act on the running game.
    if (command->phase == ScenarioCommand::Phase::Time || command->phase == ScenarioCommand::Phase::Input)
      startGameIfNeeded();
    try {
      command->run(*this, line.args);
    } catch (const ScenarioFailure& e) {
      std::string message = scenarioMessage(script_.file, line, e.what());
      log::error("scenario failed: " + message);
      std::cerr << message << std::endl;
      return 1;
    } catch (const std::exception& e) {
      std::string message = scenarioMessage(script_.file, line, e.what());
      log::error("scenario failed: " + message);
      std::cerr << message << std::endl;
      return 1;
    }
  }
  return 0;
}

void openFirstScene(Engine& engine, const std::string& start) {
  auto& scenes = engine.scenes();
  // This test also protects the code below, where first() would be null for an empty list.
  if (scenes.buildList().empty()) {
    log::info("the build list is empty: no scene to open");
    return;
  }
  bool requested = start.empty() ? scenes.open(scenes.buildList().first()->index) : scenes.openIndexOrName(start);
  // Carries out the request now, so the scene is in place before the frame that started the game.
  // A refused request leaves nothing to apply.
  if (requested) scenes.applyPending();
}

}  // namespace sg
