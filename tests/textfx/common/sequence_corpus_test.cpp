// Resetup over a corpus of truncated and mutated stored images of versions 1 to 6: every one
// is refused with 512 and a message, or becomes a valid live record; no handle is left and,
// under AddressSanitizer, nothing is read past the stored bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sequence_test_host.h"

namespace {

using seqtest::Bytes;
using seqtest::SequenceHost;

Bytes Hex(const std::string& hex) {
  Bytes b;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) b.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return b;
}

// Valid images of every version, 8-, 16- and 32-bit text, up to six fonts.
std::vector<Bytes> Seeds() {
  return {
      Hex("0101000000417269616c0041000042"),
      Hex("020100000002417269616c0056657264616e6100410000004200"),
      Hex("030102030401417269616c00426f6c6400480000"),
      Hex("04000000000101417269616c00000041004200"),
      Hex("05000000000102463000533000463100000074"),
      Hex("050000000001000646300000463100004632000046330000463400004635000000410042"),
      Hex("0601000000000001546e520052656775006c617200"),
      Hex("0601000000010002417269616c00426f6c6400444a0000004100423042"),
      Hex("06010000000200014100000000000001f600"),
  };
}

// Each seed cut at every length, and mutated deterministically: random bytes set to random,
// 0 or 0xFF values, with the font count and char size bytes favoured.
std::vector<Bytes> Corpus() {
  std::vector<Bytes> corpus;
  std::mt19937 random(20240611u);
  for (const Bytes& seed : Seeds()) {
    for (std::size_t n = 0; n <= seed.size(); ++n) corpus.emplace_back(seed.begin(), seed.begin() + n);
    for (int m = 0; m < 60; ++m) {
      Bytes image = seed;
      const int edits = 1 + static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) {
        std::size_t at = random() % 4 == 0 ? 5 + random() % 3 : random() % image.size();
        at = std::min(at, image.size() - 1);
        const std::uint32_t pick = random() % 4;
        image[at] = pick == 0 ? 0 : pick == 1 ? 0xFF : static_cast<std::uint8_t>(random());
      }
      if (random() % 3 == 0) image.resize(random() % (image.size() + 1));
      corpus.push_back(image);
    }
  }
  return corpus;
}

TEST(SequenceCorpus, EveryImageIsRefusedOrReadSoundly) {
  int read = 0, refused = 0;
  for (const Bytes& image : Corpus()) {
    SequenceHost host;
    host.Load(image);
    const PF_Err err = host.Resetup();
    if (err == PF_Err_NONE) {
      ++read;
      const Qor::SequenceData* record = host.Record();
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->bytes[0], 0);
      EXPECT_EQ(host.Handles(), record->text ? 2 : 1);  // the record and its text
      // The record it became flattens and reads back, in whole characters (an old image's
      // trailing partial unit is not stored again).
      ASSERT_EQ(host.Flatten(), PF_Err_NONE);
      ASSERT_EQ(host.Resetup(), PF_Err_NONE);
      EXPECT_EQ(host.Record()->text.Size() % host.Record()->CharSize(), 0);
    } else {
      ++refused;
      ASSERT_EQ(err, PF_Err_INTERNAL_STRUCT_DAMAGED);
      EXPECT_EQ(host.in.sequence_data, nullptr);
      EXPECT_NE(host.out.return_msg[0], '\0');
      EXPECT_EQ(host.Handles(), 0);
    }
  }
  // Both outcomes occur, so the corpus exercises the reader's paths.
  EXPECT_GT(read, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
