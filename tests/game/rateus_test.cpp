/*
 * Drives the rating dialog from the play-time check that opens it to the stored rating, the store
 * page and the reported events. The manager compares played seconds with a list of thresholds,
 * saves the one it uses and opens the panel unless a rating was already given. On the panel a star
 * has to be pressed before submit works, and submit then waits a second, during which a second
 * submit, a cancel or a close changes the outcome. Time passes only through simulated frames, so
 * that second is crossed on purpose. The final test swaps the recorded events for the real
 * analytics log.
 */
#include <gtest/gtest.h>

#include "dialogs_fixture.h"
#include "game/frame/registry.h"
#include "host/analytics_services.h"
#include "host/log.h"

namespace {

using dialogs_test::DialogsTest;
using Halvorn::RateusManager;
using Halvorn::RateusPanel;
using Halvorn::Registry;

class RateusTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    BuildScene();
    dialog = Rateus();
    ASSERT_NE(dialog, nullptr);
  }
  bool Shown() const { return dialog->GetGameObject().ActiveSelf(); }
  // Ratings count from 1 and the buttons from 0, so rating 4 presses the button at index 3. Valid
  // ratings are 1 up to the number of stars.
  void PressStar(int rating) { dialog->StarButtons[static_cast<std::size_t>(rating - 1)].Get()->Press(); }
  void PressSubmit() { dialog->SubmitButton.Get()->Press(); }
  void PressCancel() {
    dialog->GetTransform().GetChild(0)->Find(Halvorn::DialogUiNames::kCancelButton)->GetGameObject()
        .GetComponent<host::Button>()->Press();
  }
  // Turns seconds into frames at 60 per second. Adding a half before the cast rounds to the
  // nearest frame, so 0.9 gives 54 even if the product falls just below it.
  void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
  host::Color SubmitLabelColor() const {
    return dialog->SubmitButton.Get()->GetTransform().GetChild(0)->GetGameObject().GetComponent<host::Text>()->GetColor();
  }

  RateusPanel* dialog = nullptr;
};

TEST_F(RateusTest, ThresholdsAreUsedUpOnePerCheckInTheirOwnOrder) {
  auto& rule = RateusManager::Instance();
  EXPECT_EQ(rule.GetNextRateusSeconds(), RateusManager::kNoThreshold) << "no list yet";
  rule.CheckRateus(100000);
  EXPECT_FALSE(Shown());
  rule.UpdateRateusSeconds({60, 300, 900});
  EXPECT_FALSE(Shown()) << "the dialog starts hidden";

  // A threshold must be exceeded, so 60 does not open the dialog and 61 does. 1000 is past both
  // 300 and 900, yet one check uses one threshold: the first opens for 300, the next for 900, and
  // the third finds none left.
  struct Step {
    int seconds;
    bool opens;
    int stored;
  };
  // Each check; a dialog that opened is cancelled before the next one.
  const Step steps[] = {{60, false, 0}, {61, true, 60}, {100, false, 60}, {1000, true, 300},
                        {1000, true, 900}, {1000, false, 900}, {100000, false, 900}};
  for (const Step& s : steps) {
    rule.CheckRateus(s.seconds);
    EXPECT_EQ(Shown(), s.opens) << "check at " << s.seconds;
    EXPECT_EQ(Registry::LastRateusSeconds(), s.stored) << "check at " << s.seconds;
    // Cancelling hides the dialog, so that the next step's visibility comes from its own check.
    if (Shown()) PressCancel();
  }
  EXPECT_EQ(rule.GetNextRateusSeconds(), RateusManager::kNoThreshold);
  EXPECT_FALSE(Registry::RateusGiven()) << "cancelling gives no rating";
  // Reading the value after a restart shows that it was saved and not merely held in memory.
  Restart();
  EXPECT_EQ(Registry::LastRateusSeconds(), 900) << "each used threshold is saved";
}

TEST_F(RateusTest, AfterARatingChecksStillUseThresholdsButNeverAsk) {
  Registry::SetRateusGiven(true);
  RateusManager::Instance().UpdateRateusSeconds({60, 300, 900});
  RateusManager::Instance().CheckRateus(61);
  EXPECT_FALSE(Shown());
  // The threshold is used up although nothing was shown.
  EXPECT_EQ(Registry::LastRateusSeconds(), 60);
}

TEST_F(RateusTest, ThresholdsBelowTheOneUsedAreNeverReached) {
  // The list is taken in the order given, not sorted. Once 300 is stored, the 60 behind it is no
  // longer above the last one used, so even 100000 seconds opens nothing.
  RateusManager::Instance().UpdateRateusSeconds({300, 60});
  RateusManager::Instance().CheckRateus(301);
  EXPECT_TRUE(Shown());
  PressCancel();
  EXPECT_EQ(Registry::LastRateusSeconds(), 300);
  RateusManager::Instance().CheckRateus(100000);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Registry::LastRateusSeconds(), 300);
}

TEST_F(RateusTest, StarsLightUpToThePressedOneAndEnableSubmit) {
  RateusManager::Instance().UpdateRateusSeconds({10});
  RateusManager::Instance().CheckRateus(11);
  EXPECT_FALSE(dialog->SubmitButton.Get()->Interactable());
  EXPECT_EQ(SubmitLabelColor(), RateusPanel::kSubmitInactiveColor);
  EXPECT_TRUE(dialog->EnjoyingText.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(dialog->ThankyouText.Get()->GetGameObject().ActiveSelf());
  PressSubmit();
  EXPECT_FALSE(dialog->ActionSubmitted()) << "submit cannot be pressed before a star";

  PressStar(4);
  // The lower star after the higher one must also switch stars three and four off again. The last
  // press alone counts, leaving index 1 and two lit stars.
  PressStar(2);
  for (std::size_t i = 0; i < dialog->StarButtons.size(); ++i) {
    auto* image = dynamic_cast<host::Image*>(dialog->StarButtons[i].Get()->TargetGraphic());
    EXPECT_EQ(image->GetSprite(), i < 2 ? dialog->PressedSprite : dialog->UnpressedSprite) << "star " << i + 1;
  }
  EXPECT_TRUE(dialog->SubmitButton.Get()->Interactable());
  EXPECT_EQ(SubmitLabelColor(), RateusPanel::kSubmitActiveColor);
  EXPECT_EQ(dialog->PressedIndex(), 1);
  // Each opening binds one listener per star, however often it opens.
  dialog->Open();
  dialog->Open();
  for (auto& star : dialog->StarButtons) EXPECT_EQ(star.Get()->OnClick().RuntimeCount(), 1u);
}

TEST_F(RateusTest, OneSubmitThanksForASecondThenReportsTheRatingOnce) {
  RateusManager::Instance().UpdateRateusSeconds({10});
  RateusManager::Instance().CheckRateus(11);
  PressStar(3);
  PressSubmit();
  EXPECT_TRUE(dialog->ThankyouText.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(dialog->RateText.Get()->GetGameObject().ActiveSelf());
  // The rating is read when the delay ends and not when submit is pressed, so 5 replaces 3 in the
  // report.
  PressStar(5);  // still possible during the delay: the last star counts
  // The two waits stand on either side of the one-second delay: 54 frames fall short of it and 66
  // are past it.
  Wait(0.9f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(events.empty());
  Wait(0.2f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(events, std::vector<std::string>{"submit 5"});
  EXPECT_TRUE(Registry::RateusGiven());
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{Halvorn::LinkSettings{}.StoreUrl});
}

TEST_F(RateusTest, SecondSubmitWithinTheSecondSubmitsAtOnceAndOnlyOnce) {
  int callbacks = 0;
  dialog->Open();
  // The dialog is opened directly here, without the manager, so this callback is the one that
  // receives the rating.
  dialog->OnRatingGiven = [&](int rating) {
    ++callbacks;
    EXPECT_EQ(rating, 2);
  };
  PressStar(2);
  PressSubmit();
  Wait(0.5f);
  // Half of the delay is still left. This press finishes the submit at once, and the wait below
  // runs past the original end to show that the delay does not fire as well.
  PressSubmit();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(events, std::vector<std::string>{"submit 2"});
  Wait(1.f);
  EXPECT_EQ(callbacks, 1) << "the pending second was dropped";
  EXPECT_EQ(events.size(), 1u);
}

class RatingTest : public RateusTest, public ::testing::WithParamInterface<int> {};

TEST_P(RatingTest, GoodRatingsOpenTheStorePageAndAnyRatingStopsTheDialog) {
  const int rating = GetParam();
  // The second threshold is there for the check at 21 seconds, which must use it up without
  // showing the dialog to someone who has already rated.
  RateusManager::Instance().UpdateRateusSeconds({10, 20});
  RateusManager::Instance().CheckRateus(11);
  PressStar(rating);
  PressSubmit();
  Wait(1.1f);
  EXPECT_TRUE(Registry::RateusGiven());
  // Ratings 4 and 5 open the store page; 3 and lower are recorded without it.
  EXPECT_EQ(OpenedUrls().size(), rating > 3 ? 1u : 0u);
  RateusManager::Instance().CheckRateus(21);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Registry::LastRateusSeconds(), 20);
  Restart();
  EXPECT_TRUE(Registry::RateusGiven()) << "the rating was saved";
}

INSTANTIATE_TEST_SUITE_P(Stars, RatingTest, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(RateusTest, CancelReportsItStoresNothingAndDropsAPendingSubmit) {
  RateusManager::Instance().UpdateRateusSeconds({10, 20});
  RateusManager::Instance().CheckRateus(11);
  PressStar(5);
  PressSubmit();
  // Still inside the delay, so the cancel meets a submit that is waiting with five stars chosen.
  Wait(0.3f);
  PressCancel();
  EXPECT_FALSE(Shown());
  // Cancelling also clears the callback, so nothing is left that could deliver a rating later.
  EXPECT_FALSE(static_cast<bool>(dialog->OnRatingGiven));
  Wait(1.f);
  EXPECT_EQ(events, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(Registry::RateusGiven());
  EXPECT_TRUE(OpenedUrls().empty());
  RateusManager::Instance().CheckRateus(21);
  EXPECT_TRUE(Shown()) << "the next threshold asks again";
}

TEST_F(RateusTest, CloseRateusHidesTheDialogWithoutARating) {
  RateusManager::Instance().UpdateRateusSeconds({10});
  RateusManager::Instance().CheckRateus(11);
  PressStar(4);
  PressSubmit();
  // Unlike the cancel button, this reports no event at all. It must still stop the waiting submit,
  // which the 1.2 second wait would otherwise let through.
  RateusManager::Instance().CloseRateus();
  Wait(1.2f);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Registry::RateusGiven());
}

TEST_F(RateusTest, StoreAddressComesFromTheSettings) {
  Halvorn::Links().StoreUrl = "https://store.example/app";
  RateusManager::Instance().OnRatingGiven(5);
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://store.example/app"});
  // With an empty address the manager logs an error and opens nothing, so the count stays at the
  // one page opened before.
  Halvorn::Links().StoreUrl.clear();
  host::LogCapture log;
  RateusManager::Instance().OnRatingGiven(5);
  EXPECT_EQ(OpenedUrls().size(), 1u);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "store page"));
}

TEST_F(RateusTest, WithoutADialogTheThresholdWaitsForOne) {
  // Removing the interface takes the dialog with it, so the manager finds none to open.
  host::DestroyImmediate(&gui->GetGameObject());
  ASSERT_EQ(RateusManager::Dialog(), nullptr);
  RateusManager::Instance().UpdateRateusSeconds({10});
  host::LogCapture log;
  RateusManager::Instance().CheckRateus(11);
  // The check warns and leaves the threshold unused. Storing 10 here would lose this request for
  // good, since a used threshold does not come back.
  EXPECT_EQ(Registry::LastRateusSeconds(), 0);
  EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
}

}  // namespace

namespace {

// The default connections: the dialog's reports reach the publisher's analytics log.
class RateusServicesTest : public DialogsTest {};

TEST_F(RateusServicesTest, SubmitAndCancelReachTheAnalyticsLog) {
  // Puts the default connections in place before the scene is built, so the events go to the log
  // file and not to the fixture's list.
  Halvorn::InterfaceServices::Reset();
  BuildScene();
  RateusPanel* dialog = Rateus();
  dialog->Open();
  dialog->StarButtons[4].Get()->Press();
  dialog->SubmitButton.Get()->Press();
  // The second press skips the delay, so no frames have to run before the rating is reported.
  dialog->SubmitButton.Get()->Press();
  dialog->Open();
  dialog->OnCancelButtonPressed();
  std::vector<std::string> names;
  for (const auto& event : host::ReadEventLog(host::PublisherAnalytics::LogFile()))
    if (event.contains("name")) {
      const std::string name = event["name"].get<std::string>();
      // True only if the name starts with this prefix, which leaves other events in the log out of
      // the comparison.
      if (name.rfind("rate_us", 0) == 0) {
        names.push_back(name);
        if (name == "rate_us_submitted") {
          EXPECT_EQ(event["params"]["star"], 5) << event.dump();
        }
      }
    }
  // Two presses of submit give a single submitted event, followed by the one from cancelling.
  EXPECT_EQ(names, (std::vector<std::string>{"rate_us_submitted", "rate_us_later_tapped"}));
}

}  // namespace
