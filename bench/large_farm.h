#pragma once
// The largest farm the program keeps: every kind at its limit (36
// enterprises) and 2,000 lines in each of the nine money ledgers.
#include <string>

#include "files/farm_file_writer.h"
#include "model/farm_data_sets.h"
#include "support/farm_fixtures.h"

namespace rb::bench {

// The file text of the largest farm with full ledgers.
inline std::string largeFarmText() {
  Farm farm;
  testing::makeFarm(farm, testing::largestFarmSpec());
  for (const LedgerInfo& ledger : ledgerTables()) {
    MemTable& table = farm.table(ledger.table);
    for (int line = 0; line < 2000; ++line) {
      table.Append();
      table.FieldAt(0).SetAsString("Line " + std::to_string(line));
      table.FieldAt(ledger.valueColumn).SetAsFloat(100.25 + line);
      for (int column = ledger.firstAllocation; column < table.FieldCount(); column += 3)
        table.FieldAt(column).SetAsFloat(0.25);
      table.Post();
    }
  }
  return farmFileText(farm);
}

}  // namespace rb::bench
