/*
 * Provides one shared draw list, built on first use.
 */
#include "host/draw_list.h"

namespace host {

DrawList& DrawList::Screen() {
  static DrawList list;
  return list;
}

}  // namespace host
