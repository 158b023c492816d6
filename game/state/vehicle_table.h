// vehicle_table.h — the game's side of content/vehicles.json, the one table of every vehicle
// (the scene generators build the stations from the same rows): which vehicles each
// category holds, in the order its lists keep them.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/vehicle_category.h"

namespace sg {

// The table cannot be read, or a row is not one the game can show; names the file and row.
class VehicleTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VehicleTable {
 public:
  static constexpr const char* kFile = "vehicles.json";

  // Reads contentDir/vehicles.json.
  static VehicleTable read(const std::filesystem::path& contentDir);
  // The same from the text of the file; `where` names it in errors.
  static VehicleTable parse(const std::string& text, const std::string& where);

  // How many vehicles the category's lists hold: the valid `carSelection` values.
  int count(VehicleCategory category) const;
  // The names of the category's vehicles, in list order.
  const std::vector<std::string>& names(VehicleCategory category) const;

 private:
  std::array<std::vector<std::string>, 4> names_;
};

}  // namespace sg
