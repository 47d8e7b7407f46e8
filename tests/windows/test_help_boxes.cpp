// The help button of each module window that has one, through the real window:
// it shows the kit's message box, without icon, with the window's usage text
// and title, and changes nothing else, neither in the window nor on the
// clipboard.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/messages.h"
#include "support/gui.h"

namespace qv {
namespace {

// Each module window with a help button is loaded through the real runtime, snapshotted, and has
// that button clicked while a modal answerer records any message box shown. The parameterised test
// then checks the box's object name, title, captions, icon and text lines against one row of the
// table, and compares the window's snapshot and the clipboard with what they were before the
// click. TearDown destroys every window left open, so each row starts with none.
struct HelpBox {
  const char* name;
  WindowNumber number;
  const char* button;
  const char* title;
  std::vector<const char*> buttons;  // captions of the box's buttons
  std::vector<const char*> lines;    // the text, its lines apart at CR LF
  std::size_t gbkBytes = 0;          // the text's length in GBK, where it is known
};

// Lets gtest print a row by its name alone, both in failure output and in the row's test name.
void PrintTo(const HelpBox& h, std::ostream* out) { *out << h.name; }

// One row per window; most boxes have a single button, while the full-screen module's has two, and
// only the navigation-style row gives a GBK length to check.
const HelpBox kHelpBoxes[] = {
    {"ShopFavourites",
     WindowNumber::ShopFavourites,
     "按钮EX3",
     "使用帮助",
     {"确定"},
     {"    1、本工具可获取淘宝天猫店铺的收藏链接，如店铺地址输入淘宝宝贝地址，也可获取收藏宝贝链接；",
      "    2、注意点击生成并复制代码后，代码已复制到剪辑板，直接粘贴到自定义内容区的代码中即可，"
      "下面方框中的代码仅为收藏链接地址。"}},
    {"NavigationStyle",
     WindowNumber::NavigationStyle,
     "按钮EX_使用说明",
     "使用说明 :",
     {"确定"},
     {"本工具用于店铺导航栏CSS样式颜色编辑，淘宝天猫均适用，但第三方购买的模板不一定适用。具体使用方法如下：",
      "  1、结合店铺背景调配好颜色，然后点击生成并复制代码即可；",
      "  2、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，在下面的方框中粘贴代码，"
      "点击左下角确定，预览或发布即可查看效果。"},
     310},
    {"ServiceCentre",
     WindowNumber::ServiceCentre,
     "按钮EX_使用说明",
     "使用帮助 :",
     {"确定"},
     {"本工具用于自定义客服中心模块，模块宽度为190PX，高度不限，可放置侧边，结合侧边模块使用效果很不错哟！操作简单如下：",
      "    1、若模板店铺收藏图片（190*210PX）和客服中心图片（180*45PX）不喜欢，"
      "可以将亲制作好的精美图片上传到图片空间，然后替换其地址即可",
      "    2、填写好昵称、旺旺账号等，点击生成并复制代码即可；",
      "    3、打开店铺装修后台，添加自定义模块，点击代码直接粘贴我们的代码即可预览或发布查看效果；",
      "    4、本工具获取的代码还可以粘贴到侧边模块工具中，让它放置侧边效果更加显著哦！"}},
    {"FullScreenModule",
     WindowNumber::FullScreenModule,
     "按钮EX_使用说明",
     "使用说明 :",
     {"确定", "取消"},
     {"用法一（店铺自定义装修法）",
      "1、将设计好的图片上传到店铺图片空间；",
      "2、进入图片空间，复制该图片链接地址（中间的哦），再粘贴到我们软件工具代码输入框；",
      "3、准确选择版本，全屏类型选择单张图片全屏，再输入间隙（正负亦可 正值：减小间隙 负值：增大间隙），"
      "然后点击生成并复制代码；",
      "4、打开店铺装修页面，添加自定义内容区（基础版添加190-750布局模块），编辑自定义内容区，点击最左边源码，"
      "粘贴（Ctrl+V）刚才复制的代码，确定即可显示效果，可修改间隙大小调整间隙。",
      "",
      "用法二（PS&DW切片法）",
      "1、用PS打开已准备好的图片，切片完成后，存储为Web和设备所用格式，再点击存储并保存HTML和图片格式，"
      "并将切片后的图片上传到店铺图片空间；",
      "2、用Dreamweaver打开刚才切片保存的HTML文件，然后将代码中所有切片图片的地址替换成对应图片空间中的地址即可，"
      "此外你还可以在图片上画热点，创建链接等，最后全选代码，粘贴到我们软件工具代码输入框中；后续步骤3-4同用法一。",
      "",
      "用法三（其他类型全屏制作）",
      "此用法用于辅助其他模块制作全屏，代码来源广泛，使用时需要手动设置修改模块宽度和高度。"}},
    {"Background",
     WindowNumber::Background,
     "按钮EX_使用说明",
     "帮助说明 :",
     {"确定"},
     {"本工具用于淘宝天猫店铺背景装修，可完全突破200KB限制，操作方法如下：",
      "  1、选择一张与你所销售的商品相匹配的精美图片，最好是全屏大图，可用PS编辑尺寸，宽度最好为1920PX，"
      "然后将中间截取950PX做成空白部分或做成阴影效果，再将图片上传到店铺图片空间；",
      "  2、打开此工具，复制刚才图片的空间地址，粘贴到此工具背景图片地址中，然后点击复制并生成代码即可；",
      "  3、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
      "在下面的方框中粘贴代码，点击左下角确定即可；",
      "  4、检查页面设置（装修-》样式管理-》背景设置-》页面设置），将页面背景色显示不选，页面背景图删除，"
      "点击保存，返回装修，预览或发布即可显示效果。"}},
    {"ServiceBanner",
     WindowNumber::ServiceBanner,
     "按钮EX_使用说明",
     "使用说明 :",
     {"确定"},
     {"本工具可用于制作通栏超级客服模块，亦可借助全屏模块工具做成全屏效果更加。具体操作方法如下：",
      "    1、若不使用系统图片，亲可将设计好的图片上传到店铺图片空间，系统底图尺寸950×105PX；"
      "然后复制链接粘贴到此工具中，再添加旺旺或链接，移动好位置，点击生成并复制代码即可；",
      "    2、若使用系统模板，单选自定义头像后，双击头像可更改；背景底图依然可以更换；",
      "    3、若要做全屏（注意底图宽度不够大，图片会拉伸哦），先将此工具生成的代码粘贴到全屏模块工具中，"
      "然后再打开店铺装修，将全屏模块生成的代码粘贴到自定义区-》源码-》编辑区，即可预览效果；"
      "不做全屏，直接粘贴此工具代码至店铺装修后台即可！"}},
    {"SideModule",
     WindowNumber::SideModule,
     "按钮EX1",
     "使用说明 :",
     {"确定"},
     {"  本工具主要用于添加模块装饰店铺两侧，可借助DW画热点创链接获取代码，然后粘贴至本工具即可装修我们的店铺。具体"
      "操作方法如下：",
      "    1、将你设计好的图片上传到店铺图片空间，图片宽度不宜太大，100-200PX为宜；",
      "    2、打开DW，新建HTML文件，点击左上角代码并清空全部代码，然后将空间图片代码粘贴至DW中，再点击设计，然后点"
      "击显示的图片即可在左下方画热点创建链接；",
      "    3、DW完成后点击代码并复制全部代码，再粘贴至此工具代码区，然后点击复制生成代码，再粘贴到店铺装修后台自定"
      "义代码编辑区即可显示效果；",
      "    4、如看不见图片，是因为此模块被其他遮挡住了，可以调整左右偏移距离直到合适为止，最后将自定义内容区选择不显"
      "示标题就完美了。"}},
};

class HelpBoxTest : public ::testing::TestWithParam<HelpBox>, protected test::ProgramFixture {
 protected:
  void TearDown() override {
    // Destroys every window still open, then waits until the runtime lists none, so the next row
    // does not find this row's window.
    for (Window* open : runtime.openWindows()) runtime.destroyWindow(open->number());
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }

  // What the seller sees of every component: text, place, size, state and a
  // label's colours.
  std::map<std::string, std::string> looks(const Window& w) const {
    // Keyed by component name, so comparing two maps pairs each component with its own earlier
    // state.
    std::map<std::string, std::string> out;
    for (const auto& c : w.components()) {
      std::ostringstream s;
      s << c->text() << '|' << c->left() << ',' << c->top() << ',' << c->width() << 'x' << c->height() << '|'
        << c->isVisible() << c->isDisabled();
      // Only labels add their colours; other kinds stop at text, geometry, visibility and disabled
      // state.
      if (const auto* label = dynamic_cast<const Label*>(c.get()))
        s << '|' << label->argb() << ',' << label->textColour().name().toStdString();
      out[c->name()] = s.str();
    }
    return out;
  }
};

TEST_P(HelpBoxTest, ShowsTheKitsBoxWithTheUsageAndChangesNothing) {
  const HelpBox& help = GetParam();
  runtime.loadWindow(help.number);
  Window* w = runtime.window(help.number);
  ASSERT_TRUE(w);
  // Settling before the snapshot keeps work left over from loading from showing up as a change
  // caused by the click.
  ASSERT_TRUE(test::settle(runtime));
  setClipboardText("untouched");
  // Taken after the clipboard is set, so the later comparison covers only what the click did.
  const auto before = looks(*w);

  // Created before the click so it answers the modal box and records what it showed.
  test::ModalAnswerer answer;
  w->get<Button>(help.button).click();
  ASSERT_TRUE(test::settle(runtime));

  // Exactly one box: a second box or none at all fails here.
  EXPECT_EQ(answer.seen.count, 1);
  EXPECT_EQ(answer.seen.objectName, QStringLiteral("KitMessageBox"));
  EXPECT_EQ(answer.seen.title, QString::fromUtf8(help.title));
  EXPECT_FALSE(answer.seen.icon);
  QStringList buttons;
  for (const char* caption : help.buttons) buttons << QString::fromUtf8(caption);
  EXPECT_EQ(answer.seen.buttons, buttons);
  QStringList lines;
  for (const char* line : help.lines) lines << QString::fromUtf8(line);
  // Splitting at CR LF turns each empty entry in a row's lines into two CR LF in a row in the
  // text.
  EXPECT_EQ(answer.seen.text.split(QStringLiteral("\r\n")), lines);
  // A gbkBytes of zero means the length is not known, so the byte count is checked only for rows
  // that give one; for navigation style the text must come to 310 bytes in GBK.
  if (help.gbkBytes) {
    EXPECT_EQ(fromQt(answer.seen.text).size(), help.gbkBytes);
  }
  EXPECT_EQ(clipboardText(), "untouched");
  EXPECT_EQ(looks(*w), before);
}

// Each row's name becomes its test's suffix, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, HelpBoxTest, ::testing::ValuesIn(kHelpBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
