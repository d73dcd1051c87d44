#include "platform/sdl_gl/sdl_gl_platform.h"

#include "host/audio.h"
#include "host/debug_console.h"
#include "host/draw_list.h"
#include "host/log.h"
#include "host/runtime.h"
#include "platform/sdl_gl/debug_overlay.h"
#include "platform/sdl_gl/gl_renderer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace host {

struct SdlGlPlatform::Impl {
  SdlGlOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  std::string glVersion;
  GlRenderer renderer;
  DebugOverlay overlay;
  bool overlayReady = false;
  bool audio = false;
  int soundsPlayed = 0;
  std::unordered_map<std::uint64_t, Mix_Chunk*> chunks;
  Uint64 start = 0;
  // Why the game is put away (any of them pauses it): the window hidden (unmapped), the window
  // minimised, the app in the background. Focus is not among them: a window behind another
  // one, or one that never gets the focus (no window manager), still plays.
  enum Away : unsigned { kHidden = 1u, kMinimized = 2u, kBackground = 4u };
  unsigned away = 0;
  // The window was uncovered or resized since it was last drawn.
  bool exposed = false;
  int framesDrawn = 0;
  Runtime* lastRuntime = nullptr;

  // Touches and buttons, carried over to the next frame where a press and its release come
  // between the same two frames.
  PointerTracker pointer;
  // Which presses belong to the debug console drawn over the game rather than to the game.
  PointerRouter router;
  // SDL keeps a button it never saw released for held, and drops its next press.
  DroppedPresses dropped;

  bool OverlayCovers(float x, float y) const { return overlayReady && overlay.Covers(x, y); }
  // The window lost the focus (or went to the background): what it held will never be let go
  // here, so the game lets go of it now and the next press begins afresh.
  void LetGoOfEverything() {
    pointer.CancelAll();
    router.Clear();
  }
  // When the window has the focus back: the buttons SDL takes for held beside the ones
  // really held.
  void CompareButtons() {
    const Uint32 believed = SDL_GetMouseState(nullptr, nullptr), held = SDL_GetGlobalMouseState(nullptr, nullptr);
    const auto buttons = [](Uint32 mask) {
      return DroppedPresses::Buttons{(mask & SDL_BUTTON_LMASK) != 0, (mask & SDL_BUTTON_RMASK) != 0, (mask & SDL_BUTTON_MMASK) != 0};
    };
    dropped.Compare(buttons(believed), buttons(held));
  }
  void SetAway(unsigned reason, bool isAway) {
    if (isAway) LetGoOfEverything();
    const bool wasAway = away != 0;
    away = isAway ? away | reason : away & ~reason;
    // Sounds stand still with the game: the mixer plays on its own thread otherwise.
    if (audio && wasAway != (away != 0)) {
      if (away != 0)
        Mix_Pause(-1);
      else
        Mix_Resume(-1);
    }
    // Compared with the runtime's own state: a runtime made while the window was away (tests
    // make one per test on the same window) still hears of the next change.
    Runtime* rt = Runtime::TryCurrent();
    if (rt && rt->ApplicationPaused() != (away != 0)) rt->SetApplicationPaused(away != 0);
  }

  void DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
  }
  Vector2 PixelScale() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    DrawableSize(dw, dh);
    return {ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f, wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.f};
  }
  void InitAudio();
  void DrawAll(int fbW, int fbH, bool withOverlay);
};

namespace {

// The key of the finger a left-button mouse drag makes (SDL's finger ids are never this).
constexpr SDL_FingerID kMouseFinger = std::numeric_limits<SDL_FingerID>::min();

Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Unknown;
  }
}

int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

bool MakeContext(SdlGlPlatform::Impl& m, bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.options.width, m.options.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) return false;
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) {
    SDL_DestroyWindow(m.window);
    m.window = nullptr;
    return false;
  }
  m.gles = gles;
  return true;
}

}  // namespace

void SdlGlPlatform::Impl::InitAudio() {
  // A machine without any sound card (servers, CI) goes straight to the dummy driver, so ALSA
  // does not print its own errors while SDL probes it.
  std::error_code ec;
  if (!SDL_getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ec))
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::WarningF("no sound device ({}); using the dummy audio driver", SDL_GetError());
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log::ErrorF("audio is off: {}", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
  }
  Mix_AllocateChannels(16);
  Mix_Volume(-1, static_cast<int>(std::lround(AudioListener::Volume() * MIX_MAX_VOLUME)));
  audio = true;
}

std::unique_ptr<SdlGlPlatform> SdlGlPlatform::Create(const SdlGlOptions& options) {
  auto m = std::make_unique<Impl>();
  m->options = options;
  m->options.width = std::clamp(options.width, 64, 8192);
  m->options.height = std::clamp(options.height, 64, 8192);
  // A left-button mouse drag also arrives as a finger (the game steers by finger). The platform
  // makes that finger itself rather than leaving it to SDL, whose synthesis misses events that
  // were pushed into the queue (scripted input, tests); real touches do not make mouse events,
  // the host simulates the mouse from touches when asked.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::ErrorF("SDL could not start: {}", SDL_GetError());
    return nullptr;
  }
  if (!MakeContext(*m, true) && !MakeContext(*m, false)) {
    Log::ErrorF("no OpenGL ES 3.0 or GL 3.3 context: {}", SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(m->window, m->context);
  if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Info("vsync is not available here");
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  m->glVersion = version ? version : "?";
  Log::InfoF("GL context: {}", m->glVersion);
  if (!m->renderer.Init(m->gles)) {
    Log::Error("the GL renderer could not start");
    SDL_GL_DeleteContext(m->context);
    SDL_DestroyWindow(m->window);
    SDL_Quit();
    return nullptr;
  }
  if (options.debugOverlay) {
    DebugConsole::Install();
    m->overlayReady = m->overlay.Init(m->window, m->context, m->renderer);
    if (!m->overlayReady) Log::Warning("the debug console overlay is not available");
  }
  if (options.audio) m->InitAudio();
  m->start = SDL_GetPerformanceCounter();
  return std::unique_ptr<SdlGlPlatform>(new SdlGlPlatform(std::move(m)));
}

SdlGlPlatform::SdlGlPlatform(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

SdlGlPlatform::~SdlGlPlatform() {
  if (m->audio) {
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m->chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_GL_MakeCurrent(m->window, m->context);
  if (m->overlayReady) m->overlay.Shutdown();
  if (m->options.debugOverlay) DebugConsole::Uninstall();
  m->renderer.Shutdown();
  SDL_GL_DeleteContext(m->context);
  SDL_DestroyWindow(m->window);
  SDL_Quit();
}

bool SdlGlPlatform::PollEvents(InputFrame& frame) {
  frame = InputFrame{};
  bool quit = false;
  int w = 0, h = 0;
  m->DrawableSize(w, h);
  const Vector2 scale = m->PixelScale();
  auto toPixels = [&](float x, float y) { return Vector2(x * scale.x, static_cast<float>(h) - y * scale.y); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m->overlayReady && m->overlay.ProcessEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: quit = true; break;
          // What is held now will never be let go here.
          case SDL_WINDOWEVENT_FOCUS_LOST: m->LetGoOfEverything(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: m->CompareButtons(); break;
          // An unmapped window (X11 also reports it minimised) and a minimised one are put away.
          case SDL_WINDOWEVENT_HIDDEN: m->SetAway(Impl::kHidden, true); break;
          case SDL_WINDOWEVENT_SHOWN: m->SetAway(Impl::kHidden, false); break;
          case SDL_WINDOWEVENT_MINIMIZED: m->SetAway(Impl::kMinimized, true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: m->SetAway(Impl::kMinimized, false); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: m->exposed = true; break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: m->SetAway(Impl::kBackground, true); break;
      case SDL_APP_DIDENTERFOREGROUND: m->SetAway(Impl::kBackground, false); break;
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (m->router.MouseMove()) break;  // a drag on the console
        const Vector2 p = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        m->pointer.MouseMove(p);
        m->pointer.FingerMove(kMouseFinger, p);  // only while the left button holds it down
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = MouseIndex(e.button.button);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const bool onOverlay = m->OverlayCovers(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const Vector2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const auto button = [&](bool isDown) {
          if (m->router.MouseButton(b, isDown, onOverlay)) return;  // the console's
          m->pointer.MouseButton(b, isDown, p);
          if (b == 0) {
            if (isDown) m->pointer.FingerDown(kMouseFinger, p);
            else m->pointer.FingerUp(kMouseFinger, p);
          }
        };
        // A release whose press SDL dropped is a whole click, pressed where it was let go.
        if (m->dropped.Report(b, down)) button(true);
        button(down);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL's own mouse fingers are off; drop any that still come (the mouse makes its own).
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // The console is hit in window coordinates, as the mouse is.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m->window, &ww, &wh);
        const bool onOverlay = m->OverlayCovers(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        const bool overlays = e.type == SDL_FINGERDOWN ? m->router.FingerDown(e.tfinger.fingerId, onOverlay)
                              : e.type == SDL_FINGERUP ? m->router.FingerUp(e.tfinger.fingerId, onOverlay)
                                                       : m->router.FingerMove(e.tfinger.fingerId);
        if (overlays) break;  // the console's
        const Vector2 p(e.tfinger.x * static_cast<float>(w), static_cast<float>(h) - e.tfinger.y * static_cast<float>(h));
        if (e.type == SDL_FINGERDOWN) m->pointer.FingerDown(e.tfinger.fingerId, p);
        else if (e.type == SDL_FINGERUP) m->pointer.FingerUp(e.tfinger.fingerId, p);
        else m->pointer.FingerMove(e.tfinger.fingerId, p);
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) frame.keysPressed.push_back(MapKey(e.key.keysym.sym));
        break;
      case SDL_KEYUP: frame.keysReleased.push_back(MapKey(e.key.keysym.sym)); break;
      default: break;
    }
  }
  m->pointer.EndFrame(frame);
  frame.screenWidth = w;
  frame.screenHeight = h;
  float ddpi = 0.f;
  const int display = SDL_GetWindowDisplayIndex(m->window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && std::isfinite(ddpi) && ddpi > 0.f) frame.dpi = ddpi;
  return !quit;
}

double SdlGlPlatform::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter() - m->start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlGlPlatform::Impl::DrawAll(int fbW, int fbH, bool withOverlay) {
  renderer.RenderScene(fbW, fbH);
  int lw = 0, lh = 0;
  DrawableSize(lw, lh);
  renderer.RenderDrawList(DrawList::Screen(), fbW, fbH, lw, lh);
  if (withOverlay && overlayReady) overlay.Draw(fbW, fbH);
}

bool SdlGlPlatform::WantsRedraw() const {
  // An app in the background must not draw at all (a phone's system may end it for that).
  return m->exposed && (m->away & Impl::kBackground) == 0;
}

void SdlGlPlatform::WaitForEvents(double maxSeconds) {
  if (!(maxSeconds > 0.0)) return;
  const int ms = static_cast<int>(std::min(maxSeconds, 10.0) * 1000.0);
  SDL_WaitEventTimeout(nullptr, std::max(ms, 1));  // leaves the event in the queue
}

void SdlGlPlatform::Render(Runtime& runtime) {
  m->lastRuntime = &runtime;
  m->exposed = false;
  ++m->framesDrawn;
  int w = 0, h = 0;
  m->DrawableSize(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m->DrawAll(w, h, true);
  SDL_GL_SwapWindow(m->window);
  // A window's swap hands the frame to the rasteriser; an offscreen surface's does not, and
  // the software rasteriser would keep every frame's commands and buffers queued (and growing)
  // until its queue filled. Flushing here bounds that; after a real swap it costs nothing.
  glFlush();
}

bool SdlGlPlatform::ReadPixels(int multiplier, std::vector<std::uint8_t>& rgba, int& width, int& height) {
  int w = 0, h = 0;
  m->DrawableSize(w, h);
  multiplier = std::clamp(multiplier, 1, 8);
  GLint maxSize = 4096;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  while (multiplier > 1 && (w * multiplier > maxSize || h * multiplier > maxSize)) --multiplier;
  width = w * multiplier;
  height = h * multiplier;
  if (width <= 0 || height <= 0) return false;
  GLuint fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    m->DrawAll(width, height, false);
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    ok = glGetError() == GL_NO_ERROR;
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::copy_n(&raw[static_cast<std::size_t>(height - 1 - y) * row], row, &rgba[static_cast<std::size_t>(y) * row]);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  return ok;
}

bool SdlGlPlatform::SaveScreenshot(const std::filesystem::path& file, int multiplier) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(multiplier, rgba, w, h)) {
    Log::Error("screenshot: reading the frame back failed");
    return false;
  }
  const std::string path = file.string();
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::ErrorF("screenshot: cannot write {}", path);
    return false;
  }
  return true;
}

void SdlGlPlatform::OpenURL(const std::string& url) {
  // Only whole, plain links: no control characters, nothing that reads as a command option.
  const bool plain = !url.empty() && url.front() != '-' && url.find(':') != std::string::npos &&
                     std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (!plain) {
    Log::ErrorF("OpenURL: refused a malformed link ({} bytes)", url.size());
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::WarningF("OpenURL failed: {}", SDL_GetError());
}

void SdlGlPlatform::SetWindowSize(int width, int height) {
  SDL_SetWindowSize(m->window, std::clamp(width, 64, 8192), std::clamp(height, 64, 8192));
}

void SdlGlPlatform::SetAudioVolume(float volume01) {
  if (!m->audio || !std::isfinite(volume01)) return;
  Mix_Volume(-1, static_cast<int>(std::lround(std::clamp(volume01, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlGlPlatform::PlayAudio(const AudioClip& clip, float volume01) {
  if (!m->audio || clip.Bytes().empty()) return;
  Mix_Chunk*& chunk = m->chunks[clip.UniqueId()];
  if (!chunk) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::ErrorF("audio clip {} cannot be decoded: {}", clip.name, Mix_GetError());
      m->chunks.erase(clip.UniqueId());
      return;
    }
  }
  const float v = std::isfinite(volume01) ? std::clamp(volume01, 0.f, 1.f) : 1.f;
  Mix_VolumeChunk(chunk, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(-1, chunk, 0) >= 0) ++m->soundsPlayed;
}

bool SdlGlPlatform::IsGles() const { return m->gles; }
const std::string& SdlGlPlatform::GlVersion() const { return m->glVersion; }
bool SdlGlPlatform::HasAudio() const { return m->audio; }
int SdlGlPlatform::SoundsPlayed() const { return m->soundsPlayed; }
int SdlGlPlatform::DrawCalls() const { return m->renderer.DrawCalls(); }
int SdlGlPlatform::FramesDrawn() const { return m->framesDrawn; }
bool SdlGlPlatform::OverlayCovers(float x, float y) const { return m->OverlayCovers(x, y); }
int SdlGlPlatform::OverlayVertices() const { return m->overlayReady ? m->overlay.LastVertexCount() : 0; }
int SdlGlPlatform::Width() const {
  int w = 0, h = 0;
  m->DrawableSize(w, h);
  return w;
}
int SdlGlPlatform::Height() const {
  int w = 0, h = 0;
  m->DrawableSize(w, h);
  return h;
}

}  // namespace host
