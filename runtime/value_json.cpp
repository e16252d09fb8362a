/*
 * Two recursive walks copy a value tree into a JSON tree and back, choosing by the type held at
 * each node.
 */
#include "runtime/value_json.hpp"

namespace rt {

nlohmann::json toJson(const Value& v) {
  if (v.isBool()) return v.asBool();
  // Must come before the isNumber() test, which is also true for whole numbers: 5 would otherwise
  // become 5.0.
  if (v.isInt()) return v.asInt();
  if (v.isNumber()) return v.asNumber();
  if (v.isString()) return v.asString();
  if (v.isList()) {
    // Made an array up front, so that an empty list gives [] and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const Value& item : v.asList()) out.push_back(toJson(item));
    return out;
  }
  if (v.isMap()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, item] : v.asMap()) out[key] = toJson(item);
    return out;
  }
  return nullptr;
}

Value fromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean: return j.get<bool>();
    case nlohmann::json::value_t::number_integer: return j.get<std::int64_t>();
    // The parser stores non-negative whole numbers as unsigned, so a plain 5 arrives here and
    // becomes an int64; 2^63 no longer fits and becomes a double, which loses low digits of larger
    // numbers.
    case nlohmann::json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
      return static_cast<double>(u);
    }
    case nlohmann::json::value_t::number_float: return j.get<double>();
    case nlohmann::json::value_t::string: return j.get<std::string>();
    case nlohmann::json::value_t::array: {
      Value::List out;
      for (const auto& item : j) out.push_back(fromJson(item));
      return out;
    }
    case nlohmann::json::value_t::object: {
      Value::Map out;
      for (const auto& [key, item] : j.items()) out.emplace(key, fromJson(item));
      return out;
    }
    // Null, and also binary or discarded JSON, which have no counterpart in Value.
    default: return nullptr;
  }
}

}  // namespace rt
