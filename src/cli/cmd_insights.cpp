// summary: many farm files side by side; workbook: one farm's statements for
// its accountant; the figures of the Farm at a Glance charts.
#include <iostream>

#include "analysis/farm_summary.h"
#include "analysis/report_data.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/glance_json.h"
#include "export/statements_workbook.h"
#include "export/summary_csv.h"
#include "export/summary_workbook.h"
#include "files/atomic_file.h"
#include "reports/report_output.h"
#include "reports/summary_report.h"

namespace rb::cli {
namespace {

// A missing figure becomes JSON null, not 0, so readers can tell no value from zero.
Json numberJson(std::optional<double> value) { return value ? Json(*value) : Json(nullptr); }

// There is one key per summary figure, named by summaryFigureKey, so every row and group has the
// same set of figure keys.
Json figuresJson(const SummaryFigures& figures) {
  Json object = Json::object();
  for (std::size_t figure = 0; figure < kSummaryFigureCount; ++figure)
    object[std::string(summaryFigureKey(figure))] = numberJson(figures[figure]);
  return object;
}

// The figures are merged flat into the row object; on a name clash, update lets the figure replace
// the identity field.
Json rowJson(const SummaryRow& row) {
  Json object{{"file", row.file},   {"farm", row.farm},   {"business", row.business},
              {"year_end", row.yearEnd}, {"enterprise", row.enterprise}, {"kind", row.kind},
              {"label", row.label}, {"unit", row.unit},   {"units", numberJson(row.units)}};
  object.update(figuresJson(row.figures));
  return object;
}

Json summaryJson(const FarmSummary& summary) {
  Json enterprises = Json::array(), wholeFarms = Json::array(), groups = Json::array(), changes = Json::array();
  for (const SummaryRow& row : summary.enterprises) enterprises.push_back(rowJson(row));
  for (const SummaryRow& row : summary.wholeFarms) wholeFarms.push_back(rowJson(row));
  for (const GroupStatistics& group : summary.groups)
    groups.push_back(Json{{"kind", group.kind},
                          {"count", group.count},
                          {"mean", figuresJson(group.mean)},
                          {"median", figuresJson(group.median)},
                          {"top_third", figuresJson(group.topThird)},
                          {"bottom_third", figuresJson(group.bottomThird)}});
  for (const YearChange& change : summary.changes) {
    Json object{{"farm", change.farm},           {"business", change.business},
                {"enterprise", change.enterprise}, {"kind", change.kind},
                {"label", change.label},         {"from_year_end", change.fromYearEnd},
                {"to_year_end", change.toYearEnd}};
    object.update(figuresJson(change.difference));
    changes.push_back(std::move(object));
  }
  return Json{{"enterprises", std::move(enterprises)},
              {"groups", std::move(groups)},
              {"changes", std::move(changes)},
              {"whole_farms", std::move(wholeFarms)}};
}

}  // namespace

// Each memGlance row becomes one object. Its identity columns keep their names, except that
// enterpriseLabel becomes "label", and the six figure columns are renamed to camelCase keys.
Json glanceJson(const Farm& farm) {
  const MemTable& table = farm.table("memGlance");
  const auto number = [&table](int row, const char* column) {
    return cellJson(table.ValueAt(row, table.FieldIndex(column)));
  };
  Json enterprises = Json::array();
  for (int row = 0; row < table.RecordCount(); ++row) {
    Json entry = Json::object();
    for (const char* column : {"enterprise", "enterpriseLabel", "kind", "unit"})
      entry[column == std::string("enterpriseLabel") ? "label" : column] = number(row, column);
    entry["units"] = number(row, "units");
    for (const auto& [key, column] : {std::pair{"valueOfProduction", "ValueOfProduction"},
                                      {"variableCosts", "VariableCosts"},
                                      {"unpaidLabour", "UnpaidLabour"},
                                      {"capitalCosts", "CapitalCosts"},
                                      {"totalProductionCosts", "TotalProductionCosts"},
                                      {"returnToEquity", "ReturnToEquity"}})
      entry[key] = number(row, column);
    enterprises.push_back(std::move(entry));
  }
  Json errors = Json::array();
  // The log is read from index 1, so its first entry is never exported, and a log with zero or one
  // entry gives an empty list.
  for (std::size_t i = 1; i < farm.errorLog().size(); ++i) errors.push_back(farm.errorLog()[i]);
  const MemTable& info = farm.table("memInfo");
  const auto infoText = [&info](const char* column) {
    // An empty memInfo gives empty text instead of reading a record that is not there.
    return info.IsEmpty() ? std::string() : info.StringAt(0, info.FieldIndex(column));
  };
  return Json{{"report", "glance"},
              {"business", infoText("business")},
              {"yearEnd", formatYearEnd(infoText("fiscalyearend"))},
              {"errorLog", std::move(errors)},
              {"enterprises", std::move(enterprises)}};
}

// The format defaults to csv. xlsx and pdf need --out, while csv without --out goes to standard
// output. Files that fail are reported on standard error without stopping the run, and the exit
// code becomes 2. For example, three files with one unreadable still produce output and return 2.
int runSummary(const Words& words) {
  const Arguments args = parseArguments(words, {"--format", "--out"});
  requirePositional(args, 1, static_cast<std::size_t>(-1));
  const std::string format = args.has("--format") ? args.option("--format") : "csv";
  if (format != "csv" && format != "json" && format != "xlsx" && format != "pdf")
    throw UsageError("unknown format '" + format + "'");
  const std::string out = args.option("--out");
  if ((format == "xlsx" || format == "pdf") && out.empty()) throw UsageError("--format " + format + " needs --out PATH");

  const FarmSummary summary = summariseFiles(args.positional);
  for (const FileFailure& failure : summary.failures) std::cerr << "ranchbook-cli summary: " << failure.message << "\n";

  if (format == "json") {
    writeJson(summaryJson(summary), out);
  } else if (format == "xlsx") {
    report::writeSummaryWorkbook(summary, out);
  } else if (format == "pdf") {
    writeReportDocument(report::layoutSummaryReport(summary, {}), ReportFormat::Pdf, out);
  } else if (out.empty()) {
    std::cout << summaryCsv(summary);
    std::cout.flush();
  } else {
    writeFileAtomically(out, summaryCsv(summary));
  }
  return summary.failures.empty() ? 0 : 2;
}

int runWorkbook(const Words& words) {
  const Arguments args = parseArguments(words, {"--out"});
  requirePositional(args, 1, 1);
  // --out is checked before the farm is loaded, so a missing path is reported without reading the
  // file.
  if (!args.has("--out")) throw UsageError("the workbook needs --out PATH.xlsx");
  Farm farm;
  loadFarm(farm, args.positional[0]);
  report::writeStatementsWorkbook(farm, args.option("--out"));
  return 0;
}

}  // namespace rb::cli
