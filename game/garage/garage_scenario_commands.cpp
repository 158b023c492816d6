// garage_scenario_commands.cpp — scenario lines for My Garage's photos:
//   expect-photo VEHICLE R,G,B SHARE   the saved photo is a whole PNG of the photo's size, its top
//                                      corners show the studio backdrop, and at least SHARE (0..1)
//                                      of its pixels are within 0.2 of the colour (the vehicle's own)
//   expect-no-photo VEHICLE            no photo file
//   photos-disk full|ok                photos go to /dev/full (every write: no space left), or back
#include <fstream>
#include <sstream>

#include "engine/render/png_decoder.h"
#include "engine/scenario/scenario_commands.h"
#include "game/garage/photo_album.h"

namespace sg {

namespace {

// sscanf returns how many numbers it read: "0.8,0.1,0.1" gives 3 and passes, "0.8,0.1" gives 2 and
// fails the scenario. Alpha stays 1.
Color parseColour(const std::string& word) {
  Color c{0, 0, 0, 1};
  if (std::sscanf(word.c_str(), "%f,%f,%f", &c.r, &c.g, &c.b) != 3) throw ScenarioFailure("`" + word + "` is not R,G,B");
  return c;
}

// Each channel must be within the limit on its own, and alpha is not compared. With 0.2, a red of
// 0.65 is near 0.8 but 0.55 is not.
bool near(const Color& a, const Color& b, float within) {
  return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

// The constant exists for its initialiser, which registers the command at start-up; nothing reads
// it.
[[maybe_unused]] const bool gExpectPhoto = ScenarioCommands::add(
    {"expect-photo", ScenarioCommand::Phase::Check, 3, 3, "expect-photo VEHICLE R,G,B SHARE",
     [](const std::vector<std::string>& a) -> std::optional<std::string> {
       // Turns away a share that is not a number, since the check below hands the word to
       // std::stod.
       if (!parsesAsNumber(a[2])) return "`" + a[2] + "` is not a share from 0 to 1";
       return std::nullopt;
     },
     [](ScenarioContext&, const std::vector<std::string>& a) {
       const auto file = garage::photoFile(a[0]);
       std::ifstream in(file, std::ios::binary);
       // An empty path counts as no photo, just like a file that will not open.
       if (file.empty() || !in) throw ScenarioFailure("there is no photo of " + a[0] + " (" + file.string() + ")");
       std::stringstream bytes;
       bytes << in.rdbuf();
       Pixels photo;
       try {
         // A decoder exception becomes a ScenarioFailure, so a cut-off file is reported with its
         // path.
         photo = decodePng(bytes.str());
       } catch (const std::exception& e) {
         throw ScenarioFailure(file.string() + " is not a whole picture: " + e.what());
       }
       // The size has to be settled before the corner test, which reads fixed pixels near the
       // edges.
       if (photo.width != garage::kPhotoWidth || photo.height != garage::kPhotoHeight)
         throw ScenarioFailure(file.string() + " is " + std::to_string(photo.width) + "x" + std::to_string(photo.height));
       // Both points lie two pixels in from the side and the top: in a picture 100 wide, x is 2
       // and 97.
       for (Vec2 corner : {Vec2{2, 2}, Vec2{static_cast<float>(photo.width - 3), 2}}) {
         Color c = photo.at(static_cast<int>(corner.x), static_cast<int>(corner.y));
         if (c.r < 0.7f || c.g < 0.7f || c.b < 0.7f)
           throw ScenarioFailure(file.string() + ": a top corner is not the studio backdrop but " + std::to_string(c.r) +
                                 "," + std::to_string(c.g) + "," + std::to_string(c.b));
       }
       const Color want = parseColour(a[1]);
       int hits = 0;
       for (int y = 0; y < photo.height; ++y)
         for (int x = 0; x < photo.width; ++x) hits += near(photo.at(x, y), want, 0.2f) ? 1 : 0;
       // The cast keeps this from being an integer division. 3000 hits in 10000 pixels give 0.3,
       // which passes for 0.25 and fails for 0.35; an equal share passes.
       const double share = static_cast<double>(hits) / (photo.width * photo.height);
       if (share < std::stod(a[2]))
         throw ScenarioFailure(file.string() + ": " + std::to_string(share) + " of it is near " + a[1] + ", not " + a[2]);
     }});

[[maybe_unused]] const bool gExpectNoPhoto = ScenarioCommands::add(
    {"expect-no-photo", ScenarioCommand::Phase::Check, 1, 1, "expect-no-photo VEHICLE", {},
     [](ScenarioContext&, const std::vector<std::string>& a) {
       // With an error code exists() does not throw; it returns false when the path cannot be
       // examined.
       std::error_code ec;
       const auto file = garage::photoFile(a[0]);
       if (!file.empty() && std::filesystem::exists(file, ec)) throw ScenarioFailure("there is a photo " + file.string());
     }});

[[maybe_unused]] const bool gPhotosDisk = ScenarioCommands::add(
    {"photos-disk", ScenarioCommand::Phase::Setup, 1, 1, "photos-disk full|ok",
     [](const std::vector<std::string>& a) -> std::optional<std::string> {
       // Once this has passed, "ok" is the only word besides "full" that the action can receive.
       if (a[0] != "full" && a[0] != "ok") return "photos-disk takes full or ok, not `" + a[0] + "`";
       return std::nullopt;
     },
     [](ScenarioContext&, const std::vector<std::string>& a) {
       garage::writePhotosThrough(a[0] == "full" ? "/dev/full" : "");
     }});

}  // namespace

}  // namespace sg
