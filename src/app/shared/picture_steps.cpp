/*
 * Steps the preview windows share: fetching a picture to a file, writing its measured size into
 * two edit boxes, and showing its bytes or a saved file in a Picture.
 */
#include "app/shared/picture_steps.h"

#include "app/core/files.h"
#include "app/core/http.h"
#include "app/core/picture.h"
#include "app/runtime/components.h"

namespace qv::preview {

Bytes fetchToFile(const Bytes& address, const Bytes& path) {
  Bytes bytes = http::get(address);
  // When the write fails, whatever the path already holds is returned instead. That may be an
  // older file, or empty bytes when nothing can be read.
  if (files::writeFile(path, bytes)) return bytes;
  return files::readFile(path);
}

void measureInto(const Bytes& bytes, EditBox& width, EditBox& height) {
  const picture::Size size = picture::measure(bytes);
  width.setText(text::fromInteger(size.width));
  height.setText(text::fromInteger(size.height));
}

// The bytes are moved into the picture, which keeps them.
void show(Bytes bytes, Picture& picture) { picture.setPicture(std::move(bytes)); }

void reshow(const Bytes& path, Picture& picture) { show(files::readFile(path), picture); }

}  // namespace qv::preview
