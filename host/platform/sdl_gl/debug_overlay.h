// The debug console drawn with Dear ImGui over the game (only when ImGui is available).
#pragma once

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace host {

class GlRenderer;

class DebugOverlay {
 public:
  DebugOverlay();
  ~DebugOverlay();
  bool Init(SDL_Window* window, void* glContext, GlRenderer& renderer);
  void Shutdown();
  // Feeds an event to the overlay; true when the overlay keeps it from the game.
  bool ProcessEvent(const SDL_Event& event);
  void Draw(int fbWidth, int fbHeight);
  // Vertices the overlay drew in the last frame (0 when hidden).
  int LastVertexCount() const;

 private:
  struct State;
  std::unique_ptr<State> m;
};

}  // namespace host
