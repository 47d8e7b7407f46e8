#include "modules/carousel/carousel_snippet.h"

#include "core/colour_code.h"

#include <algorithm>
#include <string_view>

#include "core/hosts.h"
#include "core/template.h"

namespace qv::carousel {

namespace {

const Bytes& carouselTemplate() {
  static const Bytes t = templateLines({
      R"~(<div style="height:模块高px;border: none;">)~",
      R"~(    <div class="J_TWidget footer-more-trigger sn-simple-logo" data-widget-config="{'navCls':'zorvane_nav','contentCls':'zorvane_content','effect':'轮播特效','easing':'easeOutStrong','interval':轮播时间,'circular': true,'prevBtnCls':'mall-prev','nextBtnCls':'mall-next','disableBtnCls':'disable','duration':0.5,'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}" data-widget-type="Carousel" style="z-index:99;margin:0;padding:0;border:none;left:auto;top:auto;right:auto;width:版本宽px;height:图高px;">)~",
      R"~(       <div class="zorvane_kuang clearfix footer-more-trigger sn-simple-logo" style="z-index:99;width:图宽px;height:图高px;margin:0;padding:0;border:0;left:-扩展px;top:0px;right:auto;overflow:hidden;border: none;">)~",
      R"~(   <ul class="zorvane_content" style="border: none;z-index:30;">)~",
      "    图片单元  ",
      "</ul>     ",
      "",
      "  控制柄式  箭头式  缩略图式 ",
      "",
      "        </div>",
      "    </div>",
      "</div>",
  });
  return t;
}

const Bytes& pictureUnitTemplate() {
  static const Bytes t = templateLines({
      R"~(  <li style="width:图宽px;height:图高px;display:block;"><a href="链接地址" target="_blank"><img src="图片地址" /></a></li>)~",
  });
  return t;
}

const Bytes& handleBlockTemplate() {
  static const Bytes t = templateLines({
      R"~(  <div class="footer-more-trigger sn-simple-logo" style="width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;">)~",
      R"~(            <ul class="" style="text-align:center;padding:5px;width:100%;">)~",
      "控制柄单元1",
      "</ul>",
      "  </div> ",
      R"~( <div class="footer-more-trigger sn-simple-logo" style="width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;">)~",
      R"~(            <ul class="zorvane_nav" style="text-align:center;padding:5px;width:100%;">)~",
      "控制柄单元2",
      "</ul></div> ",
  });
  return t;
}

// The back item shows the handle picture from 20 pixels down, the trigger
// item from its top.
const Bytes& handleBackItemTemplate() {
  static const Bytes t = templateLines({
      R"~(  <li style="display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;background:url(控制柄地址) no-repeat  0 -20px" /></li>)~",
  });
  return t;
}

const Bytes& handleTriggerItemTemplate() {
  static const Bytes t = templateLines({
      R"~(  <li style="display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;background:url(控制柄地址) no-repeat 0px 0px" /></li>)~",
  });
  return t;
}

const Bytes& arrowBlockTemplate() {
  static const Bytes t = templateLines({
      R"~(<div class="J_TWidget" data-widget-config="{'trigger':'.zorvane_content', 'align':{'node':'.zorvane_kuang', 'offset':[0,-50], 'points':['cc','cc']}}" data-widget-type="Popup">)~",
      R"~(  <div style="width:箭头间距px;height:1px;">)~",
      R"~(    <a class="mall-prev footer-more-trigger sn-simple-logo" style="min-width:0;width:auto;margin:0;padding:0;border: none;left:10px;top:auto;right:auto;cursor:pointer;">)~",
      R"~(  <img src="左箭头地址" />)~",
      "  </a>",
      R"~(  <a class="mall-next footer-more-trigger sn-simple-logo" style="min-width:0;width:auto;margin:0;padding:0;border: none;left:auto;top:auto;right:10px;cursor:pointer;">)~",
      R"~(  <img src="右箭头地址" />)~",
      "  </a>",
      "    </div>",
      "</div>",
  });
  return t;
}

const Bytes& thumbnailBlockTemplate() {
  static const Bytes t = templateLines({
      R"~(   <div class="footer-more-trigger sn-simple-logo" style="z-index:99;width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;border: none;">)~",
      R"~( <div class="" style="text-align:center;padding:5px;border: )~" "\r",
      R"~(none;width:100%">)~",
      "  缩略图单元",
      "    </div>  </div>",
      R"~(     <div class="footer-more-trigger sn-simple-logo" style="z-index:99;width:100%;height:auto;margin:0;padding:0px;border:none;top:auto;left:auto;right:auto;bottom:0px;z-index:36;">)~",
      "  <div \r",
      R"~(class="zorvane_nav" style="text-align:center;padding:5px;width:100%">)~",
      "  缩略图单元",
      "    </div>  </div>",
  });
  return t;
}

const Bytes& thumbnailItemTemplate() {
  static const Bytes t = templateLines({
      R"~(  <img style="height:缩略图高px;display:inline-block;border-bottom:颜色 边框px solid;border-left:颜色 边框px solid;border-top:颜色 边框px solid;border-right:颜色 边框px solid;cursor:pointer;margin:0 5px 0 5px;" )~" "\r",
      R"~(src="缩略图地址" >)~",
  });
  return t;
}

// The placeholder words and fixed texts, in GBK.
struct Words {
  Bytes moduleHeight = gbk("模块高");
  Bytes easing = gbk("easeOutStrong");
  Bytes effect = gbk("轮播特效");
  Bytes interval = gbk("轮播时间");
  Bytes versionWidth = gbk("版本宽");
  Bytes height = gbk("图高");
  Bytes width = gbk("图宽");
  Bytes offset = gbk("扩展");
  Bytes units = gbk("图片单元");
  Bytes styleMarker = gbk("控制柄式  箭头式  缩略图式");
  Bytes link = gbk("链接地址");
  Bytes picture = gbk("图片地址");
  Bytes backItems = gbk("控制柄单元1");
  Bytes triggerItems = gbk("控制柄单元2");
  Bytes handlePicture = gbk("控制柄地址");
  Bytes arrowGap = gbk("箭头间距");
  Bytes leftArrow = gbk("左箭头地址");
  Bytes rightArrow = gbk("右箭头地址");
  Bytes thumbnailHeight = gbk("缩略图高");
  Bytes colour = gbk("颜色");
  Bytes border = gbk("边框");
  Bytes thumbnailAddress = gbk("缩略图地址");
  Bytes thumbnails = gbk("缩略图单元");
};

const Words& words() {
  static const Words w;
  return w;
}

constexpr int kRows = 6;

// Where the picture units and the style block are sought from in the main
// template: byte 100 * item + 600, item counting from 1 and the style block
// coming after the last unit. Each lies before its placeholder whatever the
// values put in earlier; they are searched from as text::find searches, the
// characters walked from the first byte.
Template::Start unitStart(int item) { return 100L * item + 600; }

// Item i of a list of n: in front of the placeholder, the last in its place.
void placeItem(Template& s, const Bytes& placeholder, std::string_view item, bool last,
               Template::Start from = Template::kFromStart) {
  if (last) {
    s.replace(placeholder, item, from);
  } else {
    s.insertBefore(placeholder, item, from);
  }
}

bool ticked(int state) { return state == 1; }

// Index of the first ticked state, or 0 when none is.
template <std::size_t N>
std::size_t firstTicked(const std::array<int, N>& states) {
  const auto it = std::find(states.begin(), states.end(), 1);
  return it == states.end() ? 0 : static_cast<std::size_t>(it - states.begin());
}

Bytes handleBlock(const CarouselInput& in, int n) {
  const Words& w = words();
  // The window always has one style ticked; none counts as style 1, its default.
  const Bytes address = hosts::builtInPicture(hosts::CarouselHandlePictures[firstTicked(in.handleStyles)]);
  Template back(handleBackItemTemplate());
  back.replace(w.handlePicture, address);
  Template trigger(handleTriggerItemTemplate());
  trigger.replace(w.handlePicture, address);

  Template block(handleBlockTemplate());
  for (int i = 1; i <= n; ++i) {
    placeItem(block, w.backItems, back.text(), i == n);
    placeItem(block, w.triggerItems, trigger.text(), i == n);
  }
  return block.take();
}

Bytes arrowBlock(const CarouselInput& in) {
  const Words& w = words();
  Template block(arrowBlockTemplate());
  block.replace(w.arrowGap, text::trim(in.arrowGap));
  Bytes left = in.leftArrow, right = in.rightArrow;
  if (!ticked(in.customArrows)) {
    // The window always has one type chosen; none counts as its default, type 2.
    const int type = in.arrowType >= 1 && in.arrowType <= 3 ? in.arrowType : 2;
    const auto& pair = hosts::CarouselArrowPictures[type - 1];
    left = hosts::builtInPicture(pair[0]);
    right = hosts::builtInPicture(pair[1]);
  }
  block.replace(w.leftArrow, left);
  block.replace(w.rightArrow, right);
  return block.take();
}

Bytes thumbnailBlock(const CarouselInput& in, int n) {
  const Words& w = words();
  Template frame(thumbnailItemTemplate());
  frame.replace(w.thumbnailHeight, text::trim(in.thumbnailHeight));
  const Bytes code = ColourToCode(in.borderColour);
  for (int side = 0; side < 4; ++side) {
    frame.replace(w.colour, code);
    frame.replace(w.border, text::trim(in.thumbnailBorder));
  }

  // Row 1's thumbnail box decides for every row whether the thumbnail boxes are used.
  const bool ownThumbnails = !in.rows[0].thumbnail.empty();
  Template block(thumbnailBlockTemplate());
  for (int i = 1; i <= n; ++i) {
    const PictureRow& row = in.rows[i - 1];
    Template item(frame.text());
    item.replace(w.thumbnailAddress, ownThumbnails ? row.thumbnail : row.picture);
    if (i < n) {
      // The item goes in front of the first list and of the one after it.
      block.insertBefore(w.thumbnails, item.text());
      const long first = block.find(w.thumbnails, Template::kFromStart);
      if (first > 0) block.insertBefore(w.thumbnails, item.text(), Template::after(first, w.thumbnails));
    } else {
      block.replace(w.thumbnails, item.text());
      // Each item is at least 210 bytes, so byte 100 * n + 600 lies before
      // the trigger row's list once the back row's is filled.
      block.replace(w.thumbnails, item.text(), 100L * i + 600);
    }
  }
  return block.take();
}

}  // namespace

std::optional<Bytes> makeStyleBlock(const CarouselInput& input, int count) {
  const int n = std::clamp(count, 1, kRows);
  switch (input.stylePage) {
    case 1:
      return handleBlock(input, n);
    case 2:
      return arrowBlock(input);
    case 3:
      return thumbnailBlock(input, n);
    default:
      return std::nullopt;
  }
}

CarouselResult generateCarouselCode(const CarouselInput& in) {
  const Words& w = words();
  CarouselResult result;

  if (text::toNumber(in.count) < 2) {
    result.outcome = Outcome::kTooFewPictures;
    return result;
  }
  if (!ticked(in.thumbnailStyleBox) && !ticked(in.handleStyleBox) && !ticked(in.arrowStyleBox)) {
    result.outcome = Outcome::kNoStyle;
    return result;
  }
  const int n = static_cast<int>(std::min<long long>(text::toInteger(in.count), kRows));

  // Effects: 左右轮播, 上下轮播, 抖动进出 (scrollx with its own easing), 渐变切换,
  // 无特效. Editions: C店专业版, C店基础版, 天猫商场. The window always has one
  // of each chosen; none counts as the first, its default.
  static constexpr std::string_view kEffects[] = {"scrollx", "scrolly", "scrollx", "fade", "none"};
  constexpr std::size_t kShake = 2;
  static constexpr std::string_view kVersionWidths[] = {"950", "550", "990"};
  const std::size_t effect = firstTicked(in.effects);
  const std::string_view versionWidth = kVersionWidths[in.edition >= 1 && in.edition <= 3 ? in.edition - 1 : 0];

  Template s(carouselTemplate());
  s.replace(w.moduleHeight, text::fromNumber(text::toNumber(in.height) - text::toNumber(in.gap)));
  if (effect == kShake) s.replace(w.easing, "elasticBoth");
  s.replace(w.effect, kEffects[effect]);
  s.replace(w.interval, in.interval);
  s.replace(w.versionWidth, versionWidth);
  s.replace(w.height, in.height, Template::kFromStart, 2);
  s.replace(w.width, in.width);
  s.replace(w.offset, text::fromNumber((text::toNumber(in.width) - text::toNumber(versionWidth)) / 2));

  const Bytes width = text::trim(in.width), height = text::trim(in.height);
  for (int i = 1; i <= n; ++i) {
    const PictureRow& row = in.rows[i - 1];
    Template unit(pictureUnitTemplate());
    unit.replace(w.width, width);
    unit.replace(w.height, height);
    unit.replace(w.link, row.link);
    unit.replace(w.picture, row.picture);
    placeItem(s, w.units, unit.text(), i == n, unitStart(i));
  }

  // Without a block the marker stays in the snippet.
  if (const auto block = makeStyleBlock(in, n)) s.replace(w.styleMarker, *block, unitStart(n + 1));

  result.outcome = Outcome::kMade;
  result.snippet = s.take();
  return result;
}

}  // namespace qv::carousel
