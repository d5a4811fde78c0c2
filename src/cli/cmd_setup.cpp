// add-enterprise, add-crops, rollover, rename and details: the farm's
// structural and descriptive changes, run through the same core operations as
// the window's wizards and windows.
#include <filesystem>
#include <limits>
#include <optional>
#include <regex>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "files/farm_file_writer.h"
#include "model/text_util.h"
#include "setup/add_enterprise.h"
#include "setup/farm_details.h"
#include "setup/rename.h"
#include "setup/rollover.h"

namespace rb::cli {

namespace {

// Matches case-insensitively against the trimmed id. The pointer points into rows, so it is valid
// only while that vector lives.
const EnterpriseRow* findEnterprise(const std::vector<EnterpriseRow>& rows, const std::string& id) {
  for (const EnterpriseRow& row : rows)
    if (equalsNoCase(row.id, trimmed(id))) return &row;
  return nullptr;
}

// Why the wizard would not offer the kind, for the refusal message.
std::string kindRefusal(const Farm& farm, int kind) {
  // Aftermath has its own message. For any other kind, the count is taken from the master table.
  if (kind == kAftermath) return "a farm has one aftermath enterprise and no other can be added";
  return format("the farm already has %d %s enterprises", CountOfKind(farm.master(), kindName(kind)), kindName(kind));
}

}  // namespace

int runAddEnterprise(const Words& words) {
  const Arguments args = parseArguments(words, {"--crop"});
  requirePositional(args, 4, 4);
  const std::string& file = args.positional[0];
  const std::string& out = args.positional[1];
  const std::string kind = lowerCase(args.positional[2]);
  const std::string& label = args.positional[3];
  // KindOf gives 0 for an unknown word. The comparison with kindName(code) also refuses every
  // spelling but the kind's own lower-case name.
  const int code = KindOf(kind);
  if (code == 0 || kind != kindName(code))
    throw UsageError("unknown kind \"" + args.positional[2] +
                     "\" (cowcalf, feeders, forage, pasture, grain, straw or other)");
  const std::vector<std::string> crops = args.optionAll("--crop");
  // --crop is checked against the kind before the farm is read.
  if (!crops.empty() && !isCropKindCode(code)) throw UsageError("--crop is only for forage, grain and straw enterprises");
  if (crops.size() > static_cast<std::size_t>(kMaxCrops)) throw UsageError("at most nine --crop names");

  Farm farm;
  loadFarm(farm, file);
  try {
    bool offered = false;
    // The kind must be among those the add wizard would offer this farm; otherwise the refusal
    // says why.
    for (const SetupChoice& choice : kindsOfferedForNewEnterprise(farm)) offered = offered || choice.value == kind;
    if (!offered) throw Error(std::string(kMustSelectEnterprise) + " (" + kindRefusal(farm, code) + ")");
    saveNewEnterprise(farm, kind, label, crops);
  } catch (const Error& error) {
    throw Error(format("%s: cannot add the %s enterprise \"%s\": %s", file.c_str(), kind.c_str(), label.c_str(),
                       error.what()));
  }
  SaveFarmFile(farm, out);
  return 0;
}

int runAddCrops(const Words& words) {
  const Arguments args = parseArguments(words, {});
  // FILE, OUT and ENTERPRISE, then between one and kMaxCrops crop names.
  requirePositional(args, 4, 4 + kMaxCrops);
  const std::string& file = args.positional[0];
  const std::string& out = args.positional[1];
  const std::string& id = args.positional[2];
  const std::vector<std::string> names(args.positional.begin() + 3, args.positional.end());

  Farm farm;
  loadFarm(farm, file);
  // rows is kept in a local so the pointer findEnterprise returns stays valid through the try
  // block.
  const std::vector<EnterpriseRow> rows = farm.enterprises();
  const EnterpriseRow* enterprise = findEnterprise(rows, id);
  try {
    if (!enterprise) throw Error(format("the farm has no enterprise \"%s\"", id.c_str()));
    const std::string named = format("%s (%s)", enterprise->id.c_str(), enterprise->label.c_str());
    if (!IsCropKind(enterprise->id))
      throw Error(format("%s: %s is not a forage, grain or straw enterprise", kMustSelectEnterprise, named.c_str()));
    // This refuses only an enterprise already at kMaxCrops crops; the new names are handed to
    // saveAddedCrops as given.
    if (static_cast<int>(enterprise->crops.size()) >= kMaxCrops)
      throw Error(format("%s: %s already has nine crops", kMustSelectEnterprise, named.c_str()));
    saveAddedCrops(farm, enterprise->id, names);
  } catch (const Error& error) {
    throw Error(format("%s: cannot add crops to %s: %s", file.c_str(), id.c_str(), error.what()));
  }
  SaveFarmFile(farm, out);
  return 0;
}

namespace {

// The whole string must match: one or two digits each for day and month, then four for the year.
// The regex is compiled once. A well-formed but impossible date gives nullopt.
std::optional<CalendarDate> dateOf(const std::string& text) {
  static const std::regex form(R"((\d{1,2})-(\d{1,2})-(\d{4}))");
  std::smatch parts;
  if (std::regex_match(text, parts, form)) {
    // The groups are reordered: group 3 is the year, group 2 the month and group 1 the day.
    const CalendarDate date{std::stoi(parts[3]), std::stoi(parts[2]), std::stoi(parts[1])};
    if (isValidDate(date.year, date.month, date.day)) return date;
  }
  return std::nullopt;
}

CalendarDate yearEndArgument(const std::string& text) {
  if (const std::optional<CalendarDate> date = dateOf(text)) return *date;
  throw UsageError("--year-end \"" + text + "\" is not a date DD-MM-YYYY");
}

std::pair<std::string, int> cropArgument(const std::string& text) {
  // The last colon splits, so an ID may itself hold colons. "grain:2" gives {"grain", 2}, while
  // ":2" (empty ID) and "grain:0" are refused.
  const std::size_t colon = text.rfind(':');
  if (colon != std::string::npos && colon > 0) {
    if (auto k = parseInteger(text.substr(colon + 1)); k && *k >= 1) return {text.substr(0, colon), *k};
  }
  throw UsageError("--drop-crop \"" + text + "\" is not ID:K (K the crop's number, from 1)");
}

// Words are comma-separated, trimmed and case-insensitive. " Revenues,buildings," sets revenues
// and buildings.
RolloverKeeps keepArgument(const std::string& list) {
  RolloverKeeps keeps;
  std::size_t start = 0;
  // The <= bound also visits the empty piece after a trailing comma, which is skipped like any
  // empty word. An empty list sets nothing.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string word = lowerCase(trimmed(list.substr(start, end - start)));
    if (word == "revenues")
      keeps.revenues = true;
    else if (word == "expenses")
      keeps.expenses = true;
    else if (word == "machinery")
      keeps.machinery = true;
    else if (word == "buildings")
      keeps.buildings = true;
    else if (!word.empty())
      throw UsageError("--keep takes revenues, expenses, machinery and buildings, not \"" + word + "\"");
    start = end + 1;
  }
  return keeps;
}

// equivalent fails for an OUT that does not exist yet, so the weakly canonical forms are compared
// too. That catches another spelling of the same path, such as a "./" prefix. If both calls fail,
// they return empty paths, which compare equal, and the command refuses.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

}  // namespace

int runRollover(const Words& words) {
  const Arguments args = parseArguments(words, {"--year-end", "--drop", "--drop-crop", "--keep"});
  requirePositional(args, 2, 2);
  const std::string& file = args.positional[0];
  const std::string& out = args.positional[1];
  RolloverRequest request;
  if (args.has("--year-end")) request.yearEnd = yearEndArgument(args.option("--year-end"));
  request.dropEnterprises = args.optionAll("--drop");
  for (const std::string& crop : args.optionAll("--drop-crop")) request.dropCrops.push_back(cropArgument(crop));
  // Each --keep adds to the flags already set, so repeated options are OR'd together.
  for (const std::string& keep : args.optionAll("--keep")) {
    const RolloverKeeps more = keepArgument(keep);
    request.keeps.revenues |= more.revenues;
    request.keeps.expenses |= more.expenses;
    request.keeps.machinery |= more.machinery;
    request.keeps.buildings |= more.buildings;
  }
  // Both checks run before loading, so a bad OUT fails at once and FILE is never overwritten by
  // the rolled-over farm.
  if (sameFile(file, out)) throw UsageError("OUT must be a new file: last year's farm file stays as it was");
  if (!isAcceptedRolloverPath(out)) throw Error(out + ": " + kRolloverNotSaved);

  Farm farm;
  loadFarm(farm, file);
  try {
    // The name is qualified because, inside rb::cli, the unqualified name finds this command
    // function and hides the core operation.
    rb::runRollover(farm, request);
  } catch (const Error& error) {
    throw Error(format("%s: cannot roll the farm over: %s", file.c_str(), error.what()));
  }
  SaveFarmFile(farm, out);
  return 0;
}

namespace {

// ID=LABEL renames an enterprise, ID:K=CROP its crop K.
void addRenaming(RenameRequest& request, const std::string& word) {
  // The first '=' splits, so a label may contain '='. The target's last ':' marks a crop:
  // "grain:2=Barley" renames crop 2 of grain, and "cowcalf=Herd" renames the enterprise.
  const std::size_t equals = word.find('=');
  if (equals == std::string::npos || equals == 0)
    throw UsageError("\"" + word + "\" is neither ID=LABEL nor ID:K=CROP");
  const std::string target = word.substr(0, equals);
  const std::string name = word.substr(equals + 1);
  const std::size_t colon = target.rfind(':');
  if (colon == std::string::npos) {
    request.labels.push_back({target, name});
    return;
  }
  const std::optional<std::int32_t> k = parseInteger(target.substr(colon + 1));
  if (colon == 0 || !k || *k < 1)
    throw UsageError("\"" + word + "\": the crop is ID:K=CROP, K its number from 1");
  request.crops.push_back({target.substr(0, colon), *k, name});
}

}  // namespace

int runRename(const Words& words) {
  const Arguments args = parseArguments(words, {});
  // Any number of renamings is accepted, including none.
  requirePositional(args, 2, std::numeric_limits<std::size_t>::max());
  const std::string& file = args.positional[0];
  const std::string& out = args.positional[1];
  RenameRequest request;
  for (auto word = args.positional.begin() + 2; word != args.positional.end(); ++word) addRenaming(request, *word);

  Farm farm;
  loadFarm(farm, file);
  try {
    renameEnterprises(farm, request);
  } catch (const Error& error) {
    throw Error(format("%s: cannot rename: %s", file.c_str(), error.what()));
  }
  SaveFarmFile(farm, out);
  return 0;
}

namespace {

// The options of `details` and the farm-information columns they set.
const std::pair<const char*, const char*> kDetailOptions[] = {
    {"--name", "Name"},         {"--address1", "Address1"}, {"--address2", "Address2"},
    {"--province", "province"}, {"--postalcode", "postalcode"}, {"--business", "business"},
    {"--phone", "phone"},       {"--fax", "fax"},           {"--email", "email"},
    {"--notes", "notes"}};

}  // namespace

int runDetails(const Words& words) {
  std::vector<std::string> valued = {"--year-end"};
  // Every details option takes a value, so the parser's list is built from the same table that
  // maps options to columns.
  for (const auto& [option, column] : kDetailOptions) valued.push_back(option);
  const Arguments args = parseArguments(words, valued);
  requirePositional(args, 2, 2);
  const std::string& file = args.positional[0];
  const std::string& out = args.positional[1];
  FarmDetailsChange change;
  for (const auto& [option, column] : kDetailOptions)
    for (const std::string& text : args.optionAll(option)) change.texts.push_back({column, text});
  if (args.has("--year-end")) {
    const std::string text = args.option("--year-end");
    change.yearEnd = dateOf(text);
    // This is thrown as Error, not UsageError, so main reports it with exit code 2 and no usage
    // line.
    if (!change.yearEnd) throw Error(format("%s: --year-end \"%s\" is not a date DD-MM-YYYY", file.c_str(), text.c_str()));
  }

  Farm farm;
  loadFarm(farm, file);
  try {
    changeFarmDetails(farm, change);
  } catch (const Error& error) {
    throw Error(format("%s: cannot change the farm details: %s", file.c_str(), error.what()));
  }
  SaveFarmFile(farm, out);
  return 0;
}

}  // namespace rb::cli
