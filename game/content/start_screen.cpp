#include "game/content/start_screen.h"

#include "game/content/ui_build.h"
#include "host/canvas.h"

namespace Halvorn {

host::Text* BuildStartScreen() {
  host::Canvas* canvas = host::CreateCanvas(kStartCanvasName);
  // As the game's screens: the whole 1080 x 1920 reference stays on screen at any shape, so a
  // title inside its width fits a wide tablet, a tall phone and a tiny window alike.
  canvas->SetReferenceResolution({1080.f, 1920.f});
  canvas->SetExpand(true);
  host::Text* title = UiBuild::Outlined(UiBuild::MakeText(canvas->GetTransform(), "Title", kGameName, 150.f,
                                                          {1.f, 1.f, 1.f, 1.f}, host::TextAlignment::Center,
                                                          {{0.5f, 0.5f}, {0.f, 0.f}, {960.f, 240.f}}));
  return title;
}

}  // namespace Halvorn
