#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "controls/dialogs/ArchivoDetallesQov.h"
#include "controls/dialogs/DetallesMemoForm.h"
#include "controls/icons/ManejadorImagenesQov.h"
#include "controls/inicio/InicioControlesQov.h"
#include "core/dataaccess/ParametrosCapturaQov.h"
#include "core/settings/ConexionesQov.h"
#include "fixtures/AplicacionDePrueba.h"
#include "fixtures/CarpetaConFallas.h"
#include "fixtures/CarpetasAjustes.h"
#include "fixtures/ImprimirQt.h"
#include "platform/forms/Button.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ModalSeam.h"
#include "platform/forms/Picture.h"
#include "platform/rtl/TextFile.h"

namespace {

// The room a full disk has left: less than any writer's second version.
constexpr qint64 Libres = 4096;

// The text of a writer's version: a short first one, and a second one five times the room left.
QString Texto(int AVersion) {
  return QStringLiteral("versión %1 ").arg(AVersion).repeated(AVersion == 0 ? 4 : 2 * Libres);
}

// A PNG that does not compress: 2 x 2 pixels in the first version, 100 x 100 in the second.
QByteArray Png(int AVersion) {
  const int lado = AVersion == 0 ? 2 : 100;
  QImage imagen(lado, lado, QImage::Format_RGB32);
  QRandomGenerator azar(7);
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) imagen.setPixel(x, y, azar.generate());
  QByteArray datos;
  QBuffer flujo(&datos);
  flujo.open(QIODevice::WriteOnly);
  imagen.save(&flujo, "png");
  return datos;
}

QStringList Nombres(const QString& ACarpeta) {
  return QDir(ACarpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The message of the failure; empty when there is none.
QString Falla(const std::function<void()>& AAccion) {
  try {
    AAccion();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// Every writer that replaces a file, with settings folders of the test's own (the profiles' file among them)
// and the control library started; the save dialog chooses ADetalles and a question is answered Yes.
class ReemplazoDeArchivos : public CarpetasAjustes {
 protected:
  ReemplazoDeArchivos() {
    AplicacionDePrueba();
    InicializarControlesQov();
  }
  void SetUp() override {
    CarpetasAjustes::SetUp();
    OnExecuteFileDialog = [this](TOpenDialog& ADialogo) {
      ADialogo.FileName = Detalles();
      return true;
    };
    OnModalShown = [](QWidget& AVentana) { AVentana.findChild<TButton*>(QStringLiteral("Yes"))->click(); };
  }
  void TearDown() override {
    OnExecuteFileDialog = nullptr;
    OnModalShown = nullptr;
    CarpetasAjustes::TearDown();
  }

  QString Escritos() const { return FCarpeta.filePath(QStringLiteral("escritos")); }
  QString Detalles() const { return Escritos() + QStringLiteral("/rechazos.txt"); }

 private:
  QTemporaryDir FCarpeta;
};

// A buffered write that fits fails only at its flush: the full disk fails a writer at its last write, where a
// helper such as QFile or QSaveFile may report success all the same.
void ComprobarQueFallaAlFinal(const QString& ACarpeta) {
  QFile prueba(ACarpeta + QStringLiteral("/prueba"));
  ASSERT_TRUE(prueba.open(QIODevice::WriteOnly));
  const QByteArray datos(Libres + 100, 'p');
  EXPECT_EQ(prueba.write(datos), datos.size());
  EXPECT_FALSE(prueba.flush());
  prueba.close();
  QFile::remove(prueba.fileName());
}

TEST_F(ReemplazoDeArchivos, EveryWriterKeepsTheOldFileByteForByteAndSaysWhyOnAFullDiskOrInAClosedFolder) {
  const struct {
    const char* escritor;
    QString archivo;
    // Writes the version; raises the writer's error when it fails.
    std::function<void(int AVersion)> escribir;
  } escritores[] = {
      {"details export", Detalles(),
       [](int AVersion) {
         TDetallesMemoForm forma(nullptr);
         TArchivoDetallesQov& archivo = forma.Archivo();
         ASSERT_TRUE(archivo.Guardar(forma, *forma.sdImprimirEnArchivo, [&] { archivo.WriteLine(Texto(AVersion)); }));
       }},
      {"parameter list", Escritos() + QStringLiteral("/parametros.txt"),
       [this](int AVersion) {
         TqovParametrosCaptura parametros;
         parametros.SetParamValue(QStringLiteral("Texto"), Texto(AVersion), {});
         QString mensaje;
         EXPECT_TRUE(parametros.SaveToFile(Escritos() + QStringLiteral("/parametros.txt"), mensaje));
       }},
      {"text lines", Escritos() + QStringLiteral("/lineas.txt"),
       [this](int AVersion) { SaveAnsiLines(Escritos() + QStringLiteral("/lineas.txt"), {Texto(AVersion)}); }},
      {"picture", Escritos() + QStringLiteral("/imagen.png"),
       [this](int AVersion) {
         const QString ruta = Escritos() + QStringLiteral("/imagen.png");
         QByteArray datos = Png(AVersion);
         QBuffer flujo(&datos);
         flujo.open(QIODevice::ReadOnly);
         // The image handler reports a failure as false; the picture it saves through gives the reason.
         if (TqovManejadorImagenes::SaveToFile(flujo, ruta)) return;
         TWICImage imagen;
         flujo.seek(0);
         imagen.LoadFromStream(flujo);
         imagen.SaveToFile(ruta);
         ADD_FAILURE() << "the handler failed where the picture saves";
       }},
      {"settings store", ArchivoComun(),
       [](int AVersion) {
         TqovConexiones conexiones;
         QStringList nombres;
         conexiones.GetNames(nombres);
         conexiones.Delete(QStringLiteral("Perfil"));
         conexiones.Add(QStringLiteral("Perfil"), taLocal, {}, prTCP,
                        QLatin1Char('/') + Texto(AVersion) + QLatin1Char('/'));
         conexiones.Save();
       }},
  };
  bool montada = false;
  for (const bool montar : {true, false}) {
    for (const auto& e : escritores) {
      for (const bool lleno : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                         .arg(QLatin1String(e.escritor),
                              lleno ? QStringLiteral("full disk") : QStringLiteral("closed folder"),
                              montar ? QStringLiteral("tmpfs") : QStringLiteral("fallback"))
                         .toStdString());
        const QString carpeta = QFileInfo(e.archivo).path();
        CarpetaConFallas fallas(carpeta, montar);
        if (montar && !fallas.Montada()) continue;
        montada = montada || montar;
        ASSERT_NO_THROW(e.escribir(0));
        const QByteArray antes = Leer(e.archivo);
        if (lleno) {
          fallas.Llenar(Libres);
          ComprobarQueFallaAlFinal(carpeta);
        } else {
          fallas.Cerrar();
        }
        const QStringList nombres = Nombres(carpeta);
        const QString falla = Falla([&] { e.escribir(1); });
        EXPECT_TRUE(falla.contains(QRegularExpression(lleno ? "No space left on device|File too large"
                                                            : "Read-only file system|Operation not permitted|"
                                                              "Permission denied")))
            << falla.toStdString();
        EXPECT_EQ(Nombres(carpeta), nombres);
        EXPECT_EQ(Leer(e.archivo), antes);
        // With room again the same write goes through.
        fallas.Liberar();
        ASSERT_NO_THROW(e.escribir(1));
        EXPECT_NE(Leer(e.archivo), antes);
      }
    }
  }
  if (!montada) RecordProperty("tmpfs", "mounting is not allowed here: only the fallback ran");
}

}  // namespace
