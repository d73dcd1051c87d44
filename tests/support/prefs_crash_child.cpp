// Saves the preference store in a loop until killed; used by the crash test. Each save
// raises the stored counter, so the parent can tell that no save was ever lost, and writes
// a byte to stdout so the parent knows saving has begun.
#include <climits>
#include <string>

#include <unistd.h>

#include "host/preferences.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  host::PreferenceStore store(argv[1]);
  for (int i = store.GetInt("Counter") + 1; i < INT_MAX; ++i) {
    store.SetInt("Counter", i);
    store.SetString("Payload", std::string(4096 + (i % 512), static_cast<char>('a' + i % 26)));
    if (!store.Save()) return 1;
    // One byte per finished save tells the parent that saving is under way.
    if (::write(STDOUT_FILENO, "s", 1) != 1) return 3;
  }
  return 0;
}
