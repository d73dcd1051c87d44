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
  // Feeds an event to the overlay; true for a key or text the overlay keeps from the game.
  // Which pointer events are the overlay's is for the caller to decide, by Covers at the press.
  bool ProcessEvent(const SDL_Event& event);
  // Whether the overlay, as last drawn, lies over the point (window coordinates, origin
  // top-left): one of its windows, or anywhere while one of its pop-ups is open.
  bool Covers(float x, float y) const;
  void Draw(int fbWidth, int fbHeight);
  // Vertices the overlay drew in the last frame (0 when hidden).
  int LastVertexCount() const;

 private:
  struct State;
  std::unique_ptr<State> m;
};

}  // namespace host
