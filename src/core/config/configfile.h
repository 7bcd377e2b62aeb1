// Reading config.json into the record and writing the record back, with the
// messages that the first tab's output box shows.
#pragma once

#include "core/config/record.h"

#include <functional>
#include <optional>
#include <string>

namespace vardolin {

using MessageSink = std::function<void(const std::string&)>;

inline constexpr const char* kOpenConfigError = "打开配置文件错误:";
inline constexpr const char* kParseConfigError = "解析配置文件错误:";
inline constexpr const char* kFormatConfigError = "获取当前配置失败";
inline constexpr const char* kCreateConfigError = "删除原配置文件错误:";
inline constexpr const char* kWriteConfigError = "写入配置文件错误:";

// The request that re-reads the file without loading a preset.
inline constexpr const char* kReloadOnly = "AllIpConfig";

// config.json at the place that `locate` gives, worked out anew for every
// read and write.
class ConfigFile {
public:
    explicit ConfigFile(std::function<std::string()> locate);

    // The whole content of the file; after showing "打开配置文件错误:" and the
    // error, no bytes.
    std::string Getconfigdata(const MessageSink& sink);

    // Reads the file and merges it into `record`. Shows "解析配置文件错误:" and
    // the error when the file is not one JSON value (nothing is merged then)
    // or holds a value of the wrong type (the rest is merged). True when the
    // whole file merged cleanly.
    bool reread(Allconfig& record, const MessageSink& sink);

    // Writes `record` in one step, so a failed save leaves the old file
    // whole, and then calls `written`. When the last read of this file could
    // not be merged cleanly, its bytes are first kept as config.json.bak
    // beside it, so a save never loses a broken hand edit. False, with the
    // failure shown, when the file was not written.
    bool save(const Allconfig& record, const MessageSink& sink,
              const std::function<void()>& written);

    // The full name of the backup of a broken file.
    static std::string backupPath(const std::string& path);

private:
    std::optional<std::string> read(const std::string& path, const MessageSink& sink);
    bool keepBackup(const std::string& path, const MessageSink& sink);

    std::function<std::string()> locate_;
    // The file whose last read failed to merge cleanly, when there is one.
    std::optional<std::string> broken_;
};

// The preset that loading `name` fills the form from: the last one carrying
// the name byte for byte (1-5), or nullopt.
std::optional<std::size_t> presetToLoad(const Allconfig& record, const std::string& name);

// The preset that saving under `name` writes: the first one carrying the
// name byte for byte (1-5), or nullopt.
std::optional<std::size_t> presetToSave(const Allconfig& record, const std::string& name);

// The five form entries, in the form's order.
struct FormTexts {
    std::string ip, mask, gateway, dns1, dns2;
};

// Stores the form in a preset, which takes the form's address as its name
// ("未定义" when the address entry is empty).
void storeForm(Configip& preset, const FormTexts& form);

} // namespace vardolin
