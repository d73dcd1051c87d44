// The screens' layout on phone and tablet window sizes, measured from the laid-out rectangles,
// on every screen from the menu to game over: the elements of a panel must not overlap one
// another (nor the runner's head and year label where the scene shows through); every element
// a screen should show (texts, images, buttons) must draw something, and one that does not is
// named with the reason (inactive, zero size, zero alpha, empty text, masked out); every text's
// glyphs stay inside its own box and its parent's; everything drawn and every control lies on
// the screen; and the coin of every money counter shows and keeps clear of the digits, for
// balances of 0, 1234567 and the largest the store can hold. The check runs headless at every
// size; a second test renders every screen and checks that no picture is blank (set
// LUMENRUSH_SHOT_DIR to keep the PNGs).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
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
// An image that keeps its sprite's aspect draws the fitted box inside its rectangle.
std::optional<Rect> Drawn(host::GameObject& g) {
  std::optional<Rect> out;
  if (auto* text = g.GetComponent<host::Text>()) {
    if (!text->IsActiveAndEnabled() || !(text->DrawColor().a > 0.01f)) return std::nullopt;
    const Rect ink = text->InkBounds();
    if (!(ink.size.x > 0.f)) return std::nullopt;
    out = ToScreen(g.GetTransform(), ink);
  } else {
    auto* graphic = g.GetComponent<host::Graphic>();
    if (!graphic || !graphic->IsActiveAndEnabled() || dynamic_cast<host::HitArea*>(graphic)) return std::nullopt;
    auto* rt = g.GetComponent<host::RectTransform>();
    if (!rt || !(graphic->DrawColor().a > 0.01f)) return std::nullopt;
    Rect local = rt->GetRect();
    auto* image = dynamic_cast<host::Image*>(graphic);
    if (image && image->GetSprite() && image->PreserveAspect() && local.size.x > 0.f && local.size.y > 0.f) {
      const float aspect = image->GetSprite()->Aspect();
      const Vector2 fitted = local.size.x / local.size.y > aspect ? Vector2(local.size.y * aspect, local.size.y)
                                                                  : Vector2(local.size.x, local.size.x / aspect);
      local = Rect{local.Center() - fitted * 0.5f, fitted};
    }
    out = ToScreen(g.GetTransform(), local);
  }
  // A zero scale (a popup before its scale-in) draws nothing either.
  if (!(out->size.x > 0.5f) || !(out->size.y > 0.5f)) return std::nullopt;
  return out;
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

// Why an element and its children draw nothing, without looking at masks.
std::string BlankReason(host::GameObject& g) {
  if (!g.ActiveSelf()) return g.Name() + " is inactive";
  if (g.GetComponent<host::RectTransform>()) {
    const Rect box = ScreenRect(g);
    if (!(box.size.x > 0.5f) || !(box.size.y > 0.5f)) return g.Name() + " has zero size " + Str(box);
  }
  if (auto* text = g.GetComponent<host::Text>()) {
    if (!text->Enabled()) return g.Name() + " is disabled";
    if (text->GetText().empty()) return g.Name() + " has empty text";
    if (!(text->DrawColor().a > 0.01f)) return g.Name() + " has zero alpha";
    return g.Name() + " draws no glyphs for \"" + text->GetText() + "\"";
  }
  if (auto* graphic = g.GetComponent<host::Graphic>()) {
    if (dynamic_cast<host::HitArea*>(graphic)) return g.Name() + " is only a hit area";
    if (!graphic->Enabled()) return g.Name() + " is disabled";
    if (!(graphic->DrawColor().a > 0.01f)) return g.Name() + " has zero alpha";
  }
  // A container: what its parts lack.
  std::string parts;
  for (std::size_t i = 0; i < g.GetTransform().ChildCount(); ++i)
    parts += (parts.empty() ? "" : "; ") + BlankReason(g.GetTransform().GetChild(i)->GetGameObject());
  return parts.empty() ? g.Name() + " has nothing to draw" : g.Name() + " draws nothing (" + parts + ")";
}

// Why an element that should show has no drawn area on screen; empty when it shows.
std::string WhyBlank(host::GameObject& g) {
  std::optional<Rect> clip;
  std::string mask;
  for (host::Transform* t = &g.GetTransform(); t; t = t->Parent()) {
    host::GameObject& at = t->GetGameObject();
    if (!at.ActiveSelf()) return at.Name() + (t == &g.GetTransform() ? " is inactive" : ", which holds it, is inactive");
    if (t != &g.GetTransform() && at.GetComponent<host::RectMask>()) {
      const Rect box = ScreenRect(at);
      if (mask.empty()) mask = at.Name();
      clip = clip ? Intersect(*clip, box) : std::optional<Rect>(box);
      if (!clip) return "its mask " + mask + " is empty";
    }
  }
  if (DrawnTree(g, clip)) return {};
  if (DrawnTree(g)) return "it lies outside its mask " + mask + " " + Str(*clip);
  return BlankReason(g);
}

struct Element {
  std::string name;
  Rect box;
};

// Splits "a/b/c" at the slashes.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = path.find('/', from)) != std::string::npos; from = at + 1)
    out.push_back(path.substr(from, at - from));
  out.push_back(path.substr(from));
  return out;
}

void FindAll(host::Transform& root, const std::string& name, std::vector<host::Transform*>& out);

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

  // Each element named by a path under group ("Button/Label": the first part anywhere below,
  // each further part a direct child; every match of the first part counts) draws something.
  void Shows(host::Transform& group, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      const std::vector<std::string> parts = PathParts(path);
      std::vector<host::Transform*> hits;
      FindAll(group, parts[0], hits);
      for (std::size_t i = 1; i < parts.size(); ++i)
        for (host::Transform*& hit : hits)
          if (hit) hit = hit->Find(parts[i]);
      hits.erase(std::remove(hits.begin(), hits.end(), nullptr), hits.end());
      if (hits.empty()) problems.push_back(where + ": " + group.GetGameObject().Name() + " lacks " + path);
      for (host::Transform* hit : hits)
        if (const std::string why = WhyBlank(hit->GetGameObject()); !why.empty())
          problems.push_back(where + ": " + path + " should show and draws nothing: " + why);
    }
  }

  // Every active text under root stays inside its box and its parent's. Texts a mask hides
  // (a pager's other pages) are not checked.
  void TextsInBoxes(host::GameObject& root, std::optional<Rect> clip = std::nullopt) {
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
      }
    }
    for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i)
      TextsInBoxes(root.GetTransform().GetChild(i)->GetGameObject(), clip);
  }

  // Everything under root that draws (texts by their glyphs, images by their picture) and
  // every control a finger can reach (its whole rectangle) lies on the screen, less the
  // backdrops named in bleed, which may run past an edge. What a mask hides is not checked.
  void OnScreen(host::GameObject& root, const Rect& screen, const std::set<std::string>& bleed = {},
                std::optional<Rect> clip = std::nullopt) {
    if (!root.ActiveInHierarchy() || bleed.count(root.Name())) return;
    if (root.GetComponent<host::RectMask>()) {
      clip = clip ? Intersect(*clip, ScreenRect(root)) : std::optional<Rect>(ScreenRect(root));
      if (!clip) return;
    }
    auto visible = [&](std::optional<Rect> box) {
      return box && clip ? Intersect(*box, *clip) : box;
    };
    if (auto drawn = visible(Drawn(root)); drawn && !Inside(*drawn, screen, 1.f)) {
      auto* text = root.GetComponent<host::Text>();
      problems.push_back(where + ": " + (text ? "text \"" + text->GetText() + "\"" : "image " + root.Name()) + " " +
                         Str(*drawn) + " leaves the screen " + Str(screen));
    }
    if (auto* control = root.GetComponent<host::Selectable>(); control && control->IsActiveAndEnabled())
      if (auto box = visible(ScreenRect(root)); box && !Inside(*box, screen, 1.f))
        problems.push_back(where + ": control " + root.Name() + " " + Str(*box) + " leaves the screen " + Str(screen));
    for (std::size_t i = 0; i < root.GetTransform().ChildCount(); ++i)
      OnScreen(root.GetTransform().GetChild(i)->GetGameObject(), screen, bleed, clip);
  }

  // Two parts of one element both show and keep at least `gap` pixels apart (the coin and
  // the digits).
  void Apart(host::Transform& parent, const std::string& a, const std::string& b, float gap) {
    host::Transform* ta = parent.Find(a);
    host::Transform* tb = parent.Find(b);
    if (!ta || !tb) {
      problems.push_back(where + ": " + parent.GetGameObject().Name() + " lacks " + a + " or " + b);
      return;
    }
    auto ra = DrawnTree(ta->GetGameObject()), rb = DrawnTree(tb->GetGameObject());
    for (auto [name, t, r] : {std::tuple{a, ta, ra}, std::tuple{b, tb, rb}})
      if (!r)
        problems.push_back(where + ": " + name + " in " + parent.GetGameObject().Name() +
                           " should show and draws nothing: " + WhyBlank(t->GetGameObject()));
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

  // One screen's group: its elements keep apart (and clear of extra), the elements named in
  // shows draw something, texts keep to their boxes, everything drawn and every control stays
  // on the screen (less the backdrops in bleed), and money counters keep the coin clear.
  void Panel(Checker& c, host::Transform& group, const std::set<std::string>& skip,
             const std::vector<std::string>& shows, std::vector<Element> extra = {},
             const std::set<std::string>& bleed = {}) {
    std::vector<Element> elements = Checker::Elements(group, skip);
    elements.insert(elements.end(), extra.begin(), extra.end());
    // The debug console's on-screen trigger, which a tester may have on over every screen.
    const auto trigger = host::DebugConsole::TriggerPlace(host::Input::ScreenWidth(), host::Input::ScreenHeight());
    elements.push_back({"ConsoleTrigger", Rect{{trigger.x, trigger.y}, Vector2(trigger.size)}});
    c.NoOverlaps(elements);
    c.Shows(group, shows);
    c.TextsInBoxes(group.GetGameObject());
    c.OnScreen(group.GetGameObject(), Screen(), bleed);
    MoneyPills(c, group);
  }

  // The settings button over the menu, game-over and level-passed screens.
  std::vector<Element> SettingsButton(Checker& c) {
    host::Transform& button = *Canvas().Find(Halvorn::GameUiNames::kSettingsButton);
    c.Shows(Canvas(), {"SettingsButton/Face", "SettingsButton/Icon"});
    c.OnScreen(button.GetGameObject(), Screen());
    if (auto b = DrawnTree(button.GetGameObject())) return {{"SettingsButton", *b}};
    return {};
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
    const std::vector<std::string> money{"MoneyCounter", "MoneyCounter/Coin", "MoneyCounter/MoneyText"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };

    // Main menu, over the runner.
    m_runtime.RunFrames(40);
    for (std::int64_t balance : kMoney) {
      SetMoney(balance);
      c.where = size + " menu, money " + std::to_string(balance);
      std::vector<Element> extra = RunnerParts();
      for (const Element& e : SettingsButton(c)) extra.push_back(e);
      Panel(c, *Canvas().Find("MainMenuPanel"), {"StartArea", "BottomShade"},
            with(money, {"LevelBadge", "LevelBadge/LevelText", "TapToStartText", "ShopButton/Face", "ShopButton/Icon",
                         "ShopButton/Label"}),
            extra);
    }
    Shoot("menu");

    // Settings popup: its card's parts, and each switch row's.
    gui->OnSettingsPressed();
    m_runtime.RunFrames(30);
    c.where = size + " settings";
    host::Transform& card = *FindDeep(Canvas(), "SettingsContainer");
    std::vector<std::string> rows;
    for (const char* row : {"SoundButtonRow", "VibrationButtonRow"})
      for (const char* part : {"", "/Title", "/State", "/Icon"}) rows.push_back(row + std::string(part));
    rows.insert(rows.end(), {"SoundButtonRow/SoundButton", "SoundButtonRow/Icon/Note", "VibrationButtonRow/VibrationButton",
                             "VibrationButtonRow/Icon/Phone"});
    Panel(c, card, {"Body", "Header"},
          with(rows, {"Body", "Header", "Title", "CloseButton", "CloseButton/Label", "PrivacyButton",
                      "PrivacyButton/Label", "VersionText"}));
    for (std::size_t i = 0; i < card.ChildCount(); ++i)
      if (card.GetChild(i)->GetGameObject().Name().find("Row") != std::string::npos) Panel(c, *card.GetChild(i), {}, {});
    Shoot("settings");
    gui->OnSettingsCloseClicked();

    // Rate-us dialog with four stars chosen (the rule asks again at every size).
    Halvorn::RateusManager::Instance().Reset();
    Halvorn::Registry::SetLastRateusSeconds(0);
    Halvorn::RateusManager::Instance().UpdateRateusSeconds({1});
    Halvorn::RateusManager::Instance().CheckRateus(2);
    if (auto* dialog = Halvorn::RateusManager::Dialog()) {
      dialog->StarButtons[3].Get()->Press();
      m_runtime.RunFrames(2);
      c.where = size + " rate-us";
      Panel(c, *FindDeep(Canvas(), "RateusContainer"), {"Body", "Header"},
            {"Body", "Header", "Title", "EnjoyingText", "RateText", "Star1", "Star2", "Star3", "Star4", "Star5",
             "SubmitButton", "SubmitButton/Label", "SubmitButton/Ring", "LaterButton"});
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
    std::vector<std::string> shopParts{"Card", "NameText", "ItemGrid", "PageDots", "YouNeedMoreText"};
    for (const char* tab : {"Tab_hats", "Tab_glasses", "Tab_extras"})
      for (const char* part : {"/Face", "/Label"}) shopParts.push_back(tab + std::string(part));
    shopParts.push_back("Tab_hats/Active");
    for (const char* part : {"UnlockButton/Face", "UnlockButton/Label", "UnlockButton/Price", "WatchButton/Face",
                             "WatchButton/Label", "WatchButton/Amount", "ExitButton/Face", "ExitButton/X"})
      shopParts.push_back(part);
    for (std::int64_t balance : kMoney) {
      SetMoney(balance);
      c.where = size + " shop, money " + std::to_string(balance);
      Panel(c, shopRoot, {"Card", "DragArea", "IgnoreClick"}, with(money, shopParts), {},
            {"Card"});  // the card runs past the bottom edge, so that only its upper corners are round
      for (const char* button : {"UnlockButton", "WatchButton"})
        if (host::Transform* b = FindDeep(shopRoot, button)) Panel(c, *b, {"Face"}, {});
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
      Panel(c, haptics->GetTransform(), {},
            {"HapticItem", "HapticItem/Text", "LevelSliderCaption/Text", "LevelSlider", "LevelText/Text",
             "FrequencySliderCaption/Text", "FrequencySlider", "FrequencyText/Text", "LoopToggle",
             "LoopToggle/Box/Check", "LoopToggle/Text", "PlayButton", "PlayButton/Text"});
      auto* backdrop = haptics->GetComponent<host::Image>();
      if (!backdrop || backdrop->DrawColor().a < 1.f) c.problems.push_back(c.where + ": the settings popup shows through");
      if (host::Transform* content = haptics->GetTransform().Find("Content")) Panel(c, *content, {}, {});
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
    for (std::int64_t balance : kMoney) {
      SetMoney(balance);
      c.where = size + " play, money " + std::to_string(balance);
      Panel(c, *Canvas().Find("PlayPanel"), {},
            with(money, {"LevelBadge", "LevelBadge/LevelText", "FeedbackBand/AnimatedText"}), RunnerParts());
    }
    Shoot("play");

    // The level failed, then the restart back into play.
    gm->GameOver();
    m_runtime.RunFrames(30);
    c.where = size + " game over";
    Panel(c, *Canvas().Find("GameoverPanel"), {}, {"GameoverText", "RestartButton/Face", "RestartButton/Label"},
          SettingsButton(c));
    Shoot("game_over");
    gm->ProgressGame();
    m_runtime.RunFrames(5);
    if (gm->GameState() != Halvorn::GameState::Playing) c.problems.push_back(c.where + ": the restart does not play");

    // Level passed.
    gm->ProgressGame();
    m_runtime.RunFrames(30);
    for (std::int64_t balance : kMoney) {
      SetMoney(balance);
      c.where = size + " level passed, money " + std::to_string(balance);
      Panel(c, *Canvas().Find("LevelPassedPanel"), {},
            with(money, {"Star", "LevelCompletedText", "Subtitle", "NextLevelButton/Face", "NextLevelButton/Label"}),
            SettingsButton(c));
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

TEST_F(ScreenLayoutTest, EveryScreenShowsItsElementsOnScreenApartAndInTheirBoxesOnAnySize) {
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

// The shop's refusal ("You Need More") rises 400 units and fades where it stopped: at every
// size, its rectangle at the start of the rise, at its end and everything between stays clear
// of the top bar (the exit button and the balance), and at the start it lies on the screen.
TEST_F(ScreenLayoutTest, TheShopsRefusalRisesAndFadesClearOfTheTopBarOnAnySize) {
  Tour tour(*runtime);
  tour.Build();
  std::vector<std::string> problems;
  for (const ScreenSize& s : kSizes) {
    platform->SetWindowSize(s.w, s.h);
    runtime->RunFrames(2);
    tour.gui->OpenShop();
    runtime->RunFrames(20);
    auto* shop = dynamic_cast<Halvorn::ShopPanel*>(tour.gui->ShopPanel.Get());
    ASSERT_NE(shop, nullptr);
    host::Text* message = shop->YouNeedMoreText.Get();
    ASSERT_NE(message, nullptr);
    std::optional<Rect> bar;
    for (const char* part : {"ExitButton", "MoneyCounter"})
      if (host::Transform* t = FindDeep(shop->GetTransform(), part)) bar = Union(bar, ScreenRect(t->GetGameObject()));
    ASSERT_TRUE(bar) << "the shop has a top bar";
    shop->AnimateYouNeedMore(Halvorn::ShopPanel::kYouNeedMoreText);
    const Rect start = ScreenRect(message->GetGameObject());
    runtime->RunSeconds(1.2);  // the rise takes 1 s; the fade goes on where it ends
    const Rect end = ScreenRect(message->GetGameObject());
    const std::string where = SizeName(s) + ": ";
    // Canvas units to pixels: an overlay canvas is scaled by its scale factor.
    const float rise = (end.min.y - start.min.y) / tour.Canvas().LossyScale().y;
    if (!(std::abs(rise - Halvorn::ShopPanel::kYouNeedMoreRise) < 1.f))
      problems.push_back(where + "the text rose " + std::to_string(rise) + " units: " + Str(start) + " to " + Str(end));
    if (!(message->DrawColor().a > 0.01f && message->DrawColor().a < 0.99f))
      problems.push_back(where + "the text is not fading at the end of its rise");
    const Rect swept = *Union(start, end);
    if (Intersect(swept, *bar))
      problems.push_back(where + "the text's rise " + Str(start) + " to " + Str(end) + " meets the top bar " + Str(*bar));
    if (!Inside(start, tour.Screen(), 1.f)) problems.push_back(where + "the text starts off the screen " + Str(start));
    tour.gui->CloseShop();
    runtime->RunFrames(2);
  }
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << all;
}

// How much a picture shows: the colours that cover more than a sliver of it (in steps of 16
// per channel), and the share of pixels off its commonest colour (the background).
struct Variety {
  int colours = 0;
  double offBackground = 0.0;
};

Variety Measure(const offscreen::Picture& p) {
  std::map<int, int> counts;
  int n = 0;
  for (int y = 0; y < p.h; y += 2)
    for (int x = 0; x < p.w; x += 2, ++n) {
      const offscreen::Rgb c = p.At(x, y);
      ++counts[(c.r / 16) * 256 + (c.g / 16) * 16 + c.b / 16];
    }
  Variety v;
  int top = 0;
  for (const auto& [colour, count] : counts) {
    top = std::max(top, count);
    if (count * 1000 > n) ++v.colours;
  }
  v.offBackground = n ? 1.0 - static_cast<double>(top) / n : 0.0;
  return v;
}

// Pictures of every screen at a phone and a tablet size, through the offscreen window: each
// has the window's size and is not blank (the sparest, the haptics screen, shows 7 colours
// with over a quarter of it off its backdrop).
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
  const std::filesystem::path dir =
      keep ? std::filesystem::path(keep)
           : std::filesystem::temp_directory_path() / ("lumenrush-layout-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  int shots = 0;
  Tour tour(*runtime, [&](const std::string& name) {
    runtime->RunFrames(1);
    const auto file = dir / ("layout_" + prefix + "_" + name + ".png");
    EXPECT_TRUE(platform->SaveScreenshot(file, 1)) << file;
    const offscreen::Picture p = offscreen::LoadPng(file);
    EXPECT_EQ(p.w, host::Input::ScreenWidth()) << file;
    EXPECT_EQ(p.h, host::Input::ScreenHeight()) << file;
    const Variety v = Measure(p);
    EXPECT_GE(v.colours, 5) << file << " looks blank: " << v.colours << " colours";
    EXPECT_GT(v.offBackground, 0.1) << file << " looks blank: " << v.offBackground << " of it off the background";
    ++shots;
  });
  tour.Build();
  Checker checker;
  for (const ScreenSize s : {ScreenSize{540, 960}, ScreenSize{768, 1024}}) {
    platform->SetWindowSize(s.w, s.h);
    runtime->RunFrames(3);
    prefix = SizeName(s);
    tour.Run(checker, prefix);
  }
  EXPECT_EQ(shots, 16);
  std::string all;
  for (const std::string& p : checker.problems) all += "\n  " + p;
  EXPECT_TRUE(checker.problems.empty()) << checker.problems.size() << " layout problems:" << all;
  if (!keep) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

}  // namespace
