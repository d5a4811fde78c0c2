#pragma once
// TfrmMain: the program's one top-level window. It owns the open farm and
// its change rules and shows them on two levels of pages: the financial
// ledgers, one page per enterprise kind and the error log.
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shell/farm_lock.h"
#include "shell/program_settings.h"

class QAction;
class QMenu;
class QLabel;
class QPlainTextEdit;
class QTimer;

// No core header here: moc compiles this header after Qt's, and the core's
// signals have an `emit` member that Qt's keyword macro would break.
namespace rb {
class Farm;
class FarmRules;
struct EnterpriseRow;
enum class ReportKind;
namespace report {
struct Document;
}
}  // namespace rb

namespace rb::ui {

class DataGrid;
class FarmPreload;
class FeederNotes;
class PageControl;
class SetupDialog;
class StatusPanel;

struct StartupOptions {
  QString programFolder;   // where the bundled farm and, when writable, the settings live
  QString settingsPath;    // empty: "Ranchbook.ini" as settingsFilePath() finds it
  QStringList arguments;   // the command-line arguments after the program name
  bool installed = false;  // the bundled farm lives in a folder of the system's (share/ranchbook)
};

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmMain(const StartupOptions& options, QWidget* parent = nullptr);
  ~TfrmMain() override;

  Farm& farm() { return *farm_; }
  FarmRules* rules() const { return rules_.get(); }
  const QString& currentFile() const { return currentFile_; }
  const ProgramSettings& settings() const { return settings_; }
  const QString& settingsPath() const { return settingsPath_; }

  // Operations other parts of the program call.
  void hideEnterpriseTabs();
  void showEnterprisePage(const EnterpriseRow& enterprise);
  void attachColumnEditors();
  void resetActivePages();
  void refreshStatusBar();
  void addLogLine(const QString& text);
  // Refills the error-log page from the farm's log.
  void showErrorLog();

  // Makes the contents of every page now; pages are otherwise made when
  // first shown.
  void ensurePagesBuilt();

  // File commands.
  void openDocument();
  void saveDocument();
  void saveAsStartup();
  void saveToBackup();
  void restoreFromBackup();
  void editProgramDefaults();
  void autosaveTick();

  // Setting farms up (setup_commands.cpp).
  void newDocument();
  void renameEnterprisesAndCrops();
  void addNewEnterprise();
  void addCropToEnterprise();
  void modifyFarmDetails();
  void rolloverToNextYear();

  // Reports (report_commands.cpp): each asks for its enterprises where it
  // has a chooser, writes the error log and opens the report's preview.
  void livestockReports();
  void cropReports();
  void pastureAftermathReports();
  void otherEnterpriseReports();
  void wholeFarmReport();
  void winnersLosersReport();
  void transferReport();
  // Opens a preview window over any report document; its Export offers
  // `fileName` in the data folder.
  void previewReport(const report::Document& document, const QString& fileName);

  // Export.
  void exportTextFile();
  void exportToHerdPlanner();

  // Beyond the single report (insights_commands.cpp): the Farm at a Glance
  // charts, many farm files side by side, the statements workbook.
  void farmAtAGlance();
  void compareFarmsAndYears();
  void exportStatementsWorkbook();

  // Help.
  void helpForFocus();
  void helpContents();
  void showHelpTopicFor(int topic);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildPages();
  void buildStatusBar();
  void buildMenu();
  QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption, void (TfrmMain::*handler)() = nullptr);
  void chooseStartupFile(const QStringList& arguments, bool installed);
  void startUp(FarmPreload& startupFarm);
  void loadFarmFile(const QString& path);
  // Loads a farm as the document `documentPath`; a failure is shown and
  // changes nothing.
  bool loadDocument(const QString& path, const QString& documentPath);
  bool saveDocumentAs(const QString& path);
  void applyFixedTitles();
  void afterLoadTitles();
  void refreshGridTitles();
  void commitGridEdits();
  void applyAutosaveTimer();
  QString askOpenFileName(bool backup);
  QString askSaveFileName();
  QString askSaveFileName(const QString& presetName);
  QString askNewFileName();
  void warnToSaveFirst();
  void connectHelp(SetupDialog& dialog);
  bool askToSaveFirst();
  void saveTo(const QString& path);
  PageControl* pagesOfKind(int kind) const;
  void feederPageShown(int index);
  void showAbout();
  void showContact();
  void printVisibleWindow();
  void runEnterpriseReport(ReportKind kind);
  void runReport(ReportKind kind, const std::vector<std::string>& enterprises);

  // The farm outlives every widget that observes it: the widgets are deleted
  // first in the destructor.
  class View;
  std::unique_ptr<Farm> farm_;
  std::unique_ptr<FarmRules> rules_;
  std::unique_ptr<View> view_;
  QString programFolder_;
  QString settingsPath_;
  ProgramSettings settings_;
  QString currentFile_;
  FarmLock farmLock_;  // the hold on currentFile_, so that one window writes it
  QTimer* autosaveTimer_ = nullptr;

  PageControl* pgeMain_ = nullptr;
  PageControl* pgeFinancial_ = nullptr;
  std::array<PageControl*, 9> kindPages_{};  // indexed by kind code 1 to 8
  QVector<DataGrid*> grids_;
  QPlainTextEdit* memoError_ = nullptr;
  std::array<StatusPanel*, 5> statusPanels_{};
};

}  // namespace rb::ui
