// Loads 40,000 connection profiles from the machine-wide settings file two ways: through the profile list
// (TqovConexiones::GetNames, which reads the file through the settings store and checks each profile), and
// with Qt's XML stream reader alone over the same file, taking each profile's name (the one beside its element
// when there is one) and its four values. The runs take turns over the repetitions; the profile list's median
// is reported against the target of one second, and against the reader's.
//
//   carga_perfiles_bench [--perfiles=40000] [--repeticiones=5] [Google Benchmark's options]
//
// The file is made in a temporary folder, half of the names with accents. The program fails when the two
// sides do not read the same profiles.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <vector>

#include "ReporteMedianas.h"
#include "core/settings/ConexionesQov.h"

namespace {

QString NombrePerfil(int AIndice) {
  return AIndice % 2 == 0 ? QStringLiteral("Empresa %1").arg(AIndice)
                          : QStringLiteral("Compañía número %1 de la región").arg(AIndice);
}

// A fingerprint of every profile read, so that the work is not optimised away and both sides can be compared.
struct Lectura {
  int Perfiles = 0;
  quint64 Huella = 0;
  void Sumar(const QString& ATexto) { Huella = Huella * 31 + qHash(ATexto); }
};

Lectura LeerConexiones() {
  TqovConexiones conexiones;
  QStringList nombres;
  conexiones.GetNames(nombres);
  Lectura l;
  for (const QString& nombre : nombres) {
    conexiones.SetConexionActual(nombre);
    l.Sumar(nombre);
    l.Sumar(conexiones.DirDatos());
    ++l.Perfiles;
  }
  return l;
}

// The reader alone: the profiles are the elements under Conexiones (the sixth level of the file, which holds
// nothing else), each with the name beside it, or its own name with blanks for "_", and four values.
Lectura LeerConLector(const QString& AArchivo) {
  constexpr int NivelPerfil = 6;
  QFile archivo(AArchivo);
  archivo.open(QIODevice::ReadOnly);
  // From the file as a device: Qt's reader handed the whole document at once takes several times as long.
  QXmlStreamReader lector(&archivo);
  Lectura l;
  int nivel = 0;
  QString nombre;
  QString directorio;
  int numeros = 0;
  while (!lector.atEnd()) {
    switch (lector.readNext()) {
      case QXmlStreamReader::StartElement:
        if (++nivel == NivelPerfil) {
          nombre = lector.attributes().value(QStringLiteral("Nombre")).toString();
          if (nombre.isEmpty()) nombre = lector.name().toString().replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
        } else if (nivel == NivelPerfil + 1) {
          const bool esDirectorio = lector.name() == QLatin1String("Directorio_de_datos");
          const bool esNumero =
              lector.name() == QLatin1String("Tipo_de_acceso") || lector.name() == QLatin1String("Protocolo");
          const QString texto = lector.readElementText();  // ends on the value's end
          --nivel;
          if (esDirectorio) directorio = texto;
          if (esNumero) numeros += texto.toInt();
        }
        break;
      case QXmlStreamReader::EndElement:
        if (nivel-- == NivelPerfil) {
          l.Sumar(nombre);
          l.Sumar(directorio);
          ++l.Perfiles;
        }
        break;
      default:
        break;
    }
  }
  benchmark::DoNotOptimize(numeros);
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  const QStringList argumentos = aplicacion.arguments();
  const int perfiles = Opcion(argumentos, QStringLiteral("--perfiles"), QStringLiteral("40000")).toInt();
  const int repeticiones = Opcion(argumentos, QStringLiteral("--repeticiones"), QStringLiteral("5")).toInt();

  QTemporaryDir carpeta;
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(carpeta.path()));
  {
    TqovConexiones conexiones;
    for (int i = 0; i < perfiles; ++i)
      conexiones.Add(NombrePerfil(i), taLocal, {}, prTCP, QStringLiteral("/srv/datos %1/").arg(i));
    conexiones.Save();
  }
  const QString archivo = carpeta.filePath(QStringLiteral("Tarvolin/ProgramData.xml"));

  const Lectura conexiones = LeerConexiones();
  const Lectura lector = LeerConLector(archivo);
  if (conexiones.Perfiles != perfiles || lector.Perfiles != perfiles || conexiones.Huella != lector.Huella) {
    std::fprintf(stderr, "the profile list read %d profiles (%llx), the reader %d (%llx), of %d\n", conexiones.Perfiles,
                 static_cast<unsigned long long>(conexiones.Huella), lector.Perfiles,
                 static_cast<unsigned long long>(lector.Huella), perfiles);
    return 1;
  }

  RegistrarPorRepeticiones(
      "Conexiones",
      [](benchmark::State& AEstado) {
        for (auto _ : AEstado) benchmark::DoNotOptimize(LeerConexiones().Huella);
      },
      benchmark::kMillisecond, repeticiones);
  static QString archivoLector;
  archivoLector = archivo;
  RegistrarPorRepeticiones(
      "Lector",
      [](benchmark::State& AEstado) {
        for (auto _ : AEstado) benchmark::DoNotOptimize(LeerConLector(archivoLector).Huella);
      },
      benchmark::kMillisecond, repeticiones);

  std::vector<char*> conIntercalado;
  IntercalarRepeticiones(argc, argv, conIntercalado);
  benchmark::Initialize(&argc, argv);
  ReporteMedianas reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  benchmark::Shutdown();

  std::printf("%d profiles, %lld bytes of settings file:\n", perfiles, static_cast<long long>(QFile(archivo).size()));
  if (reporte.Mediana("Conexiones") > 0)
    std::printf("  Conexiones: %.0f ms (target: under 1000 ms in Release)\n", reporte.Mediana("Conexiones"));
  reporte.Razon("Conexiones", "Lector");
  return 0;
}
