/*
 * Builds ads, a consent form, an information card and banner views out of ordinary UI objects
 * under one root in the persistent scene. The full-screen kinds share one slot: each refuses if
 * fullScreen_ is taken, fills ad_, calls openFullScreen for the canvas and scrim, then adds its
 * own card. From then on update works out the countdown and the delayed close button from the time
 * since shownAt_, and closeFullScreen frees the slot before any callback runs. Banners sit on a
 * separate, lower canvas and start hidden.
 */
#include "platform/ad_network/ad_overlay.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/switch_choice.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace sg::ads {

namespace {

constexpr Color kScrim{0.10f, 0.12f, 0.28f, 0.82f};
constexpr Color kInk{0.16f, 0.18f, 0.32f, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct Box {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{0, 0}, size{100, 100};
};

GameObject& uiObject(GameObject& parent, const std::string& name, const Box& box) {
  GameObject& o = parent.addChild(std::make_unique<GameObject>(name));
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = box.anchorMin;
  rt.anchorMax = box.anchorMax;
  rt.pivot = box.pivot;
  rt.anchoredPosition = box.position;
  rt.sizeDelta = box.size;
  return o;
}

// The anchors are opposite corners of the parent and the size delta is zero, so the child takes
// exactly its parent's area.
Box fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

Image& picture(GameObject& o, const std::string& sprite, Color color = kWhite) {
  auto& img = o.addComponent<Image>();
  img.sprite = AssetRef<Sprite>(sprite);
  img.color = color;
  return img;
}

Text& label(GameObject& parent, const std::string& name, const std::string& text, const Box& box, int size,
            Color color = kInk) {
  GameObject& o = uiObject(parent, name, box);
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& sprite, const std::string& caption,
               const Box& box, std::function<void()> clicked) {
  GameObject& o = uiObject(parent, name, box);
  picture(o, sprite);
  auto& b = o.addComponent<Button>();
  b.addListener(std::move(clicked));
  if (!caption.empty()) label(o, "Caption", caption, fill(), 20, kWhite);
  return b;
}

GameObject& canvasRoot(GameObject& parent, const std::string& name, int order) {
  GameObject& o = parent.addChild(std::make_unique<GameObject>(name));
  auto& canvas = o.addComponent<Canvas>();
  canvas.referenceResolution = {AdOverlay::kCanvasHeightDp * 16 / 9, AdOverlay::kCanvasHeightDp};
  canvas.matchWidthOrHeight = 1;  // dp follow the screen's height, as on a phone in landscape
  canvas.sortingOrder = order;
  canvas.wholeScreen = true;  // ads and forms draw where the game leaves room for them
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return o;
}

}  // namespace

// Made on first use, and again whenever root_ no longer yields an object. The persistent scene
// owns it, which is what lets overlays outlast a scene change.
GameObject& AdOverlay::root() {
  if (GameObject* r = root_.get()) return *r;
  Scene& kept = Engine::get().world().persistentScene();
  GameObject& r = kept.addRoot(std::make_unique<GameObject>("AdsOverlay"));
  root_.reset(&r);
  return r;
}

GameObject& AdOverlay::bannerCanvas() {
  if (GameObject* b = banners_.get()) return *b;
  GameObject& b = canvasRoot(root(), "AdBanners", kBannerOrder);
  banners_.reset(&b);
  return b;
}

// Aspect ratio times the canvas height: a 1280x720 screen gives 360 * 1280 / 720 = 640 dp. The max
// keeps a height of zero from being divided by.
float AdOverlay::screenWidthDp() const {
  const EngineOptions& o = Engine::get().options();
  return kCanvasHeightDp * static_cast<float>(o.screenWidth) / static_cast<float>(std::max(1, o.screenHeight));
}

float AdOverlay::pixelsPerDp() const {
  // The banner canvas matches the screen's height, so this is its scale too.
  return static_cast<float>(std::max(1, Screen::current().height)) / kCanvasHeightDp;
}

// Shared start of the full-screen overlays. Callers must have checked fullScreenUp first, since
// this overwrites fullScreen_ without closing what it held. The start time and countdown flag are
// reset here so that update measures the new overlay from zero.
GameObject& AdOverlay::openFullScreen(const std::string& name) {
  GameObject& screen = canvasRoot(root(), name, kFullScreenOrder);
  // The scrim is a button without bindings: it takes every touch that misses the card's own.
  GameObject& scrim = uiObject(screen, "AdScrim", fill());
  picture(scrim, "", kScrim);
  scrim.addComponent<Button>();
  fullScreen_.reset(&screen);
  shownAt_ = Time::current().realTime;
  countdownDone_ = false;
  setGameSoundPaused(true);
  return screen;
}

// The order lets onClosed open another overlay: the slot is already free, and the callback has
// been moved out before ad_ is wiped, so the wipe cannot erase what a new present stores. A second
// call finds no screen and does nothing.
void AdOverlay::closeFullScreen() {
  GameObject* screen = fullScreen_.get();
  if (!screen) return;
  double shown = shownAt_ < 0 ? 0 : Time::current().realTime - shownAt_;
  fullScreen_.reset();
  Engine::get().world().destroy(*screen);
  setGameSoundPaused(false);
  auto closed = std::move(ad_.onClosed);
  ad_ = {};
  if (closed) closed(shown);
}

bool AdOverlay::present(FullScreenAd ad) {
  if (fullScreenUp()) return false;
  // The parameter is moved from here on, so everything below reads ad_, which the button callbacks
  // and update also use later.
  ad_ = std::move(ad);
  GameObject& screen = openFullScreen("AdFullScreen");
  GameObject& card = uiObject(screen, "AdCard", {.size = {440, 300}});
  picture(card, ad_.art);
  card.addComponent<Button>();  // a tap on the card itself is no click: it may be a child's stray touch
  button(card, "AdCallToAction", "ads/call_to_action", "Learn more",
         {{1, 0}, {1, 0}, {1, 0}, {-14, 56}, {150, 48}}, [this] {
           // The tiny tolerance accepts a time that rounding left just under the limit; a tap at
           // 0.4 s is ignored.
           double shown = Time::current().realTime - shownAt_;
           if (shown + 1e-9 >= kClickAfterSeconds && ad_.onClicked) ad_.onClicked();
         });
  GameObject& badge = uiObject(card, "TestAdBadge", {{0, 1}, {0, 1}, {0, 1}, {14, -12}, {120, 36}});
  picture(badge, "ads/badge");
  label(badge, "Text", "Test Ad", fill(), 20, kWhite);
  label(card, "AdKind", ad_.kind, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {400, 34}}, 22);
  // Zero counts as a countdown: it shows 0 and finishes on the first update, while the default of
  // -1 creates no label.
  if (ad_.countdown >= 0)
    label(card, "AdCountdown", std::to_string(static_cast<int>(std::ceil(ad_.countdown))),
          {{0, 1}, {0, 1}, {0, 1}, {150, -12}, {60, 36}}, 24);
  Button& close = button(card, "AdClose", "ads/close_button", "", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {52, 52}},
                         [this] { closeFullScreen(); });
  close.gameObject().addComponent<SwitchChoice>();  // one-switch play closes the ad too
  // With a delay the button starts inactive, and update finds it later by the name AdClose, so the
  // two names must match.
  close.gameObject().setActive(ad_.closeAfter <= 0);
  return true;
}

// Both answers take the same path: close the form, then report, so the callback finds the
// full-screen slot free and may present something itself. There is no AdClose on this card, so the
// viewer leaves it through one of the two choices.
bool AdOverlay::presentConsentForm(const std::string& heading, std::function<void(bool)> decided,
                                   std::function<void(std::function<void()>)> confirmAgree) {
  if (fullScreenUp()) return false;
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(decided));
  ad_ = {};
  GameObject& screen = openFullScreen("ConsentForm");
  GameObject& card = uiObject(screen, "ConsentCard", {.size = {460, 300}});
  picture(card, "ads/consent_card");
  label(card, "Heading", heading, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {400, 120}}, 20);
  auto choose = [this, answer](bool agreed) {
    return [this, answer, agreed] {
      closeFullScreen();
      if (*answer) (*answer)(agreed);
    };
  };
  std::function<void()> agree = choose(true);
  if (confirmAgree)
    agree = [this, agree, confirmAgree, form = Ref<GameObject>(&screen)] {
      // The continuation may come late or twice. By then another overlay may hold the slot, and
      // agree would close that one instead, so the form must still be the one showing.
      confirmAgree([this, agree, form] {
        if (form && fullScreen_.get() == form.get()) agree();
      });
    };
  // Two choices of equal weight: the same button, size and colour; neither is the friendly one.
  button(card, "ConsentAgree", "ads/button_choice", "Yes, OK", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-100, 28}, {170, 64}},
         agree);
  button(card, "ConsentDecline", "ads/button_choice", "No, thanks",
         {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {100, 28}, {170, 64}}, choose(false));
  return true;
}

bool AdOverlay::presentInfo(const std::string& heading, const std::string& body, std::function<void()> closed) {
  if (fullScreenUp()) return false;
  ad_ = {};
  ad_.onClosed = [closed = std::move(closed)](double) {
    if (closed) closed();
  };
  GameObject& screen = openFullScreen("AdInfo");
  GameObject& card = uiObject(screen, "InfoCard", {.size = {500, 300}});
  picture(card, "ads/consent_card");
  label(card, "Heading", heading, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -16}, {440, 40}}, 22);
  label(card, "Body", body, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -16}, {440, 200}}, 14);
  button(card, "AdClose", "ads/close_button", "", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {52, 52}},
         [this] { closeFullScreen(); })
      .gameObject()
      .addComponent<SwitchChoice>();
  return true;
}

GameObject& AdOverlay::makeBanner(const std::string& name, const std::string& art, Vec2 sizeDp, Anchor anchor) {
  // Indexed by the value of Anchor, so the order must follow the enum.
  static constexpr Vec2 kAnchors[] = {{0.5f, 1}, {0.5f, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0.5f, 0.5f}};
  Vec2 at = kAnchors[static_cast<int>(anchor)];
  // One point serves as both anchors and pivot, which keeps the view inside the screen's edge:
  // BottomRight is 5, giving {1, 0}, so the view's bottom right corner lies on the screen's.
  GameObject& view = uiObject(bannerCanvas(), name, {at, at, at, {0, 0}, sizeDp});
  picture(view, art);
  GameObject& badge = uiObject(view, "TestAdBadge", {{0, 1}, {0, 1}, {0, 1}, {4, -4}, {64, 18}});
  picture(badge, "ads/badge");
  label(badge, "Text", "Test Ad", fill(), 11, kWhite);
  view.setActive(false);
  return view;
}

std::vector<std::pair<std::string, ScreenRect>> AdOverlay::shownBanners() {
  std::vector<std::pair<std::string, ScreenRect>> out;
  // Reads banners_ directly rather than through bannerCanvas, so asking what is shown does not
  // create an empty canvas.
  GameObject* canvas = banners_.get();
  if (!canvas || !canvas->activeInHierarchy()) return out;
  Transform& t = canvas->transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    GameObject& view = t.child(i).gameObject();
    if (!view.activeInHierarchy()) continue;
    if (auto node = uiNode(view)) out.emplace_back(view.name(), node->rect);
  }
  return out;
}

// realTime must come from the same clock as Time::current().realTime, which set shownAt_. The
// countdown is handled before the close button, so when both fall due in one frame onCountdownDone
// runs before the viewer can close.
void AdOverlay::update(double realTime) {
  GameObject* screen = fullScreen_.get();
  if (!screen) return;
  double shown = realTime - shownAt_;
  auto find = [&](const char* name) -> GameObject* {
    GameObject* found = nullptr;
    screen->visit([&](GameObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    return found;
  };
  if (ad_.countdown >= 0) {
    // Rounded up for display: a countdown of 5 with 1.3 s shown leaves 3.7 and reads 4, and the
    // text empties at zero.
    double left = std::max(0.0, ad_.countdown - shown);
    if (GameObject* c = find("AdCountdown"))
      if (auto* t = c->getComponent<Text>()) t->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    if (!countdownDone_ && left <= 0) {
      // Set before the call, so later frames, which also find nothing left, do not report the end
      // again.
      countdownDone_ = true;
      if (ad_.onCountdownDone) World::guard(nullptr, "ad countdown", ad_.onCountdownDone);
    }
  }
  if (GameObject* close = find("AdClose"); close && !close->activeSelf() && shown + 1e-9 >= ad_.closeAfter)
    close->setActive(true);
}

void AdOverlay::setGameSoundPaused(bool paused) {
  Engine* engine = Engine::tryGet();
  if (!engine) return;
  if (auto* audio = engine->system<AudioSystem>()) audio->setPaused(paused);
}

}  // namespace sg::ads
