// SafeStack<T>: a growable stack of owned objects (deleted through their virtual
// destructor), bounds-tested.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

template <typename T>
class SafeStack {
 public:
  SafeStack() = default;
  SafeStack(const SafeStack&) = delete;
  SafeStack& operator=(const SafeStack&) = delete;
  virtual ~SafeStack() { Clear(); }

  // Takes ownership of object; if the stack cannot grow, the object is deleted and
  // std::bad_alloc propagates.
  void Push(T* object) {
    std::unique_ptr<T> guard(object);
    items_.push_back(object);
    guard.release();
  }
  // The i-th object pushed; outside 0..size-1 throws std::out_of_range.
  T* At(std::int64_t i) const {
    if (i < 0 || static_cast<std::uint64_t>(i) >= items_.size()) throw std::out_of_range("index out of range");
    return items_[static_cast<std::size_t>(i)];
  }
  std::int32_t Size() const { return static_cast<std::int32_t>(items_.size()); }
  // Deletes every object and frees the storage.
  void Clear() noexcept {
    for (T* item : items_) delete item;
    std::vector<T*>().swap(items_);
  }

 private:
  std::vector<T*> items_;
};
