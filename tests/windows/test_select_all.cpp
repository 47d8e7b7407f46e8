// Select-all on click, on the edit box kinds the windows use.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "windows/conventions.h"
#include "support/gui.h"

namespace qv {
namespace {

using SelectAllTest = test::WindowTest<WindowNumber::Background>;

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
  box.selectRange(0, 0);
  Event e{*w, &box, 0};
  SelectAllOnClick(e);
  EXPECT_EQ(box.selectedText(), gbk("地址 http://x.cn/1.jpg"));
}

// A multi-line box (the full-screen module's code box): lines are counted and
// ended in bytes of the \r\n text, and select-all takes every line.
using MultiLineSelectAllTest = test::WindowTest<WindowNumber::FullScreenModule>;

TEST_F(MultiLineSelectAllTest, TwoLinesAreCountedAndBothSelected) {
  auto& box = w->get<EditBox>("编辑框EX_代码");
  ASSERT_TRUE(box.isMultiLine());
  EXPECT_EQ(box.lineCount(), 1);
  EXPECT_EQ(box.lineEnd(1), 0);
  box.setText(gbk("第一行\r\nab"));
  EXPECT_EQ(box.lineCount(), 2);
  EXPECT_EQ(box.lineEnd(1), 6);
  EXPECT_EQ(box.lineEnd(2), 10);
  EXPECT_EQ(box.lineEnd(3), -1);
  box.selectRange(0, 0);
  Event e{*w, &box, 0};
  SelectAllOnClick(e);
  EXPECT_EQ(box.selectedText(), gbk("第一行\r\nab"));
}

}  // namespace
}  // namespace qv
