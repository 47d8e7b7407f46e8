#include "modules/background/background_snippet.h"

#include "core/template.h"

namespace qv::background {

Bytes makeBackgroundCss(int mode, const Bytes& address) {
  // Without a mode the address alone is the CSS.
  if (mode < 1 || mode > static_cast<int>(std::size(kModes))) return address;
  Template css(gbk(kModes[mode - 1].css));
  css.replace(gbk("地址"), address);
  return css.take();
}

}  // namespace qv::background
