// The page-view refresher: loads up to five web addresses in turn in its
// browser box, one per timer tick at a set rate per minute, until a set total
// of loads is reached, and keeps the addresses in the settings file.
//
// Handlers, bound by name in forms/PageRefreshWindow.form:
//   LoadRefreshAddresses (created), SaveRefreshAddresses (destroying);
//   StartRefreshing, StopRefreshing (buttons); RefreshTick (timer);
//   ShowRateTip (mouse over the rate box).
#pragma once

#include <cstdint>

#include "runtime/list.h"

namespace qv {
class Runtime;

// What outlives the window: the cycle through the addresses goes on where it
// stood when the window closes and opens again.
struct RefresherValues {
  List<int32_t> RefreshAddressTags;
  int32_t RefreshPosition = 0;
};
RefresherValues& refresherValues();

// The timer period, in milliseconds, for `rate` loads a minute; 0 or less
// leaves the timer stopped.
long long refreshPeriod(long long rate);

void registerRefresherHandlers(Runtime& runtime);
}  // namespace qv
