// The level source format: what a text says, what it may not say, and that
// compile, dump and compile again give the same file.
#include "cave/level_source.h"

#include <gtest/gtest.h>

#include "cave/level_set.h"
#include "cave/map_codes.h"
#include "cave_test.h"

namespace {

// The fixture file is compiled and then checked field by field, so an edit to that text has to be
// matched here. Maps are indexed column first, then row: map[7][5] is the eighth column of the
// sixth row, in a cave 9 wide and 7 high.
TEST(LevelSource, FixtureSaysWhatItShows) {
  std::unique_ptr<TLevelSet> set = SetFromSource(FixtureText("assorted.txt"));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->title, "Assorted Caves");
  EXPECT_EQ(set->creator, "Korvane");
  EXPECT_EQ(set->numLevels, 3);
  EXPECT_EQ(set->hiScores[1], 12000);
  EXPECT_EQ(set->hiNames[1], "Bo \"the digger\"");
  // Names are held as plain bytes: the accented letter is the single byte 0xe9, not a two-byte
  // UTF-8 sequence.
  EXPECT_EQ(set->hiNames[2], "Caf\xe9");
  EXPECT_EQ(set->hiFirst[0], 1);
  EXPECT_EQ(set->hiLast[0], 3);
  EXPECT_EQ(set->hiNames[3], "");

  const TLevel& first = set->levels[0];
  EXPECT_EQ(first.width, 9);
  EXPECT_EQ(first.height, 7);
  EXPECT_EQ(first.timeLimit, 120);
  EXPECT_EQ(first.gloopSpeed, 3);
  EXPECT_EQ(first.doorDelay, 10);
  EXPECT_EQ(first.monsterDelay, 4);
  EXPECT_EQ(first.difficulty, 2);
  EXPECT_EQ(first.version, 11);
  EXPECT_EQ(first.map[1][1], PLAYER);
  EXPECT_EQ(first.map[3][1], EARTH);
  EXPECT_EQ(first.map[2][2], BOULDER);
  EXPECT_EQ(first.map[1][4], SAFE_1);
  EXPECT_EQ(first.map[2][4], KEY_1);
  EXPECT_EQ(first.map[7][5], EXIT_CLOSED);
  EXPECT_EQ(first.numTrans, 1);
  // A record is two cells written as column, row, column, row, so index 0 is the first cell's
  // column and index 3 the second cell's row.
  EXPECT_EQ(first.trans[0][0], 3);
  EXPECT_EQ(first.trans[0][3], 1);
  EXPECT_EQ(first.numPads, 1);
  EXPECT_EQ(first.pads[0][2], 1);

  EXPECT_EQ(set->levels[1].map[5][1], EXIT_OPEN);  // key q
  EXPECT_EQ(set->levels[1].map[0][0], WALL_SET1);
  EXPECT_EQ(set->levels[1].gloopSpeed, 0);  // left out
  const TLevel& third = set->levels[2];
  EXPECT_EQ(third.width, 5);
  EXPECT_EQ(third.map[1][2], 63);
  EXPECT_EQ(third.map[3][2], MOVING_ROCK);
}

// Compile (the file image), dump (the text of the file read back), compile
// again: the same bytes.
void ExpectRoundTrip(const TLevelSet& set) {
  // A failed ASSERT returns from this helper alone, which is why it has to be void; the calling
  // test still runs its own later lines.
  const std::vector<uint8_t> compiled = set.ToBytes();
  ASSERT_FALSE(compiled.empty());
  std::string why;
  std::unique_ptr<TLevelSet> read = TLevelSet::FromBytes(compiled, &why);
  ASSERT_TRUE(read) << why;
  // The dump is made from the set that was read back, not from the one passed in, so a field that
  // FromBytes drops shows up as a difference in the bytes below.
  const std::string dumped = WriteLevelSource(*read);
  std::string error;
  std::unique_ptr<TLevelSet> again = ParseLevelSource(dumped, &error);
  ASSERT_TRUE(again) << error << "\n" << dumped;
  EXPECT_EQ(again->ToBytes(), compiled);
  // Equal bytes would still allow a second dump with other wording; this asks that dumping settles
  // on one text.
  EXPECT_EQ(WriteLevelSource(*again), dumped);
}

TEST(LevelSource, DumpCompilesBackToTheSameBytes) {
  InitObjectTables();
  std::unique_ptr<TLevelSet> set = SetFromSource(FixtureText("assorted.txt"));
  ASSERT_TRUE(set);
  ExpectRoundTrip(*set);
}

TEST(LevelSource, EveryCodeAndEveryByteOfAStringSurvive) {
  TLevelSet set;
  // The quote and the backslash have a meaning of their own inside quoted text, so the dump must
  // write them in a form the parser turns back into the same bytes.
  set.title = std::string("\x01 quote\" slash\\ \xff", 18);
  set.creator = "";
  set.hiNames[19] = "last";
  set.hiScores[19] = -7;
  TLevel level;
  level.width = 13;
  level.height = 13;
  // The codes 0 to 168 fill a 13 by 13 cave exactly, row by row: code 30 lands in column 30 % 13 =
  // 4, row 30 / 13 = 2. This also puts exactly one PLAYER and an exit in the cave, without which
  // the parser would refuse the dump.
  for (int code = 0; code < NUM_MAP_CODES; ++code) level.map[code % 13][code / 13] = code;
  level.numTrans = MAX_RECORDS;
  level.numPads = MAX_RECORDS;
  // The modulo keeps the cells within 0 to 12, because a record that points outside the cave is
  // refused when the dump is parsed.
  for (int r = 0; r < MAX_RECORDS; ++r) {
    level.trans[r][0] = r % 13;
    level.pads[r][3] = 12 - r % 13;
  }
  level.timeLimit = 65535;
  level.version = 65535;
  level.difficulty = 255;
  set.levels = {level, level};
  // The count is a field apart from the vector and has to be set by hand to its size.
  set.numLevels = 2;
  ExpectRoundTrip(set);
  // More codes than spare characters: the level goes out as numbers.
  EXPECT_NE(WriteLevelSource(set).find("codes\n0 1 2 3"), std::string::npos);
}

TEST(LevelSource, MistakesAreRefusedWithTheirLine) {
  // A complete level of one row; the empty line ends the map. Cases with a bad header line append
  // it so that the header is the one mistake in the text.
  const std::string level = "level\nmap\n@.E\n\nend\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "no levels"},
      {"title \"x\"\n", "line 1: no levels"},
      {"titel \"x\"\n" + level, "line 1: unknown statement 'titel'"},
      {"title x\n" + level, "line 1: expected title \"text\""},
      {"title \"" + std::string(32, 'a') + "\"\n" + level, "title longer than 31"},
      {"creator \"" + std::string(31, 'a') + "\"\n" + level, "creator longer than 30"},
      {"title \"bad \\q\"\n" + level, "line 1: expected title"},
      {"title \"open\n" + level, "line 1: expected title"},
      {"key ab 3\n" + level, "expected key <character> <code 0..168>"},
      {"key a 169\n" + level, "expected key"},
      {"score 1 2 \"x\"\n" + level, "expected score"},
      {"score 1 2 256 \"x\"\n" + level, "expected score"},
      {"score 1 1 1 \"" + std::string(32, 'n') + "\"\n" + level, "name longer than 31"},
      {"level\nmap\n@.E\n\n", "line 4: level without end"},
      {"level\ntime 1\nend\n", "line 3: level without a map"},
      {"level\nmap\n@.E\n.\n\nend\n", "line 4: row of another width"},
      {"# note\nlevel\nmap\n@?E\n\nend\n", "line 4: unknown map character '?'"},
      {"level\nmap\n@.E\n\nmap\n@.E\n\nend\n", "line 5: second map"},
      {"level\nmap\n\nend\n", "line 3: empty map"},
      {"level\nmap\n" + std::string(65, '.') + "\n\nend\n", "more than 64 columns"},
      {"level\ncodes\n104 0 300\n\nend\n", "expected codes 0..168"},
      {"level\ntime 70000\nmap\n@.E\n\nend\n", "line 2: expected time <0..65535>"},
      {"level\ndoors -1\nmap\n@.E\n\nend\n", "expected doors <0..255>"},
      {"level\nspeed 3\nmap\n@.E\n\nend\n", "unknown statement 'speed' in a level"},
      {"level\nmap\n@.E\n\ntransporter 1 2 3\nend\n", "line 5: expected transporter"},
      {"level\nmap\n@.E\n\ntransporter 0 0 3 0\nend\n",
       "line 6: transporter record 1 points outside the cave"},
      {"level\nmap\n@.E\n\npad 1 0 0 1\nend\n", "pad record 1 points outside the cave"},
      {"level\nmap\n@.@E\n\nend\n", "2 PLAYER cells instead of one"},
      {"level\nmap\n...E\n\nend\n", "0 PLAYER cells"},
      {"level\nmap\n@..\n\nend\n", "no exit"},
      {"level extra\n", "level takes nothing more"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseLevelSource(c.text, &error)) << c.text;
    // The expected text may be any part of the message, so a case can leave out the line number or
    // the tail.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\ngave: " << error;
  }
}

TEST(LevelSource, RecordAndScoreLimits) {
  std::string many = "level\nmap\n@.E\n\n";
  for (int i = 0; i < 65; ++i) many += "pad 1 0 2 0\n";
  many += "end\n";
  std::string error;
  EXPECT_FALSE(ParseLevelSource(many, &error));
  EXPECT_NE(error.find("line 69: more than 64 pad records"), std::string::npos) << error;

  std::string scores;
  for (int i = 0; i < 21; ++i) scores += "score 1 1 1 \"x\"\n";
  EXPECT_FALSE(ParseLevelSource(scores + "level\nmap\n@E\n\nend\n", &error));
  EXPECT_NE(error.find("line 21: more than 20 scores"), std::string::npos) << error;
}

TEST(LevelSource, KeysAddAndReplaceCharacters) {
  // The dot has a default meaning, which the first key replaces; the question mark has none, as
  // the unknown character case above shows, so the second key adds it.
  std::unique_ptr<TLevelSet> set = SetFromSource("key . 2\nkey ? 166\nlevel\nmap\n@.?E\n\nend\n");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->levels[0].map[1][0], EARTH);
  EXPECT_EQ(set->levels[0].map[2][0], MOVING_ROCK);
  // Map rows keep a leading '#', which is a wall, not a comment.
  set = SetFromSource("level\nmap\n#@E\n\nend\n");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->levels[0].map[0][0], WALL_SET0);
}

TEST(LevelSource, DefaultCharactersAreOnePerCode) {
  std::map<int, char> byCode;
  for (const auto& [character, code] : DefaultMapKeys()) {
    EXPECT_FALSE(byCode.count(code)) << code;
    byCode[code] = character;
    // The cast matters: passing a negative char to isgraph is undefined.
    EXPECT_TRUE(std::isgraph(static_cast<unsigned char>(character))) << code;
    EXPECT_NE(character, '"');
  }
  // A code without a character would be inserted here as a zero char, and so fail the comparison.
  EXPECT_EQ(byCode[PLAYER], '@');
  EXPECT_EQ(byCode[EXIT_CLOSED], 'E');
}

}  // namespace
