#include "widgets/cell_refusal.h"

#include "ledgers/grid_rules.h"

namespace rb::ui {

namespace {

// The table names the field by its display label, which for a two-line title
// holds the "~" line break (" Home~Herd"); the user reads it as the title
// shows it ("Home Herd").
QString readableFieldName(const QString& reason) {
  static const QString marker = QStringLiteral("for field '");
  const qsizetype at = reason.lastIndexOf(marker);
  if (at < 0 || !reason.endsWith(QLatin1Char('\''))) return reason;
  const qsizetype start = at + marker.size();
  QString label = reason.mid(start, reason.size() - 1 - start);
  return reason.left(start) + label.replace(QLatin1Char('~'), QLatin1Char(' ')).simplified() + QLatin1Char('\'');
}

}  // namespace

QString cellRefusalMessage(const QString& columnTitle, const Error& error) {
  const auto* cell = dynamic_cast<const CellError*>(&error);
  const QString title = columnTitle.simplified();  // a two-line title reads as one line
  if (!cell || title.isEmpty()) return QString::fromUtf8(error.what());
  return title + QStringLiteral(": ") + readableFieldName(QString::fromStdString(cell->reason()));
}

}  // namespace rb::ui
