#include "core/config/configfile.h"

#include "core/config/configjson.h"
#include "platform/files.h"

#include <exception>

namespace vardolin {
namespace {

// Shows the failure of a replace under its prefix; true when the file was
// replaced.
bool replaced(const std::string& path, const std::string& bytes, const MessageSink& sink) {
    std::string error;
    switch (platform::replaceFile(path, bytes, error)) {
    case platform::WriteFailure::None:
        return true;
    case platform::WriteFailure::Create:
        sink(kCreateConfigError + error);
        return false;
    case platform::WriteFailure::Write:
        sink(kWriteConfigError + error);
        return false;
    }
    return false;
}

} // namespace

ConfigFile::ConfigFile(std::function<std::string()> locate) : locate_(std::move(locate)) {}

std::string ConfigFile::backupPath(const std::string& path) {
    return path + ".bak";
}

std::optional<std::string> ConfigFile::read(const std::string& path, const MessageSink& sink) {
    std::string error;
    bool openFailed = false;
    std::optional<std::string> bytes = platform::readWholeFile(path, error, openFailed);
    if (!bytes)
        sink(kOpenConfigError + error);
    return bytes;
}

std::string ConfigFile::Getconfigdata(const MessageSink& sink) {
    return read(locate_(), sink).value_or(std::string());
}

bool ConfigFile::reread(Allconfig& record, const MessageSink& sink) {
    const std::string path = locate_();
    const std::optional<std::string> bytes = read(path, sink);
    const MergeResult merged = mergeConfig(record, bytes.value_or(std::string()));
    if (merged.ok()) {
        broken_.reset();
        return true;
    }
    sink(kParseConfigError + merged.error);
    // A file that could be read but not merged is the user's own text, which
    // the next save would otherwise overwrite.
    if (bytes)
        broken_ = path;
    else
        broken_.reset();
    return false;
}

bool ConfigFile::keepBackup(const std::string& path, const MessageSink& sink) {
    std::string error;
    bool openFailed = false;
    const std::optional<std::string> bytes = platform::readWholeFile(path, error, openFailed);
    if (!bytes)
        return true; // gone since: nothing left to lose
    return replaced(backupPath(path), *bytes, sink);
}

bool ConfigFile::save(const Allconfig& record, const MessageSink& sink,
                      const std::function<void()>& written) {
    std::string text;
    try {
        text = formatConfig(record);
    } catch (const std::exception&) {
        sink(kFormatConfigError);
        return false;
    }
    const std::string path = locate_();
    if (broken_ == path && !keepBackup(path, sink))
        return false;
    if (!replaced(path, text, sink))
        return false;
    broken_.reset(); // the broken text is in the backup now
    if (written)
        written();
    return true;
}

std::optional<std::size_t> presetToLoad(const Allconfig& record, const std::string& name) {
    std::optional<std::size_t> found;
    for (std::size_t i = 1; i <= kPresetCount; ++i)
        if (record.Configip_(i).Name == name)
            found = i;
    return found;
}

std::optional<std::size_t> presetToSave(const Allconfig& record, const std::string& name) {
    for (std::size_t i = 1; i <= kPresetCount; ++i)
        if (record.Configip_(i).Name == name)
            return i;
    return std::nullopt;
}

void storeForm(Configip& preset, const FormTexts& form) {
    preset.Ip = form.ip;
    preset.Mask = form.mask;
    preset.Gateway = form.gateway;
    preset.Dns1 = form.dns1;
    preset.Dns2 = form.dns2;
    preset.Name = form.ip.empty() ? std::string("未定义") : form.ip;
}

} // namespace vardolin
