/*
 * Checks how a block type is stored as bytes and which values it may hold. Saved records are
 * compared with hand-written bytes, sent through a save and a load, and given pin counts that the
 * loader must refuse. Saving and loading use a TDrawStreamAttach over a TMemoryStream, whose one
 * position serves both directions. The last test needs no stream: it alters a valid resource and
 * examines the text that Fault returns.
 */
#include "library/BlockResource.h"

#include "tests/common/TestServices.h"
#include "tests/library/LibraryTestSupport.h"

#include "drawing/DrawStreamAttach.h"
#include "platform/CodePage.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

namespace {

TBytes Record(const TBlockResource& Resource) {
  TMemoryStream Stream;
  TDrawStreamAttach Adapter(&Stream);
  Resource.SaveToStream(Adapter);
  return Stream.Data();
}

TEST(BlockResourceRecord, IsWrittenByteForByte) {
  struct TCase {
    const char* Name;
    TBlockResource Resource;
    TBytes Expected;
  };
  // Integers take four bytes, low byte first, and a text is its length followed by its characters,
  // so "A" takes five bytes.
  const TBytes NoPins = {0x01, 0x00, 0x00, 0x00, 'A',                          // type name
                         0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,        // cell size
                         0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,        // brush, font
                         0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00,        // pen, spare
                         0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,        // block size
                         0x01, 0x00, 0x00, 0x00, 'B', 0x00, 0x00, 0x00, 0x00}; // caption, 0 pins
  TBytes OnePin = NoPins;
  // The pin count fills the last four bytes of a record without pins, so its low byte is at size -
  // 4.
  OnePin[OnePin.size() - 4] = 0x01;
  // Position, input flag, name length, name and value type take 4 + 1 + 4 + 1 + 1 = 11 bytes.
  OnePin.insert(OnePin.end(), {0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 'x', 0x04});
  const TCase Cases[] = {
      {"no pins", MakeResource("A"), NoPins},
      {"one input pin", MakeResource("A", {{2, "x", true, vtInteger}}), OnePin},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Record(Case.Resource), Case.Expected);
  }
  EXPECT_EQ(NoPins.size(), 46u);
  EXPECT_EQ(OnePin.size(), 46u + 11u);
}

TEST(BlockResourceRecord, ReadsBackWhatWasWritten) {
  TBlockResource Written = MakeResource(Cp1251("Сумиране"), {{1, Cp1251("вход"), true, vtReal},
                                                             {1, "out", false, vtReal},
                                                             {15, "", true, vtError}});
  Written.Caption = Cp1251("Блок");
  Written.SpareColor = 0x123456;
  TMemoryStream Stream;
  TDrawStreamAttach Adapter(&Stream);
  Written.SaveToStream(Adapter);
  // Writing left the position at the end of the record, and loading starts from wherever the
  // position is.
  Stream.SetPosition(0);
  TBlockResource Read;
  // Loading must replace the pin list, so this pin may not survive it.
  Read.AddIO(7, "stale", false, vtWord);
  Read.LoadFromStream(Adapter);
  EXPECT_FALSE(Adapter.ErrorFlag);
  EXPECT_EQ(Read, Written);
  EXPECT_EQ(Stream.Position(), Stream.Size());
}

// A pin count that the rest of the record cannot hold stops the read before
// any pin is read, with one message.
TEST(BlockResourceRecord, RefusesAPinCountBeyondTheBytesOrTheSlots) {
  struct TCase {
    int32_t Count;
    int Present; // pin records that follow, 10 bytes each
  };
  // The second case promises two pins, at least 20 bytes, with 10 present. The third has the bytes
  // but one pin more than MaxPins. In the last, the count times 10 would not fit in 32 bits.
  const TCase Cases[] = {{-1, 1}, {2, 1}, {BlockLimits::MaxPins + 1, BlockLimits::MaxPins + 1},
                         {0x7FFFFFFF, 3}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Count);
    TBytesBuilder Bytes;
    Bytes.Head("A").Int(Case.Count);
    // Positions run from 1 to 15 and start over, the first 15 pins being inputs: i = 14 gives
    // input 15, i = 15 gives output 1.
    for (int i = 0; i < Case.Present; ++i)
      Bytes.Pin(1 + i % 15, i < 15, "", vtString);
    TMemoryStream Stream;
    Stream.SetData(Bytes.Data);
    TDrawStreamAttach Adapter(&Stream);
    TMessageRecorder Messages;
    TBlockResource Read;
    Read.LoadFromStream(Adapter);
    EXPECT_TRUE(Adapter.ErrorFlag);
    EXPECT_TRUE(Read.IOList.empty());
    EXPECT_EQ(Messages.Messages, std::vector<std::string>{"GetStreamError"});
  }
}

TEST(BlockResourceFault, NamesWhatNoBlockCanHave) {
  struct TCase {
    const char* Name;
    void (*Change)(TBlockResource&);
    const char* Expected; // a part of the fault; "" for none
  };
  // One row of cells 5 high passes while one row of cells 2 high is reported, so the image height
  // depends on both sizes together.
  const TCase Cases[] = {
      {"the editor's default", [](TBlockResource&) {}, ""},
      {"largest sizes", [](TBlockResource& R) { R.BlockSize = R.CellSize = {20, 20}; }, ""},
      {"one row of default cells", [](TBlockResource& R) { R.BlockSize = {1, 1}; }, ""},
      {"block size 0", [](TBlockResource& R) { R.BlockSize = {0, 5}; }, "block size is 0,5"},
      {"block size 21", [](TBlockResource& R) { R.BlockSize = {5, 21}; }, "block size is 5,21"},
      {"cell size negative", [](TBlockResource& R) { R.CellSize = {-4, 5}; }, "cell size"},
      {"no image height", [](TBlockResource& R) { R.CellSize = {1, 2}; R.BlockSize = {1, 1}; },
       "without height"},
      {"pin position 0", [](TBlockResource& R) { R.AddIO(0, "x", true, vtString); }, "pin 2"},
      {"pin position 16", [](TBlockResource& R) { R.AddIO(16, "x", true, vtString); },
       "position 16"},
      // Texts are as long as a drawing file's.
      {"long caption", [](TBlockResource& R) { R.Caption.assign(70000, 'c'); }, ""},
      {"long pin name",
       [](TBlockResource& R) { R.AddIO(3, std::string(70000, 'p'), false, vtString); }, ""},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The starting resource already holds one pin, so a pin added by a case is reported as pin 2.
    TBlockResource Resource = MakeResource("A", {{15, std::string(255, 'n'), true, vtBoolean}});
    Case.Change(Resource);
    const std::string Fault = Resource.Fault();
    // A search for an empty text succeeds in any string, so the cases without a fault need an
    // exact comparison.
    if (*Case.Expected == '\0')
      EXPECT_EQ(Fault, "");
    else
      EXPECT_NE(Fault.find(Case.Expected), std::string::npos) << Fault;
  }
}

} // namespace
