// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "model/mem_table.h"

#include "worksheets/ui/working_lines_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/data_grid.h"
#include "widgets/user_prompts.h"
#include "widgets/window_font.h"

namespace rb::ui {

namespace {

constexpr Rgb kSilver{192, 192, 192};

// autoFillBackground must be set, or the Window colour set on the palette is never painted behind
// the bar.
QFrame* makeTopBar(QColor fill, QWidget* parent) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QStringLiteral("pnlTop"));
  bar->setAutoFillBackground(true);
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, fill);
  bar->setPalette(palette);
  bar->setFixedHeight(40);
  return bar;
}

// The title is bold at size 10. Its colour is set through WindowText on the label's own palette.
QLabel* makeTitle(const char* name, const QString& title, QColor text, QWidget* parent) {
  auto* label = new QLabel(title, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont font = windowFont(10);
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

// The window flags show a title bar with only the hints given and no close button. Together with
// the empty reject(), this leaves DONE as the only way to close the dialog.
WorkingLinesDialog::WorkingLinesDialog(const WorkingLinesNames& names, Farm& farm, std::unique_ptr<MemTable> lines,
                                       const WorkingLinesShape& shape, const QString& title, QColor bar,
                                       QColor barText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      farm_(farm),
      lines_(std::move(lines)),
      shape_(shape) {
  setObjectName(QString::fromLatin1(names.form));
  setWindowTitle(QString::fromLatin1(names.caption));
  setModal(true);
  setFont(windowFont());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QFrame* topBar = makeTopBar(bar, this);
  barLayout_ = new QHBoxLayout(topBar);
  barLayout_->setContentsMargins(6, 4, 6, 4);
  barLayout_->addWidget(makeTitle(names.title, title, barText, topBar), 1);
  done_ = new QPushButton(QStringLiteral("DONE"), topBar);
  done_->setObjectName(QString::fromLatin1(names.done));
  // Without autoDefault, pressing Enter while editing in the grid does not trigger DONE.
  done_->setAutoDefault(false);
  barLayout_->addWidget(done_);
  layout->addWidget(topBar);

  // The grid works on *lines_, which the dialog owns. setLineRules(this) routes typing, colour and
  // insert decisions to the private LineRules overrides below.
  grid_ = new DataGrid(QString::fromLatin1(names.grid), farm_, *lines_, nullptr, this);
  grid_->setLineRules(this);
  layOutColumns();
  // A reset of the grid's lines (a line added or deleted) lays the columns out afresh.
  connect(grid_->tableModel(), &QAbstractItemModel::modelReset, this, &WorkingLinesDialog::layOutColumns);
  layout->addWidget(grid_, 1);

  hint_ = new QLabel(QStringLiteral("Enter one of: Price per Head  or  Price Per Lb"), this);
  hint_->setObjectName(QStringLiteral("Label1"));
  hint_->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(hint_);

  // The id is kept so the destructor can disconnect. The handler hears every field write,
  // including the price writes that recomputation makes.
  connection_ = lines_->OnDataChange.connect([this](MemTable&, const Field* field) { onLineChange(field); });
  connect(done_, &QPushButton::clicked, this, &WorkingLinesDialog::finish);
  grid_->setFocus();
}

// The grid observes the working lines: it goes before them.
WorkingLinesDialog::~WorkingLinesDialog() {
  // Disconnecting first means no change made during teardown reaches the dialog. The grid is
  // deleted here because the members, lines_ among them, are destroyed before QDialog deletes its
  // child widgets, which would leave the grid briefly over freed lines.
  lines_->OnDataChange.disconnect(connection_);
  delete grid_;
}

void WorkingLinesDialog::reject() {}

// Worked example with shownColumns 5 and lockedColumns {3, 4}: column 6 cannot be typed but keeps
// default colours. Column 3 is silver with black text. Columns 0 to 2 get the default rule.
CellRule WorkingLinesDialog::cellRule(int, int column, bool) const {
  CellRule rule;
  if (column >= shape_.shownColumns) {
    rule.typeable = false;
  } else if (shape_.lockedColumns.count(column)) {
    rule.typeable = false;
    rule.background = kSilver;
    rule.text = Rgb{0, 0, 0};
  }
  return rule;
}

std::optional<Rgb> WorkingLinesDialog::titleColour(int column) const {
  if (shape_.lockedColumns.count(column)) return kSilver;
  return std::nullopt;
}

// Only inventory dialogs set this to true.
bool WorkingLinesDialog::allowsLineInsertAndDelete() const { return shape_.linesInsertable; }

int WorkingLinesDialog::fixedColumnCount() const { return 0; }

// The description takes the width the numbers leave; the key columns are
// out of sight.
void WorkingLinesDialog::layOutColumns() {
  // Run again after every model reset, so the hidden columns stay hidden after a line is added or
  // deleted.
  for (int column = 0; column < lines_->FieldCount(); ++column)
    grid_->setColumnHidden(column, column >= shape_.shownColumns);
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// The recomputation's own writes are changes too: they are not recomputed.
void WorkingLinesDialog::onLineChange(const Field* field) {
  // Three cases return early: a change not tied to a field, a write made by the recomputation
  // itself, and a write made while the farm is in a program update.
  if (!field || recomputing_ || farm_.inProgramUpdate) return;
  recomputing_ = true;
  // The flag is cleared before rethrowing, so one failed recomputation does not stop later changes
  // from being recomputed.
  try {
    lineChanged(field->Index());
  } catch (...) {
    recomputing_ = false;
    throw;
  }
  recomputing_ = false;
}

void WorkingLinesDialog::finish() {
  // This order matters: commit the cell being edited, drop a new line that was never typed in,
  // then post the row. storeLines then sees every typed value and no blank line.
  grid_->commitEdit();
  grid_->cancelUntouchedNewLine();
  PostIfEditing(*lines_);
  try {
    storeLines();
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  accept();
}

}  // namespace rb::ui
