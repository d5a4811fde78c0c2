/*
 * Keeps the first columns of a grid in place while the rest scrolls sideways, by laying a second
 * table view over the grid's left edge. setCount builds that overlay the first time it is called
 * with a nonzero count, so the grid's model must already be set; with no model the count stays 0.
 * The overlay shares the grid's model and selection model, and the two vertical scroll bars drive
 * each other. place copies the grid's column widths, header height and row height onto the overlay
 * and sets its position; it runs on setCount, on a resize of a fixed column, and whenever the grid
 * calls it.
 */
#include "widgets/fixed_columns.h"

#include <QHeaderView>
#include <QScrollBar>

namespace rb::ui {

FixedColumns::FixedColumns(QTableView& grid, std::function<void(QTableView&)> prepare)
    : grid_(grid), prepare_(std::move(prepare)) {}

void FixedColumns::setCount(int count) {
  QAbstractItemModel* model = grid_.model();
  // Clamped to the model's columns, so asking for 5 fixed columns on a 3-column model fixes 3.
  count_ = model ? qBound(0, count, model->columnCount()) : 0;
  if (count_ == 0) {
    if (view_) view_->hide();
    return;
  }
  if (!view_) {
    view_ = new QTableView(&grid_);
    view_->setObjectName(grid_.objectName() + QStringLiteral("Fixed"));
    view_->setModel(model);
    // With a shared selection model, the current cell and its highlight are the same in both
    // views.
    view_->setSelectionModel(grid_.selectionModel());
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFrameShape(QFrame::NoFrame);
    view_->verticalHeader()->hide();
    QHeaderView* header = view_->horizontalHeader();
    header->setFont(grid_.horizontalHeader()->font());
    header->setMinimumSectionSize(grid_.horizontalHeader()->minimumSectionSize());
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Puts the grid's viewport below the overlay, so the overlay paints over the grid's first
    // columns.
    grid_.viewport()->stackUnder(view_);
    // Each scroll bar follows the other; a slider emits no change when it is set to the value it
    // already has, so the pair settles after one round.
    QObject::connect(view_->verticalScrollBar(), &QAbstractSlider::valueChanged, grid_.verticalScrollBar(),
                     &QAbstractSlider::setValue);
    QObject::connect(grid_.verticalScrollBar(), &QAbstractSlider::valueChanged, view_->verticalScrollBar(),
                     &QAbstractSlider::setValue);
    QObject::connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, view_, [this](int column) {
      if (column < count_) place();
    });
    if (prepare_) prepare_(*view_);
  }
  // Only the first count_ columns stay visible in the overlay; the columns after them are hidden.
  for (int c = 0; c < model->columnCount(); ++c) view_->setColumnHidden(c, c >= count_);
  view_->show();
  place();
}

int FixedColumns::width() const {
  int total = 0;
  for (int c = 0; c < count_; ++c) total += grid_.columnWidth(c);
  return total;
}

void FixedColumns::place() {
  if (!view_ || count_ == 0) return;
  for (int c = 0; c < count_; ++c) view_->setColumnWidth(c, grid_.columnWidth(c));
  view_->horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
  view_->verticalHeader()->setDefaultSectionSize(grid_.verticalHeader()->defaultSectionSize());
  // The overlay starts after the grid's row header, if it is shown, and the frame: a 30-pixel
  // header and a 1-pixel frame give 31.
  const int left = (grid_.verticalHeader()->isHidden() ? 0 : grid_.verticalHeader()->width()) + grid_.frameWidth();
  view_->setGeometry(left, grid_.frameWidth(), width() + 1,
                     grid_.viewport()->height() + grid_.horizontalHeader()->height());
}

}  // namespace rb::ui
