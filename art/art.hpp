#pragma once
// The course's placeholder artwork: one palette, three type sizes and the display objects that
// every screen and page draws with. It only builds display objects; screens add their logic.
//
// Sizes are in stage pixels and every object has its top-left corner at its origin, unless said
// otherwise. Looks that change with a state are clips of one frame per state (stateClip), resting
// on each: each frame's look is a timeline child of that frame only, named "look", so
// `gotoAndStop(n)` shows look n and nothing else.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/button.hpp"
#include "runtime/clip.hpp"
#include "runtime/shape.hpp"
#include "runtime/stage.hpp"
#include "runtime/text_field.hpp"

namespace art {

// ---- placing ------------------------------------------------------------------------------------

// `object` with its origin moved to (x, y), so that it is placed as it is made.
template <class T>
std::shared_ptr<T> at(std::shared_ptr<T> object, double x, double y) {
  object->x = x;
  object->y = y;
  return object;
}

// Where something `size` long starts so as to be centred in `within` (the stage's width unless
// said otherwise; pass rt::Stage::kHeight to centre a height).
constexpr double centred(double size, double within = rt::Stage::kWidth) {
  return (within - size) / 2;
}

// ---- state clips --------------------------------------------------------------------------------

using Look = std::function<std::shared_ptr<rt::DisplayObject>(int frame)>;

// A clip of `frames` frames whose frame f shows look(f) (its child "look"), and plays.
std::shared_ptr<rt::Clip> lookPerFrame(int frames, Look look);
// The same looks on each frame of a clip made elsewhere (a class of its own).
void placeLooks(rt::Clip& clip, Look look);
// The same clip resting on every frame: a state clip, moved between its states by gotoAndStop.
std::shared_ptr<rt::Clip> stateClip(int frames, Look look);

// ---- palette ------------------------------------------------------------------------------------

namespace color {
inline constexpr std::uint32_t background = 0xEEF3F8;  // behind every screen
inline constexpr std::uint32_t panel = 0xFFFFFF;       // cards and pop-ups
inline constexpr std::uint32_t line = 0xD8E0EA;        // borders, tracks, dividers
inline constexpr std::uint32_t ink = 0x2E3A4B;         // text
inline constexpr std::uint32_t muted = 0x7D8898;       // secondary text, things not in reach
inline constexpr std::uint32_t accent = 0x3B7DDD;      // what can be done now
inline constexpr std::uint32_t success = 0x3AA55D;
inline constexpr std::uint32_t warning = 0xEC7A3C;

// The module states, as their buttons show them.
inline constexpr std::uint32_t closed = 0xC3CBD5;
inline constexpr std::uint32_t waiting = 0x9CB7DD;
inline constexpr std::uint32_t available = accent;
inline constexpr std::uint32_t passedOpen = success;
inline constexpr std::uint32_t failed = warning;
inline constexpr std::uint32_t passed = 0x258A4C;
}  // namespace color

// ---- type ---------------------------------------------------------------------------------------

namespace type {
inline const rt::TextFormat title{.font = "DejaVu Sans", .size = 22, .color = color::ink, .bold = true};
inline const rt::TextFormat body{.font = "DejaVu Sans", .size = 15, .color = color::ink};
inline const rt::TextFormat small{.font = "DejaVu Sans", .size = 12, .color = color::muted};
}  // namespace type

using Align = rt::TextFormat::Align;

// Dynamic, not selectable text in a box of w x h, wrapped at the box's width. `align` replaces
// the format's own.
std::shared_ptr<rt::TextField> text(std::string content, rt::TextFormat format, double w, double h,
                                    Align align = Align::Left);
// `format` at the largest size, its own or one of the smaller type sizes above, at which
// `content` wrapped at the width w fits the height h (with some room to spare: the widths are
// reckoned generously); the smallest type size if none does.
rt::TextFormat fitting(const std::string& content, rt::TextFormat format, double w, double h);

// ---- buttons ------------------------------------------------------------------------------------

enum class ButtonStyle { Primary, Secondary };

// A rounded push button with its caption. Its looks are children named "up", "over" and "down";
// show it disabled with setEnabled().
std::shared_ptr<rt::Button> button(std::string caption, double w, double h,
                                   ButtonStyle style = ButtonStyle::Primary);
// Disabled: greyed, takes no pointer input and stays so whatever the pointer does.
void setEnabled(rt::Button& button, bool enabled);

// ---- cards and indicators -----------------------------------------------------------------------

// A rounded white card with a soft shadow; content goes on top of it as further children.
std::shared_ptr<rt::Container> panel(double w, double h);

// A card centred on the stage with a title, a wrapped message and a row of buttons at its foot,
// left to right as given, the first one primary. Children: "title", "message", "button1", ...
std::shared_ptr<rt::Container> popup(std::string title, std::string message,
                                     const std::vector<std::string>& buttons, double w = 440,
                                     double h = 210);

// A small rounded label strip; its text is the child "label". `ticked`: a white tick at its
// right end, the text beside it.
std::shared_ptr<rt::Container> caption(std::string label, double w,
                                       std::uint32_t fill = color::accent, bool ticked = false);

// A dark veil over the whole stage, behind a pop-up; `alpha` says how dark.
std::shared_ptr<rt::Container> veil(double alpha);
// An invisible w x h box that takes the pointer: the hit area of a clip whose looks change.
std::shared_ptr<rt::Container> hitArea(double w, double h);
// The shell's background: the whole stage, with a faint band along the top.
std::shared_ptr<rt::Container> shellBackground();
// An arrow 26 x 28 pointing right, `nudge` pixels right of its origin.
std::shared_ptr<rt::Shape> pointingArrow(double nudge);

// A ring of dots that turns while the clip plays (12 frames); `size` is its diameter.
std::shared_ptr<rt::Clip> busyIndicator(double size = 44);

// A bar filled to `fraction` (0..1, clamped).
std::shared_ptr<rt::Container> progressBar(double fraction, double w, double h = 14);

// A page's round mark with its number: frame 1 not visited, frame 2 visited.
std::shared_ptr<rt::Clip> pageMark(int number, double size = 30);

// ---- unit menu ----------------------------------------------------------------------------------

// A module's state, numbered as the frames of its button.
enum class ModuleState {
  Closed = 1,      // locked
  Waiting = 2,     // open, not yet available
  Available = 3,   // can be taken now
  PassedOpen = 4,  // approved, can be taken again
  Failed = 5,      // taken, not approved
  Passed = 6,      // taken and approved
};
std::uint32_t stateColor(ModuleState state);

// One state's look of a module button: a tile with a sign in a round badge and its caption.
std::shared_ptr<rt::Container> moduleTile(ModuleState state, const std::string& caption, double w,
                                          double h);
// The module button of the unit menu: frame n shows moduleTile(ModuleState(n), caption, w, h).
std::shared_ptr<rt::Clip> moduleButton(std::string caption, double w = 150, double h = 120);

// ---- rewards and people -------------------------------------------------------------------------

inline constexpr int kMedalLevels = 5;  // 0: none earned; 1 bronze, 2 silver, 3 gold, 4 the highest

// A medal of `level` (clamped to 0..4) in a size x size box.
std::shared_ptr<rt::Container> medal(int level, double size = 64);
// The medal of every level: frame n shows medal(n - 1, size).
std::shared_ptr<rt::Clip> medalClip(double size = 64);

inline constexpr int kAvatars = 40;

// Avatar `index` (1..40; any other index gives avatar 1), a round picture of `size` across;
// ringed, with the accent ring of the one under the pointer.
std::shared_ptr<rt::Container> avatar(int index, double size = 64);
std::shared_ptr<rt::Container> ringedAvatar(int index, double size = 64);

// ---- lesson pages -------------------------------------------------------------------------------

enum class Narrator { Boy, Girl };
inline constexpr double kNarratorAspect = 1.3;  // a narrator's height over its width

// A half-body narrator of the lesson pages in a size x (size * kNarratorAspect) box. Frames:
// 1 silent, 2 speaking (mouth open, speech waves beside the head), 3 waving, 4 thinking.
std::shared_ptr<rt::Clip> narrator(Narrator who, double size = 150);

// A page's round numbered button in the page bar, size across.
std::shared_ptr<rt::Button> pageButton(int page, double size = 34);
// Whether a page was recorded: frame 1 not yet (a faint ring), frame 2 recorded (a green check).
std::shared_ptr<rt::Clip> visitedMark(double size = 12);

enum class Icon { Pause, Play, Menu };  // Menu: back to the unit menu
// A round button with the icon's symbol, size across.
std::shared_ptr<rt::Button> iconButton(Icon icon, double size = 40);

// Feedback on an answer, drawn in a w x h box: a burst of praise with a star and confetti, or
// a gentle warm card asking to try again, each with `text` as its caption.
std::shared_ptr<rt::Container> praise(std::string text, double w, double h);
std::shared_ptr<rt::Container> tryAgain(std::string text, double w, double h);

// The card of a lesson's presentation page: the lesson's number in a badge, the title and the
// subtitle (children "title" and "subtitle"), and shapes in the lesson's own colour.
std::shared_ptr<rt::Container> slide(std::string title, std::string subtitle, int lesson,
                                     double w = 980, double h = 400);
// The strip naming the page ("Lesson 3 · Page 1"), as wide as its text needs.
std::shared_ptr<rt::Container> pageCaption(std::string text);

}  // namespace art
