/*
 * Turns the JSON vehicle list into one list of names per category and refuses the whole table at
 * the first bad row. read loads the file and passes its text to parse, which checks and sorts the
 * rows; count and names then look them up through slot. A table returned by parse has at least one
 * vehicle in every category and no name twice.
 */
#include "game/state/vehicle_table.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sg {

namespace {

// Guards the array index: a number outside 0 to 3 cast to the enum throws here. A negative one is
// caught by the same test, as it becomes very large in size_t.
std::size_t slot(VehicleCategory category) {
  auto index = static_cast<std::size_t>(category);
  if (index >= 4) throw std::out_of_range("no vehicle category " + std::to_string(static_cast<int>(category)));
  return index;
}

}  // namespace

VehicleTable VehicleTable::read(const std::filesystem::path& contentDir) {
  std::filesystem::path path = contentDir / kFile;
  std::ifstream in(path);
  if (!in) throw VehicleTableError(path.string() + ": cannot be read: every vehicle is listed there");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path.string());
}

VehicleTable VehicleTable::parse(const std::string& text, const std::string& where) {
  // The false turns parse exceptions off, so bad syntax comes back as a discarded value and can be
  // reported with the file's name.
  nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
  if (table.is_discarded()) throw VehicleTableError(where + ": not JSON");
  if (!table.is_object() || !table.contains("vehicles") || !table["vehicles"].is_array())
    throw VehicleTableError(where + ": holds no \"vehicles\" list");
  VehicleTable result;
  std::set<std::string> seen;
  int number = 0;
  for (const auto& row : table["vehicles"]) {
    ++number;
    std::string at = where + ": vehicle " + std::to_string(number);
    if (!row.is_object() || !row.contains("name") || !row["name"].is_string() || row["name"].get<std::string>().empty())
      throw VehicleTableError(at + ": a row needs a `name`");
    auto name = row["name"].get<std::string>();
    at += " (" + name + ")";
    // The set spans all categories, so one name cannot appear in two of them either.
    if (!seen.insert(name).second) throw VehicleTableError(at + ": the name is listed twice");
    // A missing or non-text category becomes an empty string, which matches no category name and
    // ends in the error below.
    std::string category = row.contains("category") && row["category"].is_string() ? row["category"].get<std::string>() : "";
    bool known = false;
    std::string choices;
    for (const auto& [categoryName, value] : EnumNames<VehicleCategory>::values()) {
      choices += (choices.empty() ? "" : ", ") + categoryName;
      if (categoryName == category) {
        result.names_[slot(value)].push_back(name);
        known = true;
      }
    }
    if (!known) throw VehicleTableError(at + ": `category` must be one of " + choices + ", got \"" + category + "\"");
  }
  for (const auto& [categoryName, value] : EnumNames<VehicleCategory>::values())
    if (result.names_[slot(value)].empty()) throw VehicleTableError(where + ": no vehicle of " + categoryName);
  return result;
}

int VehicleTable::count(VehicleCategory category) const { return static_cast<int>(names_[slot(category)].size()); }

const std::vector<std::string>& VehicleTable::names(VehicleCategory category) const { return names_[slot(category)]; }

}  // namespace sg
