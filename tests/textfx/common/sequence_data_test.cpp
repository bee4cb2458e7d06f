// The live sequence record and the four sequence commands, on the host library's handles.
#include <gtest/gtest.h>

#include <string>

#include "sequence_test_host.h"
#include "textfx/common/sequence/sequence_image_reader.h"

namespace {

using seqtest::Bytes;
using seqtest::SequenceHost;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// The terminating zero is part of the stored form: family and style names follow one another with
// nothing else between them.
Bytes Str(const std::string& s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

TEST(SequenceRecord, CharSizeCodesAndCharCount) {
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  Qor::SequenceData* record = host.Record();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->TextCharCount(), 0);  // null text block
  // Sizes 2 and 4 map to codes 1 and 2, and other sizes such as 3 or 0 fall back to code 0, 8-bit
  // text. The character count drops a trailing partial unit: 7 bytes hold 7 / 2 = 3 characters of
  // 16 bits, or 7 / 4 = 1 of 32 bits.
  const struct {
    int set;
    std::uint8_t code;
    int size;
    std::int64_t chars_of_7_bytes;
  } cases[] = {{2, 1, 2, 3}, {4, 2, 4, 1}, {1, 0, 1, 7}, {3, 0, 1, 7}, {0, 0, 1, 7}};
  seqtest::SetText(record, Bytes(7, 'x'));
  for (const auto& c : cases) {
    record->SetCharSize(c.set);
    EXPECT_EQ(record->bytes[Qor::kSeqCharSize], c.code) << c.set;
    EXPECT_EQ(record->CharSize(), c.size) << c.set;
    EXPECT_EQ(record->TextCharCount(), c.chars_of_7_bytes) << c.set;
  }
  record->bytes[Qor::kSeqCharSize] = 7;  // unknown codes mean 8-bit text
  EXPECT_EQ(record->CharSize(), 1);
  EXPECT_EQ(Qor::SequenceTextCharCount(&host.in), 7);
}

TEST(SequenceRecord, SetupGivesEachRowItsOptionDefaults) {
  // The two arguments of Setup, font slots and flag, decide the option bits: flag 1 gives 3 in
  // these rows, while with flag 0 five slots give 1 and one or two slots give 0.
  const struct {
    const char* effect;
    int slots, flag;
    std::uint32_t bits;
  } rows[] = {{"Glintara", 5, 0, 1}, {"Dravix", 1, 1, 3}, {"Quillon", 1, 0, 0},
              {"Phosvel", 1, 1, 3},  {"Wranglet", 2, 0, 0}};
  for (const auto& row : rows) {
    SequenceHost host;
    EXPECT_EQ(host.Setup(row.slots, row.flag), PF_Err_NONE) << row.effect;
    const Qor::SequenceData* record = host.Record();
    ASSERT_NE(record, nullptr) << row.effect;
    EXPECT_EQ(host.out.sequence_data, host.in.sequence_data);
    EXPECT_EQ(record->OptionFlags(), row.bits) << row.effect;
    EXPECT_TRUE(record->NewInstance());
    // A zero in the version byte marks the live form; flattened images carry 6 there.
    EXPECT_EQ(record->bytes[Qor::kSeqVersion], 0);
    EXPECT_EQ(record->fonts[0].family, "Times New Roman");
    EXPECT_EQ(record->fonts[0].style, "Regular");
    // Every one of the five font entries gets the global data as its holder, even for an effect
    // that uses a single slot.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(record->fonts[i].holder, *host.in.global_data) << i;
    // The default family is not installed here: shown, but setup still succeeds.
    EXPECT_STREQ(host.out.return_msg, "Unable to find font Times New Roman: cannot open resource");
    EXPECT_TRUE(host.out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
  }
}

TEST(SequenceRecord, FreshGlintaraFlattensByteForByte) {
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  ASSERT_EQ(host.Flatten(), PF_Err_NONE);
  // The header is eight bytes: version 6, four option bytes with the low one first, the char size
  // code, a zero, and the font count in byte 7. With 16 bytes for the family and 8 for the style
  // the image is 32 bytes long; the four unused slots add nothing.
  const Bytes expected = Concat({{6, 1, 0, 0, 0, 0, 0, 1}, Str("Times New Roman"), Str("Regular")});
  EXPECT_EQ(host.HandleBytes(), expected);
  EXPECT_EQ(host.out.flat_sdata_size, expected.size());
  EXPECT_EQ(host.Record(), nullptr);
  EXPECT_EQ(host.Handles(), 1);  // the live handle was disposed
}

struct RoundTripCase {
  const char* name;
  int char_size;
  Bytes text;  // native order
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of a dump of the object's bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class SequenceRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(SequenceRoundTrip, FlattenThenResetupKeepsEverything) {
  const RoundTripCase& c = GetParam();
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  Qor::SequenceData* record = host.Record();
  record->SetOptionFlags(0x81FF5AA5);  // bits set in every byte
  record->SetCharSize(c.char_size);
  // Slot 2 has a style but no family, and slot 4 is in use, so five fonts have to be stored with
  // the gap kept; otherwise the later slots would move down on reading.
  const char* families[5] = {"DejaVu Sans", "Ärial", "", "DejaVu Serif", "Z"};
  const char* styles[5] = {"Bold", "", "Orphan style", "Italic", "Condensed Bold Oblique"};
  for (int i = 0; i < 5; ++i) record->fonts[i].Set(families[i], styles[i]);
  seqtest::SetText(record, c.text);
  // The option and char size bytes are copied out now because Flatten disposes the live handle,
  // after which this record pointer must not be used; it is fetched again after Resetup.
  const std::uint8_t option_bytes[5] = {record->bytes[1], record->bytes[2], record->bytes[3], record->bytes[4],
                                        record->bytes[5]};

  ASSERT_EQ(host.Flatten(), PF_Err_NONE);
  EXPECT_EQ(host.HandleBytes()[0], 6);
  EXPECT_EQ(host.out.flat_sdata_size, host::HandleSize(host.in.sequence_data));
  PF_Handle flat = host.in.sequence_data;
  ASSERT_EQ(host.Resetup(), PF_Err_NONE);
  EXPECT_NE(host.in.sequence_data, flat);
  record = host.Record();
  ASSERT_NE(record, nullptr);
  // The flat handle was disposed: the record and its text block remain.
  EXPECT_EQ(host.Handles(), c.text.empty() ? 1 : 2);
  EXPECT_EQ(record->bytes[0], 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(record->bytes[i + 1], option_bytes[i]) << "byte " << i + 1;
  // Setup marks a record as a new instance, and a record read back from storage must lose that
  // mark.
  EXPECT_FALSE(record->NewInstance());
  EXPECT_EQ(record->CharSize(), c.char_size);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record->fonts[i].family, families[i]) << i;
    // A slot without a family before the last used slot keeps its style too.
    EXPECT_EQ(record->fonts[i].style, styles[i]) << i;
  }
  EXPECT_EQ(seqtest::TextBytes(record), c.text);
  // Empty text has no host handle to ask about, hence the first condition. For the others, a lock
  // left behind by the reader would show here.
  EXPECT_FALSE(record->text.IsHostHandle() && record->text.IsLocked());
}

// Copies the units in the machine's own byte order, which is how the live record holds its text.
Bytes Units16(std::initializer_list<std::uint16_t> u) {
  Bytes b(u.size() * 2);
  std::memcpy(b.data(), std::data(u), b.size());
  return b;
}
Bytes Units32(std::initializer_list<std::uint32_t> u) {
  Bytes b(u.size() * 4);
  std::memcpy(b.data(), std::data(u), b.size());
  return b;
}

// The zeros inside the texts show that length comes from the block size, not from a terminator.
// The 16-bit case includes a surrogate pair, kept as two units, and the empty case checks that
// char size 2 survives with no text to go with it.
INSTANTIATE_TEST_SUITE_P(
    TextWidths, SequenceRoundTrip,
    testing::Values(RoundTripCase{"text8", 1, {'L', 'i', 'n', 'e', 0, 0xE9, 0xFF, 0, 'x'}},
                    RoundTripCase{"text16", 2, Units16({0x0041, 0x3042, 0xFF01, 0x0000, 0x00FF, 0xD83D, 0xDE00})},
                    RoundTripCase{"text32", 4, Units32({0x0001F600, 0x00000041, 0, 0xFF0000FF, 0x00010000})},
                    RoundTripCase{"empty", 2, {}}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(SequenceRecord, TrailingEmptySlotsAreNotStored) {
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  // A null family leaves the slot empty. No used slot follows it, so the font count is 0, the
  // style "Bold" is dropped and the image is the bare eight-byte header.
  host.Record()->fonts[0].Set(nullptr, "Bold");
  ASSERT_EQ(host.Flatten(), PF_Err_NONE);
  EXPECT_EQ(host.HandleBytes(), Bytes({6, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(SequenceRecord, ResetupOfALiveRecordKeepsIt) {
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  PF_Handle live = host.in.sequence_data;
  // Changing a font without loading it makes a reload visible: looking up this name would leave a
  // message, and the test expects none.
  host.Record()->fonts[1].Set("Not A Font", "");
  ASSERT_EQ(host.Resetup(), PF_Err_NONE);
  EXPECT_EQ(host.in.sequence_data, live);
  EXPECT_EQ(host.out.return_msg[0], '\0');  // fonts are not reloaded
}

TEST(SequenceRecord, ResetupWithoutDataIsSetup) {
  SequenceHost host;
  // With no sequence data, Resetup passes its slots and flag on to the setup path, so flag 1 gives
  // option bits 3 and the record counts as a new instance.
  ASSERT_EQ(host.Resetup(1, 1), PF_Err_NONE);
  ASSERT_NE(host.Record(), nullptr);
  EXPECT_EQ(host.Record()->OptionFlags(), 3u);
  EXPECT_TRUE(host.Record()->NewInstance());
}

TEST(SequenceRecord, SetupReplacesExistingData) {
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  EXPECT_NE(host.Record(), nullptr);
  EXPECT_EQ(host.Handles(), 1);
  // The replaced record must leave the live count as well as free its handle; otherwise two setups
  // in a row would count 2.
  EXPECT_EQ(Qor::LiveSequenceCount(), 1u);

  host.Load(Bytes({6, 1, 0, 0, 0, 0, 0, 0}));  // a stored image is simply disposed
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  EXPECT_EQ(host.Handles(), 1);
}

// Without a record, flatten saves what a fresh instance holds, never a live record.
TEST(SequenceRecord, FlattenWithoutDataStoresAFreshImage) {
  SequenceHost host;
  // Flag 1 shows up as option byte 3, so the defaults come from the arguments just as in Setup.
  // The final count of 0 shows that no temporary record stays registered.
  ASSERT_EQ(host.Flatten(1, 1), PF_Err_NONE);
  const Bytes expected = Concat({{6, 3, 0, 0, 0, 0, 0, 1}, Str("Times New Roman"), Str("Regular")});
  EXPECT_EQ(host.HandleBytes(), expected);
  EXPECT_EQ(host.out.flat_sdata_size, expected.size());
  EXPECT_EQ(Qor::LiveSequenceCount(), 0u);
}

TEST(SequenceRecord, FlattenKeepsAStoredImage) {
  SequenceHost host;
  // Four bytes are too few for a version 6 header and 9 is no version the reader accepts, so this
  // passes only because Flatten hands back stored bytes without parsing them.
  const Bytes newer = {9, 1, 2, 3};  // a newer effect's bytes survive a save untouched
  host.Load(newer);
  PF_Handle stored = host.in.sequence_data;
  ASSERT_EQ(host.Flatten(), PF_Err_NONE);
  EXPECT_EQ(host.in.sequence_data, stored);
  EXPECT_EQ(host.HandleBytes(), newer);
  EXPECT_EQ(host.out.flat_sdata_size, newer.size());
}

// Bytes that start with 0 are not a live record unless this module made them live: a
// byte-for-byte copy of a live record, with its pointers, is refused by resetup and flatten.
TEST(SequenceRecord, ACopyOfALiveRecordIsNeverUsed) {
  for (const bool flatten : {false, true}) {
    SequenceHost host;
    ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
    // The copy has the right size, a zero version byte and plausible contents, so nothing in the
    // bytes themselves tells it from the real record.
    const Bytes copy = host.HandleBytes();
    host.Load(copy);
    EXPECT_EQ(flatten ? host.Flatten() : host.Resetup(), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.in.sequence_data, nullptr);
    EXPECT_EQ(host.out.sequence_data, nullptr);
    EXPECT_NE(std::string(host.out.return_msg).find("Sequence data is damaged"), std::string::npos);
    EXPECT_EQ(host.Handles(), 0);
  }
}

// The stored forms that cannot be read: each is refused with 512 and a message, and
// discarded, so that the next setup starts afresh.
TEST(SequenceRecord, HostileImagesAreRefusedAndDiscarded) {
  // The sizes up to 7 end inside the header; the last of them stops just before the font count in
  // byte 7. The version 7 and first byte 0 images are otherwise well formed, with one complete
  // font, so their first byte alone causes the refusal.
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"size 0", {}},
      {"size 1", {6}},
      {"size 2", {6, 1}},
      {"size 3", {6, 1, 0}},
      {"size 4", {5, 1, 0, 0}},
      {"size 5", {4, 1, 0, 0, 0}},
      {"size 6", {5, 1, 0, 0, 0, 0}},
      {"size 7", {6, 1, 0, 0, 0, 0, 0}},
      {"unterminated family", Concat({{6, 1, 0, 0, 0, 0, 0, 1}, {'T', 'i', 'm', 'e', 's'}})},
      {"font count 255, no strings", {6, 1, 0, 0, 0, 0, 0, 255}},
      {"version 7", Concat({{7, 1, 0, 0, 0, 0, 0, 1}, Str("Arial"), Str("")})},
      {"first byte 0", Concat({{0, 1, 0, 0, 0, 0, 0, 1}, Str("Arial"), Str("")})},
  };
  for (const auto& c : cases) {
    SequenceHost host;
    host.Load(c.image);
    EXPECT_EQ(host.Resetup(), PF_Err_INTERNAL_STRUCT_DAMAGED) << c.name;
    EXPECT_EQ(host.in.sequence_data, nullptr) << c.name;
    EXPECT_EQ(host.out.sequence_data, nullptr) << c.name;
    EXPECT_TRUE(host.out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) << c.name;
    EXPECT_NE(std::string(host.out.return_msg).find("Sequence data"), std::string::npos)
        << c.name << ": " << host.out.return_msg;
    EXPECT_EQ(host.Handles(), 0) << c.name;
  }
}

TEST(SequenceRecord, OldImageBecomesALiveRecordWithItsFonts) {
  SequenceHost host;
  // Version 2 has a six-byte header, with the font count in byte 5 and no char size code, and
  // stores families without styles. Read by version 6 rules, "Verdana" would become the style of
  // slot 0 instead of the family of slot 1.
  host.Load(Concat({{2, 1, 0, 0, 0, 2}, Str("Arial"), Str("Verdana"), {0x41, 0, 0, 0, 0x42, 0, 0}}));
  ASSERT_EQ(host.Resetup(), PF_Err_NONE);
  Qor::SequenceData* record = host.Record();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->OptionFlags(), 1u);
  EXPECT_EQ(record->fonts[0].family, "Arial");
  EXPECT_EQ(record->fonts[1].family, "Verdana");
  EXPECT_EQ(record->fonts[2].family, "");
  EXPECT_EQ(seqtest::TextBytes(record), Bytes({0x41, 0, 0x42, 0}));
  EXPECT_STREQ(host.out.return_msg, "Unable to find font Arial: cannot open resource");
}

// A family name from stored data reaches the message buffer cut to 255 characters.
TEST(SequenceRecord, FontMessageIsBounded) {
  SequenceHost host;
  const std::string family(600, 'F');
  host.Load(Concat({{6, 0, 0, 0, 0, 0, 0, 1}, Str(family), Str("")}));
  // A font that cannot be found is reported but does not fail the command. The text before the
  // name takes 20 characters, so 235 of the 600 letters fit in the 255.
  ASSERT_EQ(host.Resetup(), PF_Err_NONE);
  EXPECT_EQ(std::strlen(host.out.return_msg), 255u);
  EXPECT_EQ(std::string(host.out.return_msg).rfind("Unable to find font FFF", 0), 0u);
}

TEST(SequenceRecord, AllocationFailuresGiveOutOfMemoryAndLeaveNothing) {
  {
    SequenceHost host;
    // The switch names which handle allocation fails, counted from here: 1 is the next one. In the
    // blocks below it is set after Setup or Load, so that their own handles are not the ones
    // refused.
    host::State().switches.fail_handle_at = 1;
    EXPECT_EQ(host.Setup(5, 0), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.in.sequence_data, nullptr);
  }
  {
    SequenceHost host;
    ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
    host::State().switches.fail_handle_at = 1;  // the flat handle
    EXPECT_EQ(host.Flatten(), PF_Err_OUT_OF_MEMORY);
    // Flatten has to allocate the flat handle before it disposes the live one; in the other order
    // a failed save would lose the user's settings.
    EXPECT_NE(host.Record(), nullptr);  // the live record is kept
  }
  {
    SequenceHost host;
    host.Load(Concat({{6, 0, 0, 0, 0, 0, 0, 0}, {'t', 'e', 'x', 't'}}));
    // The record is allocation 1 and its text allocation 2, so this fails halfway through. The
    // stored image may be released only once both have succeeded.
    host::State().switches.fail_handle_at = 2;  // the text block of the new record
    EXPECT_EQ(host.Resetup(), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.HandleBytes()[0], 6);  // the stored image is kept
  }
}

TEST(SequenceRecord, SetdownReleasesEverything) {
  SequenceHost host;
  ASSERT_EQ(host.Setup(5, 0), PF_Err_NONE);
  // The text gives the record a second handle, so the count of 0 below proves that Setdown frees
  // the text block along with the record.
  seqtest::SetText(host.Record(), Bytes(100, 'a'));
  host.Record()->fonts[3].Set("DejaVu Sans", "Book");
  EXPECT_EQ(host.Setdown(), PF_Err_NONE);
  EXPECT_EQ(host.in.sequence_data, nullptr);
  EXPECT_EQ(host.Handles(), 0);
  EXPECT_EQ(Qor::LiveSequenceCount(), 0u);
}

}  // namespace
