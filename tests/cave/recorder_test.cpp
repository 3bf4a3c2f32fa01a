// The input recorder on its own: run-length recording, the end mark,
// playback with its slow-down and speed limit, the capacity, and the demo
// file.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "player_fixture.h"
#include "startup/paths.h"

namespace {

class Recorder : public TPlayerTest {
 protected:
  // The tests work on the shared bufferGame, the same object the fixture's Recorded and RunLength
  // helpers are used to inspect.
  TGameRecorder& rec() { return *bufferGame; }

  // One playback decision: the steps and whether the replay goes on.
  struct TDecision {
    int h, v, going;
    bool operator==(const TDecision&) const = default;
  };
  // The steps start at zero because Get leaves them as they are for an entry without a step. A
  // standing decision therefore reads as {0, 0, 1}.
  TDecision Play() {
    float h = 0, v = 0;
    int going = 1;
    rec().Get(h, v, going);
    return {int(h), int(v), going};
  }

  // Writes to the place from which Init(1) loads the demo. Binary mode keeps the bytes unchanged
  // on platforms that translate line ends.
  void WriteDemo(const std::vector<uint8_t>& bytes) {
    std::ofstream out(pathLevelsBackup + DEMO_FILE, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A record is five bytes: the code, then the run length with its lowest byte first. A run of
  // 70000 (0x11170) is stored as 70 11 01 00. Going through uint32_t gives negative runs their
  // plain bit pattern, so -3 becomes FD FF FF FF.
  static void AddRecord(std::vector<uint8_t>& bytes, int code, int32_t run) {
    bytes.push_back(uint8_t(code));
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(uint32_t(run) >> shift));
  }
};

// The 53 decisions shrink to three entries, because a new entry is opened only when the decision
// changes. The end mark takes the entry after them, and lastIndex names the last entry before the
// mark.
TEST_F(Recorder, AnAttemptIsKeptAsRunsOfEqualDecisions) {
  rec().Reset();
  for (int i = 0; i < 40; ++i) rec().Record(0, 0);
  for (int i = 0; i < 3; ++i) rec().Record(1, 0);
  for (int i = 0; i < 10; ++i) rec().Record(0, 0);
  rec().MarkEnd();
  EXPECT_EQ(Recorded(0), REC_NONE);
  EXPECT_EQ(RunLength(0), 40);
  EXPECT_EQ(Recorded(1), REC_RIGHT);
  EXPECT_EQ(RunLength(1), 3);
  EXPECT_EQ(Recorded(2), REC_NONE);
  EXPECT_EQ(RunLength(2), 10);
  EXPECT_EQ(Recorded(3), REC_END);
  EXPECT_EQ(rec().lastIndex, 2);
}

TEST_F(Recorder, EachStepHasItsCode) {
  struct TCase {
    int h, v, code;
  } cases[] = {
      {0, 0, REC_NONE}, {0, -1, REC_UP}, {0, 1, REC_DOWN}, {-1, 0, REC_LEFT}, {1, 0, REC_RIGHT}};
  for (const TCase& c : cases) {
    rec().Reset();
    // Standing first fills entry 0, so a step afterwards opens entry 1. In the case without a step
    // the run simply grows and index stays at 0. Reading at index covers both.
    rec().Record(0, 0);
    rec().Record(c.h, c.v);
    EXPECT_EQ(Recorded(rec().index), c.code);
  }
}

// After a replay has run out the player takes over, and recording goes on in the same buffer. The
// end mark must therefore give way to an empty entry, while the entries before it stay, so that a
// later replay contains both parts.
TEST_F(Recorder, PlaybackGivesTheDecisionsBackAndStopsAtTheEndMark) {
  rec().Reset();
  for (int i = 0; i < 40; ++i) rec().Record(0, 0);
  for (int i = 0; i < 3; ++i) rec().Record(1, 0);
  for (int i = 0; i < 10; ++i) rec().Record(0, 0);
  rec().MarkEnd();
  nubb().isAuto = 0;
  rec().Cue();
  EXPECT_EQ(nubb().isAuto, 1);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(Play(), (TDecision{0, 0, 1})) << i;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Play(), (TDecision{1, 0, 1})) << i;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Play(), (TDecision{0, 0, 1})) << i;
  // Raised beforehand so that the drop back to normal speed at the end mark can be seen.
  autoSpeed = 2;
  EXPECT_EQ(Play(), (TDecision{0, 0, 0})) << "the end mark: no step, the replay ends";
  EXPECT_EQ(autoSpeed, 1);
  // The end mark became an empty entry where recording goes on.
  EXPECT_EQ(rec().index, 3);
  EXPECT_EQ(Recorded(3), REC_NONE);
  EXPECT_EQ(rec().count, 0);
  rec().Record(0, 0);
  rec().Record(0, -1);
  rec().MarkEnd();
  EXPECT_EQ(RunLength(3), 1);
  EXPECT_EQ(Recorded(4), REC_UP);
  EXPECT_EQ(Recorded(5), REC_END);
  EXPECT_EQ(RunLength(1), 3) << "the played part stays the recording's beginning";
}

// Reset leaves entry 0 without a step and with a run of 0, so a first decision that steps goes to
// entry 1. Playback still yields one decision for the run of 0, which makes three decisions out of
// the two recorded.
TEST_F(Recorder, AFirstDecisionThatStepsLeavesAnEmptyFirstEntry) {
  rec().Reset();
  rec().Record(0, 1);
  rec().Record(0, 1);
  rec().MarkEnd();
  EXPECT_EQ(Recorded(0), REC_NONE);
  EXPECT_EQ(RunLength(0), 0);
  rec().Cue();
  EXPECT_EQ(Play(), (TDecision{0, 0, 1})) << "one standing decision first";
  EXPECT_EQ(Play(), (TDecision{0, 1, 1}));
  EXPECT_EQ(Play(), (TDecision{0, 1, 1}));
  EXPECT_EQ(Play().going, 0);
}

// The codes are bit flags, so one entry can carry a horizontal and a vertical step together. The
// entries are written straight into the buffer to get such combinations, including one with
// opposite directions.
TEST_F(Recorder, ACodeOfSeveralBitsIsReadAsTheirSum) {
  rec().buffer[0] = REC_UP + REC_LEFT;
  rec().bufferCount[0] = 1;
  rec().buffer[1] = REC_DOWN + REC_RIGHT + REC_UP;  // up wins over down
  rec().bufferCount[1] = 1;
  rec().buffer[2] = REC_END;
  rec().Cue();
  EXPECT_EQ(Play(), (TDecision{-1, -1, 1}));
  EXPECT_EQ(Play(), (TDecision{1, -1, 1}));
}

// The fractions could not come from a recorded step, so finding them unchanged shows that Get did
// not write to them.
TEST_F(Recorder, AnEntryWithoutAStepKeepsTheCallersValues) {
  rec().Reset();
  rec().Record(0, 0);
  rec().MarkEnd();
  rec().Cue();
  float h = 0.25f, v = -0.5f;
  int going = 1;
  rec().Get(h, v, going);
  EXPECT_EQ(h, 0.25f);
  EXPECT_EQ(v, -0.5f);
}

// A recording of `entries` alternating entries of one decision each, closed
// by an end mark.
void RecordAlternating(TGameRecorder& rec, int entries) {
  rec.Reset();
  // Even decisions stand and odd ones step right. Beginning with a standing one fills the entry
  // Reset prepared, so decision i lands in entry i.
  for (int i = 0; i < entries; ++i) rec.Record(i % 2 ? 1 : 0, 0);
  rec.MarkEnd();
}

// With lastIndex 49 the limit is 49 - 30 = 19. Index 18 still accepts speed 2, while index 19
// falls back to 1. A refused speed sets autoSpeed to 1 and does not keep the earlier value.
TEST_F(Recorder, TheReplaySpeedIsRefusedFromThirtyEntriesBeforeTheEnd) {
  RecordAlternating(rec(), 50);  // entries 0..49, the end mark at 50
  ASSERT_EQ(rec().lastIndex, 49);
  rec().Cue();
  struct TCase {
    int index, speed, result;
  } cases[] = {{0, 3, 3}, {18, 2, 2}, {19, 2, 1}, {30, 3, 1}, {18, 1, 1}};
  for (const TCase& c : cases) {
    rec().index = c.index;
    rec().SetSpeed(c.speed);
    EXPECT_EQ(autoSpeed, c.result) << "index " << c.index;
  }
  // Playback slows down by itself at that point.
  rec().index = 0;
  rec().count = 0;
  autoSpeed = 3;
  // Each entry holds one decision, so every Play moves on by one entry, and the speed has to drop
  // on the step that reaches index 19.
  while (rec().index < 19) {
    ASSERT_EQ(autoSpeed, 3) << rec().index;
    Play();
  }
  EXPECT_EQ(autoSpeed, 1);
}

// A recording this short lies wholly within the last thirty entries, so even its start refuses a
// higher speed.
TEST_F(Recorder, ADeathAtTheFirstEntryAllowsNoSpeedUp) {
  rec().Reset();
  rec().Record(0, 0);
  rec().MarkEnd();
  ASSERT_EQ(rec().lastIndex, 0);
  rec().Cue();
  rec().SetSpeed(3);
  EXPECT_EQ(autoSpeed, 1);
}

// The last entry normally holds the end mark. Here it holds a step, so playback runs off the end
// and index becomes SIZE, one past the buffer. The next Get must stop there without reading an
// entry, and it clears the caller's steps so that the 5s do not live on as input.
TEST_F(Recorder, PlayingPastTheLastEntryEndsTheReplay) {
  rec().index = TGameRecorder::SIZE - 1;
  rec().buffer[TGameRecorder::SIZE - 1] = REC_RIGHT;
  rec().bufferCount[TGameRecorder::SIZE - 1] = 1;
  autoSpeed = 2;
  EXPECT_EQ(Play(), (TDecision{1, 0, 1}));
  EXPECT_EQ(rec().index, TGameRecorder::SIZE);
  float h = 5, v = 5;
  int going = 1;
  rec().Get(h, v, going);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(going, 0);
  EXPECT_EQ(autoSpeed, 1);
}

// SIZE + 500 decisions are offered and SIZE - 1 are kept, in entries 0 to SIZE - 2. The other 501
// are dropped. Many of those equal the last kept decision, yet its run stays 1, so nothing is
// added once the recording is full.
TEST_F(Recorder, AFullRecordingKeepsTheLastEntryForItsEndMark) {
  // Every decision differs from the one before: one entry each.
  RecordAlternating(rec(), TGameRecorder::SIZE + 500);
  EXPECT_EQ(rec().lastIndex, TGameRecorder::SIZE - 2);
  EXPECT_EQ(rec().index, TGameRecorder::SIZE - 1);
  EXPECT_EQ(Recorded(TGameRecorder::SIZE - 1), REC_END);
  EXPECT_EQ(RunLength(TGameRecorder::SIZE - 2), 1);
  // Played back, it retraces every recorded entry and ends at the mark.
  rec().Cue();
  for (int entry = 0; entry < TGameRecorder::SIZE - 1; ++entry) {
    const TDecision d = Play();
    ASSERT_EQ(d.going, 1) << entry;
    ASSERT_EQ(d.h, entry % 2) << entry;
  }
  EXPECT_EQ(Play().going, 0);
}

// An index of SIZE means that a replay has gone past the buffer. Record then does nothing, and
// MarkEnd steps back to the last entry to place its mark.
TEST_F(Recorder, RecordingOnAfterAReplayRanToTheEndWritesNothingPastIt) {
  rec().index = TGameRecorder::SIZE;
  rec().Record(1, 0);
  EXPECT_EQ(rec().index, TGameRecorder::SIZE);
  rec().MarkEnd();
  EXPECT_EQ(rec().index, TGameRecorder::SIZE - 1);
  EXPECT_EQ(Recorded(TGameRecorder::SIZE - 1), REC_END);
  EXPECT_EQ(rec().lastIndex, TGameRecorder::SIZE - 2);
}

// --- the demo file ---------------------------------------------------------

TEST_F(Recorder, AMissingDemoFileGivesAnEmptyDemo) {
  // Init(1) asks for the demo. With no file written, the end mark sits in the first entry and the
  // first Get already ends the replay. Init(0) gives a buffer for recording, which begins with an
  // empty entry instead.
  auto demo = TGameRecorder::Init(1);
  EXPECT_EQ(demo->buffer[0], REC_END);
  EXPECT_EQ(demo->index, 0);
  float h = 0, v = 0;
  int going = 1;
  demo->Get(h, v, going);
  EXPECT_EQ(going, 0);
  EXPECT_EQ(TGameRecorder::Init(0)->buffer[0], REC_NONE);
}

// Run lengths are taken over as stored, even a negative one. Entries behind the mark keep their
// empty state, and loading sets neither index nor lastIndex to the number of records read.
TEST_F(Recorder, TheDemoFileIsReadRecordByRecordUpToItsEndMark) {
  std::vector<uint8_t> bytes;
  AddRecord(bytes, REC_NONE, 12);
  AddRecord(bytes, REC_LEFT, 70000);
  AddRecord(bytes, REC_DOWN, -3);
  AddRecord(bytes, REC_END, 0);
  AddRecord(bytes, REC_UP, 9);  // never read
  WriteDemo(bytes);
  auto demo = TGameRecorder::Init(1);
  EXPECT_EQ(demo->buffer[0], REC_NONE);
  EXPECT_EQ(demo->bufferCount[0], 12);
  EXPECT_EQ(demo->buffer[1], REC_LEFT);
  EXPECT_EQ(demo->bufferCount[1], 70000);
  EXPECT_EQ(demo->bufferCount[2], -3);
  EXPECT_EQ(demo->buffer[3], REC_END);
  EXPECT_EQ(demo->buffer[4], REC_NONE);
  EXPECT_EQ(demo->bufferCount[4], 0);
  EXPECT_EQ(demo->index, 0);
  EXPECT_EQ(demo->lastIndex, 0);
}

TEST_F(Recorder, APartialLastRecordIsDropped) {
  std::vector<uint8_t> bytes;
  AddRecord(bytes, REC_RIGHT, 4);
  // Two bytes of a five-byte record: the code is there but its run length is incomplete. The end
  // mark takes the entry this record would have filled.
  bytes.push_back(REC_UP);
  bytes.push_back(7);
  WriteDemo(bytes);
  auto demo = TGameRecorder::Init(1);
  EXPECT_EQ(demo->buffer[0], REC_RIGHT);
  EXPECT_EQ(demo->buffer[1], REC_END);
}

// A file without an end mark ends where its records do, not after playing
// the empty rest of the buffer.
TEST_F(Recorder, ADemoFileWithoutAnEndMarkEndsAfterItsLastRecord) {
  // The number of decisions played has to equal the sum of the run lengths: 0 for the empty file,
  // 3 for one record, and 2 + 1 + 2 = 5 for three. Stray empty entries at the end would raise that
  // number.
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> records;
  } cases[] = {
      {"an empty file", {}},
      {"one record", {{REC_RIGHT, 3}}},
      {"three records", {{REC_NONE, 2}, {REC_UP, 1}, {REC_LEFT, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes;
    int decisions = 0;
    for (const auto& [code, length] : c.records) {
      AddRecord(bytes, code, length);
      decisions += length;
    }
    WriteDemo(bytes);
    auto demo = TGameRecorder::Init(1);
    EXPECT_EQ(demo->buffer[c.records.size()], REC_END);
    int played = 0;
    for (;;) {
      float h = 0, v = 0;
      int going = 1;
      demo->Get(h, v, going);
      if (!going) break;
      // Bounds the loop, so a replay that never ends fails the test and does not hang it.
      ASSERT_LT(++played, 100);
    }
    EXPECT_EQ(played, decisions);
  }
}

TEST_F(Recorder, ADemoFileWithMoreRecordsThanFitIsReadUpToTheLimit) {
  std::vector<uint8_t> bytes;
  // The run length is the record's number counted from 1, so each entry shows which record it came
  // from. Entry SIZE - 2 must hold a run of SIZE - 1.
  for (int i = 0; i < TGameRecorder::SIZE + 40; ++i) AddRecord(bytes, REC_RIGHT, i + 1);
  WriteDemo(bytes);
  auto demo = TGameRecorder::Init(1);
  // The last entry is kept for the end mark.
  EXPECT_EQ(demo->bufferCount[TGameRecorder::SIZE - 2], TGameRecorder::SIZE - 1);
  EXPECT_EQ(demo->buffer[TGameRecorder::SIZE - 1], REC_END);
  EXPECT_EQ(demo->index, 0);
  EXPECT_EQ(demo->count, 0);
  EXPECT_EQ(demo->lastIndex, 0);
}

}  // namespace
