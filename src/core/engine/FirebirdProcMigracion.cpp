/*
 * Converts one database, writes the archive's note and finishes stopped conversions. MigrarBD
 * leaves every step to a TConversionBD built on this engine. CompletarConversionesPendientes takes
 * each pending conversion of the data folder in turn and finishes it through
 * CompletarCambioPendiente. EscribirLeame writes the note of the archive folder.
 */
#include "core/engine/CambioBD.h"
#include "core/engine/ConversionBD.h"
#include "core/engine/FirebirdProc.h"
#include "core/engine/RutasConversion.h"
#include "platform/os/FileAccess.h"
#include "platform/os/FolderHandle.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/TextFile.h"

void TqovFirebirdProc::EscribirLeame(const FolderHandle& ACarpeta, const FileAccess& AAcceso) {
  const QString leame = QStringLiteral("leame.txt");
  // A note already in the folder is kept, so a folder that takes several archived databases gets
  // the note only once.
  if (ACarpeta.RegularFile(leame)) return;
  WriteNewFile(
      ACarpeta, leame,
      AnsiText({QStringLiteral("Las bases de datos contenidas en esta carpeta son una copia de las bases de datos"),
                QStringLiteral("que se tenían originalmente en su directorio de datos antes de ejecutar el proceso"),
                QStringLiteral("de migración a Firebird 3.0."),
                QStringLiteral("En caso de que se desee revertir el proceso de conversión se pueden tomar estas bases"),
                QStringLiteral(
                    "de datos y copiarlas al directorio de datos (Ejemplo: c:\\Tarvolin datos). Al hacer esto se"),
                QStringLiteral("podrá volver a usar su versión previa de Tarvolin.")},
               QStringLiteral("\r\n")),
      AAcceso);
}

void TqovFirebirdProc::MigrarBD(IqovFirebirdProcCaller& ACaller, const QString& ARutaConexion, const QString& ANombreBD,
                                const QString& ADBUser, const QString& ADBPass, const QString& ARutaGBakActual,
                                const QString& AServer, bool AEsConfig) {
  // The conversion object lives only for this call, and whatever Convertir raises reaches
  // MigrarBD's caller.
  TConversionBD(*this, ACaller, ARutaConexion, ANombreBD, AEsConfig, {AServer, ADBUser, ADBPass}, ARutaGBakActual)
      .Convertir();
}

void TqovFirebirdProc::CompletarConversionesPendientes(IqovFirebirdProcCaller& ACaller, const QString& ARutaConexion) {
  // What one database left does not keep the others from being finished. A failure that does not name its
  // database is told under its name.
  for (const TRutasConversion& rutas : ConversionesPendientes(ARutaConexion, ACaller)) {
    // Each database has its own try, so one failure is logged and the loop goes on with the next
    // pending conversion.
    try {
      CompletarCambioPendiente(ACaller, rutas);
    } catch (const Exception& e) {
      // A message that already holds rutas.LaBase is logged as it is. Any other message gets a
      // lead line that names the database.
      ACaller.Log(e.Message().contains(rutas.LaBase)
                      ? e.Message()
                      : QStringLiteral("Una conversión anterior de ") + rutas.LaBase +
                            QStringLiteral(" se interrumpió y no fue posible terminarla ni deshacerla:\n\r") +
                            e.Message());
    }
  }
}
