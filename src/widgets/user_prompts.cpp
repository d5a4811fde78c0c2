/*
 * Implements the prompts with Qt's modal message boxes and file dialogs, and holds the switch
 * between them and an installed replacement. prompts() hands out the installed object when there
 * is one, else a DialogPrompts built on first use; setPrompts only stores the pointer, so a
 * replacement must stay alive while installed.
 */
#include "widgets/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace rb::ui {

namespace {

QString titleOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return QStringLiteral("Error");
    case MessageIcon::Warning: return QStringLiteral("Warning");
    case MessageIcon::Information: return QStringLiteral("Information");
    case MessageIcon::Confirmation: return QStringLiteral("Confirm");
  }
  // Reached only for a value outside the enum: no title.
  return {};
}

QMessageBox::Icon boxIconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

class DialogPrompts : public UserPrompts {
 public:
  void showMessage(QWidget* parent, MessageIcon icon, const QString& text) override {
    QMessageBox box(boxIconOf(icon), titleOf(icon), text, QMessageBox::Ok, parent);
    box.exec();
  }

  bool askYesNo(QWidget* parent, MessageIcon icon, const QString& text) override {
    QMessageBox box(boxIconOf(icon), titleOf(icon), text, QMessageBox::Yes | QMessageBox::No, parent);
    // Any result other than Yes counts as No.
    return box.exec() == QMessageBox::Yes;
  }

  QString askOpenFileName(QWidget* parent, const QString& folder, const QString& filter,
                          const QString& defaultSuffix) override {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // value(0) gives an empty text should the list be empty.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  }

  QStringList askOpenFileNames(QWidget* parent, const QString& folder, const QString& filter) override {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  }

  QString askSaveFileName(QWidget* parent, const QString& folder, const QString& fileName, const QString& filter,
                          const QString& defaultSuffix) override {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // With several file types on offer, a name typed without an extension
    // takes the one of the type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
      // Takes the word after the first "(*." of the chosen filter: "CSV files (*.csv)" gives csv,
      // while "All files (*)" does not match and leaves the suffix as it was.
      const QRegularExpressionMatch extension = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(chosen);
      if (extension.hasMatch()) dialog.setDefaultSuffix(extension.captured(1));
    });
    // Preselects the suggested name in the dialog.
    dialog.selectFile(fileName);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  }

  QString askFolder(QWidget* parent, const QString& startFolder) override {
    // Returns an empty text when cancelled.
    return QFileDialog::getExistingDirectory(parent, QString(), startFolder);
  }
};

DialogPrompts& dialogPrompts() {
  // Built on the first call that finds no replacement installed.
  static DialogPrompts instance;
  return instance;
}

// The installed replacement; null means the real dialogs.
UserPrompts* current = nullptr;

}  // namespace

UserPrompts& prompts() { return current ? *current : dialogPrompts(); }

void setPrompts(UserPrompts* replacement) { current = replacement; }

}  // namespace rb::ui
