/*
 * Builds in-memory farms for report tests: enterprise registrations, farm info and the report
 * tables (statements, winners and transfers), filled directly in the shapes the layout code reads.
 * Rows go in through appendRow or Append/FieldByName/Post, and deletions repeat First/Delete until
 * a table is empty. Each fill function clears its own tables first, so a fixture farm can be
 * refilled for another report kind. Amounts come from a seeded Amounts generator, and each
 * statement's per-unit columns are derived from its totals. Because of this, equal seeds and equal
 * enterprise order give identical tables.
 */
#pragma once
// Farms whose report tables hold statements, filled directly as the engine
// would leave them, for the layout, device and benchmark tests. Header-only,
// so the Qt test programs and the benchmark can use it too.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/farm_data_sets.h"
#include "model/text_util.h"
#include "reports/report_layouts.h"

namespace rb::testing {

using Cell = std::pair<const char*, Value>;

// Adds one row and sets each listed column; Post ends the row, so every cell must be set between
// Append and Post.
inline void appendRow(MemTable& table, std::initializer_list<Cell> cells) {
  table.Append();
  for (const auto& [column, value] : cells) table.FieldByName(column).SetValue(value);
  table.Post();
}

// A text of a report page, 15 mm wide; a figure when it carries a number.
inline report::TextItem textItem(double x, double y, std::string text, std::optional<double> number = std::nullopt) {
  report::TextItem item;
  item.x = x;
  item.y = y;
  item.width = 15;
  item.height = 4;
  item.text = std::move(text);
  item.number = number;
  // Only figures get a thousands-separated format; a plain text keeps an empty format.
  item.numberFormat = number ? "#,##0" : "";
  return item;
}

inline void setFarmInfo(Farm& farm, const std::string& business, const std::string& yearEnd) {
  MemTable& info = farm.info();
  // Deletes from the front until the table is empty, so the appended row is the only info row
  // afterwards.
  while (!info.IsEmpty()) {
    info.First();
    info.Delete();
  }
  appendRow(info, {{"Name", std::string("Dale Hoffman")}, {"business", business}, {"fiscalyearend", yearEnd}});
}

inline std::string registerEnterprise(Farm& farm, int kind, int index, const std::string& label) {
  // The identity is the current row count plus one, so enterprises are numbered 1, 2, 3… in
  // registration order; the returned id is the key the statement and transfer tables use.
  const std::string id = enterpriseId(kind, index);
  appendRow(farm.master(), {{"identity", farm.master().RecordCount() + 1},
                            {"EnterpriseType", kind},
                            {"enterpriseIndex", index},
                            {"enterprise", id},
                            {"enterpriseLabel", label},
                            {"cropcount", 0}});
  return id;
}

// A small deterministic source of plausible amounts.
class Amounts {
 public:
  // Mixes the seed in 32-bit unsigned arithmetic, which wraps, so nearby seeds start from
  // far-apart states; seed 0 gives state 1.
  explicit Amounts(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double next(double low, double high) {
    // One linear congruential step; the modulo 2^32 comes from unsigned overflow.
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give a fraction in [0, 1), scaled into [low, high) and then
    // rounded. A result can equal high, for example next(0, 4) returns 0 to 4.
    return std::round(low + (high - low) * (state_ >> 8) / double(1u << 24));
  }

 private:
  std::uint32_t state_;
};

inline const std::vector<std::pair<std::string, std::string>>& valueRows() {
  // Pairs of printed label and category, in the order addStatement indexes them. Index 7 is
  // purchases, 8 the adjustments heading, and 9 to 12 the adjustment rows; the last two are left
  // out of whole-farm statements.
  static const std::vector<std::pair<std::string, std::string>> rows = {
      {"Weaned Calf Sales", "Calves"},
      {"Feeder/Slaughter Cattle Sales", "Feeder/Slaughter Cattle"},
      {"Breeding herd Sales", "Breeding herd"},
      {"Grain crop Sales", "Grain crop"},
      {"Forage crop Sales", "Forage crop"},
      {"Grazing/Aftermath/Straw Sales", "Grazing/Aftermath/Straw"},
      {"Miscellaneous Revenue", "Miscellaneous"},
      {"Less: Cattle Purchases", "Cattle Purchases"},
      {"Adjustments:", ""},
      {"     Product Inventory", ""},
      {"     Accounts Receivable", ""},
      {"     Transfers out", ""},
      {"     Less: Livestock Transfers in", ""}};
  return rows;
}

inline const std::vector<std::string>& costRows() {
  // Index order matters to addStatement: 0 to 2 and 18 to 21 carry non-cash weights, 18 is unpaid
  // labour (absent from whole-farm statements), and 19 is a heading with no amount.
  static const std::vector<std::string> rows = {
      "Winter feed", "Bedding", "Pasture", "Veterninary & medicine", "Breeding fees / Bull rental", "Seed",
      "Fertilizer", "Chemicals", "Hail/Crop insurance premiums", "Trucking & Marketing", "Fuel",
      "Irrigation Fuel & Electricity", "Repairs - Machinery", "Repairs - Buildings /Corrals",
      "Utilities & Miscellaneous", "Custom work & Spec. labour", "Operating interest paid", "Paid labour & benefits",
      "Unpaid Labour", "Adjustments:", "     Supply Inventory", "     Accounts Payable"};
  return rows;
}

// Appends one enterprise's statement to memEnterprises and the three
// statement tables, with per-unit columns as the engine computes them.
inline void addStatement(Farm& farm, report::StatementKind kind, const std::string& id, const std::string& label,
                         double numCows, double lbsProduced, std::uint32_t seed) {
  using report::StatementKind;
  // All amounts for this statement come from one generator, in a fixed order of draws. Adding or
  // removing a draw shifts every later value for the same seed.
  Amounts amounts(seed);
  const std::string lower = lowerCase(id);
  const bool cowCalf = containsText(lower, "cow"), feeder = containsText(lower, "fee");
  // Enterprise families are picked by substrings of the lower-cased id. Per-output enterprises put
  // their per-unit amount in the DollarCow column, divided by output instead of cows.
  const bool perOutput = containsText(lower, "str") || containsText(lower, "gra") || containsText(lower, "for") ||
                         kind == StatementKind::PastureAftermath;
  const bool wholeFarm = kind == StatementKind::WholeFarm;
  // Cow-calf amounts go per cow and per pound, feeder amounts per pound only. The 0.9 threshold
  // leaves per-pound cells empty when there is no output, instead of dividing by zero.
  auto perUnit = [&](MemTable& table, double total) {
    if (cowCalf && numCows > 0) table.FieldByName("DollarCow").SetAsFloat(total / numCows);
    if ((cowCalf || feeder) && lbsProduced > 0.9) table.FieldByName("DollarLb").SetAsFloat(total / lbsProduced);
    if (perOutput && lbsProduced > 0.9) table.FieldByName("DollarCow").SetAsFloat(total / lbsProduced);
  };

  MemTable& values = farm.table("memEnterpriseRep1");
  double valueOfProduction = 0;
  // Whole-farm statements stop after index 10, dropping the transfers-out and
  // livestock-transfers-in rows.
  const std::size_t valueCount = wholeFarm ? 11 : 13;
  for (std::size_t row = 0; row < valueCount; ++row) {
    values.Append();
    values.FieldByName("enterprise").SetAsString(id);
    values.FieldByName("enterpriseLabel").SetAsString(label);
    values.FieldByName("category").SetAsString(valueRows()[row].second);
    values.FieldByName("categoryLabel").SetAsString(valueRows()[row].first);
    double total = 0;
    // The adjustments heading (index 8) gets no TotalDollars. It falls through every branch below
    // with a total of 0.
    bool filled = row != 8;
    if (row == 0 && cowCalf) {
      // Weaned head are 82% of cows, rounded. For 120 cows: round(98.4) = 98 head, and the total
      // is 98 × weight × 2.15.
      const double head = std::round(numCows * 0.82);
      values.FieldByName("Number").SetAsInteger(static_cast<std::int32_t>(head));
      values.FieldByName("Weight").SetAsFloat(amounts.next(480, 620));
      total = head * values.FieldByName("Weight").AsFloat() * 2.15;
    } else if (row == 1 && feeder) {
      values.FieldByName("Number").SetAsInteger(static_cast<std::int32_t>(amounts.next(80, 300)));
      values.FieldByName("Weight").SetAsFloat(amounts.next(800, 1300));
      total = values.FieldByName("Number").AsFloat() * values.FieldByName("Weight").AsFloat() * 1.7;
    } else if (row < 7) {
      // The first draw decides whether the row has revenue (a rounded draw of 3 or 4). A second
      // draw is taken only in that case, so zero rows consume one value and others two.
      total = amounts.next(0, 4) > 2 ? amounts.next(500, 30000) : 0;
    } else if (row == 7) {
      // Purchases are stored negative, so they reduce the value of production. Enterprises that
      // are neither cow-calf nor feeder draw nothing here.
      total = -(cowCalf || feeder ? amounts.next(0, 60000) : 0);
    } else if (row == 9 && kind == StatementKind::PastureAftermath) {
      // Pasture and aftermath statements leave product inventory unset.
      filled = false;
    } else if (row > 8) {
      total = amounts.next(-8000, 12000);
    }
    if (filled) values.FieldByName("TotalDollars").SetAsFloat(total);
    // Only revenue and purchase rows get per-unit columns; adjustment rows keep a total alone.
    if (filled && row < 7) perUnit(values, total);
    // Unfilled rows add 0, so valueOfProduction equals the sum of the TotalDollars cells that were
    // written.
    valueOfProduction += total;
    values.Post();
  }

  MemTable& costs = farm.table("memEnterpriseRep2");
  double nonCash = 0, totalCosts = 0;
  for (std::size_t row = 0; row < costRows().size(); ++row) {
    // Whole-farm statements have no unpaid labour row.
    if (wholeFarm && row == 18) continue;
    costs.Append();
    costs.FieldByName("enterprise").SetAsString(id);
    costs.FieldByName("enterpriseLabel").SetAsString(label);
    // Rows from unpaid labour onward get a label but no category.
    if (row < 18) costs.FieldByName("category").SetAsString(costRows()[row]);
    costs.FieldByName("categoryLabel").SetAsString(costRows()[row]);
    if (row != 19) {
      // About five draws in six give a cost; the rest leave a 0 total that is still written.
      const double total = amounts.next(0, 3) > 0 ? amounts.next(200, 25000) : 0;
      // Non-cash weight is 60% of the total, rounded, only on feed, bedding, pasture and the rows
      // from unpaid labour on. For a total of 1,234 the weight is 740.
      const double weight = row < 3 || row > 17 ? std::round(total * 0.6) : 0;
      costs.FieldByName("TotalDollars").SetAsFloat(total);
      if (row < 3 || row > 17) costs.FieldByName("Weight").SetAsFloat(weight);
      if (row < 18) perUnit(costs, total);
      // nonCash and totalCosts become the noncashexp and totalexp cells of memEnterprises below.
      nonCash += weight;
      totalCosts += total;
    }
    costs.Post();
  }

  MemTable& capital = farm.table("memEnterpriseRep3");
  capital.Append();
  capital.FieldByName("enterprise").SetAsString(id);
  // Capital amounts are divided by cows for cow-calf and by output for per-output enterprises.
  // Per-pound forms exist only for cow-calf and feeders; a zero base leaves those cells empty.
  const double perCowBase = cowCalf ? numCows : perOutput ? lbsProduced : 0;
  const double perPoundBase = cowCalf || feeder ? lbsProduced : 0;
  for (const char* item : {"rent", "taxes", "depreciation", "lease", "interest"}) {
    const double amount = amounts.next(0, 15000);
    capital.FieldByName(item).SetAsFloat(amount);
    // Column names are built from the item name, for example rentpercow and rentperlb.
    if (perCowBase > 0.1) capital.FieldByName(std::string(item) + "percow").SetAsFloat(amount / perCowBase);
    if (perPoundBase > 0.2) capital.FieldByName(std::string(item) + "perlb").SetAsFloat(amount / perPoundBase);
  }
  // Investments get per-cow forms but no per-pound forms.
  for (const char* item : {"invMachinery", "invBuildings"}) {
    const double amount = amounts.next(20000, 400000);
    capital.FieldByName(item).SetAsFloat(amount);
    if (perCowBase > 0.1) capital.FieldByName(std::string(item) + "percow").SetAsFloat(amount / perCowBase);
  }
  if (cowCalf && numCows > 0.9) {
    // Breeding stock is valued at 1,850 per cow, so 120 cows give 222,000.
    capital.FieldByName("invBreeding").SetAsFloat(numCows * 1850);
    capital.FieldByName("invBreedingpercow").SetAsFloat(1850);
  }
  capital.Post();

  MemTable& enterprises = farm.table("memEnterprises");
  enterprises.Append();
  enterprises.FieldByName("enterprise").SetAsString(id);
  enterprises.FieldByName("externalname").SetAsString(label);
  // numCows is written only for cow-calf, and lbsProduced only when nonzero; otherwise those cells
  // stay empty.
  if (cowCalf) enterprises.FieldByName("numCows").SetAsInteger(static_cast<std::int32_t>(numCows));
  if (lbsProduced != 0) enterprises.FieldByName("lbsProduced").SetAsFloat(lbsProduced);
  enterprises.FieldByName("noncashexp").SetAsFloat(nonCash);
  enterprises.FieldByName("totalexp").SetAsFloat(totalCosts);
  enterprises.FieldByName("valueofproduction").SetAsFloat(valueOfProduction);
  enterprises.Post();
}

// Same front-deletion loop as in setFarmInfo, usable by the functions after it.
inline void emptyTable(MemTable& table) {
  while (!table.IsEmpty()) {
    table.First();
    table.Delete();
  }
}

inline void clearReportTables(Farm& farm) {
  // Empties every table the statement, winners and transfer fixtures fill. Enterprise
  // registrations and farm info are left alone.
  for (const char* name : {"memEnterprises", "memEnterpriseRep1", "memEnterpriseRep2", "memEnterpriseRep3",
                           "memWinners1", "memWinners2", "memTransfers"})
    emptyTable(farm.table(name));
}

// The labels a sample farm gives its enterprises, by kind.
inline std::string sampleLabel(int kind, int index) {
  static const char* names[] = {"", "Cow Herd", "Feeders", "Hay", "Pasture", "Barley", "Straw", "Aftermath",
                                "Custom"};
  // Labels are the kind's name plus the index. Only the first aftermath gets a bare "Aftermath";
  // names[0] is empty.
  return index == 1 && kind == kAftermath ? "Aftermath" : std::string(names[kind]) + " " + std::to_string(index);
}

// A farm with `perKind` enterprises of every kind (the aftermath at most one):
// 36 enterprises with perKind 5.
inline void makeSampleFarm(Farm& farm, int perKind) {
  setFarmInfo(farm, "Willow Creek Ranch", "31-12-2026");
  // Kinds run in code order from cow-calf to other, each capped at its maximum count, so some
  // kinds get fewer than perKind.
  for (int kind = kCowCalf; kind <= kOther; ++kind)
    for (int index = 1; index <= std::min(perKind, maxEnterprisesOfKind(kind)); ++index)
      registerEnterprise(farm, kind, index, sampleLabel(kind, index));
}

// The enterprises a statement report of the kind shows, with their statements.
inline void fillStatements(Farm& farm, report::StatementKind kind) {
  using report::StatementKind;
  // Clears only the four statement tables; winners and transfers keep their rows.
  emptyTable(farm.table("memEnterprises"));
  for (const char* name : {"memEnterpriseRep1", "memEnterpriseRep2", "memEnterpriseRep3"}) emptyTable(farm.table(name));
  if (kind == StatementKind::WholeFarm) {
    // The whole farm is a single statement with no cows or output, always seeded with 99.
    addStatement(farm, kind, "farm", "Whole Farm", 0, 0, 99);
    return;
  }
  // Seeds count up only over the enterprises shown, so a farm's first shown enterprise always uses
  // seed 1.
  std::uint32_t seed = 1;
  for (const EnterpriseRow& row : farm.enterprises()) {
    // Herd Planner exports show just the first cow-calf herd.
    const bool shown = (kind == StatementKind::Livestock && (row.kind == kCowCalf || row.kind == kFeeders)) ||
                       (kind == StatementKind::HerdPlannerExport && row.kind == kCowCalf && row.index == 1) ||
                       (kind == StatementKind::Crop && isCropKindCode(row.kind)) ||
                       (kind == StatementKind::PastureAftermath &&
                        (row.kind == kPasture || row.kind == kAftermath)) ||
                       (kind == StatementKind::Other && row.kind == kOther);
    if (!shown) continue;
    // Cow-calf herds winter 100 + 20 × index cows: 120 for index 1.
    const double numCows = row.kind == kCowCalf ? 100 + 20 * row.index : 0;
    // Cow-calf output is 82% of cows at 550 lb each: 120 cows give 54,120 lb. Other fixed outputs
    // stand per family, and other enterprises have none.
    const double output = row.kind == kCowCalf   ? numCows * 0.82 * 550
                          : row.kind == kFeeders ? 61250.5
                          : isCropKindCode(row.kind) ? 412.5
                          : row.kind == kOther       ? 0
                                                     : 1320.4;
    addStatement(farm, kind, row.id, row.label, numCows, output, seed++);
  }
}

inline void fillWinners(Farm& farm) {
  emptyTable(farm.table("memWinners1"));
  emptyTable(farm.table("memWinners2"));
  // One generator serves all enterprises and both tables, so every value depends on enterprise
  // order.
  Amounts amounts(7);
  for (const EnterpriseRow& row : farm.enterprises()) {
    MemTable& income = farm.table("memWinners1");
    income.Append();
    income.FieldByName("Enterprise").SetAsString(row.id);
    income.FieldByName("EnterpriseLabel").SetAsString(row.label);
    for (const char* column : {"CashRevenue", "TotalRevenue", "CashExpenses", "TotalExpenses", "CashIncome",
                               "ContribMargin", "ReturnToEquity"})
      income.FieldByName(column).SetAsFloat(amounts.next(-40000, 250000));
    income.Post();
    MemTable& adjustments = farm.table("memWinners2");
    adjustments.Append();
    adjustments.FieldByName("Enterprise").SetAsString(row.id);
    adjustments.FieldByName("EnterpriseLabel").SetAsString(row.label);
    for (const char* column : {"ProductInv", "AcRev", "AcPay", "SupplyInv", "PurchFeedInv", "Deprec", "UnpaidLabour"})
      adjustments.FieldByName(column).SetAsFloat(amounts.next(-9000, 20000));
    adjustments.Post();
  }
}

// memTransfers as the transfer command builds it: every supplier with every
// receiver, the total first, without other enterprises as suppliers and
// without crops and grazing as receivers.
inline void fillTransfers(Farm& farm) {
  MemTable& transfers = farm.table("memTransfers");
  emptyTable(transfers);
  // Keys are a three-digit position plus the enterprise id, for example 002feeders1, so keys sort
  // in registration order and the total's 000 sorts first.
  std::vector<std::string> keys = {"000Total"};
  int position = 1;
  for (const EnterpriseRow& row : farm.enterprises()) keys.push_back(format("%.3d%s", position++, row.id.c_str()));
  Amounts amounts(3);
  for (std::size_t s = 1; s < keys.size(); ++s) {
    // Suppliers whose key contains "oth" get no rows.
    if (containsText(keys[s], "oth")) continue;
    double total = 0;
    std::vector<std::pair<std::string, double>> cells;
    for (std::size_t r = 1; r < keys.size(); ++r) {
      const std::string& to = keys[r];
      // Receivers matched by these id substrings get no column at all, not even a zero.
      if (containsText(to, "pas") || containsText(to, "aft") || containsText(to, "gra") || containsText(to, "str") ||
          containsText(to, "for"))
        continue;
      // The diagonal is always 0. The short-circuit skips both draws for it, and otherwise about
      // half the draws give an amount.
      const double value = r != s && amounts.next(0, 3) > 1 ? amounts.next(500, 24000) : 0;
      cells.emplace_back(to, value);
      total += value;
    }
    // The supplier's total row comes before its cells, with the column set to the total key.
    appendRow(transfers, {{"row", keys[s]}, {"column", std::string("000Total")}, {"value", total}});
    for (const auto& [to, value] : cells) appendRow(transfers, {{"row", keys[s]}, {"column", to}, {"value", value}});
  }
}

}  // namespace rb::testing
