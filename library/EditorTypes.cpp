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
    SetStatus("Update Type: no type " + Name + " in the library; AddBlock stores a new one.");
    return;
  }
  if (*Stored == *Edited) {
    SetStatus("Update Type: the type " + Name + " is as stored.");
    return;
  }
  if (const std::string Changes = PinChanges(*Stored, *Edited); !Changes.empty()) {
    const std::string Question =
        "The type " + Name + " changes its pins: " + Changes +
        ". Updated blocks of this type keep only the wires on pins of the same name, direction "
        "and value type. Update the type?";
    if (AskQuestion(Question, {"Update Type", "", "Cancel"}) != qaSave) {
      SetStatus("Update Type: cancelled; the type " + Name + " stays as it was.");
      return;
    }
  }
  FLibrary->UpdateType(*FBlock);
  LibraryChanged = true;
  FillTypeNames();
  SetStatus("Type " + Name + " is updated.");
}

void TFEdit::BDeleteTypeClick() {
  const std::string Selected = GetSelectedItem(FLB);
  if (FLB->currentItem() == nullptr || !FLB->currentItem()->isSelected()) {
    SetStatus("Delete Type: select a type in the list first.");
    return;
  }
  const std::string Name = Quoted(Selected);
  const std::string Question = "Delete the type " + Name +
                               " from the library? Placed blocks of this type stay as they are.";
  if (AskQuestion(Question, {"Delete Type", "", "Cancel"}) != qaSave) {
    SetStatus("Delete Type: cancelled; the type " + Name + " stays.");
    return;
  }
  if (!FLibrary->DeleteType(Selected)) {
    SetStatus("Delete Type: no type " + Name + " in the library.");
    return;
  }
  LibraryChanged = true;
  FillTypeNames();
  SetStatus("Type " + Name + " is deleted.");
}
