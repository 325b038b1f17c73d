#include "document/DrawingFind.h"

#include "diagram/Block.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Dispatcher.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "platform/CodePage.h"

#include <QString>
#include <unordered_set>

namespace {

bool Holds(const std::string& Words, const QString& Wanted) {
  return FromCp1251(Words).contains(Wanted, Qt::CaseInsensitive);
}

bool LabelHolds(const TNotResizeText* Label, const QString& Wanted) {
  return Label != nullptr && Holds(Label->Text, Wanted);
}

bool BlockHolds(const TBlockPro& Block, const QString& Wanted) {
  if (LabelHolds(Block.TypeText, Wanted) || LabelHolds(Block.CaptionText, Wanted))
    return true;
  for (int32_t I = 0; I < Block.PinCount(); ++I)
    if (LabelHolds(Block.Pin(I)->Label, Wanted))
      return true;
  return false;
}

std::unordered_set<const TDrawAbstract*> BlockLabels(TDrawDispecherPro& Drawing) {
  std::unordered_set<const TDrawAbstract*> Labels;
  for (TDrawAbstract* Object : Drawing.Objects())
    if (const TBlockPro* Block = AsBlock(Object)) {
      Labels.insert(Block->TypeText);
      Labels.insert(Block->CaptionText);
      for (int32_t I = 0; I < Block->PinCount(); ++I)
        Labels.insert(Block->Pin(I)->Label);
    }
  return Labels;
}

} // namespace

std::vector<TDrawAbstract*> FindObjects(TDrawDispecherPro& Drawing, const std::string& Text) {
  std::vector<TDrawAbstract*> Found;
  if (Text.empty())
    return Found;
  const QString Wanted = FromCp1251(Text);
  const std::unordered_set<const TDrawAbstract*> Labels = BlockLabels(Drawing);
  for (TDrawAbstract* Object : Drawing.Objects()) {
    bool Match = false;
    if (const TBlockPro* Block = AsBlock(Object))
      Match = BlockHolds(*Block, Wanted);
    else if (const auto* Label = dynamic_cast<const TNotResizeText*>(Object))
      Match = Labels.count(Label) == 0 && Holds(Label->Text, Wanted);
    else if (const auto* Scalable = dynamic_cast<const TResizeText*>(Object))
      Match = Holds(Scalable->Text, Wanted);
    if (Match)
      Found.push_back(Object);
  }
  return Found;
}
