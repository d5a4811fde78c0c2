#pragma once
// TfrmRename, "Rename Enterprises / Crops": the labels of the enterprises and
// the names of their crops, in a grid over the working table memRename.
// Nothing reaches the registry until "   Save Changes".
#include <memory>

#include "setup/ui/setup_dialog.h"

namespace rb {
class Farm;
class MemTable;
}  // namespace rb

namespace rb::ui {

class SetupGrid;

class TfrmRename : public SetupDialog {
  Q_OBJECT
 public:
  explicit TfrmRename(Farm& farm, QWidget* parent = nullptr);
  ~TfrmRename() override;

  MemTable& renameRows() { return *rename_; }

 private:
  void saveChanges();

  Farm& farm_;
  std::unique_ptr<MemTable> rename_;
  SetupGrid* grid_;
};

}  // namespace rb::ui
