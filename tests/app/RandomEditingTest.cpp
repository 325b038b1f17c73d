/*
 * Plays seeded random edits against the application and reports a seed that breaks an invariant
 * together with a shrunk list of its events. The seeds come from the environment or a built-in
 * default and are cut down to the share of this process. RunSeed then plays each one and fills the
 * event list that the shrinking and the report work on. A second test generates one seed twice and
 * compares the lists, because a seed number is enough to repeat a failure only if it fixes the
 * events.
 */
#include "tests/app/EditGenerator.h"
#include "tests/app/EditReplay.h"
#include "tests/app/EditSession.h"

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// "7", "1-200" or "3,9,12-15"; the environment sets them for a soak.
std::vector<uint64_t> ParseSeeds(const std::string& Text) {
  std::vector<uint64_t> Seeds;
  size_t At = 0;
  while (At < Text.size()) {
    size_t End = Text.find(',', At);
    if (End == std::string::npos)
      End = Text.size();
    const std::string Item = Text.substr(At, End - At);
    const size_t Dash = Item.find('-');
    // Without a dash, find gives npos and substr takes the whole item, so "7" gives First = Last =
    // 7. An item that holds no number, such as the middle one of "1,,2", makes stoull throw.
    const uint64_t First = std::stoull(Item.substr(0, Dash));
    const uint64_t Last = Dash == std::string::npos ? First : std::stoull(Item.substr(Dash + 1));
    for (uint64_t Seed = First; Seed <= Last; ++Seed)
      Seeds.push_back(Seed);
    // After the last item End is the length of the text, so this steps past it and ends the loop.
    At = End + 1;
  }
  return Seeds;
}

std::string Setting(const char* Name, const char* Default) {
  const QByteArray Value = qgetenv(Name);
  return Value.isEmpty() ? std::string(Default) : Value.toStdString();
}

// "k/n": the k-th of n processes that share the seeds takes every n-th seed.
std::vector<uint64_t> ShareOf(const std::vector<uint64_t>& Seeds, const std::string& Shard) {
  const size_t Slash = Shard.find('/');
  const size_t Job = std::stoul(Shard.substr(0, Slash));
  // An n of 0 is raised to 1, since a step of 0 in the loop below would not end.
  const size_t Jobs =
      Slash == std::string::npos ? 1 : std::max<size_t>(std::stoul(Shard.substr(Slash + 1)), 1);
  std::vector<uint64_t> Share;
  // k counts from 0: "1/3" with the seeds 1 to 7 takes the indices 1 and 4, which are the seeds 2
  // and 5.
  for (size_t I = Job; I < Seeds.size(); I += Jobs)
    Share.push_back(Seeds[I]);
  return Share;
}

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The budget of a plain test run; a sanitizer build is many times slower and
// plays less.
#if defined(__SANITIZE_ADDRESS__)
#define ZADU_EDIT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZADU_EDIT_SANITIZED 1
#endif
#endif
#if defined(ZADU_EDIT_SANITIZED)
constexpr const char* DefaultSeeds = "1-2";
constexpr const char* DefaultEvents = "150";
#else
constexpr const char* DefaultSeeds = "1-3";
constexpr const char* DefaultEvents = "250";
#endif

TEST(RandomEditing, EverySeedKeepsEveryInvariant) {
  const std::vector<uint64_t> Seeds = ShareOf(ParseSeeds(Setting("ZADU_EDIT_SEEDS", DefaultSeeds)),
                                              Setting("ZADU_EDIT_SHARD", "0/1"));
  const int32_t Count = std::stoi(Setting("ZADU_EDIT_EVENTS", DefaultEvents));
  const int32_t FileCheckEvery = std::stoi(Setting("ZADU_EDIT_FILE_CHECK_EVERY", "1"));
  const auto Start = std::chrono::steady_clock::now();
  int64_t Played = 0;
  for (uint64_t Seed : Seeds) {
    TEditEvents Events;
    const REditFailure Failure = RunSeed(Seed, Count, Events, FileCheckEvery);
    Played += static_cast<int64_t>(Events.size());
    std::fprintf(stderr, "seed %llu: %zu events, %s, %lld events in %.1f s so far\n",
                 static_cast<unsigned long long>(Seed), Events.size(),
                 Failure.Failed() ? "FAILED" : "kept every invariant",
                 static_cast<long long>(Played), SecondsSince(Start));
    if (Failure.Failed()) {
      // ADD_FAILURE does not leave the test, so the seeds after a failed one are still played.
      const TEditEvents Shrunk = Shrink(Events, Failure.Check());
      ADD_FAILURE() << FailureReport(Seed, Failure, Shrunk);
    }
  }
  std::fprintf(stderr, "random editing: %zu seeds, %lld events, %.1f s\n", Seeds.size(),
               static_cast<long long>(Played), SecondsSince(Start));
}

TEST(RandomEditing, ASeedGivesTheSameEventsAgain) {
  auto Generate = [] {
    TEditSession Session;
    TEditGenerator Generator(42);
    TEditEvents Events;
    for (int I = 0; I < 60; ++I) {
      // The generator looks at the form as the earlier events left it, so each event has to be
      // applied before the next is generated.
      Events.push_back(Generator.Next(Session.Form()));
      Session.Apply(Events.back());
    }
    return Events;
  };
  EXPECT_EQ(Generate(), Generate());
}

} // namespace
