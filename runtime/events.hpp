#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace rt {

class DisplayObject;

enum class EventType {
  Click,     // press and release on the same object
  Press,
  Release,
  Move,      // pointer moved anywhere over the stage
  RollOver,  // the pointer entered the object (not bubbled)
  RollOut,   // the pointer left the object (not bubbled)
  KeyDown,
  KeyUp,
  Frame,     // once per tick, after the timelines advanced and before their scripts run
  Change,    // an input text field's text changed by typing
};

// Key codes: letters and digits use their upper-case ASCII code; the rest follow.
namespace key {
inline constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Escape = 27,
                     Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
                     Up = 38, Right = 39, Down = 40, Delete = 46;
int fromName(const std::string& name);  // "LEFT", "space", "a", "ENTER", "65"; -1 if unknown
}  // namespace key

struct Event {
  EventType type;
  DisplayObject* target = nullptr;         // where the event happened
  DisplayObject* currentTarget = nullptr;  // whose handler runs now
  double stageX = 0, stageY = 0;           // pointer position in stage space
  int keyCode = 0;
  bool repeat = false;                     // a key held down
};

using Handler = std::function<void(Event&)>;

}  // namespace rt
