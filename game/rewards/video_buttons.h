// video_buttons.h — once the grown-ups have declined ads, or switched reward videos off in
// their corner, no rewarded video can be had: the buttons that offer one (and a button that
// only opens a pop-up offering one) leave the screen instead of answering every press with
// the "no video" picture (a button left alone on its row moves to the middle). Offline, or
// before anyone has decided, they stay: the notice then says there is no internet.
#pragma once

#include "engine/core/component.h"

namespace sg::video_buttons {

// Ads were declined: the consent is decided and allows no ad request.
bool adsDeclined();
// No video is offered: ads were declined, or the grown-ups switched reward videos off.
bool noVideos();
// When no video is offered, hides every button bound to `owner`'s OnPressed (`ownerType` is its
// class name as scenes write it) and every button that opens `popUp`.
void hideWhenNoVideos(const Component& owner, const char* ownerType, const Ref<GameObject>& popUp = {});

}  // namespace sg::video_buttons
