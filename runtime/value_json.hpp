#pragma once
// Values to and from JSON, for the store files and the test driver; content never needs it.
#include <nlohmann/json.hpp>

#include "runtime/value.hpp"

namespace rt {

nlohmann::json toJson(const Value& value);
Value fromJson(const nlohmann::json& json);

}  // namespace rt
