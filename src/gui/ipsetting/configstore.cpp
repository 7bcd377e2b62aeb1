#include "gui/ipsetting/configstore.h"

#include "core/config/configfile.h"
#include "gui/ipsetting/ipsetting.h"
#include "gui/shell/ipcalc.h"
#include "gui/shell/sinks.h"

#include <QLineEdit>
#include <utility>

namespace vardolin::gui {
namespace {

LocationSystem& locationSystem() {
    static LocationSystem system = systemLocation();
    return system;
}

ConfigFile& configFile() {
    static ConfigFile file([] { return configFilePath(getCurrentAbPath()); });
    return file;
}

void show(const std::string& message) {
    IpsettingOutPut(message);
}

} // namespace

Allconfig& Configdate() {
    static Allconfig record;
    return record;
}

std::string getCurrentAbPath() {
    return vardolin::getCurrentAbPath(locationSystem());
}

std::string Getconfigdata() {
    return configFile().Getconfigdata(show);
}

void Getipconfig(const std::string& name) {
    // The name may be a field of the record that the re-read replaces.
    const std::string wanted = name;
    if (!configFile().reread(Configdate(), show))
        return;
    if (wanted == kReloadOnly)
        return;
    const std::optional<std::size_t> found = presetToLoad(Configdate(), wanted);
    if (!found)
        return;
    const Configip& preset = Configdate().Configip_(*found);
    const std::string* texts[] = {&preset.Ip, &preset.Mask, &preset.Gateway, &preset.Dns1,
                                  &preset.Dns2};
    const auto entries = ipcalc().formEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (QLineEdit* entry = entries[i]) {
            entry->setText(QString::fromStdString(*texts[i]));
            entry->update();
        }
    }
}

bool saveconfig() {
    return configFile().save(Configdate(), show, Flushipconfig);
}

void setConfigLocationSystem(LocationSystem system) {
    locationSystem() = std::move(system);
}

void useConfigDirectory(const std::string& directory) {
    LocationSystem system = systemLocation();
    system.executablePath = [directory](std::string&) {
        return std::optional<std::string>(directory + "/vardolin");
    };
    system.environmentVariable = [](const std::string&) { return std::optional<std::string>(); };
    setConfigLocationSystem(std::move(system));
}

} // namespace vardolin::gui
