// Keeps the resource objects of this library linked into every program that
// uses it.
#include "embedded_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the initialiser in the enclosing namespace, so this
// stays at global scope.
void vardolinInitEmbeddedResources() {
    Q_INIT_RESOURCE(vardolin_embedded);
}
