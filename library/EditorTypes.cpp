// The block type editor's commands on stored types beyond the designed ones:
// the edited block written back over its type, and a type deleted after a
// question.
#include "library/Editor.h"

#include "diagram/Block.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "library/TypeDifference.h"
#include "platform/Services.h"
#include "platform/Translate.h"
#include "support/Mycomp.h"

namespace {

std::string Quoted(const std::string& Name) { return "\"" + Name + "\""; }

} // namespace

void TFEdit::BUpdateTypeClick() {
  if (FBlock == nullptr)
    return;
  const std::unique_ptr<TBlockResource> Edited = BlockToResource(*FBlock);
  const std::string Name = Quoted(Edited->TypeName);
  const TBlockResource* Stored = FLibrary->FindType(Edited->TypeName);
  if (Stored == nullptr) {
    SetStatus(ArgsCp1251(
        TrCp1251("TFEdit", "Update Type: no type %1 in the library; AddBlock stores a new one."),
        {Name}));
    return;
  }
  if (*Stored == *Edited) {
    SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Update Type: the type %1 is as stored."), {Name}));
    return;
  }
  if (const std::string Changes = PinChanges(*Stored, *Edited); !Changes.empty()) {
    const std::string Question = ArgsCp1251(
        TrCp1251("TFEdit", "The type %1 changes its pins: %2. Updated blocks of this type keep "
                           "only the wires on pins of the same name, direction and value type. "
                           "Update the type?"),
        {Name, Changes});
    if (AskQuestion(Question, {TrCp1251("TFEdit", "Update Type"), "", "Cancel"}) != qaSave) {
      SetStatus(ArgsCp1251(
          TrCp1251("TFEdit", "Update Type: cancelled; the type %1 stays as it was."), {Name}));
      return;
    }
  }
  FLibrary->UpdateType(*FBlock);
  LibraryChanged = true;
  FillTypeNames();
  SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Type %1 is updated."), {Name}));
}

void TFEdit::BDeleteTypeClick() {
  const std::string Selected = GetSelectedItem(FLB);
  if (FLB->currentItem() == nullptr || !FLB->currentItem()->isSelected()) {
    SetStatus(TrCp1251("TFEdit", "Delete Type: select a type in the list first."));
    return;
  }
  const std::string Name = Quoted(Selected);
  const std::string Question = ArgsCp1251(
      TrCp1251("TFEdit",
               "Delete the type %1 from the library? Placed blocks of this type stay as they are."),
      {Name});
  if (AskQuestion(Question, {TrCp1251("TFEdit", "Delete Type"), "", "Cancel"}) != qaSave) {
    SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Delete Type: cancelled; the type %1 stays."), {Name}));
    return;
  }
  if (!FLibrary->DeleteType(Selected)) {
    SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Delete Type: no type %1 in the library."), {Name}));
    return;
  }
  LibraryChanged = true;
  FillTypeNames();
  SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Type %1 is deleted."), {Name}));
}
