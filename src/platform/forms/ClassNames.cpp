#include "platform/forms/ClassNames.h"

#include <QMetaClassInfo>

namespace {

// The class's own name, without its namespace.
QLatin1StringView NombreSimple(const QMetaObject& AClase) {
  const QLatin1StringView nombre(AClase.className());
  const qsizetype separador = nombre.lastIndexOf(QLatin1StringView("::"));
  return separador < 0 ? nombre : nombre.sliced(separador + 2);
}

// The platform classes that the class itself (not an ancestor) names in its class information.
bool RepresentaA(const QMetaObject& AClase, QStringView AClassName) {
  for (int i = AClase.classInfoOffset(); i < AClase.classInfoCount(); ++i) {
    const QMetaClassInfo informacion = AClase.classInfo(i);
    if (qstrcmp(informacion.name(), "PlatformClasses") != 0) continue;
    for (const QString& nombre : QString::fromLatin1(informacion.value()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (nombre == AClassName) return true;
  }
  return false;
}

}  // namespace

bool InheritsFromClassName(const QObject& AObject, QStringView AClassName) {
  for (const QMetaObject* clase = AObject.metaObject(); clase; clase = clase->superClass())
    if (NombreSimple(*clase) == AClassName || RepresentaA(*clase, AClassName)) return true;
  return false;
}
