// Data components that hand a level its road curve. The loader asks the provider on the
// object the level names as its curve object, after that object's data has been applied.
// Every curve handed out is memoised (CachedRoadSpline).
#pragma once

#include "game/levels/cached_road_spline.h"
#include "game/levels/level_object.h"
#include "game/levels/line_curve.h"
#include "game/levels/sin_curve.h"

#include <memory>

namespace Halvorn {

class CurveProvider : public LevelObjectSerialization {
 public:
  virtual std::shared_ptr<ICurve> GetCurve() = 0;
};

// The straight road. Keeps one curve for its whole life.
class LineCurveProvider final : public CurveProvider {
 public:
  LineCurveProvider();
  const host::FieldTable& Fields() const override;
  const char* TypeName() const override { return "LineCurveProvider"; }

  std::shared_ptr<ICurve> GetCurve() override { return m_Curve; }

 private:
  std::shared_ptr<CachedRoadSpline<LineCurve>> m_Curve;
};

// The sine road. Builds its curve at the first request and keeps it while Amplitude and
// Frequency stay as they were; a pooled provider given other values by a later level builds
// a new curve. Values that would give non-finite points (Frequency 0) are logged and give a
// straight road instead.
class SinCurveProvider final : public CurveProvider {
  HOST_FIELDS(SinCurveProvider, Amplitude, Frequency)

 public:
  float Amplitude = 30.f;
  // Despite its name: the length along z of one full period.
  float Frequency = 1000.f;

  std::shared_ptr<ICurve> GetCurve() override;

 private:
  std::shared_ptr<ICachedRoadSpline> m_Curve;
  float m_BuiltAmplitude = 0.f;
  float m_BuiltFrequency = 0.f;
};

}  // namespace Halvorn
