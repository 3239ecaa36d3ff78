#include "core/settings/ConexionesQov.h"

#include <utility>

#include "core/settings/XmlRegistryQov.h"
#include "core/util/CadenaConexion.h"
#include "platform/rtl/Exception.h"
#include "platform/xml/XmlFileStorage.h"

std::function<void(const QString& AMensaje)> MostrarAdvertenciaConexiones;

namespace {

const QString RamaConexiones = QStringLiteral("\\Software\\Tarvolin\\Conexiones");
const QString ValorTipoAcceso = QStringLiteral("Tipo de acceso");
const QString ValorServidor = QStringLiteral("Nombre del servidor");
const QString ValorProtocolo = QStringLiteral("Protocolo");
const QString ValorDirectorio = QStringLiteral("Directorio de datos");
// The attribute of a profile's element that holds its exact name where the element's name loses something.
const QString AtributoNombre = QStringLiteral("Nombre");
const QString NombreInvalido = QStringLiteral("El nombre de la conexión no es válido.");

// The element of the profile's key, as the suite's programs name it: the name's element form, wrapped in
// "_" when it starts with a digit, as the key normaliser does. The name is taken without leading and
// trailing blanks, so that the key listed by those programs opens it.
QString ElementoDe(const QString& ANombre) {
  const QString nombre = ANombre.trimmed();
  const bool empiezaConDigito = !nombre.isEmpty() && nombre.front().isDigit();
  return XmlElementName(empiezaConDigito ? QLatin1Char('_') + nombre + QLatin1Char('_') : nombre);
}

// The profile's key: two names with the same one, letter case aside, are one profile to the file.
QString ClaveDe(const QString& ANombre) { return ElementoDe(ANombre).toCaseFolded(); }

QString Ruta(const QString& ARama, const QString& AElemento) { return ARama + QLatin1Char('\\') + AElemento; }

// The name of the profile that an element of the branch holds: the exact name beside it when it is one
// whose element that is, else the name the element lists as.
QString NombreGuardado(const TXmlFileStorage& AAjustes, const QString& ARama, const QString& AElemento) {
  const QString exacto = AAjustes.ReadAttribute(Ruta(ARama, AElemento), AtributoNombre).trimmed();
  return !exacto.isEmpty() && ElementoDe(exacto) == AElemento ? exacto : XmlDecodeKeyName(AElemento);
}

// Keeps the exact name beside the element when the element does not give it back.
void AnotarNombreExacto(TXmlFileStorage& AAjustes, const QString& ARuta, const QString& AElemento,
                        const QString& ANombre) {
  if (XmlDecodeKeyName(AElemento) != ANombre.trimmed())
    AAjustes.WriteAttribute(ARuta, AtributoNombre, ANombre.trimmed());
}

// An element that an earlier version of this program named with codes of characters ("_x00F1_") takes
// the suite's form, its exact name beside it; one whose new element is taken stays as it is.
void DarFormaDeLaSuite(TXmlFileStorage& AAjustes, const QString& ARama, const QString& AElemento) {
  if (!AAjustes.ReadAttribute(Ruta(ARama, AElemento), AtributoNombre).isEmpty()) return;  // written in this form
  const QString nombre = XmlDecodeKeyName(AElemento);
  const QString elemento = ElementoDe(nombre);
  const bool conCodigos = nombre != QString(AElemento).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
  if (!conCodigos || elemento == AElemento || AAjustes.PathExists(Ruta(ARama, elemento))) return;
  AAjustes.RenamePath(Ruta(ARama, AElemento), elemento);
  AnotarNombreExacto(AAjustes, Ruta(ARama, elemento), elemento, nombre);
}

QString ConDosPuntos(const QString& AServidor) {
  return QString(AServidor).replace(QLatin1Char('/'), QLatin1Char(':'));
}

}  // namespace

TqovConexiones::TqovConexiones(QObject* AOwner) : QObject(AOwner) {}

TqovConexiones::~TqovConexiones() { Clear(); }

void TqovConexiones::SetConexionActual(const QString& AValue) {
  FIndex = IndiceDe(AValue);
  if (FIndex < 0)
    throw Exception(QStringLiteral("Error al seleccionar conexión. ") + AValue + QStringLiteral(" no existe."));
  FConexionActual = AValue;
}

// Leaves no profile current: the index would point at nothing.
void TqovConexiones::Clear() {
  FConexiones.clear();
  FPorNombre.clear();
  FPorClave.clear();
  FIndex = -1;
}

void TqovConexiones::GetNames(QStringList& ALista) {
  if (!FLoaded) Load();
  ALista.clear();
  for (const TConexion& conexion : FConexiones) ALista << conexion.Nombre;
}

// Profiles are reached by their elements, never by their names: a name may hold "\\".
void TqovConexiones::Load() {
  TxmlRegistry registro;
  registro.SetAccess(KEY_READ);
  registro.SetRootKey(HKEY_LOCAL_MACHINE);
  QStringList elementos;
  if (registro.OpenKey(RamaConexiones, false)) elementos = registro.XmlStorage().FolderNames(registro.CurrentPath());
  const QString rama = registro.CurrentPath();
  Clear();
  FCambios.clear();
  FCambioDe.clear();
  FClavesGuardadas.clear();
  FEnLoad = true;
  for (const QString& elemento : elementos) {
    const QString nombre = NombreGuardado(registro.XmlStorage(), rama, elemento);
    FClavesGuardadas.insert(ClaveDe(nombre));
    if (!registro.OpenKey(Ruta(RamaConexiones, elemento), false)) continue;
    try {
      const QString servidor = registro.ReadString(ValorServidor);
      const int protocolo = registro.ReadInteger(ValorProtocolo);
      const QString directorio = registro.ReadString(ValorDirectorio);
      const int tipo = registro.ReadInteger(ValorTipoAcceso);
      Add(nombre, static_cast<TTipoAcceso>(tipo), servidor, static_cast<TProtocolo>(protocolo), directorio);
    } catch (const Exception&) {
      // A profile that cannot be read is left out, like one that fails the checks.
    }
    registro.CloseKey();
  }
  FEnLoad = false;
  FLoaded = true;
}

// The changes made here since the load are applied to the profiles the file holds now, so that profiles
// that other programs saved meanwhile stay; the file is written once. A key that another program saved
// meanwhile is checked here, under the file's lock, as Add checks the listed ones. A change removes only the
// elements of its own profile (the name's, whatever its case) and the element it writes: another profile whose
// key shares that element (two names that an earlier version of this program wrote in its own encoding) stays.
void TqovConexiones::Save() {
  TxmlRegistry registro;
  registro.SetRootKey(HKEY_LOCAL_MACHINE);
  QSet<QString> clavesGuardadas;
  registro.Update([&] {
    TXmlFileStorage& ajustes = registro.XmlStorage();
    registro.OpenKey(RamaConexiones, true);
    const QString rama = registro.CurrentPath();
    QHash<QString, QStringList> guardados;  // the elements of each key the file holds
    for (const QString& elemento : ajustes.FolderNames(rama))
      guardados[ClaveDe(NombreGuardado(ajustes, rama, elemento))] << elemento;
    for (const TCambio& cambio : FCambios)
      if (cambio.Datos && !FClavesGuardadas.contains(cambio.Clave) && guardados.contains(cambio.Clave))
        throw Exception(NombreInvalido);
    for (const TCambio& cambio : FCambios) {
      const QString nombre = ClaveDeCambio(cambio.Nombre);
      const QString destino = cambio.Datos ? ElementoDe(cambio.Nombre).toCaseFolded() : QString();
      QStringList quedan;
      for (const QString& elemento : guardados.value(cambio.Clave)) {
        if (NombreGuardado(ajustes, rama, elemento).toCaseFolded() == nombre || elemento.toCaseFolded() == destino)
          ajustes.DeletePath(Ruta(rama, elemento));
        else
          quedan << elemento;
      }
      guardados[cambio.Clave] = quedan;
      if (!cambio.Datos) continue;
      const QString elemento = ElementoDe(cambio.Nombre);
      registro.OpenKey(Ruta(RamaConexiones, elemento), true);
      registro.WriteInteger(ValorTipoAcceso, cambio.Datos->TipoAcceso);
      registro.WriteString(ValorServidor, cambio.Datos->ServerName);
      registro.WriteInteger(ValorProtocolo, cambio.Datos->Protocolo);
      registro.WriteString(ValorDirectorio, cambio.Datos->DirDatos);
      AnotarNombreExacto(ajustes, registro.CurrentPath(), elemento, cambio.Nombre);
    }
    for (const QStringList& elementos : std::as_const(guardados))
      if (elementos.size() == 1) DarFormaDeLaSuite(ajustes, rama, elementos.front());
    for (const QString& elemento : ajustes.FolderNames(rama))
      clavesGuardadas.insert(ClaveDe(NombreGuardado(ajustes, rama, elemento)));
  });
  FClavesGuardadas = std::move(clavesGuardadas);
  FCambios.clear();
  FCambioDe.clear();
}

TqovConexiones::TEstado TqovConexiones::Estado() const {
  TEstado estado;
  estado.FConexiones = FConexiones;
  estado.FCambios = FCambios;
  estado.FConexionActual = FConexionActual;
  estado.FIndex = FIndex;
  return estado;
}

void TqovConexiones::Restaurar(TEstado AEstado) {
  FConexiones = std::move(AEstado.FConexiones);
  FCambios = std::move(AEstado.FCambios);
  FConexionActual = AEstado.FConexionActual;
  FIndex = AEstado.FIndex;
  Indexar();
  IndexarCambios();
}

bool TqovConexiones::Add(const QString& AConnectName, TTipoAcceso ATipoAcceso, const QString& AServerName,
                         TProtocolo AProtocolo, const QString& ADirDatos) {
  const QString clave = ClaveDe(AConnectName);
  if (!ValidarDatosConexion(AConnectName, clave, ATipoAcceso, AServerName, ADirDatos)) return false;
  TDatosConexion datos;
  datos.TipoAcceso = ATipoAcceso;
  if (ATipoAcceso != taLocal) {
    datos.ServerName = AServerName;
    datos.Protocolo = AProtocolo;
  }
  datos.DirDatos = ADirDatos;
  const int indice = static_cast<int>(FConexiones.size());
  FConexiones.push_back({AConnectName, clave, datos});
  FPorNombre.insert(AConnectName.toCaseFolded(), indice);
  FPorClave.insert(clave, indice);
  AnotarCambio(FConexiones.back(), false);
  return true;
}

void TqovConexiones::Delete(const QString& AConnectName) {
  const int indice = IndiceDe(AConnectName);
  if (indice < 0) return;
  AnotarCambio(FConexiones[static_cast<size_t>(indice)], true);
  FConexiones.erase(FConexiones.begin() + indice);
  Indexar();
  if (indice == FIndex)
    FIndex = -1;
  else if (indice < FIndex)
    --FIndex;
}

TTipoAcceso TqovConexiones::TipoAcceso() const { return Actual().TipoAcceso; }

QString TqovConexiones::ServerName() const { return ConDosPuntos(Actual().ServerName); }

TProtocolo TqovConexiones::Protocolo() const { return Actual().Protocolo; }

QString TqovConexiones::DirDatos() const { return Actual().DirDatos; }

// A local profile is reached on this machine's server over the loopback, as a remote TCP profile on that
// server would be.
QString TqovConexiones::DataBasePath() const {
  const TDatosConexion& datos = Actual();
  const bool local = datos.TipoAcceso == taLocal;
  const QString servidor = local ? ServidorLocal : datos.ServerName;
  if (!UsarSintaxisLegacy)
    return QStringLiteral("inet://") + ConDosPuntos(servidor) + QLatin1Char('/') + datos.DirDatos;
  if (!local && datos.Protocolo == prNetBeui)
    return QStringLiteral("\\\\") + datos.ServerName + QLatin1Char('\\') + datos.DirDatos;
  return CadenaConexion(servidor, datos.DirDatos);
}

// Only the last change of a profile counts; deleting one that never reached the file leaves nothing to do.
void TqovConexiones::AnotarCambio(const TConexion& AConexion, bool ABorrada) {
  if (FEnLoad) return;
  const QString nombre = ClaveDeCambio(AConexion.Nombre);
  const auto anterior = FCambioDe.constFind(nombre);
  if (ABorrada && !FClavesGuardadas.contains(AConexion.Clave)) {
    if (anterior == FCambioDe.constEnd()) return;
    FCambios.erase(FCambios.begin() + *anterior);
    IndexarCambios();
    return;
  }
  TCambio cambio{AConexion.Nombre, AConexion.Clave,
                 ABorrada ? std::nullopt : std::optional<TDatosConexion>(AConexion.Datos)};
  if (anterior != FCambioDe.constEnd()) {
    FCambios[*anterior] = std::move(cambio);
    return;
  }
  FCambioDe.insert(nombre, static_cast<qsizetype>(FCambios.size()));
  FCambios.push_back(std::move(cambio));
}

QString TqovConexiones::ClaveDeCambio(const QString& ANombre) { return ANombre.trimmed().toCaseFolded(); }

void TqovConexiones::IndexarCambios() {
  FCambioDe.clear();
  for (qsizetype i = 0; i < static_cast<qsizetype>(FCambios.size()); ++i)
    FCambioDe.insert(ClaveDeCambio(FCambios[i].Nombre), i);
}

int TqovConexiones::IndiceDe(const QString& ANombre) const { return FPorNombre.value(ANombre.toCaseFolded(), -1); }

void TqovConexiones::Indexar() {
  FPorNombre.clear();
  FPorClave.clear();
  for (int i = 0; i < static_cast<int>(FConexiones.size()); ++i) {
    FPorNombre.insert(FConexiones[static_cast<size_t>(i)].Nombre.toCaseFolded(), i);
    FPorClave.insert(FConexiones[static_cast<size_t>(i)].Clave, i);
  }
}

bool TqovConexiones::ValidarDatosConexion(const QString& AName, const QString& AClave, TTipoAcceso ATipoAcceso,
                                          const QString& AServerName, const QString& ADirDatos) const {
  // Two stored names may share a key: an earlier version of this program wrote each in an element of its own.
  if (AName.trimmed().isEmpty() || IndiceDe(AName) >= 0 || (FPorClave.contains(AClave) && !FEnLoad))
    return Invalido(NombreInvalido);
  if (ATipoAcceso == taRemoto && AServerName.trimmed().isEmpty())
    return Invalido(QStringLiteral("El nombre del servidor no es válido."));
  if (ADirDatos.trimmed().isEmpty())
    return Invalido(QStringLiteral("El directorio de datos de la conexión no es válido."));
  return true;
}

// Shows the check's message, except while loading; always false.
bool TqovConexiones::Invalido(const QString& AMensaje) const {
  if (!FEnLoad && MostrarAdvertenciaConexiones) MostrarAdvertenciaConexiones(AMensaje);
  return false;
}

bool TqovConexiones::HayConexionActual() const {
  if (FIndex < 0) throw Exception(QStringLiteral("No esta asignada una conexión."));
  return true;
}

const TDatosConexion& TqovConexiones::Actual() const {
  HayConexionActual();
  return FConexiones[static_cast<size_t>(FIndex)].Datos;
}
