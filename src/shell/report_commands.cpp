// The Reports menu and Export > "To Herd Planner": the enterprise chooser,
// the error log's start line and the validation pass, the report tables
// built by the engine, and the preview or the Herd Planner workbook.
// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "analysis/report_data.h"
#include "reports/enterprise_choice.h"
#include "reports/report_output.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "reports/ui/choose_enterprises.h"
#include "reports/ui/report_preview.h"
#include "shell/main_window.h"
#include "widgets/user_prompts.h"

namespace rb::ui {
namespace {
constexpr int kStatusMessageMs = 20000;
}  // namespace

void TfrmMain::livestockReports() { runEnterpriseReport(ReportKind::Livestock); }
void TfrmMain::cropReports() { runEnterpriseReport(ReportKind::Crop); }
void TfrmMain::pastureAftermathReports() { runEnterpriseReport(ReportKind::PastureAftermath); }
void TfrmMain::otherEnterpriseReports() { runEnterpriseReport(ReportKind::Other); }
void TfrmMain::wholeFarmReport() { runReport(ReportKind::WholeFarm, {}); }
void TfrmMain::winnersLosersReport() { runReport(ReportKind::Winners, {}); }
void TfrmMain::transferReport() { runReport(ReportKind::Transfers, {}); }

void TfrmMain::runEnterpriseReport(ReportKind kind) {
  EnterpriseChoice choice;
  choice.listReportEnterprises(*farm_, kind);
  TfrmChoose1 chooser(choice, ChooserPurpose::Report, this);
  // Cancel leaves everything as it was, the error log included.
  if (chooser.exec() != QDialog::Accepted) return;
  runReport(kind, choice.selectedIds());
}

void TfrmMain::runReport(ReportKind kind, const std::vector<std::string>& enterprises) {
  commitGridEdits();  // a value still being typed belongs in the report
  try {
    ReportRequest request;
    request.kind = kind;
    request.enterprises = enterprises;
    // Nothing ticked: no report and no message, the log as it was.
    if (!runReportData(*farm_, request)) return;
    showErrorLog();
    previewReport(buildReportDocument(*farm_, kind), QString::fromLatin1(reportWord(kind).data()) +
                                                         QStringLiteral("-report"));
  } catch (const std::exception& error) {
    showErrorLog();
    showError(this, QString::fromUtf8(error.what()));
  }
}

void TfrmMain::previewReport(const report::Document& document, const QString& fileName) {
  ReportPreview::open(document, PreviewExport{settings_.dataFolder, fileName}, this);
}

void TfrmMain::exportToHerdPlanner() {
  EnterpriseChoice choice;
  choice.listCowCalfEnterprises(*farm_);
  TfrmChoose1 chooser(choice, ChooserPurpose::HerdPlannerExport, this);
  if (chooser.exec() != QDialog::Accepted) return;
  commitGridEdits();
  try {
    ReportRequest request;
    request.kind = ReportKind::Livestock;
    request.enterprises = choice.selectedIds();
    request.herdPlannerExport = true;
    runReportData(*farm_, request);
    QDir().mkpath(settings_.dataFolder);
    const std::string written = writeHerdPlannerWorkbook(*farm_, settings_.dataFolder.toStdString());
    const QString path = QFileInfo(QString::fromStdString(written)).absoluteFilePath();
    // Herd Planner reads the file from there; the rancher should know where.
    // The message gives the status panels back after a while.
    statusBar()->showMessage(QStringLiteral("Herd Planner file written to %1").arg(QDir::toNativeSeparators(path)),
                             kStatusMessageMs);
  } catch (const std::exception& error) {
    showError(this, QString::fromUtf8(error.what()));
  }
}

}  // namespace rb::ui
