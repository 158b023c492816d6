// scene_manager.h — which scene is open and which opens next. Requests take effect at the end
// of the frame (the last request of a frame wins); a scene that fails to load is logged and
// the game stays where it is. Objects kept across scenes live in the world's own scene.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/build_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"

namespace sg {

class World;

class SceneManager {
 public:
  // Scenes and prefabs come from contentDir; prefabs it lacks from gameContentDir.
  SceneManager(World& world, std::filesystem::path contentDir, std::filesystem::path gameContentDir = {});
  ~SceneManager();

  // Reads content/scenes/build.json; throws SceneLoadError when it is malformed.
  void readBuildList();
  const BuildList& buildList() const { return buildList_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  // False (and an error in the log) when the scene is not in the build list.
  bool open(int buildIndex);
  bool open(const std::string& name);
  bool openIndexOrName(const std::string& indexOrName);
  bool hasPending() const { return pending_.has_value(); }
  // Called by the engine at the end of the frame.
  void applyPending();
  // Replaces the open scene now with one already loaded (tests, tools).
  void replaceActive(std::unique_ptr<Scene> scene);
  SceneLoader& loader() { return loader_; }

  Scene* active() const { return active_.get(); }
  std::string activeName() const { return active_ ? active_->name() : std::string(); }
  int activeIndex() const { return active_ ? active_->buildIndex() : -1; }
  long scenesOpened() const { return opened_; }

  // Asked about every open request; may name another scene of the build list to open in its
  // place (the garage asleep once play time is up). Empty keeps the request as it is.
  using OpenRedirect = std::function<std::optional<std::string>(const BuildEntry& requested)>;
  void setOpenRedirect(OpenRedirect redirect) { redirect_ = std::move(redirect); }

  // Runs once, after the first scene has loaded (the game has one scene manager a process).
  static void afterFirstSceneLoad(std::function<void()> hook);
  // Runs before every scene is put in place, its objects not yet awake.
  static void beforeEachSceneLoad(std::function<void()> hook);

 private:
  World& world_;
  std::filesystem::path contentDir_;
  std::vector<std::filesystem::path> sceneFolders_;  // where scene files may be
  BuildList buildList_;
  SceneLoader loader_;
  std::unique_ptr<Scene> active_;
  bool request(const BuildEntry& entry);

  std::optional<BuildEntry> pending_;
  OpenRedirect redirect_;
  long opened_ = 0;
  bool firstLoadDone_ = false;
};

}  // namespace sg
