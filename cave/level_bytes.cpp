// The byte image of a level-set file: reading it without trusting any of
// it, writing it, and the scrambler over everything after the level count.
#include <algorithm>
#include <cstring>

#include "cave/level_set.h"
#include "cave/map_codes.h"
#include "cave/random.h"
#include "platform/system.h"

namespace {

// The scrambler's fixed constants. Changing any of them makes every level
// set made before unreadable.
constexpr int32_t SCRAMBLE_KEY = 1724061297;
constexpr int DRAW_LOW = 7;
constexpr int DRAW_HIGH = 1031;
// Compared with the whole draw, not with the byte taken from it. Like the other draw limits, it
// shapes the key stream, so reader and writer must share it.
constexpr int RESEED_BELOW = 40;
constexpr int RESEED_LOW = 1;
constexpr int RESEED_HIGH = 2147483646;

// Always returns false, so a check can store its reason and fail in one statement. Callers that
// want no reason pass null.
bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// The state the scrambler leaves behind, and every read of a file that got
// past its header: the shared generator follows the clock.
void SeedFromClock() {
  SeedRand(static_cast<int32_t>(plat::Millisecs()));
}

// Whether the level can be laid out as a record at all; what it holds is
// the reader's business.
bool FitsRecord(const TLevel& level) {
  // Guards the writer: the sizes and counts bound WriteLevel's loops over fixed arrays of 64, and
  // RecordSize adds them up.
  return level.width >= 1 && level.width <= MAX_CAVE_SIZE && level.height >= 1 &&
         level.height <= MAX_CAVE_SIZE && level.numTrans >= 0 && level.numTrans <= MAX_RECORDS &&
         level.numPads >= 0 && level.numPads <= MAX_RECORDS;
}

// Tests against the level's own size, not the 64 x 64 array: in a cave 20 wide, x = 20 is already
// outside.
bool InsideCave(const TLevel& level, int x, int y) {
  return x >= 0 && x < level.width && y >= 0 && y < level.height;
}

// Both ends of a record must lie in the cave. Stops at the first bad one and reports it counting
// from 1.
bool CheckRecords(const TLevel& level, const int (*records)[4], int count, const char* kind,
                  std::string* why) {
  for (int r = 0; r < count; ++r) {
    if (!InsideCave(level, records[r][0], records[r][1]) ||
        !InsideCave(level, records[r][2], records[r][3]))
      return Fail(
          why, std::string(kind) + " record " + std::to_string(r + 1) + " points outside the cave");
  }
  return true;
}

// Reads the level record at `pos`; false when a byte is missing or a limit
// is broken.
bool ReadLevel(const plat::TBank& bank, size_t& pos, TLevel& level, std::string* why) {
  const size_t size = bank.Size();
  // The head must be complete before its fields are read, since the record's full length depends
  // on them.
  if (pos + LEVEL_HEAD_SIZE > size) return Fail(why, "truncated level head");
  level.width = bank.PeekByte(pos);
  level.height = bank.PeekByte(pos + 1);
  level.timeLimit = bank.PeekShort(pos + 2);
  level.numTrans = bank.PeekByte(pos + 4);
  level.numPads = bank.PeekByte(pos + 5);
  level.gloopSpeed = bank.PeekByte(pos + 6);
  level.doorDelay = bank.PeekByte(pos + 7);
  level.monsterDelay = bank.PeekByte(pos + 8);
  level.difficulty = bank.PeekByte(pos + 9);
  level.version = bank.PeekShort(pos + 10);
  // These limits come before the cell and record loops because a stored byte can exceed the 64
  // entries of the arrays. CheckLevel repeats them for levels that did not come through here.
  if (level.width < 1 || level.width > MAX_CAVE_SIZE || level.height < 1 ||
      level.height > MAX_CAVE_SIZE)
    return Fail(why, "size " + std::to_string(level.width) + " x " + std::to_string(level.height) +
                         " outside 1..64");
  if (level.numTrans > MAX_RECORDS) return Fail(why, "more than 64 transporter records");
  if (level.numPads > MAX_RECORDS) return Fail(why, "more than 64 pad records");
  // One test covers all the reads below. A 10 x 8 level with 2 transporters and 1 pad needs 12 +
  // 80 + 4 * 3 = 104 bytes.
  if (pos + size_t(level.RecordSize()) > size) return Fail(why, "truncated level");

  size_t p = pos + LEVEL_HEAD_SIZE;
  // Cells are stored row by row although the array is indexed [x][y]; WriteLevel uses the same
  // order.
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) level.map[x][y] = bank.PeekByte(p++);
  for (int t = 0; t < level.numTrans; ++t)
    for (int v = 0; v < 4; ++v) level.trans[t][v] = bank.PeekByte(p++);
  for (int r = 0; r < level.numPads; ++r)
    for (int v = 0; v < 4; ++v) level.pads[r][v] = bank.PeekByte(p++);
  // Moves the caller to the next record, which follows without a gap.
  pos = p;
  return CheckLevel(level, why);
}

// The mirror of ReadLevel: a field moved or widened here must change there and in LEVEL_HEAD_SIZE
// too. The level must have passed FitsRecord, and the bank must already be large enough.
void WriteLevel(plat::TBank& bank, size_t& pos, const TLevel& level) {
  bank.PokeByte(pos, level.width);
  bank.PokeByte(pos + 1, level.height);
  bank.PokeShort(pos + 2, level.timeLimit & 0xFFFF);
  bank.PokeByte(pos + 4, level.numTrans);
  bank.PokeByte(pos + 5, level.numPads);
  bank.PokeByte(pos + 6, level.gloopSpeed & 0xFF);
  bank.PokeByte(pos + 7, level.doorDelay & 0xFF);
  bank.PokeByte(pos + 8, level.monsterDelay & 0xFF);
  bank.PokeByte(pos + 9, level.difficulty & 0xFF);
  bank.PokeShort(pos + 10, level.version & 0xFFFF);
  size_t p = pos + LEVEL_HEAD_SIZE;
  for (int y = 0; y < level.height; ++y)
    for (int x = 0; x < level.width; ++x) bank.PokeByte(p++, level.map[x][y] & 0xFF);
  for (int t = 0; t < level.numTrans; ++t)
    for (int v = 0; v < 4; ++v) bank.PokeByte(p++, level.trans[t][v] & 0xFF);
  for (int r = 0; r < level.numPads; ++r)
    for (int v = 0; v < 4; ++v) bank.PokeByte(p++, level.pads[r][v] & 0xFF);
  pos = p;
}

}  // namespace

bool CheckLevel(const TLevel& level, std::string* why) {
  // Must come first, as width and height bound the map loops below.
  if (level.width < 1 || level.width > MAX_CAVE_SIZE || level.height < 1 ||
      level.height > MAX_CAVE_SIZE)
    return Fail(why, "size outside 1..64");
  if (level.numTrans < 0 || level.numTrans > MAX_RECORDS || level.numPads < 0 ||
      level.numPads > MAX_RECORDS)
    return Fail(why, "record count outside 0..64");
  int players = 0;
  int exits = 0;
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      const int code = level.map[x][y];
      // Refused here so that play can use codes as table indices.
      if (code < 0 || code >= NUM_MAP_CODES)
        return Fail(why, "map code " + std::to_string(code) + " at " + std::to_string(x) + ", " +
                             std::to_string(y));
      if (code == PLAYER) ++players;
      if (code == EXIT_CLOSED) ++exits;
    }
  }
  // Exactly one player is required, but several exits are allowed.
  if (players != 1) return Fail(why, std::to_string(players) + " PLAYER cells instead of one");
  if (exits == 0) return Fail(why, "no exit");
  // The pads are looked at only when the transporters pass, so `why` keeps the first fault.
  return CheckRecords(level, level.trans, level.numTrans, "transporter", why) &&
         CheckRecords(level, level.pads, level.numPads, "pad", why);
}

// XORs each byte with a key stream that depends only on the level count, never on the data, which
// is why a second run restores the bytes. With 10 levels the seed is 1724061297 / 10 = 172406129.
// A changed count therefore needs the whole region scrambled anew.
int Encode(plat::TBank& bank, int numLevels, int end) {
  if (numLevels < 1) return 0;  // the key is divided by the count
  if (end > int(bank.Size())) end = int(bank.Size());
  auto& bytes = bank.Bytes();
  SeedRand(SCRAMBLE_KEY / numLevels);
  for (int offset = HISCORE_OFFSET; offset < end; ++offset) {
    // The low eight bits form the key byte: a draw of 300 gives 300 & 0xFF = 44. It does not
    // reseed, because 300 itself is not below 40.
    const int r = RandRange(DRAW_LOW, DRAW_HIGH);
    bytes[offset] = static_cast<uint8_t>(bytes[offset] ^ (r & 0xFF));
    // The new seed is itself drawn from the stream, so both runs reseed at the same bytes with the
    // same values.
    if (r < RESEED_BELOW) SeedRand(RandRange(RESEED_LOW, RESEED_HIGH));
  }
  // Without this the shared generator would go on from a state fixed by the file, and later random
  // numbers would repeat.
  SeedFromClock();
  return 0;
}

std::string PeekString(const plat::TBank& bank, int start, int end) {
  std::string text;
  const auto& bytes = bank.Bytes();
  // A negative start yields an empty string, and a field without a terminator ends at the bank's
  // last byte at the latest.
  for (int i = start; i >= 0 && i < int(bytes.size()); ++i) {
    if (end != 0 && i >= end) break;
    if (bytes[i] == 0) break;
    text.push_back(static_cast<char>(bytes[i]));
  }
  return text;
}

std::string PokeString(plat::TBank& bank, int start, const std::string& text, int fieldSize) {
  if (fieldSize < 1) return "";
  // One byte is kept for the zero: a title of 40 characters in a field of 32 is cut to 31, with
  // the zero at start + 31.
  const int length = std::min(int(text.size()), fieldSize - 1);
  for (int i = 0; i < length; ++i) bank.PokeByte(start + i, static_cast<uint8_t>(text[i]));
  bank.PokeByte(start + length, 0);
  return "";
}

// The order matters: header, minimum size and level count are checked first, then the scrambled
// region is decoded, then scores and levels are read. A failing level discards the whole set.
std::unique_ptr<TLevelSet> TLevelSet::FromBytes(std::vector<uint8_t> bytes, std::string* why) {
  plat::TBank bank;
  bank.Bytes() = std::move(bytes);
  const size_t size = bank.Size();
  // The header fills its 14 bytes without a terminating zero, so the end bound is what stops
  // PeekString before the title.
  if (size < size_t(HEADER_SIZE) || PeekString(bank, 0, HEADER_SIZE) != LEVEL_FILE_HEADER) {
    Fail(why, "not a level-set file");
    return nullptr;
  }
  // From here on a refusal leaves the generator as a read does.
  if (size < size_t(LEVELS_OFFSET)) {
    SeedFromClock();
    Fail(why, "truncated header");
    return nullptr;
  }
  // The count lies before HISCORE_OFFSET and so is stored plain; it has to be known before Encode
  // can derive the seed.
  const int numLevels = bank.PeekByte(NUM_LEVELS_OFFSET);
  if (numLevels < 1) {
    SeedFromClock();
    Fail(why, "no levels");
    return nullptr;
  }

  auto set = std::make_unique<TLevelSet>();
  set->title = PeekString(bank, TITLE_OFFSET, TITLE_OFFSET + TITLE_FIELD);
  set->creator = PeekString(bank, CREATOR_OFFSET, CREATOR_OFFSET + CREATOR_FIELD);
  set->numLevels = numLevels;
  // Decodes up to the end of the file. Bytes after the last level come last in the key stream and
  // cannot disturb those before them.
  Encode(bank, numLevels, int(size));

  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    // An entry holds the score in bytes 0 to 3, first and last level in 4 and 5, and the name from
    // 6 on. Twenty entries of 38 bytes fill 78 to 837, right up to LEVELS_OFFSET.
    const int entry = HISCORE_OFFSET + HISCORE_ENTRY_SIZE * i;
    set->hiNames[i] = PeekString(bank, entry + 6, entry + 6 + HISCORE_NAME_FIELD);
    set->hiFirst[i] = bank.PeekByte(entry + 4);
    set->hiLast[i] = bank.PeekByte(entry + 5);
    set->hiScores[i] = bank.PeekInt(entry);
  }

  set->levels.resize(numLevels);
  size_t pos = LEVELS_OFFSET;
  for (int n = 0; n < numLevels; ++n) {
    std::string reason;
    // `pos` is carried from one record to the next, so the levels can only be read in order.
    if (!ReadLevel(bank, pos, set->levels[n], &reason)) {
      Fail(why, "level " + std::to_string(n + 1) + ": " + reason);
      return nullptr;
    }
  }
  // Whatever follows the last level is not part of the set.
  set->saved = 1;
  return set;
}

std::vector<uint8_t> TLevelSet::ToBytes() const {
  // The count is stored in one byte and also drives the seed, so it must match the levels actually
  // written.
  if (numLevels < 1 || numLevels > MAX_LEVELS || numLevels != int(levels.size())) return {};
  size_t total = LEVELS_OFFSET;
  // All levels are measured before the bank is made, so one that does not fit leaves no partial
  // image.
  for (const TLevel& level : levels) {
    if (!FitsRecord(level)) return {};
    total += level.RecordSize();
  }
  plat::TBank bank(total);
  std::memcpy(bank.Bytes().data(), LEVEL_FILE_HEADER, HEADER_SIZE);
  PokeString(bank, TITLE_OFFSET, title, TITLE_FIELD);
  PokeString(bank, CREATOR_OFFSET, creator, CREATOR_FIELD);
  bank.PokeByte(NUM_LEVELS_OFFSET, numLevels);
  for (int i = 0; i < HISCORE_ENTRIES; ++i) {
    const int entry = HISCORE_OFFSET + HISCORE_ENTRY_SIZE * i;
    bank.PokeInt(entry, hiScores[i]);
    bank.PokeByte(entry + 4, hiFirst[i] & 0xFF);
    bank.PokeByte(entry + 5, hiLast[i] & 0xFF);
    PokeString(bank, entry + 6, hiNames[i], HISCORE_NAME_FIELD);
  }
  size_t pos = LEVELS_OFFSET;
  for (const TLevel& level : levels) WriteLevel(bank, pos, level);
  // Scrambling comes last, once scores and levels are in place; title, creator and count stay
  // readable.
  Encode(bank, numLevels, int(pos));
  // Bytes() gives a reference, so without the move the whole image would be copied out of the
  // local bank.
  return std::move(bank.Bytes());
}
