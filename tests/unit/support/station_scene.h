// station_scene.h — the start every small station test scene shares: a camera, the sound
// service, and a canvas with the given stage buttons and a progress bar whose fill image is
// its second child. The canvas's child list is left open for the caller to go on or close.
#pragma once

#include <string>

namespace sg::test {

inline std::string stationSceneOpening(const std::string& buttons) {
  return R"({"objects":[
    {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera"}]},
    {"prefab":"sound_manager"},
    {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}],
     "children":[)" + buttons + R"(,
       {"name":"Bar","components":[{"type":"RectTransform","sizeDelta":[600,60]},{"type":"Slider"}],
        "children":[{"name":"Back","components":[{"type":"RectTransform"},{"type":"Image","sprite":"bar_frame"}]},
                    {"name":"Fill","components":[{"type":"RectTransform"},{"type":"Image","sprite":"bar_fill","filled":true}]}]})";
}

}  // namespace sg::test
