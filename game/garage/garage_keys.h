// garage_keys.h — where My Garage keeps what a child made, in the store: which vehicles are
// finished (their photo was taken), their stickers, which sticker sheets are open and which
// cars came back muddy. Everything sits under "Garage.", so starting again clears it all.
#pragma once

#include <string>
#include <string_view>

namespace sg::garage {

inline constexpr std::string_view kPrefix = "Garage.";

// A vehicle's name as the scenes give it ("simple_red"): lower-case letters, digits and '_'
// only, since it names store keys and the photo's file.
bool isVehicleName(std::string_view name);

inline std::string finishedKey(std::string_view vehicle) { return "Garage.Photo." + std::string(vehicle); }
inline std::string muddyKey(std::string_view vehicle) { return "Garage.Muddy." + std::string(vehicle); }
inline std::string stickerKey(std::string_view vehicle, int slot) {
  return "Garage.Sticker." + std::string(vehicle) + "." + std::to_string(slot);
}
inline std::string sheetKey(int sheet) { return "Garage.Sheet." + std::to_string(sheet); }

}  // namespace sg::garage
