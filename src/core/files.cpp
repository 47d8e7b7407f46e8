/*
 * Performs file operations through POSIX calls. programFolder() prefers a folder set for testing
 * and otherwise resolves /proc/self/exe once and caches the result. The picture and settings paths
 * are built on that folder. readFileInto checks the file's type and size both before and after
 * open. replaceFile writes to a temporary file, syncs it, renames it into place and then syncs the
 * folder.
 */
#include "core/files.h"
#include "files_testing.h"  // (its own; no layer above reaches it)

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::files {

namespace {

Bytes& programFolderOverride() {
  // Empty means no override, so the real folder is used.
  static Bytes folder;
  return folder;
}

// The folder part of a path, without a trailing slash.
Bytes folderOf(const Bytes& path) {
  const size_t slash = path.rfind('/');
  // Examples: "a/b" gives "a", "/x" gives "/", and "x" gives ".".
  if (slash == Bytes::npos) return ".";
  return slash == 0 ? Bytes("/") : path.substr(0, slash);
}

Bytes realProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  // A result that fills the whole buffer may be truncated, so it is not trusted.
  if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) return ".";
  return folderOf(Bytes(buffer, static_cast<size_t>(n)));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that makes no progress is reported as EIO, so the caller sees a non-zero errno.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Why a file of this kind and size cannot be read whole, or 0.
int unreadable(const struct stat& st, std::size_t maxSize) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (static_cast<unsigned long long>(st.st_size) > maxSize) return EFBIG;
  return 0;
}

}  // namespace

Bytes programFolder() {
  if (!programFolderOverride().empty()) return programFolderOverride();
  // The real folder is computed on the first call only; later changes to the override still take
  // effect because the override is checked first.
  static const Bytes folder = realProgramFolder();
  return folder;
}

void setProgramFolderForTesting(std::string_view folder) { programFolderOverride() = Bytes(folder); }

Bytes tempPictureFolder() { return programFolder() + "/images"; }

void makeTempPictureFolder() {
  const Bytes folder = tempPictureFolder();
  if (!exists(folder)) createFolder(folder);
}

Bytes tempPicturePath(std::string_view name) { return tempPictureFolder() + "/" + Bytes(name); }

Bytes settingsPath() { return programFolder() + "/config.ini"; }

int readFileInto(std::string_view path, Bytes& out, std::size_t maxSize) {
  out.clear();
  const Bytes name(path);
  // Devices and pipes are not opened at all (a pipe would wait for a writer)
  // and, should one take the file's place meanwhile, not read.
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return errno;
  if (const int error = unreadable(st, maxSize)) return error;
  // O_NONBLOCK keeps open from waiting should a pipe take the file's place between stat and open.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  // The type and size are checked again on the opened descriptor, because stat looked at the path
  // before it was opened.
  int error = ::fstat(fd, &st) != 0 ? errno : unreadable(st, maxSize);
  if (!error) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  while (!error) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    // Comparing against the remaining room avoids overflow: with maxSize 100, 90 bytes read and 20
    // more arriving, 20 > 10 fails with EFBIG.
    if (static_cast<size_t>(n) > maxSize - out.size()) error = EFBIG;  // it grew meanwhile
    else out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (error) out.clear();
  return error;
}

Bytes readFile(std::string_view path) {
  Bytes bytes;
  readFileInto(path, bytes);
  return bytes;
}

bool writeFile(std::string_view path, std::string_view bytes) {
  const int fd = ::open(Bytes(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes);
  // A failed close also counts as a failure, since data may be lost there.
  return ::close(fd) == 0 && written;
}

bool replaceFile(std::string_view path, std::string_view bytes) {
  const Bytes target(path);
  Bytes temp = target + ".tmp-XXXXXX";
  // mkstemp replaces the XXXXXX in place, so temp afterwards holds the real name that unlink and
  // rename use.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  struct stat old;
  mode_t mode;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so the mask is restored at once; a new file then gets
    // 0666 less that mask, for example 0644 under 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  // The data is synced before the rename, so the name never points at an unwritten file.
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    errno = error;
    return false;
  }
  // Syncing the folder makes the rename itself durable; a failure here is ignored because the
  // replacement has already taken place.
  const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool removeFile(std::string_view path) { return ::unlink(Bytes(path).c_str()) == 0; }

bool exists(std::string_view path) {
  struct stat st;
  return ::stat(Bytes(path).c_str(), &st) == 0;
}

bool createFolder(std::string_view path) { return ::mkdir(Bytes(path).c_str(), 0777) == 0; }

// Linux files have no hidden or system attributes, so this succeeds without changing anything.
bool setHiddenSystem(std::string_view) { return true; }

}  // namespace qv::files
