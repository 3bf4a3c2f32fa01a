// The level-set compiler and dumper.
//
//   quarmoth_levels compile <source.txt> <folder/Name.QMTH>
//   quarmoth_levels dump <Name.QMTH> [<source.txt>]
//   quarmoth_levels record ... | play ...   (see record.h)
//
// compile writes the set through the game's own TLevelSet::Save; dump
// writes the source text of any level-set file the game accepts (to the
// standard output when no file is named).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/level_set.h"
#include "cave/level_source.h"
#include "platform/files.h"
#include "record.h"
#include "startup/paths.h"
#include "support/headless.h"

namespace {

int Usage() {
  std::cerr << "usage: quarmoth_levels compile <source.txt> <folder/Name.QMTH>\n"
               "       quarmoth_levels dump <Name.QMTH> [<source.txt>]\n"
               "       quarmoth_levels record|play ...\n";
  return 2;
}

int Compile(const std::string& sourcePath, const std::string& outPath) {
  if (plat::ExtractExt(outPath) != "QMTH") {
    std::cerr << outPath << ": the output must end in .QMTH\n";
    return 1;
  }
  std::string text;
  if (!ReadText(sourcePath, text)) {
    std::cerr << sourcePath << ": cannot be read\n";
    return 1;
  }
  std::string error;
  std::unique_ptr<TLevelSet> set = ParseLevelSource(text, &error);
  if (!set) {
    std::cerr << sourcePath << ": " << error << "\n";
    return 1;
  }
  // Save writes pathLevels + filename + ".QMTH".
  const std::string folder = outPath.substr(0, outPath.size() - plat::StripDir(outPath).size());
  pathLevels = folder.empty() ? "./" : folder;
  set->filename = plat::StripExt(plat::StripDir(outPath));
  if (!set->Save(1)) {
    std::cerr << outPath << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int Dump(const std::string& setPath, const std::string& outPath) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(setPath, bytes)) {
    std::cerr << setPath << ": cannot be read\n";
    return 1;
  }
  std::string why;
  std::unique_ptr<TLevelSet> set = TLevelSet::FromBytes(std::move(bytes), &why);
  if (!set) {
    std::cerr << setPath << ": " << why << "\n";
    return 1;
  }
  const std::string text = WriteLevelSource(*set);
  if (outPath.empty()) {
    std::cout << text;
    return 0;
  }
  std::vector<uint8_t> out(text.begin(), text.end());
  if (!plat::WriteFileReplacing(outPath, out, 0666)) {
    std::cerr << outPath << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  // The game's files and clock run on the headless machine.
  plat::InstallHeadless();
  const std::string command = argv[1];
  const std::vector<std::string> rest(argv + 2, argv + argc);
  if (command == "record") return RecordCommand(rest);
  if (command == "play") return PlayCommand(rest);
  if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
  if (command == "dump" && (argc == 3 || argc == 4)) return Dump(argv[2], argc == 4 ? argv[3] : "");
  return Usage();
}
