// Starting a child process that inherits only the handles it is given.
#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace vardolin::platform::win {

// A process attribute list that limits what a child inherits to `handles`
// (each inheritable and named once), whatever other handles of this process
// are inheritable at that moment: another thread may be starting a program
// of its own with the ends of its pipes inheritable. Hand attributes() to
// CreateProcessW in STARTUPINFOEXW with EXTENDED_STARTUPINFO_PRESENT.
class HandleList {
public:
    explicit HandleList(std::vector<HANDLE> handles);
    ~HandleList();
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    // Null when the list could not be made; error() then says why.
    LPPROC_THREAD_ATTRIBUTE_LIST attributes() const { return ready_ ? attributes_ : nullptr; }
    const std::string& error() const { return error_; }

private:
    std::vector<HANDLE> handles_; // read by CreateProcessW, so kept here
    std::vector<char> buffer_;
    LPPROC_THREAD_ATTRIBUTE_LIST attributes_ = nullptr;
    bool initialized_ = false;
    bool ready_ = false;
    std::string error_;
};

} // namespace vardolin::platform::win
