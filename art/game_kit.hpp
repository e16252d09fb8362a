#pragma once
// The pieces that the arcade games of page 7 share: the exit-game button, the banner, the round
// toggles and the message clip with its start and result screens. Each game draws its own
// play field and pieces in a file of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/art.hpp"

namespace art::kit {

inline constexpr double kToggle = 44;  // the round toggles' size

// "Exit game", 130 x 40.
std::shared_ptr<rt::Button> exitGameButton();

// The banner: a dark rounded strip centred on its origin (so that it can grow from its middle),
// with its text field "txt".
std::shared_ptr<rt::Clip> banner();

// Round toggles, kToggle across, their frames the states: the sound toggle (1 on, 2 off), the
// pause toggle (1 running, 2 paused), the full-screen toggle and the back button (one frame).
std::shared_ptr<rt::Clip> soundToggle();
std::shared_ptr<rt::Clip> pauseToggle();
std::shared_ptr<rt::Clip> screenToggle();
std::shared_ptr<rt::Clip> backButton();

struct MessageScreens {
  std::string title;                       // the start screen's title
  std::vector<std::string> howToPlay;      // its lines below the title
  std::string startButton = "btn_start";   // the start button's instance name
  int resultFrames = 2;                    // the result screen spans frames 2 to this one
  std::string textsClip;                   // the clip in `score_mc` holding the result fields;
                                           // empty: the fields lie on the message clip itself
  // A line below the results ("" for none). On a result screen that plays on, "{s}" in it
  // stands for the whole seconds left until its last frame, which shows `resultHintEnd`.
  std::string resultHint, resultHintEnd;
  std::string homeButton;                  // the result screen's button back to the start
                                           // screen, in the start button's place ("" for none)
  std::string homeCaption;                 // its caption
  // Further buttons of the start screen, left and right of the start button ("" for none).
  std::string settingsButton, exitButton;
  // A screen on the frame after the result screen (the settings), if any: it places its parts on
  // the clip on that frame.
  std::function<void(rt::Clip& clip, int frame)> extraScreen;
};
// The message clip, 520 x 300 with its top-left corner at its origin. Frame 1: the start screen
// with the start button (a clip with its face "bg_mc" and its caption "txt"); frames 2 to
// `resultFrames`: the result screen with the fields "txt_score" and "txt_max_score" (inside
// "score_mc.<textsClip>" when a texts clip is named) and the home button when one is named.
std::shared_ptr<rt::Clip> messageClip(const MessageScreens& screens);
inline constexpr double kMessageW = 520, kMessageH = 300;

// A result field of the message clip shows `html` on one line, at a smaller size where the
// line would not fit at the result size.
void setResultLine(rt::TextField& field, const std::string& html);

// A screen of the message clip: a dark card kMessageW x kMessageH with its title.
std::shared_ptr<rt::Container> screenCard(const std::string& title);
// A screen's button `w` wide, named `name`: a face "bg_mc" and its caption "txt" (which takes no
// pointer), at the foot of the card, `dx` right of its middle.
std::shared_ptr<rt::Clip> screenButton(const std::string& name, const std::string& caption,
                                       double dx = 0, double w = 180);

}  // namespace art::kit
