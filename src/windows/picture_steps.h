// The picture steps of the windows that show the seller's pictures before any
// code is made: fetch a picture into a temporary file, measure it into two
// size boxes, show bytes in a picture component, and show a fetched file again.
//
// No step reports a failure: each goes on with what it gets (no bytes, a file
// that could not be written, a picture that cannot be measured).
#pragma once

#include "core/text.h"
#include "runtime/task.h"

namespace qv {
class EditBox;
class Picture;

namespace preview {

// GETs `address` exactly as given (not trimmed), while the handler waits, and
// writes the bytes to `path`, creating or replacing the file; no bytes give a
// file of length 0. Gives what the file holds afterwards, as reading it
// would: the fetched bytes when they were written, else whatever is there (an
// older file's content, or nothing when there is no file), so that a caller
// need not read it back. A handler dropped while it waits writes nothing.
Task<Bytes> fetchToFile(Bytes address, Bytes path);
// The same for bytes already fetched.
Bytes keepInFile(Bytes bytes, const Bytes& path);

// Writes the width in pixels of the picture held in `bytes` (a temporary
// picture's content) as the text of `width`, then its height as the text of
// `height`, as decimal whole numbers; only the header is read. No bytes, or
// bytes not readable as a picture, give "0" and "0".
void measureInto(const Bytes& bytes, EditBox& width, EditBox& height);

// Shows `bytes` in `picture`; no bytes show no picture.
void show(Bytes bytes, Picture& picture);

// Shows the whole content of the file at `path` (no picture when it is missing
// or cannot be read); fetches and measures nothing.
void reshow(const Bytes& path, Picture& picture);

}  // namespace preview
}  // namespace qv
