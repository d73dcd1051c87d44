// Screen UI on the headless platform: layout, pointer events, pager, ray casts, drawing.
#include "support/host_fixture.h"

#include "host/canvas.h"
#include "host/draw_list.h"
#include "host/event_system.h"
#include "host/graphic.h"
#include "host/grid_layout.h"
#include "host/log.h"
#include "host/selectable.h"
#include "host/snap_pager.h"
#include "host/text.h"

#include <string>
#include <vector>

namespace {

using namespace host;

// A 540x960 screen shows the 1080x1920 reference canvas at half size.
class UiTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then one frame, then the canvas. Box uses this canvas as its
    // default parent, so tests that call it need this set-up to have run.
    HostTest::SetUp();
    Frames(1);
    canvas = CreateCanvas();
  }
  // A UI object of a size, centred on an anchored position from the canvas centre.
  GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    // With no parent given the box goes straight on the test canvas. With one, the position counts
    // from the parent's centre, still in canvas units: a box at {0, 0} inside a mask centred at y
    // 500 is itself centred at y 500.
    GameObject* g = CreateUiObject(name, parent ? parent : &canvas->GetTransform());
    auto& rt = *g->GetComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return g;
  }
  // Screen pixels (bottom-left origin) of a canvas point given from the canvas centre.
  static Vector2 Screen(Vector2 canvasFromCentre) { return Vector2(270.f, 480.f) + canvasFromCentre * 0.5f; }

  // Set anew in SetUp; a raw pointer that the fixture never deletes.
  Canvas* canvas = nullptr;
};

// ---- layout ----

TEST_F(UiTest, CanvasScalesFromTheReferenceByWidth) {
  // The width decides the scale: 540 / 1080 = 0.5, and 960 / 0.5 gives the height of 1920. At 1080
  // pixels wide the scale becomes 1, so the extra window height shows up as extra canvas height.
  EXPECT_EQ(canvas->Size(), Vector2(1080.f, 1920.f));
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  platform->SetWindowSize(1080, 2340);
  Frames(1);
  EXPECT_EQ(canvas->Size(), Vector2(1080.f, 2340.f));
  // At 1 the height decides instead: the scale is 2340 / 1920 = 1.21875, so the height returns to
  // 1920 and the width is what gives way.
  canvas->SetMatchWidthOrHeight(1.f);
  Frames(1);
  EXPECT_NEAR(canvas->Size().y, 1920.f, 1e-3f);
}

TEST_F(UiTest, ExpandKeepsTheWholeReferenceOnScreen) {
  canvas->SetExpand(true);
  struct Case {
    int w, h;
    Vector2 size;  // canvas units
  };
  // The expected sizes follow from the smaller of w / 1080 and h / 1920. For 768x1024 these are
  // 0.711 and 0.533, so the canvas is 768 / 0.533 = 1440 wide and 1920 high. The last row works
  // out at about 1439.3 wide, which is why the checks allow half a unit.
  const Case cases[] = {
      {540, 960, {1080.f, 1920.f}},    // the reference's shape
      {540, 1170, {1080.f, 2340.f}},   // taller: the width fits, extra height
      {768, 1024, {1440.f, 1920.f}},   // 3:4 tablet: the height fits, extra width
      {2048, 2732, {1439.25f, 1920.f}},
  };
  for (const Case& c : cases) {
    platform->SetWindowSize(c.w, c.h);
    // The canvas size is read only after a frame has run with the new window size.
    Frames(1);
    EXPECT_NEAR(canvas->Size().x, c.size.x, 0.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->Size().y, c.size.y, 0.5f) << c.w << "x" << c.h;
  }
}

TEST_F(UiTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Vector2 screenMin, screenMax;  // expected bottom-left and top-right in pixels
  };
  // Pixels are canvas units times 0.5. In the second row the top-left corner lies at (20, 1880)
  // units, so it lands at (10, 940) pixels and the 100-unit box reaches down to 890. In the third
  // row sizeDelta adds to the anchored span: 1080 - 100 = 980 units, from 50 to 1030, which is 25
  // to 515 pixels.
  const Case cases[] = {
      // Centred box.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}, {220.f, 455.f}, {320.f, 505.f}},
      // Pinned to the top-left corner by its own top-left.
      {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {20.f, -40.f}, {100.f, 100.f}, {10.f, 890.f}, {60.f, 940.f}},
      // Stretched across the width, 100 high at the bottom, inset 50 on each side.
      {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {-100.f, 100.f}, {25.f, 0.f}, {515.f, 50.f}},
  };
  for (const Case& c : cases) {
    GameObject* g = CreateUiObject("box", &canvas->GetTransform());
    auto& rt = *g->GetComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.pos);
    // Corner 0 is the bottom left and corner 2 the one diagonally opposite, so these two fix the
    // whole rectangle.
    const auto corners = rt.WorldCorners();
    EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, c.screenMax.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, c.screenMax.y, 1e-3f);
  }
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
  auto& rt = *Box("b", {10.f, 20.f}, {50.f, 50.f})->GetComponent<RectTransform>();
  // On this canvas world positions are screen pixels, so a move made in world space has to be
  // divided by the scale factor before it shows in the anchored position: 10 + 5 / 0.5 = 20. The y
  // value must come through unchanged.
  const Vector3 p = rt.GetTransform().Position();
  rt.GetTransform().SetPosition(p + Vector3(5.f, 0.f, 0.f));  // 5 pixels = 10 canvas units
  Frames(1);
  EXPECT_NEAR(rt.AnchoredPosition().x, 20.f, 1e-3f);
  EXPECT_NEAR(rt.AnchoredPosition().y, 20.f, 1e-3f);
}

TEST_F(UiTest, ScreenAndRectangleConversionsAgree) {
  auto& a = *Box("a", {-300.f, 400.f}, {100.f, 100.f})->GetComponent<RectTransform>();
  auto& b = *Box("b", {200.f, -100.f}, {300.f, 300.f})->GetComponent<RectTransform>();
  // Where on b's rectangle a's pivot sits; moving b's anchored position by it puts b over a.
  Vector2 local;
  // The null camera stands for a canvas drawn straight to the screen. The result is measured from
  // b's pivot in canvas units: (-300, 400) - (200, -100) = (-500, 500). The assertion ends the
  // test before a failed conversion could leave local in use.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(b, WorldToScreenPoint(nullptr, a.GetTransform().Position()), nullptr, local));
  EXPECT_NEAR(local.x, -500.f, 1e-3f);
  EXPECT_NEAR(local.y, 500.f, 1e-3f);
  b.SetAnchoredPosition(b.AnchoredPosition() + local);
  EXPECT_NEAR(glm::length(b.GetTransform().Position() - a.GetTransform().Position()), 0.f, 1e-3f);
  // The box a covers y 350 to 450 in canvas units, so its centre is inside and 460 is just above
  // its top edge.
  EXPECT_TRUE(RectangleContainsScreenPoint(a, Screen({-300.f, 400.f}), nullptr));
  EXPECT_FALSE(RectangleContainsScreenPoint(a, Screen({-300.f, 460.f}), nullptr));
}

TEST_F(UiTest, GridPlacesCellsRowByRowInsideThePadding) {
  GameObject* grid = Box("grid", {0.f, 0.f}, {1080.f, 800.f});
  auto* layout = grid->AddComponent<GridLayout>();
  // The first two values take 20 units off the width available to the columns; the third pushes
  // the first row down by 30.
  layout->SetPadding({10, 10, 30, 0});
  layout->SetSpacing({20.f, 40.f});
  layout->SetCellSize({300.f, 200.f});
  std::vector<RectTransform*> cells;
  // Cells start at 1x1 so that the final size check proves the layout, not Box, set their size.
  for (int i = 0; i < 4; ++i) cells.push_back(Box("cell", {}, {1.f, 1.f}, &grid->GetTransform())->GetComponent<RectTransform>());
  Frames(1);
  // One spacing is added to the inner width because the last column needs no gap after it. 1080 /
  // 320 = 3.375, so three columns fit and the fourth cell starts a second row.
  EXPECT_EQ(layout->Columns(), 3);  // floor((1060 + 20) / 320)
  const Vector2 origin{-540.f, 400.f};  // the grid's top-left
  // A cell's local position is its centre, so half a cell (150 left, 100 up) leads to its top-left
  // corner, given here relative to the grid's own. The y values are negative because y points up.
  auto topLeft = [&](RectTransform* c) {
    const Vector3 p = c->GetTransform().LocalPosition();
    return Vector2(p.x, p.y) - origin + Vector2(-150.f, 100.f);
  };
  // Cell 1 starts at 10 + 300 + 20 = 330. Cell 3 is first in the second row, at -(30 + 200 + 40) =
  // -270.
  EXPECT_EQ(topLeft(cells[0]), Vector2(10.f, -30.f));
  EXPECT_EQ(topLeft(cells[1]), Vector2(330.f, -30.f));
  EXPECT_EQ(topLeft(cells[3]), Vector2(10.f, -270.f));
  EXPECT_EQ(cells[2]->GetRect().size, Vector2(300.f, 200.f));
}

// ---- pointer events ----

TEST_F(UiTest, ButtonClickRunsPersistentThenRuntimeListeners) {
  GameObject* g = Box("button", {0.f, 0.f}, {200.f, 100.f});
  // The image is the graphic that pointer ray casts find; the button itself only reacts to the
  // events.
  g->AddComponent<Image>();
  auto* button = g->AddComponent<Button>();
  std::vector<std::string> calls;
  // The two listener kinds run in a fixed order, persistent before runtime, and only the runtime
  // kind returns an id used here for removal.
  button->OnClick().AddPersistentListener([&] { calls.push_back("built"); });
  const auto id = button->OnClick().AddListener([&] { calls.push_back("code"); });
  platform->QueueClick(Screen({0.f, 0.f}));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "code"}));

  // Both ways of removing are tried: "code" goes by its id, while "other" goes with the bulk
  // removal. That removal spares persistent listeners, so "built" is the one call left.
  button->OnClick().RemoveListener(id);
  button->OnClick().AddListener([&] { calls.push_back("other"); });
  button->OnClick().RemoveAllListeners();
  calls.clear();
  // The button reaches 100 units sideways and 50 up from its centre, so this point near a corner
  // is still on it.
  platform->QueueClick(Screen({90.f, 40.f}));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"built"}));

  calls.clear();
  button->SetInteractable(false);
  platform->QueueClick(Screen({0.f, 0.f}));
  Frames(2);
  // Made interactable again before the next click, so that the miss at y 200 is down to position
  // alone.
  button->SetInteractable(true);
  platform->QueueClick(Screen({0.f, 200.f}));  // outside
  Frames(2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiTest, PressOnButtonReleasedElsewhereIsNoClick) {
  GameObject* g = Box("button", {0.f, 0.f}, {200.f, 100.f});
  g->AddComponent<Image>();
  int clicks = 0;
  g->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
  // The two frames are built by hand because press and release must happen at different places.
  // The release at y 400 is far above the button's top edge at 50.
  InputFrame down;
  down.mousePosition = Screen({0.f, 0.f});
  // The frame in which the button goes down carries both flags: pressed for the change, held for
  // the state.
  down.mousePressed[0] = down.mouseHeld[0] = true;
  InputFrame up;
  up.mousePosition = Screen({0.f, 400.f});
  up.mouseReleased[0] = true;
  platform->QueueFrame(down);
  platform->QueueFrame(up);
  Frames(2);
  EXPECT_EQ(clicks, 0);
}

// Records the order of pointer events and the total drag movement. Runs of drag events collapse
// into one entry, so the expected list doesn't depend on how many frames a swipe takes.
struct PointerLog : Component, PointerDownHandler, PointerUpHandler, BeginDragHandler, DragHandler, EndDragHandler {
  std::vector<std::string> events;
  Vector2 dragged{0.f};
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    // Reading the last entry needs a non-empty list; the down and begin events recorded before a
    // drag see to that.
    if (events.back() != "drag") events.push_back("drag");
    dragged += e.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(UiTest, DragOnAnInvisibleHitAreaReportsItsMovement) {
  GameObject* area = Box("area", {0.f, 0.f}, {600.f, 600.f});
  area->AddComponent<HitArea>();
  auto* log = area->AddComponent<PointerLog>();
  // The swipe covers 200 by 40 canvas units, which is 100 by 20 pixels. Event deltas are in
  // pixels, and their sum must equal the whole distance, with no movement lost before the drag
  // begins.
  platform->QueueSwipe(Screen({-100.f, 0.f}), Screen({100.f, 40.f}), 5);
  Frames(8);
  // The release is reported before the end of the drag, so an up handler can't assume that the
  // drag has already been closed.
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  EXPECT_NEAR(log->dragged.x, 100.f, 1e-3f);  // pixels
  EXPECT_NEAR(log->dragged.y, 20.f, 1e-3f);
  // It draws nothing.
  EXPECT_TRUE(DrawList::Screen().Quads().empty());
}

TEST_F(UiTest, SliderFollowsThePointerAndReportsRelease) {
  GameObject* g = Box("slider", {0.f, 0.f}, {400.f, 40.f});
  g->AddComponent<Image>();
  auto* slider = g->AddComponent<Slider>();
  GameObject* fill = Box("fill", {}, {0.f, 0.f}, &g->GetTransform());
  // The fill starts with no size of its own; the slider shows its value by moving the fill's right
  // anchor.
  slider->SetFillRect(fill->GetComponent<RectTransform>());
  std::vector<float> changes, ups;
  slider->OnValueChanged().AddListener([&](float v) { changes.push_back(v); });
  slider->OnPointerUpEvent().AddListener([&](float v) { ups.push_back(v); });
  // The slider runs from -200 to 200, so x 100 gives (100 + 200) / 400 = 0.75. The swipe ends at
  // 300, beyond the right edge, and the value is held at 1.
  platform->QueueSwipe(Screen({100.f, 0.f}), Screen({300.f, 0.f}), 2);  // 75%, then past the end
  Frames(5);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_NEAR(changes.front(), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(slider->Value(), 1.f);
  // Release is reported once, with the final value, however many changes came before it.
  EXPECT_EQ(ups, (std::vector<float>{1.f}));
  EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->AnchorMax().x, 1.f);
  // A value that is not a number is ignored and leaves the last good value in place.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->Value(), 1.f);
}

TEST_F(UiTest, EverySliderDrawsATrackAFillUpToItsValueAndAKnob) {
  GameObject* g = Box("slider", {0.f, 0.f}, {400.f, 40.f});
  // No image and no fill are supplied here, so the slider has to build its own parts; the
  // assertions stop the test before a missing one is used.
  auto* slider = g->AddComponent<Slider>();
  ASSERT_NE(slider->TrackImage(), nullptr);
  ASSERT_NE(slider->FillImage(), nullptr);
  ASSERT_NE(slider->KnobImage(), nullptr);
  auto screen = [](Image* part) {
    const auto c = part->GetRectTransform().WorldCorners();
    return Rect{Vector2(c[0]), Vector2(c[2] - c[0])};
  };
  // The slider's full box in pixels: 400 by 40 units become 200 by 20, with its bottom left at
  // (170, 470).
  const Rect whole{{Screen({-200.f, -20.f})}, {200.f, 20.f}};
  for (float v : {0.f, 0.25f, 1.f}) {
    slider->SetValue(v);
    Frames(1);
    const Rect track = screen(slider->TrackImage()), fill = screen(slider->FillImage()), knob = screen(slider->KnobImage());
    // The knob is a circle of the slider's height whose centre travels from one end of the
    // track to the other; the fill reaches the knob's centre; all of it stays in the box.
    EXPECT_NEAR(knob.size.x, 20.f, 1e-3f) << v;
    // The knob is 20 pixels wide and stays inside the box, so its centre has 200 - 20 = 180 pixels
    // of travel, starting 10 in. At 0.25 it is at 170 + 10 + 45 = 225.
    EXPECT_NEAR(knob.Center().x, whole.min.x + 10.f + v * 180.f, 1e-3f) << v;
    EXPECT_NEAR(fill.min.x, track.min.x, 1e-3f) << v;
    // The fill runs half a track height past the knob's centre. The track is lower than the knob,
    // so that end stays hidden beneath it.
    EXPECT_NEAR(fill.Max().x, knob.Center().x + track.size.y * 0.5f, 1e-3f) << v;
    EXPECT_LT(track.size.y, knob.size.y) << v;
    for (const Rect& r : {track, fill, knob}) {
      EXPECT_GE(r.min.x, whole.min.x - 1e-3f) << v;
      EXPECT_LE(r.Max().x, whole.Max().x + 1e-3f) << v;
    }
  }
  // Parts draw under the knob: track, fill, knob in that order; the slider takes the pointer.
  EXPECT_NE(g->GetComponent<HitArea>(), nullptr);
  EXPECT_EQ(slider->TargetGraphic(), slider->KnobImage());
}

// ---- pager ----

class PagerTest : public UiTest {
 protected:
  // Builds a view 1080 units wide holding three pages, with a button on the first and a row of
  // three indicators below. Pages get no size or place here: the tests expect the pager to set
  // them side by side, one view width apart.
  void SetUp() override {
    UiTest::SetUp();
    GameObject* view = Box("pager", {0.f, 0.f}, {1080.f, 800.f});
    pager = view->AddComponent<SnapPager>();
    GameObject* content = CreateUiObject("content", &view->GetTransform());
    for (int i = 0; i < 3; ++i) {
      GameObject* page = CreateUiObject("page", &content->GetTransform());
      page->AddComponent<Image>();
    }
    // A button on the first page.
    GameObject* b = Box("button", {0.f, 0.f}, {200.f, 200.f}, content->GetTransform().GetChild(0));
    b->AddComponent<Image>();
    b->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
    GameObject* dots = Box("dots", {0.f, -600.f}, {300.f, 50.f});
    indicators = dots->AddComponent<PageIndicatorGroup>();
    // The dots sit at x -100, 0 and 100 on a parent at y -600, so the third is at (100, -600) on
    // the canvas, where a test later clicks it. Toggle is reached through the image's object
    // because AddComponent returns the component.
    for (int i = 0; i < 3; ++i) Box("dot", {-100.f + 100.f * static_cast<float>(i), 0.f}, {50.f, 50.f}, &dots->GetTransform())
                                    ->AddComponent<Image>()
                                    ->GetGameObject()
                                    .AddComponent<Toggle>();
    // Bound after the toggles exist. The link works both ways: turning a page switches the
    // toggles, and clicking a toggle turns the page.
    indicators->Bind(pager);
    // Showing the first page in the frame below is not reported as a change, so the tests can
    // expect this list to hold only the page turns they cause.
    pager->OnPageChanged().AddListener([this](int p) { changes.push_back(p); });
    Frames(1);
  }
  // At rest this is minus the page number times the 1080-unit page width.
  float ContentX() const { return pager->Content()->AnchoredPosition().x; }

  SnapPager* pager = nullptr;
  PageIndicatorGroup* indicators = nullptr;
  int clicks = 0;
  std::vector<int> changes;
};

TEST_F(PagerTest, SwipeTurnsThePageAndSettles) {
  EXPECT_EQ(pager->PageCount(), 3);
  EXPECT_TRUE(indicators->Indicators()[0]->IsOn());
  // A swipe to the left starting on the button: the page turns, the button is not clicked.
  platform->QueueSwipe(Screen({0.f, 0.f}), Screen({-300.f, 0.f}), 6);
  // Long enough for the swipe and its release but not for the scroll to finish. The page number,
  // the report and the indicators have changed by now; the position is checked after the longer
  // wait below.
  Frames(8);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(indicators->CurrentPage(), 1);
  EXPECT_FALSE(indicators->Indicators()[0]->IsOn());
  EXPECT_TRUE(indicators->Indicators()[1]->IsOn());
  Frames(120);
  EXPECT_TRUE(pager->IsSettled());
  EXPECT_NEAR(ContentX(), -1080.f, 1e-3f);
  // A small drag snaps back.
  platform->QueueSwipe(Screen({0.f, 0.f}), Screen({60.f, 0.f}), 3);
  // The drag covers 60 of 1080 units, too little to turn the page, so the content returns to where
  // page 1 rests.
  Frames(120);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_NEAR(ContentX(), -1080.f, 1e-3f);
}

TEST_F(PagerTest, MoveToPageChangesAtOnceAndScrollsAfter) {
  // The page number changes inside the call, while the content takes later frames to travel. After
  // one frame it must therefore lie strictly between the start at 0 and the goal at -2 * 1080 =
  // -2160.
  pager->GoToPage(2);
  EXPECT_EQ(pager->CurrentPage(), 2);
  Frames(1);
  EXPECT_GT(ContentX(), -2160.f);
  EXPECT_LT(ContentX(), 0.f);
  Frames(120);
  EXPECT_NEAR(ContentX(), -2160.f, 1e-3f);
  pager->GoToPage(7);  // clamped
  EXPECT_EQ(pager->CurrentPage(), 2);
  // Unlike GoToPage this places the content at once, so the position is checked without running a
  // frame.
  pager->SetStartingPage(0);
  EXPECT_NEAR(ContentX(), 0.f, 1e-3f);
  // Clicking an indicator moves there.
  platform->QueueClick(Screen({100.f, -600.f}));
  Frames(2);
  EXPECT_EQ(pager->CurrentPage(), 2);
  // The 2 is from GoToPage(2), the 0 from SetStartingPage and the last 2 from the indicator. The
  // clamped GoToPage(7) adds nothing because page 2 was already current.
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));
  // The button on page 0 is clickable only while its page shows.
  pager->SetStartingPage(0);
  platform->QueueClick(Screen({0.f, 0.f}));
  Frames(2);
  EXPECT_EQ(clicks, 1);
  // With page 1 showing, the button's centre moves to x -1080 and it spans -1180 to -980, wholly
  // left of the view's edge at -540.
  pager->SetStartingPage(1);
  Frames(1);
  platform->QueueClick(Screen({-540.f + 40.f, 0.f}));  // left edge of the view: page 0 is off-screen
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

// ---- ray casts ----

TEST_F(UiTest, RaycastReturnsEveryHitTopMostFirstWithLayersAndTags) {
  // All the boxes overlap at (10, 10), so only stacking decides the order: the canvas with the
  // higher sorting order first, then later siblings over earlier ones, then children over their
  // parent.
  GameObject* back = Box("back", {0.f, 0.f}, {600.f, 600.f});
  back->AddComponent<Image>();
  back->SetTag("Panel");
  GameObject* child = Box("child", {0.f, 0.f}, {300.f, 300.f}, &back->GetTransform());
  child->AddComponent<Image>();
  GameObject* front = Box("front", {50.f, 0.f}, {300.f, 300.f});
  front->AddComponent<Image>();
  // Created last on its canvas, so it would come before "front" if it took ray casts.
  GameObject* ignored = Box("ignored", {0.f, 0.f}, {300.f, 300.f});
  ignored->AddComponent<Image>()->SetRaycastTarget(false);
  Canvas* popup = CreateCanvas("popup");
  popup->SetSortingOrder(5);
  GameObject* top = CreateUiObject("top", &popup->GetTransform());
  top->GetComponent<RectTransform>()->SetSizeDelta({100.f, 100.f});
  top->AddComponent<HitArea>();
  top->SetLayer(8);
  Frames(1);

  auto names = [](const std::vector<UiRaycastResult>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject->Name());
    return out;
  };
  const auto hits = EventSystem::RaycastAll(Screen({10.f, 10.f}));
  EXPECT_EQ(names(hits), (std::vector<std::string>{"top", "front", "child", "back"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].layer, 8);
  EXPECT_EQ(hits[1].layer, kUiLayer);
  EXPECT_EQ(hits[3].tag, "Panel");
  // At x -200 only "back", which reaches -300, is under the point; "child" ends at -150 and
  // "front" at -100.
  EXPECT_EQ(names(EventSystem::RaycastAll(Screen({-200.f, 0.f}))), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(EventSystem::RaycastAll(Screen({0.f, 500.f})).empty());
  // Inactive objects and disabled graphics are not hit.
  front->SetActive(false);
  // No frame runs between these changes and the ray cast, so both must take effect immediately.
  top->GetComponent<HitArea>()->SetEnabled(false);
  EXPECT_EQ(names(EventSystem::RaycastAll(Screen({10.f, 10.f}))), (std::vector<std::string>{"child", "back"}));
}

TEST_F(UiTest, WorldCanvasIsHitThroughItsCameraBehindOverlays) {
  Canvas* world = CreateCanvas("world", CanvasMode::WorldSpace);
  world->GetComponent<RectTransform>()->SetSizeDelta({2.f, 2.f});
  world->GetTransform().SetPosition({0.f, 0.f, 10.f});
  UiCamera cam;
  // A glm view space looks down its negative z axis. Flipping z turns points ahead on world +z,
  // such as the canvas at z 10, into visible ones.
  cam.view = glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f));  // at the origin looking along +z
  cam.projection = glm::perspective(glm::radians(60.f), 540.f / 960.f, 0.1f, 100.f);
  world->SetCamera(cam);
  GameObject* panel = CreateUiObject("panel", &world->GetTransform());
  panel->GetComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>();
  GameObject* over = Box("over", {0.f, 0.f}, {100.f, 100.f});
  over->AddComponent<Image>();
  Frames(1);
  Vector2 centre;
  ASSERT_TRUE(WorldToScreenPoint(&cam, world->GetTransform().Position(), centre));
  EXPECT_NEAR(centre.x, 270.f, 1e-2f);
  EXPECT_NEAR(centre.y, 480.f, 1e-2f);
  // The overlay comes first whatever the depth of the world panel. The panel's distance is the 10
  // units from the camera at the origin, as the ray runs straight through the centre.
  const auto hits = EventSystem::RaycastAll(centre);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->Name(), "over");
  EXPECT_EQ(hits[1].gameObject->Name(), "panel");
  EXPECT_NEAR(hits[1].distance, 10.f, 1e-3f);
  // The world panel is drawn first (under the overlay).
  const auto& quads = DrawList::Screen().Quads();
  ASSERT_EQ(quads.size(), 2u);
  // The overlay box is 50 pixels wide. The panel's 2 units, seen at distance 10 with a 60 degree
  // view, cover about 166, so the width tells which quad was drawn first.
  EXPECT_GT(quads[0].corners[1].x - quads[0].corners[0].x, 50.f);
  // Without a camera the world canvas can't be ray cast, which leaves only the overlay box.
  world->ClearCamera();
  EXPECT_EQ(EventSystem::RaycastAll(centre).size(), 1u);
}

// ---- drawing ----

TEST_F(UiTest, ImagesBecomeScreenQuadsClippedByMasks) {
  auto tex = std::make_shared<Texture>();
  tex->width = 64;
  tex->height = 32;
  tex->rgba.assign(64 * 32 * 4, 255);
  // The sprite is the right half of the 64x32 texture, so u should run from 32 / 64 = 0.5 to 1 and
  // v over the full height.
  auto sprite = std::make_shared<Sprite>(Sprite{tex, Rect{{32.f, 0.f}, {32.f, 32.f}}});
  GameObject* g = Box("img", {0.f, 0.f}, {200.f, 100.f});
  auto* img = g->AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetColor({1.f, 0.f, 0.f, 0.5f});
  GameObject* mask = Box("mask", {0.f, 500.f}, {100.f, 100.f});
  mask->AddComponent<RectMask>();
  // The child is much larger than its mask, so both its drawing and its hit area must be cut down.
  Box("inner", {0.f, 0.f}, {400.f, 400.f}, &mask->GetTransform())->AddComponent<Image>();
  GameObject* hidden = Box("hidden", {0.f, 0.f}, {10.f, 10.f});
  hidden->AddComponent<Image>()->SetAlpha(0.f);
  Frames(1);
  const auto& quads = DrawList::Screen().Quads();
  // Only the sprite and the masked child draw. The mask has no picture of its own, and the image
  // with zero alpha produces no quad.
  ASSERT_EQ(quads.size(), 2u);
  const DrawQuad& q = quads[0];
  // Top-left origin on screen: the box spans x 220..320, y 455..505.
  EXPECT_EQ(q.corners[0], Vector2(220.f, 455.f));
  EXPECT_EQ(q.corners[2], Vector2(320.f, 505.f));
  EXPECT_EQ(q.uv[0], Vector2(0.5f, 0.f));
  EXPECT_EQ(q.uv[2], Vector2(1.f, 1.f));
  EXPECT_EQ(q.color, Color(1.f, 0.f, 0.f, 0.5f));
  EXPECT_EQ(q.texture, tex);
  // An all-zero clip means the quad is not clipped.
  EXPECT_EQ(q.clip, Vector4(0.f));
  // The masked child is clipped to the mask's 50x50 pixels.
  EXPECT_EQ(quads[1].clip, Vector4(245.f, 205.f, 50.f, 50.f));
  // The mask covers y 450 to 550. The point at 540 hits the child alone, while 650 is within the
  // child's 300 to 700 but outside the mask.
  EXPECT_EQ(EventSystem::RaycastAll(Screen({0.f, 540.f})).size(), 1u);
  EXPECT_TRUE(EventSystem::RaycastAll(Screen({0.f, 650.f})).empty());  // on the child, outside the mask
}

// ---- text ----

class TextTest : public UiTest {
 protected:
  Text* MakeText(const std::string& s, Vector2 size, TextAlignment a, bool wrap = true) {
    GameObject* g = Box("text", {0.f, 0.f}, size);
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(40.f);
    t->SetAlignment(a);
    t->SetWrapping(wrap);
    t->SetText(s);
    return t;
  }
};

TEST_F(TextTest, BestFitShrinksAnOverlongTextIntoItsBoxAndNeverGrows) {
  struct Case {
    std::string text;
    Vector2 box;
    TextAlignment alignment;
    bool shrinks;
  };
  const Case cases[] = {
      {"0", {240.f, 100.f}, TextAlignment::Right, false},
      {"1234567", {240.f, 100.f}, TextAlignment::Right, true},
      {"9223372036854775807", {240.f, 100.f}, TextAlignment::Right, true},
      {"9223372036854775807", {240.f, 100.f}, TextAlignment::Center, true},
      {"TALL", {1000.f, 20.f}, TextAlignment::Center, true},  // too high, not too wide
      {"", {240.f, 100.f}, TextAlignment::Center, false},
  };
  for (const Case& c : cases) {
    // Wrapping is off, so a smaller size is the only way for a long text to fit.
    Text* t = MakeText(c.text, c.box, c.alignment, false);
    t->SetFontSize(68.f);
    t->SetBestFit(true);
    t->SetOutline(Color(0.f, 0.f, 0.f, 1.f), 3.f);
    const Rect box = t->GetRectTransform().GetRect();
    const Rect ink = t->InkBounds();
    EXPECT_EQ(t->LaidOutFontSize() < 68.f, c.shrinks) << c.text;
    EXPECT_GE(t->LaidOutFontSize(), Text::kMinBestFitSize) << c.text;
    // An empty text has no ink to compare with the box; it only has to keep its size.
    if (!c.text.empty()) {
      EXPECT_GE(ink.min.x, box.min.x - 0.01f) << c.text;
      EXPECT_LE(ink.Max().x, box.Max().x + 0.01f) << c.text;
      EXPECT_GE(ink.min.y, box.min.y - 0.01f) << c.text;
      EXPECT_LE(ink.Max().y, box.Max().y + 0.01f) << c.text;
    }
    if (c.shrinks) {
      // Shrinking must not overshoot: the ink has to fill over 85 percent of the box in at least
      // one direction. Taking the larger ratio covers both texts that are too wide and the one
      // that is too high.
      EXPECT_GT(std::max(ink.size.x / box.size.x, ink.size.y / box.size.y), 0.85f) << c.text << " fills its box";
    }
    // Without best fit the same text keeps its size and pokes out.
    t->SetBestFit(false);
    EXPECT_FLOAT_EQ(t->LaidOutFontSize(), 68.f);
    // Removed so that texts from earlier cases don't pile up on the canvas.
    Destroy(&t->GetGameObject());
  }
}

TEST_F(TextTest, AnOutlineDrawsBehindTheGlyphsAndFadesWithTheText) {
  Text* t = MakeText("AB", {400.f, 100.f}, TextAlignment::Center, false);
  t->SetColor({0.f, 1.f, 0.f, 0.5f});
  Frames(1);
  // Kept as a number because the draw list is filled afresh by the next frame.
  const std::size_t plain = DrawList::Screen().Quads().size();
  t->SetOutline(Color(0.f, 0.f, 0.f, 0.8f), 4.f);
  Frames(1);
  const auto& quads = DrawList::Screen().Quads();
  // With two plain quads this makes 18: sixteen outline copies, then the two glyphs. The outline's
  // alpha is 0.8 * 0.5 = 0.4, so it fades along with the text.
  ASSERT_EQ(quads.size(), plain * 9) << "eight outline copies per glyph";
  // Outline first (every copy in the edge colour, its alpha times the text's), glyphs last.
  for (std::size_t i = 0; i < plain * 8; ++i) EXPECT_EQ(quads[i].color, Color(0.f, 0.f, 0.f, 0.4f)) << i;
  for (std::size_t i = plain * 8; i < quads.size(); ++i) EXPECT_EQ(quads[i].color, Color(0.f, 1.f, 0.f, 0.5f)) << i;
}

TEST_F(TextTest, InlineSpriteTagsBecomeIconsInTheLine) {
  ASSERT_NE(Font::Default(), nullptr);
  auto tex = std::make_shared<Texture>();
  tex->width = 64;
  tex->height = 32;
  tex->rgba.assign(64 * 32 * 4, 200);
  Text* t = MakeText("+5<sprite index=1 tint=1> You Need More <sprite=0>", {2000.f, 100.f}, TextAlignment::Left, false);
  // Two columns and one row cut the texture into two 32x32 cells, numbered 0 and 1 as used by the
  // tags.
  t->SetSprites(SpriteSheet::Grid(tex, 2, 1));
  t->SetColor({0.f, 1.f, 0.f, 1.f});
  const TextLayout& l = t->Layout();
  std::vector<const TextItem*> icons;
  // Ordinary characters have a negative sprite index, so this picks out the icons in text order.
  for (auto& item : l.items)
    if (item.spriteIndex >= 0) icons.push_back(&item);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->spriteIndex, 1);
  EXPECT_TRUE(icons[0]->tint);
  EXPECT_EQ(icons[1]->spriteIndex, 0);
  EXPECT_FALSE(icons[1]->tint);
  // The icon follows "+5" and the next character follows the icon.
  EXPECT_EQ(l.items[2].spriteIndex, 1);
  EXPECT_NEAR(l.items[2].penX, l.items[1].penX + l.items[1].advance, 1e-3f);
  EXPECT_NEAR(l.items[3].penX, l.items[2].penX + l.items[2].advance, 1e-3f);
  // The icon is a square of the font size (40) set a little apart from the "5" before it.
  EXPECT_FLOAT_EQ(icons[0]->box.size.x, 40.f);
  EXPECT_GT(icons[0]->box.min.x, l.items[1].box.Max().x + 2.f);
  EXPECT_LE(icons[0]->box.Max().x, l.items[2].penX + l.items[2].advance);
  // A whole tag takes up one item in the line. Each X stands for an icon, giving 19 items.
  EXPECT_EQ(l.items.size(), std::u32string(U"+5X You Need More X").size());

  Frames(1);
  std::vector<Color> iconColors;
  for (auto& q : DrawList::Screen().Quads())
    if (q.texture == tex) iconColors.push_back(q.color);
  // The tag with tint=1 takes the text's green; the other is drawn in white, which leaves the
  // texture's own colours alone.
  EXPECT_EQ(iconColors, (std::vector<Color>{{0.f, 1.f, 0.f, 1.f}, {1.f, 1.f, 1.f, 1.f}}));
}

TEST_F(TextTest, TagsThatAreNotSpritesShowAsWritten) {
  // Text that is not a sprite tag gives one run per character, so a rejected tag counts as many
  // runs as it has characters: 12 for "<sprite=abc>". An accepted tag is one run. Index 12 passes
  // because parsing knows no sheet, while the eight-digit number and the tag without an index are
  // left as text.
  const struct {
    const char* text;
    std::size_t runs;
    int sprites;
  } cases[] = {
      {"<sprite=3>", 1, 1},       {"<sprite index=12>", 1, 1}, {"<sprite=abc>", 12, 0},
      {"<b>x</b>", 8, 0},         {"<sprite", 7, 0},           {"<sprite=99999999>", 17, 0},
      {"a<sprite tint=1>", 16, 0},
  };
  for (const auto& c : cases) {
    const auto runs = ParseRichText(c.text);
    int sprites = 0;
    for (auto& r : runs) sprites += r.spriteIndex >= 0;
    EXPECT_EQ(runs.size(), c.runs) << c.text;
    EXPECT_EQ(sprites, c.sprites) << c.text;
  }
  // The second argument turns tags off, so even a valid one gives its 10 characters.
  EXPECT_EQ(ParseRichText("<sprite=1>", false).size(), 10u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
  ASSERT_NE(Font::Default(), nullptr);
  // Centred on the origin, so the middle alignment puts the line evenly around 0 in both
  // directions.
  const Rect rect{{-300.f, -100.f}, {600.f, 200.f}};
  struct Case {
    TextAlignment a;
    int column, row;
  };
  for (Case c : {Case{TextAlignment::TopLeft, 0, 0}, Case{TextAlignment::Center, 1, 1}, Case{TextAlignment::BottomRight, 2, 2}}) {
    const TextLayout l = LayoutText(*Font::Default(), "LEVEL 12", 40.f, rect, c.a, true);
    ASSERT_EQ(l.lineWidths.size(), 1u);
    const float w = l.lineWidths[0];
    const float left = l.items.front().penX;
    // For a line of width w the left edge is at the rectangle's left, at -w / 2 when centred, or
    // at 300 - w when flush right.
    const float expectedLeft = c.column == 0 ? -300.f : (c.column == 1 ? -w / 2.f : 300.f - w);
    EXPECT_NEAR(left, expectedLeft, 1e-3f);
    const float ascent = Font::Default()->Ascent() * Font::Scale(40.f);
    const float descent = Font::Default()->Descent() * Font::Scale(40.f);
    // Both font measures are signed offsets from the baseline with y pointing up, so they are
    // added. The line's height is the difference of the two results.
    const float lineTop = l.baselines[0] + ascent, lineBottom = l.baselines[0] + descent;
    const float expectedTop = c.row == 0 ? 100.f : (c.row == 1 ? (lineTop - lineBottom) / 2.f : -100.f + (lineTop - lineBottom));
    EXPECT_NEAR(lineTop, expectedTop, 1e-3f);
  }
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideLongWords) {
  Font& font = *Font::Default();
  const Rect rect{{0.f, 0.f}, {300.f, 400.f}};
  const TextLayout l = LayoutText(font, "one two three four five six", 40.f, rect, TextAlignment::TopLeft, true);
  // The lower bound matters: with a single line the width and line-start checks would prove little
  // about wrapping.
  ASSERT_GT(l.lineWidths.size(), 1u);
  for (float w : l.lineWidths) EXPECT_LE(w, 300.f);
  // Each line starts with a word, never with the space that broke it.
  int line = -1;
  // Starting from line -1 makes the very first item count as a line start too.
  for (auto& item : l.items)
    if (item.line != line) {
      line = item.line;
      EXPECT_NE(item.character, U' ');
      EXPECT_NEAR(item.penX, 0.f, 1e-3f);
    }
  const TextLayout unwrapped = LayoutText(font, "one two three four five six", 40.f, rect, TextAlignment::TopLeft, false);
  EXPECT_EQ(unwrapped.lineWidths.size(), 1u);
  const TextLayout broken = LayoutText(font, "line\nbreak", 40.f, rect, TextAlignment::TopLeft, false);
  EXPECT_EQ(broken.lineWidths.size(), 2u);
  // Y points up, so the first baseline is the higher one and the difference is positive.
  EXPECT_NEAR(broken.baselines[0] - broken.baselines[1], broken.lineHeight, 1e-3f);
  // Line ends written as "\r\n" break the same way and leave no stand-in glyph behind.
  const TextLayout crlf = LayoutText(font, "line\r\nbreak", 40.f, rect, TextAlignment::TopLeft, false);
  // Equal item counts show that the carriage return adds no item of its own.
  ASSERT_EQ(crlf.items.size(), broken.items.size());
  EXPECT_EQ(crlf.lineWidths, broken.lineWidths);
  // With no space to break at, the word itself has to be split to keep within 300.
  const TextLayout longWord = LayoutText(font, "WWWWWWWWWWWWWWWWWWWW", 40.f, rect, TextAlignment::TopLeft, true);
  EXPECT_GT(longWord.lineWidths.size(), 1u);
  for (float w : longWord.lineWidths) EXPECT_LE(w, 300.f);
  // Degenerate sizes give nothing rather than garbage; an unsized rectangle does not wrap.
  EXPECT_TRUE(LayoutText(font, "x", std::nanf(""), rect, TextAlignment::TopLeft, true).items.empty());
  EXPECT_EQ(LayoutText(font, "a b", 40.f, Rect{}, TextAlignment::TopLeft, true).lineWidths.size(), 1u);
}

TEST_F(TextTest, MissingSpriteIsSkippedWithAWarning) {
  // The capture starts before the text exists, so a warning raised at any point from here on is
  // counted.
  LogCapture capture;
  MakeText("You Need More <sprite=0>", {800.f, 100.f}, TextAlignment::Center);
  Frames(2);
  // No sprites are set on this text. Two frames still give one warning, so the message is not
  // repeated per frame, and the remaining characters are drawn as usual.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(DrawList::Screen().Quads().empty());
}

}  // namespace
