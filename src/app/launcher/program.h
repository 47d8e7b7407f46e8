// Program start and end: the program-wide values and the entry routine.
#pragma once

#include <cstdint>
#include <memory>

#include "app/core/text.h"
#include "app/runtime/list.h"

namespace qv {

class Runtime;

// Values that outlive their windows: created at start, released at exit.
struct ProgramGlobals {
  List<Bytes> ServiceCentreKeys;
  int32_t GroupCount = 5;  // the service centre's groups of customer service
  List<Bytes> AvatarAddresses{8};
  List<Bytes> BuiltInAvatars{13};
  List<Bytes> BannerAccounts;
  List<Bytes> BannerLinkAddresses;
  List<int32_t> RefreshAddressTags;
  int32_t RefreshPosition = 0;
  Bytes LastColourCode;
  Bytes SampledColourCode;
  Bytes FullScreenInnerCode;
  Bytes ShopFavouritesLink;
  Bytes ShopFavouritesTemplate;
};

// The program-wide values; a fatal error before InitGlobals or after FreeGlobals.
ProgramGlobals& globals();
void InitGlobals();
void FreeGlobals();

// Binds every handler name the forms use.
void registerAllHandlers(Runtime& runtime);

// Opens the launcher and runs the message loop until the last window closes.
int ProgramEntry(Runtime& runtime);

// The whole program inside an existing QApplication: skin, runtime, entry,
// end routine. Returns the exit code.
int runProgram();

// Applies the program's skin and font to the application.
void applySkin();

}  // namespace qv
