// Tells how it was started: the show-window request and the standard-handle
// flag of its start-up information, as one line on standard output.
#include <cstdio>
#include <windows.h>

int main() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    std::printf("show window %s %u, standard handles %s\n",
                (startup.dwFlags & STARTF_USESHOWWINDOW) ? "set" : "unset",
                static_cast<unsigned>(startup.wShowWindow),
                (startup.dwFlags & STARTF_USESTDHANDLES) ? "set" : "unset");
    return 0;
}
