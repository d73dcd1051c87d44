// Frames per second of the real game in the window platform (offscreen through EGL unless
// SDL_VIDEODRIVER says otherwise), Release, at a phone's half and full resolution:
//   BM_Floor/<W>x<H>  a bare frame on the same context: clear, one full-screen opaque quad, swap;
//   BM_Menu/<W>x<H>   the main menu over level 1, as a player first sees it;
//   BM_Play/<W>x<H>   level 1 in play: the runner down the middle firing fast, slow long-lived
//                     shots so that dozens are in flight;
//   BM_PlayHeaviest/<W>x<H>  the same on the built-in level with the most placed objects, picked
//                     from the pack when the benchmark runs and named in its label.
// The game's frame is one Runtime::RunFrame (logic, UI, drawing, swap) on a fixed 1/60 s step,
// then glFinish: a window's swap hands a finished picture to the screen, but the offscreen
// driver's swap (a pbuffer) returns before the rasteriser has drawn anything, so without it
// the figures would count only the frames' submission.
// The player's frame cap lives in the executable's loop, so nothing caps these frames. Compare
// each game figure with the floor of its size: the ratio holds on any machine.
// LUMENRUSH_BENCH_SHOT_DIR=dir keeps the last frame of each benchmark as a PNG.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/game_bench_support.h"
#include "game/frame/game_manager.h"
#include "game/frame/general_manager.h"
#include "host/draw_list.h"
#include "host/log.h"
#include "host/runtime.h"
#include "platform/sdl_gl/sdl_gl_platform.h"

namespace {

constexpr int kFrames = 300;  // 5 s of play at 1/60 s: the runner stays well short of the finish

std::unique_ptr<host::SdlGlPlatform> MakePlatform(int w, int h) {
  host::SdlGlOptions o;
  o.width = w;
  o.height = h;
  o.vsync = false;
  o.audio = false;  // what a player hears costs nothing on the frame; the console stays as shipped
  return host::SdlGlPlatform::Create(o);
}

void KeepShot(host::SdlGlPlatform& platform, const std::string& name) {
  const char* dir = std::getenv("LUMENRUSH_BENCH_SHOT_DIR");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  platform.SaveScreenshot(std::filesystem::path(dir) / (name + ".png"), 1);
}

void SetFps(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

GLuint CompileFloorProgram() {
  const bool gles = epoxy_is_desktop_gl() == 0;
  const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const std::string vs = header + "layout(location = 0) in vec2 aPos;\nvoid main() { gl_Position = vec4(aPos, 0.5, 1.0); }\n";
  const std::string fs = header + "uniform vec4 uColor;\nout vec4 fragColor;\nvoid main() { fragColor = uColor; }\n";
  auto compile = [](GLenum type, const std::string& src) {
    const GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
  };
  const GLuint p = glCreateProgram();
  const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// The least a frame can cost at this size: clear colour and depth, one opaque quad over the
// whole screen with depth test on, swap.
void BM_Floor(benchmark::State& state, int w, int h) {
  auto platform = MakePlatform(w, h);
  if (!platform) {
    state.SkipWithError("no GL context");
    return;
  }
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  const GLuint program = CompileFloorProgram();
  if (!window || !program) {
    state.SkipWithError("no floor program");
    return;
  }
  const float quad[] = {-1.f, -1.f, 1.f, -1.f, 1.f, 1.f, -1.f, -1.f, 1.f, 1.f, -1.f, 1.f};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glUseProgram(program);
  glUniform4f(glGetUniformLocation(program, "uColor"), 0.3f, 0.6f, 0.9f, 1.f);
  glViewport(0, 0, w, h);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  for (auto _ : state) {
    glClearColor(0.45f, 0.7f, 0.95f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    SDL_GL_SwapWindow(window);
    glFinish();
  }
  SetFps(state);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
}

// heaviest: play the built-in level with the most objects instead of level 1.
void RunGame(benchmark::State& state, int w, int h, bool play, const std::string& name, bool heaviest = false) {
  host::Log::SetMinLevel(host::LogLevel::Error);
  auto platform = MakePlatform(w, h);
  if (!platform) {
    state.SkipWithError("no GL context");
    return;
  }
  {
    game_bench::PackLevel level;
    if (heaviest) {
      level = game_bench::HeaviestBuiltInLevel();
      state.SetLabel(level.id + " (level " + std::to_string(level.number) + ", " + std::to_string(level.objects) + " objects)");
    }
    game_bench::Game g(*platform, "render", level.number);
    if (!g.StartMenu()) {
      state.SkipWithError("the main menu did not show");
      return;
    }
    if (Halvorn::GeneralManager::Instance()->CurrentLevelIndex() != level.number - 1) {
      state.SkipWithError("the menu shows another level");
      return;
    }
    if (play && !g.StartPlay()) {
      state.SkipWithError("the level did not start");
      return;
    }
    for (auto _ : state) {
      g.runtime->RunFrame(1.0 / 60.0);
      glFinish();  // see the top of the file
      if (play) {
        state.PauseTiming();
        g.CountInFlight();
        g.KeepLoad();
        state.ResumeTiming();
      }
    }
    SetFps(state);
    state.counters["draw_calls"] = platform->DrawCalls();
    if (play) {
      state.counters["projectiles_min"] = static_cast<double>(g.minInFlight);
      state.counters["projectiles_max"] = static_cast<double>(g.maxInFlight);
      state.counters["projectiles_mean"] = static_cast<double>(g.sumInFlight) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
      // Level 1 leaves the shots a free path; other levels put gates and obstacles in their way
      // (the heaviest one stops every shot for a moment at its first gates), so there the load
      // is the same runner firing the same shots, and the run must still be on.
      if (!heaviest && g.minInFlight < 20) state.SkipWithError("fewer than 20 projectiles in flight");
      if (Halvorn::GameManager::Instance()->GameState() != Halvorn::GameState::Playing) state.SkipWithError("the run ended");
    } else if (Halvorn::GameManager::Instance()->GameState() != Halvorn::GameState::MainMenu) {
      state.SkipWithError("the menu did not stay");
    }
    KeepShot(*platform, name);
  }
  host::DrawList::Screen().Clear();
}

void Register(int w, int h) {
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  auto configure = [](benchmark::internal::Benchmark* b, int frames = kFrames) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(frames);
  };
  configure(benchmark::RegisterBenchmark(("BM_Floor/" + size).c_str(), [w, h](benchmark::State& s) { BM_Floor(s, w, h); }),
            3 * kFrames);
  configure(benchmark::RegisterBenchmark(("BM_Menu/" + size).c_str(),
                                         [w, h, size](benchmark::State& s) { RunGame(s, w, h, false, "menu_" + size); }));
  configure(benchmark::RegisterBenchmark(("BM_Play/" + size).c_str(),
                                         [w, h, size](benchmark::State& s) { RunGame(s, w, h, true, "play_" + size); }));
  configure(benchmark::RegisterBenchmark(("BM_PlayHeaviest/" + size).c_str(), [w, h, size](benchmark::State& s) {
    RunGame(s, w, h, true, "play_heaviest_" + size, true);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  Register(540, 960);
  Register(1080, 1920);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
