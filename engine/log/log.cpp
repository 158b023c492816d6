/*
 * Records each log line twice, first in an in-memory list and then through one shared spdlog
 * logger. The info, error and debug calls all go through write, which falls back to a stderr
 * logger when init has not run. init gathers sinks from the options and swaps in a new logger; the
 * list carries over untouched.
 */
#include "engine/log/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>
#include <memory>
#include <stdexcept>

#include "engine/app/private_files.h"
#include "engine/app/regular_file.h"

namespace sg::log {
namespace {

std::vector<Line>& lines() {
  static std::vector<Line> all;
  return all;
}

std::shared_ptr<spdlog::logger>& logger() {
  static std::shared_ptr<spdlog::logger> instance;
  return instance;
}

spdlog::logger& get() {
  auto& l = logger();
  if (!l) {
    // No level is set here, so spdlog's default of info applies: a debug line logged before init
    // reaches the history but not stderr.
    l = std::make_shared<spdlog::logger>("sparkle", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    l->set_pattern("[%H:%M:%S.%e] [%l] %v");
  }
  return *l;
}

void write(Line::Level level, std::string_view text) {
  lines().push_back({level, std::string(text)});
  auto& l = get();
  switch (level) {
    case Line::Level::Debug: l.debug("{}", text); break;
    case Line::Level::Info: l.info("{}", text); break;
    case Line::Level::Error: l.error("{}", text); break;
  }
}

}  // namespace

void init(const Options& options) {
  std::vector<spdlog::sink_ptr> sinks;
  if (options.toStderr) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  if (options.file) {
    try {
      if (options.file->has_parent_path()) {
        std::error_code ec;
        createPrivateFolders(options.file->parent_path(), ec);  // the data folder, usually
        if (ec) throw std::filesystem::filesystem_error("cannot make its folder", options.file->parent_path(), ec);
      }
      // Opening a pipe for writing would wait for a reader: only a regular file is a log.
      if (auto problem = appendToRegularFile(*options.file, "")) throw std::runtime_error(*problem);
      // The false means append, so lines already in the file are kept.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(options.file->string(), false));
    } catch (const std::exception& e) {
      // A log file that fails to open is not fatal: init carries on with the sinks it has. The
      // message goes to cerr because the new logger does not exist yet.
      std::cerr << "cannot open log file " << options.file->string() << ": " << e.what() << "\n";
    }
  }
  auto l = std::make_shared<spdlog::logger>("sparkle", sinks.begin(), sinks.end());
  l->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  l->set_level(options.debug ? spdlog::level::debug : spdlog::level::info);
  // Info and error lines are flushed at once; debug lines may stay buffered until the next of
  // those, or until shutdown.
  l->flush_on(spdlog::level::info);
  logger() = l;
}

void shutdown() {
  if (logger()) logger()->flush();
}

void info(std::string_view text) { write(Line::Level::Info, text); }
void error(std::string_view text) { write(Line::Level::Error, text); }
void debug(std::string_view text) { write(Line::Level::Debug, text); }

const std::vector<Line>& history() { return lines(); }
void clearHistory() { lines().clear(); }

}  // namespace sg::log
