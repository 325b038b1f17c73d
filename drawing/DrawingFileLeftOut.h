#pragma once

#include "drawing/Dispatcher.h"
#include "platform/Types.h"

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TDrawAbstract;

// What the entry of a drawing file leaves out of its object: a bitmap's
// pictures, a bar's size and colour, a scalable text's size and turn, and
// whether the user may select it. Kept by the file's trailer, by undo
// snapshots and, through the trailer, by recovery copies. The fields are all
// of it but the pictures.
struct RLeftOutFields {
  enum TKind : uint8_t { kBitmap, kText, kBar };
  int32_t Entry = 0; // position in the file
  TKind Kind = kBitmap;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t DrawMode = 0;
  TColor TransparentColor = 0;
  bool SizeSet = false;
  bool Selectable = false;
  int32_t Rotation = 0;
  TColor Color = 0;
  bool operator==(const RLeftOutFields& Other) const = default;
};

struct RLeftOutState : RLeftOutFields {
  QImage Picture;
  QImage Image;
  bool operator==(const RLeftOutState& Other) const;
};

// The state that an entry leaves out, read where it stands: the pictures are
// the object's own (two null pictures for a bar), so a save copies none.
struct RLeftOutView {
  RLeftOutFields Fields;
  const QImage* Picture = nullptr;
  const QImage* Image = nullptr;
};

// Whether the class table makes no object for an entry of the stored class
// Name (any case), so that a load without the left-out state skips it.
bool EntryIsDropped(const std::string& Name);
// Whether an entry of the stored class Name may be skipped, its base record
// read, when no object can be made for it.
bool EntryMayBeSkipped(const std::string& Name);

// The state that Object's entry, the file's entry Entry, leaves out; nothing
// for an object whose entry holds it all.
std::optional<RLeftOutState> LeftOutStateOf(int32_t Entry, const TDrawAbstract& Object);
// Whether a load of the entry alone would lose State: the drawing file then
// needs a trailer.
bool EntryLoses(const RLeftOutFields& State);
// What Object's entry, the file's entry Entry, leaves out and a load of the
// entry alone would lose; nothing otherwise. Valid while Object is unchanged.
std::optional<RLeftOutView> LostStateOf(int32_t Entry, const TDrawAbstract& Object);
// A new object of the stored class Name for State, or null when the class
// does not match State.
TDrawAbstract* NewLeftOutObject(const std::string& Name, const RLeftOutState& State);
// Puts State on Object, read from its entry and prepared; false when Object is
// not of State's kind.
bool ApplyLeftOutState(TDrawAbstract& Object, const RLeftOutState& State);
// The state of entry Entry in States (rising entries), or null.
const RLeftOutState* FindLeftOutState(const std::vector<RLeftOutState>& States, int32_t Entry);

// Gives back, during a load, the objects and state that the entries leave
// out. Loading only some of the entries, EntryOf names the states' entry of
// each entry loaded.
class TLeftOutCompanion : public TLoadCompanion {
public:
  explicit TLeftOutCompanion(const std::vector<RLeftOutState>& LeftOut,
                             const std::vector<int32_t>* EntryOf = nullptr)
      : States(LeftOut), Entries(EntryOf) {}

  TDrawAbstract* CreateLeftOut(const std::string& Name, int32_t Entry) override;
  void Loaded(TDrawAbstract& Object, int32_t Entry) override;

protected:
  // The states' entry of the loaded entry Entry, or -1.
  int32_t StateEntry(int32_t Entry) const;

private:
  // FindLeftOutState for the entries of a load, asked in rising order.
  const RLeftOutState* StateOf(int32_t Entry);

  const std::vector<RLeftOutState>& States;
  const std::vector<int32_t>* Entries;
  // The first state whose entry is not below the last entry asked.
  size_t Next = 0;
};
