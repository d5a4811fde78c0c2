// The desktop program: the main window over the farm named on the command
// line, or the start-up farm of the settings.
#include <QApplication>
#include <QIcon>

#include "shell/application_setup.h"
#include "shell/font_warm_up.h"
#include "shell/main_window.h"
#include "shell/program_settings.h"

int main(int argc, char* argv[]) {
  const rb::ui::FontWarmUp fonts;  // first: it reads while the toolkit starts
  QApplication app(argc, argv);
  rb::ui::prepareApplication();
  // The desktop's menu entry and icon: they tie the window to its launcher.
  QApplication::setDesktopFileName(QStringLiteral("org.ranchbook.Ranchbook"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.ranchbook.Ranchbook")));

  const QString programFolder = QApplication::applicationDirPath();
  rb::ui::StartupOptions options;
  options.programFolder = rb::ui::bundledFilesFolder(programFolder);
  options.installed = options.programFolder != programFolder;
  options.settingsPath = rb::ui::settingsFilePath(programFolder);
  options.arguments = QApplication::arguments().mid(1);
  rb::ui::TfrmMain window(options);
  window.show();
  return QApplication::exec();
}
