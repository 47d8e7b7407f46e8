// The fetch-to-file step (its writing half) hands back what the temporary picture holds after
// the write, exactly as reading the file back would give it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/http.h"
#include "core/temp_folder.h"
#include "windows/picture_steps.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

TEST(PictureStepsTest, KeepInFileGivesWhatTheFileHoldsAfterwards) {
  const Bytes picture("GIF89a\x02\x00\x01\x00 and the rest", 24);
  TestHttpServer server;
  server.route("/a.gif", TestHttpServer::ok(picture, "image/gif"));
  test::TempFolder folder;
  struct Case {
    std::string address, path;
    Bytes held;  // what the step gives and the file holds
  };
  const Case cases[] = {
      {server.url("/a.gif"), folder / "a.jpg", picture},
      {"", folder / "a.jpg", ""},                  // no bytes: a file of length 0
      {server.url("/a.gif"), folder / "gone/a.jpg", ""},  // no folder, no file
      // A file that stays but takes no bytes: what it held before is what it holds.
      {server.url("/a.gif"), "/proc/version", files::readFile("/proc/version")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " -> " + c.path);
    EXPECT_EQ(preview::keepInFile(http::get(c.address), c.path), c.held);
    EXPECT_EQ(files::readFile(c.path), c.held);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
  EXPECT_NE(files::readFile("/proc/version"), picture);
}

}  // namespace
}  // namespace qv
