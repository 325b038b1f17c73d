/*
 * Turns a loaded drawing or block library into a JSON object, and such an object into lines of
 * text. DumpDrawing walks the objects in list order and merges in the entries the load left out,
 * while DumpLibrary walks the block types. Both build their entries from small converters that
 * bring Windows-1251 text to Unicode and replace pointers by stored indices. DumpText works from
 * the JSON alone, so a field added to an entry shows up in the text without further code.
 */
#include "dump/FileDump.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawingFileReport.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "platform/CodePage.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

namespace {

QJsonValue Text(const std::string& Windows1251) { return FromCp1251(Windows1251); }

QJsonArray PointValue(int32_t X, int32_t Y) { return QJsonArray{X, Y}; }

QJsonValue ValueTypeValue(uint8_t ValueType) { return Text(ValueTypeName(ValueType)); }

// An absent label and an empty one both come out as an empty string, so this field is never null,
// unlike the links.
QJsonValue LabelValue(const TNotResizeText* Label) {
  return Label ? Text(Label->Text) : QJsonValue(QString());
}

// A link as the list index its target was saved with; null for none.
QJsonValue IndexOf(const TDrawAbstract* Object) {
  // A number could be taken for the index of some object, so a missing target has to be JSON null,
  // which Shown prints as none.
  return Object ? QJsonValue(Object->SavedIndex) : QJsonValue();
}

// A point is known only by its position within its connector, so both links must be set before the
// connector is asked; with either one missing the result is JSON null.
QJsonValue PointIndexOf(const TConnectAttach& Attach) {
  if (!Attach.Connect || !Attach.ConnectPoint)
    return QJsonValue();
  return Attach.Connect->IndexOfPoint(Attach.ConnectPoint);
}

// Adds the block's fields to Entry in place. Pins keep the block's own order, and a pin without a
// connector still gets its "connector" and "point" keys, both null, so that every pin has the same
// shape.
void AddPins(const TBlockPro& Block, QJsonObject& Entry) {
  QJsonArray Pins;
  for (int32_t Index = 0; Index < Block.PinCount(); ++Index) {
    const TInOut& Pin = *Block.Pin(Index);
    Pins.append(QJsonObject{{"position", Pin.Position},
                            {"input", Pin.IsInput},
                            {"name", LabelValue(Pin.Label)},
                            {"value_type", ValueTypeValue(Pin.ValueType)},
                            {"connector", IndexOf(Pin.Connect)},
                            {"point", PointIndexOf(Pin)}});
  }
  Entry["type_name"] = LabelValue(Block.TypeText);
  Entry["caption"] = LabelValue(Block.CaptionText);
  Entry["mirrored"] = Block.Mirrored;
  Entry["cell"] = PointValue(Block.CellSize.X, Block.CellSize.Y);
  Entry["size"] = PointValue(Block.BlockSize.X, Block.BlockSize.Y);
  Entry["pins"] = Pins;
}

// Each attachment is a pair of connector index and point index: [3, 0] is point 0 of the connector
// saved with index 3. A missing link leaves null in its place, so a pair keeps its two items.
void AddAttachments(const TMultiConnector& Junction, QJsonObject& Entry) {
  QJsonArray Attachments;
  for (int32_t Index = 0; Index < Junction.AttachCount(); ++Index) {
    const TConnectAttach& Attach = *Junction.Attach(Index);
    Attachments.append(QJsonArray{IndexOf(Attach.Connect), PointIndexOf(Attach)});
  }
  Entry["attachments"] = Attachments;
}

void AddPoints(const TConnectPro& Connect, QJsonObject& Entry) {
  QJsonArray Points;
  for (int32_t Index = 0; Index < Connect.PointCount(); ++Index) {
    const TPoint P = Connect.GetPoint(Index);
    Points.append(PointValue(P.X, P.Y));
  }
  Entry["points"] = Points;
  // The cast selects the 64-bit integer constructor of QJsonValue, which has none for unsigned
  // types.
  Entry["color"] = static_cast<qint64>(Connect.Color);
}

// The first matching cast wins, so a class derived from another one in this chain must be tested
// before it. An object that matches none keeps just the base fields ObjectValue gave it.
void AddOwnFields(const TDrawAbstract& Object, QJsonObject& Entry) {
  if (const auto* Block = dynamic_cast<const TBlockPro*>(&Object))
    AddPins(*Block, Entry);
  else if (const auto* Junction = dynamic_cast<const TMultiConnector*>(&Object))
    AddAttachments(*Junction, Entry);
  else if (const auto* Connect = dynamic_cast<const TConnectPro*>(&Object))
    AddPoints(*Connect, Entry);
  else if (const auto* Label = dynamic_cast<const TNotResizeText*>(&Object))
    Entry["text"] = Text(Label->Text);
  else if (const auto* Scalable = dynamic_cast<const TResizeText*>(&Object))
    Entry["text"] = Text(Scalable->Text);
}

// Uses the same keys as the pins of a placed block, less "connector" and "point", which a type
// does not have.
QJsonArray LibraryPins(const TBlockResource& Type) {
  QJsonArray Pins;
  for (const TIOResource& Pin : Type.IOList)
    Pins.append(QJsonObject{{"position", Pin.Position},
                            {"input", Pin.IsInput},
                            {"name", Text(Pin.Name)},
                            {"value_type", ValueTypeValue(Pin.ValueType)}});
  return Pins;
}

// Writes a value as text, calling itself for the items of arrays and objects: {"connector": 3,
// "point": null} becomes {connector=3 point=none}. What is left after the other tests is taken to
// be an object.
QString Shown(const QJsonValue& Value) {
  if (Value.isString())
    return QLatin1Char('"') + Value.toString() + QLatin1Char('"');
  if (Value.isBool())
    return Value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
  if (Value.isNull() || Value.isUndefined())
    return QStringLiteral("none");
  // Formatting the double itself would keep six significant digits and show 16777215 as
  // 1.67772e+07; going through an integer keeps them all.
  if (Value.isDouble())
    return QString::number(Value.toInteger());
  if (Value.isArray()) {
    QStringList Parts;
    for (const QJsonValue& Item : Value.toArray())
      Parts << Shown(Item);
    return QLatin1Char('(') + Parts.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  QStringList Parts;
  const QJsonObject Object = Value.toObject();
  for (auto Field = Object.begin(); Field != Object.end(); ++Field)
    Parts << Field.key() + QLatin1Char('=') + Shown(Field.value());
  return QLatin1Char('{') + Parts.join(QStringLiteral(" ")) + QLatin1Char('}');
}

// The fields that lead an item's line, in this order; the others follow.
QString ItemLine(const QJsonObject& Item, const QStringList& Leading) {
  QStringList Parts;
  for (const QString& Key : Leading)
    if (Item.contains(Key))
      Parts << Key + QLatin1Char('=') + Shown(Item[Key]);
  // QJsonObject holds its keys sorted, so the remaining fields come out alphabetically whatever
  // order they were added in: for a block caption, cell, mirrored, pins, size, type_name.
  for (auto Field = Item.begin(); Field != Item.end(); ++Field)
    if (!Leading.contains(Field.key()))
      Parts << Field.key() + QLatin1Char('=') + Shown(Field.value());
  return Parts.join(QLatin1Char(' '));
}

QJsonObject ObjectValue(const TDrawAbstract& Object) {
  QJsonObject Entry{{"index", Object.SavedIndex},
                    {"class", QString::fromLatin1(Object.ClassName())},
                    {"left", Object.Left()},
                    {"top", Object.Top()},
                    {"clickable", Object.Clickable}};
  AddOwnFields(Object, Entry);
  return Entry;
}

// An entry the load made no object of: its base record, its class name as
// stored and its position in the file.
QJsonObject LeftOutValue(const RDrawingFileReport::RLeftOutEntry& LeftOut) {
  return QJsonObject{{"index", LeftOut.SavedIndex}, {"class", Text(LeftOut.ClassName)},
                     {"left", LeftOut.Left},        {"top", LeftOut.Top},
                     {"clickable", LeftOut.Clickable}, {"left_out", true},
                     {"entry", LeftOut.Entry}};
}

// The two checks are independent, so a file can give both warnings. Trailer states other than the
// two named here add none.
QJsonArray FileWarnings(const RDrawingFileReport& File) {
  QJsonArray Warnings;
  if (File.Trailer == RDrawingFileReport::trDamaged ||
      File.Trailer == RDrawingFileReport::trUnknownVersion)
    Warnings.append(Text(TrailerNote(File.TrailerProblem)));
  if (File.ForeignBytes > 0)
    Warnings.append(Text(ForeignBytesText(File.ForeignBytes)));
  return Warnings;
}

} // namespace

QJsonObject DumpDrawing(const QString& FileName, const TDrawDispecherPro& Drawing) {
  const RDrawingFileReport& File = Drawing.FileReport;
  QJsonArray Objects;
  auto LeftOut = File.LeftOut.begin();
  // The file position the next appended item takes; objects and left-out entries both advance it.
  // With left-out entries at 1 and 4 and objects A, B, C, the result is A, entry 1, B, C, entry 4.
  // This relies on the left-out list being in ascending order of Entry.
  int32_t Entry = 0;
  // The objects fill, in order, the positions the left-out entries leave free.
  const auto AddLeftOut = [&](bool All) {
    // The test is <= and not ==, so that an entry whose position has already been passed still
    // goes out instead of holding back those behind it.
    for (; LeftOut != File.LeftOut.end() && (All || LeftOut->Entry <= Entry); ++LeftOut, ++Entry)
      Objects.append(LeftOutValue(*LeftOut));
  };
  for (const TDrawAbstract* Object : Drawing.Objects()) {
    AddLeftOut(false);
    Objects.append(ObjectValue(*Object));
    ++Entry;
  }
  // Entries positioned after the last object have no object to precede, so they are appended here
  // regardless of their position.
  AddLeftOut(true);
  QJsonObject Result{{"file", FileName}, {"objects", Objects}};
  // The key is present only when there is something to warn about, so readers must allow for its
  // absence.
  if (const QJsonArray Warnings = FileWarnings(File); !Warnings.isEmpty())
    Result["warnings"] = Warnings;
  return Result;
}

QJsonObject DumpLibrary(const QString& FileName, const TBlockResourceContainer& Library) {
  QJsonArray Types;
  for (int32_t Index = 0; Index < Library.Count(); ++Index) {
    const TBlockResource& Type = *Library.Item(Index);
    Types.append(QJsonObject{{"name", Text(Type.TypeName)},
                             {"caption", Text(Type.Caption)},
                             {"cell", PointValue(Type.CellSize.X, Type.CellSize.Y)},
                             {"size", PointValue(Type.BlockSize.X, Type.BlockSize.Y)},
                             {"pins", LibraryPins(Type)}});
  }
  return QJsonObject{{"file", FileName}, {"types", Types}};
}

// The key "objects" alone decides whether Dump is read as a drawing or as a library, so a library
// dump must not use it.
QString DumpText(const QJsonObject& Dump) {
  const bool IsDrawing = Dump.contains(QLatin1String("objects"));
  const QJsonArray Items = Dump[IsDrawing ? "objects" : "types"].toArray();
  QString Result = Dump["file"].toString() + QStringLiteral(": ") + QString::number(Items.size()) +
                   (IsDrawing ? QStringLiteral(" objects\n") : QStringLiteral(" block types\n"));
  const QStringList Leading = IsDrawing ? QStringList{"index", "class", "left", "top", "clickable"}
                                        : QStringList{"name", "caption", "cell", "size"};
  for (const QJsonValue& Item : Items)
    Result += ItemLine(Item.toObject(), Leading) + QLatin1Char('\n');
  // A missing "warnings" key reads as an undefined value, whose array is empty, so library dumps
  // pass through here without adding a line.
  for (const QJsonValue& Warning : Dump["warnings"].toArray())
    Result += QStringLiteral("warning: ") + Warning.toString() + QLatin1Char('\n');
  return Result;
}
