// Files and folders: text lines of one byte per character, little-endian
// binary values, a byte buffer, folder operations and the replace-by-rename
// write that every saved file of the game goes through.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace plat {

enum : int { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };
int FileType(const std::string& path);
int64_t FileSize(const std::string& path);  // -1 when not a file

// Creates one folder level; `mode` is the requested mode, reduced by the
// user's umask. True when the folder exists afterwards.
bool CreateDir(const std::string& path, int mode = 0777);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Copies a file; the copy is created with `mode` reduced by the umask.
// False (and no partial copy left behind) when anything fails.
bool CopyFile(const std::string& from, const std::string& to, int mode = 0666);
// The names in a folder (without "." and ".."), in the listing's order.
std::vector<std::string> ReadDir(const std::string& path);
std::string CurrentDir();  // absolute, without a trailing "/"
// "name.ext" -> "ext"; "" when there is no point.
std::string ExtractExt(const std::string& name);
// "dir/name.ext" -> "dir/name".
std::string StripExt(const std::string& name);
// "dir/name.ext" -> "name.ext".
std::string StripDir(const std::string& path);

// A file opened for reading.
class TReadStream {
 public:
  static std::unique_ptr<TReadStream> Open(const std::string& path);
  ~TReadStream();
  // It owns the file: a copy would close it twice.
  TReadStream(const TReadStream&) = delete;
  TReadStream& operator=(const TReadStream&) = delete;
  // Reads up to a line feed or a zero byte; carriage returns are dropped.
  // At the end of the file it gives an empty line.
  std::string ReadLine();
  bool Eof();
  int ReadByte();     // 0..255; 0 past the end
  int ReadShort();    // little-endian, 0..65535
  int32_t ReadInt();  // little-endian
  // Reads up to n bytes; the count read.
  size_t ReadBytes(void* into, size_t n);

 private:
  explicit TReadStream(std::FILE* f) : file_(f) {}
  std::FILE* file_;
};

// Builds a file's contents in memory; nothing touches the disk until
// WriteFileReplacing.
class TWriteBuffer {
 public:
  void WriteLine(const std::string& line);    // one byte per char, then CR LF
  void WriteString(const std::string& text);  // bytes only
  void WriteByte(int value);
  void WriteShort(int value);
  void WriteInt(int32_t value);
  void WriteBytes(const void* from, size_t n);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Replace-by-rename: writes the bytes to a temporary file in the same
// folder, created with `mode` reduced by the umask, flushes it to the disk
// and renames it over `path`. On any failure the temporary file is removed,
// the old file stays whole, and the result is false. A file at `path` that
// could not have been opened for writing (one the player made read-only) is
// never replaced.
bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes,
                        int mode = 0666);
inline bool WriteFileReplacing(const std::string& path, const TWriteBuffer& buffer,
                               int mode = 0666) {
  return WriteFileReplacing(path, buffer.Bytes(), mode);
}

// Removes the temporary files that killed saves left in `folder` (ending
// with "/"): those of this process and of processes that are gone. Start-up
// runs it on each folder the game saves into.
void RemoveSaveLeftovers(const std::string& folder);

// Reads a whole file; false when it cannot be read, or when it holds more
// than `limit` bytes (then no more than that is read).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                   size_t limit = SIZE_MAX);

// A byte buffer with little-endian peeks and pokes. A value that does not lie
// wholly inside the buffer reads as 0, and a poke of one is dropped whole.
class TBank {
 public:
  explicit TBank(size_t size = 0) : bytes_(size, 0) {}
  size_t Size() const { return bytes_.size(); }
  void Resize(size_t size) { bytes_.resize(size, 0); }
  int PeekByte(size_t offset) const;
  int PeekShort(size_t offset) const;
  int32_t PeekInt(size_t offset) const;
  void PokeByte(size_t offset, int value);
  void PokeShort(size_t offset, int value);
  void PokeInt(size_t offset, int32_t value);
  std::vector<uint8_t>& Bytes() { return bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace plat
