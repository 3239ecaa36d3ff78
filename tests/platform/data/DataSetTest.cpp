/*
 * Tests an in-memory data set. They cover opening from field definitions, cursor navigation and
 * its scroll hook, and the browse, edit and insert states with post and cancel. They also cover
 * literal defaults, deletion, closing, and how each field type stores a value and shows it as text
 * under fixed formats. Other tests cover row-level change signals, links that follow a data set
 * through a data source, Locate, and per-field typing rules. The Tabla fixture opens a three-field
 * table and logs the ID after every scroll. Its helpers add rows and read them back by moving the
 * shared cursor, so they change both the current record and that log.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "fixtures/ImprimirQt.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// A table in memory with an integer key, a name and an amount.
class Tabla : public ::testing::Test {
 protected:
  // Field definitions must be set before Open, which builds the fields from them. AfterScroll
  // reads the ID of the record just reached, so desplazamientos keeps IDs in the order the scroll
  // events fired.
  void SetUp() override {
    tabla.FieldDefs() = {{"ID", ftInteger, 0}, {"NOMBRE", ftString, 30}, {"IMPORTE", ftFloat, 0}};
    tabla.AfterScroll = [this](TDataSet& d) { desplazamientos << d.FieldByName("ID").AsInteger(); };
    tabla.Open();
  }

  // Append then Post leaves the new record current with IMPORTE null. Append needs the table in
  // browse state, so calling this mid-edit would not work as a plain add.
  void Agregar(int AId, const QString& ANombre) {
    tabla.Append();
    tabla.FieldByName("ID").SetAsInteger(AId);
    tabla.FieldByName("NOMBRE").SetAsString(ANombre);
    tabla.Post();
  }

  // Walks from First to Eof, which fires AfterScroll on every move and leaves the last record
  // current. Tests that count scrolls clear desplazamientos after calling it.
  QStringList Nombres() {
    QStringList nombres;
    for (tabla.First(); !tabla.Eof(); tabla.Next()) nombres << tabla.FieldByName("NOMBRE").AsString();
    return nombres;
  }

  TDataSet tabla;
  QList<int> desplazamientos;
};

// An empty open table is both Bof and Eof with RecNo 0. Field lookup ignores case: "nombre" is
// index 1. FindField returns null for an unknown name while FieldByName throws. Open itself fires
// no scroll.
TEST_F(Tabla, OpensEmptyWithTheDefinedFields) {
  EXPECT_TRUE(tabla.Active());
  EXPECT_EQ(tabla.State(), dsBrowse);
  EXPECT_EQ(tabla.FieldCount(), 3);
  EXPECT_EQ(tabla.FieldByName("nombre").Index(), 1);
  EXPECT_EQ(tabla.FindField("NO_HAY"), nullptr);
  EXPECT_THROW(tabla.FieldByName("NO_HAY"), EDatabaseError);
  EXPECT_TRUE(tabla.Bof());
  EXPECT_TRUE(tabla.Eof());
  EXPECT_EQ(tabla.RecordCount(), 0);
  EXPECT_EQ(tabla.RecNo(), 0);
  EXPECT_TRUE(tabla.FieldByName("ID").IsNull());
  EXPECT_TRUE(desplazamientos.isEmpty());
}

// Trace: Nombres leaves RecNo 3. Prior moves to 2 (logs 2), then to 1 (logs 1). A third Prior
// finds no earlier row, sets Bof and still logs 1. The fourth, already at Bof, logs nothing.
// MoveBy(-5) from record 3 can only move two rows and returns -2.
TEST_F(Tabla, NavigatesTheRecordsInOrder) {
  Agregar(1, "uno");
  Agregar(2, "dos");
  Agregar(3, "tres");
  EXPECT_EQ(Nombres(), (QStringList{"uno", "dos", "tres"}));
  EXPECT_TRUE(tabla.Eof());
  EXPECT_EQ(tabla.RecNo(), 3);
  desplazamientos.clear();
  tabla.Prior();
  tabla.Prior();
  tabla.Prior();  // already at the first record: Bof, and the scroll point still runs
  EXPECT_TRUE(tabla.Bof());
  EXPECT_EQ(tabla.RecNo(), 1);
  EXPECT_EQ(desplazamientos, (QList<int>{2, 1, 1}));
  tabla.Prior();  // at Bof nothing moves and nothing runs
  EXPECT_EQ(desplazamientos.size(), 3);
  tabla.SetRecNo(3);
  EXPECT_EQ(tabla.FieldByName("NOMBRE").AsString(), "tres");
  EXPECT_EQ(tabla.MoveBy(-5), -2);
  EXPECT_TRUE(tabla.Bof());
}

// Writing a field in browse state throws. Cancel restores the stored value and clears Modified.
// SetAsString converts text to the field's type, so "12.5" becomes a float, and "doce" cannot
// become an integer and throws. After Cancel the table is back in browse, so Post throws.
TEST_F(Tabla, EditPostAndCancel) {
  Agregar(1, "uno");
  EXPECT_THROW(tabla.FieldByName("NOMBRE").SetAsString("x"), EDatabaseError);
  tabla.Edit();
  tabla.FieldByName("NOMBRE").SetAsString("otro");
  EXPECT_TRUE(tabla.Modified());
  tabla.Cancel();
  EXPECT_EQ(tabla.FieldByName("NOMBRE").AsString(), "uno");
  EXPECT_FALSE(tabla.Modified());
  tabla.Edit();
  tabla.FieldByName("IMPORTE").SetAsString("12.5");
  tabla.Post();
  EXPECT_EQ(tabla.State(), dsBrowse);
  EXPECT_DOUBLE_EQ(tabla.FieldByName("IMPORTE").AsFloat(), 12.5);
  tabla.Edit();
  EXPECT_THROW(tabla.FieldByName("ID").SetAsString("doce"), EDatabaseError);
  tabla.Cancel();
  EXPECT_THROW(tabla.Post(), EDatabaseError);
}

// On Insert only literal default expressions give values. A quoted string has its doubled quotes
// collapsed ("sin 'nombre'"), 0.5 becomes a float, and CURRENT_DATE leaves the field null. Insert
// at record 2 of 2 puts the new row before it, so it posts as RecNo 2 and "tres" moves to 3.
TEST_F(Tabla, InsertGoesBeforeTheCurrentRecordAndTakesLiteralDefaults) {
  Agregar(1, "uno");
  Agregar(3, "tres");
  tabla.FieldByName("NOMBRE").SetDefaultExpression("'sin ''nombre'''");
  tabla.FieldByName("IMPORTE").SetDefaultExpression("0.5");
  tabla.FieldByName("ID").SetDefaultExpression("CURRENT_DATE");  // not a literal: no value
  tabla.Last();
  tabla.Insert();
  EXPECT_EQ(tabla.FieldByName("NOMBRE").AsString(), "sin 'nombre'");
  EXPECT_DOUBLE_EQ(tabla.FieldByName("IMPORTE").AsFloat(), 0.5);
  EXPECT_TRUE(tabla.FieldByName("ID").IsNull());
  tabla.FieldByName("NOMBRE").SetAsString("dos");
  tabla.Post();
  EXPECT_EQ(tabla.RecNo(), 2);
  EXPECT_EQ(Nombres(), (QStringList{"uno", "dos", "tres"}));
}

// Deleting from an empty table throws. Deleting the first of two makes "dos" current. Deleting the
// only row left leaves an empty table at Eof.
TEST_F(Tabla, DeleteLeavesTheNextRecordCurrent) {
  EXPECT_THROW(tabla.Delete(), EDatabaseError);
  Agregar(1, "uno");
  Agregar(2, "dos");
  tabla.First();
  tabla.Delete();
  EXPECT_EQ(tabla.FieldByName("NOMBRE").AsString(), "dos");
  tabla.Delete();
  EXPECT_TRUE(tabla.IsEmpty());
  EXPECT_TRUE(tabla.Eof());
}

// Close drops both rows and fields, and moving a closed table throws. Reopening rebuilds the
// fields from the kept definitions but brings back no rows.
TEST_F(Tabla, CloseForgetsTheRowsAndTheFields) {
  Agregar(1, "uno");
  tabla.Close();
  EXPECT_EQ(tabla.FieldCount(), 0);
  EXPECT_EQ(tabla.RecordCount(), 0);
  EXPECT_THROW(tabla.First(), EDatabaseError);
  tabla.Open();
  EXPECT_EQ(tabla.FieldCount(), 3);
  EXPECT_TRUE(tabla.IsEmpty());
}

// The process's formats are those the program fixes at start-up (Mexico's) while the test runs.
class FormatosDeMexico {
 public:
  // Replaces the process-wide FormatSettings with fixed separators and date and time patterns, so
  // expected texts such as "30/12/1899" or "0.1" do not depend on the machine running the test.
  FormatosDeMexico() {
    FormatSettings = {QLatin1Char('/'),           QLatin1Char(':'), QStringLiteral("dd/mm/yyyy"),
                      QStringLiteral("hh:nn:ss"), QLatin1Char('.'), QLatin1Char(',')};
  }
  // Restores the settings copied at construction, so later tests see the formats as they were.
  ~FormatosDeMexico() { FormatSettings = FAnteriores; }

 private:
  // Member initializers run before the constructor body, so this copies the settings in force
  // before they are replaced.
  const TFormatSettings FAnteriores = FormatSettings;
};

// Each case builds a fresh two-field table, writes the value in rows 1 and 3 and null in row 2,
// then checks type, value and text. Expected texts worth noting: the string longer than size 5
// comes back whole, and fixed-char keeps its trailing space. A float shows 15 significant digits
// (2/3 as "0.666666666666667") and 1e20 as "1E20". Times drop milliseconds, and a UTC date-time
// shows its own clock time. Each blob byte becomes a QChar of the same code.
TEST(Registros, EveryTypeKeepsTheValueWrittenAndItsTextWhetherItFitsTheRecordOrNot) {
  const FormatosDeMexico formatos;
  const QDateTime momento(QDate(2024, 5, 10), QTime(13, 30, 5, 123));
  const struct {
    TFieldType tipo;
    int tamano;
    QVariant valor;
    QString texto;  // as the data set shows it
  } casos[] = {
      {ftString, 5, QString("Año"), "Año"},
      {ftString, 5, QString(""), ""},
      {ftString, 5, QString("más de cinco"), "más de cinco"},  // longer than its field: kept apart, whole
      {ftString, 0, QString("sin tamaño"), "sin tamaño"},
      {ftFixedChar, 3, QString("AB "), "AB "},
      {ftSmallint, 0, -7, "-7"},
      {ftInteger, 0, 2147483647, "2147483647"},
      {ftLargeint, 0, qlonglong(-9000000000LL), "-9000000000"},
      {ftBoolean, 0, true, "True"},
      {ftBoolean, 0, false, "False"},
      {ftFloat, 0, 0.1, "0.1"},
      {ftFloat, 0, 2.0 / 3, "0.666666666666667"},
      {ftFloat, 0, -1234567.5, "-1234567.5"},
      {ftFloat, 0, 1e20, "1E20"},
      {ftBCD, 0, 1234.56, "1234.56"},
      {ftBCD, 0, 100.0, "100"},
      {ftDate, 0, QDate(1899, 12, 30), "30/12/1899"},
      {ftDate, 0, QDate(2024, 2, 9), "09/02/2024"},
      {ftTime, 0, QTime(23, 59, 59, 999), "23:59:59"},
      {ftTime, 0, QTime(7, 5, 0), "07:05:00"},
      {ftDateTime, 0, momento, "10/05/2024 13:30:05"},
      {ftDateTime, 0, QDateTime(QDate(2024, 5, 10), QTime(20, 30, 5), QTimeZone::utc()), "10/05/2024 20:30:05"},
      {ftMemo, 0, QString("línea 1\r\nlínea 2"), "línea 1\r\nlínea 2"},
      {ftBlob, 0, QByteArray("\x00\x01\xff", 3), QString(QChar(0)) + QChar(1) + QChar(0xff)},
  };
  for (const auto& caso : casos) {
    TDataSet tabla;
    tabla.FieldDefs() = {{"ID", ftInteger, 0}, {"VALOR", caso.tipo, caso.tamano}};
    tabla.Open();
    for (int id = 1; id <= 3; ++id) {
      tabla.Append();
      tabla.FieldByName("ID").SetAsInteger(id);
      // ID 2 gets null, so row index 1 is the null row checked below.
      tabla.FieldByName("VALOR").SetValue(id == 2 ? QVariant() : caso.valor);
      tabla.Post();
    }
    for (int fila = 0; fila < 3; ++fila) {
      const QVariant esperado = fila == 1 ? QVariant() : caso.valor;
      const QVariant leido = tabla.RowValue(fila, 1);
      EXPECT_EQ(leido.isNull(), esperado.isNull()) << caso.tipo << " " << fila;
      // The value must come back with the QVariant type it was written with, for example qlonglong
      // stays qlonglong and QDate stays QDate.
      EXPECT_EQ(leido.metaType(), esperado.metaType()) << caso.tipo;
      EXPECT_EQ(leido, esperado) << caso.tipo;
      // The text made from the record; a null shows none.
      tabla.SetRecNo(fila + 1);
      // AsString reads the current record, so SetRecNo above moves there first. ValueText on the
      // bare value must give the same text.
      EXPECT_EQ(tabla.FieldByName("VALOR").AsString(), fila == 1 ? QString() : caso.texto) << caso.tipo;
      EXPECT_EQ(ValueText(esperado), fila == 1 ? QString() : caso.texto) << caso.tipo;
    }
  }
}

// Stresses row storage with 3000 rows. Every third ID gets a name such as "nombre largo 3", longer
// than the 4-character field, and each row must read back intact after mass deletes and inserts.
TEST(Registros, InsertingAndDeletingInTheMiddleKeepsEveryOtherRow) {
  TDataSet tabla;
  tabla.FieldDefs() = {{"ID", ftInteger, 0}, {"NOMBRE", ftString, 4}};
  tabla.Open();
  QList<int> ids;
  const auto nombre = [](int AId) { return AId % 3 == 0 ? QString("nombre largo %1").arg(AId) : QString::number(AId); };
  for (int id = 0; id < 3000; ++id) {
    tabla.Append();
    tabla.FieldByName("ID").SetAsInteger(id);
    tabla.FieldByName("NOMBRE").SetAsString(nombre(id));
    tabla.Post();
    ids << id;
  }
  // Every other row goes, and new ones, long names among them, take the freed places.
  for (int fila = 2999; fila >= 0; fila -= 2) {
    // Rows are deleted from the end in steps of two (indices 2999, 2997, ... 1), so earlier
    // indices stay valid and ids mirrors each removal. This leaves the 1500 even IDs.
    tabla.SetRecNo(fila + 1);
    tabla.Delete();
    ids.removeAt(fila);
  }
  for (int id = 3000; id < 3600; ++id) {
    // Insert goes before the current record. For id 3000, 3000 % 700 = 200, so RecNo 201 is
    // current and the new row lands at index 200, matching ids.insert(200, id). That gives 2100
    // rows in all.
    tabla.SetRecNo(id % 700 + 1);
    tabla.Insert();
    tabla.FieldByName("ID").SetAsInteger(id);
    tabla.FieldByName("NOMBRE").SetAsString(nombre(id));
    tabla.Post();
    ids.insert(id % 700, id);
  }
  ASSERT_EQ(tabla.RecordCount(), ids.size());
  for (int fila = 0; fila < ids.size(); ++fila) {
    ASSERT_EQ(tabla.RowValue(fila, 0).toInt(), ids[fila]) << fila;
    ASSERT_EQ(tabla.RowValue(fila, 1).toString(), nombre(ids[fila])) << fila;
  }
}

// Inserting before "tres" signals row 1. Editing the first row signals change 0 only on Post, not
// on Cancel. Deleting the last row signals removal 2. RowValue reads any row, showing the edit
// buffer for the row being edited, without moving the cursor. After the delete, row 2 and column 3
// are out of range and throw.
TEST_F(Tabla, EachRowThatChangesIsToldByItsPositionAndReadWithoutMovingTheCursor) {
  Agregar(1, "uno");
  Agregar(3, "tres");
  QStringList avisos;
  QObject::connect(&tabla, &TDataSet::RowInserted, [&avisos](int f) { avisos << QString("insertada %1").arg(f); });
  QObject::connect(&tabla, &TDataSet::RowRemoved, [&avisos](int f) { avisos << QString("quitada %1").arg(f); });
  QObject::connect(&tabla, &TDataSet::RowChanged, [&avisos](int f) { avisos << QString("cambiada %1").arg(f); });

  tabla.Last();
  tabla.Insert();
  tabla.FieldByName("NOMBRE").SetAsString("dos");
  tabla.Post();
  tabla.First();
  tabla.Edit();
  tabla.FieldByName("NOMBRE").SetAsString("UNO");
  EXPECT_EQ(tabla.RowValue(0, 1).toString(), "UNO");  // the row being edited shows its edited values
  tabla.Cancel();
  tabla.Edit();
  tabla.FieldByName("NOMBRE").SetAsString("Uno");
  tabla.Post();
  tabla.Last();
  tabla.Delete();
  EXPECT_EQ(avisos, (QStringList{"insertada 1", "cambiada 0", "quitada 2"}));

  tabla.First();
  EXPECT_EQ(tabla.RowValue(1, 1).toString(), "dos");
  EXPECT_EQ(tabla.RecNo(), 1);
  EXPECT_THROW(tabla.RowValue(2, 0), EDatabaseError);
  EXPECT_THROW(tabla.RowValue(0, 3), EDatabaseError);
}

// Records what a data link is told.
class Enlace : public TDataLink {
 public:
  QStringList eventos;

 protected:
  void ActiveChanged() override { eventos << (Active() ? "activo" : "inactivo"); }
  void DataSetChanged() override { eventos << "cambiado"; }
  void DataSetScrolled() override { eventos << "desplazado"; }
  void RecordChanged(TField* AField) override { eventos << "registro " + (AField ? AField->FieldName() : "*"); }
  void StateChanged() override { eventos << "estado " + QString::number(DataSet() ? DataSet()->State() : -1); }
  void RowInserted(int ARow) override { eventos << QString("insertada %1").arg(ARow); }
  void RowRemoved(int ARow) override { eventos << QString("quitada %1").arg(ARow); }
  void RowChanged(int ARow) override { eventos << QString("cambiada %1").arg(ARow); }
  void UpdateData() override { eventos << "escribir"; }
};

TEST(DataLink, FollowsTheDataSetThroughItsSource) {
  auto tabla = std::make_unique<TDataSet>();
  tabla->FieldDefs() = {{"ID", ftInteger, 0}};
  TDataSource fuente;
  fuente.SetDataSet(tabla.get());
  Enlace enlace;
  enlace.SetDataSource(&fuente);
  EXPECT_FALSE(enlace.Active());
  enlace.eventos.clear();

  tabla->Open();
  EXPECT_EQ(enlace.eventos, (QStringList{"activo", "estado 1", "cambiado"}));
  enlace.eventos.clear();
  // A post is told row by row, never as a change of the whole data set: the controls are first asked for
  // their pending changes.
  tabla->Append();
  tabla->FieldByName("ID").SetAsInteger(7);
  tabla->Post();
  tabla->Edit();
  tabla->Post();
  tabla->First();
  tabla->Delete();
  // Trace: Append gives "estado 3" and "registro *", and setting ID gives "registro ID". Post asks
  // for pending changes ("escribir"), returns to state 1, then tells "insertada 0" and the new
  // current record. Edit and Post follow the same pattern with "cambiada 0". First and Delete
  // report scrolls around "quitada 0".
  EXPECT_EQ(enlace.eventos, (QStringList{"estado 3", "registro *", "registro ID", "escribir", "estado 1", "insertada 0",
                                         "registro *", "estado 2", "escribir", "estado 1", "cambiada 0", "registro *",
                                         "desplazado", "quitada 0", "desplazado"}));
  enlace.eventos.clear();

  // While its controls are disabled, the data source tells them nothing but the request for their pending
  // changes; enabled again, it tells a change.
  tabla->DisableControls();
  tabla->DisableControls();
  tabla->Append();
  tabla->FieldByName("ID").SetAsInteger(8);
  tabla->Post();
  tabla->EnableControls();
  EXPECT_EQ(enlace.eventos, QStringList{"escribir"});
  tabla->EnableControls();
  EXPECT_EQ(enlace.eventos, (QStringList{"escribir", "estado 1", "cambiado"}));
  tabla->EnableControls();  // more enables than disables change nothing
  EXPECT_FALSE(tabla->ControlsDisabled());
  enlace.eventos.clear();
  // Destroying the data set notifies the link (inactive, no state, changed) and clears the link's
  // data set pointer.
  tabla.reset();  // a data set that goes away leaves the link inactive
  EXPECT_EQ(enlace.eventos, (QStringList{"inactivo", "estado -1", "cambiado"}));
  EXPECT_EQ(enlace.DataSet(), nullptr);
}

// A pending appended record sits at Eof, is not counted, and RecNo keeps the record current before
// Append (1). Cancel returns to "uno". After Post the count is 3 and the new row is RecNo 3.
TEST_F(Tabla, AnAppendedRecordIsAtEofAndNotCountedUntilPosted) {
  Agregar(1, "uno");
  Agregar(2, "dos");
  tabla.First();
  tabla.Append();
  EXPECT_TRUE(tabla.Eof());
  EXPECT_EQ(tabla.RecordCount(), 2);
  EXPECT_EQ(tabla.RecNo(), 1);
  tabla.Cancel();
  EXPECT_FALSE(tabla.Eof());
  EXPECT_EQ(tabla.FieldByName("NOMBRE").AsString(), "uno");
  tabla.Append();
  tabla.FieldByName("ID").SetAsInteger(3);
  tabla.Post();
  EXPECT_EQ(tabla.RecordCount(), 3);
  EXPECT_EQ(tabla.RecNo(), 3);
}

// Every case starts from Last, so a failed search must leave RecNo 3. Plain matching is
// case-sensitive ("dos" finds 3). Case-insensitive finds "Dos" first (2). "Do" fails without
// loPartialKey. "2" matches integer ID 2. Several fields separated by semicolons take a
// QVariantList. A null value matches record 1, whose IMPORTE is null.
TEST_F(Tabla, LocateFindsTheFirstMatchingRecord) {
  Agregar(1, "Uno");
  Agregar(2, "Dos");
  Agregar(3, "dos");
  const struct {
    const char* Campos;
    QVariant Valores;
    TLocateOptions Opciones;
    int RecNo;  // 0: not found
  } casos[] = {
      {"NOMBRE", "dos", {}, 3},
      {"nombre", "DOS", loCaseInsensitive, 2},
      {"NOMBRE", "Do", {}, 0},
      {"NOMBRE", "do", TLocateOptions(loCaseInsensitive) | loPartialKey, 2},
      {"ID", "2", {}, 2},
      {"ID;NOMBRE", QVariantList{3, "dos"}, {}, 3},
      {"ID;NOMBRE", QVariantList{3, "Dos"}, {}, 0},
      {"IMPORTE", QVariant(), {}, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Campos);
    tabla.Last();
    EXPECT_EQ(tabla.Locate(caso.Campos, caso.Valores, caso.Opciones), caso.RecNo != 0);
    EXPECT_EQ(tabla.RecNo(), caso.RecNo != 0 ? caso.RecNo : 3);
  }
  // An unknown field throws, as does naming two fields with a single non-list value.
  EXPECT_THROW(tabla.Locate("NO_HAY", 1), EDatabaseError);
  EXPECT_THROW(tabla.Locate("ID;NOMBRE", 1), EDatabaseError);
}

// A data set that cannot be modified.
class SoloLectura : public TDataSet {
 public:
  using TDataSet::TDataSet;
  // Returning false makes Edit and Append throw and makes every field report that it cannot be
  // modified.
  bool CanModify() const override { return false; }
};

TEST(Campos, TellWhatControlsMayTypeAndChange) {
  SoloLectura lectura;
  lectura.FieldDefs() = {{"ID", ftInteger, 0}};
  lectura.Open();
  EXPECT_THROW(lectura.Edit(), EDatabaseError);
  EXPECT_THROW(lectura.Append(), EDatabaseError);
  EXPECT_FALSE(lectura.FieldByName("ID").CanModify());

  TDataSet tabla;
  tabla.FieldDefs() = {{"ENTERO", ftWord, 0}, {"REAL", ftCurrency, 0}, {"TEXTO", ftString, 10}};
  tabla.Open();
  TField& entero = tabla.FieldByName("ENTERO");
  TField& real = tabla.FieldByName("REAL");
  TField& texto = tabla.FieldByName("TEXTO");
  EXPECT_TRUE(entero.CanModify());
  entero.SetReadOnly(true);
  EXPECT_FALSE(entero.CanModify());
  EXPECT_EQ(entero.DisplayLabel(), "ENTERO");
  entero.SetDisplayLabel("Cantidad");
  EXPECT_EQ(entero.DisplayLabel(), "Cantidad");
  EXPECT_TRUE(entero.Visible());

  // No fixed formats are set here, so the decimal separator is taken from whatever FormatSettings
  // holds.
  const QChar separador = FormatSettings.DecimalSeparator;
  // An ftWord field accepts digits and signs but rejects the decimal separator and an exponent.
  // ftCurrency accepts both, ftString accepts any character.
  for (const QChar c : {QChar('7'), QChar('-'), QChar('+')}) EXPECT_TRUE(entero.IsValidChar(c)) << c.toLatin1();
  for (const QChar c : {QChar('x'), separador, QChar('E')}) EXPECT_FALSE(entero.IsValidChar(c)) << c.toLatin1();
  for (const QChar c : {separador, QChar('E'), QChar('e')}) EXPECT_TRUE(real.IsValidChar(c)) << c.toLatin1();
  EXPECT_FALSE(real.IsValidChar('x'));
  EXPECT_TRUE(texto.IsValidChar('x'));

  QStringList cambios;
  // OnChange fires on each write to REAL with its new text: once for 1234.15, once for the empty
  // string.
  real.OnChange = [&cambios](TField& f) { cambios << f.AsString(); };
  tabla.Append();
  entero.SetAsString("65535");
  real.SetAsString(QStringLiteral("1234") + separador + QStringLiteral("15"));
  // An empty string leaves a string field non-null, while an empty string written to REAL below
  // makes it null.
  texto.SetAsString("");
  tabla.Post();
  EXPECT_EQ(entero.AsInteger(), 65535);
  EXPECT_DOUBLE_EQ(real.AsFloat(), 1234.15);
  EXPECT_EQ(real.DisplayText(), QStringLiteral("1234") + separador + QStringLiteral("15"));
  EXPECT_FALSE(texto.IsNull());
  tabla.Edit();
  real.SetAsString("");
  EXPECT_TRUE(real.IsNull());
  EXPECT_EQ(cambios, (QStringList{QStringLiteral("1234") + separador + QStringLiteral("15"), ""}));
}

}  // namespace

// An invalid date, time or date-time shows no text, the same as a null value.
TEST(Registros, AnInvalidDateOrTimeShowsNoText) {
  for (const QVariant& valor : {QVariant(QDate()), QVariant(QTime()), QVariant(QDateTime())})
    EXPECT_EQ(ValueText(valor), "") << valor.typeName();
}
