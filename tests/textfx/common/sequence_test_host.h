// A minimal in-process host for the sequence commands: the host library's handle and ANSI
// callbacks, a FreeType holder in the global data, and the call slots filled for the
// fixture's life. It checks on destruction that no handle or lock is left.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/handles.h"
#include "host/host_state.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/sequence/sequence_data.h"

namespace seqtest {

using Bytes = std::vector<std::uint8_t>;

class SequenceHost {
 public:
  explicit SequenceHost(A_short major = 13) {
    host::State().switches.Reset();
    host::State().accounting.Reset();
    host::InstallHandleCallbacks(utils);
    host::InstallAnsiCallbacks(utils);
    in.utils = &utils;
    in.version = {major, 2};
    in.appl_id = PF_FourCC("KRVH");
    scope_.emplace(&in, &out);
    EXPECT_EQ(Qor::GlobalSetup(&in, &out), PF_Err_NONE);
  }
  ~SequenceHost() {
    Clear();
    Qor::SequenceSetdown(&in, &out, nullptr, nullptr);
    Qor::GlobalSetdown(&in, &out);
    scope_.reset();
    EXPECT_EQ(host::State().accounting.Outstanding(), "");
    EXPECT_EQ(Qor::LiveSequenceCount(), 0u);
    host::State().switches.Reset();
  }
  SequenceHost(const SequenceHost&) = delete;
  SequenceHost& operator=(const SequenceHost&) = delete;

  // Before each command the host clears the out-flags and the message.
  void Clear() {
    out.out_flags = 0;
    out.return_msg[0] = '\0';
    out.flat_sdata_size = 0;
    out.sequence_data = in.sequence_data;
  }
  // After each command the host keeps the handle the effect left in out_data.
  PF_Err Keep(PF_Err err) {
    in.sequence_data = out.sequence_data;
    return err;
  }
  PF_Err Setup(int slots, int flag) {
    Clear();
    return Keep(Qor::SequenceSetup(&in, &out, nullptr, nullptr, slots, flag));
  }
  PF_Err Resetup(int slots = 5, int flag = 0) {
    Clear();
    return Keep(Qor::SequenceResetup(&in, &out, nullptr, nullptr, slots, flag));
  }
  PF_Err Flatten(int slots = 5, int flag = 0) {
    Clear();
    return Keep(Qor::SequenceFlatten(&in, &out, nullptr, nullptr, slots, flag));
  }
  PF_Err Setdown() {
    Clear();
    return Keep(Qor::SequenceSetdown(&in, &out, nullptr, nullptr));
  }

  Qor::SequenceData* Record() const { return Qor::LiveSequenceData(in.sequence_data); }

  // Gives the instance a handle holding these stored bytes, as a project load does.
  void Load(const Bytes& bytes) {
    Setdown();
    PF_Handle h = host::NewHandle(bytes.size());
    if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    in.sequence_data = h;
  }
  Bytes HandleBytes() const {
    const std::size_t n = static_cast<std::size_t>(host::HandleSize(in.sequence_data));
    const auto* p = static_cast<const std::uint8_t*>(*in.sequence_data);
    return Bytes(p, p + n);
  }
  // Handles held now other than the global data.
  long Handles() const { return host::State().accounting.handles.load() - 1; }

  PF_UtilCallbacks utils{};
  PF_InData in{};
  PF_OutData out{};

 private:
  std::optional<Qor::CurrentCallScope> scope_;
};

// Fills the record's text with raw native-order bytes, leaving it unlocked as a filled text is.
inline void SetText(Qor::SequenceData* record, const Bytes& bytes) {
  record->text.Resize(static_cast<std::int64_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(record->text.Data(), bytes.data(), bytes.size());
  record->text.Unlock();
}

inline Bytes TextBytes(Qor::SequenceData* record) {
  Qor::BlockLock lock(record->text);
  const auto* p = static_cast<const std::uint8_t*>(lock.data());
  return p ? Bytes(p, p + record->text.Size()) : Bytes();
}

}  // namespace seqtest
