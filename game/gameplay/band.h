// Speed bands: strips on the road that speed the runner up (SpeedEffect >= 0) or slow it down
// while it stays on them, except within 1.5 s of a knock-back.
#pragma once

#include "game/levels/level_object.h"
#include "host/game_object.h"
#include "host/object.h"

namespace Halvorn {

class BandView;

// The band's level data ("BandData").
class BandData final : public LevelObjectSerialization {
  HOST_FIELDS(BandData, SpeedEffect, Length, Width)

 public:
  // Added to 1 to give the speed multiplier on the band.
  float SpeedEffect = 0.f;
  // Extent along the road (z scale of the look) and across it (x scale).
  float Length = 1.f;
  float Width = 1.f;

  // Authoring-time refresh after an edit: scale first, then look.
  void UpdateView();
};

class BandView final : public host::Component {
 public:
  host::Ref<host::GameObject> FastBand;
  host::Ref<host::GameObject> SlowBand;

  // The fast look for speedEffect >= 0, the slow one below.
  void SetSpeedEffect(float speedEffect);
  // Local scale (width, 1, length).
  void SetScale(float length, float width);
};

class Band final : public host::Component {
 public:
  host::Ref<BandView> View;

  BandData* Data() const { return m_Data.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnTriggerStay(host::Collider& other) override;

 private:
  host::Ref<BandData> m_Data;
};

}  // namespace Halvorn
