/*
 * Switches scenes in two steps: the open functions find an entry in the build list and request()
 * stores it, then applyPending() loads it and passes it to replaceActive(). The new scene is built
 * in full while the old one is still in place, so a failed load leaves the old one untouched. The
 * manager owns the active scene and the World is given a reference, so a scene is uninstalled
 * before it is destroyed. Hooks belong to the process, not to one manager.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace sg {

namespace {
// Created on first use, so a static initializer in another source file can register a hook
// whatever order those run in.
std::vector<std::function<void()>>& firstLoadHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
std::vector<std::function<void()>>& eachLoadHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

void SceneManager::afterFirstSceneLoad(std::function<void()> hook) { firstLoadHooks().push_back(std::move(hook)); }
void SceneManager::beforeEachSceneLoad(std::function<void()> hook) { eachLoadHooks().push_back(std::move(hook)); }

namespace {
// The content folder goes first, so its prefab wins over one of the same name in the game's
// folder.
std::vector<std::filesystem::path> prefabFolders(const std::filesystem::path& content, const std::filesystem::path& game) {
  std::vector<std::filesystem::path> dirs{content / "prefabs"};
  if (!game.empty() && game != content) dirs.push_back(game / "prefabs");
  return dirs;
}
}  // namespace

// contentDir_ must stay declared before sceneFolders_ and loader_, because their initializers read
// it.
SceneManager::SceneManager(World& world, std::filesystem::path contentDir, std::filesystem::path gameContentDir)
    : world_(world),
      contentDir_(contentDir.lexically_normal()),
      sceneFolders_{contentDir_ / "scenes"},
      loader_(prefabFolders(contentDir_, gameContentDir)) {
  // A content overlay (tests) may list the game's own scenes too.
  if (!gameContentDir.empty() && gameContentDir != contentDir_) sceneFolders_.push_back(gameContentDir / "scenes");
}

SceneManager::~SceneManager() {
  if (active_) world_.uninstall(*active_);
}

void SceneManager::readBuildList() { buildList_ = BuildList::read(contentDir_ / "scenes" / "build.json"); }

bool SceneManager::open(int buildIndex) {
  const BuildEntry* e = buildList_.byIndex(buildIndex);
  if (!e) {
    log::error("cannot open scene " + std::to_string(buildIndex) + ": no scene has that build index");
    return false;
  }
  return request(*e);
}

bool SceneManager::open(const std::string& name) {
  const BuildEntry* e = buildList_.byName(name);
  if (!e) {
    log::error("cannot open scene \"" + name + "\": no scene of that name in the build list");
    return false;
  }
  return request(*e);
}

bool SceneManager::openIndexOrName(const std::string& indexOrName) {
  const BuildEntry* e = buildList_.find(indexOrName);
  if (!e) {
    log::error("cannot open scene " + indexOrName + ": not in the build list");
    return false;
  }
  return request(*e);
}

bool SceneManager::request(const BuildEntry& entry) {
  std::optional<std::string> instead;
  if (redirect_) World::guard(nullptr, "scene redirect", [&] { instead = redirect_(entry); });
  // Naming the requested scene itself counts as no redirect. The replacement is not offered to the
  // redirect again, so two scenes cannot send each other in circles.
  if (instead && *instead != entry.name) {
    if (const BuildEntry* other = buildList_.byName(*instead)) {
      log::info("scene " + entry.name + " is replaced by " + other->name);
      pending_ = *other;
      return true;
    }
    log::error("scene redirect names \"" + *instead + "\", which is not in the build list; opening " + entry.name);
  }
  pending_ = entry;
  return true;
}

void SceneManager::applyPending() {
  if (!pending_) return;
  BuildEntry entry = std::move(*pending_);
  // Cleared before the load, so a scene that fails is not tried again every frame, and a request
  // made by a hook during the switch waits for the next call.
  pending_.reset();
  std::unique_ptr<Scene> next;
  try {
    // Scene files, like prefabs, come from inside their content folder.
    auto file = fileInside(sceneFolders_, entry.file, "scene");
    next = loader_.loadFile(file, entry.name, entry.index);
  } catch (const SceneLoadError& e) {
    log::error(std::string("cannot open scene \"") + entry.name + "\": " + e.what());
    return;
  } catch (const std::exception& e) {  // whatever else bad content finds, the game stays
    log::error(std::string("cannot open scene \"") + entry.name + "\": scene " + entry.file.string() + ": " + e.what());
    return;
  }
  replaceActive(std::move(next));
}

void SceneManager::replaceActive(std::unique_ptr<Scene> next) {
  // These run while the old scene, if there is one, is still installed.
  for (auto& hook : eachLoadHooks()) World::guard(nullptr, "scene-load hook", hook);
  if (active_) world_.uninstall(*active_);
  // Destroys the old scene. The new one must not be null, as it is dereferenced right after.
  active_ = std::move(next);
  world_.install(*active_);
  ++opened_;
  log::debug("scene opened: " + active_->name() + " (" + std::to_string(active_->buildIndex()) + ")");
  if (!firstLoadDone_) {
    // Set before the hooks run, so one that replaces the scene again does not start them a second
    // time.
    firstLoadDone_ = true;
    for (auto& hook : firstLoadHooks()) World::guard(nullptr, "first-scene hook", hook);
  }
}

}  // namespace sg
