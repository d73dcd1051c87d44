// Test entry point: headless defaults for every test program.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "host/log.h"

int main(int argc, char** argv) {
  // CTest passes only one environment variable reliably; set the rest here.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // Keep Mesa's driver loaded for the whole run so leak checks stay quiet about it.
  for (const char* so : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    dlopen(so, RTLD_NOW | RTLD_NODELETE);
  host::Log::SetMinLevel(host::LogLevel::Warning);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
