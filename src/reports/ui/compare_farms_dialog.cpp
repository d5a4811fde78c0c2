// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "analysis/farm_summary.h"
#include "export/summary_csv.h"
#include "export/summary_workbook.h"
#include "files/atomic_file.h"
#include "reports/report_format.h"
#include "reports/report_output.h"
#include "reports/summary_report.h"
#include "reports/ui/compare_farms_dialog.h"
#include "reports/ui/report_painter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include "widgets/user_prompts.h"
#include "widgets/window_font.h"

namespace rb::ui {
namespace {

// The raw figure is kept under its own role, apart from the formatted text.
constexpr int kSortRole = Qt::UserRole;

// A cell that sorts by its number, not by the text it shows; cells without
// a figure sort below every figure.
class FigureItem : public QTableWidgetItem {
 public:
  FigureItem(const QString& text, std::optional<double> value) : QTableWidgetItem(text) {
    setData(kSortRole, value ? QVariant(*value) : QVariant());
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // An empty cell is less than any figure and not less than another empty one, so in ascending
  // order empty cells come first; two figures compare as doubles, so 1,200 sorts after 950.
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant mine = data(kSortRole), theirs = other.data(kSortRole);
    if (!mine.isValid() || !theirs.isValid()) return !mine.isValid() && theirs.isValid();
    return mine.toDouble() < theirs.toDouble();
  }
};

// Read-only cell showing text as is.
QTableWidgetItem* textItem(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// Decimals 0 gives thousands separators, any other count a fixed format; an empty value shows
// nothing and sorts as empty.
QTableWidgetItem* figureItem(std::optional<double> value, int decimals) {
  const QString text =
      value ? QString::fromStdString(decimals == 0 ? formatThousands(*value) : formatFixed(*value, decimals)) : QString();
  auto* item = new FigureItem(text, value);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QTableWidget* newTable(const char* name, QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  // Rows are the font's height plus 6.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setSectionsClickable(true);
  return table;
}

// Titles, then the rows; sorting is turned off while rows go in, or the
// table would reorder them half-filled.
void fill(QTableWidget& table, const QStringList& titles, int rows,
          const std::function<void(int row, const std::function<void(int, QTableWidgetItem*)>& put)>& row) {
  table.setSortingEnabled(false);
  // clear drops the old items and header labels before the new shape is set.
  table.clear();
  table.setColumnCount(static_cast<int>(titles.size()));
  table.setHorizontalHeaderLabels(titles);
  table.setRowCount(rows);
  // Each row callback receives put, which places an item at that row and a given column.
  for (int r = 0; r < rows; ++r) row(r, [&table, r](int column, QTableWidgetItem* item) { table.setItem(r, column, item); });
  // Widths are fitted only after every row is in.
  table.resizeColumnsToContents();
  table.setSortingEnabled(true);
}

QStringList figureTitles() {
  QStringList titles;
  // The title is read as Latin-1 with its explicit length, as a string_view need not end in a
  // terminator.
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
    titles << QString::fromLatin1(summaryFigureTitle(figure).data(), static_cast<int>(summaryFigureTitle(figure).size()));
  return titles;
}

// Fills kSummaryFigureCount columns from first on; the money figures print whole, the remaining
// ones with two decimals.
void putFigures(const std::function<void(int, QTableWidgetItem*)>& put, int first, const SummaryFigures& figures) {
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
    put(first + static_cast<int>(figure), figureItem(figures[figure], figure < kSummaryMoneyCount ? 0 : 2));
}

}  // namespace

// summary_ starts empty, so Export stays disabled until a comparison reads at least one file.
TfrmCompareFarms::TfrmCompareFarms(const QString& folder, const QStringList& files, QWidget* parent)
    : QDialog(parent), folder_(folder), summary_(std::make_unique<FarmSummary>()) {
  // The printed comparison is drawn by the report painter.
  report::installQtReportWriter();
  setObjectName(QStringLiteral("frmCompareFarms"));
  setWindowTitle(QStringLiteral("Compare Farms and Years"));
  setFont(windowFont());
  resize(1000, 640);

  auto* heading = new QLabel(
      QStringLiteral("Farm files to compare: different farms, or one farm's years (files of one farm and business "
                     "a year apart show the change from the earlier year)"),
      this);
  heading->setObjectName(QStringLiteral("lblFiles"));
  heading->setWordWrap(true);
  lstFiles_ = new QListWidget(this);
  lstFiles_->setObjectName(QStringLiteral("lstFiles"));
  lstFiles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstFiles_->setMaximumHeight(110);
  // Paths are shown with native separators; files() turns them back.
  for (const QString& file : files) lstFiles_->addItem(QDir::toNativeSeparators(file));

  auto* add = new QPushButton(QStringLiteral("Add Files..."), this);
  add->setObjectName(QStringLiteral("btnAddFiles"));
  connect(add, &QPushButton::clicked, this, &TfrmCompareFarms::addFiles);
  btnRemove_ = new QPushButton(QStringLiteral("Remove"), this);
  btnRemove_->setObjectName(QStringLiteral("btnRemoveFiles"));
  connect(btnRemove_, &QPushButton::clicked, this, &TfrmCompareFarms::removeSelectedFiles);
  btnCompare_ = new QPushButton(QStringLiteral("Compare"), this);
  btnCompare_->setObjectName(QStringLiteral("btnCompare"));
  btnCompare_->setDefault(true);
  connect(btnCompare_, &QPushButton::clicked, this, &TfrmCompareFarms::compare);
  // Remove is enabled only while some file is selected.
  connect(lstFiles_, &QListWidget::itemSelectionChanged, this, &TfrmCompareFarms::updateButtons);

  pgeComparison_ = new QTabWidget(this);
  pgeComparison_->setObjectName(QStringLiteral("pgeComparison"));
  grdEnterprises_ = newTable("grdEnterprises", pgeComparison_);
  grdGroups_ = newTable("grdGroups", pgeComparison_);
  grdChanges_ = newTable("grdChanges", pgeComparison_);
  pgeComparison_->addTab(grdEnterprises_, QStringLiteral("Enterprises"));
  pgeComparison_->addTab(grdGroups_, QStringLiteral("Statistics by Kind"));
  pgeComparison_->addTab(grdChanges_, QStringLiteral("Change from Previous Year"));

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  btnExport_ = new QPushButton(QStringLiteral("Export..."), this);
  btnExport_->setObjectName(QStringLiteral("btnExport"));
  connect(btnExport_, &QPushButton::clicked, this, &TfrmCompareFarms::exportComparison);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("btnClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* fileButtons = new QVBoxLayout;
  fileButtons->addWidget(add);
  fileButtons->addWidget(btnRemove_);
  fileButtons->addStretch(1);
  fileButtons->addWidget(btnCompare_);
  auto* filesRow = new QHBoxLayout;
  filesRow->addWidget(lstFiles_, 1);
  filesRow->addLayout(fileButtons);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblStatus_, 1);
  bottom->addWidget(btnExport_);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(filesRow);
  layout->addWidget(pgeComparison_, 1);
  layout->addLayout(bottom);
  updateButtons();
}

TfrmCompareFarms::~TfrmCompareFarms() = default;

// Converts the shown paths back to forward slashes, the form used for duplicate checks and for
// reading.
QStringList TfrmCompareFarms::files() const {
  QStringList list;
  for (int row = 0; row < lstFiles_->count(); ++row) list << QDir::fromNativeSeparators(lstFiles_->item(row)->text());
  return list;
}

// Files already listed are skipped, and the next dialog opens in the folder of the first chosen
// file.
void TfrmCompareFarms::addFiles() {
  const QStringList chosen =
      prompts().askOpenFileNames(this, folder_, QStringLiteral("Ranchbook Files (*.rbd);;All Files (*)"));
  const QStringList present = files();
  for (const QString& file : chosen)
    if (!present.contains(file)) lstFiles_->addItem(QDir::toNativeSeparators(file));
  if (!chosen.isEmpty()) folder_ = QFileInfo(chosen.front()).absolutePath();
  updateButtons();
}

void TfrmCompareFarms::removeSelectedFiles() {
  // Deleting the items removes them from the list.
  qDeleteAll(lstFiles_->selectedItems());
  updateButtons();
}

// Compare needs at least one listed file; Export needs a comparison that read at least one file.
void TfrmCompareFarms::updateButtons() {
  btnRemove_->setEnabled(!lstFiles_->selectedItems().isEmpty());
  btnCompare_->setEnabled(lstFiles_->count() > 0);
  btnExport_->setEnabled(!summary_->wholeFarms.empty());
}

// Every listed file is summarised afresh; the tables and status are refilled even when some files
// fail, and the failures are then shown in one warning.
void TfrmCompareFarms::compare() {
  std::vector<std::string> paths;
  for (const QString& file : files()) paths.push_back(file.toStdString());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  *summary_ = summariseFiles(paths);
  QGuiApplication::restoreOverrideCursor();
  fillTables();
  // The first count is the files actually read, the second the files listed.
  lblStatus_->setText(QStringLiteral("%1 of %2 files compared: %3 enterprises")
                          .arg(summary_->wholeFarms.size())
                          .arg(paths.size())
                          .arg(summary_->enterprises.size()));
  updateButtons();
  if (summary_->failures.empty()) return;
  QString text = QStringLiteral("These files could not be read and are left out of the comparison:");
  for (const FileFailure& failure : summary_->failures) text += QStringLiteral("\n") + QString::fromStdString(failure.message);
  prompts().showMessage(this, MessageIcon::Warning, text);
}

void TfrmCompareFarms::fillTables() {
  const FarmSummary& summary = *summary_;
  // Seven descriptive columns, then the figures, then the file; the file's column is 7 +
  // kSummaryFigureCount, just after the figures.
  fill(*grdEnterprises_,
       QStringList{"Farm", "Business", "Year End", "Enterprise", "Kind", "Units", "Unit"} + figureTitles() +
           QStringList{"File"},
       static_cast<int>(summary.enterprises.size()), [&summary](int r, const auto& put) {
         const SummaryRow& row = summary.enterprises[static_cast<std::size_t>(r)];
         int column = 0;
         for (const std::string* text : {&row.farm, &row.business, &row.yearEnd, &row.label, &row.kind})
           put(column++, textItem(*text));
         // Head and pounds are whole; tonnes and AUMs keep a decimal.
         put(column++, figureItem(row.units, row.kind == "cowcalf" || row.kind == "feeders" ? 0 : 1));
         put(column++, textItem(row.unit));
         putFigures(put, column, row.figures);
         // The cell shows only the file name; the full path goes in its tooltip.
         QTableWidgetItem* file = textItem(QFileInfo(QString::fromStdString(row.file)).fileName().toStdString());
         file->setToolTip(QDir::toNativeSeparators(QString::fromStdString(row.file)));
         put(column + static_cast<int>(kSummaryFigureCount), file);
       });

  // Member pointers let one table drive the four statistic rows of every group.
  static const std::pair<const char*, SummaryFigures GroupStatistics::*> kStatistics[] = {
      {"Mean", &GroupStatistics::mean},
      {"Median", &GroupStatistics::median},
      {"Top third", &GroupStatistics::topThird},
      {"Bottom third", &GroupStatistics::bottomThird}};
  // Each group takes four rows: row r shows group r / 4 and statistic r % 4, so row 6 is the
  // Median of the second group.
  fill(*grdGroups_, QStringList{"Kind", "Count", "Statistic"} + figureTitles(),
       static_cast<int>(summary.groups.size() * std::size(kStatistics)), [&summary](int r, const auto& put) {
         const GroupStatistics& group = summary.groups[static_cast<std::size_t>(r) / std::size(kStatistics)];
         const auto& [name, figures] = kStatistics[static_cast<std::size_t>(r) % std::size(kStatistics)];
         put(0, textItem(group.kind));
         put(1, figureItem(group.count, 0));
         put(2, textItem(name));
         putFigures(put, 3, group.*figures);
       });

  // One row per change, its figures being the year-to-year differences.
  fill(*grdChanges_,
       QStringList{"Farm", "Business", "Enterprise", "Kind", "From Year End", "To Year End"} + figureTitles(),
       static_cast<int>(summary.changes.size()), [&summary](int r, const auto& put) {
         const YearChange& change = summary.changes[static_cast<std::size_t>(r)];
         int column = 0;
         for (const std::string* text : {&change.farm, &change.business, &change.label, &change.kind,
                                         &change.fromYearEnd, &change.toYearEnd})
           put(column++, textItem(*text));
         putFigures(put, column, change.difference);
       });
}

void TfrmCompareFarms::exportComparison() {
  // The chosen file type decides the format through the name's extension; csv is offered first.
  const QString path = prompts().askSaveFileName(
      this, folder_, QStringLiteral("farm-comparison"),
      QStringLiteral("Comma-Separated Values (*.csv);;Excel Workbook (*.xlsx);;PDF (*.pdf)"), QStringLiteral("csv"));
  if (!path.isEmpty()) exportTo(path);
}

bool TfrmCompareFarms::exportTo(const QString& path) {
  // The extension is compared in lower case, so .CSV and .csv both work.
  const QString extension = QFileInfo(path).suffix().toLower();
  const std::string target = path.toStdString();
  try {
    if (extension == QLatin1String("csv")) {
      // The CSV text is built in full first, then written through writeFileAtomically.
      writeFileAtomically(target, summaryCsv(*summary_));
    } else if (extension == QLatin1String("xlsx")) {
      report::writeSummaryWorkbook(*summary_, target);
    } else if (extension == QLatin1String("pdf")) {
      // The PDF is laid out with default-constructed report settings.
      writeReportDocument(report::layoutSummaryReport(*summary_, {}), ReportFormat::Pdf, target);
    } else {
      showError(this, QStringLiteral("Cannot export the comparison to \"%1\": the file name must end in .csv, .xlsx "
                                     "or .pdf.")
                          .arg(QDir::toNativeSeparators(path)));
      return false;
    }
  } catch (const std::exception& error) {
    showError(this, QString::fromUtf8(error.what()));
    return false;
  }
  // Only a completed export updates the status and returns true.
  lblStatus_->setText(QStringLiteral("Exported to %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

}  // namespace rb::ui
