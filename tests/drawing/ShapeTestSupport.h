#pragma once

#include "DrawingTestSupport.h"
#include "drawing/DrawStreamAttach.h"
#include "drawing/ResizeRect.h"
#include "platform/Canvas.h"
#include "platform/Streams.h"
#include "support/NParams.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A resizable rectangle at (100, 100) of 50 x 20 that a click selects, not
// yet listed.
inline TResizeRectObj* NewResizeRect() {
  auto* Object = new TResizeRectObj;
  Object->SetPosition(100, 100);
  Object->SetExtent(50, 20);
  Object->Clickable = true;
  Object->Selectable = true;
  return Object;
}

inline TColor PixelAt(TDrawingBench& Bench, int32_t X, int32_t Y) {
  return Bench.Screen.Canvas().Pixels(X, Y);
}

// A plain press at From, Steps moves of Step each, the release where the last
// move ended, then the repaint of what was invalidated. Returns the end point.
inline TPoint DragBy(TDrawingBench& Bench, TPoint From, TPoint Step, int32_t Steps) {
  Bench.Press(From.X, From.Y);
  for (int32_t I = 0; I < Steps; ++I) {
    From = TPoint{From.X + Step.X, From.Y + Step.Y};
    Bench.Move(From.X, From.Y);
  }
  Bench.Release(From.X, From.Y);
  Bench.Screen.Update();
  return From;
}

// A text object of class T rendered on Back and added at At, as a block or the
// loader makes one.
template <class T>
T* AddText(TDrawingBench& Bench, const std::string& Text, TPoint At, TColor Back = clWhite) {
  auto* Object = new T;
  Object->Dispatcher = &Bench.Dispatcher;
  Object->SetPosition(At.X, At.Y);
  Object->BackColor = Back;
  Object->SetText(Text);
  return Bench.Add(Object);
}

inline std::vector<uint8_t> SaveRecord(TDrawAbstract& Object) {
  TMemoryStream Stream;
  TDrawStreamAttach Attach(&Stream);
  Object.SaveToStream(Attach);
  return Stream.Data();
}

// Returns the number of bytes the object left unread.
inline int64_t LoadRecord(TDrawAbstract& Object, const std::vector<uint8_t>& Bytes) {
  TMemoryStream Stream;
  Stream.SetData(Bytes);
  TDrawStreamAttach Attach(&Stream);
  Object.LoadFromStream(Attach);
  return Stream.Remaining();
}

// List index, origin and the clickable flag.
inline constexpr size_t BaseRecordSize = 13;

inline std::vector<uint8_t> AfterBaseRecord(const std::vector<uint8_t>& Record) {
  return {Record.begin() + BaseRecordSize, Record.end()};
}

// One parameter descriptor as plain values, so whole lists compare at once.
struct TParamRow {
  std::string Name; // Windows-1251
  TValueType Type = vtError;
  const void* Value = nullptr;
  std::string Range;
  friend bool operator==(const TParamRow&, const TParamRow&) = default;
};

inline std::vector<TParamRow> ParamsOf(TDrawAbstract& Object) {
  TParamList List;
  Object.GetParams(List);
  std::vector<TParamRow> Rows;
  for (const TSimpleParam* Param : List) {
    const auto* Named = static_cast<const TParam*>(Param);
    Rows.push_back({Named->Name, Named->ValueType, Named->Value, Named->Range});
  }
  ClearParams(List);
  return Rows;
}

// The rows after the origin's "Ляво" and "Горе".
inline std::vector<TParamRow> OwnParamsOf(TDrawAbstract& Object) {
  std::vector<TParamRow> Rows = ParamsOf(Object);
  EXPECT_GE(Rows.size(), 2U);
  return {Rows.begin() + std::min<size_t>(2, Rows.size()), Rows.end()};
}
