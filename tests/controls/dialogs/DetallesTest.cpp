/*
 * Tests the details windows (a text memo and a grid over a query) and the file writer behind their
 * Save button. The Detalles fixture stands in for the operator: the file dialog takes names from
 * the elecciones queue and logs what it offered in dialogos. Message boxes are answered from
 * respuestas, with their text logged in preguntas, and any other modal window goes to the test's
 * ventanas callback. DetallesRejilla adds a real database query as the grid's data. SetUp installs
 * these hooks and TearDown clears them and resets DetalleMensaje, so no test sees another's
 * answers or settings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "controls/PruebaDePantalla.h"
#include "controls/basic/ButtonQov.h"
#include "controls/dialogs/ArchivoDetallesQov.h"
#include "controls/dialogs/DetalleMensaje.h"
#include "controls/dialogs/DetallesForm.h"
#include "controls/dialogs/DetallesMemoForm.h"
#include "controls/dialogs/DialogosQov.h"
#include "controls/grids/DBGridQov.h"
#include "core/dataaccess/DAIBCDatabase.h"
#include "fixtures/AplicacionDePrueba.h"
#include "fixtures/BasesDePrueba.h"
#include "fixtures/Captura.h"
#include "fixtures/CarpetaDatos.h"
#include "fixtures/CarpetaTrabajo.h"
#include "fixtures/ImprimirQt.h"
#include "platform/forms/Button.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/ModalSeam.h"

namespace {

// ".txt" is appended unless the chosen name already contains "txt" in lower case somewhere. So
// "/x/out.TXT" becomes "/x/out.TXT.txt" and "/x/out.tx" becomes "/x/out.tx.txt", while
// "/x/a.txt.bak" and "/x/.txtx" are kept as chosen.
TEST(ArchivoDetalles, TxtIsAddedUnlessTheNameHoldsItAnywhereInThatCase) {
  const struct {
    const char* elegido;
    const char* guardado;
  } casos[] = {
      {"/x/out", "/x/out.txt"},         {"/x/out.TXT", "/x/out.TXT.txt"}, {"/x/out.Txt", "/x/out.Txt.txt"},
      {"/x/a.txt.bak", "/x/a.txt.bak"}, {"/x/.txtx", "/x/.txtx"},         {"/x/out.tx", "/x/out.tx.txt"},
  };
  for (const auto& c : casos) EXPECT_EQ(TArchivoDetallesQov::ConExtension(c.elegido), c.guardado) << c.elegido;
  // StripOffPath keeps the folder with its trailing slash, and gives an empty string for a bare
  // name.
  EXPECT_EQ(TArchivoDetallesQov::StripOffPath("/x/y/out.txt"), "/x/y/");
  EXPECT_EQ(TArchivoDetallesQov::StripOffPath("out.txt"), "");
}

// The details windows with settings of their own, answering the save dialog and the questions in place of an
// operator, in a temporary folder.
class Detalles : public PruebaDePantalla {
 protected:
  void SetUp() override {
    PruebaDePantalla::SetUp();
    // Each dialog is logged as "name|folder" before it is answered. An empty queue answers as a
    // cancel, leaving FileName as offered.
    OnExecuteFileDialog = [this](TOpenDialog& ADialogo) {
      dialogos << QStringLiteral("%1|%2").arg(ADialogo.FileName, ADialogo.InitialDir);
      if (elecciones.isEmpty()) return false;
      ADialogo.FileName = elecciones.takeFirst();
      return true;
    };
    // Each question consumes the next queued button name, so a test that expects a question must
    // queue one answer for it.
    OnModalShown = [this](QWidget& AVentana) {
      auto* dialogo = dynamic_cast<TMessageForm*>(&AVentana);
      if (!dialogo) return ventanas(AVentana);
      preguntas << dialogo->findChild<TLabel*>("Message")->Caption();
      dialogo->findChild<TButton*>(respuestas.takeFirst())->click();
    };
  }
  void TearDown() override {
    OnExecuteFileDialog = nullptr;
    OnModalShown = nullptr;
    // DetalleMensaje holds the settings the Mostrar functions read (Dataset, Footer, ConfGrid,
    // sizes). Clearing it keeps one test's values from reaching the next.
    DetalleMensaje = {};
    PruebaDePantalla::TearDown();
  }

  QString Ruta(const QString& ANombre) const { return carpeta.filePath(ANombre); }
  static QByteArray Contenido(const QString& ARuta) {
    QFile archivo(ARuta);
    // A file that cannot be opened reads as the marker "(no existe)", so a failed comparison
    // prints something readable.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no existe)");
  }
  static void Escribir(const QString& ARuta, const QByteArray& ADatos) {
    QFile archivo(ARuta);
    // ASSERT here only leaves this helper; the calling test goes on.
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(ADatos);
  }

  QTemporaryDir carpeta;
  QStringList elecciones;  // the names the save dialog chooses, in turn
  QStringList dialogos;    // the name and folder each save dialog offered
  QStringList respuestas;  // the buttons that answer the questions, in turn
  QStringList preguntas;
  // By default other modal windows are ignored; tests that show a window set this to inspect and
  // close it.
  std::function<void(QWidget&)> ventanas = [](QWidget&) {};
};

TEST_F(Detalles, TheMemoWindowTakesTheGivenClientSizeScaledAndItsButtonsFollow) {
  DetalleMensaje.ScrollBarH = true;
  TDetallesMemoForm* mostrada = nullptr;
  ventanas = [&](QWidget& AVentana) {
    mostrada = dynamic_cast<TDetallesMemoForm*>(&AVentana);
    ASSERT_NE(mostrada, nullptr);
    // A window without owner takes the main window's zoom: the screen's own, at most 175 per cent.
    const int zoom = ZoomPantalla();
    EXPECT_EQ(mostrada->Caption(), "Errores");
    // The given sizes are passed height first: 200 and 400 give a 400 x 200 client area at 100 per
    // cent, 600 x 300 at 150.
    EXPECT_EQ(mostrada->ClientWidth(), 400 * zoom / 100);
    EXPECT_EQ(mostrada->ClientHeight(), 200 * zoom / 100);
    // The Save button's right edge sits 7 scaled pixels inside the client area, within 2 pixels of
    // rounding.
    EXPECT_NEAR(mostrada->btnGuardar->Left() + mostrada->btnGuardar->Width(), mostrada->ClientWidth() - 7 * zoom / 100,
                2);
    // A lone "\r" and a "\r\n" both split lines.
    EXPECT_EQ(mostrada->mmTexto->Lines(), (QStringList{"uno", "dos", "tres"}));
    EXPECT_FALSE(mostrada->mmTexto->WordWrap());
    // ScrollBarH, set above, gives a horizontal bar that is always on and turns word wrap off.
    EXPECT_EQ(mostrada->mmTexto->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    Capturar(*mostrada, QStringLiteral("DetallesMemo%1").arg(zoom));
    mostrada->btnAceptar->click();
  };
  MostrarDetallesMemo(nullptr, "Errores", "uno\rdos\r\ntres", 200, 400, true, false);
  EXPECT_NE(mostrada, nullptr);
}

TEST_F(Detalles, TheMemoSavesItsTextInLatin1WithCrLfAndRemembersTheName) {
  ventanas = [&](QWidget& AVentana) {
    auto& forma = dynamic_cast<TDetallesMemoForm&>(AVentana);
    // The first click saves as "errores.txt". The second opens the dialog on that name and folder
    // and takes "otros".
    forma.btnGuardar->click();
    forma.btnGuardar->click();
    forma.btnAceptar->click();
  };
  elecciones = {Ruta("errores"), Ruta("otros")};
  MostrarDetallesMemo(nullptr, "", "línea 1\rlínea 2 €", 100, 300, true, true);
  // Latin-1 output: "í" becomes byte 0xED and "€", which Latin-1 lacks, becomes "?". The lone "\r"
  // stays as it is and a CRLF ends the text.
  EXPECT_EQ(Contenido(Ruta("errores.txt")), QByteArray("l\xEDnea 1\rl\xEDnea 2 ?\r\n"));
  EXPECT_EQ(Contenido(Ruta("otros.txt")), Contenido(Ruta("errores.txt")));
  ASSERT_EQ(dialogos.size(), 2);
  EXPECT_TRUE(dialogos[0].startsWith("Rechazos|"));
  EXPECT_EQ(dialogos[1], "errores|" + carpeta.path() + "/");  // the second save offers the first one's name
  // Neither name existed, so no replace question was asked.
  EXPECT_TRUE(preguntas.isEmpty());
}

TEST_F(Detalles, ReplacingAFileAsksAndNoChoosesAgain) {
  Escribir(Ruta("viejo.txt"), "antes\r\n");
  TDetallesMemoForm* forma = NewForm<TDetallesMemoForm>(nullptr);
  std::unique_ptr<TDetallesMemoForm> dueño(forma);
  forma->SetTexto("nuevo");
  // "viejo" gains ".txt" and so names an existing file, which is asked about. "No" brings the
  // dialog back, where "viejo.txt" is asked again and "Yes" replaces it: two questions and two
  // dialogs.
  elecciones = {Ruta("viejo"), Ruta("viejo.txt")};
  respuestas = {"No", "Yes"};
  forma->btnGuardarClick(nullptr);
  EXPECT_EQ(preguntas, (QStringList{Ruta("viejo.txt") + " ya existe.\r¿Desea reemplazarlo?",
                                    Ruta("viejo.txt") + " ya existe.\r¿Desea reemplazarlo?"}));
  EXPECT_EQ(dialogos.size(), 2);
  EXPECT_EQ(Contenido(Ruta("viejo.txt")), "nuevo\r\n");
  EXPECT_TRUE(forma->FVengoDeGuardar);

  // A cancelled dialog writes nothing and keeps the window open.
  forma->FVengoDeGuardar = false;
  // With no name queued the dialog cancels, and the click turns mrOk back into mrNone, so the
  // window does not close.
  forma->SetModalResult(mrOk);
  forma->btnGuardarClick(nullptr);
  EXPECT_EQ(forma->ModalResult(), mrNone);
  EXPECT_FALSE(forma->FVengoDeGuardar);
}

TEST_F(Detalles, AReplacedFileKeepsItsOwnerGroupAndPermissionsAndOneThatCannotBeReplacedSaysWhy) {
  TDetallesMemoForm forma(nullptr);
  TArchivoDetallesQov& archivo = forma.Archivo();
  const QByteArray ajeno = QFile::encodeName(Ruta("ajeno.txt"));
  Escribir(Ruta("ajeno.txt"), "antes\r\n");
  // Another user's file where the test may give one away (root); else the test's own.
  const uid_t usuario = geteuid() == 0 ? 65534 : geteuid();
  const gid_t grupo = geteuid() == 0 ? 65534 : getegid();
  ASSERT_EQ(chown(ajeno.constData(), usuario, grupo), 0);
  ASSERT_EQ(chmod(ajeno.constData(), 0640), 0);
  elecciones = {Ruta("ajeno.txt")};
  respuestas = {"Yes"};
  // The replacement keeps the old file's owner, group and mode 0640, as stat shows afterwards;
  // "después" is written in Latin-1 with 0xE9.
  EXPECT_TRUE(archivo.Guardar(forma, *forma.sdImprimirEnArchivo, [&] { archivo.WriteLine("después"); }));
  struct stat datos {};
  ASSERT_EQ(stat(ajeno.constData(), &datos), 0);
  EXPECT_EQ(datos.st_uid, usuario);
  EXPECT_EQ(datos.st_gid, grupo);
  EXPECT_EQ(datos.st_mode & 07777, 0640u);
  EXPECT_EQ(Contenido(Ruta("ajeno.txt")), "despu\xe9s\r\n");

  // A file that cannot be written (root is stopped only by an immutable file) or read gives the reason.
  Escribir(Ruta("fijo.txt"), "fijo\r\n");
  std::unique_ptr<Inmutable> fijo;
  if (geteuid() == 0)
    fijo = std::make_unique<Inmutable>(Ruta("fijo.txt"));
  else
    ASSERT_EQ(chmod(QFile::encodeName(Ruta("fijo.txt")).constData(), 0444), 0);
  elecciones = {Ruta("fijo.txt")};
  respuestas = {"Yes"};
  try {
    archivo.Guardar(forma, *forma.sdImprimirEnArchivo, [&] { archivo.WriteLine("x"); });
    ADD_FAILURE() << "replaced";
  } catch (const Exception& e) {
    // The message quotes the file and ends with the system's text. The pattern takes either
    // wording, since root meets EPERM on an immutable file and other users EACCES on mode 0444.
    EXPECT_TRUE(e.Message().contains(QRegularExpression(
        "^No es posible reemplazar el archivo \".*fijo.txt\"\\. (Operation not permitted|Permission denied)$")))
        << e.Message().toStdString();
  }
  fijo.reset();
  EXPECT_EQ(Contenido(Ruta("fijo.txt")), "fijo\r\n");
  try {
    // A folder opened as a file must raise a read error.
    archivo.Open(carpeta.path());
    ADD_FAILURE() << "opened a folder";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("No es posible leer el archivo")) << e.Message().toStdString();
  }
}

TEST_F(Detalles, AFailedWriteLeavesTheOldFileAndTheRememberedNameAsTheyWere) {
  Escribir(Ruta("viejo.txt"), "antes\r\n");
  TDetallesMemoForm forma(nullptr);
  TArchivoDetallesQov& archivo = forma.Archivo();
  elecciones = {Ruta("viejo.txt")};
  respuestas = {"Yes"};
  // The callback writes part of the text and then throws; Guardar lets the EFileError through.
  EXPECT_THROW(archivo.Guardar(forma, *forma.sdImprimirEnArchivo,
                               [&] {
                                 archivo.WriteLine("a medias");
                                 throw EFileError("disco lleno");
                               }),
               EFileError);
  // The old file is untouched and no partial or temporary file is left beside it.
  EXPECT_EQ(Contenido(Ruta("viejo.txt")), "antes\r\n");
  EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{"viejo.txt"});
  QString recordado;
  // The failed save did not store its name, so none is remembered.
  EXPECT_FALSE(TArchivoDetallesQov::LoadFileName(recordado));

  // A file that cannot be read, or created, ends the save with the system's message.
  EXPECT_THROW(archivo.Open(Ruta("no-hay.txt")), Exception);
  try {
    archivo.CreaArch(Ruta("no-hay/x.txt"));
    ADD_FAILURE();
  } catch (const Exception& e) {
    // A missing folder gives the path followed by the system's "No such file or directory".
    EXPECT_EQ(e.Message(), "Error al tratar de crear: " + Ruta("no-hay/x.txt") + ". No such file or directory");
  }
  // A new file in a folder that cannot be written (root is stopped only by an immutable folder).
  const QString cerrada = Ruta("cerrada");
  ASSERT_TRUE(QDir().mkdir(cerrada));
  std::unique_ptr<Inmutable> fija;
  if (geteuid() == 0)
    fija = std::make_unique<Inmutable>(cerrada);
  else
    ASSERT_EQ(chmod(QFile::encodeName(cerrada).constData(), 0555), 0);
  try {
    archivo.CreaArch(cerrada + "/nuevo.txt");
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QRegularExpression(
        "^Error al tratar de crear: .*/cerrada/nuevo.txt\\. (Operation not permitted|Permission denied)$")))
        << e.Message().toStdString();
  }
}

// The grid window over a real query of two rows ('A', '1') and ('B', '2').
class DetallesRejilla : public Detalles {
 protected:
  void SetUp() override {
    Detalles::SetUp();
    // Two rows sorted by CLAVE, so the grid and the saved text always list A before B. Only CLAVE
    // and NUM are selected.
    CrearBaseDatos(ruta,
                   "CREATE TABLE RECHAZOS (CLAVE VARCHAR(5), NUM VARCHAR(5), NOTA VARCHAR(10));\n"
                   "INSERT INTO RECHAZOS VALUES ('A', '1', 'uno');\n"
                   "INSERT INTO RECHAZOS VALUES ('B', '2', 'dos');\nCOMMIT;\n");
    // The database and its default transaction point at each other before Open.
    bd.SetDBName(ruta);
    bd.SetDBParams({"user_name=SYSDBA", "password=masterkey"});
    bd.SetDefaultTransaction(&transaccion);
    transaccion.SetDefaultDatabase(&bd);
    bd.Open();
    consulta.SetDatabase(&bd);
    consulta.SQL().SetText("SELECT CLAVE, NUM FROM RECHAZOS ORDER BY CLAVE");
    consulta.Open();
    DetalleMensaje.Dataset = &consulta;
    // MinWidth and MinHeight size the grid; the layout checks below build on 300 x 100.
    DetalleMensaje.MinWidth = 300;
    DetalleMensaje.MinHeight = 100;
  }

  CarpetaTrabajo trabajo;
  // trabajo is declared before ruta, so the work folder exists when ruta is initialised from it.
  const QString ruta = trabajo.Datos() + "DETALLES.fdb";
  TqovDADatabase bd;
  TqovDATransaction transaccion;
  TqovDADataset consulta;
};

TEST_F(DetallesRejilla, TheGridWindowSavesEveryRowTwoBlanksApartAnEmptyLineAndTheFooter) {
  DetalleMensaje.Footer = "rechazos";
  DetalleMensaje.Caption = "Rechazos";
  DetalleMensaje.HelpCtx = 77;
  elecciones = {Ruta("rechazos")};
  bool guardada = false;
  ventanas = [&](QWidget& AVentana) {
    auto& forma = dynamic_cast<TDetallesForm&>(AVentana);
    const int zoom = ZoomPantalla();
    EXPECT_EQ(forma.Caption(), "Rechazos");
    EXPECT_EQ(forma.grdDetalles->HelpContext(), 77);
    EXPECT_NE(forma.grdDetalles->PopupMenu(), nullptr);  // the shared context-help menu
    // The footer is preceded by the row count: two rows give "2 rechazos".
    EXPECT_EQ(forma.lblFooter->Caption(), "2 rechazos");
    EXPECT_TRUE(forma.lblFooter->Visible());
    // The buttons under the grid's right edge, the window around them.
    EXPECT_NEAR(forma.btnGuardar->Left() + forma.btnGuardar->Width(), (8 + 300) * zoom / 100, 2);
    EXPECT_NEAR(forma.ClientWidth(), (8 + 300 + 13) * zoom / 100, 2);
    EXPECT_NEAR(forma.ClientHeight(), (8 + 100 + 8 + 22 + 8) * zoom / 100, 2);
    EXPECT_EQ(forma.btnAceptar->Top(), forma.btnGuardar->Top());
    ProcesarEventos();
    Capturar(forma, QStringLiteral("Detalles%1").arg(zoom));
    forma.btnGuardar->click();
    guardada = forma.FVengoDeGuardar;
    forma.btnAceptar->click();
  };
  MostrarDetalles(nullptr);
  EXPECT_TRUE(guardada);
  // Fields are joined by two blanks and rows end in CRLF, then come an empty line and the footer
  // with its count.
  EXPECT_EQ(Contenido(Ruta("rechazos.txt")), "A  1\r\nB  2\r\n\r\n2 rechazos\r\n");
  // Saving walks the query to its end and re-enables its controls.
  EXPECT_TRUE(consulta.Eof());  // left on its last record
  EXPECT_FALSE(consulta.ControlsDisabled());

  // A window that has saved stays, hidden, with its owner; one that has not is freed.
  TForm dueño(nullptr);
  elecciones = {Ruta("otra")};
  ventanas = [&](QWidget& AVentana) {
    auto& forma = dynamic_cast<TDetallesForm&>(AVentana);
    // Only the first showing saves, because it consumes the one queued name.
    if (!elecciones.isEmpty()) forma.btnGuardar->click();
    forma.btnAceptar->click();
  };
  MostrarDetalles(&dueño);
  MostrarDetalles(&dueño);
  // The window that saved stays owned and hidden; the second one was freed.
  ASSERT_EQ(dueño.ComponentCount(), 1);
  auto* quedada = dynamic_cast<TDetallesForm*>(dueño.Components(0));
  ASSERT_NE(quedada, nullptr);
  EXPECT_FALSE(quedada->isVisible());
}

TEST_F(DetallesRejilla, ConfGridNamesTheColumnsOnlyInWholeTriples) {
  const struct {
    const char* conf;
    QStringList titulos;
    int anchoClave;
  } casos[] = {
      {"", {"CLAVE", "NUM"}, 5},
      {"NUM;12;Número;CLAVE;4;Clave", {"Clave", "Número"}, 4},
      {"NUM;12;Número;CLAVE;4", {"CLAVE", "NUM"}, 5},  // five items: nothing changes
  };
  for (const auto& c : casos) {
    // Reopening restores the field titles and widths a previous case changed.
    consulta.Close();
    consulta.Open();  // the fields as the query gives them
    DetalleMensaje.ConfGrid = c.conf;
    QStringList titulos;
    ventanas = [&](QWidget& AVentana) {
      auto& forma = dynamic_cast<TDetallesForm&>(AVentana);
      for (int i = 0; i < forma.grdDetalles->DataColumnCount(); ++i)
        titulos << forma.grdDetalles->model()->headerData(i, Qt::Horizontal).toString();
      forma.btnAceptar->click();
    };
    MostrarDetalles(nullptr);
    EXPECT_EQ(titulos, c.titulos) << c.conf;
    // CLAVE's width is 5 by default and 4 when a triple sets it.
    EXPECT_EQ(consulta.FieldByName("CLAVE").DisplayWidth(), c.anchoClave) << c.conf;
  }

  // A width that is no integer, or a field that is not there, ends the opening; the controls are enabled.
  for (const char* conf : {"NUM;ancho;Número", "OTRO;4;Otro"}) {
    DetalleMensaje.ConfGrid = conf;
    bool mostrada = false;
    ventanas = [&](QWidget&) { mostrada = true; };
    // A bad width or an unknown field throws before any window is shown, and the query's controls
    // end enabled again.
    EXPECT_ANY_THROW(MostrarDetalles(nullptr)) << conf;
    EXPECT_FALSE(mostrada);
    EXPECT_FALSE(consulta.ControlsDisabled());
  }
}

TEST_F(DetallesRejilla, TheDetailsButtonOfAMessageDialogOpensTheWindowOfTheRecord) {
  QStringList abiertas;
  OnModalShown = [&](QWidget& AVentana) {
    if (auto* dialogo = dynamic_cast<TMessageForm*>(&AVentana)) {
      // Details opens the window for DetalleMensaje: the grid window while a Dataset is set, the
      // memo window once it is cleared and Footer holds the text.
      dialogo->findChild<TButton*>("Details")->click();
      EXPECT_TRUE(dialogo->isVisible());  // Details does not close it
      dialogo->findChild<TButton*>("OK")->click();
      return;
    }
    abiertas << AVentana.metaObject()->className();
    // The opened window is closed so control returns to the message dialog, where OK is then
    // clicked.
    dynamic_cast<TForm&>(AVentana).Close();
  };
  const TBotonesDialogo botones{bdOK, bdDetails};
  MostrarMensaje(nullptr, "Hubo rechazos.", mtWarning, "Prueba", botones, bdOK, bdOK, 0);
  DetalleMensaje.Dataset = nullptr;
  DetalleMensaje.Footer = "el texto";
  MostrarMensaje(nullptr, "Hubo rechazos.", mtWarning, "Prueba", botones, bdOK, bdOK, 0);
  EXPECT_EQ(abiertas, (QStringList{"TDetallesForm", "TDetallesMemoForm"}));
}

}  // namespace
