// The screen-space UI: canvas scaling, rect layout, fill fractions, progress bars, texts,
// buttons (press, release, bindings through reflection, listeners) and UI screen points.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/reflect/type_registry.h"
#include "engine/scenario/scenario_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "tests/unit/render/render_fixture.h"

namespace sg {

// Records the operations buttons call on it.
class ClickRecorder : public Component {
 public:
  // Kept in call order, so one comparison checks both which operations ran and their sequence. The
  // numbers and strings are written into the entries, which shows that an argument arrived with
  // its value and type intact.
  std::vector<std::string> calls;
  void hit() { calls.push_back("Hit"); }
  void add(int n) { calls.push_back("Add " + std::to_string(n)); }
  void scale(float f) { calls.push_back("Scale " + formatNumber(f)); }
  void name(const std::string& s) { calls.push_back("Name " + s); }
  // Records nothing before throwing, so a failed binding shows in the log and not in `calls`.
  void boom() { throw std::runtime_error("the recorder blew up"); }
};

// The quoted names are what a scene's `operation` has to spell, and they differ from the method
// names in case. The four working operations cover the parameter kinds a binding can be checked
// against here: none, int, float and string. Renaming one breaks the JSON below, which is matched
// only at run time.
SG_REFLECT(ClickRecorder) {
  t.op("Hit", &ClickRecorder::hit);
  t.op("Add", &ClickRecorder::add);
  t.op("Scale", &ClickRecorder::scale);
  t.op("Name", &ClickRecorder::name);
  t.op("Boom", &ClickRecorder::boom);
}

namespace test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// A black camera, a recorder at /Recorder, and a canvas with `children`.
std::string uiScene(const std::string& children, const std::string& canvasFields = "") {
  // Both arguments are spliced in as raw JSON. `children` is a comma-separated list without its
  // brackets and may be empty; `canvasFields` follows the canvas's type directly, so it must begin
  // with a comma. The black background lets the pixel checks read black as "nothing drawn here".
  return R"({ "objects": [
    { "name": "Cam", "components": [ { "type": "Camera", "backgroundColor": [0, 0, 0, 1] } ] },
    { "name": "Recorder", "components": [ { "type": "ClickRecorder" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas")" +
         canvasFields + R"( } ], "children": [ )" + children + "] } ] }";
}

// `fields` must not be empty, because a comma is already written before it.
std::string rect(const std::string& fields) { return R"({ "type": "RectTransform", )" + fields + " }"; }

// Tests call start() for the window size first, then openJson() with a scene built by the helpers
// above. Most windows are 192x108, where the 1920x1080 reference layout shrinks to a tenth: a
// sizeDelta of 600 becomes 60 pixels.
class UiTest : public RenderTest {
 protected:
  // Throws when the path leads nowhere, so a misspelt path fails the test with its name instead of
  // crashing on a null pointer. It looks in the active scene at each call; a reference kept from
  // before another openJson() belongs to the earlier scene.
  GameObject& find(const std::string& path) {
    GameObject* o = engine_->scenes().active()->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // The object must lie under a canvas: uiScreenPoint() is empty for others, and the result is
  // dereferenced here without a check.
  Vec2 centre(const std::string& path) { return *uiScreenPoint(find(path)); }
  // Looked up afresh on each call, so after a scene is opened again the calls read are those of
  // the new recorder, which start out empty.
  ClickRecorder& recorder() { return *find("Recorder").getComponent<ClickRecorder>(); }
};

TEST_F(UiTest, CanvasScalesTheReferenceLayoutToTheWindow) {
  // 400x300 reference pixels, 200 right and 100 up from the bottom-left corner.
  const std::string box = R"({ "name": "Box", "components": [ )" +
                          rect(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                  "anchoredPosition": [200, 100], "sizeDelta": [400, 300])") +
                          R"(, { "type": "Image", "color": [1, 0, 0, 1] } ] })";
  // `scale` is what scaleFactor() answers for the whole window, while `laidOut` is what the
  // rectangles follow. They part only on screens wider than the canvas's widest shape; 0 means
  // they agree.
  struct Case {
    int w, h;
    float match;
    float scale;
    float laidOut = 0;  // the scale the layout uses when it differs: a screen wider than 19.5:9
                        // is fitted as if it were 19.5:9 (117x54 here)
    float widest = 0;   // the canvas's own widest shape: 19.5:9 laid out as 16:9 (192x108)
    bool keepOnScreen = false;  // a window: never wider than the screen (held upright)
  };
  // The width gives w/1920 and the height h/1080; match 0 takes the first, 1 the second, and 0.5
  // their geometric mean. For 192x54 these are 0.1 and 0.05, so 0.5 gives sqrt(0.005) = 0.0707107.
  // Laid out as 117 wide, the width gives 0.0609375 and the mean drops to 0.0551985. Upright,
  // 108x192 has 0.05625 and 0.17778 with a mean of 0.1; keepOnScreen holds that down to the
  // width's 0.05625, so that 1920 reference pixels still fit across.
  const Case cases[] = {{192, 108, 0, 0.1f},          {96, 54, 0, 0.05f}, {192, 54, 0, 0.1f, 0.0609375f},
                        {192, 54, 1, 0.05f},          {192, 54, 0.5f, 0.0707107f, 0.0551985f},
                        {234, 108, 0, 0.121875f, 0.1f, 16.0f / 9.0f},
                        {108, 192, 0.5f, 0.1f},       {108, 192, 0.5f, 0.05625f, 0, 0, true},
                        {192, 108, 0.5f, 0.1f, 0, 0, true}, {192, 54, 0.5f, 0.0707107f, 0.0551985f, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + formatNumber(c.match) +
                 (c.keepOnScreen ? " kept on screen" : ""));
    start(c.w, c.h);
    // `widestShape` is written even when it is 0, and 0 leaves the 19.5:9 limit in force, as the
    // 192x54 cases show.
    openJson(uiScene(box, R"(, "matchWidthOrHeight": )" + formatNumber(c.match) + R"(, "widestShape": )" +
                              formatNumber(c.widest) + (c.keepOnScreen ? R"(, "keepOnScreen": true)" : "")));
    frames();
    EXPECT_NEAR(find("Canvas").getComponent<Canvas>()->scaleFactor(c.w, c.h), c.scale, 1e-5f);
    // The 234x108 case tells the two apart: 234/1920 = 0.121875 is the reported factor, but a 16:9
    // limit lays it out as 192 wide, at 0.1.
    const float scale = c.laidOut > 0 ? c.laidOut : c.scale;
    ScreenRect r = uiNode(find("Canvas/Box"))->rect;
    EXPECT_NEAR(r.x, 200 * scale, 1e-3f);
    // Window y runs down while anchored positions run up. The box's bottom is 100 reference pixels
    // above the window's lower edge and it is 300 high, so its top lies 400 above that edge: at
    // scale 0.1 in a 108-high window, y = 68.
    EXPECT_NEAR(r.y, c.h - 400 * scale, 1e-3f);
    EXPECT_NEAR(r.w, 400 * scale, 1e-3f);
    EXPECT_NEAR(r.h, 300 * scale, 1e-3f);
    if (c.match == 0) {  // and the pixels agree at both sizes
      // Edges can fall between pixels: at 192x54 the left one is at 12.1875. The probes therefore
      // stand a pixel or two clear of the truncated edge on either side, where rounding cannot
      // change the colour.
      int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
      int x1 = static_cast<int>(r.x + r.w), y1 = static_cast<int>(r.y + r.h);
      EXPECT_TRUE(sameColor(kRed, pixel(x0 + 1, y0 + 1)));
      EXPECT_TRUE(sameColor(kRed, pixel(x1 - 2, y1 - 2)));
      EXPECT_TRUE(sameColor(kBlack, pixel(x0 - 2, y0 + 1)));
      EXPECT_TRUE(sameColor(kBlack, pixel(x1 + 1, y1 - 2)));
      EXPECT_TRUE(sameColor(kBlack, pixel(x0 + 1, y0 - 2)));
    }
  }
}

TEST_F(UiTest, RectTransformsPlaceChildrenInsideTheirParent) {
  start(1920, 1080);  // one window pixel per reference pixel
  struct Case {
    const char* what;
    std::string child;  // components of /Canvas/Panel/Child
    // In window pixels, y down from the top. For the top-right case the pivot goes 10 left of and
    // 10 below the panel's corner (1160, 440), to (1150, 450); being the child's own top-right
    // corner, it puts x at 1150 - 50 = 1100. For a stretched axis sizeDelta is added to the
    // parent's size: 400 - 20 = 380.
    ScreenRect expected;
  };
  // The panel: 400x200 in the middle, x 760..1160, y 440..640.
  const Case cases[] = {
      {"stretched, inset by sizeDelta", rect(R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40])"),
       {770, 460, 380, 160}},
      {"top-right corner", rect(R"("anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                   "anchoredPosition": [-10, -10], "sizeDelta": [50, 30])"),
       {1100, 450, 50, 30}},
      {"bottom-left corner, y up", rect(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [5, 5], "sizeDelta": [10, 10])"),
       {765, 625, 10, 10}},
      {"stretched across only", rect(R"("anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 20])"),
       {760, 530, 400, 20}},
      {"no rect transform: the parent's rectangle", R"({ "type": "Image" })", {760, 440, 400, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openJson(uiScene(R"({ "name": "Panel", "components": [ )" + rect(R"("sizeDelta": [400, 200])") +
                     R"( ], "children": [ { "name": "Child", "components": [ )" + c.child + " ] } ] }"));
    ScreenRect r = uiNode(find("Canvas/Panel/Child"))->rect;
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
  }
  // The transform's scale grows the element about its pivot.
  openJson(uiScene(R"({ "name": "Big", "scale": [2, 2], "components": [ )" + rect(R"("sizeDelta": [100, 50])") + " ] }"));
  // 100x50 doubled is 200x100. With the pivot in the middle of the window, at (960, 540), it
  // reaches 100 to the left and 50 up, hence 860 and 490.
  ScreenRect big = uiNode(find("Canvas/Big"))->rect;
  EXPECT_NEAR(big.x, 860, 1e-3f);
  EXPECT_NEAR(big.w, 200, 1e-3f);
  EXPECT_NEAR(big.y, 490, 1e-3f);
}

TEST_F(UiTest, FilledImagesShowOnlyTheirFractionFromTheLeft) {
  // Red on the left and white on the right, so the colour seen shows which part of the picture was
  // drawn there, and not just that something was.
  writePng("halves", 20, 20, kRed, kWhite);
  start(192, 108);
  // 100x20 window pixels along the bottom-left.
  auto bar = [](const std::string& image) {
    return R"({ "name": "Bar", "components": [ )" +
           rect(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 200])") + ", " +
           image + " ] }";
  };
  struct Case {
    const char* what;
    std::string image;
    int x;
    Color seen;
  };
  // The bar is 100 pixels wide from x = 0, so a fill amount reads directly as a column: 0.25 ends
  // at 25, with probes at 23 and 27. The sprite probe at 45 tells cutting from squeezing: the
  // whole picture pressed into 50 pixels would already be white there.
  const Case cases[] = {
      {"a quarter: lit at 23", R"({ "type": "Image", "color": [1, 0, 0, 1], "filled": true, "fillAmount": 0.25 })", 23, kRed},
      {"a quarter: dark at 27", R"({ "type": "Image", "color": [1, 0, 0, 1], "filled": true, "fillAmount": 0.25 })", 27, kBlack},
      {"empty", R"({ "type": "Image", "color": [1, 0, 0, 1], "filled": true, "fillAmount": 0 })", 1, kBlack},
      {"full", R"({ "type": "Image", "color": [1, 0, 0, 1], "filled": true, "fillAmount": 1 })", 98, kRed},
      {"not filled ignores the amount", R"({ "type": "Image", "color": [1, 0, 0, 1], "fillAmount": 0.1 })", 98, kRed},
      {"a sprite shows its left part, not squeezed", R"({ "type": "Image", "sprite": "halves", "filled": true, "fillAmount": 0.5 })", 45, kRed},
      {"a sprite filled half: nothing past it", R"({ "type": "Image", "sprite": "halves", "filled": true, "fillAmount": 0.5 })", 55, kBlack},
      {"a sprite in full: white half", R"({ "type": "Image", "sprite": "halves", "filled": true, "fillAmount": 1 })", 75, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openJson(uiScene(bar(c.image)));
    // Row 98 is the middle of the bar, which covers y 88 to 108.
    EXPECT_TRUE(sameColor(c.seen, pixel(c.x, 98)));
  }
}

TEST_F(UiTest, ProgressBarFillFollowsValueOverMaximum) {
  start(192, 108);
  // The slider drives its second child, so Back has to come before Fill. Back's colour has zero
  // alpha and stays invisible, leaving black wherever the fill does not reach.
  auto barScene = [](const std::string& slider, const std::string& fillImage) {
    return uiScene(R"({ "name": "Bar", "components": [ )" +
                   rect(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1000, 200])") +
                   R"(, { "type": "Slider", )" + slider + R"( } ], "children": [
                     { "name": "Back", "components": [ { "type": "Image", "color": [0, 0, 1, 0] } ] },
                     { "name": "Fill", "components": [ )" +
                   rect(R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0])") + ", " + fillImage + " ] } ] }");
  };
  // Starts out full, so the fractions 0.5 and 0 can only come from the slider having set them.
  const std::string filled = R"({ "type": "Image", "color": [1, 0, 0, 1], "filled": true, "fillAmount": 1 })";
  struct Case {
    std::string slider;
    float fraction;
  };
  // The fraction is held within 0 and 1: 90 of 60 is a full bar and -5 an empty one. A maximum of
  // 0 counts as empty instead of dividing by zero.
  const Case cases[] = {{R"("value": 30, "maxValue": 60)", 0.5f},
                        {R"("value": 90, "maxValue": 60)", 1},
                        {R"("value": -5, "maxValue": 60)", 0},
                        {R"("value": 3, "maxValue": 0)", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slider);
    openJson(barScene(c.slider, filled));
    frames();
    EXPECT_NEAR(find("Canvas/Bar/Fill").getComponent<Image>()->fillAmount, c.fraction, 1e-5f);
  }

  // An image that is not filled follows with its right edge; and the value may change later.
  openJson(barScene(R"("value": 1, "maxValue": 4)", R"({ "type": "Image", "color": [1, 0, 0, 1] })"));
  frames();
  // 1 of 4 puts the edge at column 25; raising the value to 3 moves it to 75. The probes stand two
  // pixels to either side.
  EXPECT_TRUE(sameColor(kRed, pixel(23, 98)));
  EXPECT_TRUE(sameColor(kBlack, pixel(27, 98)));
  find("Canvas/Bar").getComponent<Slider>()->value = 3;
  frames();
  EXPECT_TRUE(sameColor(kRed, pixel(73, 98)));
  EXPECT_TRUE(sameColor(kBlack, pixel(77, 98)));

  // A bar without its second child says so, once, naming the bar.
  openJson(uiScene(R"({ "name": "Lonely", "components": [ { "type": "Slider", "value": 1 } ],
                        "children": [ { "name": "Only", "components": [ { "type": "Image" } ] } ] })"));
  // Several frames, since a warning repeated on each of them would go unnoticed after just one.
  frames(3);
  int said = 0;
  for (const auto& line : logSince()) said += line.find("progress bar /Canvas/Lonely has no fill image") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST_F(UiTest, TextIsDrawnInsideItsRectangleAndAligned) {
  start(192, 108);
  // Returns the mean column of the lit pixels, a measure of where the word sits that does not
  // depend on the exact shape of its glyphs. It also checks that the text stays inside its
  // rectangle.
  auto litColumns = [&](const std::string& alignment) {
    openJson(uiScene(R"({ "name": "Label", "components": [ )" + rect(R"("sizeDelta": [1600, 600])") +
                     R"(, { "type": "Text", "text": "Hi", "fontSize": 300, "color": [1, 1, 1, 1], "alignment": ")" +
                     alignment + R"(" } ] })"));
    Pixels p = render_->readFrame();
    // The rectangle: x 16..176, y 24..84.
    float sum = 0;
    int lit = 0, outside = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (p.at(x, y).r > 0.5f) {
          bool in = x >= 16 && x < 176 && y >= 24 && y < 84;
          outside += !in;
          lit += in;
          sum += x;
        }
    // Guards against an empty picture, which would pass the check for stray pixels without any
    // text drawn.
    EXPECT_GT(lit, 20) << alignment;
    EXPECT_EQ(outside, 0) << alignment;
    return lit ? sum / lit : 0.0f;
  };
  float left = litColumns("MiddleLeft"), middle = litColumns("MiddleCenter"), right = litColumns("LowerRight");
  // The rectangle spans x 16 to 176 with its middle at 96. The bounds leave room for the word's
  // own width, as the mean lies half a word in from the edge it is aligned to.
  EXPECT_LT(left, 50);
  EXPECT_NEAR(middle, 96, 8);
  EXPECT_GT(right, 142);
}

TEST_F(UiTest, AnUnknownAlignmentIsASceneError) {
  start(64, 36);
  try {
    openJson(uiScene(R"({ "name": "Label", "components": [ { "type": "Text", "alignment": "Sideways" } ] })"));
    FAIL() << "the scene loaded";
  } catch (const std::exception& e) {
    // The message has to give both the rejected value and the object's path, so that a content
    // author can find the mistake.
    EXPECT_NE(std::string(e.what()).find("unknown alignment `Sideways`"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("/Canvas/Label"), std::string::npos) << e.what();
  }
}

// A 60x30 white button in the middle of a 192x108 window (x 66..126, y 39..69).
std::string buttonScene(const std::string& buttonFields, const std::string& more = "") {
  // `buttonFields` continues the Button component and must begin with a comma unless empty. `more`
  // goes after the whole object, so what it adds is a later sibling, drawn over the button.
  return uiScene(R"({ "name": "Go", "components": [ )" + rect(R"("sizeDelta": [600, 300])") +
                 R"(, { "type": "Image" }, { "type": "Button" )" + buttonFields + " } ] }" + more);
}

// One binding for each parameter kind, listed in the order the calls are expected.
const std::string kAllBindings = R"(, "onClick": [
    { "target": "/Recorder", "component": "ClickRecorder", "operation": "Hit" },
    { "target": "/Recorder", "component": "ClickRecorder", "operation": "Add", "argument": 3 },
    { "target": "/Recorder", "component": "ClickRecorder", "operation": "Scale", "argument": 2.5 },
    { "target": "/Recorder", "component": "ClickRecorder", "operation": "Name", "argument": "vroom" } ])";

TEST_F(UiTest, ATapCallsTheBindingsThroughReflectionThenTheListeners) {
  start(192, 108);
  openJson(buttonScene(kAllBindings));
  auto* button = find("Canvas/Go").getComponent<Button>();
  // Added after the scene's bindings were loaded and expected last: listeners run once the
  // bindings are through.
  button->addListener([this] { recorder().calls.push_back("listener"); });
  tap(centre("Canvas/Go"));
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit", "Add 3", "Scale 2.5", "Name vroom", "listener"}));
  tap({190, 100});  // off the button
  EXPECT_EQ(recorder().calls.size(), 5u);
}

TEST_F(UiTest, NoClickWithoutAPressAndReleaseOnAnAcceptingButton) {
  start(192, 108);
  struct Case {
    const char* what;
    std::string fields;
    Vec2 down, up;
    std::function<void(GameObject&)> before;
  };
  // `in` is the button's centre; `out` is on the same row, well left of its edge at 66.
  const Vec2 in{96, 54}, out{20, 54};
  const Case cases[] = {
      {"not interactable", R"(, "interactable": false)", in, in, {}},
      {"button disabled", R"(, "enabled": false)", in, in, {}},
      {"object inactive", "", in, in, [](GameObject& o) { o.setActive(false); }},
      {"released outside", "", in, out, {}},
      {"pressed outside, released inside", "", out, in, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openJson(buttonScene(R"(, "onClick": [ { "target": "/Recorder", "component": "ClickRecorder", "operation": "Hit" } ])" +
                         c.fields));
    // An empty function means nothing to prepare, and calling one would throw. The object is
    // switched off before the press, not while it is held.
    if (c.before) c.before(find("Canvas/Go"));
    pointerDown(c.down);
    // Frames run between press, move and release so that the UI meets them one after another, as
    // with a real finger.
    frames();
    Input::current().feedPointerMove(c.up);
    frames();
    pointerUp(c.up);
    frames();
    EXPECT_TRUE(recorder().calls.empty());
  }
}

TEST_F(UiTest, AHeldButtonLooksPressedAndClaimsThePress) {
  start(192, 108);
  openJson(buttonScene(""));
  Color before = pixel(96, 54);
  EXPECT_TRUE(sameColor(kWhite, pixel(66, 54)));
  // The handler's answer decides who gets a press: true claims it for the UI, false passes it on.
  EXPECT_FALSE(Input::current().uiPressHandler()({20, 20}));  // nothing there: the world gets it
  pointerDown({96, 54});
  frames();
  EXPECT_EQ(ui_->pressedButton(), find("Canvas/Go").getComponent<Button>());
  Color held = pixel(96, 54);
  EXPECT_LT(held.r, before.r - 0.1f);
  // Column 66 is the button's leftmost one, white at rest, so even a slight shrink uncovers the
  // background there.
  EXPECT_TRUE(sameColor(kBlack, pixel(66, 54)));  // a little smaller, too: the edge moved in
  pointerUp({96, 54});
  frames();
  EXPECT_TRUE(sameColor(before, pixel(96, 54)));
  EXPECT_EQ(ui_->pressedButton(), nullptr);
}

TEST_F(UiTest, TheTopmostButtonTakesThePress) {
  start(192, 108);
  // Left open after `"argument":` so that each button can add its own number and the closing
  // brackets; the number in "Add 1" or "Add 2" then tells which button was clicked.
  const std::string hit = R"(, "onClick": [ { "target": "/Recorder", "component": "ClickRecorder", "operation": "Add", "argument": )";
  auto scene = [&](const std::string& topFields) {
    return buttonScene(hit + "1 } ]", R"(, { "name": "Over", "components": [ )" +
                                          rect(R"("anchoredPosition": [300, 0], "sizeDelta": [600, 300])") +
                                          R"(, { "type": "Image" }, { "type": "Button" )" + hit + "2 } ]" + topFields +
                                          " } ] }");
  };
  openJson(scene(""));
  // The upper button is moved 30 pixels right and covers x 96 to 156, the lower one 66 to 126.
  // They overlap from 96 to 126, and 70 lies on the lower one alone.
  tap({110, 54});  // where both are
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Add 2"}));
  tap({70, 54});  // only the first
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Add 2", "Add 1"}));

  // A top button that is not interactable lets the press through to the world, not to the one below.
  openJson(scene(R"(, "interactable": false)"));
  EXPECT_FALSE(Input::current().uiPressHandler()({110, 54}));
  tap({110, 54});
  EXPECT_TRUE(recorder().calls.empty());
}

TEST_F(UiTest, AFailingBindingIsLoggedAndTheRestStillRun) {
  start(192, 108);
  openJson(buttonScene(R"(, "onClick": [
      { "target": "/Recorder", "component": "ClickRecorder", "operation": "Boom" },
      { "target": "/Recorder", "component": "ClickRecorder", "operation": "Hit" } ])"));
  bool listened = false;
  find("Canvas/Go").getComponent<Button>()->addListener([&] { listened = true; });
  tap(centre("Canvas/Go"));
  // The binding that throws comes first, so "Hit" in the list shows that the failure was caught
  // for that binding alone and did not end the click.
  EXPECT_EQ(recorder().calls, (std::vector<std::string>{"Hit"}));
  EXPECT_TRUE(listened);
  EXPECT_TRUE(logged("the recorder blew up"));
}

TEST_F(UiTest, ABadBindingIsASceneErrorNamingWhatIsWrong) {
  start(64, 36);
  struct Case {
    std::string binding;
    std::string message;
  };
  // Bindings are checked while the scene loads, so a mistake shows without anyone pressing the
  // button. Arguments must fit exactly: 2.5 is refused for an int instead of being cut to 2, a
  // missing string is an error, and so is an argument nobody takes.
  const Case cases[] = {
      {R"({ "target": "/Recorder", "component": "Nobody", "operation": "Hit" })", "no component class `Nobody`"},
      {R"({ "target": "/Recorder", "component": "ClickRecorder", "operation": "Jump" })", "`ClickRecorder` has no operation `Jump`"},
      {R"({ "target": "/Recorder", "component": "ClickRecorder", "operation": "Add", "argument": "three" })", "takes an int"},
      {R"({ "target": "/Recorder", "component": "ClickRecorder", "operation": "Add", "argument": 2.5 })", "takes an int"},
      {R"({ "target": "/Recorder", "component": "ClickRecorder", "operation": "Hit", "argument": 1 })", "takes no argument"},
      {R"({ "target": "/Recorder", "component": "ClickRecorder", "operation": "Name" })", "takes a string"},
      {R"({ "target": "/Cam", "component": "ClickRecorder", "operation": "Hit" })", "/Cam has no ClickRecorder"},
      {R"({ "target": "/Nowhere", "component": "ClickRecorder", "operation": "Hit" })", "/Nowhere"},
      {R"({ "component": "ClickRecorder", "operation": "Hit" })", "`target` must be"},
      {R"({ "target": "/Recorder", "component": "ClickRecorder", "operation": "Hit", "arg": 1 })", "unknown key `arg`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    try {
      openJson(buttonScene(R"(, "onClick": [ )" + c.binding + " ]"));
      // Not fatal, unlike FAIL(), so the remaining bindings are still tried.
      ADD_FAILURE() << "the scene loaded";
    } catch (const std::exception& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // Besides the cause, the message must name the button's path and the field, since a scene
      // can hold many buttons.
      EXPECT_NE(what.find("/Canvas/Go"), std::string::npos) << what;
      EXPECT_NE(what.find("onClick"), std::string::npos) << what;
    }
  }
}

TEST_F(UiTest, UiObjectsHaveTheirRectangleCentreAsScreenPoint) {
  start(192, 108);
  openJson(buttonScene(""));
  GameObject& go = find("Canvas/Go");
  ASSERT_TRUE(uiScreenPoint(go));
  EXPECT_NEAR(uiScreenPoint(go)->x, 96, 1e-3f);
  EXPECT_NEAR(uiScreenPoint(go)->y, 54, 1e-3f);
  // Scenario commands must aim at the same point as the UI itself, or a scripted tap could miss
  // the button.
  auto viaScenario = ScenarioCommands::screenPointOf(go);
  ASSERT_TRUE(viaScenario);
  EXPECT_NEAR(viaScenario->x, 96, 1e-3f);
  EXPECT_FALSE(uiScreenPoint(find("Recorder")));  // not under a canvas
}

}  // namespace
}  // namespace test
}  // namespace sg
