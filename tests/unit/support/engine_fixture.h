// engine_fixture.h — a running engine for unit tests: no systems, a simulated clock of
// 1/60 s, a fresh data folder, and helpers to open a scene written inline as JSON.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace sg::test {

// A fresh, empty folder under the system's temp folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  // Game tests run the real systems (headless, muted); core tests run without them.
  virtual bool withSystems() const { return false; }
  void SetUp() override;
  void TearDown() override;
  // Opens `json` (a scene document) at once as the active scene.
  Scene& openJson(const std::string& json, const std::string& name = "Test");
  void frames(int n = 1);
  // Log lines (text only) written since SetUp.
  std::vector<std::string> logSince() const;
  // The same without debug lines (the store's and other diagnostics).
  std::vector<std::string> infoLogSince() const;

  std::unique_ptr<TempDir> data_;
  std::unique_ptr<Engine> engine_;
  std::size_t logStart_ = 0;
};

}  // namespace sg::test
