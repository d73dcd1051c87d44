#include "platform/sdl_gl/debug_overlay.h"

#include "host/debug_console.h"
#include "platform/sdl_gl/gl_renderer.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#if defined(HOST_HAVE_IMGUI)
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#endif

namespace host {

struct DebugOverlay::State {
  GlRenderer* renderer = nullptr;
  SDL_Window* window = nullptr;
  bool ready = false;
  GLuint fontTexture = 0;
  int vertices = 0;
  float scale = 0.f;  // the console's scale for the window size (0 before the first frame)
  bool wasOpen = false;
  // Where the overlay was drawn in the last frame, in window coordinates: x, y, width, height.
  std::vector<std::array<float, 4>> drawn;
  bool popupOpen = false;
  // The console tab the overlay last drew, and whether the tab the console asks for is still
  // to be drawn.
  DebugConsole::Tab shownTab = DebugConsole::Tab::Options;
  bool tabPending = false;
  // Where the mouse's events last put it (window coordinates), for a window that SDL gives no
  // mouse or keyboard focus, as the offscreen driver's: ImGui's backend then sees no mouse.
  bool eventMouseKnown = false;
  float eventMouseX = 0.f, eventMouseY = 0.f;
#if defined(HOST_HAVE_IMGUI)
  ImGuiStyle baseStyle;  // the style at scale 1
#endif
};

int DebugOverlay::LastVertexCount() const { return m->vertices; }

bool DebugOverlay::Covers(float x, float y) const {
  if (m->popupOpen) return true;
  for (const auto& r : m->drawn)
    if (x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3]) return true;
  return false;
}

DebugOverlay::DebugOverlay() : m(std::make_unique<State>()) {}
DebugOverlay::~DebugOverlay() { Shutdown(); }

#if defined(HOST_HAVE_IMGUI)

bool DebugOverlay::Init(SDL_Window* window, void* glContext, GlRenderer& renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  m->baseStyle = ImGui::GetStyle();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    ImGui::DestroyContext();
    return false;
  }
  glGenTextures(1, &m->fontTexture);
  m->window = window;
  m->renderer = &renderer;
  m->scale = 0.f;
  m->ready = true;
  return true;
}

namespace {

// The type and every size of the style at `scale` times their size at 540 x 960: the font
// is rasterised again at its new size (a scaled 13 px atlas would blur), the style's paddings,
// spacings and roundings grow with it.
void ApplyScale(float scale, const ImGuiStyle& base, GLuint texture) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontConfig config;
  config.SizePixels = std::round(13.f * scale);
  io.Fonts->AddFontDefault(&config);
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
  ImGuiStyle& style = ImGui::GetStyle();
  style = base;
  style.ScaleAllSizes(scale);
}

}  // namespace

void DebugOverlay::Shutdown() {
  if (!m || !m->ready) return;
  glDeleteTextures(1, &m->fontTexture);
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  m->ready = false;
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
  if (!m->ready) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const auto mouseAt = [this](Sint32 x, Sint32 y) {
    m->eventMouseKnown = true;
    m->eventMouseX = static_cast<float>(x);
    m->eventMouseY = static_cast<float>(y);
  };
  switch (event.type) {
    case SDL_MOUSEMOTION: mouseAt(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: mouseAt(event.button.x, event.button.y); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        m->eventMouseKnown = false;
      break;
    default: break;
  }
  DebugConsole* console = DebugConsole::Instance();
  if (!console || (!console->IsOpen() && !console->TriggerActive())) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

namespace {

// Remembers where the current window was drawn, for the pointer hits of the next frame.
void KeepWindowRect(std::vector<std::array<float, 4>>& drawn) {
  const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
  drawn.push_back({p.x, p.y, s.x, s.y});
}

void DrawOptions(DebugConsole& console, std::vector<std::array<float, 4>>& drawn) {
  std::string category;
  bool openSection = false;
  int id = 0;
  for (const DebugOption& o : console.SortedOptions()) {
    if (o.category != category || id == 0) {
      category = o.category;
      openSection = ImGui::CollapsingHeader(category.empty() ? "Other" : category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    }
    ImGui::PushID(id++);
    if (openSection) {
      switch (o.kind) {
        case DebugOption::Kind::Action:
          if (ImGui::Button(o.Label().c_str()) && o.invoke) o.invoke();
          break;
        case DebugOption::Kind::Int: {
          int value = o.get ? o.get() : 0;
          if (ImGui::InputInt(o.Label().c_str(), &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue) && o.set) o.set(value);
          break;
        }
        case DebugOption::Kind::Enum: {
          const int value = o.get ? o.get() : 0;
          const bool valid = value >= 0 && static_cast<std::size_t>(value) < o.enumValues.size();
          const std::string preview = valid ? o.enumValues[static_cast<std::size_t>(value)] : std::to_string(value);
          if (ImGui::BeginCombo(o.Label().c_str(), preview.c_str())) {
            KeepWindowRect(drawn);
            for (std::size_t i = 0; i < o.enumValues.size(); ++i)
              if (ImGui::Selectable(o.enumValues[i].c_str(), static_cast<int>(i) == value) && o.set) o.set(static_cast<int>(i));
            ImGui::EndCombo();
          }
          break;
        }
      }
    }
    ImGui::PopID();
  }
  if (id == 0) ImGui::TextUnformatted("No options registered.");
}

}  // namespace

void DebugOverlay::Draw(int fbWidth, int fbHeight) {
  m->vertices = 0;
  m->drawn.clear();
  m->popupOpen = false;
  DebugConsole* console = DebugConsole::Instance();
  if (!m->ready || !console || (!console->IsOpen() && !console->TriggerActive())) {
    m->wasOpen = false;
    return;
  }
  // The scale follows the window's size (in the same points the overlay lays out in); the font
  // can only be rebuilt between frames.
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(m->window, &windowW, &windowH);
  const float scale = DebugConsole::UiScale(windowW, windowH);
  const bool rescaled = scale != m->scale;
  if (rescaled) {
    ApplyScale(scale, m->baseStyle, m->fontTexture);
    m->scale = scale;
  }
  ImGui_ImplSDL2_NewFrame();
  // A window without mouse focus: the backend found no mouse; the events still say where it is.
  if (ImGuiIO& in = ImGui::GetIO(); !ImGui::IsMousePosValid(&in.MousePos) && m->eventMouseKnown)
    in.MousePos = ImVec2(m->eventMouseX, m->eventMouseY);
  ImGui::NewFrame();
  const ImGuiIO& io = ImGui::GetIO();
  if (console->TriggerActive() && !console->IsOpen()) {
    // The box is given in window pixels with y up; ImGui counts from the top.
    const DebugConsole::TriggerBox box = DebugConsole::TriggerPlace(
        static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
    ImGui::SetNextWindowPos(ImVec2(box.x, io.DisplaySize.y - box.y - box.size), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(box.size, box.size), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.f, 0.f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.f, 1.f));
    ImGui::Begin("##trigger", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    if (ImGui::Button(">_", ImVec2(box.size, box.size))) console->Open(DebugConsole::Tab::Options);
    KeepWindowRect(m->drawn);
    ImGui::End();
    ImGui::PopStyleVar(3);
  }
  if (console->IsOpen()) {
    // Placed inside the screen each time it opens and whenever the window's size changes the
    // scale; in between a tester may move and resize it.
    const ImGuiCond place = rescaled || !m->wasOpen ? ImGuiCond_Always : ImGuiCond_FirstUseEver;
    const float margin = 10.f * scale;
    ImGui::SetNextWindowPos(ImVec2(margin, margin), place);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 2.f * margin, io.DisplaySize.y * 0.6f), place);
    bool open = true;
    ImGui::Begin("Debug console", &open);
    KeepWindowRect(m->drawn);
    // The tab asked for (by Open, or set from code) is the one shown: ImGui selects a tab only
    // through a flag given while its tab bar is drawn, and may skip the items of a window's
    // first frames, so the flag is given on every frame until that tab has drawn. Until then the
    // other tab draws nothing and changes nothing; after it, the tab a tester clicks becomes
    // the console's.
    if (!m->wasOpen || console->CurrentTab() != m->shownTab) m->tabPending = true;
    const DebugConsole::Tab wanted = console->CurrentTab();
    const auto tabItem = [&](const char* label, DebugConsole::Tab tab, const auto& content) {
      const bool asked = m->tabPending && tab == wanted;
      if (!ImGui::BeginTabItem(label, nullptr, asked ? ImGuiTabItemFlags_SetSelected : ImGuiTabItemFlags_None)) return;
      if (!m->tabPending || asked) {
        m->tabPending = false;
        m->shownTab = tab;
        console->SetTab(tab);
        content();
      }
      ImGui::EndTabItem();
    };
    if (ImGui::BeginTabBar("tabs")) {
      tabItem("Console", DebugConsole::Tab::Console, [&] {
        ImGui::BeginChild("log");
        // Long lines wrap at the log's right edge rather than running out of the window.
        ImGui::PushTextWrapPos(0.f);
        for (const auto& line : console->LogLines()) ImGui::TextUnformatted(line.c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndChild();
      });
      tabItem("Options", DebugConsole::Tab::Options, [&] { DrawOptions(*console, m->drawn); });
      ImGui::EndTabBar();
    }
    ImGui::End();
    if (!open) console->Close();
  }
  m->wasOpen = console->IsOpen();
  m->popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  ImGui::Render();

  const ImDrawData* data = ImGui::GetDrawData();
  const int lw = static_cast<int>(io.DisplaySize.x), lh = static_cast<int>(io.DisplaySize.y);
  if (!data || lw <= 0 || lh <= 0) return;
  m->vertices = data->TotalVtxCount;
  std::vector<GlRenderer::Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    vertices.clear();
    for (const ImDrawVert& v : list->VtxBuffer) {
      const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
      vertices.push_back({v.pos.x - data->DisplayPos.x, v.pos.y - data->DisplayPos.y, v.uv.x, v.uv.y, c.x, c.y, c.z, c.w});
    }
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;
      indices.clear();
      for (unsigned i = 0; i < cmd.ElemCount; ++i) indices.push_back(list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset);
      const Vector4 clip(cmd.ClipRect.x - data->DisplayPos.x, cmd.ClipRect.y - data->DisplayPos.y, cmd.ClipRect.z - cmd.ClipRect.x,
                         cmd.ClipRect.w - cmd.ClipRect.y);
      if (clip.z <= 0.f || clip.w <= 0.f) continue;
      const auto tex = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
      m->renderer->DrawTriangles2D(vertices, indices, tex, clip, fbWidth, fbHeight, lw, lh);
    }
  }
}

#else

bool DebugOverlay::Init(SDL_Window*, void*, GlRenderer&) { return false; }
void DebugOverlay::Shutdown() {}
bool DebugOverlay::ProcessEvent(const SDL_Event&) { return false; }
void DebugOverlay::Draw(int, int) {}

#endif

}  // namespace host
