// Whether the Windows build's tests run under Wine, for the few cases where
// Wine's system programs behave unlike Windows'.
#pragma once

#ifdef _WIN32
#include <windows.h>

namespace vardolin::testing {

inline bool underWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace vardolin::testing
#endif
