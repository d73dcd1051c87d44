/*
 * Turns typed properties into reads and writes of the preference store. Most of them pass straight
 * through the four private get and set helpers and keep nothing here. The accessory lists and the
 * balance live in one static State, which Loaded() fills at the first use and again after
 * Reload(). List edits stay in that State until Save() joins them into text, whereas SetMoney
 * updates cache and store together. Money() parses the stored text, and reports a value it cannot
 * use before returning a fallback.
 */
#include "game/frame/registry.h"

#include "game/frame/tunables.h"
#include "host/file_read.h"
#include "host/log.h"
#include "host/preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Halvorn {

namespace {

// The in-memory side of the registry. Reach it through Loaded(), not S(), unless the point is to
// change the loaded flag itself: fields set before a load are reset by it.
struct State {
  bool loaded = false;
  std::vector<std::string> owned;
  std::vector<std::string> equipped;
  std::int64_t cachedMoney = -1;  // below 0: not loaded
  // The stored money that could not be read and has been reported (once for each value).
  std::optional<std::string> reportedMoney;
};

State& S() {
  static State s;
  return s;
}

host::PreferenceStore& Store() { return host::PreferenceStore::Instance(); }

// Splits on ';' and skips empty pieces, so the closing separator adds no entry: "a;b;" gives "a"
// and "b", then a last pass at start = 4 finds nothing. Entries are appended as stored, without a
// check for duplicates, so the caller clears the list first.
void LoadList(const char* key, std::vector<std::string>& out) {
  const std::string text = Store().GetString(key, "");
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Class start-up, at the first use after the process starts or after Reload().
State& Loaded() {
  State& s = S();
  if (!s.loaded) {
    s.loaded = true;
    s.owned.clear();
    s.equipped.clear();
    s.cachedMoney = -1;
    s.reportedMoney.reset();
    LoadList(Registry::OwnedAccessoriesKey, s.owned);
    LoadList(Registry::EquippedAccessoriesKey, s.equipped);
  }
  return s;
}

// Ends every entry with ';', the form LoadList splits again. This round trip works only because
// ValidAccessory keeps ';' out of the identifiers.
std::string JoinList(const std::vector<std::string>& list) {
  std::string text;
  for (const auto& e : list) {
    text += e;
    text += ';';
  }
  return text;
}

bool ValidAccessory(const std::string& accessory) {
  if (accessory.empty() || accessory.find(';') != std::string::npos) {
    host::Log::ErrorF("Registry: refused accessory identifier {} (empty or containing ';')", host::Log::Quote(accessory));
    return false;
  }
  return true;
}

// Keeps the order of first insertion; adding an identifier already present changes nothing and
// logs nothing.
void AddUnique(std::vector<std::string>& list, const std::string& accessory) {
  if (!ValidAccessory(accessory)) return;
  if (std::find(list.begin(), list.end(), accessory) == list.end()) list.push_back(accessory);
}

// Needs no validity check: an identifier that could not have been added simply matches no entry.
// Every match goes, because a loaded list may hold duplicates.
void RemoveAll(std::vector<std::string>& list, const std::string& accessory) {
  list.erase(std::remove(list.begin(), list.end(), accessory), list.end());
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A signed 64-bit decimal with optional surrounding white space and one leading sign.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a leading '-' but not '+', so the plus is removed by hand. The test
  // after it refuses "+-5", which would otherwise read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12x" stops at the x and is refused, as is a number outside 64
  // bits.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// A stored balance that cannot be read costs the player that money at the next save, which
// writes the balance over it: say so once, naming the key and the value, and keep the store's
// file as it is now beside it, so the money can still be found.
void ReportUnreadableMoney(State& s, std::string shown, std::string_view readsAs) {
  // Money() comes here on each read while the bad value stays, so the same value is passed over
  // after its first report. A different bad value is reported again, and Reload() also clears this
  // memory at the next load.
  if (s.reportedMoney == shown) return;
  const std::filesystem::path copy = Store().KeepCopyAside();
  host::Log::WarningF("Registry: {} holds {}, which is not a balance (a whole number of 64 bits written as text); "
                      "the balance reads {} and {}",
                      Registry::MoneyKey, shown, readsAs,
                      copy.empty() ? std::string("no copy of the store's file could be kept")
                                   : "the store as it was is kept in " + host::QuotePath(copy));
  s.reportedMoney = std::move(shown);
}

}  // namespace

int Registry::GetInt(const char* key, int def) { return Store().GetInt(key, def); }
// Any stored integer above 0 counts as true; 0 and negative numbers are false.
bool Registry::GetBool(const char* key, bool def) { return Store().GetInt(key, def ? 1 : 0) > 0; }
void Registry::SetInt(const char* key, int value) { Store().SetInt(key, value); }
void Registry::SetBool(const char* key, bool value) { Store().SetInt(key, value ? 1 : 0); }

int Registry::CurrentLevelNo() { return GetInt(CurrentLevelKey, 1); }
void Registry::SetCurrentLevelNo(int value) { SetInt(CurrentLevelKey, value); }

// A balance of 0 or more is answered from the cache. A negative one looks like "not loaded", so
// after SetMoney(-5) each read parses the store's text again and still gives -5.
std::int64_t Registry::Money() {
  State& s = Loaded();
  if (s.cachedMoney >= 0) return s.cachedMoney;
  const std::string initial = fmt::format("{}", Tunables::InitialMoney());
  const std::string text = Store().GetString(MoneyKey, initial);
  // The first lookup cannot tell a stored text from the fallback, so the key is looked up again
  // with another default. A stored "500" gives "500" both times; an integer gives the initial
  // money first and then the other default, and that mismatch triggers the report.
  if (auto v = ParseInt64(text)) {
    // An integer under the key (not the text the balance is stored as) reads as absent.
    if (Store().HasKey(MoneyKey) && Store().GetString(MoneyKey, "") != text)
      ReportUnreadableMoney(s, fmt::format("the integer {}", Store().GetInt(MoneyKey)),
                            "the initial money " + initial);
    // The initial money is cached here too but not written, so the key stays absent until
    // SetMoney.
    s.cachedMoney = *v;
    return *v;
  }
  ReportUnreadableMoney(s, host::Log::Quote(text), "0");
  return 0;
}

void Registry::SetMoney(std::int64_t value) {
  // Loaded() must come before the assignment, since a first load happening later would reset the
  // cache to -1.
  Loaded().cachedMoney = value;
  Store().SetString(MoneyKey, fmt::format("{}", value));
}

bool Registry::SoundEnabled() { return GetBool(SoundPrefKey, true); }
void Registry::SetSoundEnabled(bool value) { SetBool(SoundPrefKey, value); }
bool Registry::VibrationEnabled() { return GetBool(VibrationPrefKey, false); }
void Registry::SetVibrationEnabled(bool value) { SetBool(VibrationPrefKey, value); }
int Registry::BestScore() { return GetInt(BestScoreKey, 0); }
void Registry::SetBestScore(int value) { SetInt(BestScoreKey, value); }
bool Registry::RateusGiven() { return GetBool(RateusGivenKey, false); }
void Registry::SetRateusGiven(bool value) { SetBool(RateusGivenKey, value); }
int Registry::LastRateusSeconds() { return GetInt(LastRateusSecondsKey, 0); }
void Registry::SetLastRateusSeconds(int value) { SetInt(LastRateusSecondsKey, value); }
bool Registry::Debug() { return GetBool(DebugKey, false); }
void Registry::SetDebug(bool value) { SetBool(DebugKey, value); }

// The default of -1 makes an absent key look like a negative value, so one test covers both.
std::optional<int> Registry::NotificationEventState() {
  const int v = GetInt(NotificationEventSentKey, -1);
  if (v < 0) return std::nullopt;
  return v;
}

void Registry::SetNotificationEventState(std::optional<int> value) {
  if (!value || *value < 0) return;
  SetInt(NotificationEventSentKey, *value);
  // Flushes the store directly rather than through Registry::Save(), so pending accessory list
  // edits are not written with it.
  Store().Save();
}

int Registry::TimeSpentInApp() { return GetInt(TimeSpentInAppKey, 0); }
void Registry::SetTimeSpentInApp(int value) { SetInt(TimeSpentInAppKey, value); }
int Registry::InterWatchedCount() { return GetInt(InterWatchedCountKey, 0); }
void Registry::SetInterWatchedCount(int value) { SetInt(InterWatchedCountKey, value); }
int Registry::RewardedWatchedCount() { return GetInt(RewardedWatchedCountKey, 0); }
void Registry::SetRewardedWatchedCount(int value) { SetInt(RewardedWatchedCountKey, value); }
bool Registry::FirstInterstitialShowed() { return GetBool(FirstInterstitialShowedKey, false); }
void Registry::SetFirstInterstitialShowed(bool value) { SetBool(FirstInterstitialShowedKey, value); }
bool Registry::FirstRewardedActivated() { return GetBool(FirstRewardedActivationKey, false); }
void Registry::SetFirstRewardedActivated(bool value) { SetBool(FirstRewardedActivationKey, value); }

// Returns a reference to the live list, not a copy: later adds, removals and clears show through
// it and can invalidate iterators, so copy the list before changing it inside a loop.
const std::vector<std::string>& Registry::OwnedAccessories() { return Loaded().owned; }
const std::vector<std::string>& Registry::EquippedAccessories() { return Loaded().equipped; }
void Registry::AddToOwnedAccessories(const std::string& accessory) { AddUnique(Loaded().owned, accessory); }
void Registry::AddToEquippedAccessories(const std::string& accessory) { AddUnique(Loaded().equipped, accessory); }
void Registry::RemoveFromOwnedAccessories(const std::string& accessory) { RemoveAll(Loaded().owned, accessory); }
void Registry::RemoveFromEquippedAccessories(const std::string& accessory) { RemoveAll(Loaded().equipped, accessory); }
bool Registry::IsOwnedAccessory(std::string_view accessory) {
  const auto& l = Loaded().owned;
  return std::find(l.begin(), l.end(), accessory) != l.end();
}
bool Registry::IsEquippedAccessory(std::string_view accessory) {
  const auto& l = Loaded().equipped;
  return std::find(l.begin(), l.end(), accessory) != l.end();
}
// Empties the list in memory; the stored text keeps the old entries until Save(), and a Reload()
// before that brings them back.
void Registry::ClearOwnedAccessories() { Loaded().owned.clear(); }
void Registry::ClearEquippedAccessories() { Loaded().equipped.clear(); }

void Registry::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }
bool Registry::HasKey(std::string_view key) { return Store().HasKey(key); }

void Registry::Save() {
  // Loading first matters: if nothing has used the lists yet, joining them unloaded would
  // overwrite the stored accessories with empty text. The balance needs no step here because
  // SetMoney has already passed it to the store.
  State& s = Loaded();
  Store().SetString(OwnedAccessoriesKey, JoinList(s.owned));
  Store().SetString(EquippedAccessoriesKey, JoinList(s.equipped));
  Store().Save();
}

// Only drops the flag; Loaded() does the clearing at the next use. List edits not yet saved are
// lost, while a balance set earlier is read back from the store.
void Registry::Reload() { S().loaded = false; }

}  // namespace Halvorn
