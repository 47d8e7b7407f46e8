// Select-all on click, on the edit box kinds the windows use.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "app/shared/conventions.h"
#include "support/gui.h"

namespace qv {
namespace {

// Each test loads the Background window and, on teardown, waits until no window is open.
class SelectAllTest : public ::testing::Test, protected test::ProgramFixture {
 protected:
  void SetUp() override {
    runtime.loadWindow(WindowNumber::Background);
    w = runtime.window(WindowNumber::Background);
  }
  void TearDown() override {
    runtime.destroyWindow(WindowNumber::Background);
    test::waitFor([&] { return runtime.openWindows().empty(); });
  }
  EditBox& multiLineBox() {
    // A multi-line box copied from the address box's definition.
    ComponentDef def = w->get("编辑框EX_地址").def();
    def.name = "多行";
    def.attrs["multiline"] = "1";
    defs.push_back(def);
    Component& c = w->copyComponent(w->get("编辑框EX_地址"));
    (void)c;
    return w->get<EditBox>("编辑框EX_地址");
  }
  Window* w = nullptr;
  std::vector<ComponentDef> defs;
};

TEST_F(SelectAllTest, LineCountAndLineEndCountBytes) {
  auto& box = w->get<EditBox>("编辑框EX_地址");
  EXPECT_EQ(box.lineCount(), 1);
  EXPECT_EQ(box.lineEnd(1), 0);
  EXPECT_EQ(box.lineEnd(0), -1);
  EXPECT_EQ(box.lineEnd(2), -1);
  box.setText(gbk("中文ab"));
  EXPECT_EQ(box.lineEnd(1), 6);
}

TEST_F(SelectAllTest, HandlerSelectsTheWholeText) {
  auto& box = w->get<EditBox>("编辑框EX_地址");
  box.setText(gbk("地址 http://x.cn/1.jpg"));
  // The selection starts collapsed at 0. The handler is then called directly with an event whose
  // source is the box.
  box.selectRange(0, 0);
  Event e{*w, &box, 0};
  SelectAllOnClick(e);
  EXPECT_EQ(box.selectedText(), gbk("地址 http://x.cn/1.jpg"));
}

}  // namespace
}  // namespace qv
