/*
 * Checks that the fixture's runtime counts three frames when asked for three.
 */
#include "support/host_fixture.h"
using testing_support::HostTest;
TEST_F(HostTest, RunsFrames) { Frames(3); EXPECT_EQ(host::Time::FrameCount(), 3); }
