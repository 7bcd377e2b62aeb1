// Starting a program that runs on its own: the caller does not wait for it
// and keeps nothing of it. Its standard input, output and error are the null
// device; it inherits the environment and the current directory.
#pragma once

#include <string>
#include <vector>

namespace vardolin::platform {

#ifdef _WIN32
// Starts `program`, found on the search path (PATH only, never the current
// directory), with `commandLine` as its whole command line, exactly as given:
// no program name in front, no quoting added. Its window is hidden. False with
// `error` set when it cannot be found or created.
bool startWithCommandLine(const std::string& program, const std::string& commandLine,
                          std::string& error);
#else
// Starts `program` (looked up on PATH when it holds no slash) with
// `arguments`, in a session of its own, without a shell. The program is not
// a child of the caller once this returns, so no zombie is left behind. False
// with `error` set when it cannot be started, a missing program included.
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   std::string& error);
#endif

} // namespace vardolin::platform
