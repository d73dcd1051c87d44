#include "game/frame/observables_hub.h"

namespace Halvorn {

ObservablesHub& ObservablesHub::Instance() {
  // Never destroyed: listeners may still remove themselves while statics are torn down.
  static ObservablesHub* instance = new ObservablesHub();
  return *instance;
}

}  // namespace Halvorn
