// The icon collections when the resource library is missing at first: this test program lies in a folder of its
// own, where the test puts the fixture library only after the first failure.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "controls/icons/ImageCollectionQov.h"
#include "fixtures/ImprimirQt.h"
#include "fixtures/MensajeDeError.h"
#include "platform/rtl/Exception.h"

namespace {

QString LibreriaJuntoAlPrograma() {
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() +
         QStringLiteral("/libQovRes.so");
}

// Removes the library that the test put beside the program, also when the test fails.
struct LibreriaPuesta {
  ~LibreriaPuesta() { QFile::remove(LibreriaJuntoAlPrograma()); }
};

// The steps of the test: the collection fails twice without the library and is built once it is there.
void FallaSinLibreriaYSeCreaConElla() {
  const LibreriaPuesta limpieza;
  QFile::remove(LibreriaJuntoAlPrograma());
  for (int intento = 0; intento < 2; ++intento)
    EXPECT_EQ(MensajeDeError<Exception>([] { ObtenerSelImageCollection16(); }),
              "Error al cargar la librería QovRes.dll");
  ASSERT_TRUE(QFile::copy(QStringLiteral(QOV_LIBRERIA_PRUEBA), LibreriaJuntoAlPrograma()));
  EXPECT_EQ(ObtenerSelImageCollection16()->Count(), 6);
}

}  // namespace

TEST(SinLibreria, LaColeccionFallaMientrasNoHayLibreriaYSeCreaCuandoLaHay) {
  // The library, once loaded, stays for the whole process: the steps run in a process of their own, so that
  // every run of the test starts without it. That process tells its failed checks on its standard error.
  EXPECT_EXIT(
      {
        testing::TestPartResultArray fallos;
        {
          const testing::ScopedFakeTestPartResultReporter reporte(&fallos);
          FallaSinLibreriaYSeCreaConElla();
        }
        for (int i = 0; i < fallos.size(); ++i)
          std::fprintf(stderr, "%s:%d: %s\n", fallos.GetTestPartResult(i).file_name(),
                       fallos.GetTestPartResult(i).line_number(), fallos.GetTestPartResult(i).message());
        std::exit(fallos.size() == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
