// The carousel window: six picture rows with a preview of the picture worked
// on last, the carousel's settings and its three control styles; its generate
// button puts the carousel snippet on the clipboard.
//
// Handlers, bound by name in forms/CarouselWindow.form:
//   InitCarouselWindow, DeleteCarouselPictures (created, destroying);
//   RestoreCarouselDefaults, ClearCarouselAddresses, GenerateCarouselCode;
//   ChooseHandleStyle, ChooseArrowStyle, ChooseThumbnailStyle, ToggleCustomArrows;
//   FetchCarouselPicture1..6 (a row's picture address changed by the user) and
//   ShowCarouselPicture1..6 (left button down in that box).
#pragma once

namespace qv {
class Runtime;

void registerCarouselHandlers(Runtime& runtime);
}  // namespace qv
