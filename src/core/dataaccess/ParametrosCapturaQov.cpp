/*
 * Keeps capture parameters as a list of one-line "name=value" texts, each with a guarded object
 * pointer, and maps that list to and from a text file. Names and values are escaped on the way in
 * and values unescaped on the way out, so every entry stays one line. Every lookup by name goes
 * through IndiceDe. A value's precedence is a second entry named with the "@Pre:" prefix, written
 * through SetEntrada like any value. LoadFromFile records the file's encoding in FCodificacion,
 * and SaveToFile writes with it.
 */
#include "core/dataaccess/ParametrosCapturaQov.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include "platform/os/FileReplacement.h"
#include "platform/rtl/Exception.h"

namespace {

// Prefix of a precedence entry's name: the precedence of "Fecha" is stored as "@Pre:Fecha=P".
const QString PrefijoPrecedencia = QStringLiteral("@Pre:");

// What a line break becomes inside an entry.
const QString SaltoEscapado = QChar(0x1E) + QStringLiteral("qov") + QChar(0x1F);

QString Escapar(QString ATexto) {
  // CR LF is replaced first so that it becomes one marker: "a\r\nb" gives "a", marker, "b", where
  // replacing CR and LF alone would give two markers.
  return ATexto.replace(QStringLiteral("\r\n"), SaltoEscapado)
      .replace(QLatin1Char('\r'), SaltoEscapado)
      .replace(QLatin1Char('\n'), SaltoEscapado);
}

// Each marker comes back as CR LF, whatever break it replaced, so a value set with "\n" reads back
// with "\r\n".
QString Desescapar(QString ATexto) { return ATexto.replace(SaltoEscapado, QStringLiteral("\r\n")); }

// The lines of a text split at CR LF, CR or LF; a final line break adds no empty line.
QStringList Lineas(QString ATexto) {
  QStringList lineas = ATexto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                           .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                           .split(QLatin1Char('\n'));
  // "a\nb\n" splits into "a", "b", "" and the last is dropped. An empty text splits into one empty
  // line, which is dropped too, giving no lines.
  if (lineas.constLast().isEmpty()) lineas.removeLast();
  return lineas;
}

}  // namespace

TqovParametrosCaptura::~TqovParametrosCaptura() { Clear(true); }

qsizetype TqovParametrosCaptura::IndiceDe(const QString& AParamName) const {
  // The name is escaped so that it compares with the stored form. Entries without "=" never match.
  // The first match wins.
  const QString nombre = Escapar(AParamName);
  const Qt::CaseSensitivity sensibilidad = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (qsizetype i = 0; i < FLista.size(); ++i) {
    const qsizetype igual = FLista[i].Texto.indexOf(QLatin1Char('='));
    if (igual >= 0 && QStringView(FLista[i].Texto).left(igual).compare(nombre, sensibilidad) == 0) return i;
  }
  return -1;
}

void TqovParametrosCaptura::SetEntrada(const QString& AParamName, const QString& AParamValue) {
  const qsizetype i = IndiceDe(AParamName);
  if (i < 0) {
    FLista.append({Escapar(AParamName) + QLatin1Char('=') + Escapar(AParamValue)});
    return;
  }
  QString& texto = FLista[i].Texto;
  // Keeps the stored name with its own case and replaces all after the first "=": with case
  // ignored, "Fecha=1" set as ("FECHA", "2") becomes "Fecha=2".
  texto = texto.left(texto.indexOf(QLatin1Char('=')) + 1) + Escapar(AParamValue);
}

void TqovParametrosCaptura::ValidarIndice(int Index) const {
  if (Index < 0 || Index >= FLista.size())
    throw Exception(QStringLiteral("Error en TqovParametrosCaptura. Indice fuera de rango."));
}

void TqovParametrosCaptura::SetParamValue(const QString& AParamName, const QString& AParamValue,
                                          const QString& APrecedencia) {
  SetEntrada(AParamName, AParamValue);
  // The value goes first because SetParamPrecedencia requires the entry to exist.
  if (!APrecedencia.isEmpty()) SetParamPrecedencia(AParamName, APrecedencia);
}

void TqovParametrosCaptura::SetParamPrecedencia(const QString& AParamName, const QString& APrecedencia) {
  if (IndiceDe(AParamName) < 0)
    throw Exception(QStringLiteral("Error en TqovParametrosCaptura.SetParamPrecedencia, el parámetro ") + AParamName +
                    QStringLiteral(" no existe."));
  // Only the first character is checked; the whole text is stored.
  if (APrecedencia.isEmpty() || (APrecedencia[0] != QLatin1Char('P') && APrecedencia[0] != QLatin1Char('U')))
    throw Exception(
        QStringLiteral("Error en TqovParametrosCaptura.SetParamPrecedencia, la precedencia es incorrecta."));
  SetEntrada(PrefijoPrecedencia + AParamName, APrecedencia);
}

void TqovParametrosCaptura::SetParamObject(const QString& AParamName, QObject* AObjeto) {
  if (IndiceDe(AParamName) < 0) SetEntrada(AParamName, QString());
  // Looked up again because a missing entry has just been appended at the end.
  FLista[IndiceDe(AParamName)].Objeto = AObjeto;
}

QString TqovParametrosCaptura::GetParamName(int Index) const {
  ValidarIndice(Index);
  const QString& texto = FLista[Index].Texto;
  const qsizetype igual = texto.indexOf(QLatin1Char('='));
  // The name comes back in its stored, escaped form.
  return igual < 0 ? QString() : texto.left(igual);
}

QString TqovParametrosCaptura::GetParamValue(const QString& AParamName) const {
  const qsizetype i = IndiceDe(AParamName);
  if (i < 0) return {};
  const QString& texto = FLista[i].Texto;
  // The value is everything after the first "=", so it may contain "=" itself.
  return Desescapar(texto.mid(texto.indexOf(QLatin1Char('=')) + 1));
}

// Goes by name, so when names repeat it gives the value of the first entry with that name.
QString TqovParametrosCaptura::GetParamValue(int Index) const { return GetParamValue(GetParamName(Index)); }

QString TqovParametrosCaptura::GetParamPrecedencia(const QString& AParamName) const {
  if (AParamName.startsWith(PrefijoPrecedencia)) return GetParamValue(AParamName);
  const QString precedencia = GetParamValue(PrefijoPrecedencia + AParamName);
  // A missing or empty precedence entry gives PrecedenciaDefault.
  return precedencia.isEmpty() ? PrecedenciaDefault : precedencia;
}

QString TqovParametrosCaptura::GetParamPrecedencia(int Index) const { return GetParamPrecedencia(GetParamName(Index)); }

QObject* TqovParametrosCaptura::GetParamObject(const QString& AParamName) const {
  const qsizetype i = IndiceDe(AParamName);
  return i < 0 ? nullptr : FLista[i].Objeto.data();
}

QObject* TqovParametrosCaptura::GetParamObject(int Index) const {
  ValidarIndice(Index);
  return FLista[Index].Objeto.data();
}

bool TqovParametrosCaptura::ParamExists(const QString& AParamName) const { return IndiceDe(AParamName) >= 0; }

void TqovParametrosCaptura::DeleteParam(const QString& AParamName) {
  const qsizetype i = IndiceDe(AParamName);
  // Only the first entry with the name is removed.
  if (i >= 0) FLista.removeAt(i);
}

void TqovParametrosCaptura::Clear(bool LiberarObjetos) {
  if (LiberarObjetos) {
    // An object attached to several entries is freed once.
    QSet<QObject*> objetos;
    for (const TEntrada& entrada : std::as_const(FLista))
      if (entrada.Objeto) objetos.insert(entrada.Objeto.data());
    qDeleteAll(objetos);
  }
  FLista.clear();
}

QString TqovParametrosCaptura::CalcParamDefault(const QString& AParamName, const QString& UltimoValorCapturado) const {
  const QString valor = GetParamValue(AParamName);
  // With precedence "P", a stored "10" and a last capture of "7" give "10", and a stored "" gives
  // "7". With "U", they give "7", or "10" when the last capture is empty.
  if (valor.toUpper() == QStringLiteral("@NULL")) return {};
  if (GetParamPrecedencia(AParamName) == QStringLiteral("P")) return valor.isEmpty() ? UltimoValorCapturado : valor;
  return UltimoValorCapturado.isEmpty() ? valor : UltimoValorCapturado;
}

bool TqovParametrosCaptura::SaveToFile(const QString& AFileName, QString& AMsgError) const {
  if (FLista.isEmpty()) {
    AMsgError =
        QStringLiteral("No fue posible guardar el archivo, debido a que la lista de parámetros se encuentra vacía");
    return false;
  }
  QStringEncoder codificador(FCodificacion, QStringConverter::Flag::WriteBom);
  ReplaceFile(AFileName, codificador(ParamsText()));
  return true;
}

bool TqovParametrosCaptura::LoadFromFile(const QString& AFileName) {
  QFile archivo(AFileName);
  if (!archivo.open(QIODevice::ReadOnly))
    throw EFileError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(AFileName, archivo.errorString()));
  const QByteArray datos = archivo.readAll();
  if (archivo.error() != QFileDevice::NoError)
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(AFileName, archivo.errorString()));
  // Only a byte-order mark names another encoding; the decoder leaves the mark out of the text.
  FCodificacion = QStringConverter::encodingForData(datos).value_or(QStringConverter::Latin1);
  QStringDecoder decodificador(FCodificacion);
  // The list is emptied only after the file was opened and read, so an error leaves it as it was.
  // Objects are dropped here, not freed.
  Clear(false);
  // Lines are kept as they are, already in escaped form, with or without "=".
  for (const QString& linea : Lineas(decodificador(datos))) FLista.append({linea});
  return true;
}

QString TqovParametrosCaptura::ParamsText() const {
  QString texto;
  // Lineas drops the final CR LF again, so SetParamsText(ParamsText()) gives back the same
  // entries.
  for (const TEntrada& entrada : FLista) texto += entrada.Texto + QStringLiteral("\r\n");
  return texto;
}

void TqovParametrosCaptura::SetParamsText(const QString& AValor) {
  // Unlike LoadFromFile, this frees the attached objects.
  Clear(true);
  for (const QString& linea : Lineas(AValor)) FLista.append({linea});
}
