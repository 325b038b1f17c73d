/*
 * Pins down DeliverShowingErrors: an exception, even one not derived from std::exception, becomes
 * one shown message and a false answer, while a handler that returns has its own answer passed on
 * without a message.
 */
#include "app/Application.h"

#include "platform/Errors.h"
#include "tests/common/TestServices.h"

#include <gtest/gtest.h>

#include <new>

TEST(ApplicationTest, AnErrorLeavingAnEventHandlerIsShownAndTheEventGoesUnhandled) {
  struct TCase {
    std::function<bool()> Handler;
    std::string Shown;
  };
  const TCase Cases[] = {
      {[]() -> bool { throw EInvalidGraphic("Picture too large: 70000 x 70000"); },
       "Picture too large: 70000 x 70000"},
      {[]() -> bool { throw std::bad_alloc(); }, std::bad_alloc().what()},
      {[]() -> bool { throw 42; }, "An unknown error stopped the last command."},
  };
  for (const TCase& Case : Cases) {
    // A new recorder for each case keeps an earlier message out of the exact comparison below.
    TMessageRecorder Messages;
    EXPECT_FALSE(DeliverShowingErrors(Case.Handler));
    EXPECT_EQ(Messages.Messages, std::vector<std::string>{Case.Shown});
  }
}

TEST(ApplicationTest, AHandlerThatReturnsIsAnsweredAsItAnswers) {
  TMessageRecorder Messages;
  EXPECT_TRUE(DeliverShowingErrors([] { return true; }));
  EXPECT_FALSE(DeliverShowingErrors([] { return false; }));
  EXPECT_TRUE(Messages.Messages.empty());
}
