// Every web host and built-in web address the program uses, in one table.
// An address built on a host is "http://", the host and a fixed path.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qv::hosts {

// The shop platform's hosts.
inline constexpr std::string_view PlatformHomeHost = "www.taobao.com";         // messenger-code page, chat links
inline constexpr std::string_view PlatformMessengerHost = "amos.alicdn.com";   // messenger online-status pictures
inline constexpr std::string_view PlatformFavouritesHost = "favorite.taobao.com";
inline constexpr std::string_view PlatformAssetHost = "assets.alicdn.com";     // static files
inline constexpr std::string_view PlatformTradeHost = "trade.taobao.com";      // buyer trade pages
inline constexpr std::string_view PlatformCartHost = "cart.taobao.com";        // shopping cart

// Favourites links: the path of the add-to-favourites page on the favourites
// host, query mark included, as the platform's pages write it.
inline constexpr std::string_view FavouritesAddPath = "/popup/add_collection.htm?";

// The launcher's resource links, by label tag 1 to 33: three category labels,
// then the sites in the order of the resource page.
inline constexpr std::array<std::string_view, 33> ResourceLinkAddresses = {
    "https://hao.uisdc.com/",                        // 1 图片素材: design directory
    "https://developer.mozilla.org/zh-CN/docs/Web/HTML",  // 2 代码素材: HTML reference
    "https://www.zcool.com.cn/",                     // 3 创意设计
    "https://www.58pic.com/",                        // 4 千图网
    "https://www.nipic.com/",                        // 5 昵图网
    "https://www.daimg.com/",                        // 6 大图网
    "https://www.ooopic.com/",                       // 7 我图网
    "https://www.lanrentuku.com/",                   // 8 懒人图库
    "https://huaban.com/",                           // 9 花瓣网
    "https://www.tooopen.com/",                      // 10 素材公社
    "https://sc.chinaz.com/",                        // 11 站长素材
    "https://www.youzi4.cc/",                        // 12 优姿美女
    "https://www.enet.com.cn/",                      // 13 E网素材
    "https://daxue.taobao.com/",                     // 14 淘宝学堂
    "https://zxn.taobao.com/",                       // 15 淘宝装修代码
    "https://www.w3school.com.cn/html/",             // 16 淘宝代码大全
    "https://www.mb5u.com/",                         // 17 模板无忧
    "https://www.runoob.com/html/html-tutorial.html",  // 18 网页代码站
    "https://www.kaitao.cn/",                        // 19 开淘装修
    "https://www.mycodes.net/",                      // 20 源码之家
    "https://www.sanjiaoli.com/",                    // 21 三角梨
    "https://download.csdn.net/",                    // 22 下载频道
    "https://www.cssmoban.com/",                     // 23 CSS模板网
    "https://www.vcg.com/",                          // 24 视觉中国
    "https://www.sj33.cn/",                          // 25 设计之家
    "https://www.dolcn.com/",                        // 26 设计师联盟
    "https://www.68ps.com/",                         // 27 PS梦工厂
    "https://www.zbj.com/",                          // 28 猪八戒网
    "https://www.logonews.cn/",                      // 29 LOGO世界
    "https://www.admin5.com/",                       // 30 A5字体
    "https://www.uisdc.com/",                        // 31 UI设计
    "https://www.51zxw.net/",                        // 32 我要自学网
    "https://bbs.paidai.com/",                       // 33 淘宝美工论坛
};

// Built-in pictures the snippets refer to: files in the maker's picture
// space on the platform's image host, all under one base.
inline constexpr std::string_view BuiltInPictureBase = "https://gdp.alicdn.com/qarvelo/";

// Carousel handle pictures 1 to 6 (样式一 to 样式六), 20 × 40: the normal state
// at the top, the current state 20 pixels down.
inline constexpr std::array<std::string_view, 6> CarouselHandlePictures = {
    "carousel_handle1.png", "carousel_handle2.png", "carousel_handle3.png",
    "carousel_handle4.png", "carousel_handle5.png", "carousel_handle6.png",
};

// Carousel arrow pairs 1 to 3 (箭头一 to 箭头三): left picture, right picture.
inline constexpr std::array<std::array<std::string_view, 2>, 3> CarouselArrowPictures = {{
    {"carousel_arrow1_left.png", "carousel_arrow1_right.png"},
    {"carousel_arrow2_left.png", "carousel_arrow2_right.png"},
    {"carousel_arrow3_left.png", "carousel_arrow3_right.png"},
}};

// Shop favourites window: the picture its snippet shows by default, 190 × 120.
inline constexpr std::string_view ShopFavouritesPicture = "shop_favourites.gif";
// Service banner: the base picture (950 × 105 JPEG) whose address the base
// picture box starts with, and built-in avatars 1 to 13 (62 × 62): 1 to 7 the
// female set, 8 to 13 the male set.
inline constexpr std::string_view BannerBasePicture = "banner_base.jpg";
inline constexpr std::array<std::string_view, 13> BannerAvatarPictures = {
    "avatar01.png", "avatar02.png", "avatar03.png", "avatar04.png", "avatar05.png",
    "avatar06.png", "avatar07.png", "avatar08.png", "avatar09.png", "avatar10.png",
    "avatar11.png", "avatar12.png", "avatar13.png",
};

// Service centre: the pictures its window offers by default (favourites
// picture 190 × 212, header picture 175 × 43) and the icons its snippet shows
// beside the phone and QQ numbers (17 × 16, 25 × 16).
inline constexpr std::string_view ServiceCentreFavouritesPicture = "service_favourites.gif";
inline constexpr std::string_view ServiceCentreHeaderPicture = "service_header.jpg";
inline constexpr std::string_view ServiceCentrePhoneIcon = "phone_icon.gif";
inline constexpr std::string_view ServiceCentreQqIcon = "qq_icon.gif";

// Shop footer snippet: the favourites button (75 × 76) and the TOP button
// (75 × 75, drawn on black), and the address the TOP button leads to, a shop
// home page whose "#" lands at the page's top.
inline constexpr std::string_view FooterFavouritesPicture = "footer_favourites.gif";
inline constexpr std::string_view FooterTopPicture = "footer_top.gif";
inline constexpr std::string_view FooterTopLink = "https://qarvelo.taobao.com/#";

// The address of a built-in picture: the base and the picture's file name.
inline std::string builtInPicture(std::string_view file) {
  return std::string(BuiltInPictureBase).append(file);
}

}  // namespace qv::hosts
