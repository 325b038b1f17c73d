/*
 * Turns a list's current item into Windows-1251 text; an item can be current without being
 * selected, and then counts as none.
 */
#include "support/Mycomp.h"

#include "platform/CodePage.h"

#include <QListWidget>

std::string GetSelectedItem(const QListWidget* ListBox) {
  if (ListBox == nullptr)
    return std::string();
  const QListWidgetItem* Item = ListBox->currentItem();
  if (Item == nullptr || !Item->isSelected())
    return std::string();
  return ToCp1251(Item->text());
}
