/*
 * Turns the seeded Random of a run into its key stream and into the junk bytes that damage writes.
 * KeyStream draws each key through RandomKey, which picks a group by the weights of the program's
 * kind and then a key within it; now and then a whole word from kWords goes in instead. All
 * choices come from the one Random handed in, so the number and order of draws decide what a seed
 * stands for: a draw added or moved changes what follows it.
 */
#include "fuzz/fuzz_keys.h"

#include <array>

namespace qvt::fuzz {
namespace {

// The order is that of the columns in kWeights, and kGroups at the end is their count. A new group
// needs a column in each row and a case in RandomKey, else it falls to the odd keys.
enum KeyGroup {
  kDigits,
  kLetters,
  kAnswers,
  kEnterKey,
  kEscKey,
  kFunction,
  kArrows,
  kPages,
  kEditing,
  kPunctuation,
  kOdd,
  kGroups
};

// Weights of the key groups for each kind of program.
constexpr std::array<std::array<int, kGroups>, 4> kWeights = {{
    // digits letters answers enter esc F arrows pages editing punct odd
    {10, 8, 6, 20, 3, 8, 20, 5, 4, 4, 2},   // menus
    {30, 8, 6, 18, 2, 10, 8, 6, 6, 6, 2},   // entry masks
    {5, 10, 4, 15, 3, 8, 20, 15, 6, 3, 2},  // viewers and lists
    {10, 8, 6, 20, 3, 8, 20, 5, 4, 4, 2},   // line tools
}};

// A key of the stream; without `confirming`, never S or s, the one answer that confirms a save.
Key RandomKey(Random& random, KeyKind kind, bool confirming) {
  // The kind's numeric value is the row, so the rows must keep the order of KeyKind.
  const auto& weights = kWeights[static_cast<int>(kind)];
  int total = 0;
  for (const int w : weights) total += w;
  // The menu row adds up to 90. A pick of 20 loses 10 for digits and 8 for letters; the 2 left is
  // below 6, so an answer key is drawn.
  int pick = static_cast<int>(random.Below(total));
  int group = 0;
  while (pick >= weights[group]) pick -= weights[group++];
  const auto allowed = [confirming](Key key) { return confirming || (key != "S" && key != "s"); };
  // A refused S or s is drawn again within the same group, so the weights hold; each group has
  // other keys, so the loop ends.
  for (;;) {
    Key key;
    switch (group) {
      case kDigits:
        key = Key(1, static_cast<char>('0' + random.Below(10)));
        break;
      case kLetters:
        key = Key(1, static_cast<char>((random.OneIn(2) ? 'A' : 'a') + random.Below(26)));
        break;
      case kAnswers:
        key = Key(1, "SNsn"[random.Below(4)]);
        break;
      case kEnterKey:
        key = key::kEnter;
        break;
      case kEscKey:
        key = key::kEsc;
        break;
      case kFunction:
        key = FunctionKey(1 + static_cast<int>(random.Below(10)));
        break;
      case kArrows: {
        const std::array<Key, 4> arrows = {key::kUp, key::kDown, key::kLeft, key::kRight};
        key = arrows[random.Below(4)];
        break;
      }
      case kPages:
        key = random.OneIn(2) ? key::kPageUp : key::kPageDown;
        break;
      case kEditing: {
        const std::array<Key, 7> editing = {key::kHome,     key::kEnd, key::kInsert,
                                            key::kDelete,   key::kTab, ExtendedKey(scan::kShiftTab),
                                            key::kBackspace};
        key = editing[random.Below(editing.size())];
        break;
      }
      case kPunctuation:
        key = Key(1, " ,.-/"[random.Below(5)]);
        break;
      default: {
        // The whole array is built before one entry is chosen, so both random entries use up a
        // draw even when another key wins.
        const std::array<Key, 8> odd = {FunctionKey(11),
                                        FunctionKey(12),
                                        ExtendedKey(scan::kCtrlHome),
                                        ExtendedKey(scan::kCtrlEnd),
                                        ExtendedKey(scan::kCtrlPageUp),
                                        ExtendedKey(scan::kCtrlPageDown),
                                        ExtendedKey(static_cast<int>(random.Below(256))),
                                        Key(1, static_cast<char>(1 + random.Below(255)))};
        key = odd[random.Below(odd.size())];
        break;
      }
    }
    if (allowed(key)) return key;
  }
}

// What a planner types whole now and then: the sample plans' codes, their plot numbers (plot
// 1 001 0 of plan 001_1, 2 030 0 of plan 002_1), an empty plan, a year.
constexpr std::array<std::string_view, 14> kWords = {"001",  "1",     "002",   "003",  "0011",
                                                     "0021", "001_1", "002_1", "1001", "10010",
                                                     "2030", "20300", "1030",  "2026"};

}  // namespace

std::vector<StreamKey> KeyStream(Random& random, KeyKind kind, bool confirming, int count) {
  std::vector<StreamKey> keys;
  while (static_cast<int>(keys.size()) < count) {
    if (random.OneIn(25)) {
      for (const char c : kWords[random.Below(kWords.size())]) keys.push_back({Key(1, c), false});
      continue;
    }
    keys.push_back({RandomKey(random, kind, confirming), random.OneIn(30)});
  }
  // A word can overshoot: 398 keys and "001_1" make 403, cut back to a count of 400.
  keys.resize(count);
  return keys;
}

char RandomByte(Random& random) {
  // The limits are cumulative: 45 is past the blanks' 40 and below 50, so it gives a sign.
  const std::uint64_t pick = random.Below(100);
  if (pick < 30) return static_cast<char>('0' + random.Below(10));
  if (pick < 40) return ' ';
  if (pick < 50) return ",.-+/*_"[random.Below(7)];
  if (pick < 60) return '\0';
  if (pick < 65) return '\xff';
  if (pick < 70) return "\r\n\x1a"[random.Below(3)];
  return static_cast<char>(random.Below(256));
}

std::string RandomBytes(Random& random, std::size_t count) {
  std::string bytes(count, ' ');
  for (char& c : bytes) c = RandomByte(random);
  return bytes;
}

}  // namespace qvt::fuzz
