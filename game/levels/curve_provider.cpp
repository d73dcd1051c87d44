/*
 * Supplies roads wrapped in the query cache: the line provider builds its road on construction,
 * the sine provider when its values differ from those of the last build.
 */
#include "game/levels/curve_provider.h"

#include "host/log.h"

namespace Halvorn {

LineCurveProvider::LineCurveProvider() : m_Curve(std::make_shared<CachedRoadSpline<LineCurve>>(LineCurve())) {}

const host::FieldTable& LineCurveProvider::Fields() const {
  static const host::FieldTable none;
  return none;
}

std::shared_ptr<ICurve> SinCurveProvider::GetCurve() {
  // Compared by value, so a NaN never matches and is reported again below.
  if (m_Curve && m_BuiltAmplitude == Amplitude && m_BuiltFrequency == Frequency) return m_Curve;
  // Recorded before the usability check so that the straight fallback is kept too: Frequency 0 is
  // logged once, not at each request.
  m_BuiltAmplitude = Amplitude;
  m_BuiltFrequency = Frequency;
  if (SinCurve::IsUsable(Amplitude, Frequency)) {
    m_Curve = std::make_shared<CachedRoadSpline<SinCurve>>(SinCurve(Amplitude, Frequency));
  } else {
    host::Log::ErrorF("SinCurveProvider on {}: Amplitude {} and Frequency {} give no road, using a straight road",
                      host::Log::Shown(GetGameObject().Name()), Amplitude, Frequency);
    m_Curve = std::make_shared<CachedRoadSpline<LineCurve>>(LineCurve());
  }
  return m_Curve;
}

}  // namespace Halvorn
