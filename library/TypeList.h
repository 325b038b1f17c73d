#pragma once

#include <QListWidget>
#include <functional>

class QKeyEvent;

// The block type editor's list of type names. A selection moved with the
// keyboard calls OnKeySelect, as a click calls the list's itemClicked; a
// selection changed by the program calls nothing.
class TTypeList final : public QListWidget {
public:
  using QListWidget::QListWidget;
  std::function<void()> OnKeySelect;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
};
