// corvantis: prints plain-text files on a character printer, in a terminal.
#include <cstdio>
#include <exception>

#include "platform/dos/dos.h"
#include "shell/program.h"
#include "term/terminal_host.h"

int main() {
  try {
    corv::TerminalHost host(corv::TerminalOptionsFromEnvironment());
    corv::Program program(host, corv::DosConfig::FromEnvironment());
    program.Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvantis: %s\n", e.what());
    return 1;
  }
  return 0;
}
