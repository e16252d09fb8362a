/*
 * Readers check which type the variant holds and return the caller's fallback, or an empty
 * container, on a mismatch.
 */
#include "runtime/value.hpp"

namespace rt {

std::int64_t Value::asInt(std::int64_t otherwise) const {
  if (isInt()) return std::get<std::int64_t>(v_);
  // The cast is undefined outside the int64 range, so 1e19 or NaN, which fails both comparisons,
  // gives the fallback; -2.7 gives -2.
  if (const double* d = std::get_if<double>(&v_))
    if (*d > -9.2e18 && *d < 9.2e18) return static_cast<std::int64_t>(*d);
  return otherwise;
}

double Value::asNumber(double otherwise) const {
  if (isInt()) return static_cast<double>(std::get<std::int64_t>(v_));
  if (const double* d = std::get_if<double>(&v_)) return *d;
  return otherwise;
}

std::string Value::asString(std::string otherwise) const {
  return isString() ? std::get<std::string>(v_) : otherwise;
}

const Value::List& Value::asList() const {
  // Static, because the returned reference must outlive the call.
  static const List none;
  return isList() ? std::get<List>(v_) : none;
}

const Value::Map& Value::asMap() const {
  static const Map none;
  return isMap() ? std::get<Map>(v_) : none;
}

bool Value::operator==(const Value& other) const {
  if (isNumber() && other.isNumber()) {
    // As doubles, 2^53 and 2^53 + 1 would compare equal.
    if (isInt() && other.isInt()) return asInt() == other.asInt();
    return asNumber() == other.asNumber();
  }
  return v_ == other.v_;
}

}  // namespace rt
