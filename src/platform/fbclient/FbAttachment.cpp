/*
 * Attaches to a Firebird database through a client library and reads database information items.
 * Attach turns "name=value" lines into a database parameter buffer: a version byte, then one
 * cluster per line with an item byte, a length byte and the value bytes. It records the character
 * set, dialect and text encoding, then attaches, and the handle is nonzero from then until it is
 * detached. Failed library calls become EFbError through Raise, decoded with the attachment's
 * encoding. DatabaseInfo fetches one item's reply, and the typed readers walk its clusters, each
 * an item byte, two length bytes and the data.
 */
#include "platform/fbclient/FbAttachment.h"

#include <QFile>

#include "platform/fbclient/FbError.h"

namespace {

// Firebird's ids of the Unicode character sets.
constexpr short CharacterSetUnicodeFss = 3;
constexpr short CharacterSetUtf8 = 4;

// A parameter name as written in the lines, paired with its parameter-buffer item.
struct TDpbParameter {
  const char* Name;
  char Item;
};

constexpr TDpbParameter DpbParameters[] = {
    {"user_name", isc_dpb_user_name}, {"password", isc_dpb_password},       {"sql_role_name", isc_dpb_sql_role_name},
    {"lc_ctype", isc_dpb_lc_ctype},   {"sql_dialect", isc_dpb_sql_dialect}, {"no_db_triggers", isc_dpb_no_db_triggers},
    {"nolinger", isc_dpb_nolinger},
};

// Names match regardless of case, so "User_Name" is accepted; an unknown name raises instead of
// being dropped.
char DpbItem(const QString& AName) {
  for (const TDpbParameter& parameter : DpbParameters)
    if (AName.compare(QLatin1String(parameter.Name), Qt::CaseInsensitive) == 0) return parameter.Item;
  throw EFbError(QStringLiteral("Parámetro de conexión desconocido: '%1'.").arg(AName));
}

// Only 1, 2 or 3 pass; "4", "" and "x" raise.
int DialectFrom(const QString& AValue) {
  bool ok = false;
  const int dialect = AValue.toInt(&ok);
  if (!ok || dialect < 1 || dialect > 3)
    throw EFbError(QStringLiteral("El dialecto SQL '%1' no es válido.").arg(AValue));
  return dialect;
}

// The length travels in one byte, hence the 255 limit. "sql_role_name=READER" adds the item, 6,
// then "READER".
void AddDpbValue(QByteArray& ADpb, char AItem, const QByteArray& AValue, const QString& AName) {
  if (AValue.size() > 255)
    throw EFbError(QStringLiteral("El valor del parámetro de conexión '%1' es demasiado largo.").arg(AName));
  ADpb.append(AItem).append(static_cast<char>(AValue.size())).append(AValue);
}

}  // namespace

TFbAttachment::~TFbAttachment() {
  // A destructor cannot report a failed detach; the handle goes with the object either way.
  if (IsAttached()) {
    ISC_STATUS_ARRAY status;
    FLibrary->Api().isc_detach_database(status, &FHandle);
  }
}

void TFbAttachment::Attach(TFbClientLibrary& ALibrary, const QString& ADatabaseName, const QStringList& AParamLines) {
  // Refused so that a live handle is never overwritten.
  if (IsAttached()) throw EFbError(QStringLiteral("La conexión a la base de datos ya está abierta."));
  QString characterSet = QStringLiteral("NONE");
  int dialect = 3;
  QByteArray dpb(1, isc_dpb_version1);
  for (const QString& line : AParamLines) {
    if (line.trimmed().isEmpty()) continue;
    // A line without "=" gives -1, so the whole line is the name and the value is empty;
    // "nolinger" needs no "=".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    const QString name = line.left(equals).trimmed();
    const QString value = equals < 0 ? QString() : line.mid(equals + 1);
    const char item = DpbItem(name);
    if (item == isc_dpb_sql_dialect) {
      dialect = DialectFrom(value.trimmed());
      // The dialect goes as a four-byte little-endian number: length 4, then 3, 0, 0, 0 for
      // dialect 3.
      dpb.append(item).append(char(4)).append(char(dialect)).append(3, char(0));
      continue;
    }
    // Switches: no_db_triggers carries one byte, nolinger none.
    if (item == isc_dpb_no_db_triggers) {
      dpb.append(item).append(char(1)).append(char(1));
      continue;
    }
    if (item == isc_dpb_nolinger) {
      dpb.append(item).append(char(0));
      continue;
    }
    // Upper-cased so that "utf8" matches the comparison below. Other values are sent untrimmed,
    // blanks included.
    if (item == isc_dpb_lc_ctype) characterSet = value.trimmed().toUpper();
    AddDpbValue(dpb, item, item == isc_dpb_lc_ctype ? characterSet.toUtf8() : value.toUtf8(), name);
  }
  // Set only after every line has parsed, so a bad line leaves an unattached object as it was.
  FLibrary = &ALibrary;
  FCharacterSet = characterSet;
  FDialect = dialect;
  // UTF8 and UNICODE_FSS travel as UTF-8; NONE and any other set travel as Latin-1.
  FEncoding = characterSet == QLatin1String("UTF8") || characterSet == QLatin1String("UNICODE_FSS")
                  ? TFbTextEncoding::Utf8
                  : TFbTextEncoding::Latin1;
  const QByteArray name = QFile::encodeName(ADatabaseName);
  ISC_STATUS_ARRAY status;
  // A nonzero status means the attach failed.
  if (FLibrary->Api().isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &FHandle,
                                          static_cast<short>(dpb.size()), dpb.constData()))
    Raise(status);
}

TFbTextEncoding TFbAttachment::EncodingFor(short ACharacterSetId) const {
  // With NONE, a column in set 4 reads as UTF-8 and one in set 21 as Latin-1; with UTF8, every
  // column reads as UTF-8.
  if (FCharacterSet != QLatin1String("NONE")) return FEncoding;
  return ACharacterSetId == CharacterSetUnicodeFss || ACharacterSetId == CharacterSetUtf8 ? TFbTextEncoding::Utf8
                                                                                          : TFbTextEncoding::Latin1;
}

void TFbAttachment::Detach() {
  if (!IsAttached()) return;
  ISC_STATUS_ARRAY status;
  if (FLibrary->Api().isc_detach_database(status, &FHandle)) Raise(status);
}

void TFbAttachment::Raise(const ISC_STATUS* AStatus) const { RaiseFbError(*FLibrary, AStatus, FEncoding); }

void TFbAttachment::CheckAttached() const {
  if (!IsAttached()) throw EFbError(QStringLiteral("La conexión a la base de datos no está abierta."));
}

QByteArray TFbAttachment::DatabaseInfo(char AItem) {
  CheckAttached();
  // A reply that does not fit ends with isc_info_truncated; it is asked again with the largest buffer.
  for (const short size : {short(1024), short(32767)}) {
    QByteArray reply(size, char(0));
    ISC_STATUS_ARRAY status;
    if (FLibrary->Api().isc_database_info(status, &FHandle, 1, &AItem, size, reply.data())) Raise(status);
    qsizetype position = 0;
    // Requiring three bytes keeps each item and its two length bytes inside the buffer. The walk
    // stops at the end mark, at the truncation mark, or when the clusters run out.
    while (position + 3 <= reply.size() && reply[position] != isc_info_end && reply[position] != isc_info_truncated)
      position += 3 + FbClusterLength(reply, position);
    // Returned only when the end mark was reached; otherwise the larger buffer is tried, and after
    // that the call raises.
    if (position < reply.size() && reply[position] == isc_info_end) return reply.left(position);
  }
  throw EFbError(QStringLiteral("La respuesta de la base de datos al dato %1 es demasiado grande.").arg(int(AItem)));
}

int TFbAttachment::DatabaseInfoInteger(char AItem) {
  const QByteArray reply = DatabaseInfo(AItem);
  // The first cluster must be the item that was asked for.
  if (reply.size() < 3 || reply[0] != AItem)
    throw EFbError(QStringLiteral("La base de datos no dio el dato %1.").arg(int(AItem)));
  return static_cast<int>(FbReplyInteger(reply.constData() + 3, FbClusterLength(reply, 0)));
}

QString TFbAttachment::FirebirdVersion() {
  // The item, its length, the number of texts, then each text after its length byte.
  const QByteArray reply = DatabaseInfo(isc_info_firebird_version);
  // The fourth byte counts the texts; zero gives an empty result.
  if (reply.size() < 5 || reply[0] != isc_info_firebird_version || reply[3] == 0) return {};
  const int length = static_cast<quint8>(reply[4]);
  // Clipped so that a length byte larger than the reply never reads past its end.
  return DecodeText(reply.constData() + 5, qMin<qsizetype>(length, reply.size() - 5));
}

QStringList TFbAttachment::UserNames() {
  // One cluster per attachment: the item, its length, then the name after its own length byte.
  const QByteArray reply = DatabaseInfo(isc_info_user_names);
  QStringList names;
  for (qsizetype position = 0; position + 4 <= reply.size(); position += 3 + FbClusterLength(reply, position)) {
    // Clusters of other items are skipped.
    if (reply[position] != isc_info_user_names) continue;
    // Bounded by the cluster's length minus the name's length byte.
    const int length = qMin<int>(static_cast<quint8>(reply[position + 3]), FbClusterLength(reply, position) - 1);
    names << DecodeText(reply.constData() + position + 4, length);
  }
  return names;
}
