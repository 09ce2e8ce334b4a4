// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Components are found by their names (language files, settings, tests): a component gets its
// name where it is created.

#include <QLatin1String>

template <class TObject>
TObject* Named(TObject* object, const char* name) {
  object->setObjectName(QLatin1String(name));
  return object;
}
