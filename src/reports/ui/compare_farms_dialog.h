#pragma once
// "Compare Farms and Years": the farm files to put side by side, then their
// enterprises, the statistics by kind and the changes from the previous year
// in three tables that sort on any column, and the comparison exported as
// CSV, an Excel workbook or a printed report.
#include <QDialog>
#include <QStringList>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;

// No core header here: moc compiles this header after Qt's, and the core's
// signals have an `emit` member that Qt's keyword macro would break.
namespace rb {
struct FarmSummary;
}

namespace rb::ui {

class TfrmCompareFarms : public QDialog {
  Q_OBJECT
 public:
  // `folder` is where the file dialogs open; `files` are listed to start with.
  TfrmCompareFarms(const QString& folder, const QStringList& files, QWidget* parent = nullptr);
  ~TfrmCompareFarms() override;

  QStringList files() const;
  void addFiles();
  void removeSelectedFiles();
  // Reads every listed file and fills the tables; a file that cannot be read
  // is named in a warning and left out.
  void compare();
  // The save dialog, then exportTo.
  void exportComparison();
  // Writes the comparison in the format the extension names: .csv, .xlsx or
  // .pdf. Shows what went wrong and returns false when nothing was written.
  bool exportTo(const QString& path);

 private:
  void fillTables();
  void updateButtons();

  QString folder_;
  std::unique_ptr<FarmSummary> summary_;
  QListWidget* lstFiles_ = nullptr;
  QPushButton* btnRemove_ = nullptr;
  QPushButton* btnCompare_ = nullptr;
  QPushButton* btnExport_ = nullptr;
  QTabWidget* pgeComparison_ = nullptr;
  QTableWidget* grdEnterprises_ = nullptr;
  QTableWidget* grdGroups_ = nullptr;
  QTableWidget* grdChanges_ = nullptr;
  QLabel* lblStatus_ = nullptr;
};

}  // namespace rb::ui
