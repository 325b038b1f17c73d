/*
 * Compares the current row before and after Qt handles the key.
 */
#include "library/TypeList.h"

#include <QKeyEvent>

void TTypeList::keyPressEvent(QKeyEvent* Event) {
  const int Before = currentRow();
  QListWidget::keyPressEvent(Event);
  if (currentRow() != Before && OnKeySelect)
    OnKeySelect();
}
