// The launcher: page buttons, the module and tool buttons, the resource links,
// the messenger-code page and the settings menu.
#include "app/launcher.h"

#include "core/hosts.h"
#include "forms/LauncherWindow_form.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::LauncherWindow;

// The tints InitLauncherWindow gives its labels: the first colour and opacity for the labels
// tagged 1 to 3, the second for those tagged 4 to 33.
constexpr unsigned kCategoryColour = 0xFF8080, kCategoryOpacity = 50;
constexpr unsigned kSiteColour = 0x80A080, kSiteOpacity = 30;

// Looks up every label by tag number from 1 to 33, tints it by whether its tag is 3 or less, then
// sets the frame's icon.
void InitLauncherWindow(Event& e) {
  for (long long t = 1; t <= 33; ++t) {
    Label& label = e.window.byTag<Label>(t);
    label.setArgb(t <= 3 ? toArgb(kCategoryColour, kCategoryOpacity) : toArgb(kSiteColour, kSiteOpacity));
  }
  ui<Form>(e.window).frame.setIcon(formPicture("app.ico"));
}

// Page numbers come from the registered handlers: 1 for modules, 2 for tools, 3 for resources.
void showPage(Event& e, int page) { ui<Form>(e.window).pages.setPage(page); }

// The sender's tag picks the address one-based: tag 2 opens ResourceLinkAddresses[1]. A tag below
// 1 or past the list's size opens nothing.
void OpenResourceLink(Event& e) {
  long long tag = e.source->tagNumber();
  if (tag < 1 || tag > static_cast<long long>(hosts::ResourceLinkAddresses.size())) return;
  Runtime::instance().openWebAddress(Bytes(hosts::ResourceLinkAddresses[static_cast<size_t>(tag - 1)]));
}

void OpenMessengerCodePage(Event&) {
  Runtime::instance().openWebAddress("http://" + Bytes(hosts::PlatformHomeHost) +
                                     "/wangwang/2011_seller/wangbiantianxia/index.php?spm");
}

// Only an argument of 1 pops up the settings menu, at the cursor; any other argument does nothing.
void LauncherTitleButton(Event& e) {
  if (e.argument == 1) e.window.popupMenu("设置", Runtime::instance().cursorPosition());
}

// The welcome text is converted with gbk before it is shown.
void ShowAboutMessage(Event&) {
  runtimeMessage(gbk("欢迎使用Qarvelo装修助手！软件的最新动态请关注我们的官方网站，使用中遇到问题可联系在线客服。\r\n"
                     "欢迎您提出宝贵的意见和建议，感谢您对Qarvelo装修助手的支持与使用！"),
                 64);
}

// Destroys the launcher window by its number.
void CloseLauncher(Event&) { Runtime::instance().destroyWindow(WindowNumber::Launcher); }

}  // namespace

// Ties the launcher's window number to its form state, then binds each handler name its form uses:
// three page buttons, one loader per module or tool window, and the link, title, about and close
// handlers.
void registerLauncherHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::Launcher);
  rt.addHandler("InitLauncherWindow", InitLauncherWindow);
  rt.addHandler("ShowModulesPage", [](Event& e) { showPage(e, 1); });
  rt.addHandler("ShowToolsPage", [](Event& e) { showPage(e, 2); });
  rt.addHandler("ShowResourcesPage", [](Event& e) { showPage(e, 3); });
  const std::pair<const char*, WindowNumber> opens[] = {
      {"OpenFullScreenModuleWindow", WindowNumber::FullScreenModule},
      {"OpenCarouselWindow", WindowNumber::Carousel},
      {"OpenSideModuleWindow", WindowNumber::SideModule},
      {"OpenBackgroundWindow", WindowNumber::Background},
      {"OpenNavigationStyleWindow", WindowNumber::NavigationStyle},
      {"OpenServiceCentreWindow", WindowNumber::ServiceCentre},
      {"OpenShopFavouritesWindow", WindowNumber::ShopFavourites},
      {"OpenShopFooterWindow", WindowNumber::ShopFooter},
      {"OpenServiceBannerWindow", WindowNumber::ServiceBanner},
      {"OpenImageAddressSwapWindow", WindowNumber::ImageAddressSwap},
      {"OpenScreenColourWindow", WindowNumber::ScreenColour},
      {"OpenPageRefreshWindow", WindowNumber::PageRefresh},
  };
  for (const auto& [name, number] : opens) {
    // A plain copy that the lambda captures by value, because structured bindings cannot be
    // captured before C++20.
    WindowNumber n = number;
    rt.addHandler(name, [n](Event&) { Runtime::instance().loadWindow(n); });
  }
  rt.addHandler("OpenResourceLink", OpenResourceLink);
  rt.addHandler("OpenMessengerCodePage", OpenMessengerCodePage);
  rt.addHandler("LauncherTitleButton", LauncherTitleButton);
  rt.addHandler("ShowAboutMessage", ShowAboutMessage);
  rt.addHandler("CloseLauncher", CloseLauncher);
}

}  // namespace qv
