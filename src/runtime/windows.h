// The program's windows and their fixed numbers. Windows are opened, addressed
// and destroyed by number; each number has one form file, forms/<name>.form.
#pragma once

#include <string_view>

namespace qv {

enum class WindowNumber : int {
  Launcher = 1375796001,
  Carousel = 1375796002,
  ServiceBanner = 1375796003,
  NavigationStyle = 1375796004,
  Background = 1375796005,
  ServiceCentre = 1375796006,
  ShopFavourites = 1375796007,
  FullScreenModule = 1375797651,
  ShopFooter = 1375800550,
  SideModule = 1375798719,
  ScreenColour = 1375796011,
  ImageAddressSwap = 1375796012,
  PageRefresh = 1375796013,
};

struct WindowInfo {
  WindowNumber number;
  std::string_view name;  // form and object name
};

inline constexpr WindowInfo kWindows[] = {
    {WindowNumber::Launcher, "LauncherWindow"},
    {WindowNumber::Carousel, "CarouselWindow"},
    {WindowNumber::ServiceBanner, "ServiceBannerWindow"},
    {WindowNumber::NavigationStyle, "NavigationStyleWindow"},
    {WindowNumber::Background, "BackgroundWindow"},
    {WindowNumber::ServiceCentre, "ServiceCentreWindow"},
    {WindowNumber::ShopFavourites, "ShopFavouritesWindow"},
    {WindowNumber::FullScreenModule, "FullScreenModuleWindow"},
    {WindowNumber::ShopFooter, "ShopFooterWindow"},
    {WindowNumber::SideModule, "SideModuleWindow"},
    {WindowNumber::ScreenColour, "ScreenColourWindow"},
    {WindowNumber::ImageAddressSwap, "ImageAddressSwapWindow"},
    {WindowNumber::PageRefresh, "PageRefreshWindow"},
};

constexpr std::string_view windowName(WindowNumber n) {
  for (const auto& w : kWindows)
    if (w.number == n) return w.name;
  return {};
}

}  // namespace qv
