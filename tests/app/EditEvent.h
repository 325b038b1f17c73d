#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One step of a user at the main window. Points are canvas pixels; the
// meaning of X and Y for the other kinds is given beside each kind. A
// sequence of these replays without the generator that made it.
enum class TEditKind : uint8_t {
  Press,       // left button down at (X, Y)
  ShiftPress,  // left button down with Shift held
  RightPress,  // right button down and up
  Move,        // pointer to (X, Y), with the buttons held so far
  Release,     // left button up at (X, Y)
  DoubleClick, // down, up, double click, up at (X, Y)
  Wait,        // X milliseconds pass on the tick counter
  DeleteKey,   // the Delete key released
  ScrollX,     // horizontal bar to X
  ScrollY,     // vertical bar to X
  Zoom,        // zoom bar to X
  PlaceBlock,  // double click on preview block X
  SatoLine,    // the "SatoLine" button
  Save,        // the "SaveToFile" button
  Load,        // the "LoadFromFile" button
  Editor,      // the block type editor opened, edited from seed X, closed
  Hint,        // the hover time-out fires
  Undo,        // Ctrl+Z
  Redo,        // Ctrl+Shift+Z when X is 0, Ctrl+Y otherwise
  SelectAll,   // Ctrl+A
  Arrow,       // arrow key X (0 left, 1 right, 2 up, 3 down) on the canvas, with Shift when Y is 1
  UpdateBlocks, // Edit > Update Blocks From Library
  Copy,        // Ctrl+C
  Paste,       // Ctrl+V
  Duplicate,   // Ctrl+D
  Insert,      // Insert menu entry X (TInsertKind), texts answered "T"
  Align,       // Edit > Align or Distribute X (TAlignment)
  Grid,        // View > Grid turned on when X is 1, off when 0
  Snap,        // View > Snap to Grid turned on when X is 1, off when 0
};

struct REditEvent {
  TEditKind Kind = TEditKind::Wait;
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const REditEvent&, const REditEvent&) = default;
};

using TEditEvents = std::vector<REditEvent>;

const char* EditKindName(TEditKind Kind);
// The events as a C++ initializer list, to be pasted into a replay test.
std::string EventsAsCode(const TEditEvents& Events);
