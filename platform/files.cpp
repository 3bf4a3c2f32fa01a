#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <functional>

namespace plat {

namespace {

// --- whole-file writing through a temporary file ---------------------------

bool WriteAll(int fd, const uint8_t* data, size_t n) {
  while (n > 0) {
    ssize_t written = ::write(fd, data, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    n -= size_t(written);
  }
  return true;
}

// Reads `fd` to its end, handing each chunk to `take`; false when a read
// fails or `take` refuses a chunk.
bool ReadChunks(int fd, const std::function<bool(const uint8_t*, size_t)>& take) {
  uint8_t chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!take(chunk, size_t(got))) return false;
  }
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// The temporary file of a save of `path` is "." + TempBase(path) + "." +
// pid + "-" + counter + ".tmp". The name is cut to keep it within NAME_MAX
// whatever the length of the target's name.
std::string TempBase(const std::string& path) {
  return StripDir(path).substr(0, 200);
}

// The pid in a temporary file's name when `name` is one: "." + base + "." +
// digits + "-" + digits + ".tmp". -1 when it is not.
long TempFilePid(const std::string& name) {
  static const std::string suffix = ".tmp";
  if (name.size() < 1 + suffix.size() || name[0] != '.' ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return -1;
  }
  const std::string middle = name.substr(1, name.size() - 1 - suffix.size());
  // middle = base + "." + pid + "-" + counter
  const size_t dash = middle.find_last_of('-');
  if (dash == std::string::npos || dash + 1 == middle.size()) return -1;
  const size_t point = middle.find_last_of('.', dash);
  if (point == std::string::npos || point + 1 == dash || point == 0) return -1;
  auto digits = [](const std::string& s) {
    return !s.empty() && s.size() < 10 &&
           s.find_first_not_of("0123456789") == std::string::npos;
  };
  const std::string pid = middle.substr(point + 1, dash - point - 1);
  if (!digits(pid) || !digits(middle.substr(dash + 1))) return -1;
  return std::stol(pid);
}

// A save by another running process may be under way; only this process's
// own files and those of processes that are gone are leftovers.
bool SaverIsGone(long pid) {
  if (pid == long(::getpid())) return true;
  return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void RemoveSaveLeftovers(const std::string& folder) {
  for (const std::string& name : ReadDir(folder.empty() ? "." : folder)) {
    const long pid = TempFilePid(name);
    if (pid < 0 || !SaverIsGone(pid)) continue;
    struct stat st;
    const std::string path = folder + name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

namespace {

// Whether `path` could have been opened for writing, were it written in
// place: a file the player made read-only keeps its contents, where a
// rename would go round its permissions. Root may write any file, but one
// without any write bit is still one its owner asked to keep.
bool MayReplace(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) return true;
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::access(path.c_str(), W_OK) == 0;
}

// Creates a fresh file next to `path` that no one else has open; the name
// ends in ".tmp" so that a crash never leaves something that looks like one
// of the game's files (level sets, key maps) in a folder listing.
int CreateTempNextTo(const std::string& path, int mode, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string base = TempBase(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = FolderOf(path) + "." + base + "." + std::to_string(::getpid()) + "-" +
               std::to_string(counter++) + ".tmp";
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Flushes the folder's entry of a rename to the disk; best effort, as some
// file systems cannot sync a folder.
void SyncFolderOf(const std::string& path) {
  std::string folder = FolderOf(path);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Replace-by-rename: `fill` writes the new contents into the temporary file;
// only when all of it reached the disk does the temporary file take the
// place of `path`. Any failure removes the temporary file and leaves `path`
// as it was.
bool ReplaceFile(const std::string& path, int mode, const std::function<bool(int fd)>& fill) {
  if (!MayReplace(path)) return false;
  std::string tempPath;
  int fd = CreateTempNextTo(path, mode, tempPath);
  if (fd < 0) return false;
  bool ok = fill(fd);
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

int ReadByteFrom(std::FILE* f) {
  int c = std::fgetc(f);
  return c == EOF ? -1 : c;
}

}  // namespace

// --- files and folders ------------------------------------------------------

int FileType(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return FILETYPE_NONE;
  if (S_ISDIR(st.st_mode)) return FILETYPE_DIR;
  // Devices, pipes and sockets are not files the game can read whole.
  if (S_ISREG(st.st_mode)) return FILETYPE_FILE;
  return FILETYPE_NONE;
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return int64_t(st.st_size);
}

bool CreateDir(const std::string& path, int mode) {
  if (::mkdir(path.c_str(), mode_t(mode)) == 0) return true;
  return errno == EEXIST && FileType(path) == FILETYPE_DIR;
}

bool DeleteFile(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool CopyFile(const std::string& from, const std::string& to, int mode) {
  if (FileType(from) != FILETYPE_FILE) return false;
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  bool ok = ReplaceFile(to, mode, [in](int out) {
    return ReadChunks(in, [out](const uint8_t* data, size_t n) { return WriteAll(out, data, n); });
  });
  ::close(in);
  return ok;
}

std::vector<std::string> ReadDir(const std::string& path) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::string CurrentDir() {
  std::vector<char> buffer(PATH_MAX);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string ExtractExt(const std::string& name) {
  std::string file = StripDir(name);
  size_t point = file.find_last_of('.');
  return point == std::string::npos ? "" : file.substr(point + 1);
}

std::string StripExt(const std::string& name) {
  std::string ext = ExtractExt(name);
  if (ext.empty() && (name.empty() || name.back() != '.')) return name;
  return name.substr(0, name.size() - ext.size() - 1);
}

std::string StripDir(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// --- reading ----------------------------------------------------------------

std::unique_ptr<TReadStream> TReadStream::Open(const std::string& path) {
  if (FileType(path) != FILETYPE_FILE) return nullptr;
  std::FILE* f = std::fopen(path.c_str(), "rbe");
  if (!f) return nullptr;
  return std::unique_ptr<TReadStream>(new TReadStream(f));
}

TReadStream::~TReadStream() {
  std::fclose(file_);
}

std::string TReadStream::ReadLine() {
  std::string line;
  for (;;) {
    int c = ReadByteFrom(file_);
    if (c < 0 || c == '\n' || c == 0) break;
    if (c != '\r') line.push_back(char(c));
  }
  return line;
}

bool TReadStream::Eof() {
  int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

int TReadStream::ReadByte() {
  int c = ReadByteFrom(file_);
  return c < 0 ? 0 : c;
}

int TReadStream::ReadShort() {
  int low = ReadByte();
  return low | (ReadByte() << 8);
}

int32_t TReadStream::ReadInt() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(ReadByte()) << (8 * i);
  return int32_t(value);
}

size_t TReadStream::ReadBytes(void* into, size_t n) {
  return std::fread(into, 1, n, file_);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
  bytes.clear();
  if (FileType(path) != FILETYPE_FILE) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ReadChunks(fd, [&bytes, limit](const uint8_t* data, size_t n) {
    if (n > limit - bytes.size()) return false;
    bytes.insert(bytes.end(), data, data + n);
    return true;
  });
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

// --- writing ----------------------------------------------------------------

void TWriteBuffer::WriteLine(const std::string& line) {
  WriteString(line);
  bytes_.push_back('\r');
  bytes_.push_back('\n');
}

void TWriteBuffer::WriteString(const std::string& text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void TWriteBuffer::WriteByte(int value) {
  bytes_.push_back(uint8_t(value));
}

void TWriteBuffer::WriteShort(int value) {
  WriteByte(value);
  WriteByte(value >> 8);
}

void TWriteBuffer::WriteInt(int32_t value) {
  for (int i = 0; i < 4; ++i) WriteByte(int(uint32_t(value) >> (8 * i)));
}

void TWriteBuffer::WriteBytes(const void* from, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(from);
  bytes_.insert(bytes_.end(), p, p + n);
}

bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes, int mode) {
  return ReplaceFile(path, mode,
                     [&bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

// --- the byte bank ----------------------------------------------------------

namespace {
// Whether `n` bytes from `offset` lie inside a buffer of `size` bytes; a value
// that sticks out reads as 0 and is not written at all.
bool Fits(size_t offset, size_t n, size_t size) {
  return offset <= size && size - offset >= n;
}
}  // namespace

int TBank::PeekByte(size_t offset) const {
  return Fits(offset, 1, bytes_.size()) ? bytes_[offset] : 0;
}

int TBank::PeekShort(size_t offset) const {
  if (!Fits(offset, 2, bytes_.size())) return 0;
  return bytes_[offset] | (bytes_[offset + 1] << 8);
}

int32_t TBank::PeekInt(size_t offset) const {
  if (!Fits(offset, 4, bytes_.size())) return 0;
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= uint32_t(bytes_[offset + i]) << (8 * i);
  return int32_t(value);
}

void TBank::PokeByte(size_t offset, int value) {
  if (Fits(offset, 1, bytes_.size())) bytes_[offset] = uint8_t(value);
}

void TBank::PokeShort(size_t offset, int value) {
  if (!Fits(offset, 2, bytes_.size())) return;
  bytes_[offset] = uint8_t(value);
  bytes_[offset + 1] = uint8_t(value >> 8);
}

void TBank::PokeInt(size_t offset, int32_t value) {
  if (!Fits(offset, 4, bytes_.size())) return;
  for (size_t i = 0; i < 4; ++i) bytes_[offset + i] = uint8_t(uint32_t(value) >> (8 * i));
}

}  // namespace plat
