// Tests make many runtimes one after another: the host's process-wide settings must not
// carry from one into the next.
#include <gtest/gtest.h>

#include "host/audio.h"
#include "host/draw_list.h"
#include "host/event_system.h"
#include "host/remote_config.h"
#include "host/runtime.h"
#include "platform/headless/headless_platform.h"

#include <memory>

namespace {

TEST(RuntimeReset, ANewRuntimeStartsFromTheHostDefaults) {
  host::HeadlessPlatform platform;
  int staleCalls = 0;
  {
    host::Runtime first(platform);
    host::EventSystem::SetDragThreshold(55.f);
    host::AudioListener::SetVolume(0.2f);
    host::DrawList::Screen().AddRect({0.f, 0.f}, {10.f, 10.f}, host::Color(1.f));
    // A listener of this runtime's world, written without a subscription.
    host::RemoteConfig::Loaded().Add([&staleCalls] { ++staleCalls; });
    first.RunFrames(1);
  }
  host::Runtime second(platform);
  EXPECT_FLOAT_EQ(host::EventSystem::DragThreshold(), host::EventSystem::kDefaultDragThreshold);
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 1.f);
  EXPECT_TRUE(host::DrawList::Screen().Quads().empty()) << "quads of the last runtime would be drawn again";
  EXPECT_FALSE(host::RemoteConfig::Loaded().HasListeners());
  host::RemoteConfig::Start();
  second.RunFrames(2);
  EXPECT_EQ(staleCalls, 0);
  host::RemoteConfig::Stop();
}

}  // namespace
