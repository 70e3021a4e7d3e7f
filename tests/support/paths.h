#pragma once
// Where the source tree and the built programs are. The build writes them into a file beside
// the test program, read at run time, so that no absolute path is compiled into a test.

#include <string>

namespace Testing {

std::string SourceDir();
// The shipped resources folder of the source tree.
std::string Resources();
// The game program.
std::string GameBinary();
// A helper program of the tests (tests/programs/<name>.cpp).
std::string TestProgram(const std::string& name);

}  // namespace Testing
