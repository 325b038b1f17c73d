#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "support/NParams.h"

class QLabel;
class QTableWidget;
class TDrawAbstract;
class TForm1;

// Lists the parameters of one drawing object (GetParams) with their names,
// value types and values, lets the user edit them, and applies them through
// the object's ApplyParams as one undo step. A block also shows the text of
// its caption. Values are checked first: a bad value is told in the dialog
// and changes nothing.
class TFInspector final : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TFInspector)

public:
  TFInspector(TForm1& Main, TDrawAbstract& Object);
  ~TFInspector() override;

  QTableWidget& Table() { return *FTable; }
  QString ErrorText() const;
  // Checks every value and applies them all, or none; true when applied.
  bool Apply();

  void accept() override;

  // The display name of a parameter's value type.
  static QString TypeName(TValueType Type);

private:
  struct RRow {
    TDrawAbstract* Owner;
    TParam* Param;
  };
  void AddRows(TDrawAbstract& Owner, TParamList& List, const QString& Prefix, size_t First);
  // The value typed into Row, checked against its type and range, or nullopt
  // with the reason in Error.
  std::optional<std::string> Checked(int Row, QString& Error) const;
  void Write(const RRow& Row, const std::string& Value, TDrawAbstract& Moved);

  TForm1& Form;
  TDrawAbstract& Target;
  TParamList Params;
  TParamList CaptionParams;
  std::vector<RRow> Rows;
  QTableWidget* FTable = nullptr;
  QLabel* FError = nullptr;
};
