// The configuration record: five IP presets, then eight quick-start entries.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace vardolin {

// One IP preset.
struct Configip {
    std::string Name;
    std::string Ip;
    std::string Mask;
    std::string Gateway;
    std::string Dns1;
    std::string Dns2;

    bool operator==(const Configip&) const = default;
};

// One quick-start entry.
struct Qsconfig {
    std::string Name;
    std::string Path;
    std::string Icon;
    std::string Cmmd;

    bool operator==(const Qsconfig&) const = default;
};

inline constexpr std::size_t kPresetCount = 5;
inline constexpr std::size_t kQuickStartCount = 8;

// The whole configuration. Members are addressed by position as well: preset i
// (1-5) is member i, quick-start entry k (1-8) is member k + 5.
struct Allconfig {
    std::array<Configip, kPresetCount> presets;
    std::array<Qsconfig, kQuickStartCount> quickstarts;

    // Preset i, counted from 1.
    Configip& Configip_(std::size_t i) { return presets.at(i - 1); }
    const Configip& Configip_(std::size_t i) const { return presets.at(i - 1); }
    // Quick-start entry k, counted from 1.
    Qsconfig& Qsconfig_(std::size_t k) { return quickstarts.at(k - 1); }
    const Qsconfig& Qsconfig_(std::size_t k) const { return quickstarts.at(k - 1); }

    // Number of members after the five presets: the rows of the quick-start list.
    static constexpr std::size_t quickStartMembers() { return kQuickStartCount; }

    bool operator==(const Allconfig&) const = default;
};

} // namespace vardolin
