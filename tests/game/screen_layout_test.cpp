// The screens' layout on phone and tablet window sizes, measured from the laid-out rectangles:
// the elements of a panel must not overlap one another (nor the runner's head and year label
// where the scene shows through), every text's glyphs must stay inside its own box and its
// parent's, and the coin of every money counter keeps clear of the digits, for balances of
// 0, 1234567 and the largest the store can hold. The check runs headless at every size; a
// second test renders a few of the screens (set LUMENRUSH_SHOT_DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/game_ui.h"
#include "game/frame/config.h"
#include "game/frame/game_manager.h"
#include "game/game_setup.h"
#include "game/frame/general_manager.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "game/interface/gui_manager.h"
#include "game/interface/play_panel.h"
#include "game/interface/rateus_manager.h"
#include "game/interface/rateus_panel.h"
#include "game/levels/level_repository.h"
#include "game/levels/pack_level_service.h"
#include "game/services/haptic_test_screen.h"
#include "game/shop/shop_panel.h"
#include "host/application.h"
#include "host/camera.h"
#include "host/canvas.h"
#include "host/debug_console.h"
#include "host/font.h"
#include "host/graphic.h"
#include "host/input.h"
#include "host/preferences.h"
#include "host/random.h"
#include "host/remote_config.h"
#include "host/resources.h"
#include "host/runtime.h"
#include "host/text.h"
#include "host/text_mesh.h"
#include "platform/headless/headless_platform.h"
#include "ui_shot_fixture.h"

namespace {

using host::Rect;
using host::Vector2;
using host::Vector3;

struct ScreenSize {
  int w, h;
};
// The screenshot series' phone and tablet sizes, and three small windows.
const ScreenSize kSizes[] = {{1242, 2208}, {1242, 2688}, {2048, 2732}, {1080, 1920}, {540, 960}, {540, 1170}, {768, 1024}};
const std::int64_t kMoney[] = {0, 1234567, std::numeric_limits<std::int64_t>::max()};

// ---- rectangles on screen (pixels, y up) ----

std::optional<Rect> Union(std::optional<Rect> a, std::optional<Rect> b) {
  if (!a) return b;
  if (!b) return a;
  const Vector2 lo = glm::min(a->min, b->min), hi = glm::max(a->Max(), b->Max());
  return Rect{lo, hi - lo};
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
  const Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
  if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
  return Rect{lo, hi - lo};
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

// The screen box of a local rectangle of t (overlay canvases: world space is screen pixels).
Rect ToScreen(const host::Transform& t, const Rect& local) {
  std::optional<Rect> out;
  for (Vector2 c : {local.min, local.Max(), Vector2(local.min.x, local.Max().y), Vector2(local.Max().x, local.min.y)}) {
    const Vector3 p = t.TransformPoint(Vector3(c, 0.f));
    out = Union(out, Rect{Vector2(p), Vector2(0.f)});
  }
  return *out;
}

Rect ScreenRect(host::GameObject& g) {
  auto* rt = g.GetComponent<host::RectTransform>();
  return rt ? ToScreen(g.GetTransform(), rt->GetRect()) : Rect{};
}

std::string Str(const Rect& r) {
  std::ostringstream s;
  s << "[" << static_cast<int>(r.min.x) << "," << static_cast<int>(r.min.y) << " " << static_cast<int>(r.size.x) << "x"
    << static_cast<int>(r.size.y) << "]";
  return s.str();
}

// What a graphic draws, on screen; none for hit areas, empty texts and invisible images.
std::optional<Rect> Drawn(host::GameObject& g) {
  if (auto* text = g.GetComponent<host::Text>()) {
    if (!text->IsActiveAndEnabled() || text->DrawColor().a <= 0.f) return std::nullopt;
    const Rect ink = text->InkBounds();
    if (!(ink.size.x > 0.f)) return std::nullopt;
    return ToScreen(g.GetTransform(), ink);
  }
  auto* graphic = g.GetComponent<host::Graphic>();
  if (!graphic || !graphic->IsActiveAndEnabled() || dynamic_cast<host::HitArea*>(graphic)) return std::nullopt;
  if (graphic->DrawColor().a <= 0.01f) return std::nullopt;
  const Rect r = ScreenRect(g);
  if (!(r.size.x > 0.5f) || !(r.size.y > 0.5f)) return std::nullopt;
  return r;
}

// Everything an element draws (itself and its active children), clipped by masks below it.
std::optional<Rect> DrawnTree(host::GameObject& g, std::optional<Rect> clip = std::nullopt) {
  if (!g.ActiveInHierarchy()) return std::nullopt;
  if (g.GetComponent<host::RectMask>()) {
    const Rect mask = ScreenRect(g);
    clip = clip ? Intersect(*clip, mask) : std::optional<Rect>(mask);
    if (!clip) return std::nullopt;
  }
  std::optional<Rect> out = Drawn(g);
  if (out && clip) out = Intersect(*out, *clip);
  for (std::size_t i = 0; i < g.GetTransform().ChildCount(); ++i)
    out = Union(out, DrawnTree(g.GetTransform().GetChild(i)->GetGameObject(), clip));
  return out;
}

struct Element {
  std::string name;
  Rect box;
};

class Checker {
 public:
  std::vector<std::string> problems;
  std::string where;

  // Direct children of group that draw something, less the backdrops named in skip (and any
  // name ending in "Shadow").
  static std::vector<Element> Elements(host::Transform& group, const std::set<std::string>& skip) {
    std::vector<Element> out;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
      host::GameObject& child = group.GetChild(i)->GetGameObject();
      const std::string& name = child.Name();
      if (skip.count(name) || (name.size() >= 6 && name.compare(name.size() - 6, 6, "Shadow") == 0)) continue;
      if (auto box = DrawnTree(child)) out.push_back({name, *box});
    }
    return out;
  }

  // No two of the elements overlap by more than a pixel's sliver.
  void NoOverlaps(const std::vector<Element>& elements) {
    for (std::size_t a = 0; a < elements.size(); ++a)
      for (std::size_t b = a + 1; b < elements.size(); ++b)
        if (auto hit = Intersect(elements[a].box, elements[b].box); hit && hit->size.x > 1.f && hit->size.y > 1.f)
          problems.push_back(where + ": " + elements[a].name + " " + Str(elements[a].box) + " overlaps " +
                             elements[b].name + " " + Str(elements[b].box));
  }

  // Every active text under root stays inside its box and its parent's; every element stays
  // on the screen.
  // Texts a mask hides (a pager's other pages) are not checked.
  void TextsInBoxes(host::GameObject& root, Rect screen, std::optional<Rect> clip = std::nullopt) {
    if (!root.ActiveInHierarchy()) return;
    if (root.GetComponent<host::RectMask>()) {
      clip = clip ? Intersect(*clip, ScreenRect(root)) : std::optional<Rect>(ScreenRect(root));
      if (!clip) return;
    }
    if (auto* text = root.GetComponent<host::Text>(); text && text->IsActiveAndEnabled()) {
      auto ink = Drawn(root);
      if (ink && clip && !Intersect(*ink, *clip)) ink.reset();
      if (ink) {
        const Rect own = ScreenRect(root);
        host::Transform* parent = root.GetTransform().Parent();
        if (!Inside(*ink, own, 1.f))
          problems.push_back(where + ": text \"" + text->GetText() + "\" " + Str(*ink) + " leaves its box " + Str(own));
        else if (parent && parent->GetGameObject().GetComponent<host::RectTransform>() &&
                 !Inside(*ink, ScreenRect(parent->GetGameObject()), 1.f))
          problems.push_back(where + ": text \"" + text->GetText() + "\" " + Str(*ink) + " leaves " +
                             parent->GetGameObject().Name() + " " + Str(ScreenRect(parent->GetGameObject())));
        if (!Inside(*ink, screen, 1.f))
          problems.push_back(where + ": text \"" + text->GetText() + "\" " + Str(*ink) + " leaves the screen");
      }
    }
    for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i)
      TextsInBoxes(root.GetTransform().GetChild(i)->GetGameObject(), screen, clip);
  }

  // Two parts of one element keep at least `gap` pixels apart (the coin and the digits).
  void Apart(host::Transform& parent, const std::string& a, const std::string& b, float gap) {
    host::Transform* ta = parent.Find(a);
    host::Transform* tb = parent.Find(b);
    if (!ta || !tb) {
      problems.push_back(where + ": " + parent.GetGameObject().Name() + " lacks " + a + " or " + b);
      return;
    }
    auto ra = DrawnTree(ta->GetGameObject()), rb = DrawnTree(tb->GetGameObject());
    if (!ra || !rb) return;
    const Rect grown{ra->min - Vector2(gap), ra->size + Vector2(2.f * gap)};
    if (Intersect(grown, *rb))
      problems.push_back(where + ": " + a + " " + Str(*ra) + " comes within " + std::to_string(static_cast<int>(gap)) +
                         " px of " + b + " " + Str(*rb) + " in " + parent.GetGameObject().Name());
  }
};

// Depth-first search by name (active or not).
host::Transform* FindDeep(host::Transform& root, const std::string& name) {
  if (root.GetGameObject().Name() == name) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (host::Transform* hit = FindDeep(*root.GetChild(i), name)) return hit;
  return nullptr;
}

void FindAll(host::Transform& root, const std::string& name, std::vector<host::Transform*>& out) {
  if (root.GetGameObject().Name() == name) out.push_back(&root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) FindAll(*root.GetChild(i), name, out);
}

// ---- the runner, projected by the main camera ----

std::optional<Rect> Project(const std::vector<Vector3>& points) {
  const host::Camera* cam = host::Camera::Main();
  if (!cam) return std::nullopt;
  std::optional<Rect> out;
  for (const Vector3& p : points) {
    const Vector3 s = cam->WorldToScreenPoint(p, host::Input::ScreenWidth(), host::Input::ScreenHeight());
    if (!(s.z > 0.f)) return std::nullopt;
    out = Union(out, Rect{Vector2(s), Vector2(0.f)});
  }
  return out;
}

std::vector<Element> RunnerParts() {
  std::vector<Element> out;
  host::GameObject* player = nullptr;
  for (auto* mesh : host::FindObjectsOfType<host::TextMesh>())
    if (mesh->GetGameObject().Name() == "EvoYearsText") {
      player = &mesh->GetGameObject();
      // The label's glyph boxes as the renderer places them: font pixels times
      // characterSize / 10 around the object's origin.
      const float unit = mesh->characterSize * 0.1f;
      const host::TextLayout layout =
          host::LayoutText(*host::Font::Default(), mesh->text, static_cast<float>(mesh->fontSize), Rect{},
                           static_cast<host::TextAlignment>(mesh->anchor), false, false, mesh->lineSpacing);
      std::vector<Vector3> corners;
      for (const auto& item : layout.items) {
        if (!(item.box.size.x > 0.f)) continue;
        for (Vector2 c : {item.box.min, item.box.Max()})
          for (Vector2 k : {c, Vector2(c.x, c == item.box.min ? item.box.Max().y : item.box.min.y)})
            corners.push_back(mesh->GetTransform().TransformPoint(Vector3(k * unit, 0.f)));
      }
      if (auto r = Project(corners)) out.push_back({"RunnerYearLabel", *r});
      break;
    }
  if (!player) return out;
  host::Transform* root = player->GetTransform().Parent();
  if (host::Transform* head = root ? FindDeep(*root, "Head") : nullptr) {
    const Vector3 c = head->Position();
    const float r = 0.5f * head->LossyScale().x;
    std::vector<Vector3> corners;
    for (float dx : {-r, r})
      for (float dy : {-r, r})
        for (float dz : {-r, r}) corners.push_back(c + Vector3(dx, dy, dz));
    if (auto box = Project(corners)) out.push_back({"RunnerHead", *box});
  }
  return out;
}

// ---- the scene ----

const char* kPack = R"({"Levels": [
  {"Id": "shot", "Distance": 400, "PlayerObject": "player", "Objects": [
    {"T": "LineRoad", "N": "line", "P": {"X": 0, "Y": 0}},
    {"T": "Player", "N": "player", "P": {"X": 0, "Y": 0}}]}]})";

// The game's fresh stores around a test, with the runner's level as the pack.
void PrepareGame(const std::filesystem::path& temp) {
  host::Random::Seed(7);
  ui_shots::FreshGameStores(temp);
  host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, kPack);
  Halvorn::LevelRepository::ResetInstance();
  Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
  Halvorn::RegisterGame();
}

void ReleaseGame() {
  Halvorn::RateusManager::Instance().Reset();
  ui_shots::ReleaseGameStores();
}

// Drives the game scene through its screens and checks each; `shoot` (when set) is called
// with a name at each screen.
class Tour {
 public:
  Tour(host::Runtime& runtime, std::function<void(const std::string&)> shoot = nullptr)
      : m_runtime(runtime), m_shoot(std::move(shoot)) {}

  void Build() {
    {
      host::Runtime::ConstructionScope scope;
      Halvorn::BuildGameScene();
    }
    gm = Halvorn::GameManager::Instance();
    gui = Halvorn::GuiManager::Instance();
    m_runtime.RunFrames(3);
  }

  host::Transform& Canvas() { return gui->GetTransform(); }
  Rect Screen() const {
    return Rect{{0.f, 0.f}, {static_cast<float>(host::Input::ScreenWidth()), static_cast<float>(host::Input::ScreenHeight())}};
  }

  // The money pills of the shown screen: the coin keeps clear of the digits.
  void MoneyPills(Checker& c, host::Transform& under) {
    std::vector<host::Transform*> pills;
    FindAll(under, "MoneyCounter", pills);
    for (host::Transform* pill : pills)
      if (pill->GetGameObject().ActiveInHierarchy()) c.Apart(*pill, "Coin", "MoneyText", 2.f);
  }

  void Panel(Checker& c, const std::string& name, host::Transform& group, const std::set<std::string>& skip,
             std::vector<Element> extra = {}) {
    std::vector<Element> elements = Checker::Elements(group, skip);
    elements.insert(elements.end(), extra.begin(), extra.end());
    // The debug console's on-screen trigger, which a tester may have on over every screen.
    const auto trigger = host::DebugConsole::TriggerPlace(host::Input::ScreenWidth(), host::Input::ScreenHeight());
    elements.push_back({"ConsoleTrigger", Rect{{trigger.x, trigger.y}, Vector2(trigger.size)}});
    c.NoOverlaps(elements);
    c.TextsInBoxes(group.GetGameObject(), Screen());
    MoneyPills(c, group);
    (void)name;
  }

  void Shoot(const std::string& name) {
    if (m_shoot) m_shoot(name);
  }

  void SetMoney(std::int64_t money) {
    Halvorn::GeneralManager::Instance()->UpdateMoney(money, false);
    m_runtime.RunFrames(1);
  }

  // One size: every screen once, the money screens at each balance.
  void Run(Checker& c, const std::string& size) {
    const std::set<std::string> menuSkip{"StartArea", "BottomShade"};
    host::Transform* settingsButton = Canvas().Find(Halvorn::GameUiNames::kSettingsButton);

    // Main menu, over the runner.
    m_runtime.RunFrames(40);
    for (std::int64_t money : kMoney) {
      SetMoney(money);
      c.where = size + " menu, money " + std::to_string(money);
      std::vector<Element> extra = RunnerParts();
      if (auto b = DrawnTree(settingsButton->GetGameObject())) extra.push_back({"SettingsButton", *b});
      Panel(c, "menu", *Canvas().Find("MainMenuPanel"), menuSkip, extra);
    }
    Shoot("menu");

    // Settings popup: its card's parts, and each switch row's.
    gui->OnSettingsPressed();
    m_runtime.RunFrames(30);
    c.where = size + " settings";
    host::Transform& card = *FindDeep(Canvas(), "SettingsContainer");
    Panel(c, "settings", card, {"Body", "Header"});
    for (std::size_t i = 0; i < card.ChildCount(); ++i)
      if (card.GetChild(i)->GetGameObject().Name().find("Row") != std::string::npos)
        Panel(c, "settings row", *card.GetChild(i), {});
    Shoot("settings");
    gui->OnSettingsCloseClicked();

    // Rate-us dialog with four stars chosen.
    Halvorn::RateusManager::Instance().Reset();
    Halvorn::RateusManager::Instance().UpdateRateusSeconds({1});
    Halvorn::RateusManager::Instance().CheckRateus(2);
    if (auto* dialog = Halvorn::RateusManager::Dialog()) {
      dialog->StarButtons[3].Get()->Press();
      m_runtime.RunFrames(2);
      c.where = size + " rate-us";
      Panel(c, "rate-us", *FindDeep(Canvas(), "RateusContainer"), {"Body", "Header"});
      Shoot("rateus");
      dialog->OnCancelButtonPressed();
    } else {
      c.problems.push_back(size + ": no rate-us dialog");
    }

    // Shop: the balance, the highest price and the message at its start.
    gui->OpenShop();
    m_runtime.RunFrames(20);
    auto* shop = dynamic_cast<Halvorn::ShopPanel*>(gui->ShopPanel.Get());
    host::Transform& shopRoot = shop->GetTransform();
    if (host::Text* price = shop->UnlockText.Get()) price->SetText("2147483647<sprite index=0>");
    shop->AnimateYouNeedMore("You Need More <sprite=0>");
    for (std::int64_t money : kMoney) {
      SetMoney(money);
      c.where = size + " shop, money " + std::to_string(money);
      Panel(c, "shop", shopRoot, {"Card", "DragArea", "IgnoreClick"});
      for (const char* button : {"UnlockButton", "WatchButton"})
        if (host::Transform* b = FindDeep(shopRoot, button)) Panel(c, button, *b, {"Face"});
    }
    Shoot("shop");
    gui->CloseShop();
    m_runtime.RunFrames(2);

    // Haptics test screen (opened over the settings popup, as the console does it).
    gui->OnSettingsPressed();
    gui->HapticTest();
    m_runtime.RunFrames(3);
    c.where = size + " haptics";
    if (host::GameObject* haptics = gui->HapticTestUI()) {
      Panel(c, "haptics", haptics->GetTransform(), {});
      auto* backdrop = haptics->GetComponent<host::Image>();
      if (!backdrop || backdrop->DrawColor().a < 1.f) c.problems.push_back(c.where + ": the settings popup shows through");
      if (host::Transform* content = haptics->GetTransform().Find("Content")) Panel(c, "haptic rows", *content, {});
      Shoot("haptics");
    } else {
      c.problems.push_back(size + ": no haptics screen");
    }
    gui->HapticTest();
    gui->OnSettingsCloseClicked();
    m_runtime.RunFrames(2);

    // A running level, with a red feedback text where it starts.
    gm->ProgressGame();
    m_runtime.RunFrames(40);
    gui->PlayPanel()->AnimateText("- 1 years", false);
    m_runtime.RunFrames(1);
    for (std::int64_t money : kMoney) {
      SetMoney(money);
      c.where = size + " play, money " + std::to_string(money);
      Panel(c, "play", *Canvas().Find("PlayPanel"), {}, RunnerParts());
    }
    Shoot("play");

    // Level passed.
    gm->ProgressGame();
    m_runtime.RunFrames(30);
    for (std::int64_t money : kMoney) {
      SetMoney(money);
      c.where = size + " level passed, money " + std::to_string(money);
      std::vector<Element> extra;
      if (auto b = DrawnTree(settingsButton->GetGameObject())) extra.push_back({"SettingsButton", *b});
      Panel(c, "passed", *Canvas().Find("LevelPassedPanel"), {}, extra);
    }
    Shoot("level_passed");
    gm->ProgressGame();  // the next level's menu
    m_runtime.RunFrames(3);
    SetMoney(0);
  }

  Halvorn::GameManager* gm = nullptr;
  Halvorn::GuiManager* gui = nullptr;

 private:
  host::Runtime& m_runtime;
  std::function<void(const std::string&)> m_shoot;
};

std::string SizeName(const ScreenSize& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

class ScreenLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_temp = std::filesystem::temp_directory_path() / ("lumenrush-layout-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_temp);
    platform = std::make_unique<host::HeadlessPlatform>(540, 960);
    runtime = std::make_unique<host::Runtime>(*platform);
    PrepareGame(m_temp);
  }
  void TearDown() override {
    runtime.reset();
    platform.reset();
    ReleaseGame();
    std::error_code ec;
    std::filesystem::remove_all(m_temp, ec);
  }
  std::unique_ptr<host::HeadlessPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;

 private:
  std::filesystem::path m_temp;
};

TEST_F(ScreenLayoutTest, NoPanelElementOverlapsAnotherAndNoTextLeavesItsBoxOnAnySize) {
  Tour tour(*runtime);
  tour.Build();
  Checker checker;
  for (const ScreenSize& s : kSizes) {
    platform->SetWindowSize(s.w, s.h);
    runtime->RunFrames(2);
    ASSERT_EQ(host::Input::ScreenWidth(), s.w);
    tour.Run(checker, SizeName(s));
  }
  std::string all;
  for (const std::string& p : checker.problems) all += "\n  " + p;
  EXPECT_TRUE(checker.problems.empty()) << checker.problems.size() << " layout problems:" << all;
}

// Pictures of every screen at a phone and a tablet size, through the offscreen window.
class ScreenLayoutPictureTest : public ui_shots::UiShotTest {
 protected:
  ScreenLayoutPictureTest() : UiShotTest("layout") {}
};

TEST_F(ScreenLayoutPictureTest, EveryScreenRendersAtPhoneAndTabletSizes) {
  ui_shots::UiShotTest::BuildBackdrop();
  host::Resources::OverrideText(Halvorn::LevelRepository::kResourceName, kPack);
  Halvorn::LevelRepository::ResetInstance();
  Halvorn::SetLevelService(std::make_unique<Halvorn::PackLevelService>());
  Halvorn::RegisterGame();
  std::string prefix;
  const char* keep = std::getenv("LUMENRUSH_SHOT_DIR");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
  int shots = 0;
  Tour tour(*runtime, [&](const std::string& name) {
    runtime->RunFrames(1);
    const auto file = dir / ("layout_" + prefix + "_" + name + ".png");
    EXPECT_TRUE(platform->SaveScreenshot(file, 1)) << file;
    const offscreen::Picture p = offscreen::LoadPng(file);
    EXPECT_EQ(p.w, host::Input::ScreenWidth()) << file;
    ++shots;
    if (!keep) std::filesystem::remove(file);
  });
  tour.Build();
  Checker checker;
  for (const ScreenSize s : {ScreenSize{540, 960}, ScreenSize{768, 1024}}) {
    platform->SetWindowSize(s.w, s.h);
    runtime->RunFrames(3);
    prefix = SizeName(s);
    tour.Run(checker, prefix);
  }
  EXPECT_EQ(shots, 14);
  EXPECT_TRUE(checker.problems.empty()) << checker.problems.front();
}

}  // namespace
