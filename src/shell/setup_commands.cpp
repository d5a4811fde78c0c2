// The File menu's setup commands: a new farm through the configuration
// window, renaming, adding enterprises and crops, the farm details and the
// year-end rollover, each with its save warning or question first.
// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/farm_data_sets.h"
#include "setup/add_enterprise.h"
#include "setup/farm_details.h"
#include "setup/farm_snapshot.h"
#include "setup/rename.h"
#include "setup/rollover.h"

#include <QFileInfo>

#include "shell/main_window.h"
#include "setup/ui/add_enterprise_wizard.h"
#include "setup/ui/config_window.h"
#include "setup/ui/details_window.h"
#include "setup/ui/rename_window.h"
#include "setup/ui/rollover_wizard.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

void TfrmMain::connectHelp(SetupDialog& dialog) {
  connect(&dialog, &SetupDialog::helpRequested, this, &TfrmMain::showHelpTopicFor);
}

// Structural changes are made on the farm in memory only: the user is asked
// to keep a file of the farm as it was first (cancelling the dialog is allowed).
void TfrmMain::warnToSaveFirst() {
  prompts().showMessage(this, MessageIcon::Warning, QString::fromLatin1(kSaveFirstWarning));
  saveDocument();
  commitGridEdits();
}

QString TfrmMain::askNewFileName() {
  const QString path = askSaveFileName(QString::fromLatin1(kRolloverFileNamePreset));
  return isAcceptedRolloverPath(path.toStdString()) ? path : QString();
}

void TfrmMain::newDocument() {
  if (askToSaveFirst()) saveDocument();
  commitGridEdits();
  QString written;
  {
    TfrmConfig config(*farm_, settings_.dataFolder, this);
    connectHelp(config);
    if (config.exec() == QDialog::Accepted) written = config.writtenPath();
  }
  if (!written.isEmpty()) loadDocument(written, written);
  // Whether or not a farm was made, the open farm's labels and titles are
  // put up again.
  spreadLabels(*farm_);
  farm_->applyCapitalTitles();
  farm_->applyCropTitles();
  farm_->applyGrazingTitles();
  refreshGridTitles();
}

void TfrmMain::renameEnterprisesAndCrops() {
  warnToSaveFirst();
  {
    TfrmRename window(*farm_, this);
    connectHelp(window);
    window.exec();
  }
  spreadLabels(*farm_);
  refreshGridTitles();
}

void TfrmMain::addNewEnterprise() {
  warnToSaveFirst();
  {
    TfrmAddEnterprise wizard(*farm_, TfrmAddEnterprise::Mode::AddEnterprise, this);
    connectHelp(wizard);
    wizard.exec();
  }
  farm_->refillLabelTable();
  farm_->applyLedgerTitles();
  refreshGridTitles();
}

void TfrmMain::addCropToEnterprise() {
  warnToSaveFirst();
  TfrmAddEnterprise wizard(*farm_, TfrmAddEnterprise::Mode::AddCrops, this);
  connectHelp(wizard);
  wizard.exec();
}

void TfrmMain::modifyFarmDetails() {
  commitGridEdits();
  std::optional<CalendarDate> pickerDate;
  try {
    pickerDate = detailsPickerDate(storedFiscalYearEnd(*farm_));
  } catch (const Error& error) {
    showError(this, QString::fromUtf8(error.what()));
    return;
  }
  bool saved = false;
  {
    TfrmDetails window(*farm_, pickerDate, this);
    connectHelp(window);
    saved = window.exec() == QDialog::Accepted;
  }
  if (saved) saveDocument();
}

void TfrmMain::rolloverToNextYear() {
  if (askToSaveFirst()) saveDocument();
  commitGridEdits();
  const FarmSnapshot lastYear(*farm_);
  // Until the new year is saved under its own name, or last year is back in
  // its place, the autosave must not write over last year's backup.
  ProgramUpdate busy(*farm_);
  {
    TfrmWIzard wizard(*farm_, this);
    connectHelp(wizard);
    if (wizard.exec() != QDialog::Accepted) {
      refreshStatusBar();
      return;
    }
    try {
      rolloverFarm(*farm_, wizard.list(), wizard.keeps());
    } catch (const Error& error) {
      showError(this, QString::fromUtf8(error.what()));
      lastYear.restore(*farm_);
      refreshGridTitles();
      return;
    }
  }
  refreshGridTitles();
  const QString path = askNewFileName();
  // Last year's file is never written with the new year, not even when it is
  // chosen as the new year's name.
  const bool lastYearsFile = !path.isEmpty() && QFileInfo(path) == QFileInfo(currentFile_);
  if (!path.isEmpty() && !lastYearsFile && saveDocumentAs(path)) return;
  lastYear.restore(*farm_);
  refreshGridTitles();
  refreshStatusBar();
  showError(this, QString::fromLatin1(kRolloverNothingRolledOver));
}

}  // namespace rb::ui
