/*
 * Picks a line's next font slot with the help of a bit mask of the open ones, which is built first
 * and passed in.
 */
#include "textfx/common/layout/line_font_slot.h"

namespace Qor {

uint32_t OpenFontSlots(const SequenceData& sequence) {
  uint32_t bits = 0;
  for (int k = 0; k < kSequenceFontSlots; ++k)
    if (sequence.fonts[k].face != nullptr) bits |= 1u << k;
  return bits;
}

int NextLineFontSlot(uint32_t open_slots, bool sequential, int frame, int previous, RandomGenerator& rng) {
  int64_t slot = 0;
  if (sequential) {
    slot = frame == 0 ? 0 : int64_t{previous} + 1;
  } else {
    slot = rng.NextInt() % kSequenceFontSlots;
  }
  if (slot < 0 || slot >= kSequenceFontSlots) slot = 0;
  // With slots 0 and 2 open and 3 as previous, sequential order tries 4, finds it closed and wraps
  // to 0.
  for (int tries = 0; tries < kSequenceFontSlots && (open_slots & (1u << slot)) == 0; ++tries)
    slot = (slot + 1) % kSequenceFontSlots;
  return static_cast<int>(slot);
}

}  // namespace Qor
