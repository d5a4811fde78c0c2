// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "reports/enterprise_choice.h"

#include "reports/ui/choose_enterprises.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/centred_window.h"
#include "widgets/user_prompts.h"
#include "widgets/window_font.h"

namespace rb::ui {
namespace {

// The grid's two columns; the header titles and widths come from the choice table's fields at
// these same indexes.
constexpr int kNameColumn = 0;
constexpr int kSelectColumn = 1;

// memChoose as the grid shows it: the enterprise's name and its tick; the id
// stays hidden.
class ChoiceModel : public QAbstractTableModel {
 public:
  ChoiceModel(EnterpriseChoice& choice, QObject* parent) : QAbstractTableModel(parent), choice_(choice) {}

  // A flat table: a valid parent has no rows or columns under it.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : choice_.rowCount(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }

  // Only the name's text and the tick's check state are served; every other role and cell is
  // empty.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (index.column() == kNameColumn && role == Qt::DisplayRole)
      return QString::fromStdString(choice_.labelAt(index.row()));
    if (index.column() == kSelectColumn && role == Qt::CheckStateRole)
      return choice_.isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromStdString(choice_.table().FieldAt(section).DisplayLabel());
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // The tick changes on a single click anywhere in its cell, not only on
    // the box: the grid does it, so the view's own toggling stays off.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // The choice changes first, then only the tick cell is reported changed so the view repaints it.
  void toggle(int row) {
    choice_.toggle(row);
    const QModelIndex tick = index(row, kSelectColumn);
    emit dataChanged(tick, tick, {Qt::CheckStateRole});
  }

 private:
  EnterpriseChoice& choice_;
};

// The tick box drawn in the middle of its cell.
class CentredTickDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Draws the cell's background and selection as usual, then a check box of the style's own size
  // centred in the cell.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    // Clearing the indicator stops the style from drawing its own tick at the cell's left edge.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled;
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    box.rect = QRect(QPoint(), style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, cell.widget).size());
    box.rect.moveCenter(option.rect.center());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
  }
};

// The grid of the chooser; the space bar ticks the current row too.
class ChoiceGrid : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  // The cast holds because the constructor gives this grid a ChoiceModel; any key other than
  // space, or space with no current cell, keeps the view's usual handling.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
      static_cast<ChoiceModel*>(model())->toggle(currentIndex().row());
      return;
    }
    QTableView::keyPressEvent(event);
  }
};

// A column as wide as `characters` average characters of the grid's font,
// and never narrower than its title.
int columnWidth(const QTableView& grid, int characters, const QString& title) {
  // With an average character width of 6 and 20 characters the body needs 128; a title 100 wide
  // needs 116, so the column is 128.
  const int body = grid.fontMetrics().averageCharWidth() * characters + 8;
  const int heading = grid.horizontalHeader()->fontMetrics().horizontalAdvance(title) + 16;
  return std::max(body, heading);
}

}  // namespace

TfrmChoose1::TfrmChoose1(EnterpriseChoice& choice, ChooserPurpose purpose, QWidget* parent)
    : QDialog(parent), choice_(choice), purpose_(purpose) {
  setObjectName(QStringLiteral("frmChoose1"));
  setWindowTitle(QStringLiteral("Choose Enterprises"));
  // No buttons on the title bar: the chooser closes through its own buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(windowFont());
  resize(469, 507);

  // The purpose sets the heading, the button's text and the single-choice check in showClicked.
  const bool herdPlanner = purpose_ == ChooserPurpose::HerdPlannerExport;
  auto* heading = new QLabel(herdPlanner ? QStringLiteral("Select only one Cow/Calf Enterprise")
                                         : QStringLiteral("Select / Unselect Enterprises by clickin on checkboxes"),
                             this);
  heading->setObjectName(QStringLiteral("Panel1"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setFrameShape(QFrame::Panel);
  heading->setFrameShadow(QFrame::Raised);
  heading->setMinimumHeight(41);
  QFont bold = windowFont(10);
  bold.setBold(true);
  heading->setFont(bold);

  auto* model = new ChoiceModel(choice_, this);
  grid_ = new ChoiceGrid(this);
  grid_->setObjectName(QStringLiteral("grdChoose"));
  grid_->setModel(model);
  grid_->setItemDelegateForColumn(kSelectColumn, new CentredTickDelegate(grid_));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setVisible(false);
  // Fixed row heights keep the rows from being resized by dragging.
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setHighlightSections(false);
  const MemTable& table = choice_.table();
  for (int column : {kNameColumn, kSelectColumn}) {
    const Field& field = table.FieldAt(column);
    grid_->setColumnWidth(column, columnWidth(*grid_, field.DisplayWidth(),
                                              QString::fromStdString(field.DisplayLabel())));
  }
  // A click on the name column only selects the row; only the tick column toggles.
  connect(grid_, &QTableView::clicked, this, [model](const QModelIndex& index) {
    if (index.column() == kSelectColumn) model->toggle(index.row());
  });

  auto* cancel = new QPushButton(QStringLiteral("   Cancel"), this);
  cancel->setObjectName(QStringLiteral("btncancel"));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* show = new QPushButton(herdPlanner ? QStringLiteral("Export") : QStringLiteral("Show Report"), this);
  show->setObjectName(QStringLiteral("btnShow"));
  // Being the default button, Enter acts like clicking it.
  show->setDefault(true);
  connect(show, &QPushButton::clicked, this, &TfrmChoose1::showClicked);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(show);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
}

// Centring follows the base showEvent so the dialog's size is final, and focus goes to the grid so
// the space bar ticks at once.
void TfrmChoose1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(*this);
  grid_->setFocus();
}

// A report accepts any number of ticks, even none; the export keeps the dialog open until exactly
// one is ticked.
void TfrmChoose1::showClicked() {
  if (purpose_ == ChooserPurpose::HerdPlannerExport && choice_.countSelected() != 1) {
    prompts().showMessage(this, MessageIcon::Error, QStringLiteral("You must select exactly one enterprise"));
    return;
  }
  accept();
}

}  // namespace rb::ui
