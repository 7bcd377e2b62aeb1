// Prints the stand-ins' directory as the command runner finds it from this
// executable's place; exits with 1 when it finds none.
#include "platform/process.h"

#include <cstdio>

int main() {
    const std::string dir = vardolin::platform::standInDirectory();
    std::printf("%s", dir.c_str());
    return dir.empty() ? 1 : 0;
}
