/*
 * Builds the statement tables of the enterprises listed in memEnterprises: for each row it
 * computes value-of-production lines, variable-cost lines and capital costs from Figures, and
 * writes them to memEnterpriseRep1, memEnterpriseRep2 and memEnterpriseRep3. memEnterprises must
 * be filled before either builder runs, since both read their enterprises from it.
 * buildEnterpriseStatements also writes each enterprise's non-cash, total-expense and
 * value-of-production sums back into its memEnterprises row. statementTotals then combines those
 * sums with the matching memEnterpriseRep3 row, so buildCapitalCosts must have run for capital
 * figures to count. Per-unit columns divide by cows, by the enterprise's output or by pounds,
 * chosen by the kind of id.
 */
#include "analysis/statements.h"

#include <cmath>
#include <optional>
#include <utility>

#include "analysis/figures.h"
#include "analysis/table_reading.h"

namespace rb {

// The value-of-production rows in print order: valueOfProduction reads the first seven categories
// as allocated revenue, negates the eighth as an expense, and fills the null-category rows itself;
// the whole farm uses only the first 11, without the two transfer rows.
const std::vector<StatementLine>& valueOfProductionLines() {
  static const std::vector<StatementLine> lines = {
      {"Weaned Calf Sales", "Calves"},
      {"Feeder/Slaughter Cattle Sales", "Feeder/Slaughter Cattle"},
      {"Breeding herd Sales", "Breeding herd"},
      {"Grain crop Sales", "Grain crop"},
      {"Forage crop Sales", "Forage crop"},
      {"Grazing/Aftermath/Straw Sales", "Grazing/Aftermath/Straw"},
      {"Miscellaneous Revenue", "Miscellaneous"},
      {"Less: Cattle Purchases", "Cattle Purchases"},
      {"Adjustments:", nullptr},
      {"     Product Inventory", nullptr},
      {"     Accounts Receivable", nullptr},
      {"     Transfers out", nullptr},
      {"     Less: Livestock Transfers in", nullptr},
  };
  return lines;
}

// variableCosts reads the first 18 categories as allocated expenses, so each category string must
// match the key Figures uses; the last four rows are filled by hand, and Unpaid Labour is left out
// for the whole farm.
const std::vector<StatementLine>& variableCostLines() {
  static const std::vector<StatementLine> lines = {
      {"Winter feed", "Winter feed"},
      {"Bedding", "Bedding"},
      {"Pasture", "Pasture"},
      {"Veterninary & medicine", "Veterninary & medicine"},
      {"Breeding fees / Bull rental", "Breeding fees / Bull rental"},
      {"Seed", "Seed"},
      {"Fertilizer", "Fertilizer"},
      {"Chemicals", "Chemicals"},
      {"Hail/Crop insurance premiums", "Hail/Crop insurance premiums"},
      {"Trucking & Marketing", "Trucking & Marketing"},
      {"Fuel", "Fuel"},
      {"Irrigation Fuel & Electricity", "Irrigation Fuel & Electricity"},
      {"Repairs - Machinery", "Repairs - Machinery"},
      {"Repairs - Buildings /Corrals", "Repairs - Buildings /Corrals"},
      {"Utilities & Miscellaneous", "Utilities & Miscellaneous"},
      {"Custom work & Spec. labour", "Custom work & Spec. labour"},
      {"Operating interest paid", "Operating interest paid"},
      {"Paid labour & benefits", "Paid labour & benefits"},
      {"Unpaid Labour", nullptr},
      {"Adjustments:", nullptr},
      {"     Supply Inventory", nullptr},
      {"     Accounts Payable", nullptr},
  };
  return lines;
}

namespace {

using Cell = std::optional<double>;

// An empty cell counts as zero in sums and divisions, but setCell still leaves it null in the
// table.
double valueOf(const Cell& cell) { return cell.value_or(0); }

// One statement row being filled; empty cells stay empty in the table.
struct Line {
  // Points into one of the static line lists, so it stays valid after the builder returns.
  const StatementLine* text = nullptr;
  // These fill the Number, Weight, TotalDollars, DollarCow and DollarLb columns; on variable-cost
  // rows weight holds the non-cash part that is summed into noncashexp.
  Cell number, weight, total, dollarCow, dollarLb;
};

// The enterprise being reported: its id, label and headline figures.
struct Reported {
  std::string id;
  std::string label;
  // Null table columns stay empty here; cows() and output() read them as zero.
  Cell numCows, lbsProduced;
  double cows() const { return valueOf(numCows); }
  double output() const { return valueOf(lbsProduced); }
};

// Returns the rows in table order; buildEnterpriseStatements relies on this, moving to row i of
// memEnterprises to store the sums of the i-th entry.
std::vector<Reported> reportedEnterprises(const Farm& farm) {
  const MemTable& table = farm.table("memEnterprises");
  const int id = table.FieldIndex("enterprise"), label = table.FieldIndex("externalname"),
            cows = table.FieldIndex("numCows"), output = table.FieldIndex("lbsProduced");
  std::vector<Reported> list;
  for (int row = 0; row < table.RecordCount(); ++row) {
    Reported entry{textAt(table, row, id), textAt(table, row, label), {}, {}};
    if (!isNull(table.ValueAt(row, cows))) entry.numCows = cellAt(table, row, cows);
    if (!isNull(table.ValueAt(row, output))) entry.lbsProduced = cellAt(table, row, output);
    list.push_back(std::move(entry));
  }
  return list;
}

void setCell(MemTable& table, const char* column, const Cell& value) {
  // An empty cell is skipped, leaving the column null in the new record.
  if (!value) return;
  // A number column rounds half to even when it holds whole numbers.
  table.FieldByName(column).SetAsFloat(*value);
}

// --- capital costs -------------------------------------------------------------

struct CapitalRow {
  // Column and value pairs in the order they were set; a column set twice is written twice when
  // the row is stored, so the later value stands.
  std::vector<std::pair<const char*, Cell>> cells;
  void set(const char* column, double value) { cells.emplace_back(column, value); }
};

// Rent joins the cattle-share and crop-share expenses. Per-unit columns divide by base c and
// per-pound columns by base p; for example a cow-calf herd with 100 cows and 50,000 lb and taxes
// of 2,000 gets taxespercow 20 and taxesperlb 0.04.
CapitalRow capitalRowOf(const Figures& figures, const Reported& e, StatementKind kind) {
  const std::string& id = e.id;
  const double taxes = figures.allocatedExpense(id, "Taxes Water Rates & Insurance");
  const double rent = figures.allocatedExpense(id, "Cattle Share / Lease") + figures.allocatedExpense(id, "Crop Share / Rent");
  const double interest = figures.allocatedExpense(id, "Capital Interest");
  const double lease = figures.allocatedExpense(id, "Machinery Lease");
  const double depreciation = figures.allocatedDepreciation(id);
  const double machinery = figures.allocatedMachineryInvestment(id);
  const double buildings = figures.allocatedBuildingsInvestment(id);

  CapitalRow row;
  row.set("rent", rent);
  row.set("taxes", taxes);
  row.set("depreciation", depreciation);
  row.set("lease", lease);
  row.set("interest", interest);
  row.set("invMachinery", machinery);
  row.set("invBuildings", buildings);

  // Per-cow (or per tonne, per AUM) base c and per-pound base p.
  double c = 0, p = 0;
  // Crop and grazing ids get their output as the per-cow base, feeders only a per-pound base; a
  // cow-calf herd needs more than 0.9 cows, otherwise it gets no per-unit columns and no
  // breeding-stock values.
  if (isCropId(id) || isGrazingId(id)) {
    c = e.output();
  } else if (isFeederId(id)) {
    p = e.output();
  } else if (isCowCalfId(id) && e.cows() > 0.9) {
    c = e.cows();
    p = e.output();
    const double breeding = figures.breedingStockValue(id);
    row.set("invBreeding", breeding);
    row.set("invBreedingpercow", breeding / e.cows());
  }
  if (kind.kind == ReportKind::WholeFarm) row.set("invBreeding", figures.wholeFarmBreedingStockValue());
  // The thresholds keep divisions away from near-zero bases; below them the per-unit columns stay
  // empty.
  if (std::fabs(c) > 0.1) {
    row.set("invMachinerypercow", machinery / c);
    row.set("invBuildingspercow", buildings / c);
    row.set("taxespercow", taxes / c);
    row.set("rentpercow", rent / c);
    row.set("interestpercow", interest / c);
    row.set("leasepercow", lease / c);
    row.set("depreciationpercow", depreciation / c);
  }
  if (std::fabs(p) > 0.2) {
    row.set("taxesperlb", taxes / p);
    row.set("rentperlb", rent / p);
    row.set("interestperlb", interest / p);
    row.set("leaseperlb", lease / p);
    row.set("depreciationperlb", depreciation / p);
  }
  return row;
}

// --- per-unit columns ------------------------------------------------------------

// Applied while a revenue or variable-cost category row is filled.
void firstPassPerUnit(Line& line, const Reported& e) {
  // Cow-calf herds with cows go per cow; otherwise output above 0.001 is needed, crops going into
  // dollarCow per unit of output (5,000 over 250 gives 20) and the rest into dollarLb.
  const double t = valueOf(line.total);
  if (isCowCalfId(e.id) && e.cows() > 0) {
    line.dollarCow = t / e.cows();
  } else if (e.output() > 0.001) {
    if (isCropId(e.id))
      line.dollarCow = t / e.output();
    else
      line.dollarLb = t / e.output();
  }
}

// Over every row of an enterprise with output, once its statement is built.
void secondPassPerUnit(std::vector<Line>& lines, bool variableCosts, const Reported& e, StatementKind kind) {
  // Called only when hasOutput holds, so a cow-calf herd here has at least one cow. It overwrites
  // the first-pass values, and on crop or pasture-aftermath cost rows drops the per-pound figure.
  const double n = e.cows(), l = e.output();
  for (Line& line : lines) {
    const double t = valueOf(line.total);
    if (isCowCalfId(e.id)) line.dollarCow = t / n;
    if (isLivestockId(e.id) && l > 0.9) line.dollarLb = t / l;
    if ((isCropId(e.id) || kind.kind == ReportKind::PastureAftermath) && l > 0.9) {
      line.dollarCow = t / l;
      if (variableCosts) line.dollarLb.reset();
    }
  }
}

// A cow-calf herd needs at least one cow; any other enterprise at least one unit of output.
bool hasOutput(const Reported& e) { return isCowCalfId(e.id) ? e.cows() >= 1 : e.output() >= 1; }

// --- value of production ----------------------------------------------------------

// Head count and pounds per head of a transfer row: per head only for
// livestock moved in whole animals.
void setTransferRow(Line& line, const HeadFigures& moved, bool livestock, double sign) {
  // The head count is rounded half to even before use, so 10.5 head becomes 10; livestock then get
  // pounds per head (5,000 lb gives 500), other enterprises their total pounds. A sign of -1 makes
  // transfers in subtract from the total.
  const double head = roundHalfEven(moved.head);
  line.number = head;
  line.weight = (livestock && head > 0) ? moved.pounds / head : moved.pounds;
  line.total = sign * moved.dollars;
}

std::vector<Line> valueOfProduction(const Figures& figures, const Reported& e, StatementKind kind) {
  const std::string& id = e.id;
  const bool wholeFarm = kind.kind == ReportKind::WholeFarm;
  const auto& texts = valueOfProductionLines();
  // Row indices are fixed: 0 to 6 revenue, 7 purchases, 8 heading, 9 inventory, 10 receivables, 11
  // and 12 transfers.
  std::vector<Line> lines(wholeFarm ? 11 : 13);
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].text = &texts[i];

  for (std::size_t i = 0; i < 7; ++i) {
    Line& line = lines[i];
    line.total = figures.allocatedRevenue(id, texts[i].category);
    // Feeder sales carry the total pounds as weight, whereas weaned calves carry pounds per head,
    // and only when some head were sold.
    if (i == 1 && isFeederId(id)) {
      const HeadFigures sales = figures.feederSales(id);
      line.number = sales.head;
      line.weight = sales.pounds;
    }
    if (i == 0 && isCowCalfId(id)) {
      const HeadFigures sales = figures.weanedCalfSales(id);
      line.number = sales.head;
      if (sales.head > 0) line.weight = sales.pounds / sales.head;
    }
    firstPassPerUnit(line, e);
  }
  // Purchases are negated so that the plain sum of totals gives the value of production.
  lines[7].total = -figures.allocatedExpense(id, "Cattle Purchases");

  Line& inventory = lines[9];
  // The first matching case wins; an enterprise matching none of them keeps the inventory row
  // empty.
  if (isCowCalfId(id))
    inventory.total = figures.cowCalfInventoryChange(id);
  else if (isFeederId(id))
    inventory.total = figures.feederInventoryChange(id);
  else if (beginsAsCrop(id))
    inventory.total = figures.cropInventoryChange(id);
  else if (wholeFarm)
    inventory.total = figures.wholeFarmInventoryChange();
  else if (kind.kind == ReportKind::Other)
    inventory.total = figures.otherInventoryChange(id);

  lines[10].total = figures.allocatedReceivableChange(id);

  if (!wholeFarm) {
    HeadFigures out;
    // Crop and pasture transfers carry dollars only, so their head count and weight come from the
    // default figures.
    if (isLivestockId(id))
      out = figures.transfersOut(id);
    else if (beginsAsCrop(id))
      out.dollars = figures.cropTransfersOutValue(id);
    else if (kind.kind == ReportKind::PastureAftermath)
      out.dollars = figures.pastureTotals(id).dollars;
    setTransferRow(lines[11], out, isLivestockId(id), 1);
    setTransferRow(lines[12], figures.transfersIn(id), isLivestockId(id), -1);
  }
  return lines;
}

// --- variable costs ------------------------------------------------------------------

std::vector<Line> variableCosts(const Figures& figures, const Reported& e, StatementKind kind) {
  const std::string& id = e.id;
  const ReportKind k = kind.kind;
  const bool wholeFarm = k == ReportKind::WholeFarm;
  // The change in purchased feed inventory counts only in Livestock reports other than the Herd
  // Planner export, and in Other reports.
  const bool livestockOrOtherRun = (k == ReportKind::Livestock && !kind.herdPlannerExport) || k == ReportKind::Other;
  const auto& texts = variableCostLines();

  std::vector<Line> lines;
  for (std::size_t i = 0; i < 18; ++i) {
    Line line{&texts[i], {}, {}, {}, {}, {}};
    const double base = figures.allocatedExpense(id, texts[i].category);
    line.total = base;
    // For example 8,000 of purchased feed, 3,000 of crop feed and an inventory change of -500 give
    // a total of 10,500 with 2,500 non-cash.
    if (i == 0) {  // Winter feed: farm-grown feed and the change in purchased feed are non-cash
      const double cropFeed = wholeFarm ? 0 : figures.feedFromCrops(id);
      const double feedInventory = livestockOrOtherRun ? figures.allocatedFeedInventoryChange(id) : 0;
      line.total = base + cropFeed + feedInventory;
      line.weight = cropFeed + feedInventory;
    } else if (i == 1) {  // Bedding, all of it non-cash
      // The allocated Bedding expense is added to crop bedding and the whole sum is non-cash;
      // Crop, PastureAftermath and Herd Planner runs get 0.
      const bool counted = (k == ReportKind::Livestock && !kind.herdPlannerExport) || k == ReportKind::Other || wholeFarm;
      const double bedding =
          counted ? figures.beddingFromCrops(wholeFarm ? "" : id) + figures.allocatedExpense(id, "Bedding") : 0;
      line.total = bedding;
      line.weight = bedding;
    } else if (i == 2 && id != "farm") {  // Pasture: the grazing used is non-cash
      // Only livestock and other ids add grazing; the whole-farm row keeps the plain allocated
      // pasture expense.
      const double grazing = (isLivestockId(id) || isOtherId(id)) ? figures.pastureCostFor(id) : 0;
      line.total = base + grazing;
      line.weight = grazing;
    }
    // Only the 18 category rows get first-pass per-unit values; the second pass, when it runs,
    // covers every row.
    firstPassPerUnit(line, e);
    lines.push_back(line);
  }
  if (!wholeFarm) {
    // Unpaid labour, the supply change and the payable change each count both in the total and as
    // non-cash weight.
    const double unpaid = figures.allocatedUnpaidLabour(id);
    lines.push_back({&texts[18], {}, unpaid, unpaid, {}, {}});
  }
  lines.push_back({&texts[19], {}, {}, {}, {}, {}});
  const double supply = figures.allocatedSupplyChange(id);
  lines.push_back({&texts[20], {}, supply, supply, {}, {}});
  const double payable = figures.allocatedPayableChange(id);
  lines.push_back({&texts[21], {}, payable, payable, {}, {}});
  return lines;
}

// Appends one record per line, tagged with the enterprise id and label; the category column is set
// only when the line has one.
void appendLines(MemTable& table, const Reported& e, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    table.Append();
    table.FieldByName("enterprise").SetAsString(e.id);
    table.FieldByName("enterpriseLabel").SetAsString(e.label);
    if (line.text->category) table.FieldByName("category").SetAsString(line.text->category);
    table.FieldByName("categoryLabel").SetAsString(line.text->label);
    setCell(table, "Number", line.number);
    setCell(table, "Weight", line.weight);
    setCell(table, "TotalDollars", line.total);
    setCell(table, "DollarCow", line.dollarCow);
    setCell(table, "DollarLb", line.dollarLb);
    table.Post();
  }
}

// Takes a pointer to a Line member so one helper sums any column.
double sumOf(const std::vector<Line>& lines, Cell Line::*member) {
  double sum = 0;
  for (const Line& line : lines) sum += valueOf(line.*member);
  return sum;
}

void emptyTable(MemTable& table) {
  // A pending edit is posted before the delete loop, which removes the first record until none is
  // left.
  PostIfEditing(table);
  while (!table.IsEmpty()) {
    table.First();
    table.Delete();
  }
}

}  // namespace

// Empties memEnterpriseRep3 and writes one row per memEnterprises row, leaving the table on its
// first record.
void buildCapitalCosts(Farm& farm, StatementKind kind) {
  const Figures figures(farm);
  MemTable& table = farm.table("memEnterpriseRep3");
  ControlsDisabled quiet(table);
  emptyTable(table);
  for (const Reported& e : reportedEnterprises(farm)) {
    const CapitalRow row = capitalRowOf(figures, e, kind);
    table.Append();
    table.FieldByName("enterprise").SetAsString(e.id);
    for (const auto& [column, value] : row.cells) setCell(table, column, value);
    table.Post();
  }
  table.First();
}

// Empties the two statement tables and refills them, updating the three sums of each
// memEnterprises row in place.
void buildEnterpriseStatements(Farm& farm, StatementKind kind) {
  const Figures figures(farm);
  MemTable& enterprises = farm.table("memEnterprises");
  MemTable& production = farm.table("memEnterpriseRep1");
  MemTable& costs = farm.table("memEnterpriseRep2");
  ControlsDisabled quietEnterprises(enterprises), quietProduction(production), quietCosts(costs);
  emptyTable(production);
  emptyTable(costs);

  const std::vector<Reported> reported = reportedEnterprises(farm);
  for (std::size_t i = 0; i < reported.size(); ++i) {
    const Reported& e = reported[i];
    std::vector<Line> value = valueOfProduction(figures, e, kind);
    std::vector<Line> cost = variableCosts(figures, e, kind);

    enterprises.First();
    enterprises.MoveBy(static_cast<int>(i));
    enterprises.Edit();
    // The sums are taken before the second per-unit pass, which changes only the per-unit columns,
    // so they are the same either way.
    enterprises.FieldByName("noncashexp").SetAsFloat(sumOf(cost, &Line::weight));
    enterprises.FieldByName("totalexp").SetAsFloat(sumOf(cost, &Line::total));
    enterprises.FieldByName("valueofproduction").SetAsFloat(sumOf(value, &Line::total));
    enterprises.Post();

    // The second pass runs before appendLines, so the stored per-unit values are the second-pass
    // ones.
    if (hasOutput(e)) {
      secondPassPerUnit(value, false, e, kind);
      secondPassPerUnit(cost, true, e, kind);
    }
    appendLines(production, e, value);
    appendLines(costs, e, cost);
  }
  enterprises.First();
  production.First();
  costs.First();
}

// Reads one memEnterprises row and the first capital row with the same id; with no such row every
// capital cost is 0. For example production 50,000, expenses 30,000 and capital costs 10,000
// including 4,000 of depreciation give production costs 40,000, a return to equity of 10,000 and a
// gross margin of 14,000 plus unpaid labour.
StatementTotals statementTotals(const Farm& farm, ReportKind kind, int row) {
  const MemTable& enterprises = farm.table("memEnterprises");
  const MemTable& capital = farm.table("memEnterpriseRep3");
  const auto value = [](const MemTable& table, int at, const char* column) {
    return at < 0 ? 0 : cellAt(table, at, table.FieldIndex(column));
  };
  const std::string id = textAt(enterprises, row, enterprises.FieldIndex("enterprise"));
  int capitalRow = -1;
  for (int r = 0; r < capital.RecordCount() && capitalRow < 0; ++r)
    if (textAt(capital, r, capital.FieldIndex("enterprise")) == id) capitalRow = r;

  const double rent = value(capital, capitalRow, "rent"), taxes = value(capital, capitalRow, "taxes"),
               depreciation = value(capital, capitalRow, "depreciation"), lease = value(capital, capitalRow, "lease"),
               interest = value(capital, capitalRow, "interest");
  const double totalexp = value(enterprises, row, "totalexp"), noncash = value(enterprises, row, "noncashexp"),
               production = value(enterprises, row, "valueofproduction");
  const double cows = value(enterprises, row, "numCows"), output = value(enterprises, row, "lbsProduced");

  const double capitalCosts = rent + taxes + depreciation + lease + interest;
  const double productionCosts = totalexp + capitalCosts;
  double margin = production - productionCosts + depreciation;
  if (kind != ReportKind::WholeFarm) margin += Figures(farm).allocatedUnpaidLabour(id);

  // Cow-calf herds go per cow, crop and grazing ids per unit of output, livestock per pound; a
  // base of 0.1 or less leaves the per-unit figure at 0.
  const double perCowBase = isCowCalfId(id) ? cows : (isCropId(id) || isGrazingId(id)) ? output : 0;
  const double perLbBase = isLivestockId(id) ? output : 0;
  const auto unit = [&](double total) {
    UnitFigure figure{total, 0, 0};
    if (std::fabs(perCowBase) > 0.1) figure.perCow = total / perCowBase;
    if (std::fabs(perLbBase) > 0.1) figure.perLb = total / perLbBase;
    return figure;
  };
  StatementTotals totals;
  totals.totalCapitalCosts = unit(capitalCosts);
  // Cash costs take the non-cash part out of expenses and add every capital cost but depreciation.
  totals.cashCosts = unit(totalexp - noncash + rent + taxes + lease + interest);
  totals.totalProductionCosts = unit(productionCosts);
  totals.grossMargin = unit(margin);
  totals.returnToEquity = unit(production - totalexp - capitalCosts);
  return totals;
}

}  // namespace rb
