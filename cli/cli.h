#pragma once
// The command line: list, describe, run, batch and history. Output on `out`, messages
// on `err`; the result is the exit code (0 done, 2 a tool's own check failed, 1 any
// other error).
#include <ostream>
#include <string>
#include <vector>

namespace velmora {

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitCheckFailed = 2;

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora
