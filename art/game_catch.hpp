#pragma once
// The artwork of the two timed catch games: the cow catcher's sky, landscape, UFO, cows and
// portal, the pixie catcher's night, hands, pixies and jar, and the screens they share. Unless
// said otherwise a piece is centred on its origin; clips of looks are stopped on frame 1.
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.hpp"
#include "runtime/text_field.hpp"

namespace art::catcher {

// ---- shared ---------------------------------------------------------------------------------

// A hidden area of w x h with its top-left corner at its origin (play areas, catch areas).
std::shared_ptr<rt::Clip> area(double w, double h);
// The same, centred on its origin.
std::shared_ptr<rt::Clip> centredArea(double w, double h);

// The start screen, kCardW x kCardH with its top-left corner at its origin: a card with the
// title, the lines below it and the call to play.
inline constexpr double kCardW = 520, kCardH = 300;
std::shared_ptr<rt::Clip> startScreen(const std::string& title, const std::vector<std::string>& lines);
// The ready-go animation of `frames` frames: "Ready?" before `goFrame`, "Go!" from it on.
std::shared_ptr<rt::Clip> readyGo(int frames, int goFrame);
// The game-over screen's look, kCardW x kCardH with its top-left corner at its origin: its title
// and caption, the score text "totalScore_txt" and the call to go on "hint" (hidden until the
// screen takes a click).
std::shared_ptr<rt::Container> gameOverCard(const std::string& caption);
// The render-quality toggle, kit-sized, in the kit's round look: frame q shows quality q (1 low,
// 2 medium, 3 high) as that many lit bars.
std::shared_ptr<rt::Clip> qualityToggle();

// ---- the cow catcher ------------------------------------------------------------------------

inline constexpr double kSkyW = 1300;        // the sky layer, drawn above its origin
inline constexpr double kLandscapeW = 1600;  // the landscape and the details layer
inline constexpr double kPortalX = 800;      // where the portal stands in the details layer
inline constexpr int kCloudLooks = 4;
inline constexpr int kBeamFrames = 8;

// The sky, kSkyW wide and h high, above its origin (the horizon).
std::shared_ptr<rt::Container> daySky(double h);
// The ground, kLandscapeW wide, its hills above the origin (the bottom-left corner): one filled
// polygon, so that the point tests meet its outline.
std::shared_ptr<rt::Container> landscape();
// The details layer: the portal standing on the hill at kPortalX, its hidden area "hitArea_mc",
// and the sign with the seconds left "timeLeft_txt", its top kSignY above the origin. Its origin
// lies on the ground's.
inline constexpr double kSignY = -410;
std::shared_ptr<rt::Container> details();
// A cloud of look k (1 to kCloudLooks), centred.
std::shared_ptr<rt::Container> cloudLook(int k);
// The UFO: its body, the beam clip "beam_mc" (frame k shows k / kBeamFrames of the beam) and the
// hidden catch area "hitArea_mc" below it.
std::shared_ptr<rt::Clip> ufo();
// A cow facing right, its origin between its feet, in each of its looks.
enum class CowLook { Move, Stop, Panic, Caught, Portal };
std::shared_ptr<rt::Container> cow(CowLook look);
std::shared_ptr<rt::Container> cowIcon();
// The number of cows delivered, beside their icons: a pill kCowScoreW x kCowScoreH from its
// origin on the middle of its left edge, its text "txt".
inline constexpr double kCowScoreW = 56, kCowScoreH = 36;
std::shared_ptr<rt::Container> cowScore();
std::shared_ptr<rt::Container> sparkle();
// The glow where the beam meets the ground, and a small mark.
std::shared_ptr<rt::Container> beamSpot();
std::shared_ptr<rt::Container> mark();

// ---- the pixie catcher ----------------------------------------------------------------------

inline constexpr int kHandFrames = 16;
inline constexpr int kSkyFrames = 60;
inline constexpr int kOrbFrames = 20;

// The night sky at `share` (0 at the start of play, 1 at its end), 980 x 500 from its origin.
std::shared_ptr<rt::Container> nightSky(double share);
std::shared_ptr<rt::Container> moon();
// Background layer k (0 far hills, 1 trees, 2 near grass), 980 wide, drawn from y 0 to 500.
std::shared_ptr<rt::Container> backLayer(int k);
// The hands at `closed` (0 open, 1 shut): the left and the right hand apart.
std::shared_ptr<rt::Container> leftHand(double closed);
std::shared_ptr<rt::Container> rightHand(double closed);
// The sparkle around the hands at frame f of the hand clip's 120 frames.
std::shared_ptr<rt::Container> handGlow(int f);
std::shared_ptr<rt::Container> pixie();
std::shared_ptr<rt::Container> glitter();
// An orb at frame f of its kOrbFrames.
std::shared_ptr<rt::Container> orbLook(int f);
// The jar's back and front glass and its glow when a pixie goes in; the jar's body is centred
// on its origin.
inline constexpr double kJarW = 110, kJarH = 140;
std::shared_ptr<rt::Container> jarBack();
std::shared_ptr<rt::Container> jarFront();
std::shared_ptr<rt::Container> jarGlow();
// The score badge behind the score text, kBadgeW x kBadgeH from its origin, saying "Points" in
// its left part, and that text, to stand kBadgeTextX right of the badge's origin.
inline constexpr double kBadgeW = 150, kBadgeH = 44, kBadgeTextX = 78;
std::shared_ptr<rt::Container> scoreBadge();
std::shared_ptr<rt::TextField> scoreText();

}  // namespace art::catcher
