// File and folder operations, and the places the program keeps its files.
//
// Paths are byte strings with '/' separators, passed to the file system as
// they are.
#pragma once

#include "core/text.h"

#include <cstddef>
#include <limits>
#include <string_view>

namespace qv::files {

// The folder of the running program file, without a trailing slash
// ("." should the program file be unknown).
Bytes programFolder();
// (Tests give it a folder of their own: files_testing.h.)

// programFolder() + "/images": where the windows keep the pictures they fetch.
Bytes tempPictureFolder();
// Creates the temporary-picture folder when nothing of that name exists (a
// failure is not reported: later writes into it then fail unnoticed).
void makeTempPictureFolder();
// tempPictureFolder() + "/" + name.
Bytes tempPicturePath(std::string_view name);
// programFolder() + "/config.ini".
Bytes settingsPath();

// The whole file; empty when it cannot be read (missing, a folder, not a
// regular file, no access).
Bytes readFile(std::string_view path);
// The whole file into `out`: 0 on success, else the errno value of the
// failure: ENOENT when the file is missing, EISDIR for a folder, EINVAL for
// anything else that is not a regular file (a device, a pipe, a socket; such a
// file is never waited for), EFBIG for a file of more than `maxSize` bytes.
// A symbolic link is followed. `out` is empty after a failure.
int readFileInto(std::string_view path, Bytes& out,
                 std::size_t maxSize = std::numeric_limits<std::size_t>::max());

// Creates or truncates the file and writes `bytes`; false when any of it fails.
bool writeFile(std::string_view path, std::string_view bytes);
// Puts `bytes` in place of the file in one step: they go to a new file in the
// same folder, which is flushed to disk and then renamed over `path`. On any
// failure the old file stays as it was, the new one is removed, the result
// is false and errno tells why. An existing file's permission bits are kept.
bool replaceFile(std::string_view path, std::string_view bytes);

// Deletes a file (not a folder); false, and nothing done, when it is not there.
bool removeFile(std::string_view path);
// True for an existing file or folder.
bool exists(std::string_view path);
// Creates one folder; its parent must exist. False when it cannot be created
// or already exists.
bool createFolder(std::string_view path);
// Marks a file hidden and system. Linux file systems have no such attributes
// (a leading dot is the only hiding there, and renaming the file is not what
// the callers want), so this does nothing and reports success.
bool setHiddenSystem(std::string_view path);

}  // namespace qv::files
