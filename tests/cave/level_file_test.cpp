// Level-set files: the byte layout, the scrambler, saving and loading, and
// the refusal of files that cannot be trusted.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "cave/random.h"
#include "cave_test.h"
#include "platform/files.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "support/headless.h"

namespace {

// One level of 5 x 3 cells without transporter or pad records, so its part of the file is 12 bytes
// of level header and 15 of map.
const char* const smallSet = R"(title "Test Caves"
creator "Tester"
level
time 100
version 7
map
#####
#@.E#
#####

end
)";

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The file image with its scrambled region in the clear, and back.
std::vector<uint8_t> Unscrambled(std::vector<uint8_t> bytes) {
  // Encode undoes itself when run again with the same level count. That count lies before the
  // scrambled region, so it can be read from the image in either state.
  plat::TBank bank;
  bank.Bytes() = std::move(bytes);
  Encode(bank, bank.PeekByte(NUM_LEVELS_OFFSET), int(bank.Size()));
  return std::move(bank.Bytes());
}
// The count is taken from the image as it stands. A case that has altered the count is therefore
// scrambled with the altered value, the same one the reader will find and unscramble with.
std::vector<uint8_t> Scrambled(std::vector<uint8_t> plain) {
  return Unscrambled(std::move(plain));
}

// Sets the size alone and places no player or exit, so these levels serve for looking at written
// bytes, not for reading a set back.
TLevel Level(int width, int height) {
  TLevel level;
  level.width = width;
  level.height = height;
  return level;
}

// The count is kept apart from the vector, and the two must agree when the set is written.
TLevelSet SetOf(std::vector<TLevel> levels) {
  TLevelSet set;
  set.levels = std::move(levels);
  set.numLevels = int(set.levels.size());
  return set;
}

class LevelFile : public TCaveTest {};

TEST_F(LevelFile, OneCellSetIsHeaderScoresAndOneShortRecord) {
  TLevelSet set = SetOf({Level(1, 1)});
  // 78 bytes up to the score table, 20 entries of 38 bytes, 12 of level header and 1 cell: 78 +
  // 760 + 12 + 1 = 851.
  EXPECT_EQ(set.ToBytes().size(), 851u);
}

TEST_F(LevelFile, HeaderTitleCreatorAndCountStayPlain) {
  std::unique_ptr<TLevelSet> set = SetFromSource(smallSet);
  const std::vector<uint8_t> bytes = set->ToBytes();
  ASSERT_EQ(bytes.size(), size_t(LEVELS_OFFSET + 12 + 15));
  // Read without unscrambling: 14 bytes of header, the title from 14, the creator from 46 and the
  // level count at 77. The strings are built up to their first zero byte.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 14), "[qmth_levfile]");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[14])), "Test Caves");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[46])), "Tester");
  EXPECT_EQ(bytes[77], 1);
}

TEST_F(LevelFile, MapBytesRunRowByRow) {
  TLevel level = Level(3, 2);
  // The map is indexed by column first in memory but stored by rows. Numbering the cells row by
  // row from 50 makes a correct file count straight up from 50 to 55, while a swapped order would
  // not.
  int code = 50;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) level.map[x][y] = code++;
  level.timeLimit = 0x1234;
  level.version = 0xBEEF;
  level.gloopSpeed = 9;
  const std::vector<uint8_t> plain = Unscrambled(SetOf({level}).ToBytes());
  const size_t head = LEVELS_OFFSET;
  EXPECT_EQ(plain[head], 3);
  EXPECT_EQ(plain[head + 1], 2);
  // Two-byte values are stored low byte first, so 0x1234 becomes 0x34, 0x12.
  EXPECT_EQ(plain[head + 2], 0x34);
  EXPECT_EQ(plain[head + 3], 0x12);
  EXPECT_EQ(plain[head + 6], 9);
  EXPECT_EQ(plain[head + 10], 0xEF);
  EXPECT_EQ(plain[head + 11], 0xBE);
  // (0,0), (1,0), (2,0), (0,1), (1,1), (2,1)
  for (int i = 0; i < 6; ++i) EXPECT_EQ(plain[head + 12 + i], 50 + i) << i;
}

TEST_F(LevelFile, RecordsFollowTheMapAndTheNextLevelFollowsThem) {
  TLevel first = Level(2, 2);
  // Each value set here marks one byte of the records. A record takes 4 bytes: value 3 of the
  // second transporter is byte 4 + 3 = 7, and value 2 of the pad, after two transporters, is byte
  // 8 + 2 = 10.
  first.numTrans = 2;
  first.trans[0][0] = 1;
  first.trans[1][3] = 1;
  first.numPads = 1;
  first.pads[0][2] = 1;
  const TLevel second = Level(1, 1);
  const std::vector<uint8_t> plain = Unscrambled(SetOf({first, second}).ToBytes());
  const size_t records = LEVELS_OFFSET + 12 + 4;
  EXPECT_EQ(plain[records + 0], 1);   // transporter 1 source x
  EXPECT_EQ(plain[records + 7], 1);   // transporter 2 destination y
  EXPECT_EQ(plain[records + 10], 1);  // pad target x
  // Two transporters and one pad take 3 x 4 = 12 bytes, and the next level starts right behind
  // them with its width and height.
  const size_t next = records + 12;
  EXPECT_EQ(plain[next], 1);
  EXPECT_EQ(plain[next + 1], 1);
  EXPECT_EQ(plain.size(), next + 13);
}

TEST_F(LevelFile, HighScoreEntriesSitAtTheirOffsets) {
  std::unique_ptr<TLevelSet> set = SetFromSource(smallSet);
  // A negative score shows the sign carried through all four bytes: -2 is stored as FE FF FF FF.
  set->hiScores[0] = -2;
  set->hiFirst[0] = 3;
  set->hiLast[0] = 200;
  set->hiNames[0] = "Anna";
  // An entry takes 38 bytes: 4 of score, 1 each for the first and last level, and 32 of name. The
  // last entry therefore starts at 78 + 38 x 19 = 800 and ends at 838, where the levels begin.
  set->hiScores[19] = 0x01020304;
  const std::vector<uint8_t> plain = Unscrambled(set->ToBytes());
  EXPECT_EQ(plain[78], 0xFE);
  EXPECT_EQ(plain[81], 0xFF);
  EXPECT_EQ(plain[82], 3);
  EXPECT_EQ(plain[83], 200);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&plain[84])), "Anna");
  EXPECT_EQ(plain[78 + 38 * 19], 0x04);
  EXPECT_EQ(plain[78 + 38 * 19 + 3], 0x01);
}

TEST_F(LevelFile, EncodeTwiceIsTheIdentityAndLeavesThePlainPartAlone) {
  plat::TBank bank(3000);
  for (size_t i = 0; i < bank.Size(); ++i) bank.PokeByte(i, int(i * 7 % 256));
  const std::vector<uint8_t> original = bank.Bytes();
  // The level count takes part in the scrambling, so both passes of a round must be given the same
  // one.
  for (int levels : {1, 2, 255}) {
    Encode(bank, levels, int(bank.Size()));
    EXPECT_NE(bank.Bytes(), original) << levels;
    EXPECT_TRUE(
        std::equal(original.begin(), original.begin() + HISCORE_OFFSET, bank.Bytes().begin()));
    Encode(bank, levels, int(bank.Size()));
    EXPECT_EQ(bank.Bytes(), original) << levels;
  }
  // The end offset is exclusive.
  Encode(bank, 1, 100);
  EXPECT_TRUE(std::equal(original.begin() + 100, original.end(), bank.Bytes().begin() + 100));
}

TEST_F(LevelFile, SaveThenLoadGivesTheSameSetAndBytes) {
  levelSet = SetFromSource(FixtureText("assorted.txt"));
  ASSERT_TRUE(levelSet);
  levelSet->filename = "Assorted";
  // A set built from source is not yet marked as saved, so this first save has to be forced. The
  // loaded copy is marked, and Save(0) is enough for it further down.
  ASSERT_EQ(levelSet->Save(1), 1);
  const std::vector<uint8_t> written = ReadFile(pathLevels + "Assorted.QMTH");
  std::unique_ptr<TLevelSet> loaded = TLevelSet::Load("Assorted");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->filename, "Assorted");
  EXPECT_EQ(loaded->saved, 1);
  EXPECT_EQ(loaded->numLevels, levelSet->numLevels);
  EXPECT_EQ(loaded->title, levelSet->title);
  EXPECT_EQ(loaded->hiNames[1], levelSet->hiNames[1]);
  EXPECT_EQ(loaded->levels[1].trans[0][2], levelSet->levels[1].trans[0][2]);
  EXPECT_EQ(WriteLevelSource(*loaded), WriteLevelSource(*levelSet));
  ASSERT_EQ(loaded->Save(0), 1);
  EXPECT_EQ(ReadFile(pathLevels + "Assorted.QMTH"), written);
  // Replace-by-rename leaves nothing else in the folder.
  EXPECT_EQ(plat::ReadDir(pathLevels).size(), 1u);
}

TEST_F(LevelFile, StringsAreCutToTheirFields) {
  std::unique_ptr<TLevelSet> set = SetFromSource(smallSet);
  set->filename = "Strings";
  // The rows hold strings that just fit, are one character too long, are far too long, and are
  // empty. A 32-byte field keeps 31 characters and the 31-byte creator field keeps 30, as the
  // writer leaves room for a closing zero.
  const struct {
    std::string title, creator, name;
    size_t titleKept, creatorKept, nameKept;
  } cases[] = {
      {std::string(31, 't'), std::string(30, 'c'), std::string(31, 'n'), 31, 30, 31},
      {std::string(32, 't'), std::string(31, 'c'), std::string(32, 'n'), 31, 30, 31},
      {std::string(200, 't'), std::string(90, 'c'), std::string(45, 'n'), 31, 30, 31},
      {"", "", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    set->title = c.title;
    set->creator = c.creator;
    // The last entry's name ends where the first level begins, so a name written past its field
    // would damage the level header and the load would show it.
    set->hiNames[19] = c.name;
    ASSERT_EQ(set->Save(1), 1);
    std::unique_ptr<TLevelSet> loaded = TLevelSet::Load("Strings");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->title, c.title.substr(0, c.titleKept));
    EXPECT_EQ(loaded->creator, c.creator.substr(0, c.creatorKept));
    EXPECT_EQ(loaded->hiNames[19], c.name.substr(0, c.nameKept));
    // The creator field is followed by the level count and then this score. A creator of 90
    // characters written uncut would run over both.
    EXPECT_EQ(loaded->hiScores[0], 0);
  }
}

TEST_F(LevelFile, PeekAndPokeStayInsideTheirBounds) {
  plat::TBank bank(10);
  for (int i = 0; i < 10; ++i) bank.PokeByte(i, 'a' + i);
  // The last argument is an end offset, not a length: bytes 2, 3 and 4 are read.
  EXPECT_EQ(PeekString(bank, 2, 5), "cde");
  EXPECT_EQ(PeekString(bank, 7, 0), "hij");  // stops at the end of the bank
  // The field is bytes 1 to 3. X and Y fill the first two and a zero takes the third, which is why
  // reading from 0 stops after "aXY" and the 'e' at 4 remains.
  PokeString(bank, 1, "XYZW", 3);
  EXPECT_EQ(PeekString(bank, 0, 0), "aXY");
  EXPECT_EQ(bank.PeekByte(4), 'e');  // nothing past the field
}

TEST_F(LevelFile, ShippedSetsComeFromTheDataFolderUnderTheirOwnNames) {
  std::unique_ptr<TLevelSet> set = SetFromSource(smallSet);
  WriteFile(pathLevelsBackup + "Trainers/Demo.QMTH", set->ToBytes());
  set->title = "Lessons";
  WriteFile(pathLevelsBackup + "Trainers/Tutorial.QMTH", set->ToBytes());
  // A decoy in the user's folder under the reserved name. It carries the title "Lessons", so
  // finding "Test Caves" below proves that the shipped file was the one loaded.
  WriteFile(pathLevels + "<DEMO>.QMTH", set->ToBytes());
  std::unique_ptr<TLevelSet> demo = TLevelSet::Load("<DEMO>");
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->filename, "<DEMO>");
  EXPECT_EQ(demo->title, "Test Caves");
  std::unique_ptr<TLevelSet> tutorial = TLevelSet::Load("<TUTS>");
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->title, "Lessons");
  EXPECT_FALSE(TLevelSet::Load("<demo>"));  // letter case counts
}

TEST_F(LevelFile, SaveNeedsASavedSetOrForce) {
  std::unique_ptr<TLevelSet> set = SetFromSource(smallSet);
  set->filename = "Fresh";
  EXPECT_EQ(set->Save(0), 0);
  EXPECT_EQ(plat::FileType(pathLevels + "Fresh.QMTH"), plat::FILETYPE_NONE);
  EXPECT_EQ(set->Save(1), 1);
  // A forced save marks the set as saved, and from then on Save(0) writes it too.
  EXPECT_EQ(set->saved, 1);
  EXPECT_EQ(set->Save(0), 1);
  // A name that would lead out of the levels folder is never written.
  set->filename = "../Escaped";
  EXPECT_EQ(set->Save(1), 0);
  EXPECT_EQ(plat::FileType(folder.Path() + "Escaped.QMTH"), plat::FILETYPE_NONE);
}

TEST_F(LevelFile, LoadAndSaveLeaveTheGeneratorSeededFromTheClock) {
  // The clock is fixed at a known value, and the first number that follows from that seed is
  // worked out beforehand. Drawing the same number after a save or a load shows that the generator
  // was seeded from the clock and not used since.
  plat::THeadlessBackend& backend = plat::InstallHeadless();
  backend.now = 987654;
  SeedRand(1);
  const uint32_t afterOne = Rand32();
  SeedRand(987654);
  const uint32_t fromClock = Rand32();

  std::unique_ptr<TLevelSet> set = SetFromSource(smallSet);
  set->filename = "Clock";
  ASSERT_EQ(set->Save(1), 1);
  EXPECT_EQ(Rand32(), fromClock);
  ASSERT_TRUE(TLevelSet::Load("Clock"));
  EXPECT_EQ(Rand32(), fromClock);

  // A file refused at its header leaves the generator alone.
  WriteFile(pathLevels + "Plain.QMTH", std::vector<uint8_t>(900, 'x'));
  SeedRand(1);
  // The 900 bytes are long enough for a set but lack the header. Drawing the first number of seed
  // 1 afterwards shows that nothing re-seeded or used the generator.
  EXPECT_FALSE(TLevelSet::Load("Plain"));
  EXPECT_EQ(Rand32(), afterOne);
}

TEST_F(LevelFile, MissingFilesAndFoldersYieldNoSet) {
  EXPECT_FALSE(TLevelSet::Load("Nowhere"));
  // A folder with a set's full file name must not be taken for a set.
  std::filesystem::create_directories(pathLevels + "Folder.QMTH");
  EXPECT_FALSE(TLevelSet::Load("Folder"));
  EXPECT_FALSE(TLevelSet::Load(""));
  EXPECT_FALSE(TLevelSet::Load("../Levels/Nowhere"));
}

// A good two-level file in the clear, to be spoilt by each case.
class HostileFiles : public LevelFile {
 protected:
  void SetUp() override {
    LevelFile::SetUp();
    good = SetFromSource(R"(title "Good"
level
map
@.E
...

transporter 1 0 2 1
pad 1 1 0 1
end
level
map
@E

end
)");
    ASSERT_TRUE(good);
    // Tests spoil a copy of this clear image and scramble it again, so a change lands on the exact
    // byte meant.
    plain = Unscrambled(good->ToBytes());
  }
  // Offsets in the clear image.
  static constexpr size_t first = LEVELS_OFFSET;  // 3 x 2, 1 + 1 records
  // With the levels starting at 838, the map is at 850, the transporter at 856, the pad at 860 and
  // the second level at 864.
  static constexpr size_t firstMap = first + 12;
  static constexpr size_t firstTrans = firstMap + 6;
  static constexpr size_t firstPad = firstTrans + 4;
  static constexpr size_t second = firstPad + 4;

  std::unique_ptr<TLevelSet> good;
  std::vector<uint8_t> plain;
};

TEST_F(HostileFiles, EachIsRefusedForItsReason) {
  // Each reason is a part of the message, enough to tell which check refused the file. Map offsets
  // run by rows of three, so firstMap + 4 is cell 1, 1. A count of 64 records passes the limit of
  // the row with 65, but 64 x 4 = 256 bytes run past the end of the file. At second + 13 stands
  // the only exit of level 2, and an EXIT_OPEN in its place does not count as one.
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* reason;
  } cases[] = {
      {"empty file", [](auto& b) { b.clear(); }, "not a level-set file"},
      {"13 bytes", [](auto& b) { b.resize(13); }, "not a level-set file"},
      {"header in another case", [](auto& b) { b[1] = 'Q'; }, "not a level-set file"},
      {"header without its bracket", [](auto& b) { b[13] = ' '; }, "not a level-set file"},
      {"cut in the score table", [](auto& b) { b.resize(500); }, "truncated header"},
      {"count 0", [](auto& b) { b[NUM_LEVELS_OFFSET] = 0; }, "no levels"},
      {"count above the levels", [](auto& b) { b[NUM_LEVELS_OFFSET] = 3; }, "level 3"},
      {"last byte missing", [](auto& b) { b.pop_back(); }, "level 2: truncated level"},
      {"width 65", [](auto& b) { b[first] = 65; }, "level 1: size 65"},
      {"width 0", [](auto& b) { b[first] = 0; }, "level 1: size 0"},
      {"height 65", [](auto& b) { b[first + 1] = 65; }, "level 1: size 3 x 65"},
      {"65 transporter records", [](auto& b) { b[first + 4] = 65; }, "transporter records"},
      {"65 pad records", [](auto& b) { b[first + 5] = 65; }, "pad records"},
      {"records beyond the file", [](auto& b) { b[first + 4] = 64; }, "truncated level"},
      {"code 200", [](auto& b) { b[firstMap + 1] = 200; }, "map code 200 at 1, 0"},
      {"code 169", [](auto& b) { b[firstMap + 4] = 169; }, "map code 169"},
      {"transporter source outside", [](auto& b) { b[firstTrans] = 3; },
       "transporter record 1 points outside"},
      {"transporter destination outside", [](auto& b) { b[firstTrans + 3] = 2; },
       "transporter record 1 points outside"},
      {"pad target outside", [](auto& b) { b[firstPad + 2] = 200; }, "pad record 1 points outside"},
      {"no PLAYER", [](auto& b) { b[firstMap] = EMPTY; }, "0 PLAYER cells"},
      {"two PLAYERs", [](auto& b) { b[firstMap + 1] = PLAYER; }, "2 PLAYER cells"},
      {"no exit in level 2", [](auto& b) { b[second + 13] = EXIT_OPEN; }, "level 2: no exit"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = plain;
    c.spoil(bytes);
    bytes = Scrambled(bytes);
    std::string why;
    EXPECT_FALSE(TLevelSet::FromBytes(bytes, &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    // The same bytes go through a real file as well, since Load must refuse whatever FromBytes
    // refuses.
    WriteFile(pathLevels + "Hostile.QMTH", bytes);
    EXPECT_FALSE(TLevelSet::Load("Hostile")) << c.what;
  }
  // The unspoilt image is accepted, so each refusal above is its case's.
  EXPECT_TRUE(TLevelSet::FromBytes(Scrambled(plain), nullptr));
}

// What a file may hold that a writer of ours never makes: names that fill
// their fields to the end, and bytes after the last level.
TEST_F(HostileFiles, FullFieldsAndBytesAfterTheLevelsAreRead) {
  // A string that fills its field has no closing zero, so the reader must stop at the field's end:
  // 32 characters of title, not 31. Reading on would take in the next field, which is why the name
  // after the filled one is checked to be empty.
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
    std::function<void(const TLevelSet&)> check;
  } cases[] = {
      {"title filling its field", [](auto& b) { std::fill_n(&b[14], 32, 'a'); },
       [](const TLevelSet& s) { EXPECT_EQ(s.title, std::string(32, 'a')); }},
      {"creator filling its field", [](auto& b) { std::fill_n(&b[46], 31, 'c'); },
       [](const TLevelSet& s) { EXPECT_EQ(s.creator, std::string(31, 'c')); }},
      {"score name filling its field", [](auto& b) { std::fill_n(&b[84 + 38 * 5], 32, 'n'); },
       [](const TLevelSet& s) {
         EXPECT_EQ(s.hiNames[5], std::string(32, 'n'));
         EXPECT_EQ(s.hiNames[6], "");
       }},
      {"bytes after the last level", [](auto& b) { b.insert(b.end(), 1000, 0xAB); },
       [](const TLevelSet& s) { EXPECT_EQ(s.numLevels, 2); }},
      {"count below the levels", [](auto& b) { b[NUM_LEVELS_OFFSET] = 1; },
       [](const TLevelSet& s) {
         // With the count lowered to 1, the second level becomes mere bytes after the last one.
         ASSERT_EQ(s.levels.size(), 1u);
         EXPECT_EQ(s.levels[0].width, 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = plain;
    c.spoil(bytes);
    WriteFile(pathLevels + "Odd.QMTH", Scrambled(bytes));
    std::unique_ptr<TLevelSet> set = TLevelSet::Load("Odd");
    ASSERT_TRUE(set);
    c.check(*set);
    // Written back, it is a set of our own making, read the same again.
    set->filename = "Odd";
    ASSERT_EQ(set->Save(0), 1);
    std::unique_ptr<TLevelSet> again = TLevelSet::Load("Odd");
    ASSERT_TRUE(again);
    // Writing cuts a full title from 32 to 31 characters, so the sets are compared by the bytes
    // they write and not by their strings.
    EXPECT_EQ(again->ToBytes(), set->ToBytes());
  }
}

TEST_F(HostileFiles, AFileLargerThanAnySetIsRefusedUnread) {
  // The largest set the format holds still loads, whatever follows its
  // levels; one byte more and the file is not read at all.
  std::vector<uint8_t> bytes = plain;
  // Zeros pad the good set to exactly the limit. They come after its last level, so they do not
  // affect whether it is accepted.
  bytes.resize(size_t(MAX_LEVEL_SET_BYTES), 0);
  WriteFile(pathLevels + "Large.QMTH", Scrambled(bytes));
  EXPECT_TRUE(TLevelSet::Load("Large"));
  bytes.push_back(0);
  WriteFile(pathLevels + "Large.QMTH", Scrambled(bytes));
  plat::InstallHeadless();
  SeedRand(1);
  const uint32_t afterOne = Rand32();
  // The file's header is good, so reading it would go on to unscramble and re-seed from the clock.
  // Getting seed 1's first number afterwards shows that it stopped before that.
  SeedRand(1);
  EXPECT_FALSE(TLevelSet::Load("Large"));
  EXPECT_EQ(Rand32(), afterOne) << "not even its header was read";
}

// Every refusal after the header check leaves the generator as a good read.
TEST_F(HostileFiles, RefusalsPastTheHeaderSeedTheGeneratorFromTheClock) {
  plat::THeadlessBackend& backend = plat::InstallHeadless();
  backend.now = 4242;
  SeedRand(4242);
  const uint32_t fromClock = Rand32();
  const struct {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"only the header", [](auto& b) { b.resize(HEADER_SIZE); }},
      {"cut in the score table", [](auto& b) { b.resize(500); }},
      {"count 0", [](auto& b) { b[NUM_LEVELS_OFFSET] = 0; }},
      {"width 0", [](auto& b) { b[first] = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = plain;
    c.spoil(bytes);
    WriteFile(pathLevels + "Refused.QMTH", Scrambled(bytes));
    // Scrambling the test file re-seeds the generator too. Seeding with 1 after it means that the
    // clock's number below can only come from Load.
    SeedRand(1);
    EXPECT_FALSE(TLevelSet::Load("Refused"));
    EXPECT_EQ(Rand32(), fromClock);
  }
}

TEST_F(HostileFiles, RefusalIsLoggedWhileTheLogIsOpen) {
  // The log is written to the common data folder, so that is pointed at the test's own folder
  // before the log is opened.
  pathCommonData = folder.Path();
  std::vector<uint8_t> bytes = plain;
  // Takes the player out of the first level, so the set fails with a known reason.
  bytes[firstMap] = EMPTY;
  WriteFile(pathLevels + "NoPlayer.QMTH", Scrambled(bytes));
  SetGameRunning();
  EXPECT_FALSE(TLevelSet::Load("NoPlayer"));
  // Closed before it is read, so that the refusal's line has reached the file.
  CloseLogFile();
  const std::vector<uint8_t> log = ReadFile(pathCommonData + "DebugLog");
  const std::string text(log.begin(), log.end());
  EXPECT_NE(text.find("NoPlayer refused: level 1: 0 PLAYER cells"), std::string::npos) << text;
  // Once the log is closed, a refusal writes nothing.
  EXPECT_FALSE(TLevelSet::Load("NoPlayer"));
  EXPECT_EQ(ReadFile(pathCommonData + "DebugLog"), log);
}

}  // namespace
