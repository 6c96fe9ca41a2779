// Writes a benchmark corpus of the given size to a file:
//   corpus_gen prose 1024 PATH      (size in MiB)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "corpus.h"

// Looks the corpus name up, then generates and writes the file in blocks of about 1 MiB, so memory
// use does not grow with the size asked for.
int main(int argc, char** argv) {
  using namespace corv::bench;
  if (argc != 4) {
    std::fprintf(stderr, "usage: corpus_gen prose|code|longlines|crlf_ff MIB PATH\n");
    return 2;
  }
  size_t kind = 0;
  while (kind < kCorpusNames.size() && kCorpusNames[kind] != std::string_view(argv[1])) {
    ++kind;
  }
  if (kind == kCorpusNames.size()) {
    std::fprintf(stderr, "corpus_gen: unknown corpus %s\n", argv[1]);
    return 2;
  }
  const size_t total = std::strtoull(argv[2], nullptr, 10) << 20;
  std::FILE* f = std::fopen(argv[3], "wb");
  if (f == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  // The index is cast straight to Corpus, so kCorpusNames must keep the enum's order.
  CorpusGenerator gen(static_cast<Corpus>(kind), 1994);
  std::string block;
  size_t done = 0;
  while (done < total) {
    block.clear();
    gen.Append(block, std::min<size_t>(size_t{1} << 20, total - done));
    // Append ends on a whole line and may overshoot; only the last block is cut.
    size_t n = std::min(block.size(), total - done);  // exactly `total` bytes
    if (std::fwrite(block.data(), 1, n, f) != n) {
      std::perror(argv[3]);
      return 1;
    }
    done += n;
  }
  // Buffered bytes can still fail to be written here.
  return std::fclose(f) == 0 ? 0 : 1;
}
