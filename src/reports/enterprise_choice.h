#pragma once
// The enterprise chooser's working table `memChoose`: one row per enterprise
// a report or the Herd Planner export offers, with the tick the user sets.
// The chooser window shows it; the commands read the ticked ids from it.
#include <string>
#include <vector>

#include "analysis/report_kind.h"
#include "model/farm_data_sets.h"
#include "model/mem_table.h"

namespace rb {

class EnterpriseChoice {
 public:
  EnterpriseChoice();
  EnterpriseChoice(const EnterpriseChoice&) = delete;
  EnterpriseChoice& operator=(const EnterpriseChoice&) = delete;

  // The enterprises an enterprise report offers, every one ticked: cow-calf
  // and feeders, crops, the aftermath before the pastures, or the other
  // enterprises, each group in the farm's order.
  void listReportEnterprises(const Farm& farm, ReportKind kind);
  // The cow-calf herds of the Herd Planner export, none ticked.
  void listCowCalfEnterprises(const Farm& farm);

  const MemTable& table() const { return memChoose_; }
  int rowCount() const { return memChoose_.RecordCount(); }
  std::string labelAt(int row) const;
  bool isSelected(int row) const;
  void toggle(int row);

  int countSelected() const;
  // The ticked ids, in the order of the list.
  std::vector<std::string> selectedIds() const;

 private:
  void fill(const Farm& farm, const std::vector<std::string>& ids, bool ticked);

  MemTable memChoose_;
  int name_ = 0, select_ = 0, enterprise_ = 0;
};

}  // namespace rb
