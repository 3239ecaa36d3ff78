#include "core/engine/RegistroCambio.h"

#include <QFile>
#include <QMap>
#include <QUrl>

#include "platform/rtl/Exception.h"

namespace {

QByteArray Identidad(const FileId& AId) {
  return QByteArray::number(quint64(AId.Device)) + ' ' + QByteArray::number(quint64(AId.Inode));
}

QByteArray Contadores(const FbHeaderCounters& AContadores) {
  return QByteArray::number(AContadores.Transaction) + ' ' + QByteArray::number(AContadores.Attachment);
}

// Two numbers separated by a blank.
bool Par(const QByteArray& ATexto, quint64& AUno, quint64& AOtro) {
  const QList<QByteArray> partes = ATexto.split(' ');
  bool uno = false;
  bool otro = false;
  if (partes.size() == 2) {
    AUno = partes[0].toULongLong(&uno);
    AOtro = partes[1].toULongLong(&otro);
  }
  return uno && otro;
}

}  // namespace

void TRegistroCambio::Escribir(const QString& ARuta, const FileAccess& AAcceso) const {
  const QByteArray texto = "anterior=" + Identidad(Anterior) + "\nnueva=" + Identidad(Nueva) +
                           "\npendiente=" + QUrl::toPercentEncoding(Pendiente) +
                           "\ncontadores_anterior=" + Contadores(ContadoresAnterior) +
                           "\ncontadores_nueva=" + Contadores(ContadoresNueva) + "\n";
  WriteNewFile(ARuta, texto, AAcceso);
  if (!SyncToDisk(ARuta) || !SyncToDisk(ExtractFileDir(ARuta))) {
    QFile::remove(ARuta);
    throw EFileError(QStringLiteral("No se puede escribir el archivo \"%1\".").arg(ARuta));
  }
}

TRegistroCambio TRegistroCambio::Leer(const QString& ARuta) {
  QMap<QByteArray, QByteArray> valores;
  for (const QByteArray& linea : ReadRegularFile(ARuta).split('\n')) {
    const qsizetype igual = linea.indexOf('=');
    if (igual > 0) valores.insert(linea.left(igual), linea.mid(igual + 1));
  }
  TRegistroCambio registro;
  quint64 a = 0;
  quint64 b = 0;
  bool completo = Par(valores.value("anterior"), a, b);
  registro.Anterior = {dev_t(a), ino_t(b)};
  completo = completo && Par(valores.value("nueva"), a, b);
  registro.Nueva = {dev_t(a), ino_t(b)};
  completo = completo && Par(valores.value("contadores_anterior"), a, b);
  registro.ContadoresAnterior = {quint32(a), quint32(b)};
  completo = completo && Par(valores.value("contadores_nueva"), a, b);
  registro.ContadoresNueva = {quint32(a), quint32(b)};
  registro.Pendiente = QUrl::fromPercentEncoding(valores.value("pendiente"));
  if (!completo || registro.Pendiente.isEmpty())
    throw EFileError(QStringLiteral("El archivo \"%1\" no es el registro de una conversión.").arg(ARuta));
  return registro;
}
