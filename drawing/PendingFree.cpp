/*
 * Swaps the waiting list out before deleting, so that destructors may add objects to it while a
 * batch is being freed.
 */
#include "drawing/PendingFree.h"

#include "drawing/DrawAbstract.h"
#include "platform/PictureCache.h"

#include <QtGlobal>

void TPendingFree::Flush() {
  while (!Waiting.empty()) {
    std::vector<TDrawAbstract*> Batch;
    Batch.swap(Waiting);
    for (TDrawAbstract* Object : Batch)
      delete Object;
    PictureCache::Released(Batch.size());
  }
}

bool TPendingFree::LeaveEvent() {
  Q_ASSERT(Depth > 0);
  return --Depth == 0;
}
