/*
 * Keeps the chooser's rows in the memory table memChoose, which has three columns: label, tick and
 * enterprise id. fill() empties the table and appends one posted row per id. Readers address rows
 * by index through column indexes cached in the constructor. toggle() is the only edit, made by
 * moving the table's cursor to the row.
 */
#include "reports/enterprise_choice.h"

#include "analysis/report_data.h"
#include "reports/report_parts.h"

namespace rb {

// Caching the column indexes lets each row accessor skip a lookup by name. The display labels and
// widths are for the chooser window.
EnterpriseChoice::EnterpriseChoice() : memChoose_("memChoose") {
  memChoose_.AddFieldDef("EnterpriseName", FieldType::String, 20);
  memChoose_.AddFieldDef("Select", FieldType::Boolean);
  memChoose_.AddFieldDef("enterprise", FieldType::String, 20);
  memChoose_.CreateColumns();
  memChoose_.Open();
  Field& name = memChoose_.FieldByName("EnterpriseName");
  name.SetDisplayLabel("Enterprise Name");
  name.SetDisplayWidth(40);
  Field& select = memChoose_.FieldByName("Select");
  select.SetDisplayLabel("Select / UnSelect");
  select.SetDisplayWidth(5);
  name_ = name.Index();
  select_ = select.Index();
  enterprise_ = memChoose_.FieldIndex("enterprise");
}

void EnterpriseChoice::listReportEnterprises(const Farm& farm, ReportKind kind) {
  fill(farm, chooserEnterprises(farm, kind), true);
}

void EnterpriseChoice::listCowCalfEnterprises(const Farm& farm) { fill(farm, herdPlannerEnterprises(farm), false); }

void EnterpriseChoice::fill(const Farm& farm, const std::vector<std::string>& ids, bool ticked) {
  // Removes the first row until none are left.
  while (!memChoose_.IsEmpty()) {
    memChoose_.First();
    memChoose_.Delete();
  }
  for (const std::string& id : ids) {
    memChoose_.Append();
    memChoose_.FieldAt(name_).SetAsString(report::enterpriseLabelOf(farm, id));
    memChoose_.FieldAt(select_).SetAsBoolean(ticked);
    memChoose_.FieldAt(enterprise_).SetAsString(id);
    memChoose_.Post();
  }
  // Leaves the cursor on the first row.
  memChoose_.First();
}

std::string EnterpriseChoice::labelAt(int row) const { return memChoose_.StringAt(row, name_); }

bool EnterpriseChoice::isSelected(int row) const {
  // A null cell, or any value that is not a bool, reads as unticked.
  const auto* ticked = std::get_if<bool>(&memChoose_.ValueAt(row, select_));
  return ticked && *ticked;
}

void EnterpriseChoice::toggle(int row) {
  // Rows out of range are ignored. The tick is read before the cursor moves, and the row is
  // reached by First() then MoveBy(row).
  if (row < 0 || row >= rowCount()) return;
  const bool ticked = isSelected(row);
  memChoose_.First();
  memChoose_.MoveBy(row);
  memChoose_.Edit();
  memChoose_.FieldAt(select_).SetAsBoolean(!ticked);
  memChoose_.Post();
}

int EnterpriseChoice::countSelected() const {
  int count = 0;
  for (int row = 0; row < rowCount(); ++row)
    if (isSelected(row)) ++count;
  return count;
}

std::vector<std::string> EnterpriseChoice::selectedIds() const {
  std::vector<std::string> ids;
  for (int row = 0; row < rowCount(); ++row)
    if (isSelected(row)) ids.push_back(memChoose_.StringAt(row, enterprise_));
  return ids;
}

}  // namespace rb
