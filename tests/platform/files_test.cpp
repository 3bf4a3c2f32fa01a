// Files and folders: text lines, little-endian values, the byte bank, the
// replace-by-rename write and copy (modes, failures), folder operations and
// name helpers.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/temp_folder.h"

namespace {

using plat::TBank;
using plat::TReadStream;
using plat::TWriteBuffer;

// Builds the string from the whole range, so zero bytes survive and the result can be compared
// with a literal of known length.
std::string Bytes(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> ToVector(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Gives the permission bits together with set-user-ID, set-group-ID and sticky. A path that cannot
// be examined gives -1, which equals no expected mode, so a missing file fails the comparison.
// Symbolic links are followed.
int PermissionBits(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  return int(st.st_mode & 07777);
}

// A pattern long enough to need several reads and writes.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // With i * 7 alone the bytes would repeat every 256, and a lost or doubled block of that size
  // could go unnoticed. The second term shifts them: byte 0 is 0, but byte 256 is 1792 + 1 cut to
  // 8 bits, which is 1.
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 7 + i / 251) & 0xff);
  return s;
}

// --- text lines ---------------------------------------------------------------

struct TLinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;  // what ReadLine gives until Eof
};

// GoogleTest finds this overload through the argument's type and uses it to describe the
// parameter, so failures show the case name rather than raw bytes.
void PrintTo(const TLinesCase& c, std::ostream* os) {
  *os << c.name;
}

class TextLines : public ::testing::TestWithParam<TLinesCase> {};

// Compares the lines read before Eof, then checks that the stream stays usable once it is used up.
TEST_P(TextLines, ReadUntilEofThenEmptyLines) {
  TTempFolder folder;
  const TLinesCase& c = GetParam();
  auto stream = TReadStream::Open(folder.Put("lines.txt", c.bytes));
  ASSERT_TRUE(stream);
  // The loop below stops at ten lines, more than any case holds. A stream that never reported its
  // end would then fail the comparison instead of hanging the test.
  std::vector<std::string> lines;
  while (!stream->Eof() && lines.size() < 10) lines.push_back(stream->ReadLine());
  EXPECT_EQ(lines, c.lines);
  // Reading at the end gives empty lines and stays at the end.
  EXPECT_EQ(stream->ReadLine(), "");
  // The second read shows that the first one at the end did not change the stream's state.
  EXPECT_EQ(stream->ReadLine(), "");
  EXPECT_TRUE(stream->Eof());
}

// A line end closes a line and does not open another, so "one\r\n\r\n" gives two lines and not
// three. The case with zero bytes passes its length of 8, since a string built from the bare
// literal would stop after "one". Names may hold only letters and digits here because they become
// part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(TLinesCase{"LineFeeds", "one\ntwo\n", {"one", "two"}},
                      TLinesCase{"CarriageReturnLineFeeds", "one\r\ntwo\r\n", {"one", "two"}},
                      TLinesCase{"ZeroByteEndsALine", std::string("one\0two\0", 8), {"one", "two"}},
                      TLinesCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
                      TLinesCase{"EmptyLastLine", "one\r\n\r\n", {"one", ""}},
                      TLinesCase{"EmptyLinesBetween", "\n\r\nx\n", {"", "", "x"}},
                      TLinesCase{"CarriageReturnsDroppedAnywhere", "a\rb\r\r\nc\r", {"ab", "c"}},
                      TLinesCase{"BytesAbove127Kept", "\xe9t\xe9\xff\r\n", {"\xe9t\xe9\xff"}},
                      TLinesCase{"EmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the exact bytes first and the round trip second: reading drops carriage returns, so
// reading back alone would not notice if they were missing.
TEST(TextLinesWritten, EndWithCarriageReturnLineFeedAndReadBack) {
  TWriteBuffer out;
  out.WriteLine("[display]");
  out.WriteLine("");
  // The last letter is the single byte 0xE9, which is not valid UTF-8 on its own. It must pass
  // through writing and reading unconverted.
  out.WriteLine("Caf\xe9");
  EXPECT_EQ(Bytes(out.Bytes()), "[display]\r\n\r\nCaf\xe9\r\n");

  TTempFolder folder;
  ASSERT_TRUE(plat::WriteFileReplacing(folder / "config.ini", out));
  auto in = TReadStream::Open(folder / "config.ini");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadLine(), "[display]");
  EXPECT_EQ(in->ReadLine(), "");
  EXPECT_EQ(in->ReadLine(), "Caf\xe9");
  EXPECT_TRUE(in->Eof());
}

// The system lets a folder be opened for reading, so a successful open does not prove that the
// path is a file. Open has to turn the folder down as well.
TEST(ReadStream, OpensOnlyFiles) {
  TTempFolder folder;
  EXPECT_FALSE(TReadStream::Open(folder / "missing"));
  EXPECT_FALSE(TReadStream::Open(folder.Path()));
}

// --- little-endian values -------------------------------------------------------

TEST(LittleEndian, WrittenLowByteFirstAndCutToSize) {
  TWriteBuffer out;
  out.WriteByte(0x12C);  // low 8 bits: 0x2C
  out.WriteShort(0x1234);
  out.WriteShort(0x12345);  // low 16 bits: 0x2345
  out.WriteShort(-1);
  out.WriteInt(0x12345678);
  out.WriteInt(-2);
  out.WriteString("ab");
  // The trailing zero shows that WriteBytes goes by the count it is given and does not stop at a
  // zero byte.
  const uint8_t raw[] = {9, 0};
  out.WriteBytes(raw, 2);
  // The length, 1 + 2 + 2 + 2 + 4 + 4 + 2 + 2 = 19, is given because the last byte is zero. The
  // literal is split into pieces since a hex escape takes every hex digit after it: "\xff"
  // directly followed by "ab" would be read as one escape.
  EXPECT_EQ(Bytes(out.Bytes()), std::string("\x2C"
                                            "\x34\x12"
                                            "\x45\x23"
                                            "\xff\xff"
                                            "\x78\x56\x34\x12"
                                            "\xfe\xff\xff\xff"
                                            "ab\x09\x00",
                                            19));
}

// The reads consume the 15 bytes in order, 2 + 2 + 4 + 4 + 2, and leave one for the short that
// runs past the end. Inserting or removing a read shifts all those after it.
TEST(LittleEndian, ReadBackUnsignedShortsSignedIntsAndZeroPastTheEnd) {
  TTempFolder folder;
  std::string file = folder.Put("values.bin", std::string("\xff\xff"
                                                          "\x34\x12"
                                                          "\xfe\xff\xff\xff"
                                                          "\x78\x56\x34\x12"
                                                          "\x81\x07"
                                                          "\xaa",
                                                          15));
  auto in = TReadStream::Open(file);
  ASSERT_TRUE(in);
  // Shorts come back unsigned and ints signed: two 0xFF bytes give 65535 here, while the int below
  // comes back as -2.
  EXPECT_EQ(in->ReadShort(), 65535);
  EXPECT_EQ(in->ReadShort(), 0x1234);
  EXPECT_EQ(in->ReadInt(), -2);
  EXPECT_EQ(in->ReadInt(), 0x12345678);
  uint8_t two[2];
  EXPECT_EQ(in->ReadBytes(two, 2), 2u);
  EXPECT_EQ(two[0], 0x81);
  EXPECT_EQ(two[1], 0x07);
  EXPECT_FALSE(in->Eof());
  EXPECT_EQ(in->ReadShort(), 0xaa);  // one byte left: the high byte reads as 0
  EXPECT_TRUE(in->Eof());
  EXPECT_EQ(in->ReadByte(), 0);
  EXPECT_EQ(in->ReadInt(), 0);
  // ReadBytes reports how many bytes it delivered, so unlike the value reads it lets a caller tell
  // the end of the file from real zeros.
  EXPECT_EQ(in->ReadBytes(two, 2), 0u);
}

// --- the byte bank ------------------------------------------------------------------

TEST(Bank, PeeksAndPokesLittleEndian) {
  TBank bank(8);
  bank.PokeInt(0, -2);
  bank.PokeShort(4, 0x1234);
  // Only the low 8 bits are stored. Byte 7 is never written, and its zero in the comparison below
  // shows that a new bank starts cleared.
  bank.PokeByte(6, 0x1FF);
  EXPECT_EQ(Bytes(bank.Bytes()), std::string("\xfe\xff\xff\xff\x34\x12\xff\x00", 8));
  EXPECT_EQ(bank.PeekInt(0), -2);
  EXPECT_EQ(bank.PeekShort(0), 0xfffe);
  EXPECT_EQ(bank.PeekShort(2), 0xffff);  // unsigned
  EXPECT_EQ(bank.PeekShort(4), 0x1234);
  EXPECT_EQ(bank.PeekByte(6), 0xff);
  // Bytes 3 to 6 are ff 34 12 ff, which read low byte first make 0xff1234ff. The value spans parts
  // of all three earlier writes.
  EXPECT_EQ(bank.PeekInt(3), int32_t(0xff1234ffu));  // unaligned, signed
  bank.PokeShort(1, 0x12345);                        // low 16 bits
  EXPECT_EQ(bank.PeekShort(1), 0x2345);
}

// The offset is a size_t so that cases can reach SIZE_MAX, where adding the width wraps round.
struct TBankEdge {
  const char* name;
  size_t offset;
  int width;  // 1, 2 or 4 bytes
};

void PrintTo(const TBankEdge& c, std::ostream* os) {
  *os << c.name;
}

class BankOutOfRange : public ::testing::TestWithParam<TBankEdge> {};

TEST_P(BankOutOfRange, ReadsZeroAndDropsTheWrite) {
  const TBankEdge& c = GetParam();
  TBank bank(8);
  // Fills the bank with 0xA0 to 0xA7. No byte is zero, so a read that strayed inside would not
  // return 0, and none is 0x55, so a stray write would show in the comparison with the copy.
  for (size_t i = 0; i < 8; ++i) bank.PokeByte(i, 0xA0 + int(i));
  std::vector<uint8_t> before = bank.Bytes();
  switch (c.width) {
    case 1:
      EXPECT_EQ(bank.PeekByte(c.offset), 0);
      bank.PokeByte(c.offset, 0x55);
      break;
    case 2:
      EXPECT_EQ(bank.PeekShort(c.offset), 0);
      bank.PokeShort(c.offset, 0x5555);
      break;
    default:
      EXPECT_EQ(bank.PeekInt(c.offset), 0);
      bank.PokeInt(c.offset, 0x55555555);
  }
  // The whole bank is compared, because a value straddling the end must not be written in part. A
  // short at offset 7 leaves byte 7 alone although that byte lies inside.
  EXPECT_EQ(bank.Bytes(), before);
  EXPECT_EQ(bank.Size(), 8u);
}

// The offsets near SIZE_MAX guard the form of the range check. SIZE_MAX - 2 plus a width of 4
// wraps round to 1, so a check that compared offset + width with the size would accept it.
INSTANTIATE_TEST_SUITE_P(Cases, BankOutOfRange,
                         ::testing::Values(TBankEdge{"ByteAtEnd", 8, 1},
                                           TBankEdge{"ShortStraddlingEnd", 7, 2},
                                           TBankEdge{"IntStraddlingEnd", 5, 4},
                                           TBankEdge{"IntFarAway", 1000, 4},
                                           TBankEdge{"ByteAtLargestOffset", SIZE_MAX, 1},
                                           TBankEdge{"ShortNearLargestOffset", SIZE_MAX - 1, 2},
                                           TBankEdge{"IntNearLargestOffset", SIZE_MAX - 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// An int at 4 and a short at 6 end exactly at the size of 8, the counterpart to the straddling
// cases above: the range check must not refuse the last value that fits.
TEST(Bank, LastWholeValuesInsideAreReadAndResizeZeroFills) {
  TBank bank(8);
  bank.PokeInt(4, 0x01020304);
  EXPECT_EQ(bank.PeekInt(4), 0x01020304);
  bank.PokeShort(6, 0xBEEF);
  EXPECT_EQ(bank.PeekShort(6), 0xBEEF);
  bank.Resize(12);
  // Bytes 8 to 11 exist only since the resize. Before it the same read would also have given 0, so
  // the write below is what shows that the bank really grew.
  EXPECT_EQ(bank.PeekInt(8), 0);
  bank.PokeInt(8, 7);
  EXPECT_EQ(bank.PeekInt(8), 7);
  // A default bank has no bytes, so even offset 0 is out of range and reads as 0.
  TBank empty;
  EXPECT_EQ(empty.PeekByte(0), 0);
}

// --- replace-by-rename write and copy -------------------------------------------------

// The two ways a whole file is written: from memory, and as a copy of a file
// (`source`, which already holds `bytes`).
struct TWriteWay {
  // Gives both functions one signature, so each WholeFileWrite test runs against either. The
  // memory way ignores the source and the copy ignores the bytes, so a caller has to supply both
  // with equal contents.
  const char* name;
  std::function<bool(const std::string& target, const std::string& bytes, int mode,
                     const std::string& source)>
      write;
};

const TWriteWay REPLACING{
    "WriteFileReplacing",
    [](const std::string& target, const std::string& bytes, int mode, const std::string&) {
      return plat::WriteFileReplacing(target, ToVector(bytes), mode);
    }};
const TWriteWay COPYING{
    "CopyFile", [](const std::string& target, const std::string&, int mode,
                   const std::string& source) { return plat::CopyFile(source, target, mode); }};

void PrintTo(const TWriteWay& way, std::ostream* os) {
  *os << way.name;
}

// Runs each test with a umask of 022, whatever the process was started with. The umask belongs to
// the whole process, so TearDown has to restore it or later tests would inherit it.
class WholeFileWrite : public ::testing::TestWithParam<TWriteWay> {
 protected:
  void TearDown() override { ::umask(oldUmask_); }
  void SetUmask(int mask) { ::umask(mode_t(mask)); }
  // Puts the bytes into a source file on each call, even for the way that ignores it. The file
  // goes into the scratch folder, since tests list folder_ and expect nothing there but the
  // target.
  bool Write(const std::string& target, const std::string& bytes, int mode = 0666) {
    return GetParam().write(target, bytes, mode, scratch_.Put("source", bytes));
  }
  TTempFolder folder_;
  TTempFolder scratch_;
  // umask sets the new mask and returns the old one, so this initializer does both jobs. Members
  // are initialized in order of declaration, so the two folders are already made when the mask
  // changes.
  mode_t oldUmask_ = ::umask(022);
};

// Covers a new target, a shorter replacement, one of 300001 bytes and an empty one. The longer old
// contents would leave a tail behind if the file were overwritten without being cut.
TEST_P(WholeFileWrite, CreatesOrReplacesAndLeavesNoTemporaryFile) {
  struct {
    const char* old;  // nullptr: no file before
    std::string bytes;
  } cases[] = {{nullptr, "fresh"},
               {"old contents, longer than the new", "new"},
               {"old", Pattern(300001)},
               {"old", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old ? c.old : "no old file");
    std::string target = folder_ / "save.dat";
    if (c.old) folder_.Put("save.dat", c.old);
    ASSERT_TRUE(Write(target, c.bytes));
    EXPECT_EQ(Contents(target), c.bytes);
    // The listing must hold the target alone, which also catches a temporary file under any name.
    EXPECT_EQ(plat::ReadDir(folder_.Path()), std::vector<std::string>{"save.dat"});
    std::filesystem::remove(target);
  }
}

// An open file stays attached to its data after another file is renamed over its name. Writing
// into the old file in place would let the reader, which has read nothing yet, see the new bytes.
TEST_P(WholeFileWrite, ReplacesByRenameSoAnOpenReaderKeepsTheOldFile) {
  std::string target = folder_.Put("save.dat", "old file");
  std::ifstream reader(target, std::ios::binary);
  ASSERT_TRUE(Write(target, "new file"));
  // The extra parentheses round the first argument keep the line from being parsed as a function
  // declaration.
  std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "old file");
  EXPECT_EQ(Contents(target), "new file");
}

// All three values are octal permission bits. The expected value is the mode without the bits set
// in the umask: 0660 under 027 gives 0640. The CreateDir test uses the same type.
struct TModeCase {
  int umask;
  int mode;
  int expected;
};
const TModeCase MODE_CASES[] = {
    {022, 0666, 0644}, {077, 0666, 0600}, {0, 0640, 0640}, {0, 0666, 0666}, {027, 0660, 0640}};

TEST_P(WholeFileWrite, RequestedModeIsReducedByTheUmask) {
  for (const TModeCase& c : MODE_CASES) {
    SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.umask << " mode " << c.mode);
    SetUmask(c.umask);
    std::string target = folder_ / "fresh.dat";
    ASSERT_TRUE(Write(target, "x", c.mode));
    EXPECT_EQ(PermissionBits(target), c.expected);
    // A replaced file takes the requested mode, not the old file's.
    std::string old = folder_.Put("old.dat", "old");
    ::chmod(old.c_str(), 0604);
    // The old file was given 0604, which no case expects, so a replacement that kept the old
    // permissions would fail the check. Its owner may still write to it, so the write itself is
    // allowed.
    ASSERT_TRUE(Write(old, "new", c.mode));
    EXPECT_EQ(PermissionBits(old), c.expected);
    // Both files go before the next round, so that "fresh.dat" is created anew each time and not
    // replaced.
    std::filesystem::remove(target);
    std::filesystem::remove(old);
  }
}

// A rename would go round the permissions of the file it replaces: one the
// player made read-only keeps its contents, and the save fails.
TEST_P(WholeFileWrite, NeverReplacesAFileThatCouldNotBeOpenedForWriting) {
  // Renaming needs write permission on the folder and not on the file replaced, so the writer has
  // to check the target itself. Mode 0 adds a file that cannot even be read.
  for (int mode : {0444, 0400, 0}) {
    SCOPED_TRACE(testing::Message() << std::oct << "mode " << mode);
    std::string target = folder_.Put("kept.dat", "the player's own");
    ::chmod(target.c_str(), mode_t(mode));
    EXPECT_FALSE(Write(target, "new"));
    ::chmod(target.c_str(), 0600);
    // The mode was set back to 0600 just above, because the file must be readable for this check
    // and writable for Put in the next round.
    EXPECT_EQ(Contents(target), "the player's own");
    EXPECT_EQ(plat::ReadDir(folder_.Path()), std::vector<std::string>{"kept.dat"});
  }
}

// A save that was killed leaves its temporary file; the next start removes
// it, but not a file of a save still under way in a live process.
TEST(SaveLeftovers, OnlyThoseOfGoneProcessesAreRemoved) {
  TTempFolder folder;
  // A name carrying the caller's own process number counts as a leftover too. The cleanup
  // therefore belongs before this process starts saving, or it could take away a file still being
  // written.
  const std::string ours = std::to_string(::getpid());
  const std::string gone = "4194305";  // above any pid the kernel hands out
  const std::vector<std::string> leftovers = {".save.dat." + gone + "-3.tmp",
                                              ".config.ini." + ours + "-77.tmp",
                                              ".Caves.QMTH.7548000-0.tmp"};
  // A live process may be saving, and names of other shapes are not ours.
  const std::vector<std::string> kept = {".save.dat.1-0.tmp", ".save.dat.tmp", "save.dat.9-9.tmp",
                                         ".save.dat.x-1.tmp", ".save.dat.5-.tmp", "save.dat"};
  for (const std::string& name : leftovers) folder.Put(name, "half");
  for (const std::string& name : kept) folder.Put(name, "keep");
  plat::RemoveSaveLeftovers(folder.Path());
  std::vector<std::string> left = plat::ReadDir(folder.Path());
  // ReadDir promises no sorted order, so both lists are sorted before they are compared.
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// Lowers the limit on the size of any file this process writes, so that a
// write fails part of the way through the way a full disk makes it fail. It
// holds for root as well, unlike permission bits.
class TFileSizeLimit {
 public:
  // The limit and the signal handler belong to the whole process, so an object of this class
  // should live only round the write that is meant to fail. Until it is destroyed, other writes
  // beyond the limit fail as well.
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of being killed
    // Copies the old limits and lowers just the soft one. Keeping the hard limit lets the
    // destructor raise the soft one again without special rights.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit first, while the signal is still ignored, and the handler after that.
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  sighandler_t oldSignal_;
};

TEST_P(WholeFileWrite, FailingWriteKeepsTheOldFileWholeAndLeavesNoTemporaryFile) {
  std::string target = folder_.Put("save.dat", "the old high scores");
  std::string big = Pattern(1 << 20);
  // The source is made before the limit applies, because writing 1 MiB would fail under it. The
  // test calls the parameter's write directly for the same reason: the fixture's Write would first
  // write the source again.
  std::string source = scratch_.Put("source", big);
  bool written;
  {
    // The limit of 64 KiB is a sixteenth of the data, so the write starts well and fails on the
    // way. The inner block lifts the limit before the results are examined.
    TFileSizeLimit limit(64 * 1024);
    written = GetParam().write(target, big, 0666, source);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(target), "the old high scores");
  EXPECT_EQ(plat::ReadDir(folder_.Path()), std::vector<std::string>{"save.dat"});
}

// A file cannot be renamed over a folder, so the failure may come as late as the last step, when
// the new data is already written. The temporary file has to be removed on that path too.
TEST_P(WholeFileWrite, TargetThatIsAFolderStaysAndNoTemporaryFileIsLeft) {
  std::filesystem::create_directory(folder_ / "save.dat");
  folder_.Put("save.dat/inside", "kept");
  EXPECT_FALSE(Write(folder_ / "save.dat", "new"));
  EXPECT_EQ(plat::FileType(folder_ / "save.dat"), plat::FILETYPE_DIR);
  EXPECT_EQ(Contents(folder_ / "save.dat/inside"), "kept");
  EXPECT_EQ(plat::ReadDir(folder_.Path()), std::vector<std::string>{"save.dat"});
}

// A missing parent folder is an error for the caller to handle. Writing must not create it, not
// even as an empty folder left behind after the failure.
TEST_P(WholeFileWrite, MissingFolderFailsWithoutMakingIt) {
  EXPECT_FALSE(Write(folder_ / "Levels/set.QMTH", "new"));
  EXPECT_EQ(plat::FileType(folder_ / "Levels"), plat::FILETYPE_NONE);
  EXPECT_TRUE(plat::ReadDir(folder_.Path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, WholeFileWrite, ::testing::Values(REPLACING, COPYING),
                         [](const auto& info) { return std::string(info.param.name); });

// A source that cannot be read as a file must be noticed before the target appears. The listing
// shows that neither an empty copy nor a temporary file is left.
TEST(CopyFile, SourceThatIsMissingOrAFolderCopiesNothing) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "dir");
  EXPECT_FALSE(plat::CopyFile(folder / "missing", folder / "copy"));
  EXPECT_FALSE(plat::CopyFile(folder / "dir", folder / "copy"));
  EXPECT_EQ(plat::FileType(folder / "copy"), plat::FILETYPE_NONE);
  EXPECT_EQ(plat::ReadDir(folder.Path()), std::vector<std::string>{"dir"});
}

// Copying needs only read permission on the source, so a read-only file can be copied, and neither
// its contents nor its mode may change.
TEST(CopyFile, SourceIsLeftAsItWas) {
  TTempFolder folder;
  std::string source = folder.Put("Set.QMTH", "level data");
  ::chmod(source.c_str(), 0444);
  ASSERT_TRUE(plat::CopyFile(source, folder / "Copy.QMTH"));
  EXPECT_EQ(Contents(source), "level data");
  EXPECT_EQ(PermissionBits(source), 0444);
}

// --- folders -----------------------------------------------------------------------------

TEST(Folders, FileTypeAndSize) {
  TTempFolder folder;
  std::string file = folder.Put("file", "12345");
  std::filesystem::create_directory(folder / "dir");
  std::filesystem::create_symlink(file, folder / "link");
  std::filesystem::create_symlink(folder / "gone", folder / "dangling");
  // Links are followed: one to a file counts as that file and one to nothing as missing. A
  // trailing slash is accepted after a folder but makes a file's path invalid. FileSize gives -1
  // for whatever is not a file, folders included.
  struct {
    std::string path;
    int type;
    int64_t size;
  } cases[] = {
      {folder / "missing", plat::FILETYPE_NONE, -1},  {file, plat::FILETYPE_FILE, 5},
      {folder / "dir", plat::FILETYPE_DIR, -1},       {folder / "dir/", plat::FILETYPE_DIR, -1},
      {file + "/", plat::FILETYPE_NONE, -1},          {folder / "link", plat::FILETYPE_FILE, 5},
      {folder / "dangling", plat::FILETYPE_NONE, -1}, {"", plat::FILETYPE_NONE, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(plat::FileType(c.path), c.type);
    EXPECT_EQ(plat::FileSize(c.path), c.size);
  }
  // An empty file gives 0, so a caller can tell it from the -1 of a missing one.
  folder.Put("empty", "");
  EXPECT_EQ(plat::FileSize(folder / "empty"), 0);
}

// Fixes the umask at 022 and restores it after each test, as WholeFileWrite does, since the mode
// of a new folder depends on it.
class CreateDirTest : public ::testing::Test {
 protected:
  void TearDown() override { ::umask(oldUmask_); }
  TTempFolder folder_;
  mode_t oldUmask_ = ::umask(022);
};

// Success means that the folder exists afterwards, so calling again for the same path is harmless.
// A file of that name is a failure and is left in place.
TEST_F(CreateDirTest, MakesOneLevelOnly) {
  EXPECT_TRUE(plat::CreateDir(folder_ / "Korvane"));
  EXPECT_EQ(plat::FileType(folder_ / "Korvane"), plat::FILETYPE_DIR);
  EXPECT_TRUE(plat::CreateDir(folder_ / "Korvane"));  // already there
  EXPECT_FALSE(plat::CreateDir(folder_ / "a/b"));     // no parent
  EXPECT_EQ(plat::FileType(folder_ / "a"), plat::FILETYPE_NONE);
  folder_.Put("file", "in the way");
  EXPECT_FALSE(plat::CreateDir(folder_ / "file"));
  EXPECT_EQ(plat::FileType(folder_ / "file"), plat::FILETYPE_FILE);
}

TEST_F(CreateDirTest, RequestedModeIsReducedByTheUmask) {
  const TModeCase cases[] = {
      {022, 0777, 0755}, {077, 0777, 0700}, {0, 0777, 0777}, {0, 0750, 0750}};
  int n = 0;
  for (const TModeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.umask << " mode " << c.mode);
    ::umask(mode_t(c.umask));
    // Each round needs a name of its own. CreateDir also succeeds for a folder that already
    // exists, and the check would then see the mode from an earlier round.
    std::string dir = folder_ / ("dir" + std::to_string(n++));
    ASSERT_TRUE(plat::CreateDir(dir, c.mode));
    EXPECT_EQ(PermissionBits(dir), c.expected);
  }
}

// Follows one file through a rename and a deletion. The second deletion fails because nothing is
// left under that name, so a caller cannot take false to mean that the file still exists.
TEST(Folders, DeleteAndRename) {
  TTempFolder folder;
  std::string file = folder.Put("DebugLog", "log");
  std::filesystem::create_directory(folder / "dir");
  EXPECT_TRUE(plat::RenameFile(file, folder / "moved"));
  EXPECT_EQ(Contents(folder / "moved"), "log");
  EXPECT_EQ(plat::FileType(file), plat::FILETYPE_NONE);
  EXPECT_FALSE(plat::RenameFile(folder / "missing", folder / "other"));
  EXPECT_TRUE(plat::DeleteFile(folder / "moved"));
  EXPECT_EQ(plat::FileType(folder / "moved"), plat::FILETYPE_NONE);
  EXPECT_FALSE(plat::DeleteFile(folder / "moved"));
  EXPECT_FALSE(plat::DeleteFile(folder / "dir"));  // a file operation only
  EXPECT_EQ(plat::FileType(folder / "dir"), plat::FILETYPE_DIR);
}

// The order is whatever the file system gives, so the expected list is read from the folder itself
// and not written down. Sorting inside ReadDir would break this test.
TEST(Folders, ListingGivesEveryNameInTheListingsOrder) {
  TTempFolder folder;
  for (const char* name : {"b.QMTH", "a.QMTH", "notes.txt", "Spain.KEYMAP", ".hidden"}) {
    folder.Put(name, "x");
  }
  std::filesystem::create_directory(folder / "Trainers");
  folder.Put("Trainers/Demo.QMTH", "not listed");
  std::vector<std::string> listingOrder;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    listingOrder.push_back(entry.path().filename().string());
  }
  std::vector<std::string> names = plat::ReadDir(folder.Path());
  EXPECT_EQ(names, listingOrder);
  // Five files and the folder Trainers make six. The hidden file counts, while the file inside
  // Trainers does not, as the listing goes one level deep.
  EXPECT_EQ(names.size(), 6u);
  // The standard iterator leaves out "." and ".." as well, so the comparison above already implies
  // these two checks. They state the rule openly.
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
}

// An empty result can mean an empty folder, a missing one or a file, so callers that need to know
// the difference must ask FileType.
TEST(Folders, ListingOfWhatIsNoFolderIsEmpty) {
  TTempFolder folder;
  EXPECT_TRUE(plat::ReadDir(folder / "missing").empty());
  EXPECT_TRUE(plat::ReadDir(folder.Put("file", "x")).empty());
  EXPECT_TRUE(plat::ReadDir(folder.Path()).size() == 1);
}

TEST(Folders, CurrentDirIsAbsoluteWithoutTrailingSlash) {
  TTempFolder folder;
  std::string old = plat::CurrentDir();
  ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
  std::string now = plat::CurrentDir();
  // Goes back before any check runs, since the current folder is shared by the whole process and
  // the temporary one should not be in use when it is cleaned up.
  ASSERT_EQ(::chdir(old.c_str()), 0);
  // The temporary folder's path ends with a slash and CurrentDir's does not, so the slash is added
  // for the comparison.
  EXPECT_EQ(now + "/", folder.Path());
  EXPECT_EQ(old, std::filesystem::current_path().string());
}

// --- names --------------------------------------------------------------------------------

TEST(Names, ExtensionFolderAndStem) {
  // The extension starts after the last dot of the last path part, so the dot in "dir.d/config"
  // does not count. "name." has an empty extension yet loses its dot, and ".hidden" is all
  // extension with an empty stem. StripExt keeps the folder and StripDir keeps the extension.
  struct {
    std::string path, ext, stripExt, stripDir;
  } cases[] = {
      {"name.ext", "ext", "name", "name.ext"},
      {"Levels/set.QMTH", "QMTH", "Levels/set", "set.QMTH"},
      {"/a/b.c/United Kingdom.keymap", "keymap", "/a/b.c/United Kingdom", "United Kingdom.keymap"},
      {"set.QMTH.bak", "bak", "set.QMTH", "set.QMTH.bak"},
      {"a.b.QMTH", "QMTH", "a.b", "a.b.QMTH"},
      {"config", "", "config", "config"},
      {"dir.d/config", "", "dir.d/config", "config"},
      {"name.", "", "name", "name."},
      {".hidden", "hidden", "", ".hidden"},
      {"dir/", "", "dir/", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(plat::ExtractExt(c.path), c.ext);
    EXPECT_EQ(plat::StripExt(c.path), c.stripExt);
    EXPECT_EQ(plat::StripDir(c.path), c.stripDir);
  }
}

TEST(WholeFile, ReadsEveryByteOrFails) {
  TTempFolder folder;
  std::string big = Pattern(200000);
  // Starts with three bytes in the vector, so a read that appended to the old contents instead of
  // replacing them would fail the first comparison.
  std::vector<uint8_t> bytes{1, 2, 3};
  ASSERT_TRUE(plat::ReadWholeFile(folder.Put("big", big), bytes));
  EXPECT_EQ(Bytes(bytes), big);
  ASSERT_TRUE(plat::ReadWholeFile(folder.Put("empty", ""), bytes));
  // Reading an empty file succeeds and clears the 200000 bytes of the read before, so the return
  // value alone tells it from a failure.
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(plat::ReadWholeFile(folder / "missing", bytes));
  EXPECT_FALSE(plat::ReadWholeFile(folder.Path(), bytes));
  // A limit refuses a file one byte longer, however it is chunked.
  ASSERT_TRUE(plat::ReadWholeFile(folder / "big", bytes, 200000));
  EXPECT_EQ(Bytes(bytes), big);
  // The file holds 200000 bytes, so the limit above, equal to its size, still lets it through, and
  // one less refuses it.
  EXPECT_FALSE(plat::ReadWholeFile(folder / "big", bytes, 199999));
  // A refused file leaves the vector empty and not filled up to the limit, so a caller cannot
  // mistake a part for the whole.
  EXPECT_TRUE(bytes.empty());
  // A limit of 0 is taken literally and does not mean unlimited.
  EXPECT_FALSE(plat::ReadWholeFile(folder / "big", bytes, 0));
}

}  // namespace
