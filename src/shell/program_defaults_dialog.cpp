/*
 * A modal dialog that edits three program settings: the autosave period, the data folder and the
 * start-up farm. The constructor copies the given settings, seeds one editor per setting from them
 * and wires the buttons. Browse, Select and RESET change only the editors. Save Defaults accepts
 * and CANCEL rejects the dialog, and settings() builds the result from the editors whenever it is
 * called.
 */
#include "shell/program_defaults_dialog.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/help_hook.h"
#include "widgets/header_panel.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

// Word wrap stays off, so the line breaks written into each note's text decide its shape.
QLabel* note(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(false);
  return label;
}

}  // namespace

// The three editors are made in the initializer list, so they exist before the body lays them out
// and before settings() can read them.
ProgramDefaultsDialog::ProgramDefaultsDialog(const ProgramSettings& settings, const QString& programFolder,
                                             QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      programFolder_(programFolder),
      minutes_(new QSpinBox(this)),
      folder_(new QLineEdit(this)),
      startupFile_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("frmDefaults"));
  setWindowTitle(QStringLiteral("Program Defaults"));
  setHelpTopic(this, 200);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // F1 opens the same topic, 200, that setHelpTopic gives the dialog.
  connect(help, &QShortcut::activated, this, [this] { showHelpTopic(this, 200); });

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Program Default Settings"), this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  headingFont.setPointSize(headingFont.pointSize() + 3);
  heading->setFont(headingFont);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);

  auto* timer = new QGroupBox(QStringLiteral("Auto-Save Timer"), this);
  auto* timerLayout = new QHBoxLayout(timer);
  minutes_->setObjectName(QStringLiteral("spnMinutes"));
  minutes_->setRange(0, 60);
  minutes_->setSingleStep(5);
  // Settings read from a file may hold up to kLongestAutosaveMinutes or a negative number, so the
  // value is clamped into the spin box's 0 to 60 range. For example, 90 shows as 60, and saving
  // then writes 60.
  minutes_->setValue(qBound(0, settings.autosaveMinutes, 60));
  timerLayout->addWidget(minutes_);
  timerLayout->addWidget(
      note(QStringLiteral("Set a time in minutes to\n autosave your data.\n(if set to 0,  autosave is OFF)"), timer), 1);
  layout->addWidget(timer);

  auto* folderGroup = new QGroupBox(QStringLiteral("Default File Folder"), this);
  auto* folderLayout = new QGridLayout(folderGroup);
  folder_->setObjectName(QStringLiteral("edtFolder"));
  folder_->setText(settings.dataFolder);
  auto* browse = new QPushButton(QStringLiteral("..."), folderGroup);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  browse->setToolTip(QStringLiteral("Browse for a folder"));
  folderLayout->addWidget(folder_, 0, 0);
  folderLayout->addWidget(browse, 0, 1);
  folderLayout->addWidget(note(QStringLiteral("Choose a file folder\nto use for Ranchbook$ files."), folderGroup), 1, 0, 1, 2);
  layout->addWidget(folderGroup);

  auto* startupGroup = new QGroupBox(QStringLiteral("Choose / Change Startup File"), this);
  auto* startupLayout = new QHBoxLayout(startupGroup);
  startupFile_->setObjectName(QStringLiteral("edtStartup"));
  // Read-only, so the start-up file changes only through Select or RESET.
  startupFile_->setReadOnly(true);
  startupFile_->setText(settings.startupFile);
  auto* select = new QPushButton(QStringLiteral("Select"), startupGroup);
  select->setObjectName(QStringLiteral("btnSelect"));
  startupLayout->addWidget(startupFile_, 1);
  startupLayout->addWidget(select);
  layout->addWidget(startupGroup);

  auto* resetGroup = new QGroupBox(QStringLiteral("Reset Default Settings to Ranchbook Initial Settings"), this);
  auto* resetLayout = new QHBoxLayout(resetGroup);
  auto* reset = new QPushButton(QStringLiteral("RESET"), resetGroup);
  reset->setObjectName(QStringLiteral("btnReset"));
  resetLayout->addWidget(reset);
  resetLayout->addStretch(1);
  layout->addWidget(resetGroup);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note(QStringLiteral("NOTE:\nUse the \"Save Defaults\" button to keep the settings above.\n"
                                        "If you click on \"CANCEL\" all changes to the defaults will be discarded."),
                         this),
                    1);
  auto* save = new QPushButton(QStringLiteral("Save Defaults"), this);
  save->setObjectName(QStringLiteral("btnSave"));
  // As the default button, Enter saves.
  save->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
  cancel->setObjectName(QStringLiteral("btncancel"));
  bottom->addWidget(save);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);

  connect(browse, &QPushButton::clicked, this, &ProgramDefaultsDialog::browseFolder);
  connect(select, &QPushButton::clicked, this, &ProgramDefaultsDialog::selectStartupFile);
  connect(reset, &QPushButton::clicked, this, &ProgramDefaultsDialog::resetToInitialSettings);
  connect(save, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Starting from the stored copy keeps any fields this dialog does not edit. The three edited
// values are read from the editors at call time, whichever button closed the dialog.
ProgramSettings ProgramDefaultsDialog::settings() const {
  ProgramSettings result = settings_;
  result.autosaveMinutes = minutes_->value();
  result.dataFolder = folder_->text();
  result.startupFile = startupFile_->text();
  return result;
}

void ProgramDefaultsDialog::browseFolder() {
  const QString chosen = prompts().askFolder(this, folder_->text());
  // An empty or one-character answer leaves the field as it was.
  if (chosen.size() > 1) folder_->setText(chosen);
}

void ProgramDefaultsDialog::selectStartupFile() {
  // The file dialog opens in the data folder the dialog was given, not the one now typed in the
  // folder editor.
  const QString chosen = prompts().askOpenFileName(this, settings_.dataFolder, QStringLiteral("Ranchbook File (*.rbd)"),
                                                   QStringLiteral("rbd"));
  if (chosen.size() > 1) startupFile_->setText(chosen);
}

// Nothing is written here. If the default data folder does not exist, the folder editor keeps its
// text and an error is shown, but the timer and start-up file are still reset.
void ProgramDefaultsDialog::resetToInitialSettings() {
  minutes_->setValue(10);
  const QString initialFolder = defaultDataFolder();
  if (QDir(initialFolder).exists())
    folder_->setText(initialFolder);
  else
    showError(this, QStringLiteral("Default directory: \"") + initialFolder +
                        QStringLiteral("\" does not exist, cannot set directory."));
  // This names "ranchbook.rbd" in the program folder given to the constructor.
  startupFile_->setText(defaultStartupFile(programFolder_));
}

}  // namespace rb::ui
