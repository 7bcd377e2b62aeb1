#include "platform/windows/handlelist.h"

#include "platform/windows/wide.h"

namespace vardolin::platform::win {

HandleList::HandleList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    buffer_.resize(size);
    attributes_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buffer_.data());
    if (!InitializeProcThreadAttributeList(attributes_, 1, 0, &size)) {
        error_ = "InitializeProcThreadAttributeList: " + errorText(GetLastError());
        return;
    }
    initialized_ = true;
    if (!UpdateProcThreadAttribute(attributes_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                   handles_.data(), handles_.size() * sizeof(HANDLE), nullptr,
                                   nullptr)) {
        error_ = "UpdateProcThreadAttribute: " + errorText(GetLastError());
        return;
    }
    ready_ = true;
}

HandleList::~HandleList() {
    if (initialized_)
        DeleteProcThreadAttributeList(attributes_);
}

} // namespace vardolin::platform::win
