// AEObjectAutoPointer<T>: owns one object of a class with a virtual destructor.
#pragma once

template <typename T>
class AEObjectAutoPointer {
 public:
  explicit AEObjectAutoPointer(T* object = nullptr) noexcept : object_(object) {}
  AEObjectAutoPointer(const AEObjectAutoPointer&) = delete;
  AEObjectAutoPointer& operator=(const AEObjectAutoPointer&) = delete;
  virtual ~AEObjectAutoPointer() { Reset(nullptr); }

  // Deletes the held object, then holds object.
  void Reset(T* object) noexcept {
    delete object_;
    object_ = object;
  }
  T* Get() const noexcept { return object_; }
  T* operator->() const noexcept { return object_; }
  T& operator*() const noexcept { return *object_; }
  explicit operator bool() const noexcept { return object_ != nullptr; }

 private:
  T* object_;
};
