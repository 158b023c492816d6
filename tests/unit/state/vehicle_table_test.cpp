// The game's reading of the vehicle table: rows fall into their categories in table order,
// and a table the game cannot show is refused with the file and the row named.
#include <gtest/gtest.h>

#include "game/state/vehicle_table.h"

namespace sg::test {
namespace {

TEST(VehicleTable, RowsFallIntoTheirCategoriesInTableOrder) {
  // Each category has at least one row because parse refuses a table that leaves one empty.
  // Without "fire", which no check below looks at, this call would throw.
  auto table = VehicleTable::parse(R"({"vehicles": [
      {"name": "red", "category": "SimpleCars"}, {"name": "jet", "category": "Planes"},
      {"name": "fire", "category": "EmergencyVehicles"}, {"name": "blue", "category": "SimpleCars"},
      {"name": "green", "category": "SportCars"}]})",
                                   "vehicles.json");
  EXPECT_EQ(table.names(VehicleCategory::SimpleCars), (std::vector<std::string>{"red", "blue"}));
  EXPECT_EQ(table.count(VehicleCategory::SimpleCars), 2);
  EXPECT_EQ(table.count(VehicleCategory::SportCars), 1);
  EXPECT_EQ(table.names(VehicleCategory::Planes), (std::vector<std::string>{"jet"}));
  // The cast compiles for any number, so count has to check the range itself: 4 must throw, not
  // come back as zero vehicles.
  EXPECT_THROW(table.count(static_cast<VehicleCategory>(4)), std::out_of_range);
}

TEST(VehicleTable, ATableTheGameCannotShowIsRefusedNamingWhere) {
  // One valid row per category, without the enclosing brackets. A row appended to these is vehicle
  // 5, and its own fault is the only reason left to refuse the table.
  const std::string allFour = R"({"name": "a", "category": "SimpleCars"}, {"name": "b", "category": "SportCars"},
      {"name": "c", "category": "EmergencyVehicles"}, {"name": "d", "category": "Planes"})";
  struct Case {
    std::string text, message;
  };
  for (const Case& c : std::vector<Case>{
           {"{\"vehicles\": [", "vehicles.json: not JSON"},
           {"[]", "vehicles.json: holds no \"vehicles\" list"},
           {R"({"vehicles": [)" + allFour + R"(, {"category": "Planes"}]})", "vehicle 5: a row needs a `name`"},
           {R"({"vehicles": [)" + allFour + R"(, {"name": "a", "category": "Planes"}]})",
            "vehicle 5 (a): the name is listed twice"},
           {R"({"vehicles": [)" + allFour + R"(, {"name": "tug", "category": "Boats"}]})",
            "vehicle 5 (tug): `category` must be one of SimpleCars, SportCars, EmergencyVehicles, Planes, got \"Boats\""},
           {R"({"vehicles": [{"name": "a", "category": "SimpleCars"}]})", "vehicles.json: no vehicle of SportCars"},
       }) {
    try {
      VehicleTable::parse(c.text, "vehicles.json");
      // Reached only when parse returns. It records the failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const VehicleTableError& e) {
      // A substring match, so the full message may say more around the expected part.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(VehicleTable, AFolderWithoutTheTableIsRefused) {
  // A missing file must raise the same exception type as bad content, so one handler covers both.
  EXPECT_THROW(VehicleTable::read(SG_TEST_DIR "/no-such-folder"), VehicleTableError);
}

}  // namespace
}  // namespace sg::test
