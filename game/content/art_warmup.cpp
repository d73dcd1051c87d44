/*
 * Makes the default font, the bold font, then all cosmetic icons together on successive updates,
 * and disables itself on the fourth.
 */
#include "game/content/art_warmup.h"

#include "game/content/cosmetics.h"
#include "game/content/ui_build.h"
#include "host/font.h"

namespace Halvorn {

void ArtWarmUp::Update() {
  switch (m_Step++) {
    case 0: host::Font::Default(); break;
    case 1: UiBuild::BoldFont(); break;
    case 2:
      for (const std::string& look : Cosmetics::LookNames()) Cosmetics::Icon(look);
      break;
    default: SetEnabled(false); break;
  }
}

}  // namespace Halvorn
