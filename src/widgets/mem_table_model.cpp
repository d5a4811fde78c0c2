// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "model/mem_table.h"

#include "widgets/mem_table_model.h"

#include <QBrush>
#include <QColor>

#include "widgets/cell_refusal.h"

namespace rb::ui {

namespace {

QColor toColor(const Rgb& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Integer and Float columns are right-aligned and get no tooltip; every other type is treated as
// text.
bool isNumberColumn(const MemTable& table, int column) {
  const FieldType type = table.FieldAt(column).DataType();
  return type == FieldType::Integer || type == FieldType::Float;
}

}  // namespace

// Any value that is none of the four alternatives, such as an empty cell, shows as empty text.
QString cellText(const MemTable& table, int row, int column) {
  const Value& value = table.ValueAt(row, column);
  if (const auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
  if (const auto* number = std::get_if<std::int32_t>(&value)) return QString::number(*number);
  if (const auto* number = std::get_if<double>(&value)) return QString::fromStdString(floatToText(*number));
  if (const auto* flag = std::get_if<bool>(&value)) return QString::fromLatin1(booleanToText(*flag));
  return {};
}

QString columnTitle(const MemTable& table, int column) {
  const Field& field = table.FieldAt(column);
  // Falls back to the field name when the display label is empty; "Unit~Cost" becomes
  // "Unit\nCost", and trimming drops a break left by a trailing "~".
  QString title = QString::fromStdString(field.DisplayLabel().empty() ? field.FieldName() : field.DisplayLabel());
  title.replace(QLatin1Char('~'), QLatin1Char('\n'));
  return title.trimmed();
}

MemTableModel::MemTableModel(Farm& farm, MemTable& table, QObject* parent)
    : QAbstractTableModel(parent), farm_(farm), table_(table) {
  // The counts are cached because views must see the same counts they were told about until a
  // reset; they change only in reload.
  rows_ = table_.RecordCount();
  columns_ = table_.FieldCount();
  connection_ = table_.OnDataChange.connect([this](MemTable&, const Field*) { tableChanged(); });
}

MemTableModel::~MemTableModel() { table_.OnDataChange.disconnect(connection_); }

int MemTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int MemTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

void MemTableModel::setLineRules(const LineRules* rules) {
  // A reset, because every cell's colours and editability may change with the rules.
  beginResetModel();
  lineRules_ = rules;
  endResetModel();
}

bool MemTableModel::isShownTable() const {
  // A grid with line rules is always shown; when the farm's lookup fails, the table counts as not
  // shown, so none of its cells is editable.
  if (lineRules_) return true;
  try {
    return isGridTable(farm_, table_);
  } catch (const Error&) {
    return false;
  }
}

CellRule MemTableModel::ruleAt(int row, int column) const {
  // Out-of-range cells get the default rule, with no colours and no typing.
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return {};
  const bool selected = row == currentRow_ && column == currentColumn_;
  if (lineRules_) return lineRules_->cellRule(row, column, selected);
  try {
    return gridCellRule(farm_, table_, row, column, selected);
  } catch (const Error&) {
    return {};
  }
}

bool MemTableModel::allowsLineInsertAndDelete() const {
  return lineRules_ ? lineRules_->allowsLineInsertAndDelete() : rb::allowsLineInsertAndDelete(table_);
}

int MemTableModel::fixedColumnCount() const {
  if (lineRules_) return lineRules_->fixedColumnCount();
  try {
    return rb::fixedColumnCount(table_);
  } catch (const Error&) {
    return 0;
  }
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const {
  // Checked against the table's live counts, since the table can shrink before the queued reload
  // runs.
  if (!index.isValid() || index.row() >= table_.RecordCount() || index.column() >= table_.FieldCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return cellText(table_, index.row(), index.column());
    // A text longer than its column is read whole in its tooltip.
    case Qt::ToolTipRole:
      return isNumberColumn(table_, index.column()) ? QVariant() : QVariant(cellText(table_, index.row(), index.column()));
    case Qt::TextAlignmentRole:
      return isNumberColumn(table_, index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
      const CellRule rule = ruleAt(index.row(), index.column());
      return rule.background ? QVariant(QBrush(toColor(*rule.background))) : QVariant();
    }
    case Qt::ForegroundRole: {
      const CellRule rule = ruleAt(index.row(), index.column());
      return rule.text ? QVariant(QBrush(toColor(*rule.text))) : QVariant();
    }
    default:
      return {};
  }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // With line rules, background and foreground of a horizontal title both take the one colour
  // titleColour gives.
  if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && orientation == Qt::Horizontal && lineRules_) {
    const std::optional<Rgb> colour = lineRules_->titleColour(section);
    return colour ? QVariant(QBrush(toColor(*colour))) : QVariant();
  }
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal)
    return section < table_.FieldCount() ? columnTitle(table_, section) : QVariant();
  // The row indicator marks the current line.
  return section == currentRow_ ? QStringLiteral("\u25B6") : QString();
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (!index.isValid()) return result;
  const CellRule rule = ruleAt(index.row(), index.column());
  // A cell is editable only when its rule allows typing, no key opens a dialog on it, and the
  // table is shown.
  if (rule.typeable && !rule.keyOpensDialog && isShownTable()) result |= Qt::ItemIsEditable;
  return result;
}

bool MemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Rechecking the flags keeps a direct call from writing a cell the grid would not let the user
  // edit.
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const QString text = value.toString();
  const CellRule rule = ruleAt(index.row(), index.column());
  // An in-cell list takes only its own entries (or nothing).
  if (rule.pickList && !text.isEmpty()) {
    const std::string wanted = text.toStdString();
    bool listed = false;
    // With the list {"Feed", "Fuel"}, typing "Seed" returns false and leaves the cell as it was;
    // an empty text skips the check.
    for (const std::string& entry : *rule.pickList) listed = listed || entry == wanted;
    if (!listed) return false;
  }
  if (cellText(table_, index.row(), index.column()) == text) return true;  // nothing typed: no change rules
  // Suppresses tableChanged while the change rules fire notifications; one refresh follows below.
  typing_ = true;
  bool stored = true;
  try {
    if (lineRules_)
      typeIntoLine(index.row(), index.column(), text.toStdString());
    else
      typeIntoCell(farm_, table_, index.row(), index.column(), text.toStdString());
  } catch (const Error& error) {
    stored = false;
    // A refused value leaves the line as it was, even where the refusal came
    // after the line was opened for editing.
    if (table_.State() == TableState::Edit || table_.State() == TableState::Insert) table_.Cancel();
    // The title keeps its "~" here; the message goes out by signal, and nothing is written.
    emit valueRefused(cellRefusalMessage(columnTitle(table_, index.column()), error));
  }
  typing_ = false;
  // The editor is still closing: a changed shape is taken in after it.
  if (rows_ != table_.RecordCount() || columns_ != table_.FieldCount())
    QMetaObject::invokeMethod(this, &MemTableModel::reload, Qt::QueuedConnection);
  else
    tableChanged();
  return stored;
}

// Lines with rules of their own take the text as it stands; their owner
// recomputes what depends on it.
void MemTableModel::typeIntoLine(int row, int column, const std::string& text) {
  // First then MoveBy puts the cursor on the typed row, e.g. row 3 is three steps from the first
  // line.
  table_.First();
  table_.MoveBy(row);
  table_.Edit();
  try {
    if (text.empty())
      table_.FieldAt(column).Clear();
    else
      table_.FieldAt(column).SetAsString(text);
    // Posts the line at once, so a refusal surfaces here, inside the try.
    PostIfEditing(table_);
  } catch (const Error& error) {
    // The reason names the column by its title too: a title's line break reads as a blank.
    const std::string reason = QString::fromUtf8(error.what()).replace(QLatin1Char('~'), QLatin1Char(' ')).toStdString();
    throw CellError(columnTitle(table_, column).simplified().toStdString() + ": " + reason, reason);
  }
}

void MemTableModel::setCurrentCell(int row, int column) {
  if (row == currentRow_ && column == currentColumn_) return;
  const int previousRow = currentRow_;
  currentRow_ = row;
  currentColumn_ = column;
  // With an empty table only the position is kept; there is no index to repaint.
  if (rows_ == 0 || columns_ == 0) return;
  // The selected cell's colours and the row indicator follow the cursor.
  for (int r : {previousRow, row}) {
    if (r < 0 || r >= rows_) continue;
    emit dataChanged(index(r, 0), index(r, columns_ - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
    emit headerDataChanged(Qt::Vertical, r, r);
  }
}

void MemTableModel::refreshTitles() {
  if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void MemTableModel::reload() {
  beginResetModel();
  // The cached counts change only between the reset calls, as Qt requires.
  rows_ = table_.RecordCount();
  columns_ = table_.FieldCount();
  endResetModel();
}

void MemTableModel::tableChanged() {
  // setData calls this itself once the typed value is stored, so notifications during the store
  // are ignored.
  if (typing_) return;
  if (rows_ != table_.RecordCount() || columns_ != table_.FieldCount()) {
    reload();
    return;
  }
  // Any other change repaints every cell, as the notification does not say which cells changed.
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

}  // namespace rb::ui
