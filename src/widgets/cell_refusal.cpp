#include "widgets/cell_refusal.h"

#include "ledgers/grid_rules.h"

namespace rb::ui {

QString cellRefusalMessage(const QString& columnTitle, const Error& error) {
  const auto* cell = dynamic_cast<const CellError*>(&error);
  const QString title = columnTitle.simplified();  // a two-line title reads as one line
  if (!cell || title.isEmpty()) return QString::fromUtf8(error.what());
  return title + QStringLiteral(": ") + QString::fromStdString(cell->reason());
}

}  // namespace rb::ui
