#pragma once
// The message for a value a cell refused, as the window shows it: the
// column's title first ("Dollars: 'abc' is not a valid floating point
// value"), not the table's own name for the cell.
#include <QString>

#include "model/values.h"

namespace rb::ui {

QString cellRefusalMessage(const QString& columnTitle, const Error& error);

}  // namespace rb::ui
