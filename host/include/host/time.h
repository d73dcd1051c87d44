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
  // Real seconds since the runtime started, from its clock; not scaled. Unlike game and
  // unscaled time, it goes on while the application is paused (no frame runs then).
  static float RealtimeSinceStartup();
  static double RealtimeAsDouble();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative, NaN or infinite values are ignored
  static std::int64_t FrameCount();
  static std::int64_t FixedStepCount();
  // How far the frame has got into the next fixed step: the game time carried over after
  // this frame's steps, as a fraction of one step (0 to 1). Bodies with
  // interpolation are drawn this far between their last two physics poses.
  static float FixedStepFraction();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool InFixedStep();
};

}  // namespace host
