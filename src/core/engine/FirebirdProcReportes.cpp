#include "core/engine/FirebirdProcReportes.h"

#include "core/engine/FormatoRegional.h"
#include "platform/os/Paths.h"
#include "platform/rtl/DateTime.h"

TArchivoLog::TArchivoLog(const QString& ABase, const QString& AExtension, const FileAccess& AAcceso) {
  const QString log = JoinPath(CurrentFolder(), QStringLiteral("log"));
  FNombre = ABase + AExtension;
  for (int n = 2; !FArchivo.Create(JoinPath(log, FNombre), AAcceso); ++n)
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
