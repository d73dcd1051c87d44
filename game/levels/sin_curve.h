// A road that swings sideways in a sine wave along z. All arithmetic is single precision.
#pragma once

#include "game/levels/curve.h"

namespace Halvorn {

class SinCurve final : public ICurve {
 public:
  // 2π in single precision, as the rate is computed with it.
  static constexpr float kTwoPi = 6.2831855f;

  // amplitude: lateral swing in world units; frequency: length along z of one full period
  // (stored as the angular rate 2π / frequency). A frequency of 0 gives an infinite rate:
  // callers check with IsUsable (the curve providers fall back to a straight road).
  SinCurve(float amplitude, float frequency);

  // Larger swings are refused: the difference of two points a swing apart would overflow
  // and turn the road directions into NaN.
  static constexpr float kMaxAmplitude = 1e6f;

  // True when the rate is finite and the amplitude within kMaxAmplitude, so every query
  // gives finite points.
  static bool IsUsable(float amplitude, float frequency);

  host::Vector3 ConvertToRoad(const host::Vector3& pointInWorldSpace) const;
  host::Vector3 ConvertToWorld(const host::Vector3& pointInRoadSpace) const;

  // Start positions away from the origin are not used by the game; they shift points only.
  host::Vector3 StartPosition() const override { return m_StartPosition; }
  void SetStartPosition(const host::Vector3& start) override { m_StartPosition = start; }
  bool IsGenerated() const override { return true; }
  RoadResponse QueryRoad(const host::Vector3& pointInWorldSpace) override;
  WorldResponse QueryWorld(const host::Vector3& pointInRoadSpace) override;

  float Amplitude() const { return m_Amplitude; }
  float Rate() const { return m_Frequency; }

 private:
  RoadInfo RoadInfoAt(const host::Vector3& pointInWorldSpace, const host::Vector3& pointInRoadSpace) const;

  host::Vector3 m_StartPosition{0.f};
  float m_Amplitude;
  float m_Frequency;  // radians per unit of road z
};

}  // namespace Halvorn
