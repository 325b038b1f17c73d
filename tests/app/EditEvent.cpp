#include "tests/app/EditEvent.h"

const char* EditKindName(TEditKind Kind) {
  switch (Kind) {
  case TEditKind::Press: return "Press";
  case TEditKind::ShiftPress: return "ShiftPress";
  case TEditKind::RightPress: return "RightPress";
  case TEditKind::Move: return "Move";
  case TEditKind::Release: return "Release";
  case TEditKind::DoubleClick: return "DoubleClick";
  case TEditKind::Wait: return "Wait";
  case TEditKind::DeleteKey: return "DeleteKey";
  case TEditKind::ScrollX: return "ScrollX";
  case TEditKind::ScrollY: return "ScrollY";
  case TEditKind::Zoom: return "Zoom";
  case TEditKind::PlaceBlock: return "PlaceBlock";
  case TEditKind::SatoLine: return "SatoLine";
  case TEditKind::Save: return "Save";
  case TEditKind::Load: return "Load";
  case TEditKind::Editor: return "Editor";
  case TEditKind::Hint: return "Hint";
  case TEditKind::Undo: return "Undo";
  case TEditKind::Redo: return "Redo";
  case TEditKind::SelectAll: return "SelectAll";
  case TEditKind::Arrow: return "Arrow";
  case TEditKind::UpdateBlocks: return "UpdateBlocks";
  case TEditKind::Copy: return "Copy";
  case TEditKind::Paste: return "Paste";
  case TEditKind::Duplicate: return "Duplicate";
  case TEditKind::Insert: return "Insert";
  case TEditKind::Align: return "Align";
  case TEditKind::Grid: return "Grid";
  case TEditKind::Snap: return "Snap";
  }
  return "?";
}

// Kind, X and Y are written even where a kind ignores them; no events give just the pair of
// braces.
std::string EventsAsCode(const TEditEvents& Events) {
  std::string Result = "{\n";
  for (const REditEvent& Event : Events)
    Result += "    {TEditKind::" + std::string(EditKindName(Event.Kind)) + ", " +
              std::to_string(Event.X) + ", " + std::to_string(Event.Y) + "},\n";
  return Result + "}";
}
