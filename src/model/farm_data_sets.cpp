/*
 * Holds the fixed catalogues (the nine ledgers, the whole-farm tables, worksheet row texts and
 * column titles), the built-in column layout of each table chosen by its name, and the Farm that
 * creates and owns all tables. The Farm constructor creates every table, including a worksheet for
 * each possible enterprise id, and gives each its built-in columns. The numbered title steps then
 * relabel columns from the registry and the enterprise labels. writeFixedRows fills a new
 * enterprise's worksheet with its fixed rows.
 */
#include "model/farm_data_sets.h"

#include <algorithm>

#include "model/text_util.h"

namespace rb {

// ===========================================================================
// Catalogue lists
// ===========================================================================

const std::vector<LedgerInfo>& ledgerTables() {
  // The entries follow the window's tab order. The first number equals the count of built-in
  // columns defined below for that table: 3 for the money layout, 5 for the capital and
  // purchased-feed layouts.
  static const std::vector<LedgerInfo> list = {
      {"memRevenue", "Revenue", 3, 1},
      {"memExpenses", "Expenses", 3, 1},
      {"memMachinery", "Machinery", 5, 4},
      {"memBuildings", "Buildings", 5, 4},
      {"memAcRec", "Accounts Receivable", 4, 3},
      {"memAcPay", "Accounts Payable", 4, 3},
      {"memSupplyInv", "Supply Inventory", 4, 3},
      {"memPurchFeedInv", "Purchased Feed Inventory", 5, 4},
      {"memUnpaid", "Unpaid Labour", 4, 3},
  };
  return list;
}

// Case-insensitive; returns nullptr for any table that is not one of the nine ledgers.
const LedgerInfo* findLedger(std::string_view table) {
  for (const LedgerInfo& ledger : ledgerTables())
    if (equalsNoCase(ledger.table, table)) return &ledger;
  return nullptr;
}

// The nine ledgers plus the crop-allocation, transfer and inventory tables; the Farm constructor
// creates a table for each.
const std::vector<WholeFarmTable>& wholeFarmTables() {
  static const std::vector<WholeFarmTable> list = {
      {"memRevenue", "Revenue"},
      {"memExpenses", "Expenses"},
      {"memMachinery", "Machinery"},
      {"memBuildings", "Buildings"},
      {"memAcRec", "Accounts Receivable"},
      {"memAcPay", "Accounts Payable"},
      {"memSupplyInv", "Supply Inventory"},
      {"memPurchFeedInv", "Purchased Feed Inventory"},
      {"memUnpaid", "Unpaid Labour"},
      {"memCropAlloc", "Crop Allocations"},
      {"memTransfer", "Transfers"},
      {"memInventory", "Inventory"},
  };
  return list;
}

// Ten rows, which writeFixedRows writes as Description texts into a new cow-calf worksheet.
const std::vector<std::string>& cowCalfRowTexts() {
  static const std::vector<std::string> rows = {"Beginning Inv.", "Price per Head", "Live Births", "Purchases",
                                                "Deaths",         "Sales",          "Transfers in", "Transfers out",
                                                "Ending Inv.",    "Ending Price"};
  return rows;
}

// Nine rows: unlike the cow-calf list there is no live-births row, and the price row is just
// "Price".
const std::vector<std::string>& feederRowTexts() {
  static const std::vector<std::string> rows = {"Beginning Inv.", "Price",         "Purchases",
                                                "Deaths",         "Sales",         "Transfers in",
                                                "Transfers out",  "Ending Inv.",   "Ending Price"};
  return rows;
}

// The five rows of one crop block; appendCropBlock writes the fourth as "Transfers Out".
const std::vector<std::string>& cropRowTexts() {
  static const std::vector<std::string> rows = {"Beginning Inv.", "Production", "Sales", "Transfers out",
                                                "Ending Inv."};
  return rows;
}

// One title for each of the nine cow-calf columns, in column order; '~' splits a title into its
// two parts.
const std::vector<std::string>& cowCalfTitles() {
  static const std::vector<std::string> titles = {
      "Description",   "Bull/Steer~Calves", "Bull/Steer~Calf Weights", "Heifer~Calves",    "Heifer Calf~Weights",
      "Yearling~Bulls", "Yearling~Heifers", "Bulls",                   "Cows/Bred~Heifers"};
  return titles;
}

const std::vector<std::string>& feederTitles() {
  static const std::vector<std::string> titles = {"Description", "Feeders", "Lbs per~Head", "Lbs~Total"};
  return titles;
}

const std::vector<std::string>& cropTitles() {
  static const std::vector<std::string> titles = {"Crop",           "Description",    "Number of~Units",
                                                  "Units",          "Lbs~per Unit",   "Price~per Unit",
                                                  "Total~Tonnes",   "Total~Value"};
  return titles;
}

// Seven titles for the seven pasture columns; applyGrazingTitles titles any later columns of a
// grazing sheet separately.
const std::vector<std::string>& pastureTitles() {
  static const std::vector<std::string> titles = {"Description",         "# of~Animals", "Animal Unit~Equivalent",
                                                  "# of~Days",           "Total AUMs~Provided", "$ per~AUM",
                                                  "Total~Value"};
  return titles;
}

const std::vector<std::string>& otherTitles() {
  static const std::vector<std::string> titles = {"Description",      "Beginning~Quantity", "Beginning~Unit Price",
                                                  "Ending~Quantity",  "Ending~Unit Price",  "Change"};
  return titles;
}

// Five titles for the machinery and buildings layout, whose DeprYear column gets "This
// Year's~Depreciation".
const std::vector<std::string>& capitalTitles() {
  static const std::vector<std::string> titles = {"Description", "Current~Value", "Depreciation~Type",
                                                  "Depr.~Rate (%)", "This Year's~Depreciation"};
  return titles;
}

const std::vector<std::string>& unpaidTitles() {
  static const std::vector<std::string> titles = {"Description", "Hours", "$ / Hour", "Total~Dollars"};
  return titles;
}

// Titles the first min(titles, columns) columns by position. A short list leaves later columns
// alone and an empty entry keeps that column's existing label; the nine cow-calf titles on a
// nine-column sheet title every column.
void applyTitles(MemTable& table, const std::vector<std::string>& titles) {
  const std::size_t count = std::min(titles.size(), static_cast<std::size_t>(table.FieldCount()));
  for (std::size_t i = 0; i < count; ++i)
    if (!titles[i].empty()) table.FieldAt(static_cast<int>(i)).SetDisplayLabel(titles[i]);
}

// Reads the registry table into one entry per row, in row order. Without the EnterpriseType or
// enterprise column the result is empty; any other missing column leaves that member at its
// default.
std::vector<EnterpriseRow> registryRows(const MemTable& master) {
  std::vector<EnterpriseRow> rows;
  const int identity = master.FieldIndex("identity");
  const int type = master.FieldIndex("EnterpriseType");
  const int index = master.FieldIndex("enterpriseIndex");
  const int id = master.FieldIndex("enterprise");
  const int label = master.FieldIndex("enterpriseLabel");
  const int cropCount = master.FieldIndex("cropcount");
  if (type < 0 || id < 0) return rows;
  for (int row = 0; row < master.RecordCount(); ++row) {
    EnterpriseRow entry;
    if (identity >= 0) entry.identity = truncatedInt(master.FloatAt(row, identity));
    entry.kind = truncatedInt(master.FloatAt(row, type));
    if (index >= 0) entry.index = truncatedInt(master.FloatAt(row, index));
    entry.id = master.StringAt(row, id);
    if (label >= 0) entry.label = master.StringAt(row, label);
    // cropcount is clamped to 0..kMaxCrops and then read as CropN columns from Crop1 on, stopping
    // at the first missing one: a cropcount of 2 reads Crop1 and Crop2, and a negative count reads
    // none.
    const int crops = cropCount >= 0 ? std::clamp(truncatedInt(master.FloatAt(row, cropCount)), 0, kMaxCrops) : 0;
    for (int k = 1; k <= crops; ++k) {
      const int column = master.FieldIndex("Crop" + std::to_string(k));
      if (column < 0) break;
      entry.crops.push_back(master.StringAt(row, column));
    }
    rows.push_back(std::move(entry));
  }
  return rows;
}

// ===========================================================================
// Built-in column definitions
// ===========================================================================

namespace {

// One column of a built-in layout; `size` is the text length for String columns and 0 for the
// others.
struct ColumnSpec {
  const char* name;
  FieldType type;
  int size;
};
using S = FieldType;

// The farm information table: text fields plus the fiscal year end as a Date.
const std::vector<ColumnSpec>& infoColumns() {
  static const std::vector<ColumnSpec> columns = {
      {"Name", S::String, 20},     {"Address1", S::String, 20},   {"Address2", S::String, 30},
      {"province", S::String, 20}, {"postalcode", S::String, 20}, {"business", S::String, 30},
      {"phone", S::String, 20},    {"fax", S::String, 20},        {"email", S::String, 40},
      {"fiscalyearend", S::Date, 0}, {"notes", S::String, 255}};
  return columns;
}

// Six registry columns, then Crop1 to Crop9, fifteen in all. The id column holds 25 characters;
// labels and crop names hold 12.
std::vector<ColumnSpec> masterColumns() {
  static const char* cropNames[] = {"Crop1", "Crop2", "Crop3", "Crop4", "Crop5",
                                    "Crop6", "Crop7", "Crop8", "Crop9"};
  std::vector<ColumnSpec> columns = {{"identity", S::Integer, 0},        {"EnterpriseType", S::Integer, 0},
                                     {"enterpriseIndex", S::Integer, 0}, {"enterprise", S::String, 25},
                                     {"enterpriseLabel", S::String, 12}, {"cropcount", S::Integer, 0}};
  for (const char* crop : cropNames) columns.push_back({crop, S::String, 12});
  return columns;
}

// Shared by memRevenue and memExpenses; its three columns match the 3 that ledgerTables gives for
// both.
const std::vector<ColumnSpec> kMoneyColumns = {
    {"Description", S::String, 25}, {"Dollars", S::Float, 0}, {"Category", S::String, 30}};
// Shared by machinery and buildings. The capital titles follow this order, and the ledger pop-up
// starts its second editor row at DeprYear.
const std::vector<ColumnSpec> kCapitalColumns = {{"Description", S::String, 25}, {"CurrentValue", S::Float, 0},
                                                 {"DeprType", S::String, 20},    {"DeprRate", S::Float, 0},
                                                 {"DeprYear", S::Float, 0}};
// Shared by accounts receivable, accounts payable and supply inventory.
const std::vector<ColumnSpec> kBalanceColumns = {
    {"Description", S::String, 25}, {"Beginning", S::Float, 0}, {"Ending", S::Float, 0}, {"Change", S::Float, 0}};
const std::vector<ColumnSpec> kPurchFeedColumns = {{"Description", S::String, 25}, {"Type", S::String, 10},
                                                   {"Beginning", S::Float, 0},      {"Ending", S::Float, 0},
                                                   {"Change", S::Float, 0}};
const std::vector<ColumnSpec> kUnpaidColumns = {{"Description", S::String, 25}, {"Hours", S::Float, 0},
                                                {"DPerHour", S::Float, 0},      {"TotDollars", S::Float, 0}};
const std::vector<ColumnSpec> kCropAllocColumns = {{"Enterprise", S::String, 20}, {"Crop", S::Float, 0},
                                                   {"Alloc", S::Float, 0},        {"Dollars", S::Float, 0},
                                                   {"Feed", S::Float, 0},         {"Bedding", S::Float, 0}};
// Each transfer holds both ends as enterprise text with an integer category each, plus a head
// count and per-head and per-pound figures.
const std::vector<ColumnSpec> kTransferColumns = {
    {"FromEnterprise", S::String, 20}, {"FromCategory", S::Integer, 0}, {"ToEnterprise", S::String, 20},
    {"ToCategory", S::Integer, 0},     {"Description", S::String, 30},  {"NumHead", S::Integer, 0},
    {"LbsPerHead", S::Float, 0},       {"PricePerHead", S::Float, 0},   {"PricePerLB", S::Float, 0}};
const std::vector<ColumnSpec> kInventoryColumns = {
    {"Enterprise", S::String, 20},  {"TransferType", S::Integer, 0}, {"Description", S::String, 20},
    {"NumHead", S::Integer, 0},     {"LbsPerHead", S::Float, 0},     {"PricePerHead", S::Float, 0},
    {"PricePerLB", S::Float, 0}};
// Nine columns in the order of cowCalfTitles: the head counts are Integer and the two weight
// columns are Float.
const std::vector<ColumnSpec> kCowCalfColumns = {
    {"Description", S::String, 20},    {"bullsteercalves", S::Integer, 0}, {"bsweights", S::Float, 0},
    {"Heifercalves", S::Integer, 0},   {"hcweights", S::Float, 0},         {"yearlingbulls", S::Integer, 0},
    {"yearlingheifers", S::Integer, 0}, {"bulls", S::Integer, 0},          {"cowsbredheifers", S::Integer, 0}};
const std::vector<ColumnSpec> kFeederColumns = {{"Description", S::String, 20}, {"Feeders", S::Integer, 0},
                                                {"Lbsperhead", S::Float, 0},    {"LbsTotal", S::Float, 0}};
// Eight columns in the order of cropTitles; the crop column names each row's block, as
// appendCropBlock writes it.
const std::vector<ColumnSpec> kCropColumns = {
    {"crop", S::String, 15},       {"Description", S::String, 20}, {"NumUnits", S::Integer, 0},
    {"Units", S::String, 10},      {"LbsPerUnit", S::Float, 0},    {"PricePerUnit", S::Float, 0},
    {"TotalTonnes", S::Float, 0},  {"TotalValue", S::Float, 0}};
// Used for both pasture and aftermath sheets; seven columns in the order of pastureTitles.
const std::vector<ColumnSpec> kPastureColumns = {
    {"Description", S::String, 20}, {"NumAnimals", S::Integer, 0}, {"AUE", S::Float, 0},
    {"NumDays", S::Integer, 0},     {"TotalAums", S::Float, 0},    {"Dollars", S::Float, 0},
    {"Total", S::Float, 0}};
const std::vector<ColumnSpec> kOtherColumns = {
    {"Description", S::String, 20}, {"BegQuantity", S::Float, 0}, {"BegPrice", S::Float, 0},
    {"EndQuantity", S::Float, 0},   {"EndPrice", S::Float, 0},    {"Change", S::Float, 0}};

// Report tables, rebuilt by every report run.
const std::vector<ColumnSpec> kReportEnterpriseColumns = {
    {"enterprise", S::String, 20},   {"internalname", S::String, 20}, {"externalname", S::String, 20},
    {"selected", S::Boolean, 0},     {"numCows", S::Integer, 0},      {"lbsProduced", S::Float, 0},
    {"noncashexp", S::Float, 0},     {"totalexp", S::Float, 0},       {"valueofproduction", S::Float, 0}};
// Shared by memEnterpriseRep1 and memEnterpriseRep2.
const std::vector<ColumnSpec> kStatementColumns = {
    {"enterprise", S::String, 20}, {"enterpriseLabel", S::String, 20}, {"category", S::String, 40},
    {"categoryLabel", S::String, 40}, {"Number", S::Integer, 0},      {"Weight", S::Float, 0},
    {"TotalDollars", S::Float, 0}, {"DollarCow", S::Float, 0},         {"DollarLb", S::Float, 0}};

// The enterprise column, then 21 Float figures (totals, per-cow, investment and per-pound), giving
// 22 columns in all.
std::vector<ColumnSpec> capitalStatementColumns() {
  std::vector<ColumnSpec> columns = {{"enterprise", S::String, 20}};
  for (const char* name : {"rent", "taxes", "depreciation", "lease", "interest", "rentpercow", "taxespercow",
                           "depreciationpercow", "leasepercow", "interestpercow", "invBreeding", "invMachinery",
                           "invBuildings", "invBreedingpercow", "invMachinerypercow", "invBuildingspercow",
                           "rentperlb", "taxesperlb", "depreciationperlb", "interestperlb", "leaseperlb"})
    columns.push_back({name, S::Float, 0});
  return columns;
}

// Two text columns, then one Float per figure; each winners table passes seven figures, giving
// nine columns.
std::vector<ColumnSpec> winnersColumns(std::initializer_list<const char*> figures) {
  std::vector<ColumnSpec> columns = {{"Enterprise", S::String, 20}, {"EnterpriseLabel", S::String, 20}};
  for (const char* name : figures) columns.push_back({name, S::Float, 0});
  return columns;
}

const std::vector<ColumnSpec> kTransferReportColumns = {
    {"row", S::String, 20}, {"column", S::String, 15}, {"value", S::Float, 0}};
const std::vector<ColumnSpec> kGlanceColumns = {
    {"enterprise", S::String, 20},        {"enterpriseLabel", S::String, 20}, {"kind", S::String, 12},
    {"unit", S::String, 15},              {"units", S::Float, 0},             {"ValueOfProduction", S::Float, 0},
    {"VariableCosts", S::Float, 0},       {"UnpaidLabour", S::Float, 0},      {"CapitalCosts", S::Float, 0},
    {"TotalProductionCosts", S::Float, 0}, {"ReturnToEquity", S::Float, 0}};

// Chooses the layout from the lower-cased table name, so case is ignored. Fixed names are checked
// first, then "mem" followed by a valid enterprise id, by that id's kind. "memPasture2" gets the
// pasture layout; any other name, such as "memtemp" or "memaftermath2", gets no columns.
std::vector<ColumnSpec> builtInColumns(std::string_view tableName) {
  const std::string name = lowerCase(tableName);
  if (name == "meminfo") return infoColumns();
  if (name == "memmaster") return masterColumns();
  if (name == "memrevenue" || name == "memexpenses") return kMoneyColumns;
  if (name == "memmachinery" || name == "membuildings") return kCapitalColumns;
  if (name == "memacrec" || name == "memacpay" || name == "memsupplyinv") return kBalanceColumns;
  if (name == "mempurchfeedinv") return kPurchFeedColumns;
  if (name == "memunpaid") return kUnpaidColumns;
  if (name == "memcropalloc") return kCropAllocColumns;
  if (name == "memtransfer") return kTransferColumns;
  if (name == "meminventory") return kInventoryColumns;
  if (name == "memcowcalf") return kCowCalfColumns;
  if (name == "memfeeders") return kFeederColumns;
  if (name == "memcrops") return kCropColumns;
  if (name == "memother") return kOtherColumns;
  if (name == "mementerprises") return kReportEnterpriseColumns;
  if (name == "mementerpriserep1" || name == "mementerpriserep2") return kStatementColumns;
  if (name == "mementerpriserep3") return capitalStatementColumns();
  if (name == "memwinners1")
    return winnersColumns({"CashRevenue", "TotalRevenue", "CashExpenses", "TotalExpenses", "CashIncome",
                           "ContribMargin", "ReturnToEquity"});
  if (name == "memwinners2")
    return winnersColumns({"ProductInv", "AcRev", "AcPay", "SupplyInv", "PurchFeedInv", "Deprec", "UnpaidLabour"});
  if (name == "memtransfers") return kTransferReportColumns;
  if (name == "memglance") return kGlanceColumns;
  // substr(3) drops "mem"; every valid id starts with its kind's prefix, so KindOf returns that
  // id's kind.
  if (name.starts_with("mem") && isKnownEnterpriseId(name.substr(3))) {
    switch (KindOf(name.substr(3))) {
      case kCowCalf: return kCowCalfColumns;
      case kFeeders: return kFeederColumns;
      case kForage:
      case kGrain:
      case kStraw: return kCropColumns;
      case kPasture:
      case kAftermath: return kPastureColumns;
      case kOther: return kOtherColumns;
      default: break;
    }
  }
  return {};
}

}  // namespace

void defineBuiltInColumns(MemTable& table) { defineBuiltInColumnsAs(table, table.Name()); }

// The same layout as field definitions, without touching any table; empty for a name with no
// built-in layout.
std::vector<FieldDef> builtInFieldDefs(std::string_view tableName) {
  std::vector<FieldDef> defs;
  for (const ColumnSpec& column : builtInColumns(tableName)) defs.push_back({column.name, column.type, column.size});
  return defs;
}

// Closes the table and clears its definitions before adding the new ones, then creates the columns
// and reopens it. `layout` may name a different table, which gives this table that table's
// columns.
void defineBuiltInColumnsAs(MemTable& table, std::string_view layout) {
  table.Close();
  table.ClearFieldDefs();
  for (const ColumnSpec& column : builtInColumns(layout)) table.AddFieldDef(column.name, column.type, column.size);
  table.CreateColumns();
  table.Open();
}

// ===========================================================================
// Farm
// ===========================================================================

Farm::Farm() {
  // Creation order: information and registry, the twelve whole-farm tables, one worksheet per
  // possible enterprise id (aftermath only once), the memCowcalf to memTemp2 tables, then the
  // report tables.
  for (const char* name : {"memInfo", "memMaster"}) add(name);
  for (const WholeFarmTable& entry : wholeFarmTables()) add(entry.table);
  for (int kind = 1; kind <= kKindCount; ++kind)
    for (int index = 1; index <= maxEnterprisesOfKind(kind); ++index) add("mem" + enterpriseId(kind, index));
  for (const char* name : {"memCowcalf", "memFeeders", "memCrops", "memOther", "memtemp", "memTemp1", "memTemp2"})
    add(name);
  for (const char* name : {"memEnterprises", "memEnterpriseRep1", "memEnterpriseRep2", "memEnterpriseRep3",
                           "memWinners1", "memWinners2", "memTransfers", "memGlance"})
    add(name);
  // Layouts are applied only after every table exists; tables with no built-in layout, such as
  // memtemp, are left with no columns.
  for (const auto& table : tables_) defineBuiltInColumns(*table);
  applyTitles(table("memCowcalf"), cowCalfTitles());
  applyTitles(table("memFeeders"), feederTitles());
  applyTitles(table("memCrops"), cropTitles());
  applyTitles(table("memOther"), otherTitles());
  // memTransfers, the report table and not the memTransfer ledger, shows its row column as
  // "Enterprise".
  table("memTransfers").FieldByName("row").SetDisplayLabel("Enterprise");
}

// The Farm owns every table through unique_ptr. Names are not checked for duplicates, and
// findTable returns the first match.
MemTable& Farm::add(std::string name) {
  tables_.push_back(std::make_unique<MemTable>(std::move(name)));
  return *tables_.back();
}

// A linear, case-insensitive scan that returns nullptr when no table has the name.
MemTable* Farm::findTable(std::string_view name) {
  for (const auto& table : tables_)
    if (equalsNoCase(table->Name(), name)) return table.get();
  return nullptr;
}

// Reuses the non-const lookup, which changes nothing.
const MemTable* Farm::findTable(std::string_view name) const {
  return const_cast<Farm*>(this)->findTable(name);
}

// Throws Error with the missing name instead of returning null.
MemTable& Farm::table(std::string_view name) {
  if (MemTable* found = findTable(name)) return *found;
  throw Error(format("Table '%s' not found", std::string(name).c_str()));
}

const MemTable& Farm::table(std::string_view name) const { return const_cast<Farm*>(this)->table(name); }

// A case-insensitive match against the id of each registered enterprise.
bool Farm::isRegistered(std::string_view id) const {
  for (const EnterpriseRow& row : enterprises())
    if (equalsNoCase(row.id, id)) return true;
  return false;
}

// These view calls do nothing when no view is attached.
void Farm::hideEnterpriseTabs() {
  if (view_) view_->hideEnterpriseTabs();
}

// For each registry row it shows the row's page when a view is attached, then retitles a cow-calf
// or feeder worksheet. A row whose "mem"+id table does not exist still gets its page but is
// skipped for titles.
void Farm::showEnterpriseTabs(const MemTable& registry) {
  for (const EnterpriseRow& row : registryRows(registry)) {
    if (view_) view_->showEnterprisePage(row);
    MemTable* worksheet = findTable("mem" + row.id);
    if (!worksheet) continue;
    if (row.kind == kCowCalf) applyTitles(*worksheet, cowCalfTitles());
    if (row.kind == kFeeders) applyTitles(*worksheet, feederTitles());
  }
}

void Farm::attachColumnEditors() {
  if (view_) view_->attachColumnEditors();
}

// Step 1: the allocation columns of the nine money ledgers carry the wrapped
// enterprise label and a narrow width from their first allocation position on.
void Farm::applyLedgerTitles() {
  // Columns from each ledger's firstAllocation to its last get LedgerTitleOf titles and width 3. A
  // column named "cowcalf1" whose label is "Home Herd" shows " Home~ Herd"; a name with no kind
  // prefix or final digit becomes its own title.
  for (const LedgerInfo& ledger : ledgerTables()) {
    MemTable& ledgerTable = table(ledger.table);
    for (int i = ledger.firstAllocation; i < ledgerTable.FieldCount(); ++i) {
      Field& field = ledgerTable.FieldAt(i);
      field.SetDisplayLabel(LedgerTitleOf(labels_, field.FieldName()));
      field.SetDisplayWidth(3);
    }
  }
}

// Step 2: the capital and labour ledgers' fixed titles, the aftermath sheet's.
void Farm::applyCapitalTitles() {
  // memaftermath1 always exists, because the constructor creates the one aftermath sheet whether
  // or not it is registered.
  applyTitles(table("memMachinery"), capitalTitles());
  applyTitles(table("memBuildings"), capitalTitles());
  applyTitles(table("memUnpaid"), unpaidTitles());
  applyTitles(table("memaftermath1"), pastureTitles());
}

// Step 3.
void Farm::applyCropTitles() {
  // Only forage, grain and straw enterprises take the crop titles.
  for (const EnterpriseRow& row : enterprises())
    if (isCropKindCode(row.kind)) applyTitles(enterpriseTable(row.id), cropTitles());
}

// The first seven columns take the pasture titles. Each later column takes the plain label of its
// name, as LabelOf gives it, with no '~' split and no width change.
void Farm::applyGrazingTitles(MemTable& grazing) {
  applyTitles(grazing, pastureTitles());
  for (int i = static_cast<int>(pastureTitles().size()); i < grazing.FieldCount(); ++i) {
    Field& field = grazing.FieldAt(i);
    field.SetDisplayLabel(LabelOf(field.FieldName()));
  }
}

// Step 4: every registered pasture and the aftermath sheet; their allocation
// columns are titled with the plain enterprise label.
void Farm::applyGrazingTitles() {
  // The aftermath sheet is titled even when no aftermath enterprise is registered.
  for (const EnterpriseRow& row : enterprises())
    if (row.kind == kPasture) applyGrazingTitles(enterpriseTable(row.id));
  applyGrazingTitles(table("memaftermath1"));
}

// Step 5.
void Farm::applyOtherTitles() {
  for (const EnterpriseRow& row : enterprises())
    if (row.kind == kOther) applyTitles(enterpriseTable(row.id), otherTitles());
}

// Step 6.
void Farm::applyLivestockTitles() {
  for (const EnterpriseRow& row : enterprises()) {
    if (row.kind == kCowCalf) applyTitles(enterpriseTable(row.id), cowCalfTitles());
    if (row.kind == kFeeders) applyTitles(enterpriseTable(row.id), feederTitles());
  }
}

// Runs steps 1 to 6 in their numbered order. Each step sets only display labels, and step 1 also
// sets widths.
void Farm::applyAllTitleSteps() {
  applyLedgerTitles();
  applyCapitalTitles();
  applyCropTitles();
  applyGrazingTitles();
  applyOtherTitles();
  applyLivestockTitles();
}

// ===========================================================================
// Fixed rows of a new enterprise
// ===========================================================================

namespace {

// Appends and posts one row with only its Description set.
void appendDescribedRow(MemTable& table, const std::string& description) {
  table.Append();
  table.FieldByName("Description").SetAsString(description);
  table.Post();
}

}  // namespace

// Each block except the table's first is preceded by an empty posted row. Two crops on an empty
// sheet give 5 + 1 + 5 = 11 rows, and each block's rows carry its crop name.
void appendCropBlock(MemTable& table, const std::string& crop) {
  if (table.RecordCount() > 0) {
    table.Append();
    table.Post();
  }
  // A copy, because the catalogue list is shared and const; only its fourth text changes.
  std::vector<std::string> rows = cropRowTexts();
  rows[3] = "Transfers Out";
  for (const std::string& text : rows) {
    table.Append();
    table.FieldByName("crop").SetAsString(crop);
    table.FieldByName("Description").SetAsString(text);
    table.Post();
  }
}

// Both guards live until return, around every append. The rows depend only on kind: ten for
// cow-calf, nine for feeders, one crop block per entry of `crops` for forage, grain and straw, and
// none for pasture, aftermath or other.
void writeFixedRows(Farm& farm, MemTable& table, int kind, const std::vector<std::string>& crops) {
  ControlsDisabled quiet(table);
  ProgramUpdate busy(farm);
  if (kind == kCowCalf)
    for (const std::string& text : cowCalfRowTexts()) appendDescribedRow(table, text);
  if (kind == kFeeders)
    for (const std::string& text : feederRowTexts()) appendDescribedRow(table, text);
  if (isCropKindCode(kind))
    for (const std::string& crop : crops) appendCropBlock(table, crop);
}

}  // namespace rb
