// The embedded font and Qt's Chinese texts live in a resource object that the
// linker keeps only when something calls its initialiser: call this once,
// before the first use of ":/vardolin/fonts" or ":/vardolin/i18n".
#pragma once

void vardolinInitEmbeddedResources();
