// Field values shared by the footer tests; the snippets they give are written
// out by hand under data/footer (GBK, kept byte for byte).
#pragma once

#include <string>

#include "core/files.h"
#include "modules/footer/footer_snippet.h"

namespace qv::footer::test {

inline Bytes golden(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/footer/" + name); }

// The window's form texts, field 1 to 24.
inline Fields formFields() {
  return {gbk("返回首页"), gbk("所有宝贝"), gbk("热销爆款"), gbk("我的订单"), gbk("我的购物车"), "", "", "",
          "http://trade.taobao.com/trade/itemlist/list_bought_items.htm?spm", "http://cart.taobao.com/cart.htm?spm",
          gbk("工作时间"), gbk("9:00-23:00 节假不休息"), gbk("温馨提示"),
          gbk("本店商品100％实物拍摄.所有商品均有详细的尺寸、材质、标牌及商品的描述说明,请仔细阅读，"
              "如有不明问题请及时联系客服..."),
          gbk("关于快递"),
          gbk("我们每天统一下午5点准时发货,超过时间次日发货,本店默认韵达快递，港澳台发送顺丰快递，"
              "如有发送不到的地方一律EMS!"),
          gbk("关于色差"),
          gbk("因显示器还原度不同而造成商品色差，不同显示屏，色彩会有所不同，不在可控范围内，商品以实物为准，"
              "对色差很在意的亲们请仔细考虑后再决定购买！"),
          gbk("退换须知"),
          gbk("我们提供七天无理由退换服务，收货七日内可办理退换货（保证货物吊牌完整，不影响第二次销售），"
              "质量问题邮费全免 非质量问题邮费由顾客朋友承担。"),
          "", "", "", ""};
}

// Every field its own value (every_field.txt with kLink).
inline Fields everyField() {
  return {gbk("首页"), gbk("全部商品"), gbk("新品上架"), gbk("订单查询"), gbk("购物车"), "http://shop.example/",
          "http://shop.example/search.htm", "http://shop.example/new.htm", "http://trade.example/list.htm?a=1&b=2",
          "http://cart.example/cart.htm", gbk("服务时间"), gbk("8:30-22:00 全年无休"), gbk("购物须知"),
          gbk("拍下请留言，48小时内发货。"), gbk("发货说明"), gbk("默认圆通，偏远地区请联系客服。"), gbk("色差说明"),
          gbk("以实物为准"), gbk("售后保障"), gbk("7天无理由退换 <b>包邮</b>"), gbk("小美"), gbk("小帅"),
          gbk("qarvelo售前"), gbk("qarvelo售后")};
}

inline const Bytes kLink = "http://favorite.taobao.com/popup/add_collection.htm?id=42&amp;itemtype=0";

}  // namespace qv::footer::test
