#include "platform/sdl_gl/debug_overlay.h"

#include "host/debug_console.h"
#include "platform/sdl_gl/gl_renderer.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#if defined(HOST_HAVE_IMGUI)
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#endif

namespace host {

struct DebugOverlay::State {
  GlRenderer* renderer = nullptr;
  bool ready = false;
  GLuint fontTexture = 0;
  int vertices = 0;
};

int DebugOverlay::LastVertexCount() const { return m->vertices; }

DebugOverlay::DebugOverlay() : m(std::make_unique<State>()) {}
DebugOverlay::~DebugOverlay() { Shutdown(); }

#if defined(HOST_HAVE_IMGUI)

bool DebugOverlay::Init(SDL_Window* window, void* glContext, GlRenderer& renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    ImGui::DestroyContext();
    return false;
  }
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  glGenTextures(1, &m->fontTexture);
  glBindTexture(GL_TEXTURE_2D, m->fontTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(m->fontTexture)));
  m->renderer = &renderer;
  m->ready = true;
  return true;
}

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
  DebugConsole* console = DebugConsole::Instance();
  if (!console || (!console->IsOpen() && !console->TriggerActive())) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

namespace {

void DrawOptions(DebugConsole& console) {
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
  DebugConsole* console = DebugConsole::Instance();
  if (!m->ready || !console || (!console->IsOpen() && !console->TriggerActive())) return;
  ImGui_ImplSDL2_NewFrame();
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
    ImGui::End();
    ImGui::PopStyleVar(3);
  }
  if (console->IsOpen()) {
    ImGui::SetNextWindowPos(ImVec2(10.f, 10.f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 20.f, io.DisplaySize.y * 0.6f), ImGuiCond_FirstUseEver);
    bool open = true;
    ImGui::Begin("Debug console", &open);
    if (ImGui::BeginTabBar("tabs")) {
      const auto flags = [&](DebugConsole::Tab t) {
        return console->CurrentTab() == t ? ImGuiTabItemFlags_SetSelected : ImGuiTabItemFlags_None;
      };
      static DebugConsole::Tab applied = DebugConsole::Tab::Options;
      const bool force = applied != console->CurrentTab();
      if (ImGui::BeginTabItem("Console", nullptr, force ? flags(DebugConsole::Tab::Console) : 0)) {
        if (!force) console->SetTab(DebugConsole::Tab::Console);
        ImGui::BeginChild("log");
        for (const auto& line : console->LogLines()) ImGui::TextUnformatted(line.c_str());
        ImGui::EndChild();
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Options", nullptr, force ? flags(DebugConsole::Tab::Options) : 0)) {
        if (!force) console->SetTab(DebugConsole::Tab::Options);
        DrawOptions(*console);
        ImGui::EndTabItem();
      }
      applied = console->CurrentTab();
      ImGui::EndTabBar();
    }
    ImGui::End();
    if (!open) console->Close();
  }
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
int DebugOverlay::LastVertexCount() const { return 0; }

#endif

}  // namespace host
