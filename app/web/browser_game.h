// browser_game.h — the game's life in a browser page: one frame per animation frame, never
// blocking; the page hidden pauses the game as an app sent to the background is paused, and
// showing it resumes; saved files written back to IndexedDB as they change; the end of a run
// (the exit code) reported to the page.
#pragma once

#include <memory>

namespace sg {
class Engine;
}

namespace sg::web {

// Takes the engine over and returns to the browser; the frame loop goes on from there until
// the game quits or `maxSeconds` of game time (0: no limit) have passed.
[[noreturn]] void runInBrowser(std::unique_ptr<Engine> engine, double maxSeconds);

// Tells the page how the run ended: the line "sparkle-garage exited with N" and Module.sgExit(N).
void reportExit(int status);

}  // namespace sg::web
