// The five IP form entries as plain texts.
#pragma once

#include "core/netcmd/netcmd.h"

#include <array>
#include <string>
#include <vector>

namespace vardolin::testing {

// IP, mask, gateway, DNS1, DNS2.
using Form = std::array<std::string, 5>;

class FakeForm final : public IpForm {
public:
    std::string text(FormField f) const override { return fields[static_cast<int>(f)]; }
    void setText(FormField f, const std::string& t) override { fields[static_cast<int>(f)] = t; }
    void clear() override { fields = {}; }
    void fill(const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
            fields[i] = values[i];
    }
    Form fields;
};

} // namespace vardolin::testing
