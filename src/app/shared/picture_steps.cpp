#include "app/shared/picture_steps.h"

#include "app/core/files.h"
#include "app/core/http.h"
#include "app/core/picture.h"
#include "app/runtime/components.h"

namespace qv::preview {

void fetchToFile(const Bytes& address, const Bytes& path) { files::writeFile(path, http::get(address)); }

void measureInto(const Bytes& path, EditBox& width, EditBox& height) {
  const picture::Size size = picture::measureFile(path);
  width.setText(text::fromInteger(size.width));
  height.setText(text::fromInteger(size.height));
}

void show(const Bytes& bytes, Picture& picture) { picture.setPicture(bytes); }

void reshow(const Bytes& path, Picture& picture) { show(files::readFile(path), picture); }

}  // namespace qv::preview
