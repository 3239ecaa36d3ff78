#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QProxyStyle>
#include <QTest>
#include <optional>

#include "controls/AplicacionControles.h"
#include "controls/calculator/CalculadoraForm.h"
#include "controls/edits/DBEditCalcQov.h"
#include "controls/edits/FormaDeEdicion.h"
#include "controls/grids/DBGridQov.h"
#include "controls/icons/ImgLstQov.h"
#include "controls/menus/EditPopupMenuQov.h"
#include "fixtures/Captura.h"
#include "fixtures/ImprimirQt.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExternalProgram.h"
#include "platform/forms/Form.h"
#include "platform/forms/ModalSeam.h"
#include "platform/grids/DBGrid.h"
#include "platform/rtl/FormatSettings.h"

// Parents of the platform's family that the edit asks for by class name: a data inspector (a grid of that
// family too) and a descendant of it, and a grid of the platform that is not its data-aware grid.
class TwwDataInspector : public QWidget {
  Q_OBJECT
  Q_CLASSINFO("PlatformClasses", "TCustomGrid")
};
class TInspectorPropio : public TwwDataInspector {
  Q_OBJECT
};
class TRejillaDeTextos : public QWidget {
  Q_OBJECT
  Q_CLASSINFO("PlatformClasses", "TCustomGrid")
};

namespace {

// The form with an edit with a calculator button, bound (Enlazar) to a real field of a table in memory.
// The calculator is answered by the keys of Respuesta and Enter twice ("" closes it with Esc).
class EdicionConCalculadora : public FormaDeEdicion<TqovDBEditCalc> {
 protected:
  EdicionConCalculadora() {
    tabla.FieldDefs() = {{"IMPORTE", ftFloat, 0}, {"TEXTO", ftString, 20}};
    tabla.Open();
    tabla.Append();
    tabla.Post();
    fuente.SetDataSet(&tabla);
    edicion->SetBounds(0, 0, 121, 21);
    Mostrar();
    OnModalShown = [this](QWidget& AVentana) {
      auto& calculadora = dynamic_cast<TCalculadoraForm&>(AVentana);
      abierta = calculadora.Calculadora().Operacion();
      if (Respuesta.isEmpty()) return QTest::keyClick(&calculadora, Qt::Key_Escape);
      // Enter shows the result, a second Enter accepts it.
      QTest::keyClicks(&calculadora, Respuesta);
      QTest::keyClick(&calculadora, Qt::Key_Return);
      QTest::keyClick(&calculadora, Qt::Key_Return);
    };
  }
  ~EdicionConCalculadora() override { OnModalShown = nullptr; }

  void Enlazar() {
    edicion->SetDataSource(&fuente);
    edicion->SetDataField(QStringLiteral("IMPORTE"));
  }

  TDataSet tabla;
  TDataSource fuente;
  QString Respuesta;
  std::optional<TEnumOp> abierta;  // the operation pending when the calculator opened
};

struct CasoTecla {
  const char* Texto;
  int SelStart, SelLength;
  Qt::Key Tecla;
  Qt::KeyboardModifiers Modificadores;
  bool Abre;
  TEnumOp Operacion;
  const char* Resultado;  // the edit's text after the calculator answered "2", or the key
};

TEST_F(EdicionConCalculadora, OperatorKeysAfterANumberOpenTheCalculatorWithTheirOperation) {
  const CasoTecla casos[] = {
      {"12.5", 4, 0, Qt::Key_Plus, Qt::NoModifier, true, opSuma, "14.5"},
      {"12.5", 4, 0, Qt::Key_Asterisk, Qt::NoModifier, true, opMult, "25"},
      {"12", 2, 0, Qt::Key_Slash, Qt::NoModifier, true, opDiv, "6"},
      {"45", 2, 0, Qt::Key_Minus, Qt::NoModifier, true, opResta, "43"},
      {"1,234.5", 7, 0, Qt::Key_Plus, Qt::NoModifier, true, opSuma, "1236.5"},
      {"", 0, 0, Qt::Key_Plus, Qt::NoModifier, false, opSinOperacion, "+"},
      {"-", 1, 0, Qt::Key_Plus, Qt::NoModifier, false, opSinOperacion, "-+"},
      {"45", 0, 0, Qt::Key_Minus, Qt::NoModifier, false, opSinOperacion, "-45"},
      {"45", 0, 2, Qt::Key_Minus, Qt::NoModifier, false, opSinOperacion, "-"},
      {"45", 2, 0, Qt::Key_F4, Qt::NoModifier, true, opSinOperacion, "2"},
      {"45", 2, 0, Qt::Key_Down, Qt::AltModifier, true, opSinOperacion, "2"},
      {"45", 2, 0, Qt::Key_F4, Qt::ShiftModifier, false, opSinOperacion, "45"},
      {"45", 2, 0, Qt::Key_F4, Qt::ControlModifier, false, opSinOperacion, "45"},
      {"45", 2, 0, Qt::Key_F4, Qt::AltModifier, false, opSinOperacion, "45"},
      {"45", 2, 0, Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier, true, opSinOperacion, "2"},
      {"45", 2, 0, Qt::Key_Down, Qt::AltModifier | Qt::ControlModifier, true, opSinOperacion, "2"},
      {"45", 2, 0, Qt::Key_Down, Qt::NoModifier, false, opSinOperacion, "45"},
      {"-45", 0, 0, Qt::Key_Minus, Qt::NoModifier, true, opResta, "-47"},
  };
  Respuesta = QStringLiteral("2");
  for (const CasoTecla& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.Texto << " " << caso.Tecla << " " << caso.Modificadores);
    edicion->SetText(QString::fromUtf8(caso.Texto));
    edicion->setFocus();
    edicion->SetSelStart(caso.SelStart);
    edicion->SetSelLength(caso.SelLength);
    abierta.reset();
    QTest::keyClick(edicion, caso.Tecla, caso.Modificadores);
    ASSERT_EQ(abierta.has_value(), caso.Abre);
    if (caso.Abre) {
      EXPECT_EQ(*abierta, caso.Operacion);
    }
    EXPECT_EQ(edicion->Text(), QString::fromUtf8(caso.Resultado));
  }
}

TEST_F(EdicionConCalculadora, TheResultIsWrittenOnlyWhenAcceptedAndWhereTheEditMayChange) {
  struct Caso {
    const char* Nombre;
    const char* Texto;
    const char* Respuesta;
    bool SoloLectura, NoEditable;
    const char* Resultado;
  };
  // A cancelled calculator leaves the text as it was, never its number (nor 0 for a text that is none).
  const Caso casos[] = {
      {"accepted", "1234.50", "+1", false, false, "1235.5"},
      {"accepted with separators", "1,234.50", "+1", false, false, "1235.5"},
      {"accepted on no number", "abc", "+1", false, false, "1"},
      {"cancelled", "1234.50", "", false, false, "1234.50"},
      {"cancelled with separators", "1,234.50", "", false, false, "1,234.50"},
      {"cancelled on no number", "abc", "", false, false, "abc"},
      {"read-only", "1,234.50", "+1", true, false, "1,234.50"},
      {"not editable", "1,234.50", "+1", false, true, "1,234.50"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nombre);
    edicion->SetNoEditable(caso.NoEditable);
    edicion->SetReadOnly(caso.SoloLectura || caso.NoEditable);
    edicion->SetText(QString::fromUtf8(caso.Texto));
    Respuesta = QString::fromUtf8(caso.Respuesta);
    edicion->BtnClick(nullptr);
    EXPECT_EQ(edicion->Text(), QString::fromUtf8(caso.Resultado));
  }
}

TEST_F(EdicionConCalculadora, BoundTheResultReachesTheFieldOnlyWhileTheRecordCanBeEdited) {
  Enlazar();
  tabla.Edit();
  tabla.FieldByName("IMPORTE").SetAsFloat(10);
  tabla.Post();
  Respuesta = QStringLiteral("*3");
  edicion->BtnClick(nullptr);
  EXPECT_EQ(tabla.State(), dsEdit);
  tabla.Post();
  EXPECT_EQ(tabla.RowValue(0, 0).toDouble(), 30);

  // Without AutoEdit the record stays in browse state and the edit keeps showing its field.
  fuente.SetAutoEdit(false);
  edicion->BtnClick(nullptr);
  EXPECT_EQ(tabla.State(), dsBrowse);
  EXPECT_EQ(edicion->Text(), QStringLiteral("30"));
}

// Where the edit stands: on the form, or in a parent that the edit asks for by class name.
enum TPadre { enForma, enRejilla, enRejillaDeLaLibreria, enRejillaDeTextos, enInspector, enInspectorPropio };

TEST_F(EdicionConCalculadora, TheButtonAndTheTextKeepTheirPlacesForTheBorderAndTheParent) {
  TDBGrid rejilla(&forma);
  TqovDBGrid rejillaLibreria(&forma);
  TRejillaDeTextos rejillaTextos;
  TwwDataInspector inspector;
  TInspectorPropio inspectorPropio;
  QWidget* const padres[] = {&forma,         rejilla.viewport(), rejillaLibreria.viewport(),
                             &rejillaTextos, &inspector,         &inspectorPropio};
  struct Caso {
    const char* Nombre;
    bool Borde;
    TPadre Padre;
    bool Boton;
    // In the client area's terms (inside the 2-pixel 3-D border) of the edit of 121 x 21 with a 20-pixel
    // button: the container and the button in it, and the text's rectangle.
    QRect Contenedor, BotonEnContenedor, Texto;
  };
  const Caso casos[] = {
      {"border", true, enForma, true, {97, 0, 20, 17}, {0, 0, 20, 17}, {0, 0, 96, 18}},
      {"border, hidden button", true, enForma, false, {97, 0, 20, 17}, {0, 0, 20, 17}, {0, 0, 107, 18}},
      {"border, in a grid", true, enRejilla, true, {97, 0, 20, 17}, {0, 0, 20, 17}, {0, 0, 96, 18}},
      {"no border", false, enForma, true, {101, 0, 20, 21}, {0, -2, 20, 22}, {1, 1, 99, 21}},
      {"no border, hidden button", false, enForma, false, {101, 0, 20, 21}, {0, -2, 20, 22}, {1, 1, 110, 21}},
      {"no border, in the data-aware grid", false, enRejilla, true, {101, 0, 20, 21}, {0, -2, 20, 22}, {2, 1, 98, 21}},
      {"no border, in a library grid",
       false,
       enRejillaDeLaLibreria,
       true,
       {101, 0, 20, 21},
       {0, -2, 20, 22},
       {2, 1, 98, 21}},
      {"no border, in another grid", false, enRejillaDeTextos, true, {101, 0, 20, 21}, {0, -2, 20, 22}, {2, 2, 98, 20}},
      {"no border, in a data inspector", false, enInspector, true, {101, 0, 20, 21}, {0, -2, 20, 22}, {1, 1, 99, 21}},
      {"no border, in a descendant of the data inspector",
       false,
       enInspectorPropio,
       true,
       {101, 0, 20, 21},
       {0, -2, 20, 22},
       {1, 1, 99, 21}},
  };
  edicion->SetButtonWidth(20);
  edicion->SetText(QStringLiteral("1234.5"));
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nombre);
    edicion->SetParent(padres[caso.Padre]);
    edicion->SetBounds(0, 0, 121, 21);
    edicion->SetBorderStyle(caso.Borde ? bsSingle : bsNone);
    edicion->SetShowButton(caso.Boton);
    const int borde = caso.Borde ? 2 : 0;
    EXPECT_EQ(edicion->BtnControl().BoundsRect().translated(-borde, -borde), caso.Contenedor);
    EXPECT_EQ(edicion->Button().BoundsRect(), caso.BotonEnContenedor);
    EXPECT_EQ(edicion->EditRect(), caso.Texto);
    EXPECT_EQ(edicion->BtnControl().Visible(), caso.Boton);
    Capturar(*edicion, QStringLiteral("EditCalc ") + QString::fromUtf8(caso.Nombre));
    edicion->SetShowButton(true);
  }

  // On a bordered 3-D edit a 30-pixel button stands at the edit's width - 34, also once the edit is wider.
  edicion->SetParent(&forma);
  edicion->SetBorderStyle(bsSingle);
  edicion->SetButtonWidth(30);
  EXPECT_EQ(edicion->BtnControl().Width(), 30);
  EXPECT_EQ(edicion->BtnControl().Left() - 2, edicion->Width() - 34);
  edicion->SetWidth(200);
  EXPECT_EQ(edicion->BtnControl().Left() - 2, 166);
  EXPECT_EQ(edicion->EditRect().right() + 1, 165);
}

// The style with scroll-bar arrows of a given width.
class EstiloDeBarras : public QProxyStyle {
 public:
  explicit EstiloDeBarras(int AAncho) : FAncho(AAncho) {}
  int pixelMetric(PixelMetric AMetrica, const QStyleOption* AOpcion, const QWidget* AWidget) const override {
    return AMetrica == PM_ScrollBarExtent ? FAncho : QProxyStyle::pixelMetric(AMetrica, AOpcion, AWidget);
  }

 private:
  int FAncho;
};

TEST_F(EdicionConCalculadora, TheAutomaticButtonWidthFollowsTheScrollBarArrowsWhenTheEditIsLoaded) {
  EstiloDeBarras anchas(20), estrechas(10);
  const auto contenedor = [&] { return edicion->BtnControl().BoundsRect().translated(-2, -2); };
  // The width is taken when the edit is created and when it is loaded; the container follows the button.
  edicion->setStyle(&anchas);
  edicion->Loaded();
  EXPECT_EQ(edicion->Button().Width(), 20);
  EXPECT_EQ(contenedor(), QRect(97, 0, 20, 17));
  EXPECT_EQ(edicion->EditRect(), QRect(0, 0, 96, 18));
  edicion->setStyle(&estrechas);
  EXPECT_EQ(edicion->Button().Width(), 20);
  edicion->Loaded();
  EXPECT_EQ(edicion->Button().Width(), 15);
  EXPECT_EQ(contenedor(), QRect(102, 0, 15, 17));

  // A width of its own stays; 0 is the automatic width again.
  edicion->SetButtonWidth(25);
  edicion->setStyle(&anchas);
  edicion->Loaded();
  EXPECT_EQ(edicion->Button().Width(), 25);
  edicion->SetButtonWidth(0);
  EXPECT_EQ(edicion->Button().Width(), 20);
  EXPECT_EQ(contenedor(), QRect(97, 0, 20, 17));
  edicion->setStyle(nullptr);
}

TEST_F(EdicionConCalculadora, TheEditMenusCalculatorItemOpensTheLibrarysCalculatorOnThisEdit) {
  int programas = 0;
  OnStartProgram = [&](const QString&, const QStringList&, const QString&, bool) { return ++programas > 0; };
  auto* menu = new TqovEditPopupMenu(&forma);
  edicion->SetPopupMenu(menu);
  edicion->SetText(QStringLiteral("7"));
  Respuesta = QStringLiteral("+1");
  menu->PopupFor(edicion, edicion->mapToGlobal(QPoint(2, 2)));
  menu->hide();
  for (int i = 0; i < menu->Count(); ++i)
    if (menu->Items(i)->Caption() == QStringLiteral("Ca&lculadora")) menu->Items(i)->trigger();
  OnStartProgram = nullptr;
  EXPECT_TRUE(abierta.has_value());
  EXPECT_EQ(edicion->Text(), QStringLiteral("8"));
  EXPECT_EQ(programas, 0);
}

// What a face of the button shows: the calculator's glyph, three dots or a drop-down arrow.
enum TContenido { cnCalculadora, cnPuntos, cnFlecha, cnOtro };
// The ground around what it shows: the button's panel, or the edit's own ground (a flat button). A glyph
// covers the whole inside of the button: its ground is not looked at.
enum TFondo { fnPanel, fnSuelo, fnCubierto };

// The glyph appears whole in the inside of the face (its 2-pixel edge left out), near the middle.
bool MuestraGlifo(const QImage& ACara, const QImage& AGlifo) {
  const QRect dentro = ACara.rect().adjusted(2, 2, -2, -2);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint origen((ACara.width() - AGlifo.width()) / 2 + dx, (ACara.height() - AGlifo.height()) / 2 + dy);
      int iguales = 0, distintos = 0;
      for (int y = 0; y < AGlifo.height(); ++y)
        for (int x = 0; x < AGlifo.width(); ++x) {
          const QPoint p = origen + QPoint(x, y);
          if (qAlpha(AGlifo.pixel(x, y)) < 255 || !dentro.contains(p)) continue;
          (ACara.pixel(p) == AGlifo.pixel(x, y) ? iguales : distintos)++;
        }
      if (distintos == 0 && iguales > 60) return true;
    }
  return false;
}

// The pixels of that colour, by row: the first and last column of each row that has any, and how many.
struct TFila {
  int Primera, Ultima, Cuantos;
};
QList<TFila> FilasDe(const QImage& ACara, const std::function<bool(QRgb)>& AEs) {
  QList<TFila> filas;
  for (int y = 2; y < ACara.height() - 2; ++y) {
    TFila fila{-1, -1, 0};
    for (int x = 2; x < ACara.width() - 2; ++x)
      if (AEs(ACara.pixel(x, y))) {
        if (fila.Primera < 0) fila.Primera = x;
        fila.Ultima = x;
        ++fila.Cuantos;
      }
    if (fila.Cuantos > 0) filas << fila;
  }
  return filas;
}

TContenido Contenido(const QImage& ACara, const QImage& AGlifo, QRgb ATextoBoton) {
  if (MuestraGlifo(ACara, AGlifo)) return cnCalculadora;
  // Three square dots of 2 pixels, 2 apart, on two rows.
  const QList<TFila> puntos = FilasDe(ACara, [&](QRgb c) { return c == ATextoBoton; });
  if (puntos.size() == 2 && puntos[0].Cuantos == 6 && puntos[1].Cuantos == 6 &&
      puntos[0].Ultima - puntos[0].Primera == 9 && puntos[1].Primera == puntos[0].Primera)
    return cnPuntos;
  // A triangle pointing down: dark rows, each one solid and narrower than the one above, around one middle.
  const QList<TFila> flecha = FilasDe(ACara, [](QRgb c) { return qGray(c) < 128; });
  bool triangulo = flecha.size() >= 3;
  for (int i = 0; triangulo && i < flecha.size(); ++i) {
    triangulo = flecha[i].Ultima - flecha[i].Primera + 1 == flecha[i].Cuantos;
    if (i > 0)
      triangulo = triangulo && flecha[i].Cuantos < flecha[i - 1].Cuantos &&
                  flecha[i].Primera + flecha[i].Ultima == flecha[0].Primera + flecha[0].Ultima;
  }
  return triangulo ? cnFlecha : cnOtro;
}

// A raised edge around the face: light on the top and left, dark on the bottom and right.
bool BordeRealzado(const QImage& ACara, const QPalette& APaleta) {
  const QRgb claro = APaleta.color(QPalette::Light).rgb(), oscuro = APaleta.color(QPalette::Dark).rgb();
  const int w = ACara.width(), h = ACara.height();
  for (int y = 0; y < h; ++y)
    if (ACara.pixel(w - 1, y) != oscuro || (y < h - 1 && ACara.pixel(0, y) != claro)) return false;
  for (int x = 0; x < w; ++x)
    if (ACara.pixel(x, h - 1) != oscuro || (x < w - 1 && ACara.pixel(x, 0) != claro)) return false;
  return true;
}

bool SinBorde(const QImage& ACara, const QPalette& APaleta) {
  for (int y = 0; y < ACara.height(); ++y)
    if (ACara.pixel(ACara.width() - 1, y) == APaleta.color(QPalette::Dark).rgb()) return false;
  return true;
}

TEST_F(EdicionConCalculadora, EachButtonFaceIsTheOneItsStyleEffectsFocusMouseAndParentCallFor) {
  TDBGrid rejilla(&forma);
  rejilla.SetBounds(0, 60, 200, 80);
  rejilla.SetParent(&forma);
  edicion->SetText(QStringLiteral("1,234.50"));
  const QImage glifo = TqovImgLst16(nullptr).Image(254).convertToFormat(QImage::Format_ARGB32);
  const QPalette paleta = edicion->Button().palette();
  const QRgb textoBoton = paleta.color(QPalette::ButtonText).rgb();
  struct Cara {
    const char* Nombre;
    TwwComboButtonStyle Estilo;
    bool Plano, Transparente, Foco, Raton, EnRejilla;
    TContenido Contenido;
    TFondo Fondo;
    bool Borde;
  };
  // A glyph, or the face of the style only while the mouse is over it, the edit has the focus or stands in
  // the data-aware grid; the arrow style keeps the calculator's glyph but when flat or transparent. The edge
  // shows unless the effects are flat, and then too under the mouse, with the focus or in the grid.
  const Cara caras[] = {
      {"Calculadora", cbsCustom, false, false, false, false, false, cnCalculadora, fnCubierto, true},
      {"CalculadoraPlana", cbsCustom, true, false, false, false, false, cnCalculadora, fnCubierto, false},
      {"CalculadoraPlanaBajoElRaton", cbsCustom, true, false, false, true, false, cnCalculadora, fnCubierto, true},
      {"CalculadoraPlanaConFoco", cbsCustom, true, false, true, false, false, cnCalculadora, fnCubierto, true},
      {"Puntos", cbsEllipsis, false, false, false, false, false, cnPuntos, fnPanel, true},
      {"PuntosPlanos", cbsEllipsis, true, false, false, false, false, cnPuntos, fnSuelo, false},
      {"PuntosPlanosEnRejilla", cbsEllipsis, true, false, false, false, true, cnPuntos, fnSuelo, true},
      {"FlechaSinFoco", cbsDownArrow, false, false, false, false, false, cnCalculadora, fnCubierto, true},
      {"Flecha", cbsDownArrow, false, false, true, false, false, cnFlecha, fnPanel, true},
      {"FlechaEnRejilla", cbsDownArrow, false, false, false, false, true, cnFlecha, fnPanel, true},
      {"FlechaPlana", cbsDownArrow, true, false, false, false, false, cnFlecha, fnSuelo, false},
      {"FlechaTransparente", cbsDownArrow, false, true, false, false, false, cnFlecha, fnSuelo, true},
  };
  for (const Cara& cara : caras) {
    SCOPED_TRACE(cara.Nombre);
    edicion->SetParent(cara.EnRejilla ? rejilla.viewport() : static_cast<QWidget*>(&forma));
    edicion->SetButtonStyle(cara.Estilo);
    edicion->ButtonEffects().SetFlat(cara.Plano);
    edicion->ButtonEffects().SetTransparent(cara.Transparente);
    if (cara.Foco)
      edicion->setFocus();
    else
      otra->setFocus();
    if (cara.Raton) {
      QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
      QApplication::sendEvent(&edicion->Button(), &entrada);
    }
    Capturar(*edicion, QStringLiteral("EditCalc") + cara.Nombre);
    // The face as the edit shows it, over the ground of the container and the edit.
    const QRect boton(edicion->Button().mapTo(edicion, QPoint(0, 0)), edicion->Button().size());
    const QImage imagen = edicion->grab().toImage().copy(boton).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(edicion->MouseInButtonControl(), cara.Raton);
    EXPECT_EQ(Contenido(imagen, glifo, textoBoton), cara.Contenido);
    if (cara.Fondo != fnCubierto) {
      const QRgb fondo = imagen.pixel(2, 2);
      EXPECT_EQ(
          fondo,
          (cara.Fondo == fnPanel ? paleta.color(QPalette::Button) : edicion->palette().color(QPalette::Base)).rgb());
    }
    EXPECT_TRUE(cara.Borde ? BordeRealzado(imagen, paleta) : SinBorde(imagen, paleta));
    if (cara.Raton) {
      QEvent salida(QEvent::Leave);
      QApplication::sendEvent(&edicion->Button(), &salida);
      edicion->Button().grab();
      EXPECT_FALSE(edicion->MouseInButtonControl());
    }
  }
}

}  // namespace

#include "DBEditCalcQovTest.moc"
