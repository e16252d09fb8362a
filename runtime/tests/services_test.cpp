/*
 * Checks the services content uses to reach the application and the stage. AppServices vets an
 * address before handing it to its backend, and a recording backend shows what got through.
 * StageSettings holds quality, full screen and cursor and calls `changed` when one takes a new
 * value. It also keeps an ordered list of resize listeners, identified by owner and key together,
 * which may be edited even while it is being notified.
 */
#include "runtime/services.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

TEST(AppServices, OpensAbsoluteWebAddressesOnly) {
  // The scheme is matched without regard to case. A port, a user part and a bracketed IPv6 host
  // are all allowed.
  const char* accepted[] = {
      "https://plataforma.example.org/curso/index.php?id=12&user=a%20b",
      "http://127.0.0.1:8080/",
      "HTTPS://Example.org",
      "https://alumno@host.example/path#part",
      "http://[::1]:9000/x",
  };
  const char* refused[] = {
      "",
      "/relative/path?x=1",
      "pagina.html",
      "//host.example/path",
      "javascript:alert(1)",
      "javascript:alert('http://x')",
      "file:///etc/passwd",
      "ftp://host.example/",
      "mailto:alumno@example.org",
      "data:text/html,<b>hi</b>",
      "https://",
      "https:///path",
      "http://:80/",
      "http://[]/",
      "https://host.example/a b",
      "https://host.example/\nsecond line",
      "https://host.example/\x7F",
      " https://host.example/",
  };
  RecordingAppBackend backend;
  AppServices app(backend);
  using Opened = AppServices::Opened;
  for (const char* url : accepted) EXPECT_EQ(app.openUrl(url), Opened::Yes) << url;
  for (const char* url : refused) EXPECT_EQ(app.openUrl(url), Opened::Refused) << url;
  // The backend got the accepted addresses unaltered and in order, and none of the refused ones.
  EXPECT_EQ(backend.opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
  // An address that is fine, on a machine where no browser starts: said so, nothing recorded.
  backend.noBrowser = true;
  EXPECT_EQ(app.openUrl(accepted[0]), Opened::NoBrowser);
  EXPECT_EQ(backend.opened.size(), std::size(accepted));
  EXPECT_FALSE(backend.exited);
  app.exit();
  EXPECT_TRUE(backend.exited);
}

TEST(StageSettings, ChangedIsCalledOnlyWhenAValueChanges) {
  StageSettings s;
  int changes = 0;
  s.changed = [&] { ++changes; };
  EXPECT_EQ(s.quality(), RenderQuality::High);
  EXPECT_FALSE(s.fullScreen());
  EXPECT_EQ(s.cursor(), Cursor::Auto);
  // These repeat the defaults checked above, so `changed` must stay silent.
  s.setQuality(RenderQuality::High);
  s.setFullScreen(false);
  s.setCursor(Cursor::Auto);
  EXPECT_EQ(changes, 0);
  s.setQuality(RenderQuality::Low);
  s.setFullScreen(true);
  s.setFullScreen(false);
  s.setCursor(Cursor::Hand);
  // One call each for quality, full screen on, full screen off and cursor. Going back to the
  // earlier full screen value still counts, since each call is compared with the current value.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(s.quality(), RenderQuality::Low);
  EXPECT_EQ(s.cursor(), Cursor::Hand);
}

class ResizeTest : public ::testing::Test {
 protected:
  // The returned listener writes to this fixture's `log`, so it must not be called after the
  // fixture is gone.
  std::function<void(int, int)> note(std::string who) {
    return [this, who](int w, int h) {
      log.push_back(who + " " + std::to_string(w) + "x" + std::to_string(h));
    };
  }
  StageSettings s;
  std::vector<std::string> log;
};

TEST_F(ResizeTest, ListenersRunInOrderOncePerOwnerAndKey) {
  // Owners 1 and 2 use the same key without clashing. Only the third call matches an existing
  // pair, so it takes over the first slot and "a again" is still notified before "b".
  s.onResize(1, "layout", note("a"));
  s.onResize(2, "layout", note("b"));
  s.onResize(1, "layout", note("a again"));  // replaces, keeps its place
  s.onResize(1, "other", note("c"));
  s.notifyResize(1280, 720);
  EXPECT_EQ(log, (std::vector<std::string>{"a again 1280x720", "b 1280x720", "c 1280x720"}));
}

TEST_F(ResizeTest, OffAndReleaseRemoveListeners) {
  s.onResize(1, "x", note("1x"));
  s.onResize(1, "y", note("1y"));
  s.onResize(2, "x", note("2x"));
  s.offResize(1, "x");
  s.offResize(3, "x");  // unknown: nothing happens
  s.notifyResize(10, 20);
  // Owner 1 still has "y" at this point, so the second notification reaches owner 2 alone.
  s.releaseOwner(1);
  s.notifyResize(30, 40);
  EXPECT_EQ(log, (std::vector<std::string>{"1y 10x20", "2x 10x20", "2x 30x40"}));
}

TEST_F(ResizeTest, ListenersMayChangeTheListWhileNotified) {
  // The first listener removes itself, drops one whose turn has not come and adds another, all
  // during the round. The dropped one must be skipped in that same round, while the added one
  // waits for the next.
  s.onResize(1, "remover", [&](int, int) {
    log.push_back("remover");
    s.offResize(1, "remover");
    s.releaseOwner(2);
    s.onResize(3, "added", note("added"));
  });
  s.onResize(2, "removed", note("removed"));
  s.onResize(4, "stays", note("stays"));
  s.notifyResize(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "stays 1x1"}));
  // Cleared so that the second round stands alone: it has neither "remover" nor "removed", and
  // "added" comes last because it joined last.
  log.clear();
  s.notifyResize(2, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"stays 2x2", "added 2x2"}));
}

}  // namespace
}  // namespace rt
