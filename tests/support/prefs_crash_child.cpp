// Saves the preference store in a loop until killed; used by the crash test.
#include <cstdlib>
#include <string>

#include "host/preferences.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  host::PreferenceStore store(argv[1]);
  for (int i = 1;; ++i) {
    store.SetInt("Counter", i);
    store.SetString("Payload", std::string(4096 + (i % 512), static_cast<char>('a' + i % 26)));
    if (!store.Save()) return 1;
  }
}
