// Array1D<T>: a bounds-tested array of count elements, owning its storage (allocated from
// the module heap) or wrapping memory it does not own.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "imagefx/common/memory/checked_size.h"

template <typename T>
class Array1D {
 public:
  Array1D() = default;
  // n copies of fill.
  Array1D(std::int32_t n, const T& fill) { Resize(n, fill); }
  // Wraps count elements at data without owning them.
  Array1D(T* data, std::int32_t count) : data_(data), count_(count < 0 ? 0 : count), owned_(false) {}
  Array1D(const Array1D& other) { CopyFrom(other); }
  Array1D(Array1D&& other) noexcept { Take(other); }
  Array1D& operator=(const Array1D& other) {
    if (this != &other) {
      Array1D copy(other);
      Clear();
      Take(copy);
    }
    return *this;
  }
  Array1D& operator=(Array1D&& other) noexcept {
    if (this != &other) {
      Clear();
      Take(other);
    }
    return *this;
  }
  virtual ~Array1D() { Clear(); }

  // Element i; outside 0..count-1 (or an empty array) throws std::out_of_range.
  T& At(std::int32_t i) {
    if (data_ == nullptr || i < 0 || i >= count_) throw std::out_of_range("Index out of Range");
    return data_[i];
  }
  const T& At(std::int32_t i) const { return const_cast<Array1D*>(this)->At(i); }

  // Frees the old contents (owned storage only) and makes n copies of fill; n < 1 leaves the
  // array empty. The byte count is checked for overflow (std::bad_alloc).
  void Resize(std::int32_t n, const T& fill) {
    // fill may live inside the old storage: copy it first.
    T value(fill);
    Clear();
    if (n < 1) return;
    std::size_t bytes = CheckedArrayBytes(n, sizeof(T));
    T* storage = static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T) > 16 ? alignof(T) : 16)));
    std::int32_t built = 0;
    try {
      for (; built < n; ++built) new (storage + built) T(value);
    } catch (...) {
      DestroyAndFree(storage, built);
      throw;
    }
    data_ = storage;
    count_ = n;
    owned_ = true;
  }

  std::int32_t Count() const { return count_; }
  T* Data() { return data_; }
  const T* Data() const { return data_; }
  bool Owned() const { return owned_; }

 private:
  static void DestroyAndFree(T* storage, std::int32_t n) noexcept {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (std::int32_t i = 0; i < n; ++i) storage[i].~T();
    }
    ::operator delete(storage, std::align_val_t(alignof(T) > 16 ? alignof(T) : 16));
  }
  void Clear() noexcept {
    if (data_ != nullptr) {
      if (owned_) {
        DestroyAndFree(data_, count_);
      }
    }
    data_ = nullptr;
    count_ = 0;
    owned_ = false;
  }
  void Take(Array1D& other) noexcept {
    data_ = std::exchange(other.data_, nullptr);
    count_ = std::exchange(other.count_, 0);
    owned_ = std::exchange(other.owned_, false);
  }
  void CopyFrom(const Array1D& other) {
    if (other.count_ < 1 || other.data_ == nullptr) return;
    std::size_t bytes = CheckedArrayBytes(other.count_, sizeof(T));
    T* storage = static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T) > 16 ? alignof(T) : 16)));
    std::int32_t built = 0;
    try {
      for (; built < other.count_; ++built) new (storage + built) T(other.data_[built]);
    } catch (...) {
      DestroyAndFree(storage, built);
      throw;
    }
    data_ = storage;
    count_ = other.count_;
    owned_ = true;
  }

  T* data_ = nullptr;
  std::int32_t count_ = 0;
  bool owned_ = false;
};
