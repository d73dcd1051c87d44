/*
 * Makes the single-colour primitive parts that the content templates assemble their figures and
 * props from.
 */
#include "game/content/primitive_parts.h"

#include "host/material.h"
#include "host/renderers.h"

namespace Halvorn::PrimitiveParts {

host::GameObject* Part(host::Transform& parent, const char* name, host::PrimitiveType type, const host::Vector3& at,
                       const host::Vector3& scale, const host::Color& color, bool transparent) {
  host::GameObject* g = host::CreatePrimitive(type, &parent);
  g->SetName(name);
  g->GetTransform().SetLocalPosition(at);
  g->GetTransform().SetLocalScale(scale);
  // The material is taken by reference, so colour and transparency land on this part's own
  // renderer and not on a copy.
  host::Material& m = g->GetComponent<host::MeshRenderer>()->GetMaterial();
  m.color = color;
  m.transparent = transparent;
  return g;
}

}  // namespace Halvorn::PrimitiveParts
