#include "app/Inspector.h"

#include "app/Unit1.h"
#include "diagram/Block.h"
#include "drawing/DrawAbstract.h"
#include "drawing/NotResizeRect.h"
#include "platform/CodePage.h"
#include "platform/Font.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

// The order must match the header labels set in the constructor.
enum TColumn { ColName, ColType, ColValue };

// The object's position: the first two parameters of every object.
constexpr size_t PositionParams = 2;

// The cast is unchecked: the lists shown here must hold TParam objects only.
TParam* AsParam(TSimpleParam* Simple) { return static_cast<TParam*>(Simple); }

QString ColorText(TColor Color) {
  // TColor is 0x00BBGGRR; the user reads #RRGGBB.
  const auto Value = static_cast<uint32_t>(Color);
  // The lowest byte is red and is printed first: 0x000080FF gives FF, 80, 00 and so "#FF8000".
  // Each byte is padded to two digits, which keeps the text at the seven characters ParseColor
  // asks for.
  return QStringLiteral("#%1%2%3")
      .arg(Value & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((Value >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((Value >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper()
      .replace(QLatin1Char('X'), QLatin1Char('x'));
}

// The reverse of ColorText; nullopt unless the trimmed text is '#' and six more characters that
// read as a hexadecimal number.
std::optional<TColor> ParseColor(const QString& Text) {
  const QString T = Text.trimmed();
  if (T.size() != 7 || !T.startsWith(QLatin1Char('#')))
    return std::nullopt;
  bool Ok = false;
  const uint32_t RGB = T.mid(1).toUInt(&Ok, 16);
  if (!Ok)
    return std::nullopt;
  // Red and blue change places and green stays: "#FF8000" is read as 0xFF8000 and becomes
  // 0x000080FF.
  return static_cast<TColor>(((RGB & 0xFF) << 16) | (RGB & 0xFF00) | ((RGB >> 16) & 0xFF));
}

// Value is an untyped pointer, so ValueType alone decides how it is read; a wrong type here would
// read foreign memory. A type without a case gives an empty text.
QString ValueText(const TParam& Param) {
  switch (Param.ValueType) {
  case vtInteger: return QString::number(*static_cast<int32_t*>(Param.Value));
  case vtString: return FromCp1251(*static_cast<std::string*>(Param.Value));
  case vtColor: return ColorText(*static_cast<TColor*>(Param.Value));
  case vtFont: {
    const auto& Font = *static_cast<TFont*>(Param.Value);
    return FromCp1251(Font.Name) + QStringLiteral(", %1").arg(Font.Height);
  }
  default: return QString();
  }
}

// "min;max" of an integer parameter; no bound where a side is missing.
std::pair<int64_t, int64_t> IntegerRange(const std::string& Range) {
  const QStringList Sides = QString::fromStdString(Range).split(QLatin1Char(';'));
  // The default bounds are those of int32_t, the type Write stores, so a parameter without a range
  // still cannot overflow it.
  int64_t Min = std::numeric_limits<int32_t>::min();
  int64_t Max = std::numeric_limits<int32_t>::max();
  bool Ok = false;
  // Each side is parsed by itself: "0;" gives 0 to 2147483647, and a text without exactly one
  // semicolon leaves both defaults.
  if (Sides.size() == 2) {
    if (const int64_t V = Sides[0].toLongLong(&Ok); Ok)
      Min = V;
    if (const int64_t V = Sides[1].toLongLong(&Ok); Ok)
      Max = V;
  }
  return {Min, Max};
}

} // namespace

QString TFInspector::TypeName(TValueType Type) {
  if (Type == vtFont)
    return QStringLiteral("vtFont");
  if (Type == vtColor)
    return QStringLiteral("vtColor");
  return QString::fromStdString(ValueTypeName(Type));
}

TFInspector::TFInspector(TForm1& Main, TDrawAbstract& Object)
    : QDialog(&Main), Form(Main), Target(Object) {
  setWindowTitle(tr("Parameters: %1").arg(QString::fromLatin1(Object.ClassName())));
  auto* Layout = new QVBoxLayout(this);
  FTable = new QTableWidget(0, 3, this);
  FTable->setHorizontalHeaderLabels(
      {tr("Parameter"), tr("Type"), tr("Value")});
  FTable->verticalHeader()->hide();
  FTable->horizontalHeader()->setStretchLastSection(true);
  Layout->addWidget(FTable);
  FError = new QLabel(this);
  FError->setObjectName(QStringLiteral("InspectorError"));
  FError->setStyleSheet(QStringLiteral("color: #b00000;"));
  Layout->addWidget(FError);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &TFInspector::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &TFInspector::reject);
  Layout->addWidget(Buttons);

  Object.GetParams(Params);
  AddRows(Object, Params, QString(), 0);
  if (auto* Block = dynamic_cast<TBlockPro*>(&Object); Block && Block->CaptionText) {
    Block->CaptionText->GetParams(CaptionParams);
    // The caption stands where the block puts it.
    AddRows(*Block->CaptionText, CaptionParams, tr("Caption: "), PositionParams);
  }
  FTable->resizeColumnsToContents();
  resize(420, 120 + 24 * FTable->rowCount());
}

TFInspector::~TFInspector() {
  ClearParams(Params);
  ClearParams(CaptionParams);
}

QString TFInspector::ErrorText() const { return FError->text(); }

void TFInspector::AddRows(TDrawAbstract& Owner, TParamList& List, const QString& Prefix,
                          size_t First) {
  // First leaves out leading parameters; the caption starts at 2, so its position is neither shown
  // nor written.
  for (size_t I = First; I < List.size(); ++I) {
    TParam* Param = AsParam(List[I]);
    const int Row = FTable->rowCount();
    FTable->insertRow(Row);
    auto* Name = new QTableWidgetItem(Prefix + FromCp1251(Param->Name));
    auto* Type = new QTableWidgetItem(TypeName(Param->ValueType));
    auto* Value = new QTableWidgetItem(ValueText(*Param));
    for (QTableWidgetItem* Fixed : {Name, Type})
      Fixed->setFlags(Fixed->flags() & ~Qt::ItemIsEditable);
    // Fonts are shown, not edited here.
    if (Param->ValueType == vtFont)
      Value->setFlags(Value->flags() & ~Qt::ItemIsEditable);
    FTable->setItem(Row, ColName, Name);
    FTable->setItem(Row, ColType, Type);
    FTable->setItem(Row, ColValue, Value);
    // One entry is pushed for each table row, so a row number is also the index into Rows.
    Rows.push_back({&Owner, Param});
  }
}

std::optional<std::string> TFInspector::Checked(int Row, QString& Error) const {
  const TParam& Param = *Rows[static_cast<size_t>(Row)].Param;
  const QString Text = FTable->item(Row, ColValue)->text();
  const QString Name = FTable->item(Row, ColName)->text();
  switch (Param.ValueType) {
  case vtInteger: {
    bool Ok = false;
    const int64_t Value = Text.trimmed().toLongLong(&Ok);
    const auto [Min, Max] = IntegerRange(Param.Range);
    if (!Ok) {
      Error = tr("%1: \"%2\" is not a whole number").arg(Name, Text);
      return std::nullopt;
    }
    if (Value < Min || Value > Max) {
      Error = tr("%1: %2 is outside %3 to %4").arg(Name).arg(Value).arg(Min).arg(Max);
      return std::nullopt;
    }
    return std::to_string(Value);
  }
  case vtString: {
    bool Ok = false;
    const int Longest = QString::fromStdString(Param.Range).toInt(&Ok);
    if (Ok && Text.size() > Longest) {
      Error = tr("%1: at most %2 characters").arg(Name).arg(Longest);
      return std::nullopt;
    }
    return ToCp1251(Text);
  }
  case vtColor: {
    const std::optional<TColor> Color = ParseColor(Text);
    if (!Color) {
      Error = tr("%1: \"%2\" is not a colour such as #FF0000").arg(Name, Text);
      return std::nullopt;
    }
    return std::to_string(*Color);
  }
  default: return std::string();
  }
}

bool TFInspector::Apply() {
  std::vector<std::string> Values;
  for (int Row = 0; Row < FTable->rowCount(); ++Row) {
    QString Error;
    std::optional<std::string> Value = Checked(Row, Error);
    if (!Value) {
      FError->setText(Error);
      return false;
    }
    Values.push_back(*Value);
  }
  FError->clear();
  Form.ChangeDrawing(tr("Parameters"), [this, &Values] {
    for (size_t I = 0; I < Rows.size(); ++I)
      Write(Rows[I], Values[I], Target);
    // Size parameters are written straight into the object.
    Target.GeometryChanged();
    Target.ApplyParams();
    if (TDrawAbstract* Caption = Rows.back().Owner; Caption != &Target) {
      Caption->GeometryChanged();
      Caption->ApplyParams();
    }
  });
  return true;
}

void TFInspector::Write(const RRow& Row, const std::string& Value, TDrawAbstract& Moved) {
  TParam& Param = *Row.Param;
  switch (Param.ValueType) {
  case vtInteger: {
    // The text comes from std::to_string in Checked, so the conversion does not fail.
    const auto Number = static_cast<int32_t>(std::stol(Value));
    // The position moves the object with what belongs to it (labels, pins,
    // wire ends), as a drag does.
    if (Row.Owner == &Moved && &Param == AsParam(Params[0]))
      Moved.MoveBy({Number - Moved.Left(), 0});
    else if (Row.Owner == &Moved && &Param == AsParam(Params[1]))
      Moved.MoveBy({0, Number - Moved.Top()});
    else
      *static_cast<int32_t*>(Param.Value) = Number;
    break;
  }
  case vtString: *static_cast<std::string*>(Param.Value) = Value; break;
  case vtColor: *static_cast<TColor*>(Param.Value) = static_cast<TColor>(std::stol(Value)); break;
  default: break;
  }
}

// After a refused value the dialog stays open with the reason shown, so the user can correct it.
void TFInspector::accept() {
  if (Apply())
    QDialog::accept();
}
