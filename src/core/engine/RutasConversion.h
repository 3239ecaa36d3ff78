#pragma once

// The names in the data folder that the conversion of one database uses.

#include <QString>

// What the name of a record of a pending change ends with.
inline const QString ExtensionRegistro = QStringLiteral(".conversion-pendiente");

struct TRutasConversion {
  // The database ANombreBD of the data folder ARutaConexion: Config in the System folders, a company beside them.
  TRutasConversion(const QString& ARutaConexion, const QString& ANombreBD, bool AEsConfig);

  QString Nombre;
  bool EsConfig;
  QString Datos;           // the data folder
  QString Archivo;         // the database's file name, in its folder and in the archive's
  QString NombreRegistro;  // the record's file name, in the archive's folder
  QString LaBase;          // "la base de datos Config" or "la empresa <name>", for messages
  QString Origen;          // the database's file, under which the converted one ends
  QString CarpetaArchivo;  // ArchivarBDAnterior2019, or its System folder for Config
  QString Archivada;       // where the old file is archived
  QString Registro;        // the record of a conversion whose last check is pending, beside the archived file
  QString Respaldo;        // the backup file
};
