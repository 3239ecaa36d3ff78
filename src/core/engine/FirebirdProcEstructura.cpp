#include <QLocale>

#include "core/engine/ExcepcionesConverBD.h"
#include "core/engine/FirebirdProc.h"
#include "core/engine/FirebirdProcReportes.h"
#include "core/util/CadenaConexion.h"
#include "platform/os/FileAccess.h"
#include "platform/os/Paths.h"
#include "platform/os/PrivateFolder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/TextFile.h"

namespace {

// The name under which the installed isql writes the metadata script in the check's own folder.
const QString ScriptExtraido = QStringLiteral("extraido.sql");

// A text for an SQL string literal.
QString LiteralSql(QString ATexto) {
  return QLatin1Char('\'') + ATexto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

void TqovFirebirdProc::ValidarEstructura(IqovFirebirdProcCaller& ACaller, const QString& ARutaBD,
                                         const QString& ANombreBD, const QString& ARutaGbak, const QString& ADBUser,
                                         const QString& ADBPass, const QString& AServer) {
  // The report and the script hold the database's metadata: they get its owner and mode.
  const FileAccess acceso = AccessFrom(ARutaBD);
  TArchivoLog reporte(BaseReporte(ANombreBD, QStringLiteral("VALIDAR_ESTRUCTURA")), QStringLiteral(".txt"), acceso);
  ACaller.Log(QStringLiteral("Ocurrió un error al restaurar el respaldo.\r\nValidando estructura de la empresa %1...")
                  .arg(ANombreBD));
  const QString errorExtraccion =
      QStringLiteral(
          "No fue posible validar la estructura de la base de datos: ocurrió un error al extraer sus "
          "metadatos con el isql del servidor instalado. Consulte el archivo '") +
      reporte.Nombre() + ColaConsulteLog;
  const QString errorEstructura =
      QStringLiteral("Se han detectado problemas al validar la estructura de la base de datos. Consulte el archivo '") +
      reporte.Nombre() + ColaConsulteLog;

  // The tools write into a folder of this check's own, new and closed to others, which goes when the check ends,
  // whatever its outcome: the extracted script, what they print, and the database that the replay creates. A fixed
  // name in a shared temporary folder could be a link that someone planted.
  const QString archivoBD = ExtractFileName(ARutaBD);
  const PrivateFolder trabajo(TempFolder(), QStringLiteral("QovTemporalConversion."));
  const QString bdTemporal =
      trabajo.FilePath(QStringLiteral("qov_val_") + QLocale().toLower(archivoBD).remove(QStringLiteral(".fdb")));
  const QString nombreScript =
      QString(archivoBD).remove(QStringLiteral(".fdb"), Qt::CaseInsensitive) + QStringLiteral("_metadata");
  // The installed isql lies beside its gbak: only the tool's own name changes, not a folder that holds the word.
  const qsizetype inicioNombre = ARutaGbak.lastIndexOf(QLatin1Char('/')) + 1;
  const QString isqlAnterior = ARutaGbak.left(inicioNombre) +
                               ARutaGbak.mid(inicioNombre).replace(QStringLiteral("gbak"), QStringLiteral("isql"));

  const CommandLine extraccion = CommandLine()
                                     .Opciones(QStringLiteral("-x -user "))
                                     .Valor(ADBUser)
                                     .Opciones(QStringLiteral(" -password "))
                                     .Valor(ADBPass)
                                     .Opciones(QStringLiteral(" -o "))
                                     .Citado(trabajo.FilePath(ScriptExtraido))
                                     .Opciones(QStringLiteral(" "))
                                     .Citado(CadenaConexion(AServer, ARutaBD));
  const QString salida = trabajo.FilePath(SalidaHerramienta);
  ProcessHandle proceso = 0;
  if (EjecutarProcesoYEsperar({isqlAnterior, extraccion.Argumentos(), {}, salida, true, acceso}, proceso) != 0) {
    reporte.Escribir(trabajo.Read(SalidaHerramienta));
    throw TqovExceptionGbak(errorExtraccion);
  }

  // The script gets a statement that creates the scratch database, after its first two lines. The script's
  // text stays in the 8-bit code page that the replay names (ISO8859_1); isql takes a file name in its
  // locale's encoding instead, which the tools are always given as UTF-8, so the scratch path is written so.
  QStringList lineas = AnsiLines(trabajo.Read(ScriptExtraido));
  InsertLine(
      lineas, 2,
      QStringLiteral("CREATE DATABASE %1 PAGE_SIZE 8192 DEFAULT CHARACTER SET NONE;").arg(LiteralSql(bdTemporal)));
  QByteArray texto;
  for (qsizetype i = 0; i < lineas.size(); ++i) texto += (i == 2 ? lineas[i].toUtf8() : lineas[i].toLatin1()) + '\n';
  // The operator finds the script in the log folder; the replay reads the check's own copy.
  TArchivoLog(nombreScript, QStringLiteral(".sql"), acceso).Escribir(texto);
  const QString script = trabajo.FilePath(nombreScript + QStringLiteral(".sql"));
  WriteNewFile(script, texto, OwnAccess());

  const CommandLine reproduccion = CommandLine()
                                       .Opciones(QStringLiteral("-i "))
                                       .Citado(script)
                                       .Opciones(QStringLiteral(" -ch ISO8859_1 -user "))
                                       .Valor(ADBUser)
                                       .Opciones(QStringLiteral(" -password "))
                                       .Valor(ADBPass);
  const int codigo =
      EjecutarProcesoYEsperar({FRutaIsqlFb3, reproduccion.Argumentos(), {}, salida, true, acceso}, proceso);
  reporte.Escribir(trabajo.Read(SalidaHerramienta));
  if (codigo != 0) throw Exception(errorEstructura);
}
