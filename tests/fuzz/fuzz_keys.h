// The keys of the random runs: a seeded source of numbers, the streams of keys weighted toward
// what each kind of program reads, and the console that hands them over as a person would.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"

namespace qvt::fuzz {

// The numbers of one run: the same program and seed give the same numbers.
class Random {
 public:
  Random(std::string_view program, std::uint64_t seed) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the program name
    for (const char c : program) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                      static_cast<std::uint32_t>(h), static_cast<std::uint32_t>(h >> 32)};
    engine_.seed(seq);
  }
  std::uint64_t Next() { return engine_(); }
  // 0 <= result < n
  std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : engine_() % n; }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }

 private:
  std::mt19937_64 engine_;
};

// What kind of keys a program mostly reads.
enum class KeyKind { kMenu, kEntry, kViewer, kLine };

struct StreamKey {
  Key key;
  bool ahead;  // typed during a long run, before the program waits
};

// `count` keys for a program of the kind; without `confirming`, never S or s, the one answer
// that confirms a save. Now and then a whole word that a planner types (a plan code, a plot).
std::vector<StreamKey> KeyStream(Random& random, KeyKind kind, bool confirming, int count);

// Bytes that damage writes: digits, blanks and signs that fields hold, and any byte at all.
char RandomByte(Random& random);
std::string RandomBytes(Random& random, std::size_t count);

// The console of a run: a key is handed over at a wait, or to polls that go on without one;
// a wait after the last key ends the run (ScriptExhausted). Its clock is virtual.
// A person types while a long run polls: after this many polls without a key, the next key of
// the stream is there for the polls too.
inline constexpr int kPollsBeforeTyping = 50;
// After the stream has run out, a program that only polls has had its chance.
inline constexpr int kPollsAfterEnd = 100000;

class FuzzConsole : public Console {
 public:
  FuzzConsole(int adapter_code, std::vector<StreamKey> keys)
      : modes_(ModesOfAdapter(adapter_code)), keys_(std::move(keys)) {}

  int KeysRead() const { return static_cast<int>(next_); }

  void Show(const Display&) override {}
  Key ReadKey(double timeout_seconds) override {
    if (timeout_seconds < 0) {
      polls_ = 0;
      if (next_ >= keys_.size()) throw ScriptExhausted("(fuzz key stream)");
      clock_ += 0.05;
      return keys_[next_++].key;
    }
    if (Ready()) {
      polls_ = 0;
      clock_ += 0.05;
      return keys_[next_++].key;
    }
    clock_ += timeout_seconds;
    return "";
  }
  Key PeekKey() override { return Ready() ? keys_[next_].key : Key(); }
  bool WaitForKey(double timeout_seconds) override {
    if (Ready()) return true;
    clock_ += timeout_seconds < 0 ? 0 : timeout_seconds;
    return false;
  }
  void Tone(int, double) override {}
  double Clock() override {
    while (clock_ >= 86400) clock_ -= 86400;
    return clock_;
  }
  AdapterModes Modes() const override { return modes_; }
  MouseState Mouse() override { return {}; }
  void SetMouseVisible(bool) override {}
  bool RunShell(const std::string&, std::string_view) override { return true; }

 private:
  bool Ready() {
    ++polls_;
    if (next_ >= keys_.size()) {
      if (polls_ > kPollsAfterEnd) throw ScriptExhausted("(fuzz key stream, polled out)");
      return false;
    }
    return keys_[next_].ahead || polls_ > kPollsBeforeTyping;
  }

  AdapterModes modes_;
  std::vector<StreamKey> keys_;
  std::size_t next_ = 0;
  long polls_ = 0;
  double clock_ = 10 * 3600.0;
};

}  // namespace qvt::fuzz
