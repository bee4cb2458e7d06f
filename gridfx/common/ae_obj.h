// ae_obj: the base class of every object of a grid render. Objects live in the render arena,
// so a destructor never frees storage: it only cleans up what the object owns on the heap
// (list nodes, vectors). The arena runs it when the object is released, rolled back or the
// arena is discarded.
#pragma once

namespace gridfx {

struct arena_record;

class ae_obj {
 public:
  ae_obj() = default;
  virtual ~ae_obj() = default;
  // A copy is a new object: it is not in the arena's list of live objects until the arena
  // constructs it there.
  ae_obj(const ae_obj&) noexcept {}
  ae_obj& operator=(const ae_obj&) noexcept { return *this; }

 private:
  friend struct arena_record;
  // Links of the arena's list of live objects, newest first.
  ae_obj* arena_prev_ = nullptr;
  ae_obj* arena_next_ = nullptr;
};

}  // namespace gridfx
