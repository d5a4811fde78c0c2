// Reports > "Farm at a Glance" and "Compare Farms and Years...", Export >
// "Statements Workbook (.xlsx)".
// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "analysis/report_kind.h"
#include "export/statements_workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "reports/ui/compare_farms_dialog.h"
#include "shell/main_window.h"
#include "widgets/user_prompts.h"

namespace rb::ui {
namespace {
constexpr int kStatusMessageMs = 20000;
}  // namespace

void TfrmMain::farmAtAGlance() { runReport(ReportKind::Glance, {}); }

void TfrmMain::compareFarmsAndYears() {
  // The open farm's file to start with: the rancher compares it with others.
  QStringList files;
  if (!currentFile_.isEmpty() && QFileInfo::exists(currentFile_)) files << QFileInfo(currentFile_).absoluteFilePath();
  TfrmCompareFarms dialog(settings_.dataFolder, files, this);
  dialog.exec();
}

void TfrmMain::exportStatementsWorkbook() {
  const QString name = currentFile_.isEmpty() ? QStringLiteral("statements") : QFileInfo(currentFile_).completeBaseName();
  const QString path = prompts().askSaveFileName(this, settings_.dataFolder, name + QStringLiteral(".xlsx"),
                                                 QStringLiteral("Excel Workbook (*.xlsx)"), QStringLiteral("xlsx"));
  if (path.isEmpty()) return;
  commitGridEdits();  // a value still being typed belongs in the workbook
  try {
    report::writeStatementsWorkbook(*farm_, path.toStdString());
    statusBar()->showMessage(
        QStringLiteral("Statements workbook written to %1").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())),
        kStatusMessageMs);
  } catch (const std::exception& error) {
    showError(this, QString::fromUtf8(error.what()));
  }
}

}  // namespace rb::ui
