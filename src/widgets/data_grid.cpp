// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "model/mem_table.h"

#include "widgets/data_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "widgets/fixed_columns.h"
#include "widgets/grid_delegate.h"
#include "widgets/mem_table_model.h"
#include "widgets/user_prompts.h"
#include "widgets/window_font.h"
#include "worksheets/farm_rules.h"

namespace rb::ui {

namespace {

// Single grid lines in #808080, whatever the desktop style would choose.
class GridLineStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Table_GridLineColor) return static_cast<int>(qRgb(0x80, 0x80, 0x80));
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

void setGridLineColour(QTableView& view) {
  static QPointer<GridLineStyle> style;
  if (!style) {
    style = new GridLineStyle;
    style->setParent(QCoreApplication::instance());
  }
  view.setStyle(style);
}

// Titles with colours of their own are painted flat in them, without the
// style's shading: a locked column's title, silver on silver, is then not
// seen at all.
class TitleHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    const QVariant fill = model() ? model()->headerData(section, orientation(), Qt::BackgroundRole) : QVariant();
    if (!fill.isValid()) return QHeaderView::paintSection(painter, rect, section);
    painter->save();
    painter->fillRect(rect, fill.value<QBrush>());
    painter->setPen(QColor(0x80, 0x80, 0x80));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QVariant ink = model()->headerData(section, orientation(), Qt::ForegroundRole);
    painter->setPen(ink.isValid() ? ink.value<QBrush>().color() : palette().color(QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignCenter, model()->headerData(section, orientation(), Qt::DisplayRole).toString());
    painter->restore();
  }
};

bool isTypedCharacter(const QKeyEvent* event) {
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

DataGrid::DataGrid(const QString& name, Farm& farm, MemTable& table, FarmRules* rules, QWidget* parent)
    : QTableView(parent),
      farm_(farm),
      rules_(rules),
      model_(new MemTableModel(farm, table, this)),
      delegate_(new GridDelegate(this)),
      fixed_(*this, [](QTableView& view) {
        // A delegate of its own: a shared one would send the grid's editors
        // to this view too, which has none and says so.
        view.setItemDelegate(new GridDelegate(&view));
        setGridLineColour(view);
      }) {
  setObjectName(name);
  setHorizontalHeader(new TitleHeader(Qt::Horizontal, this));
  setFont(windowFont());  // the grids read like the pages and panels around them
  setModel(model_);
  setItemDelegate(delegate_);
  setGridLineColour(*this);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click on the current cell edits it too (mouse events below): the
  // toolkit's own delayed editing would drop the keys typed right after the
  // click, or put them in front of the old value.
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(true);
  setAlternatingRowColors(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setMinimumWidth(14);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
  // A reset forgets the cursor: the line comes back from the table, the
  // column from before the reset.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
          [this] { columnBeforeReset_ = currentIndex().column(); });
  connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::tableReset);
  connect(model_, &MemTableModel::valueRefused, this, &DataGrid::showRefusal, Qt::QueuedConnection);
  tableReset();
}

MemTable& DataGrid::table() const { return model_->table(); }

void DataGrid::setLineRules(const LineRules* rules) { model_->setLineRules(rules); }

void DataGrid::refreshTitles() {
  model_->refreshTitles();
  fitColumns();
}

// Storing a value may reorder the lines (a sorted ledger returns to entry
// order before it is edited): the cursor stays on the line typed into.
void DataGrid::commitData(QWidget* editor) {
  const QModelIndex index = currentIndex();
  MemTable& t = table();
  const bool known = index.isValid() && index.row() < t.RecordCount();
  const std::uint64_t line = known ? t.SequenceAt(index.row()) : 0;
  QTableView::commitData(editor);
  if (!known) return;
  for (int r = 0; r < t.RecordCount(); ++r) {
    if (t.SequenceAt(r) != line) continue;
    // After the editor has closed, not while it is being stored.
    if (r != index.row())
      QMetaObject::invokeMethod(
          this, [this, r, column = index.column()] { setCurrentIndex(model_->index(r, column)); }, Qt::QueuedConnection);
    return;
  }
}

void DataGrid::commitEdit() {
  QWidget* editor = delegate_->openEditor();
  if (state() != QAbstractItemView::EditingState || !editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGrid::cancelUntouchedNewLine() { dropUntouchedNewLine(-1, currentIndex().column()); }

// ---------------------------------------------------------------------------
// Shape
// ---------------------------------------------------------------------------

void DataGrid::tableReset() {
  fitColumns();
  setupFixedColumns();
  const int row = table().CurrentIndex();
  const int column = qMax(0, columnBeforeReset_);
  if (row >= 0 && row < model_->rowCount() && model_->columnCount() > 0)
    selectionModel()->setCurrentIndex(model_->index(row, qMin(column, model_->columnCount() - 1)),
                                      QItemSelectionModel::ClearAndSelect);
}

// Columns are as wide as their title lines or their text length allows,
// whichever is wider, within sensible bounds.
void DataGrid::fitColumns() {
  const MemTable& t = table();
  const QFontMetrics body = fontMetrics();
  QFont bold = horizontalHeader()->font();
  const QFontMetrics title(bold);
  const int charWidth = body.averageCharWidth();
  for (int c = 0; c < model_->columnCount() && c < t.FieldCount(); ++c) {
    int width = 0;
    for (const QString& line : columnTitle(t, c).split(QLatin1Char('\n')))
      width = qMax(width, title.horizontalAdvance(line));
    const Field& field = t.FieldAt(c);
    const int characters = field.DataType() == FieldType::String ? qBound(6, field.Size(), 25) : 9;
    width = qMax(width, characters * charWidth);
    // A drop-down column shows its longest entry whole ("Taxes Water Rates
    // & Insurance"); other long texts show whole in their tooltip.
    for (const std::string& entry : pickListOf(c)) width = qMax(width, body.horizontalAdvance(QString::fromStdString(entry)));
    setColumnWidth(c, qMin(width + 16, 260));
  }
  const bool twoLines = [&] {
    for (int c = 0; c < t.FieldCount(); ++c)
      if (columnTitle(t, c).contains(QLatin1Char('\n'))) return true;
    return false;
  }();
  horizontalHeader()->setFixedHeight(title.height() * (twoLines ? 2 : 1) + 10);
  fixed_.place();
}

const std::vector<std::string>& DataGrid::pickListOf(int column) const {
  static const std::vector<std::string> none;
  try {
    const CellRule rule = gridCellRule(farm_, table(), 0, column, false);
    return rule.pickList ? *rule.pickList : none;
  } catch (const Error&) {
    return none;
  }
}

void DataGrid::setupFixedColumns() { fixed_.setCount(model_->fixedColumnCount()); }

void DataGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fixed_.place();
}

void DataGrid::updateGeometries() {
  QTableView::updateGeometries();
  fixed_.place();
}

// Cells under the fixed columns are scrolled into the open part of the grid.
QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  if (fixed_.count() > 0 && action == MoveLeft && current.column() >= fixed_.count() &&
      visualRect(current).topLeft().x() < fixed_.width()) {
    const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - fixed_.width();
    horizontalScrollBar()->setValue(newValue);
  }
  return current;
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.column() >= fixed_.count()) QTableView::scrollTo(index, hint);
}

// ---------------------------------------------------------------------------
// Cursor, keys and clicks
// ---------------------------------------------------------------------------

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  if (current.row() != previous.row()) {
    // Leaving a new line that was never typed into abandons it; the cursor
    // then lands on the line that was aimed at.
    if (dropUntouchedNewLine(current.row(), current.column())) return;
    moveToRow(current.row());
  }
  model_->setCurrentCell(current.row(), current.column());
  // A new line sends the cursor back to its first column on the first change
  // of column, whichever line the cursor lands on; not when it leaves that
  // column, where the line was started as it should be: sending Tab back
  // would put the amount typed next over the description.
  if (previous.isValid() && current.column() != previous.column() && rules_ && findLedger(table().Name()) &&
      rules_->takeNewRowPending() && current.column() != 0 && previous.column() != 0) {
    // Tab or Enter in an editor open the next cell's editor after this
    // move: the cursor goes back once that editor is open, so that it
    // closes again rather than take typing away from the cursor's cell.
    if (closingEditor_)
      firstColumnPending_ = true;
    else
      setCurrentIndex(model_->index(current.row(), 0));
  }
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab or Enter from the last cell of the list go on to a new line.
  if (hint == QAbstractItemDelegate::EditNextItem && isLastCellOfLines(currentIndex())) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    appendLineFromLastCell();
    return;
  }
  closingEditor_ = true;
  QTableView::closeEditor(editor, hint);
  closingEditor_ = false;
  if (!firstColumnPending_) return;
  firstColumnPending_ = false;
  const QModelIndex index = currentIndex();
  if (index.isValid()) setCurrentIndex(model_->index(index.row(), 0));
}

bool DataGrid::isLastCellOfLines(const QModelIndex& index) const {
  return index.isValid() && index.row() == model_->rowCount() - 1 && index.column() == model_->columnCount() - 1 &&
         model_->allowsLineInsertAndDelete();
}

// As the grids have always done: the next cell after the last is the first
// column of a new line (none while the last line is a new one still empty).
void DataGrid::appendLineFromLastCell() {
  appendLine();
  const QModelIndex index = currentIndex();
  if (index.isValid()) setCurrentIndex(model_->index(index.row(), 0));
}

void DataGrid::moveToRow(int row) {
  MemTable& t = table();
  if (row < 0 || row >= t.RecordCount() || t.CurrentIndex() == row) return;
  t.First();
  t.MoveBy(row);
}

bool DataGrid::isEmptyLine(int row) const {
  const MemTable& t = table();
  for (int c = 0; c < t.FieldCount(); ++c)
    if (!isNull(t.ValueAt(row, c))) return false;
  return true;
}

bool DataGrid::isUntouchedNewLine(int row) const {
  const MemTable& t = table();
  return newLine_ != 0 && row >= 0 && row < t.RecordCount() && t.SequenceAt(row) == newLine_ && isEmptyLine(row);
}

bool DataGrid::dropUntouchedNewLine(int targetRow, int targetColumn) {
  if (newLine_ == 0) return false;
  const std::uint64_t line = newLine_;
  newLine_ = 0;
  MemTable& t = table();
  for (int r = 0; r < t.RecordCount(); ++r) {
    if (t.SequenceAt(r) != line) continue;
    if (!isEmptyLine(r)) return false;
    if (r == targetRow) return false;
    t.First();
    t.MoveBy(r);
    t.Delete();
    const int row = targetRow > r ? targetRow - 1 : targetRow;
    if (row >= 0 && row < model_->rowCount()) setCurrentIndex(model_->index(row, qMax(0, targetColumn)));
    return true;
  }
  return false;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  clickEdit_.stop();
  const QModelIndex index = currentIndex();
  const bool editing = state() == QAbstractItemView::EditingState;
  if (!editing) {
    if (index.isValid() && isTypedCharacter(event)) {
      const CellRule rule = model_->ruleAt(index.row(), index.column());
      if (rule.keyOpensDialog) requestDialog(index, event->text());
      // A character typed on a cell that takes none is dropped here, so it
      // neither edits the cell nor jumps to another line.
      if (rule.keyOpensDialog || !(model_->flags(index) & Qt::ItemIsEditable)) {
        event->accept();
        return;
      }
    }
    const bool linesAllowed = model_->allowsLineInsertAndDelete();
    const bool nextCell = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
    if (nextCell && isLastCellOfLines(index)) {
      appendLineFromLastCell();
      event->accept();
      return;
    }
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: {
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid()) setCurrentIndex(next);
        event->accept();
        return;
      }
      case Qt::Key_Insert:
        if (linesAllowed) insertLine();
        event->accept();
        return;
      case Qt::Key_Delete:
        if (event->modifiers() & Qt::ControlModifier) {
          if (linesAllowed) deleteLine();
          event->accept();
          return;
        }
        break;
      default:
        break;
    }
  }
  // Down from the last line starts a new one, also from an open editor (the
  // value typed there is stored first).
  if (event->key() == Qt::Key_Down && model_->allowsLineInsertAndDelete() &&
      (!index.isValid() || index.row() == model_->rowCount() - 1)) {
    appendLine();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
  clickEdit_.stop();
  const QModelIndex index = indexAt(event->position().toPoint());
  pressedCurrentCell_ = index.isValid() && index == currentIndex() && state() != QAbstractItemView::EditingState;
  QTableView::mousePressEvent(event);
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (pressedCurrentCell_ && event->button() == Qt::LeftButton && index == currentIndex())
    clickEdit_.start(QApplication::doubleClickInterval(), this);
  pressedCurrentCell_ = false;
}

void DataGrid::timerEvent(QTimerEvent* event) {
  if (event->timerId() != clickEdit_.timerId()) {
    QTableView::timerEvent(event);
    return;
  }
  clickEdit_.stop();
  if (state() != QAbstractItemView::EditingState) edit(currentIndex());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  clickEdit_.stop();
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) {
    setCurrentIndex(index);
    requestDialog(index, QString());
  }
  event->accept();
}

// The keyboard's line commands, also on the grid's context menu.
void DataGrid::contextMenuEvent(QContextMenuEvent* event) {
  if (!model_->allowsLineInsertAndDelete()) return;
  const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
  if (index.isValid()) setCurrentIndex(index);
  QMenu menu(this);
  menu.addAction(QStringLiteral("Insert Line\tIns"), this, &DataGrid::insertLine);
  menu.addAction(QStringLiteral("Add Line at the End"), this, &DataGrid::appendLine);
  QAction* remove = menu.addAction(QStringLiteral("Delete Line\tCtrl+Del"), this, &DataGrid::deleteLine);
  remove->setEnabled(currentIndex().isValid());
  menu.exec(event->globalPos());
}

// An empty list says how its first line is made.
void DataGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (model_->rowCount() > 0 || model_->columnCount() == 0 || !model_->allowsLineInsertAndDelete()) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
  painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("No lines yet: press Insert, or right-click, to add one."));
}

void DataGrid::requestDialog(const QModelIndex& index, const QString& typedText) {
  const CellRule rule = model_->ruleAt(index.row(), index.column());
  if (rule.dialog == CellDialog::None || (!typedText.isEmpty() && !rule.keyOpensDialog)) return;
  emit dialogRequested(rule.dialog, rule.dialogArgument, index.row(), index.column(), typedText);
}

void DataGrid::titleClicked(int column) {
  commitEdit();
  MemTable& t = table();
  if (!sortsOnTitleClick(t) || column < 0 || column >= t.FieldCount()) return;
  PostIfEditing(t);
  t.SortOnFields(t.FieldAt(column).FieldName(), false, sortDescendingOnTitleClick(t, column));
}

void DataGrid::showRefusal(const QString& message) { showError(this, message); }

// ---------------------------------------------------------------------------
// Navigator commands
// ---------------------------------------------------------------------------

void DataGrid::goFirst() {
  if (model_->rowCount() > 0) setCurrentIndex(model_->index(0, qMax(0, currentIndex().column())));
}

void DataGrid::goPrior() {
  const QModelIndex index = currentIndex();
  if (index.isValid() && index.row() > 0) setCurrentIndex(model_->index(index.row() - 1, index.column()));
}

void DataGrid::goNext() {
  const QModelIndex index = currentIndex();
  if (index.isValid() && index.row() + 1 < model_->rowCount())
    setCurrentIndex(model_->index(index.row() + 1, index.column()));
  else if (!index.isValid())
    goFirst();
}

void DataGrid::goLast() {
  if (model_->rowCount() > 0)
    setCurrentIndex(model_->index(model_->rowCount() - 1, qMax(0, currentIndex().column())));
}

void DataGrid::insertLine() {
  commitEdit();
  addLine([this](MemTable& t) {
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < t.RecordCount()) moveToRow(row);
    t.Insert();
  });
}

void DataGrid::appendLine() {
  commitEdit();
  if (isUntouchedNewLine(currentIndex().row())) return;  // nothing to append after it
  addLine([](MemTable& t) { t.Append(); });
}

// Starts a line with `start`, stores it, and puts the cursor on it in the
// column it was in; a line the table refuses is reported and not added.
void DataGrid::addLine(const std::function<void(MemTable&)>& start) {
  MemTable& t = table();
  const int column = qMax(0, currentIndex().column());
  try {
    start(t);
    t.Post();
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  newLine_ = t.CurrentIndex() >= 0 ? t.SequenceAt(t.CurrentIndex()) : 0;
  setCurrentIndex(model_->index(t.CurrentIndex(), qMin(column, model_->columnCount() - 1)));
  setFocus();
}

void DataGrid::deleteLine() {
  commitEdit();
  const QModelIndex index = currentIndex();
  MemTable& t = table();
  if (!index.isValid() || index.row() >= t.RecordCount()) return;
  if (!prompts().askYesNo(this, MessageIcon::Confirmation, QStringLiteral("Delete record?"))) return;
  const int column = index.column();
  moveToRow(index.row());
  if (newLine_ != 0 && t.SequenceAt(index.row()) == newLine_) newLine_ = 0;
  try {
    t.Delete();
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  if (t.RecordCount() > 0) setCurrentIndex(model_->index(qMax(0, t.CurrentIndex()), column));
}

void DataGrid::followTableCursor() {
  const int row = table().CurrentIndex();
  if (row >= 0 && row < model_->rowCount()) setCurrentIndex(model_->index(row, qMax(0, currentIndex().column())));
}

void DataGrid::restoreEntryOrder() {
  commitEdit();
  MemTable& t = table();
  PostIfEditing(t);
  t.SortOnFields("", true, false);
}

}  // namespace rb::ui
