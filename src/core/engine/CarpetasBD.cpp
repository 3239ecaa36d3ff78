#include "core/engine/CarpetasBD.h"

namespace {

// The folder AName of AFolder, which must be there.
FolderHandle Requerida(const FolderHandle& AFolder, const QString& AName) {
  if (std::optional<FolderHandle> carpeta = AFolder.Folder(AName)) return *std::move(carpeta);
  throw EFileError(QStringLiteral("No se puede abrir la carpeta \"%1\": no existe.").arg(AFolder.FilePath(AName)));
}

// The folder AName of AFolder, when a folder is there: anything else at its name holds no archive. A link of
// another user is refused all the same.
std::optional<FolderHandle> SiEsCarpeta(const FolderHandle& AFolder, const QString& AName) {
  try {
    return AFolder.Folder(AName);
  } catch (const ELinkNotFollowed&) {
    throw;
  } catch (const EFileError&) {
    return std::nullopt;
  }
}

}  // namespace

TCarpetasBD::TCarpetasBD(const TRutasConversion& ARutas)
    : Datos(FolderHandle::Open(ARutas.Datos)),
      BD(ARutas.EsConfig ? Requerida(Datos, CarpetaSistema) : Datos),
      EsConfig(ARutas.EsConfig) {}

std::optional<FolderHandle> TCarpetasBD::Archivo() const {
  std::optional<FolderHandle> archivo = SiEsCarpeta(Datos, CarpetaArchivoRaiz);
  if (archivo && EsConfig) return SiEsCarpeta(*archivo, CarpetaSistema);
  return archivo;
}
