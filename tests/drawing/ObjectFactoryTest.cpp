/*
 * Checks that drawing objects can be created from a stored class name and that their saved records
 * survive a round trip. CreateObject turns a name into a new object, or into nullptr when the name
 * is not in its table. The round trip builds an object with one of the Make functions, saves it,
 * creates a second object from the first one's ClassName, loads the record into it and saves
 * again. List position matters there, because a record carries the object's index.
 */
#include "drawing/Connect.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"

#include "ShapeTestSupport.h"
#include "platform/CodePage.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TTableCase {
  const char* Stored;
  const char* Created; // nullptr: no object
};

class TClassTable : public ::testing::TestWithParam<TTableCase> {};

TEST_P(TClassTable, CreatesTheClassOfTheStoredName) {
  TDrawDispecherPro Dispatcher;
  std::unique_ptr<TDrawAbstract> Object(Dispatcher.CreateObject(GetParam().Stored));
  // Returns early because there is no object to ask for its ClassName.
  if (GetParam().Created == nullptr) {
    EXPECT_EQ(Object, nullptr);
    return;
  }
  ASSERT_NE(Object, nullptr) << GetParam().Stored;
  EXPECT_STREQ(Object->ClassName(), GetParam().Created);
}

// Letter case is ignored, so "tline" gives a TLine, but a trailing space is not. "TDrawText" is a
// second name for TResizeText, so the class created need not bear the stored name.
INSTANTIATE_TEST_SUITE_P(
    Names, TClassTable,
    ::testing::Values(TTableCase{"TDrawAbstract", "TDrawAbstract"}, TTableCase{"TDrawText", "TResizeText"},
                      TTableCase{"TResizeText", "TResizeText"}, TTableCase{"TNotResizeText", "TNotResizeText"},
                      TTableCase{"TLine", "TLine"}, TTableCase{"TConnectPro", "TConnectPro"},
                      TTableCase{"TSatoLine", "TSatoLine"}, TTableCase{"tline", "TLine"},
                      TTableCase{"TNOTRESIZETEXT", "TNotResizeText"}, TTableCase{"TResizeBitMapObj", nullptr},
                      TTableCase{"TResizePoint", nullptr}, TTableCase{"TLine ", nullptr},
                      TTableCase{"", nullptr}));

// A plain test beside the parameterised ones; those run under the prefix "Names/", so the two
// suites do not clash.
TEST(TClassTable, SatoLineComesBackAsItsConstructorMadeIt) {
  TDrawDispecherPro Dispatcher;
  std::unique_ptr<TDrawAbstract> Object(Dispatcher.CreateObject("TSatoLine"));
  auto* Bar = dynamic_cast<TSatoLine*>(Object.get());
  ASSERT_NE(Bar, nullptr);
  EXPECT_EQ(Bar->Width(), 100);
  EXPECT_EQ(Bar->Height(), 30);
  EXPECT_FALSE(Bar->Selectable);
}

struct TRecordCase {
  const char* Name;
  // Called inside the test, because the object may need that test's dispatcher.
  std::function<TDrawAbstract*(TDrawDispecherPro&)> Make;
};

TDrawAbstract* MakeNotResizeText(TDrawDispecherPro& D) {
  auto* Text = new TNotResizeText;
  Text->Dispatcher = &D;
  Text->SetPosition(30, -12);
  Text->Clickable = true;
  Text->BackColor = clYellow;
  Text->FontColor = clNavy;
  // Comes last: the label renders with the colours and the dispatcher's font in force at that
  // time. The text mixes Cyrillic and Latin letters.
  Text->SetText(Cp1251("Абв xyz"));
  return Text;
}

TDrawAbstract* MakeResizeText(TDrawDispecherPro& D) {
  auto* Text = new TResizeText;
  Text->Dispatcher = &D;
  Text->SetLeft(7);
  Text->BackColor = clAqua;
  // An empty text must also survive the round trip.
  Text->SetText("");
  return Text;
}

TDrawAbstract* MakeConnector(TDrawDispecherPro&) {
  auto* Connector = new TConnectPro;
  Connector->Clickable = true;
  // Negative, zero and very large coordinates; two thousand million still fits a signed 32-bit
  // number.
  for (const TPoint& P : {TPoint{-5, 7}, TPoint{2000000000, -2000000000}, TPoint{0, 0}})
    Connector->AddPoint(P);
  return Connector;
}

TDrawAbstract* MakeLine(TDrawDispecherPro&) {
  auto* Line = new TLine;
  Line->SetPosition(1, 2);
  return Line;
}

TDrawAbstract* MakeSatoLine(TDrawDispecherPro&) {
  auto* Bar = new TSatoLine;
  Bar->Clickable = true;
  return Bar;
}

class TRecordRoundTrip : public ::testing::TestWithParam<TRecordCase> {};

// A record read back through the class table writes the same bytes again.
TEST_P(TRecordRoundTrip, IsByteExact) {
  TDrawingBench Scene;
  // Takes index 0, so the object under test sits at index 1 and its saved index differs from zero.
  Scene.Add(new TLine);
  TDrawAbstract* Original = GetParam().Make(Scene.Dispatcher);
  Scene.Add(Original);
  const std::vector<uint8_t> Record = SaveRecord(*Original);

  std::unique_ptr<TDrawAbstract> Loaded(Scene.Dispatcher.CreateObject(Original->ClassName()));
  ASSERT_NE(Loaded, nullptr);
  Loaded->Dispatcher = &Scene.Dispatcher;
  EXPECT_EQ(LoadRecord(*Loaded, Record), 0);
  EXPECT_EQ(Loaded->SavedIndex, 1);
  // Puts the copy at the index the original was saved from, pushing the original to 2; at another
  // position the second record would carry a different index.
  Scene.Dispatcher.Insert(1, Loaded.get());
  EXPECT_EQ(SaveRecord(*Loaded), Record);
  // Loaded still owns the copy and frees it before Scene goes, so the list must let go of it
  // first.
  Scene.Dispatcher.RemoveAt(1);
}

INSTANTIATE_TEST_SUITE_P(Records, TRecordRoundTrip,
                         ::testing::Values(TRecordCase{"NotResizeText", MakeNotResizeText},
                                           TRecordCase{"ResizeText", MakeResizeText},
                                           TRecordCase{"Connector", MakeConnector},
                                           TRecordCase{"Line", MakeLine},
                                           TRecordCase{"SatoLine", MakeSatoLine}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
