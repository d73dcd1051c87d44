// Scene loading: held activation, what survives a load, loads asked for inside a frame.
#include <gmock/gmock.h>

#include "host/log.h"
#include "host/runtime.h"
#include "host/scene.h"
#include "support/host_fixture.h"
#include "support/probe.h"

using testing_support::HostTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class SceneTest : public HostTest {
 protected:
  // The base SetUp comes first because registered scenes belong to the current runtime and are
  // forgotten with it. The builders keep name as a plain pointer, which is fine for string
  // literals.
  void SetUp() override {
    HostTest::SetUp();
    for (const char* name : {"Menu", "Level"})
      host::SceneManager::Register(name, [this, name] {
        host::GameObject::Create(std::string(name) + "Root")->AddComponent<Probe>(journal, name);
      });
  }
  Journal journal;
};

TEST_F(SceneTest, HeldActivationWaitsUntilReleased) {
  ASSERT_TRUE(host::SceneManager::LoadScene("Menu"));
  auto op = host::SceneManager::LoadSceneAsync("Level");
  // Set before any frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  Frames(5);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), "Menu");
  EXPECT_NE(host::FindObject("MenuRoot"), nullptr);

  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), "Level");
  EXPECT_EQ(host::FindObject("MenuRoot"), nullptr);
  EXPECT_NE(host::FindObject("LevelRoot"), nullptr);
  EXPECT_EQ(journal.Count("Menu.OnDestroy"), 1);
}

TEST_F(SceneTest, KeptObjectsSurviveALoadAndOthersGo) {
  host::SceneManager::LoadScene("Menu");
  auto* keeper = host::GameObject::Create("Keeper");
  // Only the parent is marked to be kept; the child survives through it.
  host::GameObject::Create("KeeperChild", &keeper->GetTransform());
  host::DontDestroyOnLoad(keeper);
  auto* loose = host::GameObject::Create("Loose");
  // A Ref turns false once its object is gone, which a raw pointer cannot show.
  host::Ref<host::GameObject> looseRef(loose);
  host::SceneManager::LoadScene("Level");
  EXPECT_NE(host::FindObject("Keeper"), nullptr);
  EXPECT_NE(host::FindObject("KeeperChild"), nullptr);
  EXPECT_FALSE(looseRef);
}

TEST_F(SceneTest, LoadAskedForInsideAFrameWaitsForItsEnd) {
  host::SceneManager::LoadScene("Menu");
  Probe* menu = host::FindObject("MenuRoot")->GetComponent<Probe>();
  bool survivedCall = false;
  menu->onUpdate = [&](Probe& self) {
    // Returns true although the load is only queued: Update and LateUpdate of this frame still run
    // in Menu, and the switch follows.
    EXPECT_TRUE(host::SceneManager::LoadScene("Level"));
    survivedCall = self.GetGameObject().Name() == "MenuRoot";  // not freed under our feet
  };
  Frames(1);
  EXPECT_TRUE(survivedCall);
  EXPECT_EQ(journal.Count("Menu.LateUpdate"), 1);  // the frame finished in the old scene
  EXPECT_EQ(host::SceneManager::ActiveSceneName(), "Level");
  EXPECT_EQ(host::FindObject("MenuRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnError) {
  host::LogCapture log;
  EXPECT_FALSE(host::SceneManager::LoadScene("Nowhere"));
  auto op = host::SceneManager::LoadSceneAsync("Nowhere");
  // A failed request still hands back an operation, already done, so code that waits on isDone
  // does not hang.
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(log.Count(host::LogLevel::Error), 2);
}

TEST_F(SceneTest, EndingTheRuntimeForgetsScenesAndPendingLoads) {
  auto op = host::SceneManager::LoadSceneAsync("Level");
  op->allowSceneActivation = false;
  // Reset on its own line first: assigning directly would build the new runtime while the old one
  // was still alive.
  runtime.reset();
  runtime = std::make_unique<host::Runtime>(*platform);
  EXPECT_FALSE(host::SceneManager::Exists("Level"));
  EXPECT_TRUE(host::SceneManager::ActiveSceneName().empty());
  // The operation outlives the runtime that made it. Releasing it now must not start the load in
  // the new runtime, so isDone stays false and no Level object awakes.
  op->allowSceneActivation = true;
  Frames(2);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(journal.Count("Level.Awake"), 0);
}

}  // namespace
