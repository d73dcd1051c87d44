// Letters for what Input reports in one frame, so that a run of frames reads as a word: "BSE-"
// for a touch that began, stood still, ended and went, "DHU-" for a press, hold and release.
#pragma once

#include "host/input.h"

namespace input_letters {

// B began, M moved, S stationary, E ended, C cancelled.
inline char PhaseLetter(host::TouchPhase p) {
  switch (p) {
    case host::TouchPhase::Began: return 'B';
    case host::TouchPhase::Moved: return 'M';
    case host::TouchPhase::Stationary: return 'S';
    case host::TouchPhase::Ended: return 'E';
    case host::TouchPhase::Canceled: return 'C';
  }
  return '?';
}

// A button in one frame: D went down (and is held), H held, U went up, - nothing, X anything else
// (down and up at once, up but still held...).
inline char MouseLetter(bool down, bool held, bool up) {
  if (!down && !held && !up) return '-';
  if (down && held && !up) return 'D';
  if (!down && held && !up) return 'H';
  if (!down && !held && up) return 'U';
  return 'X';
}

}  // namespace input_letters
