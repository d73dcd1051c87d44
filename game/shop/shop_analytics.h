// The shop's reports to analytics, behind one seam that tests can listen on. Each report goes
// to the installed sink; without one, to the analytics facade.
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

// Replaces the sink (an empty member falls back to the facade); returns the previous one.
Sink SetSink(Sink sink);

void SendShopOpen();
void SendShopClose();
void SendShopItemBuy(std::string_view category, std::string_view item);

}  // namespace Halvorn::ShopAnalytics
