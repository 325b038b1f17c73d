// The block type editor's pins beyond adding them: a pin selected on the
// picture or in the pin list, changed or removed.
#include "library/Editor.h"

#include "diagram/Block.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/Translate.h"
#include "support/Mystr.h"
#include "surface/SimpleCanvas.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

std::string PinName(const TInOut& Pin) {
  return Pin.Label != nullptr ? Pin.Label->Text : std::string();
}

std::string Quoted(const std::string& Name) { return "\"" + Name + "\""; }

// "in2 (In 2, vtInteger)": the name, the side and position, the value type.
QString PinRow(const TInOut& Pin) {
  return FromCp1251(ArgsCp1251(Pin.IsInput ? TrCp1251("TFEdit", "%1 (In %2, %3)")
                                           : TrCp1251("TFEdit", "%1 (Out %2, %3)"),
                                {PinName(Pin), std::to_string(Pin.Position),
                                 ValueTypeName(Pin.ValueType)}));
}

void CheckValueType(QButtonGroup& Group, TValueType Type) {
  const int Id = static_cast<int>(Type) - 1;
  if (QAbstractButton* Button = Group.button(Id)) {
    Button->setChecked(true);
    return;
  }
  // No value type: no radio button is checked, as before the first choice.
  Group.setExclusive(false);
  for (QAbstractButton* Each : Group.buttons())
    Each->setChecked(false);
  Group.setExclusive(true);
}


} // namespace

void TFEdit::FillPinList() {
  const QSignalBlocker Quiet(FPinList);
  FPinList->clear();
  FSelectedPin = -1;
  if (FBlock == nullptr)
    return;
  for (int32_t I = 0; I < FBlock->PinCount(); ++I)
    FPinList->addItem(PinRow(*FBlock->Pin(I)));
}

void TFEdit::SelectPin(int32_t Index) {
  if (FBlock == nullptr || Index >= FBlock->PinCount())
    Index = -1;
  FSelectedPin = Index;
  {
    const QSignalBlocker Quiet(FPinList);
    FPinList->setCurrentRow(Index);
  }
  if (Index >= 0)
    ShowPinValues(*FBlock->Pin(Index));
  RepaintBlock();
}

void TFEdit::ShowPinValues(const TInOut& Pin) {
  FE->setText(FromCp1251(PinName(Pin)));
  FE2->setText(QString::number(Pin.Position));
  FCB->setChecked(Pin.IsInput);
  CheckValueType(*FRB, Pin.ValueType);
}

// The selected pin is drawn red over the block's own picture of it.
void TFEdit::RepaintBlock() {
  if (FBlock == nullptr)
    return;
  FBlock->Prepare();
  if (FSelectedPin >= 0)
    FBlock->Pin(FSelectedPin)->DrawPin(FBlock->Image->Canvas(), clRed);
  FImg->Paint();
}

void TFEdit::ImgMouseDown(const TPoint& P) {
  if (FBlock == nullptr)
    return;
  TPoint Drawn = P;
  ToModel(Drawn);
  SelectPin(FBlock->PinIndexAt(Drawn));
}

void TFEdit::BChangePinClick() {
  if (FSelectedPin < 0) {
    SetStatus(TrCp1251(
        "TFEdit", "Change Pin: select a pin on the picture or in the pin list first."));
    return;
  }
  const std::string Name = ToCp1251(FE->text());
  const int32_t Position = StrToIntDef(ToCp1251(FE2->text()), 0);
  const bool IsInput = FCB->isChecked();
  if (PinRefused(Name, Position, IsInput, FSelectedPin))
    return;
  const int32_t Index = FSelectedPin;
  const std::string Before = PinName(*FBlock->Pin(Index));
  FBlock->ChangePin(Index, Position, Name, IsInput, static_cast<TValueType>(FRB->checkedId() + 1));
  FillPinList();
  SelectPin(Index);
  // Pins are matched by name when placed blocks are updated: a wire on the
  // old name cannot follow a new one.
  if (!EqualNoCase(Before, Name))
    SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Pin %1 renamed to %2: placed blocks keep no wire "
                                            "on it when updated, pins are matched by name."),
                         {Quoted(Before), Quoted(Name)}));
  else
    SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Pin %1 changed."), {Quoted(Name)}));
}

void TFEdit::BRemovePinClick() {
  if (FSelectedPin < 0) {
    SetStatus(TrCp1251(
        "TFEdit", "Remove Pin: select a pin on the picture or in the pin list first."));
    return;
  }
  const std::string Name = PinName(*FBlock->Pin(FSelectedPin));
  FBlock->RemovePin(FSelectedPin);
  FillPinList();
  RepaintBlock();
  SetStatus(ArgsCp1251(TrCp1251("TFEdit", "Pin %1 removed."), {Quoted(Name)}));
}
