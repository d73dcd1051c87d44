#include "game/shop/shop_analytics.h"

#include "host/log.h"

namespace Halvorn::ShopAnalytics {

namespace {
Sink& Current() {
  static Sink sink;
  return sink;
}
}  // namespace

Sink SetSink(Sink sink) {
  Sink previous = std::move(Current());
  Current() = std::move(sink);
  return previous;
}

void SendShopOpen() {
  if (Current().shopOpen) return Current().shopOpen();
  host::Log::Info("Analytics: shop opened");
}

void SendShopClose() {
  if (Current().shopClose) return Current().shopClose();
  host::Log::Info("Analytics: shop closed");
}

void SendShopItemBuy(std::string_view category, std::string_view item) {
  if (Current().itemBuy) return Current().itemBuy(std::string(category), std::string(item));
  host::Log::InfoF("Analytics: shop item bought: {} ({})", item, category);
}

}  // namespace Halvorn::ShopAnalytics
