/*
 * Copies every farm table, after posting its pending edit, and the label table; restore() copies
 * them back and rebuilds enterprise tabs and column editors from the restored registry.
 */
#include "setup/farm_snapshot.h"

#include "model/farm_data_sets.h"

namespace rb {

FarmSnapshot::FarmSnapshot(Farm& farm) : labels_(farm.labels()) {
  for (const auto& table : farm.tables()) {
    PostIfEditing(*table);
    auto copy = std::make_unique<MemTable>(table->Name());
    copy->CopyContentFrom(*table);
    tables_.push_back(std::move(copy));
  }
}

void FarmSnapshot::restore(Farm& farm) const {
  ProgramUpdate busy(farm);
  farm.hideEnterpriseTabs();
  for (const auto& copy : tables_) {
    MemTable& table = farm.table(copy->Name());
    // A pending edit is dropped so it cannot post over the restored rows.
    if (table.State() == TableState::Edit || table.State() == TableState::Insert) table.Cancel();
    table.CopyContentFrom(*copy);
  }
  farm.labels() = labels_;
  farm.showEnterpriseTabs(farm.master());
  farm.attachColumnEditors();
}

}  // namespace rb
