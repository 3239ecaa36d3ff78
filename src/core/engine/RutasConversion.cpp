/*
 * Derives every path of one database's conversion from the data folder and its name; for Config,
 * each folder used gets a System subfolder, while Datos stays the data folder itself.
 */
#include "core/engine/RutasConversion.h"

#include "platform/os/Paths.h"

TRutasConversion::TRutasConversion(const QString& ARutaConexion, const QString& ANombreBD, bool AEsConfig)
    : Nombre(ANombreBD),
      EsConfig(AEsConfig),
      Datos(ARutaConexion),
      Archivo(ANombreBD + QStringLiteral(".fdb")),
      NombreRegistro(ANombreBD + ExtensionRegistro) {
  // With data folder "/datos" and name "Config": Origen "/datos/System/Config.fdb", CarpetaArchivo
  // "/datos/ArchivarBDAnterior2019/System", Respaldo
  // "/datos/Respaldos/System/Config_MIGRACION_2019.fbk".
  const auto en = [AEsConfig](const QString& ACarpeta) {
    return AEsConfig ? JoinPath(ACarpeta, QStringLiteral("System")) : ACarpeta;
  };
  LaBase = AEsConfig ? QStringLiteral("la base de datos Config") : QStringLiteral("la empresa ") + ANombreBD;
  Origen = JoinPath(en(ARutaConexion), Archivo);
  CarpetaArchivo = en(JoinPath(ARutaConexion, QStringLiteral("ArchivarBDAnterior2019")));
  Archivada = JoinPath(CarpetaArchivo, Archivo);
  Registro = JoinPath(CarpetaArchivo, NombreRegistro);
  Respaldo = JoinPath(en(JoinPath(ARutaConexion, QStringLiteral("Respaldos"))),
                      ANombreBD + QStringLiteral("_MIGRACION_2019.fbk"));
}
