// Game, unscaled and real time of the running runtime.
#pragma once

#include <cstdint>

namespace host {

class Time {
 public:
  // Game time in seconds: inside FixedUpdate the time of the fixed step, elsewhere the
  // time of the frame. Scaled by the time scale.
  static float GameTime();
  static double GameTimeAsDouble();
  // Seconds of the current frame, or of the fixed step inside FixedUpdate. Scaled.
  static float DeltaTime();
  static float FixedDeltaTime();
  static float UnscaledDeltaTime();
  static float UnscaledTime();
  // Real seconds since the runtime started, from its clock; not scaled.
  static float RealtimeSinceStartup();
  static double RealtimeAsDouble();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative, NaN or infinite values are ignored
  static std::int64_t FrameCount();
  static std::int64_t FixedStepCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool InFixedStep();
};

}  // namespace host
