// SequenceData: the live per-instance record of a text effect (text, five font slots and
// option bits) that lives in a locked host handle between calls, and the registry that
// tells a handle this module made live from stored bytes that merely start with 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostapi/pf_effect.h"
#include "textfx/common/memory/block.h"
#include "textfx/common/fonts/font_record.h"
#include "textfx/common/sequence/sequence_image.h"

namespace Qor {

// Constructed with placement new at the start of a host handle and destroyed explicitly.
// Bytes 0 to 6 come first, packed, because the stored form copies them as they are.
struct SequenceData {
  std::uint8_t bytes[kSeqHeaderBytes] = {};  // version, option bits (LE), char size code, new instance
  FontRecord fonts[kSequenceFontSlots];
  Block text;                              // characters of CharSize() bytes; lines end in one NUL
  Block reserved[2];                       // kept null; nothing reads or writes them
  Block font_blocks[kSequenceFontSlots];   // kept null; nothing reads or writes them
  // Members are destroyed in reverse order: the blocks first, then the font records, which
  // close the faces they own.

  // Option bits 0 to 31 (bit k: the dialog's option check box k); bytes 1-4, little-endian.
  std::uint32_t OptionFlags() const;
  void SetOptionFlags(std::uint32_t bits);
  bool OptionBit(int k) const { return k >= 0 && k < 32 && ((OptionFlags() >> k) & 1u) != 0; }
  void SetOptionBit(int k, bool on);  // k outside 0..31 is ignored

  // 2, 4 or 1 bytes a character, from the char size code in byte 5.
  int CharSize() const { return CharSizeFromCode(bytes[kSeqCharSize]); }
  // Stores code 1 for n = 2, 2 for n = 4, 0 for anything else.
  void SetCharSize(int n);
  // Characters in the text block (a trailing partial unit does not count); 0 when null.
  std::int64_t TextCharCount() const;

  bool NewInstance() const { return bytes[kSeqNewInstance] != 0; }

  // Gives every slot the library holder kept in the global data (null when there is none).
  void AttachHolder(const PF_InData* in_data);
};
static_assert(offsetof(SequenceData, bytes) == 0, "bytes 0-6 lead the record");
static_assert(alignof(SequenceData) <= 16, "host handles are 16-byte aligned");

// A live record in a new locked host handle, owned until Release() hands the handle on.
// The record starts as constructed: bytes 0-6 zero, empty fonts, null blocks.
class LiveSequenceHandle {
 public:
  // Throws BadAllocation when the host gives no handle or cannot lock it.
  explicit LiveSequenceHandle(const PF_InData* in_data);
  ~LiveSequenceHandle();
  LiveSequenceHandle(const LiveSequenceHandle&) = delete;
  LiveSequenceHandle& operator=(const LiveSequenceHandle&) = delete;

  SequenceData* record() const { return record_; }
  // The handle, now the instance's; the registry keeps it live until DestroySequenceHandle.
  PF_Handle Release();

 private:
  const PF_InData* in_data_;
  PF_Handle handle_ = nullptr;
  SequenceData* record_ = nullptr;
};

// The live record in handle when this module made it live and has not destroyed it; null for
// null, stored images and any other handle.
SequenceData* LiveSequenceData(PF_Handle handle);

// The live record of the current instance (in_data->sequence_data), or null.
inline SequenceData* LiveSequenceData(const PF_InData* in_data) {
  return in_data != nullptr ? LiveSequenceData(in_data->sequence_data) : nullptr;
}

// Releases a live record (blocks, then fonts) and disposes the handle; any other handle is
// only disposed. Null is ignored.
void DestroySequenceHandle(const PF_InData* in_data, PF_Handle handle);

// Live records this module holds now (for tests of the record's lifetime).
std::size_t LiveSequenceCount();

}  // namespace Qor
