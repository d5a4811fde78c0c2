// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/mem_table.h"

#include "setup/ui/setup_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "widgets/mem_table_model.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

// ---------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------

SetupGridModel::SetupGridModel(MemTable& table, std::vector<SetupGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
  // Field indexes are resolved once, in grid column order; a name the table lacks keeps a negative
  // index, which lookAt and data treat as an empty cell that takes no typing.
  for (const SetupGridColumn& column : columns_) tableColumns_.push_back(table_.FieldIndex(column.column));
}

// at() throws for a grid column outside the list instead of reading past its end.
int SetupGridModel::tableColumn(int gridColumn) const { return tableColumns_.at(static_cast<std::size_t>(gridColumn)); }

SetupCellLook SetupGridModel::lookAt(int row, int gridColumn) const {
  if (tableColumn(gridColumn) < 0) return {false, {}, {}};
  // Without a rule, every bound cell gets the default look.
  return rule_ ? rule_(row, gridColumn) : SetupCellLook{};
}

int SetupGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.RecordCount(); }
int SetupGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant SetupGridModel::data(const QModelIndex& index, int role) const {
  // Rows past the table's record count return nothing, covering a view that asks before it has
  // caught up with a deletion.
  if (!index.isValid() || index.row() >= table_.RecordCount()) return {};
  const int column = tableColumn(index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return column < 0 ? QString() : cellText(table_, index.row(), column);
    case Qt::BackgroundRole: {
      const SetupCellLook look = lookAt(index.row(), index.column());
      // An unset colour returns an empty QVariant, which leaves the view's default colour in
      // place.
      return look.background ? QVariant(*look.background) : QVariant();
    }
    case Qt::ForegroundRole: {
      const SetupCellLook look = lookAt(index.row(), index.column());
      return look.text ? QVariant(*look.text) : QVariant();
    }
    default:
      return {};
  }
}

QVariant SetupGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount())
    return QAbstractTableModel::headerData(section, orientation, role);
  QString title = column(section).title;
  // A '~' in a title breaks the line: "Enterprise Reference~(not changeable)" shows on two header
  // lines.
  return title.replace(QLatin1Char('~'), QLatin1Char('\n'));
}

Qt::ItemFlags SetupGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  // Editability comes only from the cell rule, so a refused cell never opens an editor.
  if (index.isValid() && lookAt(index.row(), index.column()).typeable) result |= Qt::ItemIsEditable;
  return result;
}

bool SetupGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const QString text = value.toString();
  // Unchanged text counts as stored without touching the table, so simply leaving a cell posts
  // nothing.
  if (cellText(table_, index.row(), tableColumn(index.column())) == text) return true;
  try {
    // Any pending edit is posted first, and the table is then positioned by counting from the
    // start: row 3 means First, then MoveBy(3), which lands on the fourth record.
    PostIfEditing(table_);
    table_.First();
    table_.MoveBy(index.row());
    table_.Edit();
    Field& field = table_.FieldAt(tableColumn(index.column()));
    // Empty text clears the field rather than storing an empty string in it.
    if (text.isEmpty())
      field.Clear();
    else
      field.SetAsString(text.toStdString());
    table_.Post();
  } catch (const Error& error) {
    // A refused value cancels the edit so the table returns to browsing; the message goes out
    // through valueRefused, and setData returns false.
    if (table_.State() != TableState::Browse) table_.Cancel();
    emit valueRefused(QString::fromUtf8(error.what()));
    return false;
  }
  // The whole row is reported as changed, because a cell rule may depend on any column of the row.
  emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
  return true;
}

void SetupGridModel::removeLine(int row) {
  if (row < 0 || row >= table_.RecordCount()) return;
  // Rows are removed between beginRemoveRows and endRemoveRows, so attached views drop the row
  // together with the table.
  beginRemoveRows({}, row, row);
  PostIfEditing(table_);
  table_.First();
  table_.MoveBy(row);
  table_.Delete();
  endRemoveRows();
}

// ---------------------------------------------------------------------------
// Cell editor: a line edit that takes no more characters than the column holds
// ---------------------------------------------------------------------------

class SetupGridDelegate : public QStyledItemDelegate {
 public:
  explicit SetupGridDelegate(SetupGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      const SetupGridModel& model = *grid_.gridModel();
      const Field& field = model.table().FieldAt(model.tableColumn(index.column()));
      // Only string fields with a positive size limit typing: a field of size 10 takes at most 10
      // characters.
      if (field.DataType() == FieldType::String && field.Size() > 0) line->setMaxLength(field.Size());
    }
    // The grid records its single open editor; commitData and closeEditor act only on that one.
    grid_.editor_ = editor;
    grid_.editingStarted(index);
    return editor;
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // editor_ is cleared only when the destroyed editor is the recorded one, so a late destruction
    // cannot forget a newer editor.
    if (grid_.editor_ == editor) grid_.editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
    grid_.editingEnded();
  }

 private:
  SetupGrid& grid_;
};

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

SetupGrid::SetupGrid(const QString& name, MemTable& table, std::vector<SetupGridColumn> columns, QWidget* parent)
    : QTableView(parent),
      model_(new SetupGridModel(table, std::move(columns), this)),
      fixed_(*this, [this](QTableView& overlay) {
        // The helper for the fixed columns passes in its overlay view, which the grid hides and
        // shows around editing.
        overlay_ = &overlay;
        // A fixed cell that takes typing is edited in the grid beneath.
        connect(&overlay, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
          setFocus();
          edit(index);
        });
      }) {
  setObjectName(name);
  setModel(model_);
  setItemDelegate(new SetupGridDelegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Any printable key starts editing the current cell; keyPressEvent has already swallowed keys
  // typed on cells that refuse typing.
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
  setTabKeyNavigation(true);
  setWordWrap(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is the font height plus 8 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  QFont bold = horizontalHeader()->font();
  bold.setBold(true);
  horizontalHeader()->setFont(bold);
  // Queued, so the error box opens after setData has returned and the editor has closed, not while
  // the table is still mid-edit.
  connect(model_, &SetupGridModel::valueRefused, this, [this](const QString& message) { showError(this, message); },
          Qt::QueuedConnection);
  fitColumns();
}

void SetupGrid::setCellRule(SetupCellRule rule) {
  model_->setCellRule(std::move(rule));
  viewport()->update();
}

// Columns are as wide as their characters, their widest title line or the
// widest text they hold when the window opens, so no name is cut short.
void SetupGrid::fitColumns() {
  const QFontMetrics body = fontMetrics();
  const QFontMetrics title(horizontalHeader()->font());
  bool twoLines = false;
  for (int c = 0; c < model_->columnCount(); ++c) {
    // The starting width is characters times the average character width, e.g. 25 × 7 = 175
    // pixels; it grows to fit any longer cell text or title line, and 12 pixels of padding are
    // added.
    int width = model_->column(c).characters * body.averageCharWidth();
    for (int row = 0; row < model_->rowCount(); ++row)
      width = qMax(width, body.horizontalAdvance(model_->index(row, c).data().toString()));
    const QStringList lines = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n'));
    twoLines = twoLines || lines.size() > 1;
    for (const QString& line : lines) width = qMax(width, title.horizontalAdvance(line));
    setColumnWidth(c, width + 12);
  }
  // The header gets two text lines as soon as any title contains a line break.
  horizontalHeader()->setFixedHeight(title.height() * (twoLines ? 2 : 1) + 10);
}

void SetupGrid::setFixedColumns(int count) { fixed_.setCount(count); }

void SetupGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // The overlay is placed again after every change of size or geometry, so it stays over the fixed
  // columns.
  fixed_.place();
}

void SetupGrid::updateGeometries() {
  QTableView::updateGeometries();
  fixed_.place();
}

// A cell under the fixed columns is brought into the open part of the grid;
// a fixed cell brings the grid back to its left edge, where the cells under
// the fixed columns are the fixed cells themselves.
void SetupGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (fixed_.count() == 0 || !index.isValid()) return;
  if (index.column() < fixed_.count()) {
    horizontalScrollBar()->setValue(0);
    return;
  }
  // Example: fixed columns 200 pixels wide and a cell starting at 150 leave 50 pixels hidden, so
  // the view scrolls 50 pixels left.
  const int hidden = fixed_.width() - visualRect(index).left();
  if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

// A fixed cell is edited in the grid itself, at the left edge, with the
// fixed columns drawn over it set aside meanwhile.
void SetupGrid::editingStarted(const QModelIndex& index) {
  // Cells outside the fixed columns are edited where they are, with no scrolling and the overlay
  // left in place.
  if (index.column() >= fixed_.count()) return;
  horizontalScrollBar()->setValue(0);
  // The overlay is hidden so the editor beneath it can be seen; editingEnded shows it again.
  overlay_->hide();
}

void SetupGrid::editingEnded() {
  if (overlay_ && fixed_.count() > 0) overlay_->show();
}

// An editor that loses its focus after it was closed still asks, later, to
// be stored and closed: only the open editor is.
void SetupGrid::commitData(QWidget* editor) {
  if (editor == editor_) QTableView::commitData(editor);
}

void SetupGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == editor_) QTableView::closeEditor(editor, hint);
}

void SetupGrid::commitEdit() {
  // Does nothing unless an editor is open; the commit and the close both go through the filtered
  // overrides.
  if (state() != QAbstractItemView::EditingState || !editor_) return;
  commitData(editor_);
  closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

void SetupGrid::keyPressEvent(QKeyEvent* event) {
  const QModelIndex index = currentIndex();
  if (state() != QAbstractItemView::EditingState && index.isValid()) {
    const QString text = event->text();
    // A typed character is a printable one sent without Ctrl or Alt; shortcuts and navigation keys
    // go on to the view.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A character typed on a cell that takes none goes nowhere.
    if (typed && !(model_->flags(index) & Qt::ItemIsEditable)) {
      event->accept();
      return;
    }
    // Ctrl+Delete removes the row only when line deletion is allowed and the user confirms; the
    // key is consumed either way, so the view never sees it.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
      if (linesDeletable_ && prompts().askYesNo(this, MessageIcon::Confirmation, QStringLiteral("Delete record?")))
        model_->removeLine(index.row());
      event->accept();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

}  // namespace rb::ui
