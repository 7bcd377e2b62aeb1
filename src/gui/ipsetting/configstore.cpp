#include "gui/ipsetting/configstore.h"

namespace vardolin::gui {

Allconfig& Configdate() {
    static Allconfig record;
    return record;
}

void Getipconfig(const std::string&) {}

bool saveconfig() { return false; }

} // namespace vardolin::gui
