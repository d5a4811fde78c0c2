// check and report: the validation pass and the report data as JSON.
#include <algorithm>
#include <future>
#include <iostream>

#include "analysis/report_data.h"
#include "analysis/statements.h"
#include "analysis/validation.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/glance_json.h"
#include "cli/painter_module.h"
#include "reports/report_output.h"

namespace rb::cli {
namespace {

// The validation lines of the log, without the report's start line.
Json findingsJson(const Farm& farm) {
  // Index 0 is skipped as the report's start line, so a log of zero or one lines gives an empty
  // array.
  Json lines = Json::array();
  const auto& log = farm.errorLog();
  for (std::size_t i = 1; i < log.size(); ++i) lines.push_back(log[i]);
  return lines;
}

Json cell(const MemTable& table, int row, const char* column) {
  // A column the table lacks gives JSON null instead of failing, so one missing field leaves the
  // rest of the line intact.
  const int index = table.FieldIndex(column);
  return index < 0 ? Json(nullptr) : cellJson(table.ValueAt(row, index));
}

// Every row whose enterprise column equals id becomes one line, in table order; an id with no rows
// gives an empty array.
Json statementRows(const MemTable& table, const std::string& id) {
  Json rows = Json::array();
  const int enterprise = table.FieldIndex("enterprise");
  for (int row = 0; row < table.RecordCount(); ++row) {
    if (table.StringAt(row, enterprise) != id) continue;
    Json line = Json::object();
    line["categoryLabel"] = cell(table, row, "categoryLabel");
    line["category"] = cell(table, row, "category");
    line["number"] = cell(table, row, "Number");
    line["weight"] = cell(table, row, "Weight");
    line["totalDollars"] = cell(table, row, "TotalDollars");
    line["dollarCow"] = cell(table, row, "DollarCow");
    line["dollarLb"] = cell(table, row, "DollarLb");
    rows.push_back(std::move(line));
  }
  return rows;
}

// Only the first row matching id is read, since the loop breaks after it; with no matching row the
// result is an empty object.
Json capitalJson(const MemTable& table, const std::string& id) {
  Json capital = Json::object();
  const int enterprise = table.FieldIndex("enterprise");
  for (int row = 0; row < table.RecordCount(); ++row) {
    if (table.StringAt(row, enterprise) != id) continue;
    for (const char* column :
         {"rent", "taxes", "depreciation", "lease", "interest", "rentpercow", "taxespercow", "depreciationpercow",
          "leasepercow", "interestpercow", "rentperlb", "taxesperlb", "depreciationperlb", "interestperlb",
          "leaseperlb", "invBreeding", "invMachinery", "invBuildings", "invBreedingpercow", "invMachinerypercow",
          "invBuildingspercow"})
      capital[column] = cell(table, row, column);
    break;
  }
  return capital;
}

Json unitJson(const UnitFigure& figure) {
  return Json{{"total", figure.total}, {"perCow", figure.perCow}, {"perLb", figure.perLb}};
}

// One entry per memEnterprises row, holding the enterprise's summary cells, its
// value-of-production and variable-cost lines, its capital figures and the computed totals, each
// total a total, per-cow and per-lb triple.
Json statementJson(const Farm& farm, ReportKind kind) {
  const MemTable& enterprises = farm.table("memEnterprises");
  Json list = Json::array();
  for (int row = 0; row < enterprises.RecordCount(); ++row) {
    const std::string id = enterprises.StringAt(row, enterprises.FieldIndex("enterprise"));
    const StatementTotals totals = statementTotals(farm, kind, row);
    Json entry = Json::object();
    entry["enterprise"] = id;
    entry["label"] = cell(enterprises, row, "externalname");
    entry["numCows"] = cell(enterprises, row, "numCows");
    entry["lbsProduced"] = cell(enterprises, row, "lbsProduced");
    entry["valueofproduction"] = cell(enterprises, row, "valueofproduction");
    entry["totalexp"] = cell(enterprises, row, "totalexp");
    entry["noncashexp"] = cell(enterprises, row, "noncashexp");
    // This key differs from "valueofproduction" above only in case. JSON keys are case-sensitive,
    // so both are kept: that one is a single cell, this one the statement lines.
    entry["valueOfProduction"] = statementRows(farm.table("memEnterpriseRep1"), id);
    entry["variableCosts"] = statementRows(farm.table("memEnterpriseRep2"), id);
    entry["capital"] = capitalJson(farm.table("memEnterpriseRep3"), id);
    entry["totals"] = Json{{"totalCapitalCosts", unitJson(totals.totalCapitalCosts)},
                           {"cashCosts", unitJson(totals.cashCosts)},
                           {"totalProductionCosts", unitJson(totals.totalProductionCosts)},
                           {"grossMargin", unitJson(totals.grossMargin)},
                           {"returnToEquity", unitJson(totals.returnToEquity)}};
    list.push_back(std::move(entry));
  }
  return list;
}

// Reads row 0 of the farm information. An empty table or an absent column gives an empty string.
std::string infoText(Farm& farm, const char* column) {
  MemTable& info = farm.info();
  const int index = info.FieldIndex(column);
  return info.IsEmpty() || index < 0 ? "" : info.StringAt(0, index);
}

// Rows of memWinners2 are paired with memWinners1 by index, so the two tables are read as one row
// per enterprise in the same order.
Json winnersJson(const Farm& farm) {
  const MemTable& income = farm.table("memWinners1");
  const MemTable& accruals = farm.table("memWinners2");
  static const char* kIncome[] = {"CashRevenue", "TotalRevenue", "CashExpenses", "TotalExpenses",
                                  "CashIncome",  "ContribMargin", "ReturnToEquity"};
  static const char* kAccruals[] = {"ProductInv", "AcRev", "AcPay", "SupplyInv", "PurchFeedInv", "Deprec",
                                    "UnpaidLabour"};
  Json list = Json::array();
  Json wholeFarm = Json::object();
  // Seeding every accrual with 0.0 lets the first addition read a double. The whole-farm figure is
  // then the plain sum over enterprises: Deprec of 1200 and 800 gives 2000.
  for (const char* column : kAccruals) wholeFarm[column] = 0.0;
  for (int row = 0; row < income.RecordCount(); ++row) {
    Json entry = Json::object();
    entry["enterprise"] = cell(income, row, "Enterprise");
    entry["label"] = cell(income, row, "EnterpriseLabel");
    for (const char* column : kIncome) entry[column] = cell(income, row, column);
    for (const char* column : kAccruals) {
      entry[column] = cell(accruals, row, column);
      wholeFarm[column] = wholeFarm[column].get<double>() + accruals.FloatAt(row, accruals.FieldIndex(column));
    }
    list.push_back(std::move(entry));
  }
  return Json{{"report", "winners"}, {"errorLog", findingsJson(farm)}, {"enterprises", std::move(list)},
              {"wholeFarm", std::move(wholeFarm)}};
}

Json transfersJson(const Farm& farm) {
  const MemTable& table = farm.table("memTransfers");
  Json rows = Json::array();
  for (int row = 0; row < table.RecordCount(); ++row)
    rows.push_back(Json{{"row", cell(table, row, "row")}, {"column", cell(table, row, "column")},
                        {"value", cell(table, row, "value")}});
  Json labels = Json::object();
  // Captions keyed by transfer key let a reader name the row and column values without the farm.
  for (const std::string& key : transferKeys(farm)) labels[key] = transferCaption(farm, key);
  return Json{{"report", "transfers"}, {"errorLog", findingsJson(farm)}, {"rows", std::move(rows)},
              {"labels", std::move(labels)}};
}

// The accepted --format words. json is produced in this file; the rest go through
// reportFormatOfWord to writeReportDocument.
const std::vector<std::string> kFormats = {"json", "pdf", "png", "html", "xhtml", "rtf", "xlsx", "xls"};

// Only PDF and PNG are drawn by the painter module, so only they need it started.
bool isPainted(ReportFormat format) { return format == ReportFormat::Pdf || format == ReportFormat::Png; }

// The four kinds that build per-enterprise statements and accept --enterprise.
bool isEnterpriseReport(ReportKind kind) {
  return kind == ReportKind::Livestock || kind == ReportKind::Crop || kind == ReportKind::PastureAftermath ||
         kind == ReportKind::Other;
}

}  // namespace

int runCheck(const Words& words) {
  const Arguments args = parseArguments(words, {});
  requirePositional(args, 1, 1);
  Farm farm;
  loadFarm(farm, args.positional[0]);
  runValidation(farm);
  // Every log line is printed, the first included, and the exit code is 0 whatever the findings.
  for (const std::string& line : farm.errorLog()) std::cout << line << "\n";
  std::cout.flush();
  return 0;
}

int runReport(const Words& words) {
  // All argument checks run before the farm is loaded, so wrong usage fails without reading the
  // file.
  const Arguments args = parseArguments(words, {"--enterprise", "--format", "--out"});
  requirePositional(args, 2, 2);
  const auto kind = reportKindOfWord(args.positional[0]);
  if (!kind) throw UsageError("unknown report kind '" + args.positional[0] + "'");
  const std::string format = args.has("--format") ? args.option("--format") : "json";
  if (std::find(kFormats.begin(), kFormats.end(), format) == kFormats.end())
    throw UsageError("unknown format '" + format + "'");
  const std::vector<std::string> named = args.optionAll("--enterprise");
  if (!named.empty() && !isEnterpriseReport(*kind))
    throw UsageError("--enterprise applies to the livestock, crop, pasture and other reports only");
  const std::string out = outPath(args);
  // Only JSON may go without --out; every other format needs a path.
  if (format != "json" && out.empty()) throw UsageError("--format " + format + " needs --out PATH");

  Farm farm;
  bool built = false;
  report::Document pages;
  // prepare fills farm, built and pages through its reference captures. It may run on a second
  // thread, so nothing else touches them until it has finished.
  const auto prepare = [&] {
    loadFarm(farm, args.positional[1]);
    ReportRequest request;
    request.kind = *kind;
    if (isEnterpriseReport(*kind)) {
      // Each named enterprise must be one the chooser would offer. With none named, every offered
      // enterprise is reported.
      const std::vector<std::string> offered = chooserEnterprises(farm, *kind);
      for (const std::string& id : named)
        if (std::find(offered.begin(), offered.end(), id) == offered.end())
          throw UsageError("the " + std::string(reportWord(*kind)) + " report does not offer enterprise '" + id + "'");
      request.enterprises = named.empty() ? offered : named;
    }
    // Failures in the data step are rethrown with the farm file's name in front. The enterprise
    // check above lies outside this try and is not prefixed.
    try {
      built = runReportData(farm, request);
      // The page document is built only for output written as a document.
      if (format != "json") pages = buildReportDocument(farm, *kind);
    } catch (const Error& error) {
      throw Error(args.positional[1] + ": " + error.what());
    }
  };
  // JSON never reaches the painted branch or writeReportDocument, because both are guarded by
  // format != "json".
  const ReportFormat output = format == "json" ? ReportFormat::Rtf : *reportFormatOfWord(format);
  if (format != "json" && isPainted(output)) {
    // The painter's toolkit starts while the farm is read and its report
    // built on a second thread: neither waits for the other.
    std::future<void> report = std::async(std::launch::async, prepare);
    preparePainter();
    // get() rethrows whatever prepare threw, once preparePainter has returned. If preparePainter
    // itself throws, the future's destructor still waits for prepare, so farm and pages outlive
    // their use.
    report.get();
  } else {
    prepare();
  }
  if (format != "json") {
    writeReportDocument(pages, output, out);
    return 0;
  }

  Json document;
  if (*kind == ReportKind::Winners) {
    document = winnersJson(farm);
  } else if (*kind == ReportKind::Transfers) {
    document = transfersJson(farm);
  } else if (*kind == ReportKind::Glance) {
    document = glanceJson(farm);
  } else {
    document = Json::object();
    document["report"] = std::string(reportWord(*kind));
    document["reportKind"] = std::string(reportKindName(*kind));
    document["business"] = infoText(farm, "business");
    document["yearEnd"] = formatYearEnd(infoText(farm, "fiscalyearend"));
    // When runReportData returns false, errorLog and enterprises are empty arrays, not partial
    // data.
    document["errorLog"] = built ? findingsJson(farm) : Json::array();
    document["enterprises"] = built ? statementJson(farm, *kind) : Json::array();
  }
  writeJson(document, out);
  return 0;
}

}  // namespace rb::cli
