// A small bubble over a collector with its count; hidden once the collector is full, shown
// again when the collector's views restore at level start.
#pragma once

#include "host/event.h"
#include "host/game_object.h"
#include "host/object.h"
#include "host/text_mesh.h"

namespace Halvorn {

class ProjectileCollector;

class ProjectileCollectorTextBubbleView final : public host::Component {
 public:
  // Set on the template.
  host::Ref<ProjectileCollector> m_Collector;
  host::Ref<host::TextMesh> m_CollectedText;
  host::Ref<host::Transform> m_TextBubbleParent;

  void UpdateText();
  void OnViewsShouldRestore();

  void Awake() override;
  void OnDestroy() override;

 private:
  host::Subscription m_Collected;
  host::Subscription m_Restore;
};

}  // namespace Halvorn
