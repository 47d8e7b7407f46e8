// The service centre window: the favourites picture, the header picture, the
// groups of customer service (a name and a messenger account each), phone, QQ
// and business hours, with a preview beside them; the fields are kept in the
// settings file's section "客服中心".
//
// The handlers find fields and preview labels by tag (see the form): a field
// with tag 1 - 2j for field j of the snippet's fixed fields, 2N - 1 and 2N for
// group N, preview labels 97 + i for the field with tag 2i - 7. Groups from
// the sixth on are run-time copies of row 1, each with a hidden copy of the
// first name label to receive its preview.
//
// Handlers, bound by name in forms/ServiceCentreWindow.form:
//   LoadServiceCentreSettings (created), UseDefaultServiceCentrePictures,
//   AddServiceGroup, DeleteServiceGroup, PreviewServiceCentre,
//   SaveServiceCentreSettings, OpenServiceCentreFavourites (left button down
//   on the favourites picture), ShowServiceCentreHelp,
//   GenerateServiceCentreCode, DeleteServiceCentrePictures (destroying).
#pragma once

#include <cstdint>

#include "core/text.h"

namespace qv {
class Runtime;

class Window;

// The number of groups of customer service the open window has.
int32_t serviceCentreGroups(Window& window);

void registerServiceCentreHandlers(Runtime& runtime);
}  // namespace qv
