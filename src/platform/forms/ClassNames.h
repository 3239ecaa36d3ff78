#pragma once

// The platform's class-name question: whether an object's class is, or descends from, a class of a given name.

#include <QObject>
#include <QStringView>

// True when the object's class, or one of its ancestor classes, has that name (compared with case, without
// the namespace). A class of the form layer that stands for platform classes also answers to their names,
// which it lists, separated by blanks, in its class information "PlatformClasses":
//   Q_CLASSINFO("PlatformClasses", "TwwDBGrid TCustomGrid")
bool InheritsFromClassName(const QObject& AObject, QStringView AClassName);
