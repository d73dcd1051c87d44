// Test entry point: headless defaults for every test program.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "host/log.h"

// The sanitizer runtime of g++ 12 (and up to 13) guesses, now and then wrongly, that a block of
// dynamic thread-local storage carries an old glibc header; Mesa's driver, loaded at run time,
// has such blocks. The leak checker's thread tracer then reads a bad address at exit and dies
// ("Tracer caught signal 11") after a test that passed. Not intercepting __tls_get_addr avoids
// the guess; ASAN_OPTIONS from the environment still apply on top of this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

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
