#pragma once
// TfrmConfig, "Ranchbook Configuration": where a new farm is described and
// its enterprises named, tab by tab. "   Save Configuration" writes the
// configuration file that becomes the new farm's first file.
#include <QString>
#include <QVector>
#include <memory>

#include "setup/ui/setup_dialog.h"

namespace rb {
class ConfigurationWriter;
class Farm;
}  // namespace rb

namespace rb::ui {

class FarmInfoForm;
class PageControl;
class SetupGrid;

class TfrmConfig : public SetupDialog {
  Q_OBJECT
 public:
  // `dataFolder` is where the save dialog opens.
  TfrmConfig(Farm& farm, const QString& dataFolder, QWidget* parent = nullptr);
  ~TfrmConfig() override;

  // The configuration file written by "   Save Configuration"; empty when
  // none was.
  const QString& writtenPath() const { return writtenPath_; }
  ConfigurationWriter& configuration() { return *config_; }

 private:
  QWidget* buildInfoPage();
  QWidget* buildKindPage(int kind);
  void storeYearEnd();
  void saveConfiguration();

  Farm& farm_;
  QString dataFolder_;
  QString writtenPath_;
  std::unique_ptr<ConfigurationWriter> config_;
  PageControl* pages_ = nullptr;
  FarmInfoForm* info_ = nullptr;
  QVector<SetupGrid*> grids_;
};

}  // namespace rb::ui
