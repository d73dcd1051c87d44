// Saves the preference store in a loop until killed; used by the crash test. Each save
// raises the stored counter, so the parent can tell that no save was ever lost.
#include <climits>
#include <string>

#include "host/preferences.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  host::PreferenceStore store(argv[1]);
  for (int i = store.GetInt("Counter") + 1; i < INT_MAX; ++i) {
    store.SetInt("Counter", i);
    store.SetString("Payload", std::string(4096 + (i % 512), static_cast<char>('a' + i % 26)));
    if (!store.Save()) return 1;
  }
  return 0;
}
