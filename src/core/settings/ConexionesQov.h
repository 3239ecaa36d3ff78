#pragma once

// The saved connection profiles, read from and written to the settings store.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Values as stored in the settings file; a stored value outside the list is kept as it was read.
enum TTipoAcceso : int { taRemoto = 0, taLocal = 1 };
enum TProtocolo : int { prTCP = 0, prNetBeui = 1, prSPX = 2 };

// Shows a warning to the operator. Start-up sets it to the warning dialog (GanchosDeProceso.h); while it
// is empty the warnings of the profile checks are shown nowhere.
extern std::function<void(const QString& AMensaje)> MostrarAdvertenciaConexiones;

// One connection profile.
struct TDatosConexion {
  TTipoAcceso TipoAcceso = taRemoto;
  // Empty for local profiles; may end in "/" and a port.
  QString ServerName;
  TProtocolo Protocolo = prTCP;
  QString DirDatos;
};

// The suite's connection profiles, kept in the machine-wide settings under "\Software\Tarvolin\Conexiones",
// one key per profile, and one of them the current profile. Names are compared ignoring case, and come back
// from the file as they were given, without leading and trailing blanks: the key's element has the name in
// the form that the suite's other programs write and read, and when that form loses something the exact
// name goes beside it, in the element's attribute "Nombre", which those programs pass over. Changes stay in
// memory until Save.
class TqovConexiones : public QObject {
  Q_OBJECT

 public:
  explicit TqovConexiones(QObject* AOwner = nullptr);
  ~TqovConexiones() override;

  bool UsarSintaxisLegacy = false;

  const QString& ConexionActual() const { return FConexionActual; }
  // Selects the profile of that name. Raises Exception "Error al seleccionar conexión. <name> no existe."
  // when there is none, and then no profile is current.
  void SetConexionActual(const QString& AValue);

  void Clear();
  // The profile names in list order, loading them first when not yet loaded.
  void GetNames(QStringList& ALista);
  // Reads every profile from the settings file, in time linear in their number; profiles that cannot be
  // read or fail the checks are left out without a message.
  void Load();
  // Writes the profiles added and deleted since the load into the file as it is now, keeping the profiles
  // that other programs saved meanwhile, and gives the keys that an earlier version of this program named in
  // its own encoding the suite's form. A change removes the elements of its own profile only: of two names
  // that the earlier version wrote in elements of their own and that share one key now ("Empresa 1" and
  // "Empresa_1"), both are listed, and deleting one leaves the other. A profile added here whose key another
  // program has saved meanwhile (the same element but for case) is refused with Exception "El nombre de la
  // conexión no es válido.". Raises EFileError with the reason when the file cannot be read or written.
  // Whatever it raises, nothing is written and the changes stay to be saved.
  void Save();
  // Checks the profile (showing the first failure as a warning) and appends it. A local profile keeps no
  // server name and uses prTCP. A name whose key would share an element with a listed one's, letter case
  // aside ("Oficina 1" and "oficina_1", "Compañía" and "COMPAÑÍA"), is refused as a duplicate, except while
  // loading: stored under elements of their own, both are listed.
  bool Add(const QString& AConnectName, TTipoAcceso ATipoAcceso, const QString& AServerName, TProtocolo AProtocolo,
           const QString& ADirDatos);
  // Unknown names are ignored. Deleting the current profile leaves none current.
  void Delete(const QString& AConnectName);

  class TEstado;
  // The profiles, the changes that the next Save writes and the current profile, to go back to when a change
  // made since fails: then nothing of it stays, nor reaches the file later.
  TEstado Estado() const;
  void Restaurar(TEstado AEstado);

  // Of the current profile; each raises Exception "No esta asignada una conexión." when there is none.
  TTipoAcceso TipoAcceso() const;
  // With every "/" as ":" (server/3050 reads server:3050).
  QString ServerName() const;
  TProtocolo Protocolo() const;
  QString DirDatos() const;
  // The database location in the legacy or the current syntax; a local profile on this machine's server
  // over the loopback.
  QString DataBasePath() const;

 private:
  // Clave: the profile's element in the file, letter case aside.
  struct TConexion {
    QString Nombre;
    QString Clave;
    TDatosConexion Datos;
  };
  // A profile added (with its data) or deleted (without) since the load.
  struct TCambio {
    QString Nombre;
    QString Clave;
    std::optional<TDatosConexion> Datos;
  };

  int IndiceDe(const QString& ANombre) const;
  // Rebuilds FPorNombre and FPorClave from the list.
  void Indexar();
  // What tells one profile's change from another's: its name, letter case and outer blanks aside.
  static QString ClaveDeCambio(const QString& ANombre);
  // Rebuilds FCambioDe from the changes.
  void IndexarCambios();
  void AnotarCambio(const TConexion& AConexion, bool ABorrada);
  bool ValidarDatosConexion(const QString& AName, const QString& AClave, TTipoAcceso ATipoAcceso,
                            const QString& AServerName, const QString& ADirDatos) const;
  bool Invalido(const QString& AMensaje) const;
  // True when a profile is current; otherwise raises.
  bool HayConexionActual() const;
  const TDatosConexion& Actual() const;

  std::vector<TConexion> FConexiones;
  // Each profile's position by its name and by its key.
  QHash<QString, int> FPorNombre;
  QHash<QString, int> FPorClave;
  std::vector<TCambio> FCambios;
  // Each change's position by its profile's name (ClaveDeCambio): a profile has one change at most.
  QHash<QString, qsizetype> FCambioDe;
  // The keys that the file held at the load or at the last save: a profile added under another key that the
  // file holds at the save was saved meanwhile by another program.
  QSet<QString> FClavesGuardadas;
  QString FConexionActual;
  int FIndex = -1;
  bool FLoaded = false;
  bool FEnLoad = false;
};

class TqovConexiones::TEstado {
  friend class TqovConexiones;
  std::vector<TConexion> FConexiones;
  std::vector<TCambio> FCambios;
  QString FConexionActual;
  int FIndex = -1;
};
