// A dark edge for a 3D text: eight copies of it in the edge colour, shifted by the edge's width
// in the text's plane (as the screen type draws its outline) and set back a little along the
// line of sight, so that the copies are drawn before the text itself whatever the camera.
#pragma once

#include "host/game_object.h"
#include "host/text_mesh.h"

#include <array>

namespace Halvorn {

class TextMeshOutline final : public host::Component {
 public:
  static constexpr int kCopies = 8;
  static constexpr const char* kCopyName = "Edge";

  // Adds the outline to the object of `text`: the copies are made as its children now.
  // `width` is in the text's font pixels; `color`'s alpha is multiplied by the text's own.
  static TextMeshOutline* Add(host::TextMesh& text, host::Color color, float width);

  host::Color Color() const { return m_Color; }
  float Width() const { return m_Width; }

  // The copies follow the text (its string, size, anchor and alpha) and the camera.
  void LateUpdate() override;

 private:
  host::Ref<host::TextMesh> m_Text;
  std::array<host::Ref<host::TextMesh>, kCopies> m_Copies;
  host::Color m_Color{0.f, 0.f, 0.f, 1.f};
  float m_Width = 0.f;
};

}  // namespace Halvorn
