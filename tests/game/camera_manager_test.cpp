// The camera manager: cameras built from the settings, priorities over a session, cuts and
// blends, missing and repeated names, and the simple follow camera.
#include <cmath>

#include "game/interface/camera_manager.h"
#include "host/log.h"
#include "interface_fixture.h"

using Halvorn::CameraManager;
using Halvorn::GameState;
using host::CameraBlendDefinition;
using host::VirtualCamera;
using interface_test::InterfaceTest;

namespace {

// Gives the tests two readings, a camera's priority and the brain's default blend, and captures
// the log for the whole of each test.
class CameraManagerTest : public InterfaceTest {
 protected:
  // An unknown name reads as -1, so an expectation on a missing camera fails with a number instead
  // of following a null pointer.
  int Priority(const char* name) const {
    VirtualCamera* c = cameras->GetCamera(name);
    return c ? c->Priority() : -1;
  }
  // This is a reference into the brain and shows the blend as it is at each use. A test that needs
  // an earlier value has to copy it.
  const CameraBlendDefinition& Blend() const { return cameras->CameraBrain()->defaultBlend; }
  host::LogCapture log;
};

// The tolerance holds for each axis on its own, not for the distance. A tolerance of 0 asks for
// equal values.
void ExpectNear(const host::Vector3& got, const host::Vector3& want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Each switch gives its camera the highest priority so far plus one: 11 at creation, 12 at the
// first load, 13 for play, 14 for the finish and 15 for the next load.
TEST_F(CameraManagerTest, PrioritiesOverASessionWithTheDefaultCameras) {
  BuildScene(0);
  ASSERT_NE(cameras, nullptr);
  // Creation: the first entry is live with a cut, the others keep the default priority.
  EXPECT_EQ(Priority("Main"), 11);
  EXPECT_EQ(Priority("Playing"), 10);
  EXPECT_EQ(Priority("End"), 10);
  EXPECT_EQ(Blend().style, CameraBlendDefinition::Style::Cut);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), cameras->GetCamera("Main"));

  Frames(1);  // the stored level loads: a cut to "Main" again, and every camera follows the player
  EXPECT_EQ(Priority("Main"), 12);
  for (const char* name : {"Main", "Playing", "End"})
    EXPECT_EQ(cameras->GetCamera(name)->follow.Get(), &player->GetTransform()) << name;

  gm->ProgressGame();  // Playing
  EXPECT_EQ(Priority("Playing"), 13);
  EXPECT_EQ(Blend().style, CameraBlendDefinition::Style::EaseInOut);
  EXPECT_FLOAT_EQ(Blend().time, 0.5f);

  // Standing exactly at the level's distance already counts as passing the finish line.
  player->GetTransform().SetPosition({0.f, 0.f, levels->distance});
  Frames(1);  // the finish line
  EXPECT_EQ(Priority("End"), 14);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), cameras->GetCamera("End"));
  EXPECT_EQ(Blend().style, CameraBlendDefinition::Style::EaseInOut);

  gm->ProgressGame();  // LevelPassed
  player->GetTransform().SetPosition({0.f, 0.f, 0.f});
  gm->ProgressGame();  // the next level loads, then MainMenu
  EXPECT_EQ(Priority("Main"), 15);
  EXPECT_EQ(Blend().style, CameraBlendDefinition::Style::Cut);
  // Cameras that are left keep the priority they reached. "Main" wins because 15 is above 13 and
  // 14, not because the others were lowered.
  EXPECT_EQ(Priority("Playing"), 13);
  EXPECT_EQ(Priority("End"), 14);
  EXPECT_EQ(cameras->CurrentCameraPriority(), 15);
}

TEST_F(CameraManagerTest, TheRealCameraIsHalfWayAtTheMiddleOfTheBlendToPlaying) {
  BuildScene(30);  // settled on "Main" behind the standing player
  host::Transform& real = cameras->MainCamera->GetTransform();
  const host::Vector3 mainPose = cameras->GetCamera("Main")->GetTransform().Position();
  const host::Vector3 playPose = cameras->GetCamera("Playing")->GetTransform().Position();
  ExpectNear(mainPose, {0.f, 3.f, -7.f}, 1e-3f, "main camera behind the player");
  ExpectNear(playPose, {0.f, 5.f, -7.f}, 1e-3f, "playing camera higher up");
  ExpectNear(real.Position(), mainPose, 1e-3f, "real camera on main before play");

  gm->ProgressGame();
  host::CameraBrain* brain = cameras->CameraBrain();
  int guard = 0;
  // Runs frame by frame to 0.25 s, half of the 0.5 s blend. The 1e-4 absorbs rounding in the
  // summed frame times, and the guard ends the loop after 100 frames if the blend makes no
  // progress.
  do {
    Frames(1);
  } while (brain->BlendElapsed() < 0.25f - 1e-4f && ++guard < 100);
  ASSERT_TRUE(brain->IsBlending());
  // The last frame may overshoot the middle, so the expected weight and pose are worked out from
  // the time really elapsed. The 0.04 allowed below is 0.02 s of the blend.
  const float t = brain->BlendElapsed() / 0.5f;
  EXPECT_NEAR(t, 0.5f, 0.04f);
  EXPECT_NEAR(brain->BlendWeight(), host::EaseInOut01(t), 1e-4f);
  ExpectNear(real.Position(), mainPose + (playPose - mainPose) * host::EaseInOut01(t), 1e-3f, "blend pose");
  // A check that does not use the easing function: the cameras stand at heights 3 and 5, so the
  // middle is 4, while x and z are the same for both.
  ExpectNear(real.Position(), {0.f, 4.f, -7.f}, 0.1f, "about half way");

  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(real.Position(), playPose, 1e-3f, "on the playing camera after the blend");
}

TEST_F(CameraManagerTest, MissingPlayingAndEndCamerasChangeNothingAtPlayStartOrFinish) {
  // The settings must be in place before BuildScene, which creates the cameras from them. The
  // second entry has no name, so "Main" is the only camera that can be found.
  RemoteCameras(R"({"Cameras":[{"Name":"Main"},{"Fov":50}],"BlendTime":0.5})");
  BuildScene();
  EXPECT_EQ(cameras->GetCamera("Playing"), nullptr);
  EXPECT_EQ(cameras->GetCamera("End"), nullptr);
  // A copy on purpose: a reference would follow later changes, and the comparison after the finish
  // would then hold whatever happened.
  const CameraBlendDefinition before = Blend();
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::Playing);
  player->GetTransform().SetPosition({0.f, 0.f, 500.f});
  Frames(2);
  EXPECT_TRUE(gm->FinishLinePassed());
  // "Main" got 11 at creation and 12 at the first load. Play start and finish look for cameras
  // that do not exist and must not use up a priority.
  EXPECT_EQ(Priority("Main"), 12);
  EXPECT_EQ(cameras->CurrentCameraPriority(), 12);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), cameras->GetCamera("Main"));
  EXPECT_EQ(Blend().style, before.style);
  gm->ProgressGame();
  gm->ProgressGame();
  EXPECT_EQ(gm->GameState(), GameState::MainMenu);
  // The next load cuts to "Main" as usual, from 12 to 13, so the failed switches have not
  // disturbed the count.
  EXPECT_EQ(Priority("Main"), 13);
}

TEST_F(CameraManagerTest, AnEntryWithoutANameIsRefusedWithAnError) {
  BuildScene();
  // Counted before the call, to show that a refused entry leaves no half-built child under the
  // manager.
  const std::size_t children = cameras->GetTransform().ChildCount();
  EXPECT_EQ(cameras->CreateCam(Halvorn::GameCam{}), nullptr);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Camera entry without a name"));
  EXPECT_EQ(cameras->GetTransform().ChildCount(), children);
  EXPECT_EQ(cameras->GetCamera(""), nullptr);
}

TEST_F(CameraManagerTest, AnEmptyListGetsADefaultMainAtTheFirstLoad) {
  RemoteCameras(R"({"Cameras":[]})");
  BuildScene(0);
  // No frame has run yet, so this is the state before the first load: an empty list creates
  // nothing by itself.
  EXPECT_EQ(cameras->GetTransform().ChildCount(), 0u);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), nullptr);
  Frames(1);
  VirtualCamera* main = cameras->GetCamera("Main");
  ASSERT_NE(main, nullptr);
  // The camera made by the load starts at the default 10 and the cut raises it to 11, as for a
  // first entry from the settings.
  EXPECT_EQ(main->Priority(), 11);
  EXPECT_FLOAT_EQ(main->fieldOfView, 40.f);
  EXPECT_FLOAT_EQ(main->farClipPlane, 1500.f);
  ExpectNear(main->followOffset, {0.f, 0.f, 0.f}, 0.f, "offset");
  ExpectNear(main->GetTransform().LocalEulerAngles(), {0.f, 0.f, 0.f}, 1e-4f, "angles");
  EXPECT_EQ(Blend().style, CameraBlendDefinition::Style::Cut);
}

TEST_F(CameraManagerTest, ARepeatedNameIsLoggedAndTheLatestWins) {
  RemoteCameras(R"({"Cameras":[{"Name":"Main","Fov":30},{"Name":"Playing"},{"Name":"Main","Fov":55}]})");
  BuildScene(0);
  int errors = 0;
  for (auto& e : log.Entries())
    if (e.level == host::LogLevel::Error && e.text == "Duplicate cam name:Main") ++errors;
  EXPECT_EQ(errors, 1);
  // Children stand in the order of the list: 0 is the first "Main", 1 is "Playing" and 2 is the
  // second "Main". The first one can only be reached this way, since the name leads to the latest.
  auto* first = cameras->GetTransform().GetChild(0)->GetGameObject().GetComponent<VirtualCamera>();
  auto* second = cameras->GetTransform().GetChild(2)->GetGameObject().GetComponent<VirtualCamera>();
  EXPECT_EQ(first->Priority(), 11);
  // The first entry went live at creation, before the repeated one existed, so the camera found by
  // name is not yet the live one.
  EXPECT_EQ(second->Priority(), 10);
  EXPECT_EQ(cameras->GetCamera("Main"), second);
  EXPECT_FLOAT_EQ(second->fieldOfView, 55.f);
  Frames(1);
  // The load switches by name and so reaches the latest "Main", which gets 11 + 1 = 12. The first
  // keeps its 11.
  EXPECT_EQ(second->Priority(), 12);
  EXPECT_EQ(first->Priority(), 11);
}

TEST_F(CameraManagerTest, CutsBlendsAndSwitchesToMissingCameras) {
  BuildScene();
  VirtualCamera* end = cameras->GetCamera("End");
  struct Case {
    float time;
    CameraBlendDefinition::Style style;
  };
  // Only a time above zero blends, however short, as 0.01 shows. Zero, a negative time and NaN all
  // give a cut.
  for (Case c : {Case{0.f, CameraBlendDefinition::Style::Cut}, Case{1.25f, CameraBlendDefinition::Style::EaseInOut},
                 Case{0.01f, CameraBlendDefinition::Style::EaseInOut}, Case{-1.f, CameraBlendDefinition::Style::Cut},
                 Case{NAN, CameraBlendDefinition::Style::Cut}}) {
    // Read again for each case, because every switch raises the priority by one, even when the
    // camera is already live.
    const int before = cameras->CurrentCameraPriority();
    cameras->ChangeCamera(end, c.time);  // also the live camera again after the first case
    EXPECT_EQ(end->Priority(), before + 1) << c.time;
    EXPECT_EQ(Blend().style, c.style) << c.time;
    if (c.style == CameraBlendDefinition::Style::EaseInOut) {
      EXPECT_FLOAT_EQ(Blend().time, c.time);
    }
  }
  EXPECT_EQ(cameras->CurrentVirtualCamera(), end);

  const int before = cameras->CurrentCameraPriority();
  EXPECT_EQ(cameras->ChangeCamera("Nowhere", 2.f), nullptr);
  EXPECT_EQ(cameras->ChangeCamera("", 2.f), nullptr);
  cameras->ChangeCameraWithBlendInternal(nullptr, 2.f);
  EXPECT_EQ(cameras->CurrentCameraPriority(), before);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), end);
  // The three refused switches used up no priority, so this one gets exactly one more than the
  // value read before them.
  EXPECT_EQ(cameras->ChangeCamera("Playing", 0.f), cameras->GetCamera("Playing"));
  EXPECT_EQ(cameras->CurrentCameraPriority(), before + 1);
  EXPECT_EQ(cameras->GetCamera("main"), nullptr);  // names are case-sensitive
}

TEST_F(CameraManagerTest, ADestroyedMainIsMadeAgainAtTheNextLoad) {
  BuildScene();
  VirtualCamera* old = cameras->GetCamera("Main");
  host::DestroyImmediate(&old->GetGameObject());
  EXPECT_EQ(cameras->GetCamera("Main"), nullptr);
  general->GoToLevel(2);
  // A destroyed camera must not count as the holder of its name, or making "Main" again would be
  // logged as a repeat.
  EXPECT_FALSE(log.Contains(host::LogLevel::Error, "Duplicate cam name"));  // the old one is gone
  VirtualCamera* main = cameras->GetCamera("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(cameras->CurrentVirtualCamera(), main);
  // 40 is also the field of view of the "Main" made for an empty list.
  EXPECT_FLOAT_EQ(main->fieldOfView, 40.f);
}

TEST_F(CameraManagerTest, TheManagerGoesWithItsSceneObject) {
  BuildScene();
  host::Destroy(&cameras->GetGameObject());
  // Destroy takes effect only as the frame runs, unlike DestroyImmediate, so the instance is
  // checked after it.
  Frames(1);
  EXPECT_EQ(CameraManager::Instance(), nullptr);
  EXPECT_EQ(Halvorn::CameraService(), nullptr);
  gm->ProgressGame();  // play starts with no camera manager
  EXPECT_EQ(gm->GameState(), GameState::Playing);
}

TEST_F(CameraManagerTest, TheFollowCameraSitsBehindAndAboveThePlayer) {
  auto* cameraObject = host::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<host::Camera>();
  cameraObject->AddComponent<Halvorn::MakeCameraFollowPlayer>();
  cameraObject->GetTransform().SetPosition({1.f, 2.f, 3.f});

  Steps(1);  // no level loaded: the camera stays
  ExpectNear(cameraObject->GetTransform().Position(), {1.f, 2.f, 3.f}, 0.f, "without a level");

  // Setting the flag is enough for the follow camera, and no level content is needed.
  levels->loaded = true;
  player->GetTransform().SetPosition({2.f, 0.f, 40.f});
  Steps(1);
  // The camera keeps 5 above and 10 behind the player and takes over its x: (2, 0, 40) gives (2,
  // 5, 30).
  ExpectNear(cameraObject->GetTransform().Position(), {2.f, 5.f, 30.f}, 1e-4f, "behind and above");
  const host::Vector3 forward = cameraObject->GetTransform().Forward();
  // From (2, 5, 30) to the player at (2, 0, 40) is (0, -5, 10), so the camera aims at the player's
  // own position.
  ExpectNear(forward, glm::normalize(host::Vector3(0.f, -5.f, 10.f)), 1e-4f, "looking at the player");
}

}  // namespace
