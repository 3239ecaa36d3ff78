#include <gtest/gtest.h>

#include <QLineEdit>

#include "fixtures/AplicacionDePrueba.h"
#include "platform/forms/ClassNames.h"
#include "platform/grids/DBGrid.h"

namespace Rejillas {

// A grid of a program, in a namespace of its own.
class TRejillaPropia : public TDBGrid {
  Q_OBJECT

 public:
  using TDBGrid::TDBGrid;
};

}  // namespace Rejillas

namespace {

class NombresDeClase : public PruebaDeVentanas {};

TEST_F(NombresDeClase, AClassAnswersToItsOwnNameItsAncestorsAndThePlatformClassesItStandsFor) {
  Rejillas::TRejillaPropia rejilla(nullptr);
  for (const char* nombre : {"TRejillaPropia", "TDBGrid", "TwwDBGrid", "TCustomGrid", "QTableView", "QObject"})
    EXPECT_TRUE(InheritsFromClassName(rejilla, QString::fromLatin1(nombre))) << nombre;
  for (const char* nombre : {"Rejillas::TRejillaPropia", "Rejillas", "tdbgrid", "TwwDBGrid TCustomGrid", "TCustom",
                             "PlatformClasses", "TwwDataInspector", ""})
    EXPECT_FALSE(InheritsFromClassName(rejilla, QString::fromLatin1(nombre))) << nombre;

  // The names a class stands for are its own: an ancestor does not answer to its descendant's.
  const TDBGrid base(nullptr);
  EXPECT_FALSE(InheritsFromClassName(base, u"TRejillaPropia"));
  const QLineEdit edicion;
  EXPECT_FALSE(InheritsFromClassName(edicion, u"TCustomGrid"));
  EXPECT_TRUE(InheritsFromClassName(edicion, u"QWidget"));
}

}  // namespace

#include "ClassNamesTest.moc"
