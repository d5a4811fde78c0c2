#pragma once
// The JSON of `report glance`: the figures its charts show.
#include "cli/cli_support.h"

namespace rb::cli {

// From memGlance and the error log after the report's data step.
Json glanceJson(const Farm& farm);

}  // namespace rb::cli
