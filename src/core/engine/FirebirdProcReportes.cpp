#include "core/engine/FirebirdProcReportes.h"

#include "core/engine/FormatoRegional.h"
#include "platform/os/FolderHandle.h"
#include "platform/os/Paths.h"
#include "platform/rtl/DateTime.h"

TArchivoLog::TArchivoLog(const QString& ABase, const QString& AExtension, const FileAccess& AAcceso) {
  // The log folder, found once in the working folder: a link at its name that neither root nor this process's user
  // made is refused, and the report is made in the folder found, whatever becomes of its name.
  const QString nombreLog = QStringLiteral("log");
  const FolderHandle trabajo = FolderHandle::Open(CurrentFolder());
  const std::optional<FolderHandle> log = trabajo.Folder(nombreLog);
  if (!log)
    throw EFileError(
        QStringLiteral("No se puede escribir en la carpeta \"%1\": no existe.").arg(trabajo.FilePath(nombreLog)));
  FNombre = ABase + AExtension;
  for (int n = 2; !FArchivo.Create(*log, FNombre, AAcceso); ++n)
    FNombre = ABase + QLatin1Char('_') + QString::number(n) + AExtension;
}

void TArchivoLog::Escribir(const QByteArray& ATexto) {
  FArchivo.Write(ATexto);
  FArchivo.Close();
}

QString BaseReporte(const QString& ANombreBD, const QString& APaso) {
  return FormatearFechaHora(QStringLiteral("yyyy-mm-dd-hh-nn-ss"), Now()) + QLatin1Char('_') + ANombreBD +
         QLatin1Char('_') + APaso;
}
