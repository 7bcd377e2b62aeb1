// UTF-8 <-> UTF-16 conversion and error texts for the Windows layer.
#pragma once

#include <string>
#include <windows.h>

namespace vardolin::platform::win {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
std::string narrow(const wchar_t* utf16, int length);
// The system's text for an error code, in UTF-8, without a trailing line end.
std::string errorText(DWORD code);

} // namespace vardolin::platform::win
