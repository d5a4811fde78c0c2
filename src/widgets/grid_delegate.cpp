// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/mem_table.h"
#include "model/text_util.h"

#include "widgets/grid_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "widgets/mem_table_model.h"

namespace rb::ui {

namespace {

// Gives null when the index belongs to any model other than a MemTableModel.
const MemTableModel* tableModelOf(const QModelIndex& index) {
  return qobject_cast<const MemTableModel*>(index.model());
}

// The cell being typed into stands out from its neighbours even while it is
// empty: Enter moves on into the next cell's editor, and the user must see
// where that is.
void markAsCurrent(QLineEdit& editor, const QModelIndex& index) {
  QPalette palette = editor.palette();
  palette.setColor(QPalette::Base, currentCellColour());
  editor.setPalette(palette);
  editor.setAutoFillBackground(true);
  // Text typed into the editor keeps the cell's own alignment; a cell with no alignment role
  // converts to 0 here.
  editor.setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
}

}  // namespace

// Maps a table and column, in any letter case, to the object name of a drop-down editor; any other
// pair gives an empty name. For example, the column "Units" of a table whose name begins with
// "memgrain" gives "cmbBushels".
QString pickListName(const QString& table, const QString& column) {
  const QString t = table.toLower();
  const QString c = column.toLower();
  if (t == QLatin1String("memrevenue") && c == QLatin1String("category")) return QStringLiteral("cmbRevenues");
  if (t == QLatin1String("memexpenses") && c == QLatin1String("category")) return QStringLiteral("cmbExpenses");
  if (t == QLatin1String("memmachinery") && c == QLatin1String("deprtype")) return QStringLiteral("cmbMachinery");
  if (t == QLatin1String("membuildings") && c == QLatin1String("deprtype")) return QStringLiteral("cmbBuildings");
  if (t == QLatin1String("mempurchfeedinv") && c == QLatin1String("type")) return QStringLiteral("cmbPurchFeedInv");
  if (c == QLatin1String("units")) {
    if (t.startsWith(QLatin1String("memgrain"))) return QStringLiteral("cmbBushels");
    if (t.startsWith(QLatin1String("memforage")) || t.startsWith(QLatin1String("memstraw"))) return QStringLiteral("cmbBales");
  }
  return {};
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  // Without a MemTableModel the default rule is used, so the cell gets the ordinary editor.
  const MemTableModel* model = tableModelOf(index);
  const CellRule rule = model ? model->ruleAt(index.row(), index.column()) : CellRule{};
  if (!rule.pickList) {
    // editor_ remembers the editor just made, so the grid can store a value that is still open
    // when it commits an edit.
    editor_ = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) markAsCurrent(*line, index);
    return editor_;
  }
  auto* combo = new QComboBox(parent);
  const MemTable& table = model->table();
  combo->setObjectName(pickListName(QString::fromStdString(table.Name()),
                                    QString::fromStdString(table.FieldAt(index.column()).FieldName())));
  combo->setEditable(false);  // the list's entries only
  // The combo holds only the rule's entries, in the rule's order.
  for (const std::string& entry : *rule.pickList) combo->addItem(QString::fromStdString(entry));
  combo->setMaxVisibleItems(22);
  editor_ = combo;
  return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // A value that is not in the list leaves the combo with no entry chosen, because findText
    // returns -1.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // With no entry chosen, nothing is written, so a cell whose old value is not in the list keeps
    // that value.
    if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    // The typed text goes to the model as it stands, an empty string included.
    model->setData(index, line->text(), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

// The same colour marks an open line editor in markAsCurrent.
QColor currentCellColour() { return QColor(0xCC, 0xE4, 0xF7); }

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell(option);
  // A cell with colours of its own (computed, dialog, selected editable)
  // shows them rather than the selection highlight, and a frame when it is
  // the current cell.
  const bool ownColours = index.data(Qt::BackgroundRole).isValid();
  // The grid selects single cells one at a time, so a selected cell is also the current cell.
  const bool current = option.state & QStyle::State_Selected;
  // Clearing the selected and focus states lets the base paint use the cell's own background
  // instead of the highlight.
  if (ownColours) cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  QStyledItemDelegate::paint(painter, cell, index);
  if (!ownColours || !current) return;
  painter->save();
  painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
  painter->setBrush(Qt::NoBrush);
  // A frame 2 pixels wide, set 1 pixel in from the edge, so it stays inside the cell's rectangle.
  painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
  painter->restore();
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter stores the value, then closes the editor with EditNextItem, which the grid treats as a
    // move to the next cell, or to a new line from the list's last cell. Returning true keeps the
    // key from reaching the editor; every other key goes to the base filter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      emit commitData(editor);
      emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace rb::ui
