// ranchbook-cli summary over farms made the way a user makes them: the
// bundled farm, two years of one farm (new, set, inventory, rollover) and a
// third farm, each figure checked against the reports of the same file; and
// the statements workbook of a farm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_run.h"

namespace rb {
namespace {

using Json = nlohmann::ordered_json;
using testing::CliRun;
using Words = std::vector<std::string>;

// Wraps a word in single quotes for the shell, closing, escaping and reopening around each
// embedded quote, so it's becomes 'it'\''s' and reaches the program as one unchanged argument.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Each word is quoted and followed by a space, so a word holding spaces, commas or quotes, such as
// the config's business name or a pipe-separated inventory record, stays a single argument.
CliRun runCli(const Words& words) {
  std::string line;
  for (const std::string& word : words) line += quoted(word) + " ";
  return testing::runCliLine(line);
}

// The failure message names the subcommand and its standard error. Because this is a fatal
// assertion inside a helper, it returns only from this function, not from its caller.
void mustRun(const Words& words) {
  const CliRun run = runCli(words);
  ASSERT_EQ(run.exitCode, 0) << words.at(0) << ": " << run.err;
}

// The exit check is non-fatal, so a failed run still reaches the parse. Ordered JSON keeps the
// keys in the order the program printed them.
Json jsonOf(const Words& words) {
  const CliRun run = runCli(words);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return Json::parse(run.out);
}

// Maps a summary row's kind to the report that lists that enterprise: cowcalf and feeders to
// livestock, forage, grain and straw to crop, pasture and aftermath to pasture, and other to
// other. Any other kind, including whole-farm rows, goes to the farm report.
const char* reportWordOf(const std::string& kind) {
  if (kind == "cowcalf" || kind == "feeders") return "livestock";
  if (kind == "forage" || kind == "grain" || kind == "straw") return "crop";
  if (kind == "pasture" || kind == "aftermath") return "pasture";
  if (kind == "other") return "other";
  return "farm";
}

// The bundled farm is read from the source tree, and the three farms built here are made once per
// suite and shared by every test in it. No test may change them.
class SummaryCli : public ::testing::Test {
 protected:
  // The order matters. The first year is fully created, set and inventoried before rollover copies
  // it, and the second year's edits then land only in the rolled file.
  static void SetUpTestSuite() {
    bundled = std::string(RB_SOURCE_DIR) + "/data/ranchbook.rbd";
    brandt2025 = testing::temporaryPath("brandt-2025.rbd");
    brandt2026 = testing::temporaryPath("brandt-2026.rbd");
    prairie = testing::temporaryPath("prairie.rbd");

    const std::string config = testing::temporaryPath("brandt.json");
    // The config defines the enterprises of each kind in list order. With two "other" entries,
    // Trucking is other1 and Hay Sales is other2, and the fiscal year end becomes the file's
    // year-end label.
    testing::writeFile(config, R"({"info": {"Name": "Ann Brandt", "business": "Brandt Cattle Co, Ltd",
                                    "fiscalyearend": "31-12-2025"},
      "cowcalf": ["Cows"], "feeders": ["Yearlings"], "grain": [{"name": "Oats", "crops": ["Oats"]}],
      "pasture": ["Home Quarter"], "other": ["Trucking", "Hay Sales"]})");
    mustRun({"new", brandt2025, "--config", config});
    // Each set word is table:row:field=value. A "+" row starts a new row, which the words after it
    // address by its number, so the first Calves line is row 1 and Hay is row 2.
    const std::string H = "memcowcalf1:";
    // Input and output are the same path, so the edit is saved in place. The allocation fields
    // such as cowcalf1 and feeders1 charge a ledger line to an enterprise, and the Feed line is
    // charged to both the herd and the yearlings.
    mustRun({"set", brandt2025, brandt2025, H + "1:cowsbredheifers=80", H + "2:cowsbredheifers=1500",
             H + "3:bullsteercalves=40", H + "6:bullsteercalves=38", H + "6:bsweights=560",
             "memgrain1:2:Units=bushels", "memgrain1:2:LbsPerUnit=34", "memgrain1:2:NumUnits=2000",
             "memRevenue:+:Description=Calves", "memRevenue:1:Dollars=52000", "memRevenue:1:Category=Calves",
             "memRevenue:1:cowcalf1=1", "memRevenue:+:Description=Hay", "memRevenue:2:Dollars=4000",
             "memRevenue:2:Category=Miscellaneous", "memRevenue:2:other2=1", "memExpenses:+:Description=Feed",
             "memExpenses:1:Dollars=12000", "memExpenses:1:Category=Winter feed", "memExpenses:1:cowcalf1=2",
             "memExpenses:1:feeders1=1", "memExpenses:+:Description=Land rent", "memExpenses:2:Dollars=6000",
             "memExpenses:2:Category=Crop Share / Rent", "memExpenses:2:grain1=1",
             "memUnpaid:+:Description=Family", "memUnpaid:1:Hours=500", "memUnpaid:1:DPerHour=20",
             "memUnpaid:1:cowcalf1=1", "mempasture1:+:Description=Summer", "mempasture1:1:NumAnimals=80",
             "mempasture1:1:AUE=1", "mempasture1:1:NumDays=150", "mempasture1:1:Dollars=25",
             "mempasture1:1:cowcalf1=1"});
    // Each inventory call adds one pipe-separated record to the yearlings' purchases or sales
    // table, again reading and writing the same file.
    mustRun({"inventory", brandt2025, brandt2025, "feeders1", "purchases", "Bought|100|600||"});
    mustRun({"inventory", brandt2025, brandt2025, "feeders1", "sales", "Fed|95|900||"});
    // The next year without the trucking business: "Hay Sales" becomes other1.
    mustRun({"rollover", brandt2025, brandt2026, "--drop", "other1"});
    // The new hay line is addressed as row 1 of memRevenue, and it is charged to other1, the
    // enterprise left after the drop.
    mustRun({"set", brandt2026, brandt2026, H + "10:cowsbredheifers=1600", "memRevenue:+:Description=Hay",
             "memRevenue:1:Dollars=6500", "memRevenue:1:Category=Miscellaneous", "memRevenue:1:other1=1"});

    const std::string prairieConfig = testing::temporaryPath("prairie.json");
    testing::writeFile(prairieConfig, R"({"info": {"Name": "Lee Okafor", "business": "Prairie Rose Ranch",
                                          "fiscalyearend": "31-10-2026"},
      "cowcalf": ["North Herd", "South Herd"], "forage": [{"name": "Hay", "crops": ["Alfalfa"]}]})");
    // This farm has two cow-calf herds and one forage enterprise, and calf revenue is split across
    // both herds.
    mustRun({"new", prairie, "--config", prairieConfig});
    mustRun({"set", prairie, prairie, H + "1:cowsbredheifers=200", "memcowcalf2:1:cowsbredheifers=60",
             "memRevenue:+:Description=Calves", "memRevenue:1:Dollars=90000", "memRevenue:1:Category=Calves",
             "memRevenue:1:cowcalf1=3", "memRevenue:1:cowcalf2=1", "memforage1:2:Units=bales",
             "memforage1:2:LbsPerUnit=1400", "memforage1:2:NumUnits=1500"});
  }

  // Files are passed in this order, bundled, 2026, third farm, 2025, and the row counts checked
  // later follow that order rather than the years.
  static Json summaryJson() {
    return jsonOf({"summary", bundled, brandt2026, prairie, brandt2025, "--format", "json"});
  }

  // Inline statics let the fixture's paths be shared across tests without a definition outside the
  // class.
  static inline std::string bundled, brandt2025, brandt2026, prairie;
};

// The enterprises of a report, by id.
std::map<std::string, Json> reportEnterprises(const std::string& word, const std::string& file) {
  // Keyed by enterprise id. If a report listed the same id twice, the later entry would replace
  // the earlier one.
  std::map<std::string, Json> byId;
  const Json report = jsonOf({"report", word, file});
  for (const Json& entry : report["enterprises"]) byId[entry["enterprise"]] = entry;
  return byId;
}

TEST_F(SummaryCli, EveryFigureEqualsTheReportOfTheSameFile) {
  const Json summary = summaryJson();
  // Caches each report's enterprises by file and report word, so each report is run once per file
  // rather than once per row.
  std::map<std::string, std::map<std::string, Json>> reports;  // file + report word -> enterprises
  const auto reportOf = [&](const Json& row) -> const Json& {
    const std::string word = reportWordOf(row["kind"]);
    auto& entries = reports[row["file"].get<std::string>() + " " + word];
    // An empty map means the report was not fetched yet.
    if (entries.empty()) entries = reportEnterprises(word, row["file"]);
    // at() throws if the report has no entry for the row's enterprise, which makes the test fail
    // rather than pass silently.
    return entries.at(row["enterprise"]);
  };

  std::vector<Json> rows(summary["enterprises"].begin(), summary["enterprises"].end());
  // Whole-farm rows are checked too. Their kind falls through reportWordOf to the farm report.
  rows.insert(rows.end(), summary["whole_farms"].begin(), summary["whole_farms"].end());
  // 27 enterprise rows in file order: 10 bundled, 7 in the second year, 4 on the third farm and 6
  // in the first year.
  ASSERT_EQ(summary["enterprises"].size(), 10u + 7u + 4u + 6u);  // bundled, Brandt 2026, Prairie, Brandt 2025
  ASSERT_EQ(summary["whole_farms"].size(), 4u);
  for (const Json& row : rows) {
    SCOPED_TRACE(row["file"].get<std::string>() + " " + row["enterprise"].get<std::string>());
    const Json& report = reportOf(row);
    const Json& totals = report["totals"];
    EXPECT_EQ(row["value_of_production"], report["valueofproduction"]);
    EXPECT_EQ(row["variable_costs"], report["totalexp"]);
    EXPECT_EQ(row["capital_costs"], totals["totalCapitalCosts"]["total"]);
    EXPECT_EQ(row["total_production_costs"], totals["totalProductionCosts"]["total"]);
    EXPECT_EQ(row["gross_margin"], totals["grossMargin"]["total"]);
    EXPECT_EQ(row["return_to_equity"], totals["returnToEquity"]["total"]);

    // The production measure is the report's heading figure, and the return
    // per unit the report's own per-unit total in that unit.
    const std::string kind = row["kind"];
    // Rows for other and whole-farm enterprises carry no production measure, so unit is empty and
    // units and per-unit figures are null.
    if (kind == "other" || kind == "farm") {
      EXPECT_EQ(row["unit"], "");
      EXPECT_TRUE(row["units"].is_null());
      EXPECT_TRUE(row["rte_per_unit"].is_null());
      continue;
    }
    // Cow-calf rows count cows and every other producing kind counts pounds. The comparison is
    // exact because both come from the same calculation.
    EXPECT_EQ(row["units"].get<double>(), report[kind == "cowcalf" ? "numCows" : "lbsProduced"].get<double>());
    // At 0.1 units or fewer, per-unit figures are null. For example, a herd with 0 cows gives null
    // instead of dividing by zero.
    if (row["units"].get<double>() <= 0.1) {
      EXPECT_TRUE(row["rte_per_unit"].is_null());
      continue;
    }
    // Only feeders use the report's perLb column. Every other producing kind is compared with the
    // perCow column.
    const char* perUnit = kind == "feeders" ? "perLb" : "perCow";
    EXPECT_DOUBLE_EQ(row["rte_per_unit"].get<double>(), totals["returnToEquity"][perUnit].get<double>());
    EXPECT_DOUBLE_EQ(row["tpc_per_unit"].get<double>(), totals["totalProductionCosts"][perUnit].get<double>());
    // Value per unit is simply value over units. For example, 52000 over 80 cows would give 650.
    EXPECT_DOUBLE_EQ(row["vop_per_unit"].get<double>(),
                     row["value_of_production"].get<double>() / row["units"].get<double>());
  }
}

TEST_F(SummaryCli, GroupsAndChangesFollowTheRows) {
  const Json summary = summaryJson();
  // Returns are grouped by kind in summary row order, to be compared with the groups' counts and
  // means.
  std::map<std::string, std::vector<double>> returns;
  for (const Json& row : summary["enterprises"]) returns[row["kind"]].push_back(row["return_to_equity"]);

  std::vector<std::string> kinds;
  for (const Json& group : summary["groups"]) {
    const std::string kind = group["kind"];
    kinds.push_back(kind);
    // at() throws for a group kind with no rows, so every group listed must have at least one
    // enterprise.
    const std::vector<double>& values = returns.at(kind);
    EXPECT_EQ(group["count"], values.size()) << kind;
    double sum = 0;
    for (double value : values) sum += value;
    // The mean is compared within 1e-6 to allow for a different order of summation.
    EXPECT_NEAR(group["mean"]["return_to_equity"].get<double>(), sum / static_cast<double>(values.size()), 1e-6)
        << kind;
    // Each statistic block has the same 11 entries for every group.
    for (const char* statistic : {"mean", "median", "top_third", "bottom_third"})
      EXPECT_EQ(group[statistic].size(), 11u) << kind << " " << statistic;
  }
  // Groups come in this fixed order, not alphabetical or by first appearance.
  EXPECT_EQ(kinds, (Words{"cowcalf", "feeders", "forage", "pasture", "grain", "straw", "aftermath", "other"}));
  // The bundled two herds, Prairie's two and one in each Brandt year.
  EXPECT_EQ(summary["groups"][0]["count"], 6);

  // Only Brandt has two years; every enterprise it kept pairs with last year's.
  std::map<std::string, Json> byLabel2025, byLabel2026;
  // Rows are indexed by label within each year. Changes are matched by label because an enterprise
  // id can shift, as Hay Sales does.
  for (const Json& row : summary["enterprises"]) {
    if (row["file"] == brandt2025) byLabel2025[row["label"]] = row;
    if (row["file"] == brandt2026) byLabel2026[row["label"]] = row;
  }
  Words labels;
  // Only the two files that share a farm and business produce changes. Each change is checked
  // against that year's row minus the earlier year's.
  for (const Json& change : summary["changes"]) {
    labels.push_back(change["label"]);
    EXPECT_EQ(change["farm"], "Ann Brandt");
    EXPECT_EQ(change["business"], "Brandt Cattle Co, Ltd");
    EXPECT_EQ(change["from_year_end"], "31-12-2025");
    EXPECT_EQ(change["to_year_end"], "31-12-2026");
    const Json& before = byLabel2025.at(change["label"]);
    const Json& after = byLabel2026.at(change["label"]);
    EXPECT_EQ(change["enterprise"], after["enterprise"]);
    // If either year has a null figure the change is null, so a per-unit change exists only when
    // both years have enough units.
    for (const char* figure : {"value_of_production", "return_to_equity", "rte_per_unit"}) {
      if (before[figure].is_null() || after[figure].is_null())
        EXPECT_TRUE(change[figure].is_null()) << figure;
      else
        EXPECT_DOUBLE_EQ(change[figure].get<double>(), after[figure].get<double>() - before[figure].get<double>())
            << change["label"] << " " << figure;
    }
  }
  // Trucking is absent because it was dropped at rollover, and changes follow the later year's
  // enterprise order.
  EXPECT_EQ(labels, (Words{"Cows", "Yearlings", "Home Quarter", "Oats", "Aftermath", "Hay Sales"}));
  EXPECT_EQ(summary["changes"][5]["enterprise"], "other1");  // other2 last year
  // The hay revenue of 6500 in the second year minus 4000 in the first gives 2500.
  EXPECT_EQ(summary["changes"][5]["value_of_production"], 2500.0);
}

// Splits one CSV line into fields. A doubled quote inside quotes yields one quote, a bare quote
// toggles quoting, and a comma outside quotes starts a new field. For example, a,"b, c","d""e"
// gives a, then b, c, then d"e. An empty line gives one empty field.
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuotes && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == ',' && !inQuotes) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST_F(SummaryCli, CsvHoldsTheSameRowsToFifteenDigits) {
  // No --format, so the summary is written as CSV to standard output.
  const CliRun run = runCli({"summary", bundled, brandt2026, prairie, brandt2025});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The JSON summary of the same files is the reference for every CSV cell.
  const Json summary = summaryJson();
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "file,farm,business,year_end,enterprise,kind,label,unit,units,value_of_production,variable_costs,"
            "capital_costs,total_production_costs,gross_margin,return_to_equity,vop_per_unit,vc_per_unit,"
            "tpc_per_unit,gm_per_unit,rte_per_unit");
  const Words header = csvFields(line);
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    const Words fields = csvFields(line);
    ASSERT_EQ(fields.size(), header.size()) << line;
    // Rows are compared by position, and at() throws if the CSV has more rows than the JSON.
    const Json& row = summary["enterprises"].at(count++);
    for (std::size_t i = 0; i < header.size(); ++i) {
      const Json& value = row[header[i]];
      // Null figures print as empty fields, and strings must match exactly.
      if (value.is_null()) {
        EXPECT_EQ(fields[i], "") << header[i];
      } else if (value.is_number()) {
        const double expected = value.get<double>();
        // The tolerance is relative, about fifteen significant digits, and a zero figure must
        // print as exactly zero.
        EXPECT_NEAR(std::stod(fields[i]), expected, std::fabs(expected) * 1e-14) << header[i] << " " << line;
        // 22 characters fits the widest fifteen-digit form, for example -1.23456789012345e+300.
        EXPECT_LE(fields[i].size(), 22u) << fields[i];
      } else {
        EXPECT_EQ(fields[i], value.get<std::string>()) << header[i];
      }
    }
  }
  EXPECT_EQ(count, summary["enterprises"].size());
  // A business name with a comma stays one field.
  EXPECT_NE(run.out.find(",\"Brandt Cattle Co, Ltd\",31-12-2026,"), std::string::npos);
}

TEST_F(SummaryCli, AnUnreadableFileIsNamedAndLeftOut) {
  const std::string missing = testing::temporaryPath("no-such-farm.rbd");
  const std::string broken = testing::temporaryPath("broken.rbd");
  testing::writeFile(broken, "<COPDATASETS TYPE=\"COPDATA\"><DATASET NAME=");
  const std::string out = testing::temporaryPath("summary.csv");
  // Files that cannot be read come first and last so that both are reported around a good file,
  // and --out sends the CSV to a file so standard output must stay empty.
  const CliRun run = runCli({"summary", missing, prairie, broken, "--out", out});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  std::istringstream errors(run.err);
  std::string first, second, rest;
  std::getline(errors, first);
  std::getline(errors, second);
  // Reading up to a NUL collects everything left, which must be nothing: one line per bad file, in
  // argument order.
  std::getline(errors, rest, '\0');
  EXPECT_TRUE(first.starts_with("ranchbook-cli summary: ") && first.find(missing) != std::string::npos) << run.err;
  EXPECT_TRUE(second.starts_with("ranchbook-cli summary: ") && second.find(broken) != std::string::npos) << run.err;
  EXPECT_EQ(rest, "");
  // The readable farm is still summarised: its four enterprises.
  const std::string csv = testing::readFile(out);
  // Five newlines: the header plus four enterprise rows.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
  EXPECT_NE(csv.find("Prairie Rose Ranch"), std::string::npos);
}

TEST_F(SummaryCli, WritesAWorkbookAndAPrintedReport) {
  // An xlsx workbook is a zip archive starting with PK, and a PDF starts with %PDF.
  for (const auto& [format, magic] : {std::pair{"xlsx", "PK"}, {"pdf", "%PDF"}}) {
    const std::string out = testing::temporaryPath(std::string("summary.") + format);
    const CliRun run = runCli({"summary", bundled, prairie, "--format", format, "--out", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(testing::readFile(out).starts_with(magic)) << format;
  }
}

TEST_F(SummaryCli, WrongUsageIsExitOne) {
  // Each case is a usage error with exit 1 and the usage text: no file, an unknown format, an
  // option summary does not take, and pdf without --out, which succeeded above when given one.
  for (const Words& words : {Words{"summary"}, Words{"summary", prairie, "--format", "xml"},
                             Words{"summary", prairie, "--enterprise", "cowcalf1"},
                             Words{"summary", prairie, "--format", "pdf"}}) {
    const CliRun run = runCli(words);
    EXPECT_EQ(run.exitCode, 1) << words.back();
    EXPECT_NE(run.err.find("usage: ranchbook-cli summary FILE..."), std::string::npos) << run.err;
  }
}

TEST(WorkbookCli, WritesTheWorkbookOrSaysWhyNot) {
  const std::string bundled = std::string(RB_SOURCE_DIR) + "/data/ranchbook.rbd";
  const std::string out = testing::temporaryPath("willow-creek.xlsx");
  const CliRun written = runCli({"workbook", bundled, "--out", out});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_TRUE(testing::readFile(out).starts_with("PK"));

  // The workbook needs --out, so leaving it off is a usage error rather than output to the
  // terminal.
  const CliRun usage = runCli({"workbook", bundled});
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_NE(usage.err.find("usage: ranchbook-cli workbook FILE --out PATH.xlsx"), std::string::npos) << usage.err;

  const std::string broken = testing::temporaryPath("broken-farm.rbd");
  testing::writeFile(broken, "not a farm");
  const std::string notWritten = testing::temporaryPath("not-written.xlsx");
  // An unreadable farm exits 2 with a single error line that starts with the command and the path,
  // and the workbook file is never created.
  const CliRun failed = runCli({"workbook", broken, "--out", notWritten});
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_TRUE(failed.err.starts_with("ranchbook-cli workbook: " + broken)) << failed.err;
  EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1);
  EXPECT_FALSE(std::filesystem::exists(notWritten));
}

TEST_F(SummaryCli, GlanceChartsTheSummarysFiguresInEveryFormat) {
  const Json glance = jsonOf({"report", "glance", bundled});
  EXPECT_EQ(glance["report"], "glance");
  EXPECT_EQ(glance["yearEnd"], "Dec 31, 2026");
  EXPECT_EQ(glance["errorLog"].size(), 2u);
  const Json summary = jsonOf({"summary", bundled, "--format", "json"});
  // The glance report lists the same enterprises as the summary of the same file, in the same
  // order.
  ASSERT_EQ(glance["enterprises"].size(), summary["enterprises"].size());
  for (std::size_t i = 0; i < glance["enterprises"].size(); ++i) {
    const Json& charted = glance["enterprises"][i];
    const Json& row = summary["enterprises"][i];
    EXPECT_EQ(charted["enterprise"], row["enterprise"]);
    EXPECT_EQ(charted["units"], row["units"]);
    EXPECT_EQ(charted["returnToEquity"], row["return_to_equity"]);
    EXPECT_EQ(charted["valueOfProduction"], row["value_of_production"]);
    EXPECT_EQ(charted["totalProductionCosts"], row["total_production_costs"]);
    EXPECT_EQ(charted["capitalCosts"], row["capital_costs"]);
    // This check holds unpaid labour at or below variable costs for every charted enterprise.
    EXPECT_LE(charted["unpaidLabour"].get<double>(), charted["variableCosts"].get<double>());
  }

  for (const char* format : {"pdf", "png", "html", "xhtml", "rtf", "xlsx", "xls"}) {
    const std::string out = testing::temporaryPath(std::string("glance-out.") + format);
    const CliRun run = runCli({"report", "glance", bundled, "--format", format, "--out", out});
    EXPECT_EQ(run.exitCode, 0) << format << ": " << run.err;
    // Page-image and web formats write one file per page with a -N suffix, so page 1 is out-1.png,
    // while the other formats write exactly the --out path.
    const bool perPage = std::string(format) == "png" || std::string(format) == "html" ||
                         std::string(format) == "xhtml";
    EXPECT_TRUE(std::filesystem::exists(perPage ? out + "-1." + format : out)) << format;
  }
}

}  // namespace
}  // namespace rb
