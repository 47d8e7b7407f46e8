/*
 * Preview steps built from the file, picture and fetch helpers. Fetching and reshowing both go
 * through the file at `path`, so what is shown matches what is stored.
 */
#include "windows/picture_steps.h"

#include "core/files.h"
#include "core/picture.h"
#include "runtime/components.h"
#include "runtime/waiting.h"

namespace qv::preview {

Task<Bytes> fetchToFile(Bytes address, Bytes path) { co_return keepInFile(co_await fetch(std::move(address)), path); }

Bytes keepInFile(Bytes bytes, const Bytes& path) {
  // A failed write falls back to reading the file, so the result matches the file's content either
  // way.
  if (files::writeFile(path, bytes)) return bytes;
  return files::readFile(path);
}

void measureInto(const Bytes& bytes, EditBox& width, EditBox& height) {
  const picture::Size size = picture::measure(bytes);
  width.setText(text::fromInteger(size.width));
  height.setText(text::fromInteger(size.height));
}

void show(Bytes bytes, Picture& picture) { picture.setPicture(std::move(bytes)); }

void reshow(const Bytes& path, Picture& picture) { show(files::readFile(path), picture); }

}  // namespace qv::preview
