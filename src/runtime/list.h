// A growable list counted from 1, as the handlers count. Reaching outside it is
// a fatal error of the runtime.
#pragma once

#include <string>
#include <vector>

namespace qv {

// Never returns, so checked() needs no fallback value after calling it.
[[noreturn]] void listIndexFatal(long index, size_t size);

template <class T>
class List {
 public:
  List() = default;
  // Makes count default-constructed items, addressed as 1 to count.
  explicit List(size_t count) : items_(count) {}
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](long index) { return items_[checked(index)]; }
  const T& operator[](long index) const { return items_[checked(index)]; }
  void append(T value) { items_.push_back(std::move(value)); }
  void clear() { items_.clear(); }
  void resize(size_t count) { items_.resize(count); }
  // Later items move down one place, so after removeAt(2) the former item 3 is item 2.
  void removeAt(long index) { items_.erase(items_.begin() + static_cast<long>(checked(index))); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  size_t checked(long index) const {
    // Valid indexes are 1 to size. For size 3, index 3 maps to slot 2, while 0, negative values
    // and 4 are fatal.
    if (index < 1 || static_cast<size_t>(index) > items_.size()) listIndexFatal(index, items_.size());
    return static_cast<size_t>(index - 1);
  }
  std::vector<T> items_;
};

}  // namespace qv
