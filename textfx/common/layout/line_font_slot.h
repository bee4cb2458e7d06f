// The font slot a line of a five-font text effect takes when its font changes: the next
// slot in turn ("Sequential Fonts") or a random one, moved on past slots whose face is not
// open.
#pragma once

#include <cstdint>

#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/random_generator.h"

namespace Qor {

// Bit k set: font slot k has an open face.
uint32_t OpenFontSlots(const SequenceData& sequence);

// sequential: option bit 0 of the sequence data. frame: the replayed frame; previous: the
// line's slot before the change. Sequential gives 0 on frame 0 and previous + 1 later; else
// one integer draw modulo the slot count. A slot outside 0..4 counts as 0; then up to five
// times, while the slot is not open, the next one is taken (after 4 comes 0). Returns 0..4
// (where the tries ended when no slot is open).
int NextLineFontSlot(uint32_t open_slots, bool sequential, int frame, int previous, RandomGenerator& rng);

}  // namespace Qor
