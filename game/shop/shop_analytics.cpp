/*
 * Passes the shop's open, close and purchase reports to a replaceable sink, and to the Analytics
 * singleton for any callback the sink lacks.
 */
#include "game/shop/shop_analytics.h"

#include "game/services/analytics.h"

namespace Halvorn::ShopAnalytics {

namespace {
Sink& Current() {
  static Sink sink;
  return sink;
}
}  // namespace

Sink SetSink(Sink sink) {
  // The old sink is moved out and returned, so a caller can put it back later with a second
  // SetSink.
  Sink previous = std::move(Current());
  Current() = std::move(sink);
  return previous;
}

void SendShopOpen() {
  if (Current().shopOpen) return Current().shopOpen();
  Analytics::Instance()->SendShopOpen();
}

void SendShopClose() {
  if (Current().shopClose) return Current().shopClose();
  Analytics::Instance()->SendShopClose();
}

void SendShopItemBuy(std::string_view category, std::string_view item) {
  if (Current().itemBuy) return Current().itemBuy(std::string(category), std::string(item));
  Analytics::Instance()->SendShopItemBuy(std::string(category), std::string(item));
}

}  // namespace Halvorn::ShopAnalytics
