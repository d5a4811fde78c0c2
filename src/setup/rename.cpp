/*
 * Renames enterprise labels and crop names through a working table built from the registry, then
 * writes that table back and spreads the new labels. buildRenameRows copies every registry row
 * except aftermath1. applyRename walks the registry, skipping that same row, so the nth working
 * row goes back onto the nth remaining registry row. spreadLabels then retitles ledger and grazing
 * columns and the enterprise pages. renameEnterprises does the same without a window, checking
 * each request against the working rows before anything reaches the farm.
 */
#include "setup/rename.h"

#include "model/farm_data_sets.h"
#include "model/text_util.h"

namespace rb {

namespace {

bool isAftermath(std::string_view id) { return equalsNoCase(trimmed(id), "aftermath1"); }

// Registry columns that renaming writes back: all from the fourth on, except
// the id itself, which never changes.
bool renamedColumn(const MemTable& master, int column) {
  return column >= 3 && !equalsNoCase(master.FieldAt(column).FieldName(), "enterprise");
}

}  // namespace

void buildRenameRows(const Farm& farm, MemTable& rename) {
  rename.Close();
  rename.ClearFieldDefs();
  rename.AddFieldDef("enterprise", FieldType::String, 25);
  rename.AddFieldDef("enterpriseLabel", FieldType::String, 12);
  for (int k = 1; k <= kMaxCrops; ++k) rename.AddFieldDef("crop" + std::to_string(k), FieldType::String, 12);
  for (const char* hidden : {"identity", "EnterpriseType", "enterpriseIndex", "cropcount"})
    rename.AddFieldDef(hidden, FieldType::Integer);
  rename.CreateColumns();
  rename.Open();

  const MemTable& master = farm.master();
  const int idColumn = master.FieldIndex("enterprise");
  for (int row = 0; row < master.RecordCount(); ++row) {
    if (idColumn >= 0 && isAftermath(master.StringAt(row, idColumn))) continue;
    rename.Append();
    // Values are copied by column name: registry columns without a same-named working column are
    // dropped, and working columns without a registry match stay empty.
    for (int column = 0; column < master.FieldCount(); ++column)
      if (Field* field = rename.FindField(master.FieldAt(column).FieldName()))
        field->SetValue(master.ValueAt(row, column));
    rename.Post();
  }
  rename.First();
}

bool renameCellEditable(int gridColumn, int cropCount) {
  // Grid column 2 + n holds crop n and is editable only within the crop count; a count of 2 allows
  // columns 3 and 4 but not 5.
  if (gridColumn == 2) return true;
  return gridColumn >= 3 && gridColumn <= 2 + kMaxCrops && gridColumn - 2 <= cropCount;
}

void applyRename(Farm& farm, const MemTable& rename) {
  MemTable& master = farm.master();
  const int idColumn = master.FieldIndex("enterprise");
  {
    ProgramUpdate busy(farm);
    ControlsDisabled quiet(master);
    PostIfEditing(master);
    int working = 0;
    // working counts the working rows written back, and the loop stops once all of them are used,
    // even if registry rows remain.
    for (int row = 0; row < master.RecordCount() && working < rename.RecordCount(); ++row) {
      if (idColumn >= 0 && isAftermath(master.StringAt(row, idColumn))) continue;
      master.First();
      master.MoveBy(row);
      master.Edit();
      for (int column = 0; column < master.FieldCount(); ++column) {
        if (!renamedColumn(master, column)) continue;
        Field& field = master.FieldAt(column);
        const int source = rename.FieldIndex(field.FieldName());
        // Only columns from the fourth on, other than the id, and only those the working table
        // also has, take the working value.
        if (source >= 0) field.SetValue(rename.ValueAt(working, source));
      }
      master.Post();
      ++working;
    }
  }
  spreadLabels(farm);
}

LabelPropagation labelPropagation(const Farm& farm) {
  LabelPropagation spread;
  const std::vector<EnterpriseRow> rows = farm.enterprises();
  for (const EnterpriseRow& row : rows) {
    for (const LedgerInfo& ledger : ledgerTables())
      if (farm.table(ledger.table).FieldIndex(row.id) >= 0) spread.titles.push_back({ledger.table, row.id, row.label});
    // Cow-calf and feeder columns also sit on the pasture and aftermath sheets, named "mem" plus
    // the grazing id, and get the same title there.
    if (row.kind == kCowCalf || row.kind == kFeeders) {
      for (const EnterpriseRow& grazing : rows)
        if ((grazing.kind == kPasture || grazing.kind == kAftermath) &&
            farm.table("mem" + grazing.id).FieldIndex(row.id) >= 0)
          spread.titles.push_back({"mem" + grazing.id, row.id, row.label});
    }
    spread.pages.push_back({row.id, row.label});
  }
  return spread;
}

void spreadLabels(Farm& farm) {
  farm.refillLabelTable();
  const LabelPropagation spread = labelPropagation(farm);
  for (const LabelPropagation::Title& title : spread.titles)
    farm.table(title.table).FieldByName(title.column).SetDisplayLabel(title.title);
  if (FarmView* view = farm.view())
    for (const EnterpriseRow& row : farm.enterprises()) view->showEnterprisePage(row);
  // Other enterprises' columns on the grazing sheets carry labels too.
  farm.applyGrazingTitles();
  farm.applyLedgerTitles();
}

namespace {

// The working row of an enterprise the window would let the user rename.
int renameRowOf(const MemTable& rename, std::string_view id) {
  // aftermath1 is refused outright, because the working rows never include it.
  if (isAftermath(id)) throw Error("aftermath1 keeps its name: the aftermath enterprise is never renamed");
  const int idColumn = rename.FieldIndex("enterprise");
  for (int row = 0; row < rename.RecordCount(); ++row)
    if (equalsNoCase(trimmed(rename.StringAt(row, idColumn)), trimmed(id))) return row;
  throw Error(format("The farm has no enterprise \"%s\"", std::string(id).c_str()));
}

void typeInto(MemTable& rename, int row, std::string_view column, std::string_view text) {
  rename.First();
  rename.MoveBy(row);
  rename.Edit();
  rename.FieldByName(column).SetAsString(text);
  rename.Post();
}

}  // namespace

void renameEnterprises(Farm& farm, const RenameRequest& request) {
  MemTable rename("memRename");
  buildRenameRows(farm, rename);
  for (const RenameRequest::Label& label : request.labels)
    typeInto(rename, renameRowOf(rename, label.id), "enterpriseLabel", label.label);
  for (const RenameRequest::Crop& crop : request.crops) {
    const int row = renameRowOf(rename, crop.id);
    const int cropCount = static_cast<int>(rename.FloatAt(row, rename.FieldIndex("cropcount")));
    // Crop n maps to grid column 2 + n, so only numbers from 1 up to the enterprise's crop count
    // pass.
    if (crop.number < 1 || !renameCellEditable(2 + crop.number, cropCount))
      throw Error(format("%s (%s) has no crop %d: it has %d", rename.StringAt(row, 0).c_str(),
                         rename.StringAt(row, 1).c_str(), crop.number, cropCount));
    typeInto(rename, row, "crop" + std::to_string(crop.number), crop.name);
  }
  // Every request is typed into the local working table first, so an error from any of them leaves
  // the farm unchanged.
  applyRename(farm, rename);
}

}  // namespace rb
