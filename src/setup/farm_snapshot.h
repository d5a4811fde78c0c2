#pragma once
// The whole farm as it was at one moment: every table with its columns,
// titles, rows and order, and the label table. The rollover takes one before
// it changes anything, so that a year that is not saved under its new name
// never stays in memory under last year's.
#include <memory>
#include <vector>

#include "model/enterprise_registry.h"
#include "model/mem_table.h"

namespace rb {

class Farm;

class FarmSnapshot {
 public:
  explicit FarmSnapshot(Farm& farm);
  // Puts every table and label back and shows the pages of the registry as
  // it was.
  void restore(Farm& farm) const;

 private:
  std::vector<std::unique_ptr<MemTable>> tables_;
  LabelTable labels_;
};

}  // namespace rb
