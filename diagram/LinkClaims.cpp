#include "diagram/LinkClaims.h"

#include "diagram/Block.h"
#include "diagram/ConnectAttach.h"
#include "diagram/MultiConnector.h"

void TLinkClaims::Claim(TDrawAbstract* Object) {
  auto* Multi = dynamic_cast<TMultiConnector*>(Object);
  if (Multi == nullptr)
    return;
  for (int32_t A = 0; A < Multi->AttachCount(); ++A) {
    TConnectAttach* Attach = Multi->Attach(A);
    if (Attach->ConnectPoint != nullptr && Claimed.Contains(Attach->ConnectPoint))
      Attach->Link(nullptr, nullptr);
    if (Attach->ConnectPoint != nullptr)
      Claimed.Add(Attach->ConnectPoint);
    if (auto* Pin = dynamic_cast<TInOut*>(Attach))
      ClaimLink(Pin->Label);
  }
  if (auto* Block = dynamic_cast<TBlockPro*>(Multi)) {
    ClaimLink(Block->CaptionText);
    ClaimLink(Block->TypeText);
  }
}
