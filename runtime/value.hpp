#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rt {

// A plain value as content keeps it: null, a truth value, a whole number, a number, a text, a
// list or a map of texts to values. Local stores hold these, and objects show them to the test
// driver, keeping the type they were given (a number stays a number, a text a text).
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::map<std::string, Value, std::less<>>;

  Value() = default;  // null
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  Value(T n) : v_(static_cast<std::int64_t>(n)) {}
  template <class T>
    requires std::is_floating_point_v<T>
  Value(T d) : v_(static_cast<double>(d)) {}
  // A watched property of a display object, as its value.
  template <class W>
    requires requires { typename W::watched_type; }
  Value(const W& watched) : Value(static_cast<const typename W::watched_type&>(watched)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(List l) : v_(std::move(l)) {}
  Value(Map m) : v_(std::move(m)) {}
  template <class T>
  Value(const std::vector<T>& items) : v_(List(items.begin(), items.end())) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isNumber() const { return isInt() || std::holds_alternative<double>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isList() const { return std::holds_alternative<List>(v_); }
  bool isMap() const { return std::holds_alternative<Map>(v_); }

  // Readers with a fallback for a value of another type.
  bool asBool(bool otherwise = false) const { return isBool() ? std::get<bool>(v_) : otherwise; }
  std::int64_t asInt(std::int64_t otherwise = 0) const;  // a number, truncated
  double asNumber(double otherwise = 0) const;
  std::string asString(std::string otherwise = {}) const;
  const List& asList() const;  // empty unless a list
  const Map& asMap() const;    // empty unless a map

  // Same type and contents; a whole number and a number compare by value.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> v_;
};

}  // namespace rt
