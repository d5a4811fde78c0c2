/*
 * Fills the farm's in-memory report tables and starts the run log for each report kind.
 * runReportData is the entry point. The Winners, Transfers and Glance kinds start the log, run
 * validation and build their own table; Winners builds before validating, the other two validate
 * first. The remaining kinds first load the selected enterprises into memEnterprises and then
 * build capital costs and enterprise statements from them. Every builder empties its table,
 * appends one posted row per item and finishes on the first record. formatYearEnd separately turns
 * a numeric year-end date into a month-name form.
 */
#include "analysis/report_data.h"

#include <array>
#include <cstdio>
#include <set>

#include "analysis/farm_summary.h"
#include "analysis/figures.h"
#include "analysis/table_reading.h"
#include "analysis/validation.h"
#include "model/fiscal_date.h"
#include "model/text_util.h"

namespace rb {
namespace {

// Indexed by zero-based month: tm_mon in logTimeStamp, and month minus one in formatYearEnd.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Keeps enterprise ids in farm order whose lowercased form contains any of the given parts; the
// parts are written in lowercase so they match ids of either case.
std::vector<std::string> idsContaining(const Farm& farm, std::initializer_list<std::string_view> parts) {
  std::vector<std::string> ids;
  for (const EnterpriseRow& row : farm.enterprises()) {
    const std::string lower = lowerCase(row.id);
    for (std::string_view part : parts) {
      if (containsText(lower, part)) {
        // The break stops an id that matches several parts from being added more than once.
        ids.push_back(row.id);
        break;
      }
    }
  }
  return ids;
}

void emptyTable(MemTable& table) {
  // Any pending edit is posted before deleting, so the emptying loop starts from a settled record.
  PostIfEditing(table);
  while (!table.IsEmpty()) {
    table.First();
    table.Delete();
  }
}

// localtime_r fills the caller's own tm, so no shared static result is used.
std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm time{};
  localtime_r(&now, &time);
  return time;
}

// Clearing first makes each report run's log begin with just this header line; a supplied start
// time overrides the current local time.
void startLog(Farm& farm, ReportKind kind, const std::optional<std::tm>& time) {
  farm.clearErrorLog();
  farm.addLogLine(std::string(startLineText(kind)) + logTimeStamp(time ? *time : localNow()));
}

}  // namespace

// Returns the ids offered in the chooser for each report kind; kinds not listed, such as
// WholeFarm, offer none.
std::vector<std::string> chooserEnterprises(const Farm& farm, ReportKind kind) {
  switch (kind) {
    case ReportKind::Livestock: return idsContaining(farm, {"cowcalf", "feeders"});
    case ReportKind::Crop: return idsContaining(farm, {"for", "gr", "str"});
    case ReportKind::PastureAftermath: {
      // Aftermath ids come first, then pasture ids; an id containing both "aft" and "pas" appears
      // in both groups.
      std::vector<std::string> ids = idsContaining(farm, {"aft"});
      for (std::string& id : idsContaining(farm, {"pas"})) ids.push_back(std::move(id));
      return ids;
    }
    case ReportKind::Other: return idsContaining(farm, {"other"});
    default: return {};
  }
}

std::vector<std::string> herdPlannerEnterprises(const Farm& farm) { return idsContaining(farm, {"cowcalf"}); }

std::string_view startLineText(ReportKind kind) {
  switch (kind) {
    case ReportKind::Livestock: return "Starting logger for livestock report(s)..";
    case ReportKind::Crop: return "Starting logger for crop report(s)..";
    case ReportKind::PastureAftermath: return "Starting logger for pasture/aftermath report(s)..";
    case ReportKind::Other: return "Starting logger for Other Enterprise report(s)..";
    case ReportKind::WholeFarm: return "Starting logger for Whole Farm report..";
    case ReportKind::Winners: return "Starting logger for Winners & Losers report..";
    case ReportKind::Transfers: return "Starting logger for Transfer report..";
    case ReportKind::Glance: return "Starting logger for Farm at a Glance report..";
  }
  // Reached only for a kind value outside the listed cases.
  return "";
}

std::string logTimeStamp(const std::tm& time) {
  // An out-of-range tm_mon falls back to index 0 so kMonths is never read past its end.
  const int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
  // Gives the month abbreviation, two-digit day and four-digit year (tm_year counts from 1900),
  // then hours, minutes and seconds, each two digits.
  return format("%s,%02d,%04d - %02d:%02d:%02d", kMonths[static_cast<std::size_t>(month)], time.tm_mday,
                time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
}

// Rebuilds memEnterprises with one row per id, in the order given, holding the label and a
// production figure for the report kind.
void selectEnterprises(Farm& farm, ReportKind kind, const std::vector<std::string>& ids) {
  // Figures is built from the farm before the table is emptied and is read for every row's values.
  const Figures figures(farm);
  MemTable& table = farm.table("memEnterprises");
  ControlsDisabled quiet(table);
  emptyTable(table);
  for (const std::string& id : ids) {
    table.Append();
    table.FieldByName("enterprise").SetAsString(id);
    table.FieldByName("externalname").SetAsString(figures.enterpriseLabelOf(id));
    // The "cow" test is made before the "fee" test, so an id containing both gets the cow figures.
    if (containsText(id, "cow")) {
      table.FieldByName("numCows").SetAsInteger(figures.cowsWintered(id));
      table.FieldByName("lbsProduced").SetAsFloat(figures.poundsOfCalfProduced(id));
    } else if (containsText(id, "fee")) {
      table.FieldByName("lbsProduced").SetAsFloat(figures.poundsGained(id));
    }
    // The crop and grazing reports measure output in tonnes and AUMs.
    if (kind == ReportKind::Crop) table.FieldByName("lbsProduced").SetAsFloat(figures.tonnesProduced(id));
    if (kind == ReportKind::PastureAftermath)
      table.FieldByName("lbsProduced").SetAsFloat(figures.pastureTotals(id).aums);
    table.Post();
  }
  // Leaves the cursor on the first selected enterprise.
  table.First();
}

// The Whole Farm report uses a single pseudo-enterprise row with id "farm" in place of a chooser
// selection.
void selectWholeFarm(Farm& farm) {
  MemTable& table = farm.table("memEnterprises");
  ControlsDisabled quiet(table);
  emptyTable(table);
  table.Append();
  table.FieldByName("enterprise").SetAsString("farm");
  table.FieldByName("externalname").SetAsString("Whole Farm");
  table.Post();
}

// Returns false only when a chooser-based report ends up with no selected enterprise; every other
// path returns true.
bool runReportData(Farm& farm, const ReportRequest& request) {
  const ReportKind kind = request.kind;
  if (kind == ReportKind::Winners) {
    startLog(farm, kind, request.startTime);
    buildWinners(farm);
    runValidation(farm);
    return true;
  }
  if (kind == ReportKind::Transfers) {
    startLog(farm, kind, request.startTime);
    runValidation(farm);
    buildTransfers(farm);
    return true;
  }
  if (kind == ReportKind::Glance) {
    startLog(farm, kind, request.startTime);
    runValidation(farm);
    buildGlance(farm);
    return true;
  }

  // The herd-planner export flag is honoured only for Livestock reports and is ignored for every
  // other kind.
  const StatementKind statement{kind, request.herdPlannerExport && kind == ReportKind::Livestock};
  if (kind == ReportKind::WholeFarm) {
    selectWholeFarm(farm);
  } else {
    const std::vector<std::string> offered =
        statement.herdPlannerExport ? herdPlannerEnterprises(farm) : chooserEnterprises(farm, kind);
    const std::set<std::string> chosen(request.enterprises.begin(), request.enterprises.end());
    std::vector<std::string> ids;
    // Selection keeps the offered order and drops any requested id that is not offered for this
    // kind.
    for (const std::string& id : offered)
      if (chosen.contains(id)) ids.push_back(id);
    selectEnterprises(farm, kind, ids);
    // memEnterprises has already been emptied at this point, so an empty selection leaves an empty
    // table and starts no log.
    if (ids.empty()) return false;
  }
  // Herd-planner exports skip both the log header and validation.
  if (!statement.herdPlannerExport) {
    startLog(farm, kind, request.startTime);
    runValidation(farm);
  }
  buildCapitalCosts(farm, statement);
  buildEnterpriseStatements(farm, statement);
  return true;
}

// --- Winners & Losers ----------------------------------------------------------------

namespace {

// Matches only at the start of the id, unlike keepsFeedInventory, which matches anywhere in it.
bool beginsAsLivestock(std::string_view id) { return id.starts_with("cow") || id.starts_with("fee"); }
bool keepsFeedInventory(std::string_view id) {
  return containsText(id, "cow") || containsText(id, "fee") || containsText(id, "oth");
}

// Totals every allocated cost of an enterprise, including its pasture charge and feed from crops;
// feed-inventory change is added only for cow, feeder and other ids.
double allCostsOf(const Figures& f, const std::string& id) {
  double costs = f.allocatedExpense(id, "") + f.allocatedDepreciation(id) + f.allocatedUnpaidLabour(id) +
                 f.allocatedPayableChange(id) + f.feedFromCrops(id) + f.pastureCostFor(id) +
                 f.allocatedSupplyChange(id);
  if (keepsFeedInventory(id)) costs += f.allocatedFeedInventoryChange(id);
  return costs;
}

// Expense lines that are not capital costs or cattle purchases.
bool isVariableCategory(std::string_view category) {
  // Each listed prefix marks a category that is left out of variable costs.
  for (std::string_view prefix : {"Cattle Pur", "Crop Share", "Machinery", "Taxes", "Capital", "Cattle Share"})
    if (category.starts_with(prefix)) return false;
  return true;
}

// Takes each expense row's share for the enterprise: its dollars times the enterprise's weight
// over the sum of the row's allocation weights. For example, 1000 dollars with a weight of 30 out
// of 100 adds 300.
double variableCostsOf(const Farm& farm, const Figures& f, const std::string& id) {
  const MemTable& expenses = farm.table("memExpenses");
  const int weightColumn = expenses.FieldIndex(id), category = expenses.FieldIndex("Category"),
            dollars = expenses.FieldIndex("Dollars");
  const int firstWeight = findLedger("memExpenses")->firstAllocation;
  double costs = 0;
  // An enterprise with no weight column in memExpenses contributes no ledger costs, but still gets
  // the accrual and transfer additions below.
  if (weightColumn >= 0) {
    for (int row = 0; row < expenses.RecordCount(); ++row) {
      const double w = cellAt(expenses, row, weightColumn);
      // Rows with no positive weight for this enterprise, or in an excluded category, are skipped.
      if (w <= 0 || !isVariableCategory(textAt(expenses, row, category))) continue;
      const double sum = sumFrom(expenses, row, firstWeight);
      // A zero weight total would divide by zero, so such rows add nothing.
      if (sum != 0) costs += cellAt(expenses, row, dollars) * w / sum;
    }
  }
  const bool livestock = containsText(id, "cow") || containsText(id, "fee");
  if (livestock) costs += f.allocatedFeedInventoryChange(id);
  costs += f.allocatedUnpaidLabour(id) + f.allocatedPayableChange(id) + f.allocatedSupplyChange(id) +
           f.feedFromCrops(id);
  if (livestock) costs += f.pastureCostFor(id);
  return costs;
}

bool hasProductInventory(std::string_view id) { return keepsFeedInventory(id) || isCropId(id); }

}  // namespace

// Writes two rows per enterprise: income and margin figures to memWinners1 and the accrual parts
// behind them to memWinners2.
void buildWinners(Farm& farm) {
  const Figures f(farm);
  MemTable& income = farm.table("memWinners1");
  MemTable& accruals = farm.table("memWinners2");
  ControlsDisabled quietIncome(income), quietAccruals(accruals);
  emptyTable(income);
  emptyTable(accruals);
  for (const EnterpriseRow& enterprise : farm.enterprises()) {
    const std::string& id = enterprise.id;
    const double r = f.allocatedRevenue(id, "");
    const double e = f.allocatedExpense(id, "");
    double transfersOut = 0, purchases = 0, bedding = 0;
    // Livestock ids carry out-transfers, cattle purchases and bedding; crop ids carry the crop
    // value allocated to others as their out-transfer.
    if (beginsAsLivestock(id)) {
      transfersOut = f.transfersOut(id).dollars;
      purchases = f.allocatedExpense(id, "Cattle Purchases");
      bedding = f.beddingFromCrops(id);
    } else if (beginsAsCrop(id)) {
      transfersOut = f.cropValueAllocated(id);
    }
    const double inventory = hasProductInventory(id) ? f.productInventoryChange(id) : 0;
    const double transfersIn = f.transfersIn(id).dollars;
    // Gross value counts cash revenue, value sent to other enterprises, product inventory change
    // and receivable change, less value received from others.
    double gross = r + transfersOut + inventory - transfersIn + f.allocatedReceivableChange(id);
    // Grazing earns the value of all the grazing it provided.
    if (isGrazingId(id)) gross += f.pastureTotals(id).dollars;
    const double costs = allCostsOf(f, id);
    const double variable = variableCostsOf(farm, f, id);

    income.Append();
    income.FieldByName("Enterprise").SetAsString(id);
    income.FieldByName("EnterpriseLabel").SetAsString(enterprise.label);
    // Cattle purchases are removed from the revenue, expense and margin columns. Cash income uses
    // plain revenue minus expenses, since removing the same purchases from both sides would
    // cancel.
    income.FieldByName("CashRevenue").SetAsFloat(r - purchases);
    income.FieldByName("TotalRevenue").SetAsFloat(gross - purchases);
    income.FieldByName("CashExpenses").SetAsFloat(e - purchases);
    // Bedding from crops is added to total expenses, as allCostsOf does not include it.
    income.FieldByName("TotalExpenses").SetAsFloat(costs - purchases + bedding);
    income.FieldByName("CashIncome").SetAsFloat(r - e);
    income.FieldByName("ContribMargin").SetAsFloat(gross - variable - purchases);
    income.FieldByName("ReturnToEquity").SetAsFloat(gross - costs);
    income.Post();

    // This test uses beginsAsCrop, while the gross value above used hasProductInventory, which
    // relies on isCropId.
    const bool productInventory = keepsFeedInventory(id) || beginsAsCrop(id);
    accruals.Append();
    accruals.FieldByName("Enterprise").SetAsString(id);
    accruals.FieldByName("EnterpriseLabel").SetAsString(enterprise.label);
    accruals.FieldByName("ProductInv").SetAsFloat(productInventory ? f.productInventoryChange(id) : 0);
    accruals.FieldByName("AcRev").SetAsFloat(f.allocatedReceivableChange(id));
    accruals.FieldByName("AcPay").SetAsFloat(f.allocatedPayableChange(id));
    accruals.FieldByName("SupplyInv").SetAsFloat(f.allocatedSupplyChange(id));
    accruals.FieldByName("PurchFeedInv").SetAsFloat(keepsFeedInventory(id) ? f.allocatedFeedInventoryChange(id) : 0);
    accruals.FieldByName("Deprec").SetAsFloat(f.allocatedDepreciation(id));
    accruals.FieldByName("UnpaidLabour").SetAsFloat(f.allocatedUnpaidLabour(id));
    accruals.Post();
  }
  income.First();
  accruals.First();
}

// --- transfer report -------------------------------------------------------------------

namespace {

// The three-character "000" prefix gives the total column the same shape as the numbered keys, and
// idOfKey and transferCaption both recognise it.
constexpr const char* kTotalKey = "000Total";

// Returns the value supplier s sends to receiver r. The total column gives the supplier's whole
// outflow by type; livestock-to-other-livestock, crop-to-livestock-or-other and grazing-to-any
// pairs get allocated values, and all other pairs get 0.
double transferCell(const Figures& f, const std::string& s, const std::string& r) {
  if (r == kTotalKey) {
    if (isLivestockId(s)) return f.transfersOut(s).dollars;
    if (isCropId(s)) return f.cropValueAllocated(s);
    if (isGrazingId(s)) return f.pastureTotals(s).dollars;
    return 0;
  }
  if (s != r && isLivestockId(s) && isLivestockId(r)) return f.transferValue(s, r);
  if ((isLivestockId(r) || isOtherId(r)) && isCropId(s)) return f.cropValueAllocatedTo(s, r);
  if (isGrazingId(s)) return f.pastureValueAllocatedTo(s, r);
  return 0;
}

// Removes the three-digit position prefix, but keeps the total key whole.
std::string idOfKey(const std::string& key) { return key == kTotalKey ? key : key.substr(3); }

}  // namespace

std::vector<std::string> transferKeys(const Farm& farm) {
  std::vector<std::string> keys;
  int position = 0;
  // %.3d pads the position to three digits, so the first enterprise gets the prefix "001".
  for (const EnterpriseRow& row : farm.enterprises()) keys.push_back(format("%.3d%s", ++position, row.id.c_str()));
  return keys;
}

// Writes the transfer matrix to memTransfers as one row per supplier and receiver pair, with the
// total column first among the receivers.
void buildTransfers(Farm& farm) {
  const Figures f(farm);
  std::vector<std::string> receivers = {kTotalKey};
  const std::vector<std::string> suppliers = transferKeys(farm);
  receivers.insert(receivers.end(), suppliers.begin(), suppliers.end());

  MemTable& table = farm.table("memTransfers");
  ControlsDisabled quiet(table);
  emptyTable(table);
  for (const std::string& supplier : suppliers) {
    // Other enterprises supply nothing; crops and grazing receive nothing.
    if (containsText(supplier, "oth")) continue;
    for (const std::string& receiver : receivers) {
      bool receivesNothing = false;
      for (std::string_view part : {"pas", "aft", "gra", "str", "for"})
        receivesNothing = receivesNothing || containsText(receiver, part);
      if (receivesNothing) continue;
      table.Append();
      table.FieldByName("row").SetAsString(supplier);
      table.FieldByName("column").SetAsString(receiver);
      table.FieldByName("value").SetAsFloat(transferCell(f, idOfKey(supplier), idOfKey(receiver)));
      table.Post();
    }
  }
  table.First();
}

// Maps transfer-table captions to display text: the three fixed names, then keys beginning with
// "0", whose prefix is removed and whose id is replaced by its label. "000Total" becomes "Total".
std::string transferCaption(const Farm& farm, const std::string& caption) {
  if (caption == "row") return "From Enterprise";
  if (caption == "column") return "To Enterprise";
  if (caption == "Sum of value") return "Transfers";
  if (!caption.starts_with("0")) return caption;
  const std::string rest = caption.size() > 3 ? caption.substr(3) : "";
  if (containsText(rest, "Total")) return rest;
  return Figures(farm).enterpriseLabelOf(rest);
}

// --- Farm at a Glance -----------------------------------------------------------------

void buildGlance(Farm& farm) {
  // Copies each enterprise summary into memGlance; the empty argument is passed straight to
  // summariseEnterprises.
  const std::vector<SummaryRow> rows = summariseEnterprises(farm, "");
  MemTable& table = farm.table("memGlance");
  ControlsDisabled quiet(table);
  emptyTable(table);
  for (const SummaryRow& row : rows) {
    table.Append();
    table.FieldByName("enterprise").SetAsString(row.enterprise);
    table.FieldByName("enterpriseLabel").SetAsString(row.label);
    table.FieldByName("kind").SetAsString(row.kind);
    table.FieldByName("unit").SetAsString(row.unit);
    // units is written only when the summary has a value, so the field otherwise keeps its
    // appended default.
    if (row.units) table.FieldByName("units").SetAsFloat(*row.units);
    const std::pair<const char*, std::size_t> figures[] = {{"ValueOfProduction", kValueOfProduction},
                                                           {"VariableCosts", kVariableCosts},
                                                           {"CapitalCosts", kCapitalCosts},
                                                           {"TotalProductionCosts", kTotalProductionCosts},
                                                           {"ReturnToEquity", kReturnToEquity}};
    // Missing summary figures are written as 0.
    for (const auto& [column, figure] : figures) table.FieldByName(column).SetAsFloat(row.figures[figure].value_or(0));
    table.FieldByName("UnpaidLabour").SetAsFloat(row.unpaidLabour);
    table.Post();
  }
  table.First();
}

// --- year end --------------------------------------------------------------------------

std::string formatYearEnd(std::string_view text) {
  // Input that is shorter than six characters, holds a non-integer part, or has other than three
  // parts is returned unchanged.
  const std::string original(text);
  if (text.size() < 6) return original;
  // A dash anywhere makes '-' the separator; otherwise '/' is used.
  const char separator = text.find('-') != std::string_view::npos ? '-' : '/';
  std::vector<int> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    const auto number = parseInteger(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (!number) return original;
    parts.push_back(*number);
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  if (parts.size() != 3) return original;
  int first = parts[0], second = parts[1];
  const int year = parts[2];
  // A second part above 12 cannot be a month, so it is moved into first. For "3/25/Y" the parts
  // become 25 and 3, giving month 3, day 25.
  if (second > 12) std::swap(first, second);
  // A calendar day never passes 31; checked here because a larger day number
  // would otherwise wrap around inside the calendar check and pass.
  const auto isDate = [year](int m, int d) { return d <= 31 && isValidDate(year, m, d); };
  // Day-first order is tried before month-first, so an ambiguous "4/5/Y" reads as May 4.
  int month = second, day = first;
  if (!isDate(month, day)) {
    month = first;
    day = second;
    if (!isDate(month, day)) return original;
  }
  return format("%s %d, %04d", kMonths[static_cast<std::size_t>(month - 1)], day, year);
}

}  // namespace rb
