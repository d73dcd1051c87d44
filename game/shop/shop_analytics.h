// The shop's reports to analytics, kept behind one seam so the shop does not depend on how
// the analytics facade is wired. Each report goes to the installed sink; the default sink
// writes an information line to the log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Halvorn::ShopAnalytics {

struct Sink {
  std::function<void()> shopOpen;
  std::function<void()> shopClose;
  std::function<void(const std::string& category, const std::string& item)> itemBuy;
};

// Replaces the sink (an empty member falls back to the log line); returns the previous one.
Sink SetSink(Sink sink);

void SendShopOpen();
void SendShopClose();
void SendShopItemBuy(std::string_view category, std::string_view item);

}  // namespace Halvorn::ShopAnalytics
