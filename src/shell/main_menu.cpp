// The menu bar of the main window. Items whose commands come with later work
// are present in their place and disabled until they are connected.
#include <QAction>
#include <QMenuBar>

#include "shell/main_window.h"

namespace rb::ui {

// Adds one item and gives it an object name for lookup. With a handler, the item is connected to
// that member; without one (a null handler), it starts disabled. Callers that wire an item
// themselves must enable it again, as is done for Exit and Getting Started.
QAction* TfrmMain::addMenuItem(QMenu* menu, const char* name, const QString& caption, void (TfrmMain::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (handler)
    connect(action, &QAction::triggered, this, handler);
  else
    action->setEnabled(false);
  return action;
}

void TfrmMain::buildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // A non-native bar stays inside the window on every platform, so the spacer and reminder actions
  // added at the end appear in the bar itself.
  bar->setNativeMenuBar(false);

  // Captions carry no accelerator of their own; "&&" shows a plain "&".
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("File1"));
  addMenuItem(file, "New1", QStringLiteral("New"), &TfrmMain::newDocument);
  // Open and Save take the platform's standard key sequences, while Backup and Exit get fixed Ctrl
  // combinations.
  addMenuItem(file, "Open1", QStringLiteral("Open"), &TfrmMain::openDocument)->setShortcut(QKeySequence::Open);
  addMenuItem(file, "Save2", QStringLiteral("Save"), &TfrmMain::saveDocument)->setShortcut(QKeySequence::Save);
  addMenuItem(file, "SaveasStartup1", QStringLiteral("Save as Startup"), &TfrmMain::saveAsStartup);
  addMenuItem(file, "SetProgramDefaults1", QStringLiteral("Set Program Defaults"), &TfrmMain::editProgramDefaults);
  addMenuItem(file, "RenameEnteprisesCrops1", QStringLiteral("Rename Enteprises/Crops"),
              &TfrmMain::renameEnterprisesAndCrops);
  addMenuItem(file, "AddNewEnterpirse", QStringLiteral("Add New Enterpirise"), &TfrmMain::addNewEnterprise);
  addMenuItem(file, "AddCroptoEnterprise1", QStringLiteral("Add Crop to Enterprise"), &TfrmMain::addCropToEnterprise);
  addMenuItem(file, "ModifyFarmDetails1", QStringLiteral("Modify Farm Details"), &TfrmMain::modifyFarmDetails);
  addMenuItem(file, "RolloverWizardforNextYear1", QStringLiteral("Rollover Wizard for Next Year"),
              &TfrmMain::rolloverToNextYear);
  addMenuItem(file, "SavetoBackup1", QStringLiteral("Save to &Backup"), &TfrmMain::saveToBackup)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  addMenuItem(file, "RestorefromBackup1", QStringLiteral("Restore from Backup"), &TfrmMain::restoreFromBackup);
  // Exit has no handler, so it starts disabled. It is enabled here and connected to
  // QWidget::close, so quitting passes through the window's close event and its question about
  // saving.
  QAction* exit = addMenuItem(file, "Exit1", QStringLiteral("Exit"));
  exit->setEnabled(true);
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* reports = bar->addMenu(QStringLiteral("Reports"));
  reports->setObjectName(QStringLiteral("Reports1"));
  addMenuItem(reports, "LivestockReports1", QStringLiteral("Livestock Reports"), &TfrmMain::livestockReports);
  addMenuItem(reports, "CropReports1", QStringLiteral("Crop Reports"), &TfrmMain::cropReports);
  addMenuItem(reports, "PastureAftermath1", QStringLiteral("Pasture/Aftermath"), &TfrmMain::pastureAftermathReports);
  addMenuItem(reports, "OtherEnterpriseReports1", QStringLiteral("Other Enterprise Reports"),
              &TfrmMain::otherEnterpriseReports);
  addMenuItem(reports, "WholeFarmReport1", QStringLiteral("Whole Farm Report"), &TfrmMain::wholeFarmReport);
  addMenuItem(reports, "WinnersLosers1", QStringLiteral("Winners && Losers"), &TfrmMain::winnersLosersReport);
  addMenuItem(reports, "TransferReport1", QStringLiteral("Transfer Report"), &TfrmMain::transferReport);
  addMenuItem(reports, "PrintVisible1", QStringLiteral("Print Visible"), &TfrmMain::printVisibleWindow);
  addMenuItem(reports, "FarmataGlance1", QStringLiteral("Farm at a Glance"), &TfrmMain::farmAtAGlance);
  addMenuItem(reports, "CompareFarmsandYears1", QStringLiteral("Compare Farms and Years..."),
              &TfrmMain::compareFarmsAndYears);

  QMenu* exports = bar->addMenu(QStringLiteral("Export"));
  exports->setObjectName(QStringLiteral("Export1"));
  // Each Export item runs a TfrmMain member that asks for its own target file.
  addMenuItem(exports, "TextFileallenterprises1", QStringLiteral("Text File (all enterprises)"), &TfrmMain::exportTextFile);
  addMenuItem(exports, "ToHerdPlanner1", QStringLiteral("To Herd Planner"), &TfrmMain::exportToHerdPlanner);
  addMenuItem(exports, "StatementsWorkbook1", QStringLiteral("Statements Workbook (.xlsx)"),
              &TfrmMain::exportStatementsWorkbook);

  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("Help1"));
  addMenuItem(help, "HelpContents1", QStringLiteral("Help Contents"), &TfrmMain::helpContents);
  // Getting Started has no member handler; a lambda calls showHelpTopicFor with topic 100, so the
  // item must be enabled by hand.
  QAction* started = addMenuItem(help, "TestHelp1", QStringLiteral("Getting Started"));
  started->setEnabled(true);
  connect(started, &QAction::triggered, this, [this] { showHelpTopicFor(100); });
  addMenuItem(help, "ContactInformation1", QStringLiteral("Contact Information"), &TfrmMain::showContact);
  addMenuItem(help, "About1", QStringLiteral("About"), &TfrmMain::showAbout);

  // Six blank items only space the bar; the last one is a reminder.
  for (int i = 1; i <= 6; ++i) {
    // Actions added straight to the bar open no menu and have no connection; they only show their
    // text.
    QAction* spacer = bar->addAction(QStringLiteral(" "));
    spacer->setObjectName(QStringLiteral("N%1").arg(i));
  }
  // The reminder is a plain, unconnected action. F1 itself is handled by a shortcut on the window,
  // not by this item.
  QAction* reminder = bar->addAction(QStringLiteral("Press F1 for Help"));
  reminder->setObjectName(QStringLiteral("PressF1forHelp1"));
}

}  // namespace rb::ui
