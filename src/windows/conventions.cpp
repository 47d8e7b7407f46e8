/*
 * Shared window behaviours: a click handler that selects an edit box's whole text, registered
 * under a name forms can bind, and a settings-save report that turns an errno value into a reason
 * and shows it in the runtime's message box. Errno values without their own text fall back to the
 * system's wording.
 */
#include "windows/conventions.h"

#include <cerrno>
#include <cstring>
#include <locale.h>

#include "runtime/messages.h"
#include "runtime/runtime.h"

namespace qv {

namespace {

// Why a file could not be read or written, as the seller reads it.
Bytes failureReason(int error) {
  // Errors with the same cause for the seller share one text, such as EACCES with EPERM and ENOSPC
  // with EDQUOT.
  switch (error) {
    case EACCES:
    case EPERM: return gbk("没有访问权限");
    case EROFS: return gbk("磁盘是只读的");
    case ENOSPC:
    case EDQUOT: return gbk("磁盘空间不足");
    case EFBIG: return gbk("文件太大");
    case EISDIR: return gbk("程序文件夹里有一个同名的文件夹");
    case EINVAL: return gbk("它不是普通文件");
    case ENOENT: return gbk("程序所在的文件夹不存在");
    case ENOTDIR: return gbk("它所在的路径不是文件夹");
    case EIO: return gbk("磁盘读写出错");
    case EBUSY:
    case ETXTBSY: return gbk("文件正被占用");
    case ENAMETOOLONG: return gbk("路径太长");
    case ELOOP: return gbk("符号链接层数太多");
    case EMFILE:
    case ENFILE: return gbk("打开的文件太多");
    default: {
      // The system's own words, in English whatever the user's language.
      static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
      return strerror_l(error, c);
    }
  }
}

}  // namespace

void SelectAllOnClick(Event& e) {
  auto* box = dynamic_cast<EditBox*>(e.source);
  // A handler bound to any other component is reported as fatal rather than ignored.
  if (!box) Runtime::instance().fatal("select-all bound to a component that is no edit box");
  int lines = box->lineCount();
  // lineEnd takes the 1-based number of the last line and gives its end as a byte offset. For the
  // single line 中文ab that is 6, so the selected range is 0 to 7.
  int end = box->lineEnd(lines);
  box->selectRange(0, end + 1);
}

void reportSettingsSave(int error) {
  if (error != 0) runtimeMessage(gbk("设置未能保存到 config.ini：") + failureReason(error) + gbk("！"), 48);
}

void registerSharedHandlers(Runtime& rt) { rt.addHandler("SelectAllOnClick", SelectAllOnClick); }

}  // namespace qv
